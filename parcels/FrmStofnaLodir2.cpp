// The new-parcels window: its frame, the origin it is loaded with, the
// names and points of its rows, the confirmation (the name check of a row,
// the allocation and registration of every new row), the printed summary of
// the parcels made from the origin, and leaving.
#include "parcels/FrmStofnaLodir2.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/requests.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/spreadgrid.h"
#include "handover/actionlog.h"
#include "parcels/actioncodes.h"
#include "parcels/clsHeiti.h"
#include "parcels/frmHeiti2.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2hnit.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/frmStofn2merge.h"
#include "parcels/frmStofn2stadfang.h"
#include "parcels/parcellinks.h"
#include "parcels/requests.h"
#include "records/codelists.h"
#include "records/namecheck.h"
#include "records/ownersgrid.h"
#include "records/requests.h"
#include "records/smallrequests.h"
#include "reports/frmskyrslur.h"
#include "reports/printpreviewcontrol.h"
#include "reports/reportsteps.h"
#include "search/addressroutines.h"
#include "search/clsHnit.h"
#include "search/colGotur.h"
#include "search/frmHnit.h"
#include "search/requests.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace parcels {

namespace {

// In twips, 1440 to the inch: at 96 dots per inch 15 twips make a pixel, so the window is 13455 /
// 15 = 897 pixels wide.
constexpr int BreiddTwips = 13455;
constexpr int HaedTwips = 5280;
// The action-log entry of the parcels created.
constexpr int AdgerdStofnun = 638;
// Longest text fara sends to the action log, counting its lead-in sentence. A text of 501
// characters or more is cut to 499.
constexpr int LengstiListi = 500;

// 8454016: the light green of a row with a point of its own.
const QColor Ljosgraenn(128, 255, 128);

const QString Ny = QStringLiteral("NÝ");
// A name record that comes back from the name dialog with this description counts as cancelled:
// heitiLinu removes it instead of showing it.
const QString Haett = QStringLiteral("Hætt");

using P = NewParcelsPanel;

// Status of the allocation request when the origin parcel is part of a merger; uthluta has a
// message of its own for it.
constexpr int ISamruna = 99;
constexpr int StilAth = 48;
const QString Fyrirsogn = QStringLiteral("Stofnaðar landeignir");
// Column layout shared by the titles and the rows of the summary table. The closing ";" parts the
// layout from the cell texts appended to it, so it must stay.
const QString Snid = QStringLiteral("4700|1240|>1500;");

// The name record of row r, or null when there is no collection or no record under the row's key.
// The collection owns the record, so the pointer dies when the record is removed or gHeitacol is
// reset.
const clsHeiti* nafnLinu(int r)
{
    return gHeitacol ? gHeitacol->Item(heitalykill(r)) : nullptr;
}

} // namespace

FrmStofnaLodir2::FrmStofnaLodir2(QWidget* parent) : QDialog(parent)
{
    // Comes first: the load and activate steps handed over below, and the connections, use the
    // controls created here.
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("FrmStofnaLodir2"),
                            .caption = QStringLiteral("Stofna landeignir"),
                            .widthTwips = BreiddTwips,
                            .heightTwips = HaedTwips,
                            .fixedSize = true,
                            .unloadOnClose = true,
                            .centreOnLoad = true,
                            .load = [this] { hlada(); },
                            .activate = [this] { Virkja(); }});
    // Only "Til baka" and the close box leave the window, with the typed
    // rows registered or given up; Esc closes an open editor or list alone.
    forms::keepEscapeFromClosing(this);
    connect(cmdTilbaka, &QPushButton::clicked, this, &FrmStofnaLodir2::cmdTilbakaClick);
    connect(cmdStadfesta, &QPushButton::clicked, this, &FrmStofnaLodir2::cmdStadfestaClick);
    connect(cmdPrenta, &QPushButton::clicked, this, &FrmStofnaLodir2::PrentaStofnadarLandeignir);
    connect(newParcels->sprLodir, &grid::SpreadGrid::ButtonClicked, this,
            &FrmStofnaLodir2::sprLodirButtonClicked);
    // Loaded afresh with every use: the collections of an earlier one go.
    gHeitacol.reset();
    // Sets the buttons before the first activation; it reads the panel and the grid, so it has to
    // follow buildLayout.
    Virkja();
}

FrmStofnaLodir2::~FrmStofnaLodir2() = default;

