/*
 * Runs the error search on a parcel, lists the findings in frmVilla and settles which of that
 * window's two confirmations is open, the one by merkjabok or the one to the district
 * commissioner. Villuleit makes a first choice from the error rows, the comparison of shares and
 * the land registration. Later steps override it: the closing of confirmations, the user's
 * classification, linked records, the server's answer to request 117 and pending actions. The
 * order of these steps therefore matters. Dialogs run in between, during which the user may close
 * the check list.
 */
#include "properties/villuleit.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/user.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/listview.h"
#include "handover/frmFlokkar.h"
#include "handover/frmVilla.h"
#include "parcels/actioncodes.h"
#include "parcels/clsListi.h"
#include "parcels/parcellinks.h"
#include "parcels/requests.h"
#include "records/parcelstatus.h"
#include "records/smallrequests.h"

#include <QCoreApplication>
#include <QPointer>

namespace properties {

namespace {

constexpr int SaekjaVillulista = 292;
constexpr int SkraVilluleit = 117;
constexpr int VilluLesStaerd = 350;
constexpr int AfhendingLesStaerd = 256;
// Field 6 of the hand-over line: the key of the parcel's linked records.
constexpr int TengdarFaerslur = 6;
constexpr int AfhentSyslumanni = 305;
constexpr int MisheppnudBeidni = 108;

const QString Blaedi = QStringLiteral("    ");

// Classes whose confirmation goes to the district commissioner.
bool tilSyslumanns(const QString& kodi)
{
    return kodi == u"ESK" || kodi == u"SAF" || kodi == u"NYL";
}

// One row of the error list into the check list, by its kind; `villur`
// counts the error rows.
void baetaVidLinu(handover::frmVilla& villa, const core::ReplyRow& r, int& villur)
{
    const QString tegund = r.text(1);
    QString texti = r.raw(2).toString();
    const QColor venjulegur = villa.venjulegurLitur();
    // Builds the key from the list's length at the moment of the call: with 4 lines the next key
    // is "K5". Error rows use "V" and their own count, so the two series cannot collide.
    const auto naesti = [&villa] { return u'K' + QString::number(villa.fjoldi() + 1); };
    if (tegund == u"C") {
        // A heading is set off by a blank line, except near the top while the list holds at most
        // one line. The key is asked for anew for each of the two lines.
        if (villa.fjoldi() > 1)
            villa.baetaVid(naesti(), QStringLiteral(" "), venjulegur);
        villa.baetaVid(naesti(), texti, venjulegur, true);
        return;
    }
    if (tegund == u"A" || tegund == u"B" || tegund == u"V")
        texti.replace(u'\t', Blaedi);
    // Only rows of kind "V" raise the count, and a count above 0 makes Villuleit close both
    // confirmations.
    if (tegund == u"V")
        villa.baetaVid(u'V' + QString::number(++villur), texti, Qt::red);
    else
        villa.baetaVid(naesti(), texti, tegund == u"B" ? QColor(Qt::blue) : venjulegur);
}

// The hand-over classified by the user; its three-letter code, or empty
// when the server offers no class at all.
QString flokkun(const QString& landnr)
{
    // The window takes its input from these static members, so they must be set before
    // SaekjaFlokka is called.
    handover::frmFlokkar::gstLandnr = landnr;
    handover::frmFlokkar::allir = -1;
    handover::frmFlokkar& flokkar = forms::instance<handover::frmFlokkar>();
    flokkar.SaekjaFlokka();
    while (forms::isLoaded(&flokkar)) {
        forms::execModal(flokkar);
        QCoreApplication::processEvents();
        // Handling events may have unloaded the window, so it is tested again before its choice is
        // read. The loop ends with a class chosen or with the window gone; closing it without a
        // choice only brings it up again while it stays loaded.
        if (!forms::isLoaded(&flokkar))
            break;
        const QString valinn = flokkar.valinnTexti();
        // The code is the first three characters of the line chosen, the form tilSyslumanns
        // compares: a line beginning with "SAF" gives "SAF".
        if (!valinn.isEmpty())
            return valinn.left(3);
        core::beep();
        core::SetjaSkilabod(QStringLiteral("Vantar flokkun á afhendingu"));
    }
    return QString();
}

// A record linked to the parcel still waits to go to the district
// commissioner (action 305).
bool tengtTilSyslumanns(const QString& landnr)
{
    QString lykill;
    {
        core::Reply lina(parcels::SaekjaAfhendingarlinu, core::argText({landnr}), core::gRadafjoldi,
                         AfhendingLesStaerd);
        if (!lina.ok() || !lina.next())
            return false;
        lykill = lina.row().text(TengdarFaerslur);
    }
    bool tala = false;
    // A blank or non-numeric key converts to 0, so it counts like "0": no linked records, and no
    // second request.
    if (lykill.toInt(&tala) <= 0 || !tala)
        return false;
    parcels::ListaSafn safn;
    parcels::SaekjaTengdarFaerslur(lykill, &safn);
    for (int i = 1; i <= safn.count(); ++i)
        if (parcels::AthugaAdgerd(safn.Item(i)->Gildi, AfhentSyslumanni, false))
            return true;
    return false;
}

} // namespace

void Villuleit(const QString& landnr, const QString& birtLandnr)
{
    core::SetjaSkilabod(QStringLiteral("Villuleit í gangi...."));
    core::Reply svar(SaekjaVillulista, core::argText({core::gNotandanumer, landnr}), core::gRadafjoldi,
                     VilluLesStaerd);
    svar.until(QStringLiteral("&&&"));
    if (!svar.ok()) {
        core::tellRequestFailure(
            QStringLiteral("Villa: %1 lesa skýringaskrá").arg(core::gBeidniStada.errorCode()),
            forms::vbOKOnly);
        return;
    }
    // Fetched only after the server has answered: a refused search opens no check list.
    handover::frmVilla& villa = forms::instance<handover::frmVilla>();
    // The check list is checked for after each box and dialog: closing it
    // is the user's to do meanwhile.
    const QPointer<handover::frmVilla> vorn(&villa);
    villa.setWindowTitle(birtLandnr + QStringLiteral(" - Villuleit"));
    villa.byrja(landnr, birtLandnr);
    int villur = 0;
    for (const core::ReplyRow& r : svar)
        baetaVidLinu(villa, r, villur);

    core::SetjaSkilabod(QStringLiteral("Ath. stofnhlutabreytingar"));
    villa.syna();
    forms::Stundaglas(&villa);
    bool fyrirsogn = false;
    int breytingar = 0;
    // The comparison gets the list itself and the addresses of two locals. It must finish before
    // open returns, as breytingar is read right below; if nothing is written there it stays 0.
    forms::open(forms::keys::BeraSamanStofnhluta, villa.Lstvilla, landnr, &fyrirsogn, &breytingar);

    // The first argument of stilla is for merkjabok, the second for the commissioner. Any error
    // row closes both. The land registration is asked about only when breytingar is -1: above 0
    // opens the commissioner's, 0 opens merkjabok. Any other value of breytingar, such as 0 or 3,
    // opens merkjabok directly.
    if (villur > 0) {
        villa.stilla(false, false);
    } else if (breytingar == -1) {
        const int thinglyst = records::AthugaThinglysingu(landnr);
        if (thinglyst > 0) {
            villa.stilla(false, true);
        } else if (thinglyst == 0) {
            villa.stilla(true, false);
        } else {
            // A negative answer is an error code and not a finding: it is added to the list as a
            // line, and neither confirmation opens.
            villa.baetaVid(u'K' + QString::number(villa.fjoldi() + 1),
                           QStringLiteral("chkThinglyst skilar villu SQLCODE = ") +
                               QString::number(thinglyst),
                           villa.venjulegurLitur());
            villa.stilla(false, false);
        }
    } else {
        villa.stilla(true, false);
    }
    villa.update();
    core::SetjaSkilabod(QString());

    if (villa.merkjabokVirk()) {
        // Asked before the classification, so the user is not made to choose a class while
        // confirmations are closed.
        if (records::ErLokadFyrirStadfestingar()) {
            core::SetjaSkilabod(QStringLiteral("Lokað er fyrir staðfestingar sem stendur"));
            villa.virkjaMerkjabok(false);
            forms::VenjulegurBendill(&villa);
            return;
        }
        const QString kodi = flokkun(landnr);
        if (!vorn)
            return;
        if (kodi.isEmpty()) {
            // Nothing to classify by: neither confirmation can be made.
            villa.stilla(false, false);
            core::beep();
            core::SetjaSkilabod(QStringLiteral("Vantar flokkun á afhendingu"));
        } else if (tilSyslumanns(kodi)) {
            villa.stilla(false, true);
        } else if (!villa.syslumadurVirkur() && tengtTilSyslumanns(landnr)) {
            villa.stilla(false, true);
        }
    }
    if (villa.syslumadurVirkur()) {
        // Off until the server has accepted the entry. If it refuses, the confirmation stays
        // closed and the error log is fetched instead.
        villa.virkjaSyslumann(false);
        if (core::KallaABeidni(SkraVilluleit, core::argText({core::gNotandanumer, landnr, "ERR"}), 0) == 0)
            villa.virkjaSyslumann(true);
        else
            core::SaekjaVillulogg(landnr, QStringLiteral("%"), MisheppnudBeidni);
    }
    const bool bidur = parcels::SynaOklaradarAdgerdir(core::argText({landnr}), false, true);
    // The box of pending actions may have let a window come to the front
    // that closes the working-database windows, the check list among them.
    if (!vorn)
        return;
    // Pending actions outweigh everything decided above: both confirmations close.
    if (bidur) {
        villa.virkjaSyslumann(false);
        villa.virkjaMerkjabok(false);
    }
    forms::VenjulegurBendill(&villa);
}

void registerErrorSearch()
{
    // The order of registration counts: both openers must be in place before this runs, otherwise
    // the key Villuleit is not filled here. The search itself calls BeraSamanStofnhluta.
    if (forms::hasOpener(forms::keys::frmVilla_butBod) && forms::hasOpener(forms::keys::BeraSamanStofnhluta))
        forms::setOpener(forms::keys::Villuleit, &Villuleit);
}

} // namespace properties
