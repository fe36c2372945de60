/*
 * Runs the dialog that deletes a parcel from the working database or reports its deletion to the
 * district commissioner. Loading fills the grid and decides which buttons are offered; a false
 * result means the window has unloaded itself and must not be shown. Both buttons first collect
 * and check the reason, then send their requests, and close related windows when done. They depend
 * on what loading leaves behind: the land number key in a hidden label's tag, VerdurAdStadfesta
 * for a confirmation to consider before deleting, and blSendaqta for where a notice is stored.
 */
#include "parcels/frmEydaStofnhl.h"

#include "core/login.h"
#include "records/codelists.h"
#include "core/errortexts.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "core/reply.h"
#include "core/request.h"
#include "records/smallrequests.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "parcels/actioncodes.h"
#include "parcels/frmLand.h"
#include "parcels/frmStofn2.h"
#include "parcels/groups.h"
#include "parcels/parcelopeners.h"
#include "parcels/requests.h"
#include "records/parcelstatus.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "core/runmodes.h"
#include "valuation/fixedlists.h"
#include "valuation/frmVMhl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace parcels {

namespace {

constexpr int LesStaerd = 256;

// A row of request 667: its cells (tab-separated), text and background
// colours (palette numbers) and its kind.
enum StofnhlutaSvid { SHolf = 1, SLitur = 2, SBakgrunnur = 3, STegund = 4 };

const QString SendaVkr = QStringLiteral("Senda VKR til eyðingar");

// A palette colour number from 0 to 15; any other text is no colour.
QColor litur(QStringView svid)
{
    return grid::QBColor(core::digitsValue(svid.toString(), 15));
}

constexpr int UppruniLesStaerd = 50;
// Request 546: done, and the origin's size must be corrected.
constexpr int LagaStaerd = 99;
// The confirmation into the register: the kind that confirms.
constexpr int StadfestaIMerkjabok = 3;
// Row 2 of the grid: the parcel's land number and name.
constexpr int LinaLandeignar = 2;
// Column 1 serves to check that the parcel is listed; column 3 gives the name passed to the
// confirmation.
constexpr int DalkurLandnumers = 1;
constexpr int DalkurHeitis = 3;

// The key under which the confirmation window's opener is looked up; deletion checks that one is
// registered before using it.
constexpr const auto& Stadfesting = forms::keys::StillaAfhendingu;

// The rows of request 785: the first names the origin, the others its parcels.
enum UppruniSvid { UTegund = 1, ULandnr = 2, USeria = 3, UHeiti = 4, UHeimilisfang = 3 };

// Unloads the window of type W if it is loaded. Asking for the loaded instance avoids creating a
// window just to close it.
template <class W> void afhlada()
{
    if (W* w = forms::loadedInstance<W>())
        forms::unloadWindow(w);
}

} // namespace

frmEydaStofnhl::frmEydaStofnhl(QWidget* parent) : QDialog(parent)
{
    // The controls must exist before the form is set up, since the setup takes butTilbaka as its
    // cancel button and the load step colours the grid.
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmEydaStofnhl"),
                           .caption = QStringLiteral("Eyða stofnhluta"),
                           .widthTwips = 8190,
                           .heightTwips = 4575,
                           .fixedSize = true,
                           .cancel = butTilbaka,
                           .unloadOnClose = true,
                           .load = [this] {
                               forms::UpphafsstillaGlugga(this);
                               sprStofnhl->setShadowColor(core::bgrColour(core::gSkuggalitur));
                           }});
    connect(butEyda, &QPushButton::clicked, this, &frmEydaStofnhl::butEydaClick);
    connect(butTilkSysl, &QPushButton::clicked, this, &frmEydaStofnhl::butTilkSyslClick);
}