void FrmStofnaLodir2::buildLayout()
{
    Label2 = forms::control<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Sveitarfélag og byggð"));
    lbSveitarfelag =
        forms::control<QLabel>(this, QStringLiteral("lbSveitarfelag"), QStringLiteral("0000-00"));
    lblSveitarfelagHeiti = forms::control<QLabel>(this, QStringLiteral("lblSveitarfelagHeiti"), QString());
    Label4 = forms::control<QLabel>(this, QStringLiteral("Label4"), QStringLiteral("Málsnúmer:"));
    lblMalsnumer = forms::control<QLabel>(this, QStringLiteral("lblMalsnumer"), QString());
    newParcels = new NewParcelsPanel(this);
    Label5 =
        forms::control<QLabel>(this, QStringLiteral("Label5"),
                               QStringLiteral("Til að fá nýja línu ýtið á píla niður eða tab út línuna."));
    cmdStadfesta = forms::commandButton(this, QStringLiteral("cmdStadfesta"), QStringLiteral("&Staðfesta"),
                                        QStringLiteral("Stofnar landeignir og heiti (eða breytingar)"));
    cmdPrenta = forms::commandButton(this, QStringLiteral("cmdPrenta"), QStringLiteral("&Yfirlit"),
                                     QStringLiteral("Prentar yfirlit yfir stofnaðar landeignir"));
    // Stays hidden until Virkja finds a parcel that the summary could list.
    cmdPrenta->setVisible(false);
    cmdTilbaka = forms::commandButton(
        this, QStringLiteral("cmdTilbaka"), QStringLiteral("Til &baka"),
        QStringLiteral("Ef það hefur ekki verið staðfest þá tapast þær upplýsingar sem hafa verið skráðar."));

    auto* top = new QHBoxLayout;
    top->addWidget(Label2);
    top->addWidget(lbSveitarfelag);
    top->addWidget(lblSveitarfelagHeiti);
    top->addStretch();
    top->addWidget(Label4);
    top->addWidget(lblMalsnumer);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label5);
    buttons->addStretch();
    buttons->addWidget(cmdStadfesta);
    buttons->addWidget(cmdPrenta);
    buttons->addWidget(cmdTilbaka);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(newParcels, 1);
    main->addLayout(buttons);
}

// Takes over the origin parcel. Its name becomes the suggestion for the first new row's name, and
// the name and house number are printed in the summary.
void FrmStofnaLodir2::load(const Uppruni& uppruni)
{
    const NewParcelsPanel::Upprunalina& lina = uppruni.lina;
    lbSveitarfelag->setText(lina.Svfn);
    HeitiLodar = uppruni.HeitiLodar;
    Husnumer = uppruni.Husnumer;
    // Two forms of one number: Upprunaland is the key sent with the requests, BirtUpprunaland the
    // number shown in the title, the messages and the summary. They must not be swapped.
    Upprunaland = lina.Landnr;
    BirtUpprunaland = lina.Lnr;
    setWindowTitle(QStringLiteral("Stofna landeignir úr landeign nr ") + lina.Lnr);
    lblSveitarfelagHeiti->setText(uppruni.sveitarfelagHeiti);
    newParcels->fill(lina, uppruni.gerdir);
}

// Puts the window back to an unused state: no name records, no serial number, nothing to give up
// on leaving.
void FrmStofnaLodir2::hlada()
{
    // Row -1 addresses the whole column, so the hiding below applies to it and not to a single
    // cell. dHeinum is shown again by skraLinu once a name number has been given.
    lodir().setRow(-1);
    for (int c : {int(dLnr), int(dHeinum)}) {
        lodir().setCol(c);
        lodir().setColHidden(true);
    }
    // The records are keyed by row number alone, so any left from an earlier origin would attach
    // themselves to the new rows.
    gHeitacol.reset();
    // Empty makes uthluta fetch a new serial number at the first allocation.
    Radnumer.clear();
    lblMalsnumer->setText(QString::number(core::gMalsnumer));
    // True means the leaving steps have nothing to do, so reject skips fara. Opening the name or
    // point dialog for a row turns it false.
    bLokid = true;
}

void FrmStofnaLodir2::Virkja()
{
    // The summary reads from row 2 on. A first new row beyond 2 means that there are earlier rows
    // to list; otherwise the next test looks for a parcel number in row 2, as there is after a
    // confirmation.
    cmdPrenta->setVisible(newParcels->byrjairod > 2);
    // isHidden tells whether the button itself was hidden. isVisible would also be false while the
    // window is not yet on screen, as when the constructor calls this.
    if (cmdPrenta->isHidden() && lodir().MaxRows() >= 2 && !lodir().GetText(dLnr, 2).isEmpty())
        cmdPrenta->setVisible(true);
    // Usable once the parcel windows are registered, as the editor's commands are.
    const bool skrad = forms::hasOpener(forms::keys::frmStofn2);
    cmdStadfesta->setEnabled(skrad);
    cmdPrenta->setEnabled(skrad);
}

