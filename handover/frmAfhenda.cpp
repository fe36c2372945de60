/*
 * Runs the modal hand-over dialog of one parcel. load() fills the fields and the work grid from an
 * Afhending, synaHnapp() settles which action button can be used, and Command1Click() sends the
 * clicks on to the registered openers. The widgets hold the state: the land number key sits in a
 * property beside the number shown, and the getters read it, the remark and the class back as they
 * stand at that moment. The free functions at the end work without the dialog: they ask the server
 * about open notices and fee items and put the answers to the user in message boxes.
 */
#include "handover/frmAfhenda.h"

#include "core/reply.h"
#include "core/runmodes.h"
#include "core/textroutines.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/gridcolumns.h"
#include "grid/spreadgrid.h"
#include "handover/frmFlokkar.h"
#include "handover/requests.h"

#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace handover {

namespace {

// The dynamic Qt property that carries a second value beside a field's visible text. On txtPLandnr
// it holds the key, which may differ from the number displayed.
const char* const TagProperty = "Tag";
// The longest remark kept, counted in QString characters; the textChanged handler in buildLayout()
// cuts what goes beyond it.
constexpr int AthHamark = 499;

// The parcel's valuation parts, one row of request 256 each: its cells come
// tab-separated, in the order the reception list reads them back.
const grid::GridColumn VinnugrDalkar[] = {
    {.header = QStringLiteral("Landnúmer"), .width = 10, .locked = true},
    {.header = QStringLiteral("Heiti"), .width = 20, .locked = true},
    {.header = QStringLiteral("Tegund"), .width = 10, .locked = true},
    {.header = QStringLiteral("Mhl"), .width = 5, .locked = true},
    {.header = QStringLiteral("B.stig"), .width = 6, .locked = true},
};

// The notice types and the words their texts begin with.
QString tilkynningarForskeyti(QStringView tegund)
{
    if (tegund == u"BYG")
        return QStringLiteral("Breytt byggingarstig: ");
    if (tegund == u"FOK")
        return QStringLiteral("Fokheldis tilkynning: ");
    if (tegund == u"MAT")
        return QStringLiteral("Beiðni um nýtt matsstig: ");
    // A type not listed gets no prefix; its notice is still shown and can still be deleted under
    // its own type code.
    return QString();
}

constexpr int TilkynningLesStaerd = 200;
constexpr int GjaldLesStaerd = 80;
enum TilkynningSvid { TSendandi = 1, TTexti = 2, TTegund = 3 };
constexpr int GjaldTexti = 3;

// Confirming has an opener of its own, while the other buttons share one that takes the index. So
// AfhendaGogn, AfhendaSyslumanni and Fravisa all depend on the same registration.
bool vegurTil(int index)
{
    if (index == StadfestaIMerkjabok)
        return forms::hasOpener(forms::keys::frmAfhenda_Stadfesta);
    return forms::hasOpener(forms::keys::frmAfhenda_Command1);
}

} // namespace

frmAfhenda::frmAfhenda(QWidget* parent) : QDialog(parent)
{
    // The widgets have to exist first: the connects below need Command1 filled, and hlada()
    // touches sprVinnugr.
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmAfhenda"),
                            .caption = QStringLiteral("Afhending gagna"),
                            .tag = QStringLiteral("vg"),
                            .widthTwips = 8460,
                            .heightTwips = 6900,
                            .fixedSize = true,
                            .centreOnLoad = true,
                            .restoreOnActivate = true,
                            .load = [this] { hlada(); }});
    // setWindowFlags replaces the whole set of flags, so it stands after setUpForm.
    // CustomizeWindowHint turns the default decorations off, which leaves just the title and the
    // close box named here.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Its buttons and the close box leave; Esc would drop the remark typed.
    forms::keepEscapeFromClosing(this);
    // i is captured by value, so each button passes its own position, which is also its
    // AfhendingHnappur value.
    for (int i = 0; i < int(Command1.size()); ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1Click(i); });
    connect(Command2, &QPushButton::clicked, this, &frmAfhenda::Command2Click);
}

