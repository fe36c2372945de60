#include "handover/confirmation.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "handover/actionlog.h"
#include "handover/frmAfhenda.h"
#include "handover/frmFlokkar.h"
#include "handover/frmVilla.h"
#include "handover/handoverprep.h"
#include "handover/requests.h"
#include "handover/roadsupport.h"
#include "parcels/actioncodes.h"
#include "parcels/frmEydaStofnhl.h"
#include "parcels/groups.h"
#include "parcels/requests.h"
#include "properties/frmTengi.h"
#include "records/recordvars.h"
#include "records/smallrequests.h"
#include "valuation/frmVMhl.h"
#include "valuation/valuationparts.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <array>

namespace handover {

namespace {

// The server's refusal of a confirmation whose valuation date would put it
// ahead in the queue.
constexpr int RongGildisdagsetning = 9999;
const QString Langur = QStringLiteral("LANGUR");
const QString Skrakodi = QStringLiteral("RAU");
const QString Athugun = QStringLiteral("888");
const QString AllarVillur = QStringLiteral("%");

// Rolls an open transaction back after the server's error log of the
// parcel was read (it is lost with the rollback).
QString hafnaMedVillulogg(core::JoinedTransaction& faersla, const QString& landnr)
{
    if (!core::gbFaerslaOpin)
        return QString();
    const QString villur = core::SaekjaVillulogsTexta(landnr, AllarVillur, StadfestaIMatsgrunni);
    faersla.rollback();
    return villur;
}

// One click of "&Staðfesta í Merkjabók".
class Stadfesting {
public:
    explicit Stadfesting(frmAfhenda& w) : m_w(&w), m_las(w), m_fyrsta(w.landnr()), m_birt(w.birtLandnr()) {}
    void keyra();

private:
    QString texti(const QString& landnr) const
    {
        return core::argText({core::gNotandanumer, landnr, m_flokkur});
    }
    bool hladaAthugasemd();
    void merkja(bool kodiTekinn);
    void tilSyslumanns(const parcels::clsListi& medlimur);
    bool stadfestaHop(parcels::ListaSafn* medlimir);
    void skraStadfestingu();
    void synaMatsgrunn();
    void lokaGlugga();

