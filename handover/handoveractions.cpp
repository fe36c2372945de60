/*
 * Carries out one press of an action button in the hand-over dialog: back, refuse, hand over, or
 * hand over to the district commissioner. Command1 makes a Vegur for the press, and keyra reads
 * the remark and picks the road. A hand-over gathers class, queue status and checks in afhenda,
 * then either sends the parcel in senda or, when its group is not all confirmed, registers it as
 * waiting or gives up. The server transaction can outlive a press, and action codes already taken
 * off must be put back when a road fails. Events and modal windows run in between, so the dialog
 * may be gone after each of them.
 */
#include "handover/handoveractions.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "handover/FrmTekklisti.h"
#include "handover/actionlog.h"
#include "handover/frmAfhenda.h"
#include "handover/frmFlokkar.h"
#include "handover/frmVilla.h"
#include "handover/handoverprep.h"
#include "handover/requests.h"
#include "handover/roadsupport.h"
#include "owners/frmAfgrESK.h"
#include "parcels/actioncodes.h"
#include "parcels/frmEydaStofnhl.h"
#include "parcels/groups.h"
#include "parcels/requests.h"
#include "properties/frmTengi.h"
#include "records/frmVelja.h"
#include "records/pick.h"
#include "reports/receptionlist.h"
#include "core/runmodes.h"
#include "valuation/valuationparts.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <array>

namespace handover {

namespace {

// Goes into the remark field of a request when the remark is too long for it; the text itself is
// stored by core::skrifalangan.
const QString Langur = QStringLiteral("LANGUR");
const QString Skrakodi = QStringLiteral("RAU");
// Group and name of the user setting that remembers the last answer to the print question.
const QString Spurningar = QStringLiteral("Spurningar");
const QString Mottokulisti = QStringLiteral("Móttökulisti");

// The queue statuses of a hand-over, as the picker lists them.
struct Bidstada {
    const char* key;
    const char* texti;
};
// The texts hold Icelandic letters as UTF-8 bytes and must go through QString::fromUtf8, as
// veljaStodu does.
constexpr Bidstada Bidstodur[] = {
    {"K0", "Skráning (sjálfgefið val)"},
    {"K-1", "Landupplýsingar"},
    {"K-2", "Brunabótamat"},
    {"K-3", "Fasteignamat"},
    {"K-4", "Sett í geymslu"},
};

// One click of an action button of the dialog.
class Vegur {
public:
    // Parcel and sender are copied at once, so that the later steps can finish their requests and
    // put codes back even after the dialog is gone.
    Vegur(frmAfhenda& w, int index)
        : m_w(&w), m_index(index), m_las(w), m_landnr(w.landnr()), m_birt(w.birtLandnr()), m_notId(w.notId())
    {
    }

    void keyra();

private:
    void tilBaka();
    void fravisa();
    void afhenda();
    QString veljaStodu();
    bool tekklisti();
    void landupplysingaHopur();
    void senda();
    void prentaspurning(const QString& spurning, int beidni);
    void umbodsmannsHopur();
    void misheppnad();
    void lokaAnSendingar();
    void endurskraKoda();
    void lokaGlugga();
    QString adgerdaKey() const { return parcels::actionKey(m_landnr); }