// --- Buttons of a row ----------------------------------------------------------------------------

void FrmStofnaLodir2::sprLodirButtonClicked(int col, int row)
{
    // The rows of the grid count from 1; a click above them belongs to no parcel.
    if (row < 1)
        return;
    if (col == dHeiti)
        heitiLinu(row);
    else if (col == dHnit)
        hnitLinu(row);
}

// The name as the grid shows it. "Hlíðarvegur", "12", "A" and "NÝ" give "Hlíðarvegur 12A NÝ"; with
// numok "R" the house number is left out and the result is "Hlíðarvegur A NÝ".
QString FrmStofnaLodir2::heitistexti(const clsHeiti& heiti)
{
    const QString numer = heiti.numok == QLatin1String("R") ? QString() : heiti.Husnumer;
    return heiti.Heiti + u' ' + numer + heiti.aukanumer + u' ' + heiti.lysing;
}

// Finds or creates the row's name record, lets the modal dialog work on it, then either writes the
// result into the grid or removes the record.
void FrmStofnaLodir2::heitiLinu(int row)
{
    const QString svfn = lodir().GetText(dSvfn, row);
    // The name dialog lists the street designators of the row's location
    // key: with none there is nothing to ask the server for.
    if (svfn.trimmed().isEmpty()) {
        forms::iMsgBox(QStringLiteral("Vantar sveitarfélag og byggð í línu %1. Skráið þau í Svfn (t.d. "
                                      "0000-01) áður en heiti er valið.")
                           .arg(row));
        lodir().SetActiveCell(dSvfn, row);
        lodir().setFocus();
        return;
    }
    // A record already there is edited further; the suggestions below are for a row without one.
    clsHeiti* heiti = ErHeitiISafni(row) ? gHeitacol->Item(heitalykill(row)) : nullptr;
    if (!heiti) {
        auto nytt = std::make_unique<clsHeiti>();
        if (!gHeitacol) {
            gHeitacol = std::make_unique<records::KeyedCollection<clsHeiti>>();
            nytt->Heiti = HeitiLodar;
            const frmStofn2* ritill = forms::loadedInstance<frmStofn2>();
            // The editor's street is taken over only if the row has the same location key as the
            // origin and a street is chosen there: the streets are fetched by location, so another
            // key has another list.
            if (ritill && svfn == lbSveitarfelag->text() && ritill->names->stadfang->gataValin()) {
                nytt->Gata = ritill->names->stadfang->gotuaudkenni();
                // "0000-01" is sent as "0000" and "01". The fetch has to come before the lookup in
                // gGoturcol that supplies Romv.
                records::SaekjaGoturISafn(core::argText({svfn.left(4), svfn.right(2)}));
                if (const search::clsgotur* gata = search::gGoturcol.Item(QStringLiteral("K") + nytt->Gata))
                    nytt->Romv = gata->romversk;
            }
            nytt->numok = QStringLiteral("1");
        } else if (row > 1 && ErHeitiISafni(row - 1)) {
            // A later row continues the name above it, with the same street and numok. If the row
            // above has no record, the new one starts with nothing but its description.
            const clsHeiti* fyrri = gHeitacol->Item(heitalykill(row - 1));
            nytt->Heiti = fyrri->Heiti;
            nytt->Gata = fyrri->Gata;
            nytt->numok = fyrri->numok;
            nytt->Romv = fyrri->Romv;
            bool tala = false;
            // The suggested house number is two higher: "12" gives "14". A text that is not a
            // plain whole number, such as "12-14" or an empty one, leaves it empty.
            const int numer = fyrri->Husnumer.trimmed().toInt(&tala);
            if (tala)
                nytt->Husnumer = QString::number(numer + 2);
        }
        nytt->lysing = Ny;
        // The collection takes ownership; from here on heiti points into it.
        heiti = gHeitacol->Add(std::move(nytt), heitalykill(row));
        // There is now something to lose, so the close box has to go through fara.
        bLokid = false;
    }

    // The dialog is given the row number, not the record, and works on the shared collection. The
    // pointer held here must therefore not be used after it closes.
    frmHeiti2& glugginn = forms::instance<frmHeiti2>();
    glugginn.radnumerHeitis = qint16(row);
    glugginn.heitisveit = svfn;
    forms::execModal(glugginn);

    // The dialog may have dropped the collection; read the record again.
    heiti = ErHeitiISafni(row) ? gHeitacol->Item(heitalykill(row)) : nullptr;
    if (!heiti)
        return;
    if (heiti->lysing != Haett) {
        lodir().SetText(dHeiti, row, heitistexti(*heiti));
        // The dialog's TvNr fills an empty lot number; one already typed is kept.
        if (lodir().GetText(dLodarnumer, row).isEmpty())
            lodir().SetText(dLodarnumer, row, heiti->TvNr);
        lodir().SetActiveCell(dNotkun, row);
        newParcels->lblnotkun->setVisible(true);
        return;
    }
    // Frees the record, so heiti is invalid from here. It must precede the count below, which
    // would otherwise still include the cancelled name.
    gHeitacol->Remove(heitalykill(row));
    // Cancelling the first new row's new name drops that name only; the
    // collection goes when nothing is left in it.
    if (row == newParcels->byrjairod && gHeitacol->count() == 0)
        gHeitacol.reset();
}

