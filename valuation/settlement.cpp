#include "valuation/settlement.h"

#include "grid/gridroutines.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "core/reply.h"
#include "records/smallrequests.h"
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "records/recordvars.h"
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/transactions.h"
#include "core/user.h"
#include "parcels/actioncodes.h"
#include "valuation/frmAdferd.h"
#include "valuation/frmUppgj.h"
#include "valuation/frmVMhl.h"
#include "valuation/requests.h"
#include "valuation/valuationparts.h"

#include <QPointer>


namespace valuation {

namespace {

using core::ReplyRow;
using grid::SpreadGrid;

// Rows of the settlement (271) and of the overview (274) are read at most this long.
constexpr int UppgjorLesStaerd = 180;
constexpr int YfirlitLesStaerd = 120;

const QString Landrod = QStringLiteral("00");

// The text of a cell as the field splitter would give it.
QString reitur(const QString& texti)
{
    return core::trimBlanks(texti).toString();
}

// The hourglass over a window while it works.
class Bidtimi {
public:
    explicit Bidtimi(QWidget* gluggi) : m_gluggi(gluggi)
    {
        if (m_gluggi)
            forms::Stundaglas(m_gluggi);
    }
    ~Bidtimi()
    {
        if (m_gluggi)
            forms::VenjulegurBendill(m_gluggi);
    }
    Bidtimi(const Bidtimi&) = delete;
    Bidtimi& operator=(const Bidtimi&) = delete;

private:
    QPointer<QWidget> m_gluggi;
};

// The row of the valuation part in the valuation-part window's grid: the
// active row when it holds the part, else the first row that does; 0 when none.
int rodMatshluta(const frmVMhl& hub, const QString& mhlnr)
{
    const int virk = hub.virkLina();
    if (const std::optional<frmVMhl::Lina> lina = hub.lina(virk); lina && reitur(lina->mhlnr) == mhlnr)
        return virk;
    for (int r = 1; r <= hub.fjoldiLina(); ++r)
        if (reitur(hub.lina(r)->mhlnr) == mhlnr)
            return r;
    return 0;
}

} // namespace

void SynaUppgjor(const QString& landnr, const QString& mhlnr, const QString& heiti,
                 const QString& sveitarfelag)
{
    const bool heildin = mhlnr == QLatin1String("%");
    const QString texti = heildin ? core::argText({landnr, "%", "L"}) : core::argText({landnr, mhlnr, "M"});
    frmUppgj& w = forms::instance<frmUppgj>();
    w.hreinsaTengi();
    FaUppgjorslinur(texti);
    core::Reply svar(SaekjaUppgjorsskiptingu, texti, core::gRadafjoldi, UppgjorLesStaerd);
    if (!svar.ok())
        return;
    w.load({.mhlnr = mhlnr,
            .heiti = heiti,
            .sveitarfelag = sveitarfelag,
            .birtLandnr = records::gValinLandeign.BirtLandnr},
           svar);
    forms::execModal(w);
}

void FaUppgjorslinur(const QString& texti)
{
    frmUppgj& w = forms::instance<frmUppgj>();
    core::Reply svar(SaekjaUppgjorslinur, texti, core::gRadafjoldi);
    w.setjaUppgjorslinur(svar);
}

int FinnaUppgjorslinu(const QString& mhlnr)
{
    return forms::instance<frmUppgj>().uppgjorslina(mhlnr);
}

void FaYfirlit(SpreadGrid& sprYfirlit, const QString& landnr, const QString& mhlnr)
{
    const QString hluti = mhlnr.trimmed();
    const bool einn = !hluti.isEmpty() && grid::allDigits(hluti);
    core::Reply svar(SaekjaYfirlitMatshluta, core::argText({landnr, einn ? hluti : QStringLiteral("%")}),
                     core::gRadafjoldi, YfirlitLesStaerd);
    if (!svar.ok())
        return;
    // Each row holds the grid's cells in order, separated by tabs.
    svar.splitAt(u'\t');
    const SpreadGrid::Fill fill(sprYfirlit);
    int rod = 0;
    for (const ReplyRow& lina : svar) {
        ++rod;
        if (rod > sprYfirlit.MaxRows())
            sprYfirlit.setMaxRows(rod);
        sprYfirlit.setRowText(rod, lina.line(), lina.delimiter());
    }
    sprYfirlit.setMaxRows(rod);
    grid::LaesaToflu(&sprYfirlit, true);
}

void SkodaUppgjorLandeignar()
{
    const records::ValinLandeign& lod = records::gValinLandeign;
    const Bidtimi bid(forms::loadedInstance<frmVMhl>());
    SynaUppgjor(lod.Landnr, QStringLiteral("%"), lod.Heiti, records::FaSveitarfelag(lod.Stadgreinir));
}

void SkodaUppgjorMatshluta(const QString& mhlnr)
{
    if (mhlnr.trimmed().isEmpty()) {
        forms::iMsgBox(QStringLiteral("Engin lína valin"));
        return;
    }
    frmVMhl* hub = forms::loadedInstance<frmVMhl>();
    const Bidtimi bid(hub);
    const records::ValinLandeign& lod = records::gValinLandeign;
    QString landnr = lod.Landnr;
    QString heiti = lod.Heiti;
    if (const int rod = hub ? rodMatshluta(*hub, mhlnr) : 0) {
        const frmVMhl::Lina lina = *hub->lina(rod);
        // The land row keeps the land's valuation unit where the other rows
        // keep their land number.
        const QString radarLandnr = reitur(lina.landnr);
        if (mhlnr != Landrod && !radarLandnr.isEmpty())
            landnr = radarLandnr;
        heiti = records::FaHeiti(reitur(lina.heinum));
    }
    const QString sveitarfelag = records::FaSveitarfelag(lod.Stadgreinir);
    SynaUppgjor(landnr, mhlnr, heiti, sveitarfelag);
}

namespace {

// Server answers of the settlement requests.
constexpr int OthekktGerd = 555;
constexpr int UppgjorVantar = 301;
constexpr int LinuLesStaerd = 85;
const QString Lokid = QStringLiteral("Uppgjöri lokið");

// The text of a split method in the question of the parcel's settlement.
QString skiptingarTexti(QChar stafur)
{
    switch (stafur.unicode()) {
    case u'H':
        return QStringLiteral("handskipt");
    case u'F':
        return QStringLiteral("flatarmáls skipt");
    case u'R':
        return QStringLiteral("rúmmáls skipt");
    case u'M':
        return QStringLiteral("markaðaðferð skipt");
    case u'S':
        return QStringLiteral("með skiptitölu");
    default:
        return QStringLiteral("með ómerktri skiptingu");
    }
}

// The method dialog, loaded afresh for every question and unloaded after
// it; 0 when the user cancelled.
int spyrjaAdferd(const QString& teg, const QString& adferd, const QString& spurning)
{
    if (frmAdferd* gamall = forms::loadedInstance<frmAdferd>())
        forms::unloadWindow(gamall);
    frmAdferd& d = forms::instance<frmAdferd>();
    d.gTeg = teg;
    d.gAdferd = adferd;
    d.gVal = 0;
    d.setjaSpurningu(spurning);
    forms::execModal(d);
    const int val = d.gVal;
    forms::unloadWindow(&d);
    return val;
}

// The land number key and the name of the parcel the hub shows.
struct Landeign {
    QString landnr;
    QString heiti;
};

Landeign landeign(const frmVMhl& hub)
{
    const records::ValinLandeign& lod = records::gValinLandeign;
    return {hub.landnr().isEmpty() ? lod.Landnr : hub.landnr(), lod.Heiti};
}

// A new settlement of the parcel by the method, computed by the server.
void gera(const Landeign& l, const QString& adferd)
{
    forms::open(forms::keys::GeraUppgjor, l.landnr, adferd, l.heiti,
                records::FaSveitarfelag(l.landnr, QStringLiteral("L")));
}

void synaLandeign(const Landeign& l)
{
    SynaUppgjor(l.landnr, QStringLiteral("%"), l.heiti, records::FaSveitarfelag(records::gValinLandeign.Stadgreinir));
}

// The division by the server's own method: by volume or by division figure.
void reiknaBeint(frmVMhl& hub, const Landeign& l)
{
    QString stafur;
    if (hub.skiptEftirRummali())
        stafur = QStringLiteral("R");
    else if (hub.skiptEftirSkiptitolu())
        stafur = QStringLiteral("S");
    if (stafur.isEmpty()) {
        core::SetjaSkilabod(QStringLiteral("Vantar að velja aðferð!!!"));
        core::beep();
        return;
    }
    int stada = 0;
    {
        const Bidtimi bid(&hub);
        stada = core::KallaABeidni(ReiknaUppgjor, core::argText({l.landnr, "00", "L", stafur}), 0);
    }
    if (stada == 0) {
        records::gLinuTeljari = 0;
        records::gValinLandeign.Landnr = l.landnr;
        SynaMatshlutalista(l.landnr, core::gVirkurGrunnur, 0);
        SkodaUppgjorLandeignar();
        core::SetjaSkilabod(Lokid);
    } else if (stada == OthekktGerd) {
        forms::iMsgBox(QStringLiteral("Óþekkt gerð landeignar!!"), forms::vbOKOnly);
    } else {
        forms::iMsgBox(QStringLiteral("Villa í uppgjöri, ") + QString::number(stada),
                       forms::vbYesNo + forms::vbQuestion);
    }
}

} // namespace

void UppgjorLandeignar()
{
    frmVMhl* hub = forms::loadedInstance<frmVMhl>();
    if (!hub)
        return;
    const Landeign l = landeign(*hub);
    // The parts are settled first.
    if (parcels::AthugaAdgerd(core::argText({l.landnr}), UppgjorVantar, true))
        return;
    if (records::FaSkiptiadferd(l.landnr).endsWith(u'J')) {
        const Bidtimi bid(hub);
        gera(l, QStringLiteral("J"));
        synaLandeign(l);
        return;
    }
    const bool beint = records::AthugaLandeignarstodu(l.landnr, QStringLiteral("%"));
    if (beint || hub->skiptEftirSkiptitolu()) {
        reiknaBeint(*hub, l);
        return;
    }
    const QString adferd = records::FaSkiptiadferd(core::argText({l.landnr, "L"})).left(1);
    const int val = spyrjaAdferd(QStringLiteral("L"), adferd,
                                 QStringLiteral("Lóðin er ") + skiptingarTexti(adferd.isEmpty() ? u' ' : adferd[0]) +
                                     QStringLiteral(", reikna nýja skiptingu?"));
    if (val <= 0)
        return;
    const Bidtimi bid(hub);
    const QString nyAdferd = val == 5 ? QStringLiteral("M") : val == 1 ? QStringLiteral("F")
                             : val == 2                  ? QStringLiteral("R")
                                                         : QString();
    if (!nyAdferd.isEmpty()) {
        gera(l, nyAdferd);
        // The parts' shares in the land are the new settlement's: the list
        // shows them as the settlement view does.
        records::gLinuTeljari = 0;
        SynaMatshlutalista(l.landnr, core::gVirkurGrunnur, 0);
    }
    synaLandeign(l);
}

void UppgjorMatshluta()
{
    frmVMhl* hub = forms::loadedInstance<frmVMhl>();
    if (!hub)
        return;
    const std::optional<frmVMhl::Lina> lina = hub->lina(hub->virkLina());
    const QString mhlnr = lina ? reitur(lina->mhlnr) : QString();
    if (mhlnr == Landrod) {
        forms::iMsgBox(QStringLiteral("Ekkert matshlutauppgjör fyrir jarðarfærslu"));
        return;
    }
    if (mhlnr.isEmpty()) {
        forms::iMsgBox(QStringLiteral("Engin lína valin"));
        return;
    }
    const QString landnr = reitur(lina->landnr);
    const QString tafla = reitur(lina->adferd);
    const QString tegund = reitur(lina->tegund);
    int nidurstada = 0;
    {
        const Bidtimi bid(hub);
        if (tafla != u"0" && tegund != u"O" && tegund != u"P") {
            nidurstada = core::KallaABeidni(ReiknaUppgjor, core::argText({landnr, mhlnr, "M"}), 0);
        } else {
            if (records::FaSkiptiadferd(core::argText({landnr, "M", mhlnr})).startsWith(u'H')) {
                const int val =
                    spyrjaAdferd(QStringLiteral("M"), QStringLiteral("H"),
                                 QStringLiteral("Matshluta ") + mhlnr + QStringLiteral(" er handskipt, reikna nýja skiptingu?"));
                if (val < 2) {
                    // The hand division stands: the part needs no settlement.
                    parcels::EydaAdgerd(core::argText({hub->landnr(), mhlnr}), UppgjorVantar);
                    return;
                }
            }
            core::Reply svar(ReiknaUppgjorMatshluta, landnr + mhlnr, 0, LinuLesStaerd);
            nidurstada = svar.status();
            if (nidurstada != 0) {
                core::SetjaSkilabod(QStringLiteral("Villa: (") + QString::number(nidurstada) +
                                    QStringLiteral(") í uppgjöri"));
            } else {
                for ([[maybe_unused]] const ReplyRow& lina : svar) {
                }
                // A reply that broke off is no settlement.
                if (svar.readResult() < 0)
                    nidurstada = svar.readResult();
            }
        }
    }
    // Only an answer of 0 is a settlement done; a positive one is an error too.
    if (nidurstada != 0) {
        forms::iMsgBox(QStringLiteral("Villa í uppgjöri, ") + QString::number(nidurstada), forms::vbCritical);
        return;
    }
    // The view's own requests use the status panel; the result is shown after it.
    SkodaUppgjorMatshluta(mhlnr);
    core::SetjaSkilabod(Lokid);
}

void registerSettlementWindows()
{
    forms::setOpener(forms::keys::frmVMhl_Command1, SkodaUppgjorLandeignar);
    forms::setOpener(forms::keys::frmVMhl_butVelja, SkodaUppgjorMatshluta);
    forms::setOpener(forms::keys::frmVMhl_butEtengi, UppgjorLandeignar);
    forms::setOpener(forms::keys::frmVMhl_butMUppgj, UppgjorMatshluta);
}

} // namespace valuation