void frmEydaStofnhl::buildLayout()
{
    Label1 = forms::control<QLabel>(
        this, QStringLiteral("Label1"),
        QStringLiteral("Eyða stofnhluta, þ.e. landeign ásamt heiti og eiganda og umráðanda."));
    // Starts with no rows and six columns; loading adds rows as the reply is read.
    sprStofnhl = forms::control<grid::SpreadGrid>(this, QStringLiteral("sprStofnhl"), 0, 6);
    sprStofnhl->setDisplayColHeaders(false);
    sprStofnhl->setDisplayRowHeaders(false);
    sprStofnhl->setOperationMode(grid::SpreadGrid::OperationModeReadOnly);
    const double breiddir[] = {7, 9, 12, 11, 6, 4};
    // Grid columns count from 1 and the array from 0, hence the shift by one.
    for (int c = 1; c <= 6; ++c)
        sprStofnhl->setColWidth(c, breiddir[c - 1]);
    Label2[0] = forms::control<QLabel>(this, QStringLiteral("Label2_0"), QStringLiteral("Skýringartextar : "));
    cmbDelSkyr = forms::control<QComboBox>(this, QStringLiteral("cmbDelSkyr"));
    lblandnr = forms::control<QLabel>(this, QStringLiteral("lblandnr"));
    // Never made visible here; the label carries the land number key in its tag and the shown form
    // as its text.
    lblandnr->setVisible(false);
    Label2[1] =
        forms::control<QLabel>(this, QStringLiteral("Label2_1"), QStringLiteral("Nánar              : "));
    txtNanar = forms::control<QLineEdit>(this, QStringLiteral("txtNanar"));
    butTilkSysl =
        forms::commandButton(this, QStringLiteral("butTilkSysl"), QStringLiteral("&Tilkynna sýslum. eyðingu"));
    butTilkSysl->setVisible(false);
    butEyda = forms::commandButton(this, QStringLiteral("butEyda"), QStringLiteral("&Eyða"));
    butTilbaka = forms::commandButton(this, QStringLiteral("butTilbaka"), QStringLiteral("Til &baka"));

    auto* skyring = new QGridLayout;
    skyring->addWidget(Label2[0], 0, 0);
    skyring->addWidget(cmbDelSkyr, 0, 1);
    skyring->addWidget(Label2[1], 1, 0);
    skyring->addWidget(txtNanar, 1, 1);
    skyring->setColumnStretch(1, 1);

    auto* takkar = new QHBoxLayout;
    takkar->addStretch();
    takkar->addWidget(butTilkSysl);
    takkar->addWidget(butEyda);
    takkar->addWidget(butTilbaka);

    auto* v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(sprStofnhl, 1);
    v->addLayout(skyring);
    v->addWidget(lblandnr);
    v->addLayout(takkar);
}

