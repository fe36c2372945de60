/*
 * Fetches one base record from the server into the shared gMatshlutaStofnfaersla, or fills that
 * record with defaults for a new part, and passes it to frmSMhl. OpnaMatshlutaIVinnugrunni steers
 * this: a part that is not found goes through the name lookup, then the defaults, then the window.
 * The parcel gValinLandeign travels along as shared state, and gVistkodiStofnfaerslu has to be set
 * before SynaMatshlutaIVinnugrunni, which reads it to tell a new record from a changed one.
 */
#include "valuation/baserecord.h"

#include "core/login.h"
#include "core/replycodes.h"
#include "forms/msgbox.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/spreadgrid.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "records/smallrequests.h"
#include "valuation/frmSMhl.h"
#include "valuation/frmVMhl.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>

namespace valuation {

namespace {

using valuation::frmSMhl;

constexpr int StofnLesStaerd = 300;
constexpr int HeitiLesStaerd = 220;
// The name number is cut from the front of reply field 1 at this length.
constexpr int HeitisnumerLengd = 7;
constexpr int HaestaNumer = 99;

// "<land><part>;1;": the part number padded to two characters, its blanks
// sent as "*".
QString lykill(const QString& landnr, const QString& mhlnr)
{
    // Padding never shortens: "5" gives "5*", " 5" gives "*5", "12" stays and an empty number
    // gives "**".
    QString numer = mhlnr.leftJustified(2, u' ');
    numer.replace(u' ', u'*');
    return core::argText({landnr + numer, 1});
}

// The name number and name of a new part (request 654): "0" and "Fannst
// ekki" when the server has none.
void heitiNyjaMatshluta(const QString& texti, QString& heinum)
{
    // A failed request and a reply without rows end alike, so both the number and the name are set
    // on every path. The name goes into the shared gValinLandeign, which nyrMatshluti reads, so
    // this has to run first.
    core::Reply svar(records::SaekjaHeitiVinnugrunns, texti, 1, HeitiLesStaerd);
    auto rod = svar.ok() ? svar.begin() : svar.end();
    if (rod == svar.end()) {
        heinum = QStringLiteral("0");
        records::gValinLandeign.Heiti = QStringLiteral("Fannst ekki");
        return;
    }
    heinum = rod->raw(1).left(HeitisnumerLengd).toString();
    records::gValinLandeign.Heiti = rod->text(2);
}

// The defaults of a new valuation part.
void nyrMatshluti(const QString& landnr, const QString& heinum)
{
    // The whole record is replaced, so a member not named here gets its default and nothing
    // survives from a part read earlier.
    records::gMatshlutaStofnfaersla = {
        .Landnr = landnr,
        .Mhlnr = naestaMatshlutanumer(),
        .Heinum = heinum,
        .FjoldiEigna = 0,
        .Rymi = QStringLiteral("2"),
        .Uppruni = QStringLiteral("SV"),
        .Tegund = QStringLiteral("M"),
        .Skraningaradferd = QStringLiteral("1"),
        .Skraningaradili = qint16(core::gNotandanumer),
        .Skrad = core::StillaDagsetningu(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))),
        .Mannvirkjahlutanr = QStringLiteral("0"),
        .Heiti = records::gValinLandeign.Heiti};
}

} // namespace

// Without an open frmVMhl the highest number counts as 0 and the result is "01". A highest number
// of 7 gives "08"; 99 gives 100, which no longer fits two digits, so the text is empty.
QString naestaMatshlutanumer()
{
    const frmVMhl* hub = forms::loadedInstance<frmVMhl>();
    const int naesta = (hub ? hub->haestaMatshlutanumer(records::gLinuTeljari) : 0) + 1;
    return naesta > HaestaNumer ? QString() : QStringLiteral("%1").arg(naesta, 2, 10, QLatin1Char('0'));
}

void OpnaMatshlutaIVinnugrunni(const QString& landnr, const QString& mhlnr, int hamur)
{
    const QString texti = lykill(landnr, mhlnr);
    core::Reply svar(records::SaekjaMatshlutaVinnugrunns, texti, 1, StofnLesStaerd);
    if (!svar.ok()) {
        // Only a missing record in window mode goes on to the offer of a new part; other failures
        // return here, with the shared record untouched.
        if (hamur != OpnaIGlugga || core::gBeidniStada.errorCode() != core::FaerslaFannstEkki)
            return;
        if (core::gVirkurGrunnur != 1 || core::gBreytingarheimild == 0) {
            forms::iMsgBox(QStringLiteral("Færsla fannst ekki"), forms::vbOKOnly);
            return;
        }
        if (forms::iMsgBox(QStringLiteral("Færsla fannst ekki,\nskrá nýjan matshluta ?"), forms::vbYesNo) !=
            forms::vbYes)
            return;
        QString heinum;
        heitiNyjaMatshluta(texti, heinum);
        core::SkrifaLogg(QStringLiteral("nýr mhl"));
        records::gVistkodiStofnfaerslu = records::StofnaMatshluta;
        nyrMatshluti(landnr, heinum);
        SynaMatshlutaIVinnugrunni();
        return;
    }
    // Other modes leave the save request as it was, so a plain read does not disturb it.
    if (hamur == OpnaIGlugga)
        records::gVistkodiStofnfaerslu = records::BreytaMatshluta;
    auto rod = svar.begin();
    if (rod == svar.end())
        return;
    records::LesaMatshlutaStofnfaerslu(rod->line());
    core::SkrifaLogg(QStringLiteral("mhl ") + rod->line());
    if (hamur == OpnaIGlugga)
        SynaMatshlutaIVinnugrunni();
    // Cleared last, so that a mark set while the window is being filled does not count as a
    // change.
    records::gFaerslaBreytt = 0;
}

void SynaMatshlutaIVinnugrunni()
{
    forms::instance<frmSMhl>().load(records::gMatshlutaStofnfaersla, records::gValinLandeign,
                                    records::gVistkodiStofnfaerslu == records::StofnaMatshluta);
}

} // namespace valuation
