/*
 * Lists the documents of one parcel on one page and edits a single entry on the other, with the
 * server as the only store. Selecting a row copies it into the registration fields, and the serial
 * number there decides what a confirmation means: "0" is a new entry, another number an existing
 * one. Turning to the list page reads the list again, which is how saved and deleted entries come
 * to show. m_veljaAftur carries the key of the entry to select across that refresh. opnaByggSkjol
 * must set the parcel key before it turns the pages, because the refresh reads it.
 */
#include "valuation/frmByggSkjol.h"

#include "records/codelists.h"
#include "core/errortexts.h"
#include "forms/datefield.h"
#include "forms/formframe.h"
#include "grid/listview.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "valuation/buildingrecord.h"
#include "valuation/buildingrequests.h"
#include "core/directrequest.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace valuation {

namespace {

// The values are tab indexes, so they must follow the order in which buildLayout adds the two
// pages.
enum Sida { SidaListi = 0, SidaSkraning = 1 };
// The columns of the list after its first (the date).
enum Undirlidur { uTegund = 1, uSkraningaradili = 2, uSkyring = 3 };
// Reply fields of request 348.
enum SkjalSvid { sRadnumer = 1, sTegund = 3, sDagsetning = 4, sSkraningaradili = 5, sSkyring = 6 };

constexpr int LesStaerd = 320;
constexpr int SkjolSkrad = 99;
const QString Fyrirsogn = QStringLiteral("Skjöl á landeign, ");

// The kind code of an entry of the kind list: the code before its text, at
// most the three characters the register's codes have.
QString tegundarkodi(const QString& faersla)
{
    // An entry "12: Bréf" gives "12". Text without a colon is taken as the code itself and cut to
    // three characters, and an empty entry gives an empty code, which cmdStadfestaClick refuses.
    return faersla.section(u':', 0, 0).trimmed().left(3);
}

QLineEdit* birting(QWidget* parent, const QString& name)
{
    auto* f = forms::control<QLineEdit>(parent, name);
    f->setEnabled(false);
    return f;
}

} // namespace

// The order matters: setUpForm is handed cmdTilBaka, which buildLayout creates, and load fills
// fields that must exist by then.
frmByggSkjol::frmByggSkjol(QWidget* parent) : QDialog(parent)
{
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmByggSkjol"),
                           .caption = Fyrirsogn,
                           .fixedSize = true,
                           .cancel = cmdTilBaka,
                           .unloadOnClose = true,
                           .centreOnLoad = true,
                           .activate = [this] { activate(); }});
    // Loaded when the opener first touches it: the kinds are there before the list.
    load();
}