// Fills the window for one parcel and sets its buttons. The rows of request 667, the holder and
// the right to confirm are combined; the result is false after a refusal, when the window is
// already unloaded.
bool frmEydaStofnhl::load(const QString& landnr, const QString& birtLandnr)
{
    bool stodva = false;  // an "E" row: nothing may be deleted
    bool eydanleg = true; // no "V" row: the parcel may be deleted here

    // Cleared first, so that a value from an earlier parcel cannot lead to a confirmation for this
    // one.
    VerdurAdStadfesta = false;
    setLandnr(landnr, birtLandnr);

    core::Reply svar(records::SaekjaStofnhlutaTilEydingar, core::argText({landnr}), core::gRadafjoldi,
                     LesStaerd);
    if (svar.ok()) {
        setWindowTitle(QStringLiteral("Eyða stofnhluta ") + birtLandnr);
        grid::SpreadGrid& grid = *sprStofnhl;
        const grid::SpreadGrid::Fill fylling(grid);
        int lina = 0;
        for (const core::ReplyRow& rod : svar) {
            ++lina;
            // One spare row is added each time the grid grows, so a reply of three rows leaves
            // four in the grid.
            if (grid.MaxRows() < lina)
                grid.setMaxRows(lina + 1);
            grid.setRowText(lina, rod.text(SHolf), u'\t');
            grid.setRow(lina);
            grid.setCol(-1);
            if (const QColor c = litur(rod[SLitur]); c.isValid())
                grid.setForeColor(c);
            const QStringView tegund = rod[STegund];
            // The kind decides before the reply's own background: an "H" row gets the shadow
            // colour. An invalid colour leaves the row as it is.
            const QColor bak =
                tegund == u"H" ? core::bgrColour(core::gSkuggalitur) : litur(rod[SBakgrunnur]);
            if (bak.isValid())
                grid.setBackColor(bak);
            if (tegund == u"E")
                stodva = true;
            if (tegund == u"V")
                eydanleg = false;
        }
    }

    valuation::SaekjaSkyringar(cmbDelSkyr, QStringLiteral("STOFNHL"), QStringLiteral("E"));

    int handhafi = records::AthugaStoduLodar(landnr.trimmed(), 0);
    // Being the holder oneself is no obstacle: the holder is set to 0, and the flag remembers that
    // a confirmation may come before the deletion.
    if (handhafi == core::gNotandanumer) {
        VerdurAdStadfesta = true;
        handhafi = 0;
    }
    const bool laus = handhafi == 0;
    butEyda->setEnabled(laus && eydanleg && !stodva);
    // Depends on the line above having set the delete button. With a "V" row and no "E" row
    // deletion is off and the notice takes its place.
    butTilkSysl->setVisible(!butEyda->isEnabled() && !eydanleg && !stodva);

    core::gBreytingarheimild = core::AthugaRettindi(
        core::gNotandanumer, core::RetturStadfestaStofnhluta, core::AthugaRettindiNotanda, landnr);
    const bool rettur = core::gBreytingarheimild != 0;

    // True when the parcel is free or has a "V" row. Without the right to confirm, the notice
    // button stays but gets the text for sending, and blSendaqta steers its click to the hand-over
    // request.
    if ((laus && eydanleg) || !eydanleg) {
        blSendaqta = !rettur;
        if (!rettur)
            butTilkSysl->setText(SendaVkr);
    } else if (stodva || rettur) {
        // Reached when another user holds the parcel, no "V" row exists, and either an "E" row
        // blocks it or the user has the right to confirm.
        forms::unloadWindow(this);
        forms::iMsgBox(QStringLiteral("Ekki hægt að eyða þessari landeign beint úr vinnugrunni"),
                       forms::vbOKOnly);
        return false;
    } else {
        // Held by another user: the deletion can only go to the agency.
        blSendaqta = true;
        butTilkSysl->setText(SendaVkr);
        butTilkSysl->setVisible(true);
    }
    return true;
}

// The key for requests, taken from the tag and not from the label's text, which is the form shown
// to the user.
QString frmEydaStofnhl::landnr() const
{
    return forms::windowTag(lblandnr);
}

void frmEydaStofnhl::setLandnr(const QString& lykill, const QString& birt)
{
    forms::setWindowTag(lblandnr, lykill);
    lblandnr->setText(birt);
}

// Closes with Accepted whatever happened, so the dialog's result does not tell whether anything
// was deleted.
void frmEydaStofnhl::loka()
{
    forms::closeForm(this, QDialog::Accepted);
}

// Checks the input and builds the texts both buttons send. The first thing missing is reported and
// ends the check with false; eyding is written only after all checks pass.
bool frmEydaStofnhl::lesaEydingu(Eyding& eyding)
{
    if (cmbDelSkyr->currentIndex() < 0) {
        forms::iMsgBox(QStringLiteral("Vantar að velja skýringu"), forms::vbOKOnly);
        return false;
    }
    // A ";" typed or listed would end the request's field.
    const QString nanar = core::trimBlanks(core::SkiptaUtSemikommum(txtNanar->text())).toString();
    // A reason whose item data is 1 does not stand alone and needs the detail field filled in.
    if (cmbDelSkyr->currentData(records::ItemDataRole).toInt() == 1 && nanar.isEmpty()) {
        forms::iMsgBox(QStringLiteral("Vantar nánari skýringu"), forms::vbOKOnly);
        return false;
    }
    // The cell's text is only tested, not sent: an empty one means that the grid does not show the
    // parcel. The request uses the key from the label.
    if (sprStofnhl->GetText(DalkurLandnumers, LinaLandeignar).trimmed().isEmpty()) {
        forms::iMsgBox(QStringLiteral("Fann ekki landeignanúmer"), forms::vbOKOnly);
        return false;
    }
    const QString skyring = core::SkiptaUtSemikommum(cmbDelSkyr->currentText());
    const qsizetype tvipunktur = skyring.indexOf(u':');
    // "12: Sameinuð" gives the code "12" and the reason "Sameinuð". A reason without a colon is
    // sent whole under the code "99".
    const QString kodi = tvipunktur >= 0 ? skyring.left(tvipunktur) : QStringLiteral("99");
    const QString astaeda =
        core::trimBlanks(tvipunktur >= 0 ? QStringView(skyring).sliced(tvipunktur + 1) : skyring).toString();
    eyding.texti = core::argText({landnr(), core::gNotandanumer, kodi, astaeda + u' ' + nanar});
    // Takes what stands between the first and second colon, whereas the reason above runs to the
    // end: "5: a: b" gives "a" here and "a: b" there.
    eyding.athugasemd = core::trimBlanks(skyring.section(u':', 1, 1)).toString() + u' ' + nanar;
    return true;
}