// Finds or creates the row's point and opens the point dialog on it. Nothing is sent from here:
// fara registers the points when the window is left.
void FrmStofnaLodir2::hnitLinu(int row)
{
    // The point is registered under the row's name number, which the confirmation supplies;
    // without it fara would pass the row over.
    if (lodir().GetText(dHeinum, row).isEmpty()) {
        forms::iMsgBox(QStringLiteral("Ekki er hægt að skrá staðfang fyrr en heitinúmer hefur verið stofnað"),
                       forms::vbInformation);
        return;
    }
    using search::gHnitcol;
    search::clsHnit* hnit = search::ErHnitISafni(row) ? gHnitcol->Item(search::hnitalykill(row)) : nullptr;
    if (!hnit) {
        if (!gHnitcol)
            gHnitcol = std::make_unique<records::KeyedCollection<search::clsHnit>>();
        auto nytt = std::make_unique<search::clsHnit>();
        // Rows after the first new one start from a copy of the point above, if there is one. The
        // first new row takes the first point of the parcel editor, if that is open.
        if (row > newParcels->byrjairod) {
            nytt->stadsetnr = QStringLiteral("0");
            if (const search::clsHnit* fyrri = gHnitcol->Item(search::hnitalykill(row - 1))) {
                nytt->TegundHnits = fyrri->TegundHnits;
                nytt->xHnit = fyrri->xHnit;
                nytt->yHnit = fyrri->yHnit;
                nytt->athugasemd = fyrri->athugasemd;
            }
        } else if (const frmStofn2* ritill = forms::loadedInstance<frmStofn2>()) {
            if (std::optional<search::clsHnit> upphaf = ritill->names->hnit()->fyrstaHnit())
                *nytt = std::move(*upphaf);
        }
        // Marks suggested coordinates as a default. While the flag is set the row is not coloured
        // green and SkraHnitLandeignar does not send the point, so a mere suggestion is not
        // registered.
        if (!nytt->xHnit.isEmpty())
            nytt->sjalfgefid = true;
        hnit = gHnitcol->Add(std::move(nytt), search::hnitalykill(row));
    }
    // The shared map point holds the flag as a number, -1 for set and 0 for not set; it is filled
    // in before the dialog opens.
    search::gKortapunktur.sjalfgefid = hnit->sjalfgefid ? -1 : 0;

    search::frmHnit& glugginn = forms::instance<search::frmHnit>();
    glugginn.radnumerHnita = row;
    glugginn.landnumer = lodir().GetText(dLnr, row);
    glugginn.heitinr = lodir().GetText(dHeinum, row);
    glugginn.sveit = lbSveitarfelag->text();
    glugginn.setWindowTitle(glugginn.windowTitle() + QStringLiteral(" fyrir (") +
                            lodir().GetText(dHeiti, row) + u')');
    glugginn.Heiti = lodir().GetText(dHeiti, row);
    glugginn.synaAthugasemd();
    forms::execModal(glugginn);
    // Set even if the user changed nothing, since a point record now exists and fara is what
    // clears the collection.
    bLokid = false;

    // Looked up again because the collection may have changed while the dialog was open. Green
    // marks a point with coordinates that are no longer the default.
    hnit = gHnitcol ? gHnitcol->Item(search::hnitalykill(row)) : nullptr;
    if (hnit && !hnit->xHnit.isEmpty() && !hnit->sjalfgefid) {
        lodir().setRow(row);
        lodir().setCol(dHnit);
        lodir().setTypeButtonColor(Ljosgraenn);
    }
}

// --- Leaving -------------------------------------------------------------------------------------