void frmByggSkjol::buildLayout()
{
    tabSkraning = forms::control<QTabWidget>(this, QStringLiteral("tabSkraning"));

    LstListi = forms::control<grid::ListView>(this, QStringLiteral("LstListi"));
    LstListi->AddColumnHeader(QStringLiteral("Dagsetning"), 1440);
    LstListi->AddColumnHeader(QStringLiteral("Tegund"), 800);
    LstListi->AddColumnHeader(QStringLiteral("Skrán.aðili"), 1000);
    LstListi->AddColumnHeader(QStringLiteral("Skýring"), 6100);
    // The width follows from the columns just added, plus 24 pixels to spare, so it has to be
    // worked out after the last of them.
    LstListi->setMinimumWidth(LstListi->header()->length() + 24);
    tabSkraning->addTab(LstListi, QStringLiteral("&Listi"));

    auto* skraning = new QWidget;
    txtSerial = birting(skraning, QStringLiteral("txtSerial"));
    // "0" marks an entry that has no serial number yet; the delete button and the key to select
    // again both depend on it.
    txtSerial->setText(QStringLiteral("0"));
    txtLandnr = birting(skraning, QStringLiteral("txtLandnr"));
    txtSkraningarAdili = birting(skraning, QStringLiteral("txtSkraningarAdili"));
    DatDag = forms::control<forms::DateField>(skraning, QStringLiteral("DatDag"));
    // The display format is also the request format, since cmdStadfestaClick sends the field's
    // text. With "." as the system separator, 5 March 2020 is shown and sent as "05.03.2020".
    const QString s(core::kerfisDagsetningaskil());
    DatDag->setDisplayFormat(QStringLiteral("dd") + s + QStringLiteral("MM") + s + QStringLiteral("yyyy"));
    DatDag->setCalendarPopup(true);
    lstTegund = forms::control<QComboBox>(skraning, QStringLiteral("lstTegund"));
    lstTegund->setMinimumContentsLength(24);
    txtSkyring = forms::control<QPlainTextEdit>(skraning, QStringLiteral("txtSkyring"));
    auto* g = new QGridLayout(skraning);
    const auto rod = [g, skraning](int r, const QString& caption, QWidget* w, int span = 1) {
        g->addWidget(new QLabel(caption, skraning), r, 0, Qt::AlignTop);
        g->addWidget(w, r, 1, 1, span);
    };
    rod(0, QStringLiteral("Raðnúmer"), txtSerial);
    rod(1, QStringLiteral("Landeignanúmer"), txtLandnr);
    rod(2, QStringLiteral("Skráningaraðili"), txtSkraningarAdili);
    rod(3, QStringLiteral("Dagsetning"), DatDag);
    rod(4, QStringLiteral("Tegund"), lstTegund, 2);
    rod(5, QStringLiteral("Skýring"), txtSkyring, 3);
    g->setColumnStretch(3, 1);
    tabSkraning->addTab(skraning, QStringLiteral("&Skráning"));

    cmdTabbi = forms::commandButton(this, QStringLiteral("cmdTabbi"), QStringLiteral("S&kráning"));
    cmdEyda = forms::commandButton(this, QStringLiteral("cmdEyda"), QStringLiteral("&Eyða"));
    cmdHreinsa = forms::commandButton(this, QStringLiteral("cmdHreinsa"), QStringLiteral("&Hreinsa"));
    cmdStadfesta = forms::commandButton(this, QStringLiteral("cmdStadfesta"), QStringLiteral("Stað&festa"));
    cmdTilBaka = forms::commandButton(this, QStringLiteral("cmdTilBaka"), QStringLiteral("Til &baka"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdTabbi, cmdEyda, cmdHreinsa, cmdStadfesta})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdTilBaka);
    auto* v = new QVBoxLayout(this);
    v->addWidget(tabSkraning);
    v->addLayout(buttons);

    // Connected only after both pages and the buttons exist: QTabWidget emits currentChanged when
    // its first page is added, and tabSkraningClick would then use buttons that are still null.
    connect(tabSkraning, &QTabWidget::currentChanged, this, &frmByggSkjol::tabSkraningClick);
    connect(cmdTabbi, &QPushButton::clicked, this, &frmByggSkjol::cmdTabbiClick);
    connect(cmdEyda, &QPushButton::clicked, this, &frmByggSkjol::cmdEydaClick);
    connect(cmdHreinsa, &QPushButton::clicked, this, &frmByggSkjol::cmdHreinsaClick);
    connect(cmdStadfesta, &QPushButton::clicked, this, &frmByggSkjol::cmdStadfestaClick);
    connect(LstListi, &QTreeWidget::itemClicked, this, &frmByggSkjol::LstListiClick);
    connect(LstListi, &QTreeWidget::itemDoubleClicked, this, &frmByggSkjol::LstListiDblClick);
    // Keeps deletion tied to a stored entry: a serial number of "12" enables the button, "0" or an
    // empty text disables it. The signal comes only when the text really changes, so other methods
    // set the button themselves where that is not enough.
    connect(txtSerial, &QLineEdit::textChanged, this,
            [this](const QString& t) { cmdEyda->setEnabled(core::leadingNumber(t) > 0); });
}

void frmByggSkjol::load()
{
    DatDag->setDate(QDate::currentDate());
    txtSkraningarAdili->setText(QString::number(core::gNotandanumer));
    // The kind at index 1 is the starting choice, the same one cmdHreinsaClick returns to. When
    // the kinds can't be read the user is told, but the window still opens and the list can be
    // read.
    if (records::SaekjaKoda(lstTegund, QStringLiteral("TEGBYGGSKJOL"), 2, true))
        lstTegund->setCurrentIndex(1);
    else
        forms::iMsgBox(QStringLiteral("Tókst ekki að sækja skjalategundir"), forms::vbCritical);
}

void frmByggSkjol::activate()
{
    cmdEyda->setEnabled(LstListi->SelectedItem() != nullptr);
    m_veljaAftur.clear();
}

// The key comes from the tag, not from the visible text, because the opener supplies the two
// separately and they may differ.
QString frmByggSkjol::landnr() const
{
    return forms::windowTag(txtLandnr);
}