void frmAfhenda::buildLayout()
{
    labSveit = forms::control<QLabel>(this, QStringLiteral("labSveit"), QStringLiteral("labSveit"));
    labSveit->setToolTip(QStringLiteral("Sveitarfélag lóðar"));
    txtPLandnr = forms::editField(this, QStringLiteral("txtPLandnr"), QStringLiteral("Landeignanúmer lóðar"));
    txtPLandnr->setProperty(TagProperty, QStringLiteral("Landnúmer"));
    txtPHeiti = forms::editField(this, QStringLiteral("txtPHeiti"));
    txtINotId = forms::editField(this, QStringLiteral("txtINotId"), QStringLiteral("Notandanúmer sendanda"));
    txtINotId->setProperty(TagProperty, QStringLiteral("Notandi"));
    // This restricts typing only; the text load() puts in with setText is not checked by the
    // validator.
    txtINotId->setValidator(new QIntValidator(txtINotId));
    txtPNafnNot =
        forms::editField(this, QStringLiteral("txtPNafnNot"), QStringLiteral("Notandanafn sendanda"));

    sprVinnugr = forms::control<grid::SpreadGrid>(this, QStringLiteral("sprVinnugr"));
    sprVinnugr->setToolTip(QStringLiteral("Eignir á lóðinni"));
    sprVinnugr->setMaxRows(0);
    grid::setUpGrid(*sprVinnugr, VinnugrDalkar);

    Label1 =
        forms::control<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Skýringar / Athugasemdir"));
    fpAth = forms::control<QPlainTextEdit>(this, QStringLiteral("fpAth"));
    fpAth->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Cutting the text with setPlainText fires textChanged again; that second run finds 499
    // characters and does nothing, which ends the recursion. A paste that brings the remark to 520
    // characters keeps the first 499. The cursor is moved because setPlainText puts it back at the
    // start.
    connect(fpAth, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = fpAth->toPlainText();
        if (t.size() > AthHamark) {
            fpAth->setPlainText(t.left(AthHamark));
            fpAth->moveCursor(QTextCursor::End);
        }
    });
    Label2 = forms::control<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Flokkun"));
    txtvalid = forms::editField(this, QStringLiteral("txtvalid"));
    txtvalid->setText(QStringLiteral("txtvalid"));
    txtvalid->setEnabled(false);
    txtvalid->hide();
    fpFlokkur = forms::editField(this, QStringLiteral("fpFlokkur"));
    Command2 = forms::commandButton(this, QStringLiteral("Command2"), QStringLiteral("..."));
    QFont stor(QStringLiteral("MS Sans Serif"), 12);
    stor.setBold(true);
    Command2->setFont(stor);
    Command2->setFixedWidth(forms::twipsToPixelsX(420, this));
    labSkyring = forms::control<QLabel>(this, QStringLiteral("labSkyring"), QStringLiteral("labSkyring"));

    Command1[TilBaka] = forms::commandButton(this, QStringLiteral("Command1_0"), QStringLiteral("Til &baka"));
    Command1[AfhendaGogn] =
        forms::commandButton(this, QStringLiteral("Command1_1"), QStringLiteral("&Afhenda gögn"),
                             QStringLiteral("Afhenda gögn til Vatna- og kortastofnunar"));
    Command1[AfhendaSyslumanni] =
        forms::commandButton(this, QStringLiteral("Command1_2"), QStringLiteral("&Afhenda sýslumanni."));
    Command1[StadfestaIMerkjabok] =
        forms::commandButton(this, QStringLiteral("Command1_3"), QStringLiteral("&Staðfesta í Merkjabók"));
    Command1[Fravisa] = forms::commandButton(this, QStringLiteral("Command1_4"), QStringLiteral("&Frávísa"));
    // No action can be started before load() has picked a button. TilBaka is left out of the loop,
    // so the dialog can be left even then.
    for (int i = AfhendaGogn; i <= Fravisa; ++i)
        Command1[i]->setEnabled(false);
    Command1[StadfestaIMerkjabok]->hide();
    Command1[Fravisa]->hide();

    auto* haus = new QGridLayout;
    haus->addWidget(labSveit, 0, 0, 1, 2);
    haus->addWidget(txtPLandnr, 1, 0);
    haus->addWidget(txtPHeiti, 1, 1);
    haus->addWidget(txtINotId, 2, 0);
    haus->addWidget(txtPNafnNot, 2, 1);
    haus->setColumnStretch(1, 1);

    auto* flokkun = new QGridLayout;
    flokkun->addWidget(Label2, 0, 1);
    flokkun->addWidget(txtvalid, 1, 0);
    flokkun->addWidget(fpFlokkur, 1, 1);
    flokkun->addWidget(Command2, 1, 2);
    flokkun->setColumnStretch(0, 1);
    flokkun->setColumnStretch(1, 2);

    // The four action buttons share one place; at most one is shown.
    auto* takkar = new QGridLayout;
    takkar->addWidget(labSkyring, 0, 0);
    for (int i = AfhendaGogn; i <= Fravisa; ++i)
        takkar->addWidget(Command1[i], 0, 1);
    takkar->addWidget(Command1[TilBaka], 0, 2);
    takkar->setColumnStretch(0, 1);

    auto* main = new QVBoxLayout(this);
    main->addLayout(haus);
    main->addWidget(sprVinnugr, 3);
    main->addWidget(Label1);
    main->addWidget(fpAth, 2);
    main->addLayout(flokkun);
    main->addLayout(takkar);
}