bool FrmStofnaLodir2::SkraHnitLandeignar(int r, const QString& h)
{
    // With this flag set no point is sent and the call reports success.
    if (core::gbThrounarvel)
        return true;
    search::clsHnit* hnit = search::gHnitcol ? search::gHnitcol->Item(search::hnitalykill(r)) : nullptr;
    // No record, no x coordinate or an untouched suggestion means there is nothing to register,
    // which is not a failure.
    if (!hnit || hnit->xHnit.isEmpty() || hnit->sjalfgefid)
        return true;
    // A ";" in the note would shift the fields after it.
    const int stada = core::KallaABeidni(
        search::VistaHnit,
        core::argText({hnit->stadsetnr.isEmpty() ? QStringLiteral("0") : hnit->stadsetnr, h,
                       core::KommuIPunkt(hnit->xHnit), core::KommuIPunkt(hnit->yHnit),
                       int(hnit->TegundHnits), core::SkiptaUtSemikommum(hnit->athugasemd), QString()}),
        1);
    // Any status but 0 is a refusal. The user is told here, so the caller need not report it
    // again.
    if (stada != 0) {
        core::tellRequestFailure(QStringLiteral("Villa ") + QString::number(stada) +
                                     QStringLiteral(" ekki tókst að skrá hnit fyrir landeign nr ") + h,
                                 forms::vbOKOnly);
        return false;
    }
    hnit->Stadfest = true;
    return true;
}

// The leaving steps: registers the points, lists the parcels created for the action log and
// empties the shared collections. Both ways out of the window lead here.
void FrmStofnaLodir2::fara()
{
    QString listi;
    // Starts at row 1 at the lowest, even if no first new row has been set.
    for (int r = std::max<int>(newParcels->byrjairod, 1); r <= lodir().MaxRows(); ++r) {
        const QString lnr = lodir().GetText(dLnr, r);
        if (!lnr.isEmpty())
            listi += (listi.isEmpty() ? QStringLiteral("Eftirfarandi landeignir voru stofnaðar: ")
                                      : QStringLiteral(",")) +
                     lnr;
        // A row can have a parcel number but no name number, when the run stopped between the two.
        // It is still listed, but its point has no number to go under.
        const QString heinum = lodir().GetText(dHeinum, r);
        if (!heinum.isEmpty() && search::ErHnitISafni(r))
            SkraHnitLandeignar(r, heinum);
    }
    // Set before the window closes, so that reject does not run these steps a second time.
    bLokid = true;
    gHeitacol.reset();
    // The points may go only now: the loop above reads them.
    search::gHnitcol.reset();
    if (listi.size() > LengstiListi)
        listi = listi.left(LengstiListi - 1);
    // Logged on the origin parcel, and only if at least one row received a parcel number.
    if (!listi.isEmpty())
        handover::SkraAdgerdaskra(
            core::argText({Upprunaland, core::gNotandanumer, QString(), core::gNotandanumer, AdgerdStofnun,
                           "BSL", listi, "RAU", core::gMalsnumer}));
}

void FrmStofnaLodir2::cmdTilbakaClick()
{
    // Must come before the closing: it reads the grid and the point records, and it sets bLokid.
    fara();
    forms::closeForm(this, QDialog::Rejected);
}

void FrmStofnaLodir2::reject()
{
    // The close box: the leaving steps run unless they already did.
    if (!bLokid)
        fara();
    QDialog::reject();
}

// --- Checks ------------------------------------------------------------------------------------

bool FrmStofnaLodir2::AthugaHeiti(int rod, bool allt)
{
    // The checks run in order and the first that fails shows its message and ends the call, so the
    // user gets one message at a time. A missing record is caught here, which lets skraLinu
    // dereference it after a successful check.
    const clsHeiti* h = nafnLinu(rod);
    if (!h) {
        forms::iMsgBox(QStringLiteral("Villa í heiti eða heiti hefur ekki verið skráð"), StilAth,
                       QStringLiteral("Villa í heiti"));
        return false;
    }
    if (h->Heiti.trimmed().isEmpty()) {
        forms::iMsgBox(QStringLiteral("Vantar heiti!!!"));
        return false;
    }
    if (h->numok.isEmpty()) {
        forms::iMsgBox(QStringLiteral("Vantar að velja skýringu með húsnúmeri"));
        return false;
    }
    if (h->Gata.isEmpty()) {
        forms::iMsgBox(QStringLiteral("Ekki búið að velja götu"), forms::vbOKOnly,
                       h->Heiti + u' ' + h->Husnumer);
        return false;
    }
    // With allt false the check stays local, as in the first pass of the confirmation. With allt
    // true the server is asked as well, just before the row is registered.
    if (!allt)
        return true;
    const grid::SpreadGrid& g = lodir();
    const QString svar = records::AthugaHeitiLandeignar(
        g.GetText(dLandnr, rod), g.GetText(dHeinum, rod), P::anBandstriks(g.GetText(dSvfn, rod)), h->Heiti,
        h->Husnumer, h->aukanumer, h->lysing, h->Gata, g.GetText(dLodarnumer, rod));
    // An empty answer means the name is accepted; any other text is the objection, shown as it
    // stands.
    if (svar.isEmpty())
        return true;
    forms::iMsgBox(svar);
    return false;
}