// Shows the origin and the parcels made from it, then asks the server to handle the origin. True
// means that the origin's size must be corrected; uppruni receives the origin's land number from
// the first row.
bool frmEydaStofnhl::SynaStofnadarLandeignir(const QString& land, QString& uppruni)
{
    int fjoldi = 0;
    core::Reply svar(SaekjaUppruna, core::argText({land}), core::gRadafjoldi, UppruniLesStaerd);
    if (svar.ok()) {
        QString seria;
        QString bod;
        for (const core::ReplyRow& rod : svar) {
            // The first row supplies the heading and the series. Column 3 is the series in that
            // row but the address in the later ones, which is why two enum names share the number.
            if (++fjoldi == 1) {
                uppruni = rod.text(ULandnr);
                seria = rod.text(USeria);
                const QString nafn = rod.text(ULandnr) + u' ' + rod.text(UHeiti);
                bod += rod[UTegund] == u"R"
                           ? QStringLiteral("Landeign (") + nafn + QStringLiteral(") stofnuð úr ")
                           : QStringLiteral("Stofnaðar landeignir úr (") + nafn + u')';
            } else {
                bod += rod.text(ULandnr) + u' ' + rod.text(UHeimilisfang);
            }
            bod += QStringLiteral("\r\n");
        }
        forms::iMsgBox(bod, forms::vbOKOnly, QStringLiteral("Sería ") + seria);
    }
    // The origin and this parcel alone: nothing to report to the origin.
    if (fjoldi < 3) {
        forms::iMsgBox(QStringLiteral("Núna er ekkert nema upprunalandeignin eftir í hópnum og því hægt að "
                                     "henda henni úr vinnugrunni"),
                      forms::vbOKOnly, QStringLiteral("Athugið"));
        return false;
    }
    // Needs at least three rows, for example the origin, this parcel and one sibling. A failure is
    // reported here but does not stop the caller's deletion, as false only means no size reminder.
    const int stada = core::KallaABeidni(FellaUpprunalandeign, core::argText({uppruni}), 0);
    if (stada == LagaStaerd)
        return true;
    if (stada != 0)
        core::BirtaSkilabod(105);
    return false;
}