bool frmByggSkjol::EruTeiknEsk(const QString& landnr)
{
    // A refusal was reported by the sender; its number is no status message.
    core::KallaABeidni(EruTeikningarEsk, landnr, 0);
    // The answer lies in the status the request leaves behind, not in the return value of the
    // call, so it must be read straight after it.
    return core::leadingNumber(core::gBeidniStada.Stada) == SkjolSkrad;
}

// The old rows go before the request is sent, so a failed read leaves an empty list and never the
// documents of an earlier read. Each item gets the key "K" plus its serial number, "K12" for 12,
// which LstListiClick and m_veljaAftur rely on.
void frmByggSkjol::FyllaSkjalalista(const QString& texti)
{
    LstListi->Clear();
    core::Reply reply(SaekjaSkjolLandeignar, texti, 0, LesStaerd);
    if (!reply.ok())
        return;
    for (const core::ReplyRow& r : reply) {
        grid::ListItem* item = LstListi->Add(u'K' + r.text(sRadnumer), r.text(sDagsetning));
        item->SetSubItem(uTegund, r.text(sTegund));
        item->SetSubItem(uSkraningaradili, r.text(sSkraningaradili));
        item->SetSubItem(uSkyring, r.text(sSkyring));
    }
}

// Runs on a change of page, not when the page already shown is chosen again. The registration page
// leaves the fields as they are, so a row selected in the list can be edited there; the list page
// reads its rows anew from the server.
void frmByggSkjol::tabSkraningClick(int sida)
{
    if (sida == SidaSkraning) {
        cmdStadfesta->setEnabled(true);
        cmdHreinsa->setEnabled(true);
        cmdEyda->setEnabled(core::leadingNumber(txtSerial->text()) > 0);
        cmdTabbi->setText(QStringLiteral("L&isti"));
        DatDag->setFocus();
        return;
    }
    FyllaSkjalalista(core::argText({landnr()}));
    // The refresh destroyed the earlier items, so the entry is looked up by its key. It may be
    // gone, and then nothing is selected here.
    if (grid::ListItem* item = m_veljaAftur.isEmpty() ? nullptr : LstListi->Item(m_veljaAftur))
        LstListi->SetSelectedItem(item);
    // Brings the registration fields in line with the selected row; without a selection it returns
    // at once and they keep their content.
    LstListiClick();
    cmdStadfesta->setEnabled(false);
    cmdHreinsa->setEnabled(false);
    // Set after LstListiClick, whose change of serial number also switches this button. On this
    // page the selection decides.
    cmdEyda->setEnabled(LstListi->SelectedItem() != nullptr);
    cmdTabbi->setText(QStringLiteral("S&kráning"));
    LstListi->setFocus();
}

// Changing the index runs tabSkraningClick at once, with its refresh and focus, before the caption
// is set here.
void frmByggSkjol::cmdTabbiClick()
{
    if (tabSkraning->currentIndex() == SidaSkraning) {
        tabSkraning->setCurrentIndex(SidaListi);
        cmdTabbi->setText(QStringLiteral("S&kráning"));
    } else {
        tabSkraning->setCurrentIndex(SidaSkraning);
        cmdTabbi->setText(QStringLiteral("L&isti"));
    }
}

void frmByggSkjol::LstListiClick()
{
    const grid::ListItem* item = LstListi->SelectedItem();
    if (!item)
        return;
    txtSkyring->setPlainText(item->SubItem(uSkyring));
    // Drops the leading "K" of the key, so "K12" becomes "12". The change of text also enables the
    // delete button.
    txtSerial->setText(item->Key().mid(1));
    const QDate dags = dagsetningSvids(item->Text());
    // A date that can't be read leaves the field at its previous value, since a date field can't
    // be empty.
    if (dags.isValid())
        DatDag->setDate(dags);
    txtSkraningarAdili->setText(item->SubItem(uSkraningaradili));
    // The first entry with the row's code wins. With no match, or a row without a kind, the index
    // stays -1 and the box shows nothing, so the entry can't be confirmed until a kind is chosen.
    int tegund = -1;
    for (int i = 0; i < lstTegund->count() && tegund < 0; ++i)
        if (!item->SubItem(uTegund).isEmpty() &&
            tegundarkodi(lstTegund->itemText(i)) == item->SubItem(uTegund))
            tegund = i;
    lstTegund->setCurrentIndex(tegund);
    // Remembered so that a visit to the registration page and back selects the same row again.
    m_veljaAftur = item->Key();
}

