// The new-parcels window's confirmation: the name check of a row, the
// allocation and registration of every new row, and the printed summary of
// the parcels made from the origin.
#include "parcels/FrmStofnaLodir2.h"

#include "core/errortexts.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/requests.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/msgbox.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/actioncodes.h"
#include "parcels/clsHeiti.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/frmStofn2merge.h"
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

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>

namespace parcels {

namespace {

using P = NewParcelsPanel;

// Last argument of the allocation reply; FaerslaLesStaerd takes the same place in the registration
// reply.
constexpr int UthlutunLesStaerd = 40;
constexpr int FaerslaLesStaerd = 512;
// Status of the allocation request when the origin takes part in a merge; uthluta gives it a
// message of its own.
constexpr int ISamruna = 99;
constexpr int StilAth = 48;
const QString Fyrirsogn = QStringLiteral("Stofnaðar landeignir");
// Three column widths, one for each title in haus. Every table row starts with this text, and its
// closing semicolon parts the format from the cells.
const QString Snid = QStringLiteral("4700|1240|>1500;");

// The name record of a grid row, found by the key made from its row number. Null when the
// collection does not exist or holds nothing for the row, so callers test the pointer first.
const clsHeiti* nafnLinu(int r)
{
    return gHeitacol ? gHeitacol->Item(heitalykill(r)) : nullptr;
}

} // namespace

// --- Checks ------------------------------------------------------------------------------------

bool FrmStofnaLodir2::AthugaHeiti(int rod, bool allt)
{
    // The local checks come first and stop at the first failure, each with its own message; the
    // server is asked last and only with allt.
    const clsHeiti* h = nafnLinu(rod);
    // Also covers a row whose name was never opened. skraLinu relies on this test: it dereferences
    // the record as soon as this method has returned true.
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
    // The name and house number stand in the title, so the user can tell which row lacks its
    // street.
    if (h->Gata.isEmpty()) {
        forms::iMsgBox(QStringLiteral("Ekki búið að velja götu"), 0, h->Heiti + u' ' + h->Husnumer);
        return false;
    }
    // cmdStadfestaClick stops here for every row before anything is allocated; skraLinu asks for
    // the full check once the row has its land number.
    if (!allt)
        return true;
    const grid::SpreadGrid& g = lodir();
    // An empty answer means the name is accepted; any other text is the server's objection and is
    // shown as it stands.
    const QString svar = records::AthugaHeitiLandeignar(
        g.GetText(dLandnr, rod), g.GetText(dHeinum, rod), P::anBandstriks(g.GetText(dSvfn, rod)), h->Heiti,
        h->Husnumer, h->aukanumer, h->lysing, h->Gata, g.GetText(dLodarnumer, rod));
    if (svar.isEmpty())
        return true;
    forms::iMsgBox(svar);
    return false;
}

// --- The confirmation run ------------------------------------------------------------------------

bool FrmStofnaLodir2::uthluta(int r, bool& adgerd, int& hopur, bool& villa)
{
    // The result is false only when no serial number could be fetched. A refused allocation
    // returns true with villa set, and that flag ends the caller's loop.
    grid::SpreadGrid& g = lodir();
    if (Radnumer.isEmpty() && !records::SaekjaRadnumer(Radnumer)) {
        // Fetched again next time rather than sending serial number 0.
        Radnumer.clear();
        return false;
    }
    // The location key is sent in two parts: "1234-56" gives "1234" and "56", whatever the
    // separator between them.
    const QString svfnb = g.GetText(dSvfn, r);
    const QString lodarnr = g.GetText(dLodarnumer, r);
    // A missing lot number goes as a single space, so the argument keeps its place in the list.
    core::Reply svar(
        UthlutaLandeignanumeri,
        core::argText({svfnb.left(4), svfnb.right(2), lodarnr.isEmpty() ? QStringLiteral(" ") : lodarnr,
                       core::gNotandanumer, Upprunaland, Radnumer, core::gMalsnumer}),
        1, UthlutunLesStaerd);
    if (svar.ok()) {
        // A filled dLnr marks the row as allocated: a later confirmation skips this method for it,
        // and eydaLinu refuses to delete it. dLandnr holds the key that the following requests
        // use.
        if (svar.next()) {
            g.SetText(dLnr, r, svar.row().text(2));
            g.SetText(dLandnr, r, svar.row().text(1));
        }
        const QString h = g.GetText(dLandnr, r);
        adgerd = SkraAdgerd(core::argText({h, "*"}), AdgerdIVinnslu);
        // The first call of a run sends group 0; the number returned is sent along with the next
        // row. A result of 0 or less clears adgerd, which makes skraLinu repeat both steps.
        hopur =
            SkraIHopvinnslu(Upprunaland, h, QString::number(core::gNotandanumer), QStringLiteral(" "), hopur);
        if (hopur <= 0)
            adgerd = false;
        return true;
    }
    // No number was written to the row, so the next confirmation tries the allocation again.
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
        forms::iMsgBox(QStringLiteral("Villa: ") + QString::number(status) +
                       QStringLiteral(" úthluta landeignanúmeri"));
    // True although the allocation failed: villa carries the failure to the loop.
    return true;
}

void FrmStofnaLodir2::skraLinu(int r, bool& adgerd, int& hopur, bool& villa, QString& skilabod)
{
    grid::SpreadGrid& g = lodir();
    const QString h = g.GetText(dLandnr, r);
    // adgerd starts false in each run, so a run that begins with a row numbered by an earlier
    // confirmation logs and groups it here. The same happens when uthluta got no group.
    if (!adgerd) {
        SkraAdgerd(core::argText({h, "*"}), AdgerdIVinnslu);
        hopur =
            SkraIHopvinnslu(Upprunaland, h, QString::number(core::gNotandanumer), QStringLiteral(" "), hopur);
    }
    // Needs the land number from uthluta, which the server check takes as an argument. A refusal
    // stops the run but leaves the number in the row, so the next confirmation continues from here
    // without allocating again.
    if (!AthugaHeiti(r, true)) {
        villa = true;
        return;
    }
    const clsHeiti& n = *nafnLinu(r);
    const QString svfnb = g.GetText(dSvfn, r);
    const QString notkun = g.GetText(dNotkun, r);
    // Converted once, because both the registration and the address point below send this text.
    const QString lysing = core::SkiptaUtSemikommum(n.lysing);
    // The arguments are positional: the empty strings hold places and must stay. The kind goes as
    // its first letter only, and the name is sent twice, in two different places.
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
        forms::iMsgBox(QStringLiteral("Villa: ") + QString::number(svar.status()) +
                       QStringLiteral(" úthluta heitisnúmeri"));
        villa = true;
        return;
    }
    // The name number is taken from the reply only when the row has none; a number already in the
    // grid is kept.
    if (svar.next() && g.GetText(dHeinum, r).isEmpty()) {
        g.SetText(dHeinum, r, QString::number(svar.row().number(1)));
        skilabod = QStringLiteral("Úthlutað heitisnúmeri ") + g.GetText(dHeinum, r);
        core::SetjaSkilabod(skilabod);
        // Row -1 addresses the whole column. The name number column starts hidden and is shown
        // once a number has been given.
        g.setRow(-1);
        g.setCol(dHeinum);
        g.setColHidden(false);
    }
    // The fee decision is sent as its first letter, so "Já" goes as "J" and "Nei" as "N".
    records::SkraGjaldtoku(core::argText({h, "00", g.GetText(dGjald, r).left(1), core::gNotandanumer,
                                          core::SkiptaUtSemikommum(g.GetText(dSkyring, r))}));
    // Must follow the step that fills dHeinum, since the address point is registered under the
    // row's name number.
    search::SkraStadgreini(core::argText(
        {lysing, n.aukanumer, g.GetText(dHeinum, r), h, n.Gata, n.Husnumer, "", "", "", "", "", ""}));
}