void frmAfhenda::hlada()
{
    sprVinnugr->setShadowColor(core::bgrColour(core::gSkuggalitur));
}

QString frmAfhenda::birtLandnr() const
{
    return txtPLandnr->text();
}

QString frmAfhenda::notId() const
{
    return txtINotId->text();
}

QString frmAfhenda::flokkun() const
{
    return fpFlokkur->text();
}

QString frmAfhenda::athugasemd() const
{
    return fpAth->toPlainText();
}

// The field is rewritten only when the replacement changed something, because setPlainText resets
// the cursor and the undo history. Trimming applies to the returned copy alone; the field keeps
// its outer blanks.
QString frmAfhenda::oruggAthugasemd()
{
    const QString oruggur = core::SkiptaUtSemikommum(fpAth->toPlainText());
    if (oruggur != fpAth->toPlainText())
        fpAth->setPlainText(oruggur);
    return oruggur.trimmed();
}

// Each state is read before the button is disabled, TilBaka included. A second call before
// skilaHnoppum() would read five times false, so only the result of the first call can restore the
// buttons.
std::array<bool, 5> frmAfhenda::lasaHnoppum()
{
    std::array<bool, 5> virkir{};
    for (size_t i = 0; i < virkir.size(); ++i) {
        virkir[i] = Command1[i]->isEnabled();
        Command1[i]->setEnabled(false);
    }
    return virkir;
}

// Puts back all five recorded states, and so overrides whatever synaHnapp() may have enabled in
// between.
void frmAfhenda::skilaHnoppum(const std::array<bool, 5>& virkir)
{
    for (size_t i = 0; i < virkir.size(); ++i)
        Command1[i]->setEnabled(virkir[i]);
}

// Until load() or setLandnr() has run this returns the word buildLayout() stored in the property,
// not a key.
QString frmAfhenda::landnr() const
{
    return txtPLandnr->property(TagProperty).toString();
}

void frmAfhenda::setLandnr(const QString& landnr)
{
    txtPLandnr->setProperty(TagProperty, landnr);
}