// --- The confirmation run ------------------------------------------------------------------------

bool FrmStofnaLodir2::uthluta(int r, bool& adgerd, int& hopur, bool& villa)
{
    grid::SpreadGrid& g = lodir();
    // The serial number is fetched once and shared by the rows that follow. False is returned only
    // when that fails and makes the caller end the run at once; a refused allocation returns true
    // with villa set.
    if (Radnumer.isEmpty() && !records::SaekjaRadnumer(Radnumer)) {
        // Fetched again next time rather than sending serial number 0.
        Radnumer.clear();
        return false;
    }
    const QString svfnb = g.GetText(dSvfn, r);
    const QString lodarnr = g.GetText(dLodarnumer, r);
    core::Reply svar(
        UthlutaLandeignanumeri,
        core::argText({svfnb.left(4), svfnb.right(2), lodarnr.isEmpty() ? QStringLiteral(" ") : lodarnr,
                       core::gNotandanumer, Upprunaland, Radnumer, core::gMalsnumer}),
        1, UthlutunLesStaerd);
    if (svar.ok()) {
        // The reply holds the key in field 1 and the shown number in field 2. A filled dLnr is
        // what later tells that the row has been allocated.
        if (svar.next()) {
            g.SetText(dLnr, r, svar.row().text(2));
            g.SetText(dLandnr, r, svar.row().text(1));
        }
        const QString h = g.GetText(dLandnr, r);
        // Remembers whether the marking succeeded, so that skraLinu can make up for it if not.
        adgerd = SkraAdgerd(core::argText({h, "*"}), AdgerdIVinnslu);
        // The group number returned is passed in again for the next row: the first call sends 0,
        // the later ones the group received, which keeps the new parcels together.
        hopur =
            SkraIHopvinnslu(Upprunaland, h, QString::number(core::gNotandanumer), QStringLiteral(" "), hopur);
        // No group was obtained, so skraLinu is made to repeat both steps.
        if (hopur <= 0)
            adgerd = false;
        return true;
    }
    // Ends the loop in cmdStadfestaClick after this row and holds back the summary.
    villa = true;
    const int status = svar.status();
    if (status == P::TilIVinnugrunni || status == P::TilIReitabol)
        forms::iMsgBox(QStringLiteral("Villa: ") + QString::number(status) +
                       QStringLiteral(" úthluta landeignanúmeri, staðgreinir ") + svfnb + u'-' + lodarnr +
                       (status == P::TilIVinnugrunni ? QStringLiteral(" þegar til í vinnugrunni")
                                                     : QStringLiteral(" þegar til í Reitaból")));
    else if (status == ISamruna)
        forms::iMsgBox(
            QStringLiteral("Villa: 99 landeign ") + BirtUpprunaland +
            QStringLiteral(" er hluti af samrunavinnslu, ekki hægt að stofna nýja landeign samhliða "
                           "samruna."));
    else
        core::tellRequestFailure(QStringLiteral("Villa: ") + QString::number(status) +
                                 QStringLiteral(" úthluta landeignanúmeri"));
    return true;
}