    // Turns null when the dialog is deleted. Check it after each processEvents or modal window
    // before using it.
    QPointer<frmAfhenda> m_w;
    int m_index;
    HnappaLas m_las;
    QString m_landnr;
    QString m_birt;
    QString m_notId; // the sender's user number
    QString m_ath;
    QString m_flokkur;
    QString m_texti; // the hand-over text
    // Set when the land-information road starts to take codes off the parcel; the later failure
    // paths read it to know whether codes must be put back.
    bool m_landupp = false;
    // The dialog's transaction: one a road begins here, or the one the
    // confirmation of a group left open for a member's hand-over. Each road
    // ends it with a commit or a rollback of its own; a road that stops
    // early leaves it to the next click or to "Til &baka".
    core::JoinedTransaction m_faersla;
};

// The remark is read before waiting events are handled, since one of them may close the dialog.
void Vegur::keyra()
{
    m_ath = m_w->oruggAthugasemd();
    QCoreApplication::processEvents();
    if (!m_w)
        return;
    switch (m_index) {
    case TilBaka:
        tilBaka();
        break;
    case Fravisa:
        fravisa();
        break;
    case AfhendaGogn:
    case AfhendaSyslumanni:
        afhenda();
        break;
    default:
        break;
    }
}

void Vegur::lokaGlugga()
{
    if (!m_w)
        return;
    forms::closeForm(m_w, QDialog::Rejected);
    forms::unloadWindow(m_w);
}

void Vegur::tilBaka()
{
    if (auto* eyda = forms::loadedInstance<parcels::frmEydaStofnhl>())
        eyda->VerdurAdStadfesta = false;
    // With an open transaction, going back would lose confirmed work, so the user is asked with
    // "No" preselected. Without a "Yes" the dialog and the transaction both stay as they are.
    if (core::gbFaerslaOpin) {
        if (forms::iMsgBox(QStringLiteral("Hætta við staðfestingu/afhendingu?"),
                           forms::vbYesNo + forms::vbDefaultButton2) != forms::vbYes)
            return;
        m_faersla.rollback();
    }
    afhlada<frmFlokkar>();
    lokaGlugga();
}

// Refuses the parcel inside a transaction of its own call to begin; when that does not succeed
// nothing is sent and the dialog stays open.
void Vegur::fravisa()
{
    if (!m_faersla.begin(1))
        return;
    QString flokkur = flokkskodi(m_w->flokkun());
    // A missing class is sent as one blank, so that the argument keeps its place with some
    // content.
    if (flokkur.isEmpty())
        flokkur = QStringLiteral(" ");
    const int hopur = SaekjaAfhendingarlinu(core::argText({m_landnr})).hopur;
    QString athSvid = m_ath;
    // A long remark is stored before the refusal is sent. If storing fails, the refusal is not
    // sent at all, as it would point to a text that does not exist.
    if (langurTexti(m_ath)) {
        if (!core::skrifalangan(m_ath)) {
            m_faersla.rollback();
            return;
        }
        athSvid = Langur;
    }
    const QString mistokst = QStringLiteral("Tókst ekki að staðfesta frávísun!!");
    const int svar =
        core::KallaABeidni(beidnir::FravisaLandeign,
                           core::argText({m_landnr, core::gNotandanumer, hopur, flokkur, core::gMalsnumer,
                                          core::gbFaerslaOpin ? 1 : 0, athSvid}),
                           0);
    // The refusal counts only when the server answered 0 and the commit went through; a failed
    // commit lands in the same branch as a failed request.
    if (svar == 0 && m_faersla.commit(1)) {
        core::gbFravisad = true;
        core::SetjaSkilabod(m_birt + QStringLiteral(" frávísað"));
    } else {
        m_faersla.rollback();
        core::gbFravisad = false;
        forms::iMsgBox(mistokst, forms::vbOKOnly);
    }
    // A transaction still open here was ended by neither branch, so the refusal is taken back and
    // gbFravisad cleared, even if it was set just above.
    if (core::gbFaerslaOpin) {
        m_faersla.rollback();
        core::gbFravisad = false;
        forms::iMsgBox(QStringLiteral("villa kom upp við frávísun!!"), forms::vbOKOnly);
    }
    lokaGlugga();
    core::SkiptaUmGrunn(0);
}

// The picker hands its choice back through txtvalid, to which gValStyring points meanwhile. The
// "0" set first is thus the answer when the user closes the picker without choosing, and it is
// also returned when the dialog has gone.
QString Vegur::veljaStodu()
{
    m_w->txtvalid->setText(QStringLiteral("0"));
    records::gValStyring = m_w->txtvalid;
    {
        records::frmVelja velja(m_w);
        velja.setWindowTitle(records::frmVelja::afhendingarfyrirsogn());
        velja.addColumn(QStringLiteral("Staða biðskrár"), 4000);
        for (const Bidstada& b : Bidstodur)
            velja.addItem(QString::fromUtf8(b.key), QString::fromUtf8(b.texti));
        forms::execModal(velja);
    }
    // Cleared so that the global does not go on pointing at a field of a dialog that is later
    // unloaded.
    records::gValStyring = nullptr;
    return m_w ? m_w->txtvalid->text() : QStringLiteral("0");
}

// The building officer's check list: false when it was not confirmed.
bool Vegur::tekklisti()
{
    QPointer<FrmTekklisti> listi = &forms::instance<FrmTekklisti>();
    listi->SaekjaTekklistann(m_landnr, 0);
    // Fetching the list may already have unloaded it, so it is shown only while still loaded.
    if (listi && forms::isLoaded(listi))
        forms::execModal(*listi);
    // Must be read before the list is unloaded. Zero means confirmed; a list that has vanished
    // counts as not confirmed.
    const bool stadfestur = listi && listi->TekkHaettavid == 0;
    if (listi)
        forms::unloadWindow(listi);
    return stadfestur;
}

// Runs in a fixed order: class, queue status, the checks of the chosen road, the group, then
// sending. What can stop the road by the user's choice comes before the codes are touched.
void Vegur::afhenda()
{
    QCoreApplication::processEvents();
    if (!m_w)
        return;
    m_flokkur = flokkskodi(m_w->flokkun());
    // A missing or disallowed class ends the press before anything has changed, and the dialog
    // stays open for another choice.
    if (m_flokkur.isEmpty()) {
        core::beep();
        core::SetjaSkilabod(QStringLiteral("Vantar flokkun á afhendingu"));
        return;
    }
    if (m_flokkur == u"GEY") {
        core::beep();
        core::SetjaSkilabod(QStringLiteral("Ekki leyfilegur flokkur til afhendingar"));
        return;
    }
    // Building officers are not asked and get status 0; others choose from the picker, during
    // which the dialog may close.
    const QString stada = core::gbByggingarfulltruar ? QStringLiteral("0") : veljaStodu();
    if (!m_w)
        return;
    m_texti = core::argText({m_notId, m_landnr, stada, langurTexti(m_ath) ? Langur : m_ath, m_flokkur, Skrakodi});
    m_ath = m_w->athugasemd().trimmed();

    // The commissioner's road checks the parcel for errors here. The other road has the check
    // list, the charges and the land-information codes instead.
    if (m_index == AfhendaSyslumanni) {
        if (!AthugaVillurLandeignar(m_landnr, QStringLiteral("888"))) {
            m_las.halda(AfhendaSyslumanni);
            return;
        }
        owners::SaekjaESK(m_landnr);
    } else {
        if (core::gbByggingarfulltruar && !tekklisti()) {
            // Also ends a transaction that an earlier press or a group confirmation left open.
            m_faersla.rollback();
            return;
        }
        if (core::gbGjaldtaka && !AthugaGjaldtoku(m_landnr)) {
            forms::iMsgBox(
                QStringLiteral("Ekki hægt að afhenda nema að taka afstöðu til gjaldtöku á landeign/mhl"),
                forms::vbOKOnly, QStringLiteral("Villa"));
            return;
        }
        if (core::gbLandupplysingar) {
            // Set before the first removal, so that each later failure knows of the codes.
            m_landupp = true;
            if (!parcels::EydaAdgerd(adgerdaKey(), parcels::AdgerdLanduppl)) {
                misheppnad();
                return;
            }
            // When this second removal fails only the first code is gone, so only that one is
            // registered again; endurskraKoda would register both.
            if (!parcels::EydaAdgerd(adgerdaKey(), parcels::AdgerdIVinnslu)) {
                parcels::SkraAdgerd(adgerdaKey(), parcels::AdgerdLanduppl);
                misheppnad();
                return;
            }
            bool allirStadfestir = false;
            parcels::ListaSafnRef medlimir = std::make_unique<parcels::ListaSafn>();
            // The parcel waits only when the call reports a group and some member is unconfirmed.
            // If it returns false, or all are confirmed, the road goes on to sending.
            if (parcels::AthugaHopvinnslu(core::argText({m_landnr, 3}), true, allirStadfestir, medlimir) &&
                !allirStadfestir) {
                landupplysingaHopur();
                return;
            }
        }
    }

    QCoreApplication::processEvents();
    if (!m_w) {
        m_faersla.rollback();
        if (m_landupp)
            endurskraKoda();
        return;
    }
    if (m_index == AfhendaSyslumanni)
        SaekjaOpnarTilkynningar(m_birt);
    // The land-information road has already looked at the group above, so it skips this second
    // look.
    if (!m_landupp &&
        parcels::SynaHop(parcels::groupKey(m_landnr, parcels::GroupScope::Concerning), false, false)) {
        bool allirStadfestir = false;
        parcels::ListaSafnRef medlimir = std::make_unique<parcels::ListaSafn>();
        if (parcels::AthugaHopvinnslu(parcels::groupKey(m_landnr, parcels::GroupScope::WholeGroup),
                                      m_index == AfhendaSyslumanni, allirStadfestir, medlimir)) {
            // A group with members is handed over under one transaction. One that is already open
            // is kept, so that earlier members' changes end together with this one.
            if (medlimir && medlimir->count() > 0 && !core::gbFaerslaOpin)
                m_faersla.begin(1);
            if (!allirStadfestir) {
                // With an unconfirmed group the two roads part: plain hand-over drops everything,
                // while the commissioner's registers the parcel as waiting.
                if (m_index == AfhendaGogn) {
                    // The user would not hand the whole group over.
                    m_faersla.rollback();
                    lokaAnSendingar();
                } else {
                    umbodsmannsHopur();
                }
                return;
            }
        }
    }
    senda();
}

void Vegur::senda()
{
    // The six arguments built in afhenda get a seventh, 1, when a transaction is open. This is
    // decided here because the group step may just have begun one.
    if (core::gbFaerslaOpin)
        m_texti += core::argText({1});
    // A remark that was not stored must not go out as "LANGUR".
    if (langurTexti(m_ath) && !core::skrifalangan(m_ath)) {
        m_faersla.rollback();
        if (m_landupp)
            endurskraKoda();
        return;
    }
    // The request numbers share their names with the button indexes: the unqualified AfhendaGogn
    // is the button, the qualified names are requests.
    const int beidni = m_index == AfhendaGogn ? parcels::AfhendaGogn : beidnir::AfhendaSyslumanni;
    if (core::KallaABeidni(beidni, m_texti, 1) != 0) {
        // The refusal is told after the rollback, whose request would
        // otherwise overwrite the server's error code.
        const core::BeidniStada stada = core::gBeidniStada;
        m_faersla.rollback();
        if (m_landupp)
            endurskraKoda();
        // Put back last, right before the message is shown, because registering the codes again
        // may also have changed the state.
        core::gBeidniStada = stada;
        core::BirtaSkilabod(128);
        return;
    }
    core::SetjaSkilabod(QStringLiteral("Búið að flytja gögn"));
    bool kodar = true;
    QString spurning;
    if (m_index == AfhendaSyslumanni) {
        // The second call runs only if the first succeeded, and a failure of either leads to the
        // rollback below.
        kodar = parcels::EydaAdgerd(adgerdaKey(), parcels::AdgerdIVinnslu) &&
                parcels::SkraAdgerd(adgerdaKey(), parcels::AdgerdStadfestTilSyslumanns);
        spurning = QStringLiteral("Prenta afhendingarlista fyrir sýslumann");
    } else {
        spurning = QStringLiteral("Prenta móttökulista");
        // The plain road changes codes only for land-information users, whose codes were taken off
        // earlier. The class decides which code the parcel gets; for others kodar stays true.
        if (m_landupp)
            kodar = parcels::SkraAdgerd(adgerdaKey(), flokkurTilSyslumanns(m_flokkur)
                                                          ? parcels::AdgerdStadfestTilSyslumanns
                                                          : parcels::AdgerdIVinnslu);
    }
    if (kodar)
        m_faersla.commit(1);
    else
        m_faersla.rollback();

    prentaspurning(spurning, beidni);

    QCoreApplication::processEvents();
    valuation::BirtaGagnagrunn(QStringLiteral("Matsgrunnur"));
    core::SkiptaUmGrunn(0);
    // Takes gVirkurGrunnur as it stands after the change of base above, so the two calls must keep
    // their order.
    valuation::SynaMatshlutalista(m_landnr, core::gVirkurGrunnur, 0);
    // A plain hand-over closes just the dialog; the commissioner's road goes on to unload frmTengi
    // too.
    if (m_index == AfhendaGogn) {
        lokaGlugga();
        return;
    }
    core::SkrifaLogg(QStringLiteral("Loka formi frmAfhenda"));
    QCoreApplication::processEvents();
    lokaGlugga();
    QCoreApplication::processEvents();
    core::SkrifaLogg(QStringLiteral("Loka formi frmtengi"));
    afhlada<properties::frmTengi>();
}

// Preselects the answer given last time: after a "No" the second button is the default, and
// without a stored answer "Yes" is. The new answer is stored whichever it is.
void Vegur::prentaspurning(const QString& spurning, int beidni)
{
    const int sidast = core::userSetting(Spurningar, Mottokulisti, QString::number(forms::vbYes)).toInt();
    int still = forms::vbYesNo + forms::vbQuestion;
    if (sidast != forms::vbYes)
        still += forms::vbDefaultButton2;
    const int svar = forms::iMsgBox(spurning, still);
    core::setUserSetting(Spurningar, Mottokulisti, QString::number(svar));
    // The dialog is passed to the printing, so nothing is printed once it is gone.
    if (svar == forms::vbYes && m_w)
        reports::PrentaMottokulista(*m_w, beidni);
}

// A land-information user's parcel whose group is not all confirmed waits
// for the rest of its group: its action line and code are registered.
void Vegur::landupplysingaHopur()
{
    Afhendingarlina lina;
    // From here each step runs only while ok holds, so the first failure skips the rest and ends
    // in the rollback.
    bool ok = m_faersla.begin(1);
    if (ok)
        lina = SaekjaAfhendingarlinu(core::argText({m_landnr}));
    // The chosen class stays when the parcel has no line.
    const QString tegund = lina.tegund;
    const QString flokkur = lina.fannst ? lina.flokkur : m_flokkur;
    const int kodi = lina.tilSyslumanns() ? parcels::AdgerdStadfestTilSyslumanns : parcels::AdgerdIVinnslu;
    // The two calls report differently: SkraAdgerd returns true on success, SkraAdgerdarlinu
    // returns 0.
    ok = ok && parcels::SkraAdgerd(adgerdaKey(), kodi) &&
         SkraAdgerdarlinu(core::argText({m_landnr, m_notId, flokkur, tegund, Skrakodi})) == 0;
    QString athSvid = m_ath;
    // Stored inside the same transaction, so that the long text and the log line naming it stand
    // or fall together.
    if (ok && langurTexti(m_ath)) {
        ok = core::skrifalangan(m_ath);
        athSvid = Langur;
    }
    ok = ok && SkraAdgerdaskra(
                   core::argText({m_landnr, core::gNotandanumer, QString(), core::gNotandanumer,
                                  parcels::AfhendaGogn, flokkur, athSvid, Skrakodi, core::gMalsnumer})) == 0;
    if (ok) {
        m_faersla.commit(1);
    } else {
        m_faersla.rollback();
        // The two codes came off before this transaction began, so the rollback alone may not
        // bring them back.
        endurskraKoda();
    }
    lokaGlugga();
    afhlada<properties::frmTengi>();
}

// A parcel handed to a district commissioner while its group is not all
// confirmed waits for the rest of its group with code 305.
void Vegur::umbodsmannsHopur()
{
    // Begins no transaction itself, but ends the one that afhenda began or found open. As above,
    // the first failed step stops those after it.
    bool ok =
        parcels::EydaAdgerd(adgerdaKey(), parcels::AdgerdIVinnslu) &&
        parcels::SkraAdgerd(adgerdaKey(), parcels::AdgerdStadfestTilSyslumanns) &&
        SkraAdgerdarlinu(core::argText({m_landnr, m_notId, m_flokkur, QStringLiteral("F"), Skrakodi})) == 0;
    QString athSvid = m_ath;
    if (ok && langurTexti(m_ath)) {
        ok = core::skrifalangan(m_ath);
        athSvid = Langur;
    }
    ok = ok && SkraAdgerdaskra(core::argText({m_landnr, core::gNotandanumer, QString(), core::gNotandanumer,
                                              beidnir::AfhendaSyslumanni, m_flokkur, athSvid, Skrakodi,
                                              core::gMalsnumer})) == 0;
    if (ok)
        m_faersla.commit(1);
    else
        m_faersla.rollback();
    lokaAnSendingar();
}

// Ends the land-information road when a code could not be taken off. The caller has by then put
// back what it had removed, so endurskraKoda is not called here.
void Vegur::misheppnad()
{
    m_faersla.rollback();
    afhlada<properties::frmTengi>();
    lokaGlugga();
}

// Shared ending of the group roads that send no hand-over: the dialog, frmTengi and the check list
// all close. Each log line is written before its step, so the last one in the log names the step
// that was under way.
void Vegur::lokaAnSendingar()
{
    core::SkrifaLogg(QStringLiteral("Loka formi frmAfhenda"));
    lokaGlugga();
    core::SkrifaLogg(QStringLiteral("Loka formi frmtengi"));
    afhlada<properties::frmTengi>();
    QCoreApplication::processEvents();
    core::SkrifaLogg(QStringLiteral("Loka formi frmvilla"));
    afhlada<frmVilla>();
    core::SkrifaLogg(QStringLiteral("Búið"));
}

// The land-information road took codes 306 and 304 off the parcel before
// sending; when the hand-over did not go through they are put back.
void Vegur::endurskraKoda()
{
    // Call this after the rollback; done before it, the registrations could be undone along with
    // the rest.
    parcels::SkraAdgerd(adgerdaKey(), parcels::AdgerdLanduppl);
    parcels::SkraAdgerd(adgerdaKey(), parcels::AdgerdIVinnslu);
}

} // namespace

// Does nothing without a loaded dialog or while another road is running. The second test matters
// because a road handles events and opens modal windows, during which another press can arrive.
void Command1(int index)
{
    frmAfhenda* w = forms::loadedInstance<frmAfhenda>();
    if (!w || gVegurIGangi)
        return;
    // The road object is a temporary, so its lock and transaction members are destroyed as soon as
    // keyra returns.
    Vegur(*w, index).keyra();
}

// Ties the opener key to Command1; the index passed with the key is the button pressed.
void registerHandoverActions()
{
    forms::setOpener(forms::keys::frmAfhenda_Command1, &Command1);
}

} // namespace handover