void frmAfhenda::load(const Afhending& a)
{
    txtPLandnr->setText(a.birtLandnr);
    setLandnr(a.landnr);
    txtPHeiti->setText(a.heiti);
    txtINotId->setText(a.notandanumer);
    txtPNafnNot->setText(a.nafn);
    labSveit->setText(a.sveitarfelag);
    {
        // The fill guard lives to the end of this block. The rows are emptied first, so that
        // loading another parcel does not append to the rows of the previous one.
        const grid::SpreadGrid::Fill fill(*sprVinnugr);
        sprVinnugr->setMaxRows(0);
        for (const QString& rod : a.stada)
            sprVinnugr->appendRowText(rod, u'\t');
    }
    labSkyring->setText(a.skyring);
    if (a.skyringIFyrirsogn)
        setWindowTitle(a.skyring);
    synaHnapp(a.hnappur, a.virkur);
    // This has to follow synaHnapp(), which would otherwise enable the button again.
    if (a.afhendingLokud)
        Command1[AfhendaGogn]->setEnabled(false);
    // A missing value leaves the field alone, while a value that is an empty string clears it; the
    // same holds for the class below.
    if (a.athugasemd)
        fpAth->setPlainText(*a.athugasemd);
    if (a.flokkur)
        fpFlokkur->setText(*a.flokkur);
}

// With index 3 and virkur true, buttons 1, 2 and 4 are hidden and disabled, and 3 is shown but
// enabled only if the opener frmAfhenda.Stadfesta is registered. An index outside 1 to 4 hides all
// four. TilBaka is not touched.
void frmAfhenda::synaHnapp(int index, bool virkur)
{
    for (int i = AfhendaGogn; i <= Fravisa; ++i) {
        Command1[i]->setVisible(i == index);
        Command1[i]->setEnabled(i == index && virkur && vegurTil(i));
    }
}

frmAfhenda::Mottokuhaus frmAfhenda::mottokuhaus() const
{
    return {.birtLandnr = txtPLandnr->text(), .heiti = txtPHeiti->text(), .sveit = labSveit->text()};
}

// Rows and columns count from 1, so a caller can ask for row 1, 2, 3 and so on until nullopt comes
// back. The returned list counts from 0: the part number of column 4 is its element 3.
std::optional<QStringList> frmAfhenda::vinnulina(int rod)
{
    // The column of the valuation-part number: a row without one ends the list.
    constexpr int MhlDalkur = 4;
    if (rod > sprVinnugr->MaxRows())
        return std::nullopt;
    // The cursor moves before the part number is tested, so it also lands on the row that ends the
    // list.
    sprVinnugr->SetActiveCell(MhlDalkur, rod);
    if (sprVinnugr->GetText(MhlDalkur, rod).trimmed().isEmpty())
        return std::nullopt;
    QStringList reitir;
    for (int dalkur = 1; dalkur <= sprVinnugr->MaxCols(); ++dalkur)
        reitir.append(sprVinnugr->GetText(dalkur, rod));
    return reitir;
}

void frmAfhenda::Command1Click(int index)
{
    // Confirming ends here whether or not its opener was there; it never falls through to the
    // shared opener.
    if (index == StadfestaIMerkjabok) {
        forms::open(forms::keys::frmAfhenda_Stadfesta);
        return;
    }
    // The opener is tried for TilBaka too, so a registered road can take over going back. Only
    // when forms::open returns false for TilBaka does the dialog close itself below; for the other
    // buttons a false result does nothing.
    if (forms::open(forms::keys::frmAfhenda_Command1, index) || index != TilBaka)
        return;
    // The class window is looked up, not created, and goes together with the dialog.
    if (frmFlokkar* flokkar = forms::loadedInstance<frmFlokkar>())
        forms::unloadWindow(flokkar);
    forms::closeForm(this, QDialog::Rejected);
    forms::unloadWindow(this);
}

// QDialog::reject is deliberately not called: every way of going back runs through
// Command1Click(), which closes the dialog itself.
void frmAfhenda::reject()
{
    Command1Click(TilBaka);
}

