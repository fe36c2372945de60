/*
 * Adds and removes the action codes kept for a parcel, and lists the pending ones so that a caller
 * can stop or go on. Both changes run through one request helper, which reports its own failure.
 * The two listing functions send the same request, then read its pending reply row by row up to
 * the end mark and gather the text with a shared helper. If nothing was gathered they show no
 * message and return false.
 */
#include "parcels/actioncodes.h"

#include "forms/msgbox.h"
#include "core/errortexts.h"
#include "core/reply.h"
#include "core/request.h"
#include "parcels/requests.h"

namespace parcels {

namespace {

// Rows of 721: the action's description, the valuation part ("*" for the
// whole parcel) and the code.
enum AdgerdSvid { Lysing = 1, Mhl = 2, Kodi = 3 };
// Row read size of 721.
constexpr int AdgerdLesStaerd = 100;
const QString Endir = QStringLiteral("&&&");
const QString AllurMatshluti = QStringLiteral("*");

const QString Fyrirsogn = QStringLiteral("Eftirfarandi aðgerðir á eftir að framkvæma:\n");
const QString Klarid = QStringLiteral("Vinsamlegast klárið þessar aðgerðir áður en lengra er haldið.");

// One listed action: its description and, unless it concerns the whole
// parcel, the valuation part.
void baetaVidAdgerd(QString& listi, const core::ReplyRow& rod, QStringView mhl)
{
    listi += rod[Lysing];
    // A row for part 2 becomes "<description> fyrir mhl 2", while a "*" row keeps the description
    // alone.
    if (mhl != AllurMatshluti) {
        listi += QStringLiteral(" fyrir mhl ");
        listi += mhl;
    }
    listi += u'\n';
}

} // namespace

QString actionKey(const QString& landnr)
{
    return core::argText({landnr, "*"});
}

bool breytaAdgerdarkoda(int beidni, const QString& texti, int kodi)
{
    // The code goes last in the request: the text "123;*;" with code 304 is sent as "123;*;304;".
    if (core::KallaABeidni(beidni, texti + core::argText({kodi}), 0) == 0)
        return true;
    core::tellRequestFailure(core::failedRequestText(QStringLiteral("skrá aðgerðarkóða")), forms::vbCritical);
    return false;
}

bool SkraAdgerd(const QString& texti, int kodi)
{
    return breytaAdgerdarkoda(VistaAdgerdarkoda, texti, kodi);
}

bool EydaAdgerd(const QString& texti, int kodi)
{
    return breytaAdgerdarkoda(FjarlaegjaAdgerdarkoda, texti, kodi);
}

bool SynaOklaradarAdgerdir(const QString& texti, bool medVinnslu, bool stodva)
{
    // Status 1 is read on like 0; with any other status the caller goes on and no question is
    // asked.
    const int stada = core::KallaABeidni(SaekjaOkladarAdgerdir, texti, 0);
    if (stada != 0 && stada != 1)
        return false;

    bool medFyrirsogn = true;
    QString listi;
    core::Reply svar = core::Reply::pending(AdgerdLesStaerd);
    svar.until(Endir);
    for (const core::ReplyRow& rod : svar) {
        const int kodi = rod.number(Kodi);
        if (kodi == AdgerdSentIMannvirkjaskra)
            continue;
        if (!medVinnslu) {
            if (kodi == AdgerdIVinnslu)
                continue;
            if (kodi == AdgerdStadfestTilSyslumanns) {
                // Already confirmed: what was gathered gives way to this,
                // and the user may choose to go on.
                listi = QStringLiteral("Þetta landeignanúmer hefur þegar verið staðfest til sýslumanns\n");
                // The notice needs no heading. Rows read after this one are still added below it,
                // and clearing stodva turns a caller's demand to stop into the yes/no question.
                medFyrirsogn = false;
                stodva = false;
                continue;
            }
        }
        baetaVidAdgerd(listi, rod, rod[Mhl]);
    }
    if (listi.isEmpty())
        return false;

    QString bod = medFyrirsogn ? Fyrirsogn + listi : listi;
    const QString titill = QStringLiteral("Aðgerðir á landeign") + core::SaekjaSvid(texti, 1);
    if (stodva) {
        forms::iMsgBox(bod + Klarid, forms::vbExclamation, titill);
        return true;
    }
    return forms::iMsgBox(bod + QStringLiteral("Halda áfram?"), forms::vbYesNo, titill) == forms::vbNo;
}

bool AthugaAdgerd(const QString& texti, int kodi, bool segja)
{
    // "<land number>;<part>;..." asks about one valuation part.
    const QList<QStringView> hlutar = QStringView(texti).split(u';');
    // "123;2;" splits into three pieces, the last one empty, so the part is "2". "123;" gives two
    // pieces and leaves the part empty, and then a row with the code counts whatever its part.
    const QStringView spurtMhl = hlutar.size() >= 3 ? core::trimBlanks(hlutar.at(1)) : QStringView();

    if (core::KallaABeidni(SaekjaOkladarAdgerdir, texti, 0) != 0)
        return false;

    QString listi;
    core::Reply svar = core::Reply::pending(AdgerdLesStaerd);
    svar.until(Endir);
    for (const core::ReplyRow& rod : svar) {
        if (rod.number(Kodi) != kodi)
            continue;
        if (spurtMhl.isEmpty())
            baetaVidAdgerd(listi, rod, rod[Mhl]);
        else if (rod[Mhl] == spurtMhl)
            baetaVidAdgerd(listi, rod, spurtMhl);
    }
    // The gathered text also decides the result, so it is built even when segja is false.
    if (listi.isEmpty())
        return false;
    if (segja)
        forms::iMsgBox(Fyrirsogn + listi + Klarid, forms::vbExclamation,
                      QStringLiteral("Aðgerðir á landeignanúmer ") + core::SaekjaSvid(texti, 1));
    return true;
}

} // namespace parcels