// Gives users without the registration page a way to read an explanation longer than its column.
void frmByggSkjol::LstListiDblClick()
{
    if (const grid::ListItem* item = LstListi->SelectedItem())
        forms::iMsgBox(item->SubItem(uSkyring), forms::vbOKOnly, QStringLiteral("Skýring"));
}

// Turns the fields into a new entry: after this a confirmation sends serial number "0". The
// registrant field is left alone, as the request takes the current user's number and not that
// text.
void frmByggSkjol::cmdHreinsaClick()
{
    txtSerial->setText(QStringLiteral("0"));
    txtSkyring->clear();
    DatDag->setDate(QDate::currentDate());
    if (lstTegund->count() > 1)
        lstTegund->setCurrentIndex(1);
    // Needed when the serial number was "0" already, because setting the same text again emits no
    // textChanged.
    cmdEyda->setEnabled(false);
    DatDag->setFocus();
}

// Registers a new entry or changes a stored one through the same request; the serial number sent
// with it tells which. A blank explanation or a missing kind stops it before anything is sent.
void frmByggSkjol::cmdStadfestaClick()
{
    const QString tegund = tegundarkodi(lstTegund->currentText());
    if (txtSkyring->toPlainText().trimmed().isEmpty() || tegund.isEmpty()) {
        forms::iMsgBox(QStringLiteral("það verður að skrá skýringu og velja tegund"), forms::vbOKOnly);
        return;
    }
    // The explanation goes as typed, but a semicolon in it would end its field.
    const QString texti =
        core::argText({txtSerial->text(), landnr(), tegund, DatDag->text(), core::gNotandanumer,
                       core::SkiptaUtSemikommum(txtSkyring->toPlainText())});
    if (core::KallaABeidni(SkraSkjalLandeignar, texti, 0) != 0)
        return; // the entry stays on the registration tab as typed
    core::BirtaSkilabod(106);
    // Taken before cmdHreinsaClick resets the serial number. A changed entry 12 gives "K12" and is
    // selected again; the number of a new entry isn't known here, so the key stays empty.
    m_veljaAftur = txtSerial->text() != QLatin1String("0") ? u'K' + txtSerial->text() : QString();
    cmdHreinsaClick();
    // The change of page is what reads the list again and shows the saved entry.
    tabSkraning->setCurrentIndex(SidaListi);
}

void frmByggSkjol::cmdEydaClick()
{
    // The second button is the default, so pressing Enter at once deletes nothing.
    if (forms::iMsgBox(QStringLiteral("Ertu viss um að þú viljir eyða þessari færslu?"),
                       forms::vbYesNo + forms::vbDefaultButton2) != forms::vbYes)
        return;
    if (!core::SendaBeint(EydaSkjaliLandeignar, core::argText({txtSerial->text()}) + landnr(), 111))
        return;
    cmdHreinsaClick();
    m_veljaAftur.clear();
    // Deletion can start from either page, and choosing the list while it is open would signal no
    // change. Going by way of the registration page makes sure the list is read again.
    tabSkraning->setCurrentIndex(SidaSkraning);
    tabSkraning->setCurrentIndex(SidaListi);
}

void opnaByggSkjol(const QString& landnr, const QString& birt, const QString& iFyrirsogn)
{
    frmByggSkjol& w = forms::instance<frmByggSkjol>();
    w.txtLandnr->setText(birt);
    // Must come before the page changes below, since the refresh they cause builds its request
    // from this tag.
    forms::setWindowTag(w.txtLandnr, landnr);
    // Adds to the caption already there, which works because closing unloads the window and the
    // next opening starts from the bare heading.
    w.setWindowTitle(w.windowTitle() + iFyrirsogn);
    // A new window already stands on the list page, so it is turned away and back to load the rows
    // for the first time.
    w.tabSkraning->setCurrentIndex(SidaSkraning);
    w.tabSkraning->setCurrentIndex(SidaListi);
    if (core::gbTeikn) {
        w.cmdEyda->setEnabled(false);
    } else {
        // Hidden only after the page changes above, which need this page, and with the list page
        // left open.
        w.tabSkraning->setTabVisible(SidaSkraning, false);
        for (QPushButton* b : {w.cmdEyda, w.cmdHreinsa, w.cmdStadfesta, w.cmdTabbi})
            b->hide();
    }
    forms::execModal(w);
}

} // namespace valuation