void frmAfhenda::closeEvent(QCloseEvent* event)
{
    // Qt marks an event as spontaneous when it comes from the window system, as with the close
    // box. A close the program asks for is not, and goes on to the base class below.
    if (event->spontaneous()) {
        // The close box goes back as "Til &baka" does.
        event->ignore();
        Command1Click(TilBaka);
        return;
    }
    // The base called is QWidget, not QDialog: QDialog's own handler calls reject() on a visible
    // dialog, which would lead back into Command1Click().
    QWidget::closeEvent(event);
}

void frmAfhenda::Command2Click()
{
    frmFlokkar* flokkar = forms::loadedInstance<frmFlokkar>();
    // The class window must have been loaded beforehand; without it the click has no effect.
    if (!flokkar)
        return;
    forms::execModal(*flokkar);
    // The choice is read after the modal run has ended. An empty one, as when nothing was picked,
    // keeps the class already in the field.
    const QString valinn = flokkar->valinnTexti();
    if (!valinn.isEmpty())
        fpFlokkur->setText(valinn);
}

void SaekjaOpnarTilkynningar(const QString& landnr)
{
    struct Tilkynning {
        QString sendandi, texti, tegund;
    };
    // The rows are copied out and the reply goes out of scope before the first question, so none
    // is held open while a box waits or while EydaTilkynningu() sends a request of its own.
    QList<Tilkynning> tilkynningar;
    {
        core::Reply svar(LesaOpnarTilkynningar, core::argText({landnr}), 0, TilkynningLesStaerd);
        if (!svar.ok())
            return;
        for (const core::ReplyRow& row : svar) {
            // A line of exactly three ampersands ends the notices; what follows it is not read.
            if (row.line() == QLatin1String("&&&"))
                break;
            tilkynningar.append({row.text(TSendandi), row.text(TTexti), row.text(TTegund)});
        }
    }
    for (const Tilkynning& t : tilkynningar) {
        const QString texti =
            t.sendandi + QLatin1Char(' ') + tilkynningarForskeyti(t.tegund) + QLatin1Char(' ') + t.texti;
        // "No" is the default button, so pressing Enter keeps the notice; deleting takes a
        // deliberate "Yes".
        if (forms::iMsgBox(texti, forms::vbYesNo + forms::vbDefaultButton2,
                           QStringLiteral("Er búið að afgreiða þessa beiðni")) == forms::vbYes)
            EydaTilkynningu(landnr, t.sendandi, t.tegund);
    }
}

void EydaTilkynningu(const QString& landnr, const QString& sendandi, const QString& tegund)
{
    // The request takes the type before the sender, the reverse of this function's parameters. A
    // result other than 0 counts as failure; the user is told, and the caller's loop goes on to
    // the next notice.
    if (core::KallaABeidni(FjarlaegjaTilkynningu, core::argText({landnr, tegund, sendandi}), 0) != 0)
        forms::iMsgBox(QStringLiteral("Ekki tókst að eyða tilkynningu ") + tegund + QStringLiteral(" frá ") +
                       sendandi + QStringLiteral(" fyrir landeign nr ") + landnr);
}

bool AthugaGjaldtoku(const QString& landnr)
{
    // Declared outside the block so that the collected texts outlive the reply, which is gone
    // before the box opens.
    QString atridi;
    {
        core::Reply svar(SaekjaOafgreiddaGjaldtoku, core::argText({landnr}), 0, GjaldLesStaerd);
        if (!svar.ok())
            return true;
        for (const core::ReplyRow& row : svar) {
            // The end mark here is four ampersands, where the notices use three; the whole line
            // must match.
            if (row.line() == QLatin1String("&&&&"))
                break;
            // One line for each item, so two waiting items appear as two lines in a single box.
            atridi += row.text(GjaldTexti) + QStringLiteral("\r\n");
        }
    }
    forms::iMsgBox(atridi, forms::vbCritical, QStringLiteral("Villa"));
    return false;
}

} // namespace handover