// Deletes the parcel after any confirmation it needs. A failed deletion leaves the window open for
// another try; success closes it, and the follow-up for the origin comes last.
void frmEydaStofnhl::butEydaClick()
{
    Eyding eyding;
    if (!lesaEydingu(eyding))
        return;
    const QString land = landnr();
    // Decides two steps: when true, the confirmation is skipped and the origin is looked up before
    // the deletion.
    const bool ny = ErAdeinsIVinnugrunni(core::argText({land}));
    if (VerdurAdStadfesta && !ny && forms::hasOpener(Stadfesting)) {
        // The confirmation clears VerdurAdStadfesta when the parcel is confirmed there.
        const QPointer<frmEydaStofnhl> gluggi(this);
        forms::open(Stadfesting, land, sprStofnhl->GetText(DalkurHeitis, LinaLandeignar),
                    records::FaSveitarfelag(land, QStringLiteral("L")), StadfestaIMerkjabok,
                    lblandnr->text());
        // The window may have been destroyed or unloaded while the confirmation was open, so this
        // is tested before a member is read.
        if (!gluggi || !forms::isLoaded(this))
            return;
        // A cleared flag means the parcel was confirmed there, so nothing is left to delete here.
        // If it is still set, the deletion goes on.
        if (!VerdurAdStadfesta) {
            butEyda->setEnabled(false);
            return;
        }
    }
    VerdurAdStadfesta = false;

    QString uppruni;
    // Asked before the deletion, while this parcel still counts among those listed for the origin.
    const bool lagaStaerd = ny && SynaStofnadarLandeignir(land, uppruni);
    if (core::KallaABeidni(EydaStofnhlutum, eyding.texti, 0) != 0) {
        core::BirtaSkilabod(105);
        return;
    }
    records::gLandeignarhamur = records::LandeignEytt;
    core::BirtaSkilabod(111);
    afhlada<frmLand>();
    // Closing may unload the window, so the steps after this use local variables and other
    // windows, not members.
    loka();
    if (lagaStaerd) {
        // Marks the origin as work in progress (304) for the whole parcel, so that the size
        // correction stays on its list of pending actions.
        if (!uppruni.isEmpty())
            SkraAdgerd(actionKey(uppruni), AdgerdIVinnslu);
        forms::iMsgBox(QStringLiteral("Ath að laga stærð upprunalandeignar(") + uppruni + u')',
                      forms::vbOKOnly);
    }
    if (valuation::frmVMhl* hlutar = forms::loadedInstance<valuation::frmVMhl>();
        hlutar && hlutar->isVisible())
        hlutar->butTilbaka_Click();
}

// Reports the deletion to the district commissioner, then stores it or hands it over in the other
// database. Checks that can stop it come first, so that nothing has been sent when they do.
void frmEydaStofnhl::butTilkSyslClick()
{
    Eyding eyding;
    if (!lesaEydingu(eyding))
        return;
    const QString land = landnr();
    if (SynaHop(groupKey(land, GroupScope::Concerning), false, false)) {
        bool allirStadfestir = true;
        ListaSafnRef medlimir;
        // The group's other parcels must be confirmed before this one goes; otherwise the window
        // closes with nothing sent.
        if (AthugaHopvinnslu(groupKey(land, GroupScope::WholeGroup), true, allirStadfestir, medlimir) &&
            !allirStadfestir) {
            forms::iMsgBox(
                QStringLiteral("Það þarf að staðfesta hinar landeignirnar fyrst, áður en þessari er eytt"),
                forms::vbOKOnly);
            loka();
            return;
        }
    }
    // Tested before the first request and the database switch, so neither takes place inside a
    // transaction that is already open.
    if (core::gbFaerslaOpin) {
        forms::iMsgBox(QStringLiteral("Það er transaction í gangi.  Ekki hægt að halda áfram með þetta"),
                      forms::vbOKOnly);
        return;
    }
    // The notice comes first: if it fails, the window closes and neither of the storing requests
    // below is sent.
    if (core::KallaABeidni(TilkynnaEydinguSyslumanni, eyding.texti, 0) != 0) {
        core::BirtaSkilabod(105);
        loka();
        return;
    }
    // A refused switch closes the program: nothing is stored after it.
    if (!core::SkiptaUmGrunn(1))
        return;
    bool buid = false;
    // Without the right to confirm, the data is handed over with the comment text; with it, the
    // deletion is registered using the same text as the notice.
    if (blSendaqta) {
        buid = core::KallaABeidni(AfhendaGogn,
                                  core::argText({core::gNotandanumer, land, 0, eyding.athugasemd,
                                                 QStringLiteral("SAL"), QStringLiteral(" ")}),
                                  1) == 0;
        if (!buid)
            core::BirtaSkilabod(128);
    } else {
        buid = core::KallaABeidni(SkraEydingu, eyding.texti, 0) == 0;
        core::BirtaSkilabod(buid ? 111 : 105);
    }
    afhlada<frmLand>();
    // These two windows stay open when storing failed, while frmLand is unloaded either way.
    if (buid) {
        afhlada<frmStofn2>();
        afhlada<valuation::frmVMhl>();
    }
    // Reached after success and failure alike. An early return added above would leave the program
    // on the switched database.
    core::SkiptaUmGrunn(0);
    loka();
}

} // namespace parcels