    QPointer<frmAfhenda> m_w;
    HnappaLas m_las;
    QString m_fyrsta; // the parcel of the dialog
    QString m_birt;
    QString m_ath;
    QString m_athSvid; // the remark's request field
    QString m_flokkur;
    bool m_ok = true;
    bool m_allir = false; // every other member of the group is confirmed
    // The dialog's transaction: a group's, begun here, which the hand-over
    // of a member may go on in (tilSyslumanns). Each road ends it with a
    // commit or a rollback of its own; leaving ends nothing.
    core::JoinedTransaction m_faersla;
};

bool Stadfesting::hladaAthugasemd()
{
    m_athSvid = m_ath;
    if (!langurTexti(m_ath))
        return true;
    m_athSvid = Langur;
    return core::skrifalangan(m_ath);
}

void Stadfesting::keyra()
{
    m_ath = m_w->oruggAthugasemd();
    QCoreApplication::processEvents();
    if (!m_w)
        return;

    if (!AthugaVillurLandeignar(m_fyrsta, Athugun) || !m_w)
        return;
    if (m_ath.isEmpty()) {
        core::beep();
        core::SetjaSkilabod(QStringLiteral("Vantar skýringar með staðfestingu"));
        return;
    }
    if (m_w->flokkun().trimmed().isEmpty()) {
        core::beep();
        core::SetjaSkilabod(QStringLiteral("Vantar flokkun á staðfestingu"));
        return;
    }
    m_flokkur = flokkskodi(m_w->flokkun());
    if (m_flokkur.isEmpty())
        m_flokkur = QStringLiteral(" ");
    if (m_flokkur == u"GEY") {
        core::beep();
        core::SetjaSkilabod(QStringLiteral("Ekki leyfilegur flokkur til staðfestingar"));
        return;
    }

    forms::Stundaglas(m_w);
    afhlada<properties::frmTengi>();
    afhlada<frmFlokkar>();

    parcels::ListaSafnRef medlimir = std::make_unique<parcels::ListaSafn>();
    const bool iHop = parcels::AthugaHopvinnslu(parcels::groupKey(m_fyrsta, parcels::GroupScope::WholeGroup),
                                                true, m_allir, medlimir);
    if (iHop) {
        if (medlimir && medlimir->count() > 0)
            m_ok = m_faersla.begin(1);
        bool kodiTekinn = false;
        if (m_ok)
            m_ok = kodiTekinn = parcels::EydaAdgerd(parcels::actionKey(m_fyrsta), parcels::AdgerdIVinnslu);
        if (!m_allir && m_ok) {
            merkja(kodiTekinn);
            return;
        }
        // A group whose start failed is not confirmed parcel by parcel.
        if (!m_ok) {
            hafnaMedVillulogg(m_faersla, m_fyrsta);
            forms::VenjulegurBendill(m_w);
            return;
        }
    }
    forms::Stundaglas();

    if (m_allir && medlimir) {
        for (int i = 1; i <= medlimir->count(); ++i) {
            const parcels::clsListi* medlimur = medlimir->Item(i);
            if (parcels::AthugaAdgerd(core::argText({medlimur->Gildi}), parcels::AdgerdStadfestTilSyslumanns,
                                      true)) {
                tilSyslumanns(*medlimur);
                return;
            }
        }
    }

    if (stadfestaHop(medlimir.get()))
        skraStadfestingu();
    if (!m_ok) {
        hafnaMedVillulogg(m_faersla, m_fyrsta);
    } else {
        core::SkiptaUmGrunn(0);
    }
    forms::VenjulegurBendill();
    if (m_w)
        forms::VenjulegurBendill(m_w);
}

// A member of a group that is not all confirmed is only marked: its action
// line and register entry wait for the last member's confirmation.
void Stadfesting::merkja(bool kodiTekinn)
{
    const int beidni =
        parcels::AthugaAdgerd(core::argText({m_fyrsta}), parcels::AdgerdStadfestTilSyslumanns, false)
            ? beidnir::AfhendaSyslumanni
            : StadfestaIMatsgrunni;
    m_ok = SkraAdgerdarlinu(core::argText({m_fyrsta, core::gNotandanumer, m_flokkur, "F"})) == 0;
    m_ok = m_ok && hladaAthugasemd();
    m_ok =
        m_ok && SkraAdgerdaskra(core::argText({m_fyrsta, core::gNotandanumer, QString(), core::gNotandanumer,
                                               beidni, m_flokkur, m_athSvid, Skrakodi})) == 0;
    if (auto* villa = forms::loadedInstance<frmVilla>())
        forms::VenjulegurBendill(villa);
    if (m_ok) {
        m_faersla.commit(1);
    } else {
        // Without a transaction nothing gives the work-in-progress code back.
        if (!core::gbFaerslaOpin && kodiTekinn)
            parcels::SkraAdgerd(parcels::actionKey(m_fyrsta), parcels::AdgerdIVinnslu);
        m_faersla.rollback();
    }
    forms::VenjulegurBendill(m_w);
    afhlada<frmVilla>();
    lokaGlugga();
}

// A member of the group is with a district commissioner: the parcel is
// marked for the commissioner, and the dialog is filled again to hand the
// member over, inside the transaction that stays open for it.
void Stadfesting::tilSyslumanns(const parcels::clsListi& medlimur)
{
    if (medlimur.Gildi != m_fyrsta) {
        m_ok = SkraAdgerdarlinu(core::argText({m_fyrsta, core::gNotandanumer, m_flokkur, "F"})) == 0;
        m_ok = m_ok && hladaAthugasemd();
        m_ok = m_ok && SkraAdgerdaskra(
                           core::argText({m_fyrsta, core::gNotandanumer, QString(), core::gNotandanumer,
                                          beidnir::AfhendaSyslumanni, m_flokkur, m_athSvid, Skrakodi})) == 0;
    }
    forms::VenjulegurBendill(m_w);
    if (m_ok) {
        forms::VenjulegurBendill();
        m_las.sleppa();
        StillaAfhendingu(medlimur.Gildi, records::FaHeiti(medlimur.Gildi),
                         records::FaSveitarfelag(medlimur.Gildi, QStringLiteral("L")),
                         AfhendaSyslumanniTegund, medlimur.birt);
        // The transaction stays open: the member's hand-over ends it.
    } else {
        m_faersla.rollback();
    }
    forms::VenjulegurBendill();
}

// Confirms the parcel and then every other member in turn. False when a
// confirmation was refused or could not start (told to the user).
bool Stadfesting::stadfestaHop(parcels::ListaSafn* medlimir)
{
    QString landnr = m_fyrsta;
    QString beidniTexti = texti(landnr);
    for (;;) {
        if (m_allir)
            core::SetjaSkilabod(QStringLiteral("Staðfesta landnr ") + landnr);
        m_ok = parcels::EydaAdgerd(parcels::actionKey(landnr), parcels::AdgerdIVinnslu);
        SaekjaOpnarTilkynningar(landnr);
        if (!AthugaVillurLandeignar(landnr, Athugun)) {
            m_ok = false;
            m_faersla.rollback();
        }
        if (!m_ok) {
            m_faersla.rollback();
            return false;
        }
        if (core::gbFaerslaOpin)
            beidniTexti += core::argText({1});
        if (core::KallaABeidni(StadfestaIMatsgrunni, beidniTexti, 0) != 0) {
            // The code is read now: the error log and the rollback that
            // follow are requests of their own.
            const int villa = core::gBeidniStada.errorCode();
            m_ok = false;
            forms::VenjulegurBendill();
            const bool iFaerslu = core::gbFaerslaOpin;
            const QString villulogg = hafnaMedVillulogg(m_faersla, landnr);
            if (m_w)
                forms::VenjulegurBendill(m_w);
            if (villa == RongGildisdagsetning)
                forms::iMsgBox(QStringLiteral("Villa: Gildisdagsetning fasteignamats röng.\n"
                                              "Þ.e.a.s. dagsetning myndi setja færsluna framar í biðröð."),
                               forms::vbCritical);
            else if (iFaerslu && !villulogg.isEmpty())
                forms::iMsgBox(villulogg, forms::vbCritical);
            else
                core::SaekjaVillulogg(landnr, AllarVillur, StadfestaIMatsgrunni);
            return false;
        }
        if (!medlimir || medlimir->count() == 0)
            return true;
        landnr = medlimir->Item(1)->Gildi;
        if (const Afhendingarlina lina = SaekjaAfhendingarlinu(core::argText({landnr})); lina.fannst)
            m_flokkur = lina.flokkur;
        beidniTexti = texti(landnr);
        medlimir->Remove(1);
    }
}

// The confirmation goes into the action register, once, for the parcel of
// the dialog, and the register is shown.
void Stadfesting::skraStadfestingu()
{
    if (!AthugaVillurLandeignar(m_fyrsta, Athugun)) {
        m_ok = false;
        m_faersla.rollback();
    }
    m_ok = m_ok && hladaAthugasemd();
    m_ok =
        m_ok && SkraAdgerdaskra(core::argText({m_fyrsta, core::gNotandanumer, QString(), core::gNotandanumer,
                                               StadfestaIMatsgrunni, m_flokkur, m_athSvid, Skrakodi})) == 0;
    if (m_ok)
        m_faersla.commit(1);
    else
        hafnaMedVillulogg(m_faersla, m_fyrsta);
    synaMatsgrunn();
}

void Stadfesting::synaMatsgrunn()
{
    core::KallaABeidni(core::VeljaGagnagrunn, QStringLiteral("0"), 0);
    core::gVirkurGrunnur = 0;
    valuation::BirtaGagnagrunn(QStringLiteral("Matsgrunnur"));
    records::gValinLandeign.Landnr = m_fyrsta;
    valuation::SynaMatshlutalista(m_fyrsta, 0, 0);
    forms::VenjulegurBendill();
    afhlada<frmVilla>();
    if (auto* hub = forms::loadedInstance<valuation::frmVMhl>())
        hub->Stadfest = true;
    auto* eyda = forms::loadedInstance<parcels::frmEydaStofnhl>();
    if (eyda && eyda->VerdurAdStadfesta)
        lokaGlugga();
}

void Stadfesting::lokaGlugga()
{
    if (!m_w)
        return;
    forms::closeForm(m_w, QDialog::Rejected);
    forms::unloadWindow(m_w);
}

} // namespace

void Stadfesta()
{
    frmAfhenda* w = forms::loadedInstance<frmAfhenda>();
    if (!w || gVegurIGangi)
        return;
    Stadfesting(*w).keyra();
}

void registerConfirmation()
{
    forms::setOpener(forms::keys::frmAfhenda_Stadfesta, &Stadfesta);
}

} // namespace handover
