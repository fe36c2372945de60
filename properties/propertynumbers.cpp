/*
 * Gets new property and unit numbers from the server, looks up kind texts, opens the reason dialog
 * and keeps a unit of use on the same name number as its valuation unit. Nothing is kept between
 * calls: each routine sends its request, checks the status and only then reads the reply. The
 * address check ends by handing its text to the routine that changes a unit of use, which reports
 * its own failure.
 */
#include "properties/propertynumbers.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "properties/unitdeletion.h"

namespace properties {

namespace {

constexpr int NumberReadSize = 20;
constexpr int UnitNumberReadSize = 10;
// Both kinds of number are cut to this length, so the read sizes above must not fall below it.
constexpr int NumberLength = 7;
constexpr int CodeReadSize = 255;
constexpr int UnitReadSize = 100;
constexpr int ChangeReadSize = 10;
// From this many valuation units on, the unit of use is changed only when the user agrees.
constexpr int UnitsToAsk = 2;

// The unit of use of a valuation unit, as request 598 answers.
enum { uNotkunareining = 1, uHeitisnr, uFjoldi };

} // namespace

QString FaNyttFasteignanumer(const QString& landnr)
{
    // The land number is sent as the caller gives it, blanks included.
    if (core::KallaABeidni(UthlutaFasteignanumeri, core::argText({landnr}), 1) != 0) {
        core::BirtaSkilabod(105);
        return QString();
    }
    QString rod;
    core::LesaSvar(rod, NumberReadSize);
    return rod.left(NumberLength);
}

// Only the name number is trimmed; blanks in the epilog reach the server. "123 " with "01" is sent
// as "12301".
QString FaNyttMatsnumer(const QString& heitisnr, const QString& epilog)
{
    // No separator: the server splits the name number from the epilog.
    if (core::KallaABeidni(UthlutaMatseiningarnumeri, heitisnr.trimmed() + epilog, 1) != 0) {
        core::BirtaSkilabod(105);
        return QString();
    }
    QString rod;
    core::LesaSvar(rod, UnitNumberReadSize);
    return rod.left(NumberLength);
}

void FaAstaedu(const QString& matsnr, const QString& landnrKey, const QString& epilog, const QString& heiti,
               const QString& sveitarf, const QString& notkun, const QString& tegund, const QString& birtLandnr)
{
    EydingMatseininga a;
    a.txtPFnum = matsnr;
    // The land number goes in twice: the form to show here, and the key in the tag field.
    a.txtMLandnr = birtLandnr;
    a.txtMLandnrTag = landnrKey;
    a.txtPEpilog = epilog;
    a.txtPHeiti = heiti.trimmed();
    a.txtMSveitarf = sveitarf.trimmed();
    a.txtMNotTexti = notkun.trimmed();
    a.mynda = tegund == QLatin1String("S");
    forms::open(forms::keys::frmEydaFast, a);
}

QString SaekjaMhlGerd(int kodi)
{
    core::Reply svar(core::LesaKodatoflu, core::argText({"MHLGERD"}), core::gRadafjoldi, CodeReadSize);
    QString texti;
    if (!svar.ok())
        return texti;
    for (const core::ReplyRow& r : svar) {
        bool tala = false;
        // A field that is no number converts to 0, so without the second test it would match code
        // 0. The loop runs on after a match, which is why the last row wins.
        if (r[1].toInt(&tala) == kodi && tala)
            texti = r.text(2);
    }
    return texti;
}

void AthugaStadfang(const QString& matsnr, const QString& heitisnr)
{
    core::Reply svar(AthugaStadfangNotkunareiningar, core::argText({matsnr}), 0, UnitReadSize);
    if (!svar.ok() || !svar.next())
        return;
    const core::ReplyRow& rod = svar.row();
    bool tala = false;
    const qint64 eining = rod[uNotkunareining].toLongLong(&tala);
    // No unit of use, or one already on this name number, leaves nothing to change.
    if (!tala || eining <= 0 || rod[uHeitisnr] == heitisnr)
        return;
    if (rod.number(uFjoldi) >= UnitsToAsk &&
        forms::iMsgBox(QStringLiteral("Stilla notkunareiningu á sama staðfang"), forms::vbYesNo,
                       QStringLiteral("Ekki sama staðfang á notkunareiningu")) != forms::vbYes)
        return;
    // The middle field is sent empty: unit of use 55 and name number 900 give "55;;900".
    BreytaNotkunareiningu(rod.text(uNotkunareining) + QStringLiteral(";;") + heitisnr);
}

bool BreytaNotkunareiningu(const QString& texti)
{
    if (core::KallaABeidni(SkraNotkunareiningu, texti, 0) != 0) {
        core::tellRequestFailure(QStringLiteral("Tókst ekki að breyta notkunareiningu ") +
                                 QString::fromLatin1(core::gBeidniStada.Villukodi));
        return false;
    }
    QString rod;
    // The reply is read but not used; success rests on the status alone.
    core::LesaSvar(rod, ChangeReadSize);
    return true;
}

} // namespace properties
