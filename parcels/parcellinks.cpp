/*
 * Sends the requests about linked parcels and group registration and reads what comes back. Each
 * function starts with core::KallaABeidni, where a result other than 0 means failure, and the ones
 * that expect rows then take them from core::Reply::pending. Found parcels and records go into the
 * caller's collection under "K" and their number, which is how a repeat is recognised.
 */
#include "parcels/parcellinks.h"

#include "forms/msgbox.h"
#include "core/errortexts.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "parcels/requests.h"

namespace parcels {

namespace {

// Rows of 740: the linked land number ("0" for none), whether it is in a
// working database, whose, and who took it there.
enum TengdSvid { Landnr = 1, IVinnugrunni = 2, Eigandi = 3, EigandiNafn = 4, Tok = 5, TokNafn = 6 };
constexpr int TengdLesStaerd = 350;
// The group number of 784 comes as one short row.
constexpr int HopLesStaerd = 40;
// The row that closes the answer to 740; the loop over the reply stops there.
const QString Endir = QStringLiteral("&&&");

// The connector's own word on a refused request.
void synaHofnun()
{
    core::tellRequestFailure(core::failedRequestText(QStringLiteral("tengja landeignir")), forms::vbCritical);
}

} // namespace

bool AthugaTengdarLandeignir(const QString& texti, ListaSafnRef& tengdar, bool eyda)
{
    // On a failed request the collection is left as it was, and no text is shown from here.
    if (core::KallaABeidni(SaekjaTengdarLandeignir, eyda ? texti + core::argText({1}) : texti, 0) != 0)
        return false;

    bool nidurstada = false;
    // Counts the listed parcels that block the step. One is enough, but the loop goes on so that
    // the message names them all.
    int hindranir = 0;
    QString bod = QStringLiteral("Það eru aðrar landeignir tengdar þessari landeign\nÞær eru: \n");
    core::Reply svar = core::Reply::pending(TengdLesStaerd);
    svar.until(Endir);
    for (const core::ReplyRow& rod : svar) {
        const QStringView landnr = rod[Landnr];
        // A blank land number is no parcel either.
        if (landnr.isEmpty() || landnr == u"0")
            continue;
        const QString lykill = u'K' + landnr.toString();
        // A parcel collected earlier is left out of the message too, and does not count as a
        // hindrance.
        if (ErISafni(lykill, tengdar))
            continue;
        bod += QStringLiteral("Lnr : ");
        bod += landnr;
        if (rod[IVinnugrunni] == u"1") {
            // Another user's working database blocks in both modes. A parcel in the user's own
            // blocks only a discard, and only when someone else took it there.
            if (rod.number(Eigandi) != core::gNotandanumer) {
                bod += QStringLiteral(" (Er í vinnugrunni hjá ") + rod.text(EigandiNafn) + u')';
                ++hindranir;
            } else if (eyda && rod.number(Tok) != core::gNotandanumer) {
                bod += QStringLiteral(" (Var tekin í vinnugrunn af ") + rod.text(TokNafn) + u')';
                ++hindranir;
            } else {
                bod += QStringLiteral(" (Er í þínum vinnugrunni)");
            }
        }
        bod += u'\n';
        baetaVid(tengdar.get(), clsListi{.Gildi = landnr.toString(), .key = lykill});
        nidurstada = true;
    }
    bod += u'\n';

    const QString titill = QStringLiteral("Landeignir tengdar ") + core::SaekjaSvid(texti, 1);
    if (hindranir > 0) {
        // The result is still true here, since a blocking parcel was also added; the caller tells
        // a blocked step by the empty reference.
        tengdar.reset();
        bod += eyda ? QStringLiteral("Ekki verður hægt að eyða þessum landeignum úr vinnugrunni.")
                    : QStringLiteral("Ekki verður hægt að taka þessar landeignir í vinnugrunn.");
        forms::iMsgBox(bod, forms::vbOKOnly, titill);
        return nidurstada;
    }
    bod += eyda ? QStringLiteral("ATH hætt verður við breytingar á þessum landeignum einnig.")
                : QStringLiteral("ATH þessar landeignir verða einnig teknar í þinn vinnugrunn.");
    // With nothing collected there is nothing to ask the user about.
    if (!tengdar || tengdar->count() == 0)
        return nidurstada;
    // Throwing the linked parcels' work away as well is not what Enter does.
    if (forms::iMsgBox(bod, forms::vbOKCancel + (eyda ? forms::vbDefaultButton2 : forms::vbDefaultButton1),
                       titill) == forms::vbCancel) {
        tengdar.reset();
        return true;
    }
    return nidurstada;
}

bool TengjaLandeignir(const QString& landnr, const QString& tengt, const QString& thridja)
{
    if (core::KallaABeidni(TengjaLandnumer, core::argText({landnr, tengt, thridja, core::gMalsnumer}), 0) ==
        0)
        return true;
    synaHofnun();
    return false;
}

int SkraIHopvinnslu(const QString& fra, const QString& til, const QString& thridja, const QString& athugasemd,
                    int hopur)
{
    // To put several parcels in one group, pass 0 in the first call and the number it returns in
    // the next ones.
    if (core::KallaABeidni(SkraIHop, core::argText({fra, til, thridja, athugasemd, hopur, core::gMalsnumer}),
                           0) != 0) {
        synaHofnun();
        return 0;
    }
    core::Reply svar = core::Reply::pending(HopLesStaerd);
    // The group number is field 1 of the first row; an accepted request that brings no row gives 0
    // as well.
    return svar.next() ? svar.row().number(1) : 0;
}

void SaekjaTengdarFaerslur(const QString& lykill, ListaSafn* safn)
{
    if (!safn || core::KallaABeidni(SaekjaTengdaLida, core::argText({lykill}), 0) != 0)
        return;
    // No end row: the rows go on until the reply does.
    for (const core::ReplyRow& rod : core::Reply::pending(TengdLesStaerd)) {
        clsListi faersla;
        // Field 2 is left out of the joined text and kept in Stadfest instead, so the second part
        // of Gildi is field 3 of the row.
        faersla.Gildi =
            QStringList{rod.text(1), rod.text(3), rod.text(4), rod.text(5), rod.text(6), rod.text(7)}.join(
                u';');
        faersla.key = u'K' + rod.text(1);
        faersla.Stadfest = rod[2] == u"1";
        // The log line is made from the row, since faersla has been moved from by then.
        if (!baetaVid(safn, std::move(faersla)))
            core::SkrifaLogg(QStringLiteral("Tengd færsla kemur tvisvar, fyrri haldið: ") + rod.line());
    }
}

} // namespace parcels