void FrmStofnaLodir2::skilaAfgangi()
{
    // Empty when the new rows or the origin have no positive area; the editor's field then keeps
    // its value.
    const std::optional<double> afgangur = newParcels->afgangur();
    if (!afgangur)
        return;
    // Nothing is written if the editor is not loaded. An overdrawn origin gets "0": 1000 less 1200
    // leaves -200, which is not handed back.
    if (frmStofn2* ritill = forms::loadedInstance<frmStofn2>())
        ritill->record->setFlatarmal(*afgangur > 0 ? P::synaTolu(*afgangur) : QStringLiteral("0"));
}

void FrmStofnaLodir2::cmdStadfestaClick()
{
    grid::SpreadGrid::Fill bida(lodir());
    // A pass of its own over all new rows, so that a fault in the last row stops the run before
    // the first one is given a land number.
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
    bool adgerd = false;
    int hopur = 0;
    // Every request clears the status panel: the last name number given
    // is shown again when the run ends.
    QString skilabod;
    const int fjoldi = lodir().MaxRows();
    for (int r = newParcels->byrjairod; r <= fjoldi && !villa; ++r) {
        // A row with a number from an earlier run goes straight to registration, which lets the
        // user correct a fault and confirm again.
        if (lodir().GetText(dLnr, r).isEmpty() && !uthluta(r, adgerd, hopur, villa))
            return;
        if (!villa && !lodir().GetText(dLandnr, r).isEmpty())
            skraLinu(r, adgerd, hopur, villa, skilabod);
    }
    // Both steps wait until every row has gone through; after a failure the editor's area stays as
    // it was.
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
    // Two rows are the origin and one parcel, which calls for the singular wording.
    const bool eintala = g.MaxRows() == 2;
    reports::ReportPlan plan =
        reports::parcelSummaryPlan(QStringLiteral("Yfirlit yfir stofnaðar landeignir"));
    // Captures the locals by reference, so the body has to run before this method returns.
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
        for (int i = 2; i <= g.MaxRows(); ++i) {
            // Row 1, the origin, is left out by the loop's start, and rows without dLnr have not
            // been allocated. Printing before a confirmation thus lists just the parcels made
            // earlier.
            if (g.GetText(dLnr, i).isEmpty())
                continue;
            // A new row whose name record is gone prints the name the grid shows.
            QString nafn = g.GetText(dHeiti, i);
            // Name records are looked up for the new rows alone. Kind "R" prints without a house
            // number.
            if (const clsHeiti* h = i >= newParcels->byrjairod ? nafnLinu(i) : nullptr)
                nafn = h->Heiti + u' ' +
                       (h->numok == QLatin1String("R") ? QString() : h->Husnumer.trimmed()) + u' ' +
                       h->aukanumer.trimmed() + u' ' + h->lysing;
            const QString flatarmal = g.GetText(dFlatarmal, i);
            const QString eining = g.GetText(dEining, i);
            // The sum is kept in square metres: 1,5 ha and 500 m² make 15500.
            samtals += eining == QLatin1String("ha") ? P::tala(flatarmal) * 10000 : P::tala(flatarmal);
            // The titles come with the first parcel listed, so a summary without parcels has no
            // empty table.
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
            vs.setTableText(Snid + reports::reportCell(nafn) + u'|' +
                            reports::reportCell(g.GetText(dLnr, i)) + u'|' + reports::reportCell(flatarmal) +
                            u' ' + reports::reportCell(eining) + QStringLiteral("|;"));
        }
        vs.setParagraph(QString());

        // Without a loaded editor the owners' list is empty and the rest of the summary still
        // prints.
        frmStofn2* ritill = forms::loadedInstance<frmStofn2>();
        prentaStaerdOgEigendur(
            w,
            (eintala ? QStringLiteral("Stærð landeignar er ") : QStringLiteral("Stærð landeigna er ")) +
                P::synaTolu(samtals),
            ritill ? ritill->owners->nofnOgKennitolur(Upprunaland) : QList<std::pair<QString, QString>>());
    };
    reports::runReport(plan);
}

void registerSplitConfirmation()
{
    // The window is looked up when the opener runs, not when it is registered, so a closed window
    // simply does nothing.
    forms::setOpener(forms::keys::FrmStofnaLodir2_cmdStadfesta, [] {
        if (FrmStofnaLodir2* w = forms::loadedInstance<FrmStofnaLodir2>())
            w->cmdStadfestaClick();
    });
    forms::setOpener(forms::keys::FrmStofnaLodir2_cmdPrenta, [] {
        if (FrmStofnaLodir2* w = forms::loadedInstance<FrmStofnaLodir2>())
            w->PrentaStofnadarLandeignir();
    });
}

} // namespace parcels