void FrmStofnaLodir2::skraLinu(int r, bool& adgerd, int& hopur, bool& villa, QString& skilabod)
{
    grid::SpreadGrid& g = lodir();
    const QString h = g.GetText(dLandnr, r);
    // False when uthluta could not finish the marking or the grouping, or when this run has
    // allocated no row yet, as when rows numbered by an interrupted run are confirmed again.
    if (!adgerd) {
        SkraAdgerd(core::argText({h, "*"}), AdgerdIVinnslu);
        hopur =
            SkraIHopvinnslu(Upprunaland, h, QString::number(core::gNotandanumer), QStringLiteral(" "), hopur);
    }
    // The full check with the server's answer. It must pass before the next step, which
    // dereferences the name record without a test.
    if (!AthugaHeiti(r, true)) {
        villa = true;
        return;
    }
    const clsHeiti& n = *nafnLinu(r);
    const QString svfnb = g.GetText(dSvfn, r);
    const QString notkun = g.GetText(dNotkun, r);
    const QString lysing = core::SkiptaUtSemikommum(n.lysing);
    // The fields are read by position: the empty strings hold places and must stay where they are.
    core::Reply svar(SkraLandeign,
                     core::argText({h,
                                    svfnb.left(4),
                                    svfnb.right(2),
                                    g.GetText(dLodarnumer, r),
                                    notkun,
                                    records::SaekjaNotkunartexta(notkun, 1),
                                    g.GetText(dGerd, r).left(1),
                                    "1",
                                    g.GetText(dFlatarmal, r),
                                    g.GetText(dEining, r),
                                    Radnumer,
                                    core::gNotandanumer,
                                    n.Heiti,
                                    n.Husnumer,
                                    n.aukanumer,
                                    n.numok,
                                    n.TvNr,
                                    g.GetText(dHeinum, r),
                                    "",
                                    "",
                                    "",
                                    "",
                                    g.GetText(dNyting, r),
                                    n.Gata,
                                    lysing,
                                    n.Heiti,
                                    n.Romv}),
                     1, FaerslaLesStaerd);
    if (!svar.ok()) {
        core::tellRequestFailure(QStringLiteral("Villa: ") + QString::number(svar.status()) +
                                 QStringLiteral(" úthluta heitisnúmeri"));
        villa = true;
        return;
    }
    // A row confirmed again keeps the name number it has; the one in the reply is used only when
    // the cell is empty.
    if (svar.next() && g.GetText(dHeinum, r).isEmpty()) {
        g.SetText(dHeinum, r, QString::number(svar.row().number(1)));
        skilabod = QStringLiteral("Úthlutað heitisnúmeri ") + g.GetText(dHeinum, r);
        core::SetjaSkilabod(skilabod);
        // Row -1 again stands for the whole column, hidden by hlada until there is a number to
        // show.
        g.setRow(-1);
        g.setCol(dHeinum);
        g.setColHidden(false);
    }
    records::SkraGjaldtoku(core::argText({h, "00", g.GetText(dGjald, r).left(1), core::gNotandanumer,
                                          core::SkiptaUtSemikommum(g.GetText(dSkyring, r))}));
    // Has to follow the registration above, since it sends the name number that a new row receives
    // there.
    search::SkraStadgreini(core::argText(
        {lysing, n.aukanumer, g.GetText(dHeinum, r), h, n.Gata, n.Husnumer, "", "", "", "", "", ""}));
}

void FrmStofnaLodir2::skilaAfgangi()
{
    // Puts the area left over from the origin into the open parcel editor. No value leaves the
    // editor as it is; 0 or less, such as -50, is shown as "0".
    const std::optional<double> afgangur = newParcels->afgangur();
    if (!afgangur)
        return;
    if (frmStofn2* ritill = forms::loadedInstance<frmStofn2>())
        ritill->record->setFlatarmal(*afgangur > 0 ? P::synaTolu(*afgangur) : QStringLiteral("0"));
}

// Works in two passes: first every new row is checked locally, then the rows are allocated and
// registered one by one.
void FrmStofnaLodir2::cmdStadfestaClick()
{
    grid::SpreadGrid::Fill bida(lodir());
    // Runs to the end before anything is sent. A mistake in row 4 thus stops the run while rows 2
    // and 3 are still without numbers.
    for (int r = newParcels->byrjairod; r <= lodir().MaxRows(); ++r) {
        if (!newParcels->Athugalod(r)) {
            lodir().setFocus();
            return;
        }
        if (!AthugaHeiti(r, false))
            return;
    }
    lblMalsnumer->setText(QString::number(core::gMalsnumer));

    bool villa = false;
    // adgerd and hopur live outside the loop because each row hands them on to the next.
    bool adgerd = false;
    int hopur = 0;
    // Every request clears the status panel: the last name number given
    // is shown again when the run ends.
    QString skilabod;
    const int fjoldi = lodir().MaxRows();
    // Stops at the first failure. Rows already done keep their numbers in the grid, so a new
    // confirmation skips their allocation and goes on to register them.
    for (int r = newParcels->byrjairod; r <= fjoldi && !villa; ++r) {
        // uthluta is called only for a row without a parcel number. Its false means no serial
        // number could be had, and nothing more is done.
        if (lodir().GetText(dLnr, r).isEmpty() && !uthluta(r, adgerd, hopur, villa))
            return;
        if (!villa && !lodir().GetText(dLandnr, r).isEmpty())
            skraLinu(r, adgerd, hopur, villa, skilabod);
    }
    // Only a run without failure prints the summary and hands the remaining area back to the
    // editor.
    if (!villa) {
        PrentaStofnadarLandeignir();
        skilaAfgangi();
    }
    if (!skilabod.isEmpty())
        core::SetjaSkilabod(skilabod);
}

