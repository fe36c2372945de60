#include "properties/settlementrequests.h"

#include "core/directrequest.h"
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/messages.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "forms/modal.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/spreadcells.h"
#include "properties/requests.h"
#include "records/recordvars.h"
#include "valuation/LodUppgjor.h"
#include "valuation/frmVMhl.h"


#include <optional>

namespace properties {

namespace {

// Request 322's status when the parcel needs no new settlement: a beep says it.
constexpr int EkkertAdReikna = 10;
// The settlement figures are one row of 20 characters; a settlement line 85.
constexpr int TolurStaerd = 20;
constexpr int LinuStaerd = 85;
// Each percentage of a settlement line's record is eight characters wide.
constexpr int ProsentuBreidd = 8;
// A fixed-width field of two characters: the part, floor and unit numbers.
constexpr int TveirStafir = 2;

// The hourglass over the valuation-part window while a settlement request
// runs, when that window is open.
class Bid {
public:
    Bid()
    {
        if (QWidget* hub = forms::loadedInstance<valuation::frmVMhl>())
            m_bid.emplace(hub);
    }

private:
    std::optional<forms::Bidbendill> m_bid;
};

// A decimal figure of the fixed-width reply; blanks, or anything that is
// no number, give 0.
double tala(const QString& reitur)
{
    double gildi = 0;
    return grid::parseNumber(reitur, gildi) ? gildi : 0;
}

// A figure as a decimal field shows it: a decimal comma, no trailing zeros.
QString synd(double gildi)
{
    return core::KommaFyrirPunkt(QString::number(gildi, 'g', 15));
}

} // namespace

void GeraUppgjor(const QString& landnr, const QString& adferd)
{
    const Bid bid;
    const int stada =
        core::KallaABeidni(ReiknaUppgjorJardar, core::argText({landnr.trimmed(), adferd.trimmed()}), 0);
    if (stada == 0)
        return;
    core::beep();
    if (stada != EkkertAdReikna)
        core::BirtaSkilabod(105);
}

Uppgjorstolur SaekjaUppgjorstolur(const QString& lykill, const QString& forskeyti)
{
    Uppgjorstolur tolur;
    // The prefix's trailing blank is part of the text: the full length is sent.
    const QString texti = core::keyText({lykill.trimmed(), forskeyti.left(2)});
    if (!core::SendaBeint(SaekjaMhlTolur, texti, core::BeintSkil{.kassi = core::vbInformation}, 1))
        return tolur;
    core::Reply svar = core::Reply::pending(TolurStaerd);
    QString rod;
    for (const core::ReplyRow& r : svar) {
        rod = r.line().left(TolurStaerd);
        break;
    }
    // A failed read has been shown (information box); the figures stay 0.
    if (svar.brokenOff())
        return tolur;
    tolur.skiptitala = tala(rod.mid(0, 8));
    tolur.onnurTala = tala(rod.mid(8, 8));
    tolur.fjoldiSereigna = core::leadingNumber(rod.mid(16, 4).trimmed());
    core::SetjaSkilabod(QString());
    return tolur;
}

void SkodaUppgjor(const QString& landnr, const QString& heiti, const QString& sveitarfelag)
{
    const Bid bid;
    // The figures are asked for first, and are read even when the lines are refused.
    const Uppgjorstolur tolur = SaekjaUppgjorstolur(landnr, QStringLiteral("* "));
    core::Reply svar(SaekjaUppgjorMhl, landnr.trimmed(), core::gRadafjoldi, LinuStaerd);
    if (!svar.ok())
        return;
    valuation::LodUppgjor& w = forms::instance<valuation::LodUppgjor>();
    w.load({.birtLandnr = records::gValinLandeign.BirtLandnr,
            .heiti = heiti,
            .sveitarfelag = sveitarfelag,
            .fjoldiSereigna = tolur.fjoldiSereigna,
            .skiptitala = synd(tolur.skiptitala)},
           svar);
    forms::execModal(w);
}

bool BreytaTengi(const QString& matsprosenta, const QString& flatarmalsprosenta)
{
    // A longer percentage would push every later field of the fixed record
    // out of place.
    if (matsprosenta.size() > ProsentuBreidd || flatarmalsprosenta.size() > ProsentuBreidd) {
        core::beep();
        core::SetjaSkilabod(QStringLiteral("Prósenta má ekki vera lengri en 8 stafir"));
        return false;
    }
    const records::ValinnMatshluti& hluti = records::gValinnMatshluti;
    const QString faersla = core::keyText(
        {records::gValinLandeign.Landnr.trimmed(), hluti.Mhlnr.leftJustified(TveirStafir, u' ', true),
         hluti.Haed.leftJustified(TveirStafir, u' ', true),
         hluti.Numer.leftJustified(TveirStafir, u' ', true), records::gFastanumer.trimmed(),
         matsprosenta.rightJustified(ProsentuBreidd), flatarmalsprosenta.rightJustified(ProsentuBreidd)});
    // An empty last percentage is eight blanks, which the length sent leaves out.
    if (!core::SendaBeint(BreytaTengifaerslu, faersla, core::BeintSkil{.kassi = core::vbInformation}, 0,
                          core::Lengd::AnEndabila))
        return false;
    core::BirtaSkilabod(106);
    return true;
}

void registerSettlementRequests()
{
    forms::setOpener(forms::keys::GeraUppgjor,
                     [](QString landnr, QString adferd, QString, QString) { GeraUppgjor(landnr, adferd); });
    forms::setOpener(forms::keys::SkodaUppgjor, SkodaUppgjor);
    forms::setOpener(forms::keys::BreytaTengi,
                     [](QString matsprosenta, QString flatarmalsprosenta, bool* tokst) {
                         const bool breytt = BreytaTengi(matsprosenta, flatarmalsprosenta);
                         if (tokst)
                             *tokst = breytt;
                     });
}

} // namespace properties