// --- The summary ---------------------------------------------------------------------------------

void FrmStofnaLodir2::PrentaStofnadarLandeignir()
{
    const grid::SpreadGrid& g = lodir();
    // The parcels made from the origin start in row 2, so two rows mean one parcel and the
    // singular wording.
    const bool eintala = g.MaxRows() == 2;
    reports::ReportPlan plan =
        reports::parcelSummaryPlan(QStringLiteral("Yfirlit yfir stofnaðar landeignir"));
    // Captures g and eintala by reference, so the body has to run before this method returns.
    plan.body = [&](reports::frmskyrslur& w) {
        reports::PrintPreviewControl& vs = *w.VSskyrsla;
        vs.setParagraph(lbSveitarfelag->text() + QStringLiteral("  ") + lblSveitarfelagHeiti->text());
        w.vidbskra = Radnumer;
        vs.setParagraph((eintala ? QStringLiteral("Eftirfarandi landeign var stofnuð úr: ")
                                 : QStringLiteral("Eftirfarandi landeignir voru stofnaðar úr: ")) +
                        BirtUpprunaland + QStringLiteral("  ") + HeitiLodar.trimmed() + u' ' +
                        Husnumer.trimmed());

        vs.setFontSize(8);
        const QString haus = QStringLiteral("Heiti landareignar|Landeigna númer|Stærð landeignar");
        w.sHeader = haus;
        w.sFormat = Snid;
        w.sHaus = Fyrirsogn;
        w.sNewPageTable = true;
        double samtals = 0;
        bool fyrsta = true;
        // Covers rows from before the first new one as well. A row without a parcel number was not
        // allocated and is left out, which matters when the summary is printed after an
        // interrupted run.
        for (int i = 2; i <= g.MaxRows(); ++i) {
            if (g.GetText(dLnr, i).isEmpty())
                continue;
            // A new row whose name record is gone prints the name the grid shows.
            QString nafn = g.GetText(dHeiti, i);
            // Name records belong to new rows; an earlier row prints the grid's text. The house
            // number is again left out for numok "R".
            if (const clsHeiti* h = i >= newParcels->byrjairod ? nafnLinu(i) : nullptr)
                nafn = h->Heiti + u' ' +
                       (h->numok == QLatin1String("R") ? QString() : h->Husnumer.trimmed()) + u' ' +
                       h->aukanumer.trimmed() + u' ' + h->lysing;
            const QString flatarmal = g.GetText(dFlatarmal, i);
            const QString eining = g.GetText(dEining, i);
            // The sum is kept in square metres: 1.5 with the unit "ha" adds 15000, while 800 with
            // another unit adds 800.
            samtals += eining == QLatin1String("ha") ? P::tala(flatarmal) * 10000 : P::tala(flatarmal);
            // The title and column titles wait for the first row that is printed, so without any
            // parcel there is no empty table.
            if (fyrsta) {
                vs.setFontSize(12);
                vs.setFontBold(true);
                vs.setParagraph(Fyrirsogn);
                vs.setFontBold(false);
                vs.setParagraph(QString());
                w.sHaus.clear();
                reports::tableTitles(vs, Snid, haus);
                fyrsta = false;
            }
            // One table row: the layout, then name, number and area with its unit, parted by "|".
            // The order must match the titles in haus.
            vs.setTableText(Snid + reports::reportCell(nafn) + u'|' +
                            reports::reportCell(g.GetText(dLnr, i)) + u'|' + reports::reportCell(flatarmal) +
                            u' ' + reports::reportCell(eining) + QStringLiteral("|;"));
        }
        vs.setParagraph(QString());

        // The owners come from the open parcel editor; without it the list is empty and the total
        // area is still passed on.
        frmStofn2* ritill = forms::loadedInstance<frmStofn2>();
        prentaStaerdOgEigendur(
            w,
            (eintala ? QStringLiteral("Stærð landeignar er ") : QStringLiteral("Stærð landeigna er ")) +
                P::synaTolu(samtals),
            ritill ? ritill->owners->nofnOgKennitolur(Upprunaland) : QList<std::pair<QString, QString>>());
    };
    reports::runReport(plan);
}

} // namespace parcels
