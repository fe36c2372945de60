#include "valuation/cancelregistration.h"

#include "core/errortexts.h"
#include "core/login.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/msgbox.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "handover/actionlog.h"
#include "parcels/clsListi.h"
#include "parcels/frmHopur.h"
#include "parcels/groups.h"
#include "parcels/parcellinks.h"
#include "parcels/requests.h"
#include "records/parcelstatus.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "reports/coordinatesetting.h"
#include "search/addressroutines.h"
#include "valuation/frmVMhl.h"
#include "valuation/requests.h"
#include "valuation/valuationparts.h"

#include <QLineEdit>
#include <QPointer>

namespace valuation {

namespace {

constexpr int LandnrLengd = 6;
constexpr int LinaLesStaerd = 256;
constexpr int HeitiLesStaerd = 220;
// The property key of the parcel's address, at the head of 654's first field.
constexpr int EignarlykillLengd = 7;
// Field 6 of the hand-over line: above 0 for a parcel of a group.
constexpr int AfHopur = 6;
enum AfhendingSvid { AfTegund = 1, AfFlokkur = 2 };

// Refusals of 580 and 874.
constexpr int MatsnumerUthlutud = 81;
constexpr int TekinAfOdrum = 88;
constexpr int SameinudLandeign = 98;
constexpr int Upprunalandeign = 99;

// What the action log says of work given up in a case.
constexpr int HaettVidAdgerd = -638;

const QString Vinnugogn = QStringLiteral("Vinnugögn");
const QString HopurHeldur = QStringLiteral(
    "Ekki var hætt við skráningu: landeignin er í hópvinnslu sem enn heldur flutningi eða "
    "tengingu, og ekkert var eytt.\n"
    "Takið flutninginn eða tenginguna aftur með „Taka aftur“ í glugga hópvinnslunnar og hættið "
    "svo við skráningu.");

// "<land number>;<user>;1;": the parcel whose working data goes.
QString eydingartexti(const QString& landnr)
{
    return core::argText({landnr, core::gNotandanumer, 1});
}

// Field 6 of the parcel's hand-over line as a number; 0 without one.
int hopsvidAfhendingar(const QString& key)
{
    core::Reply lina(parcels::SaekjaAfhendingarlinu, core::argText({key}), core::gRadafjoldi, LinaLesStaerd);
    return lina.ok() && lina.next() ? lina.row().number(AfHopur) : 0;
}

// A parcel created here leaves nothing of its address behind: the coordinate
// setting and the identifier of its address's property key (654).
void eydaHeitiNyrrarLodar(const QString& texti)
{
    core::Reply heiti(records::SaekjaHeitiVinnugrunns, texti, 1, HeitiLesStaerd);
    if (!heiti.ok() || !heiti.next())
        return;
    const QString eign = heiti.row().text(1).left(EignarlykillLengd);
    // Without a key every deletion would name nothing, or everything.
    if (eign.isEmpty())
        return;
    reports::EydaHnitasetninguHeitis(eign);
    search::EydaStadgreini(eign);
}

// The new parcel leaves its group in a transaction of its own. False when
// the handler stops: no transaction, or the server kept it in the group.
bool fellaUrHopi(const QString& key, const QString& texti)
{
    core::TransactionGuard faersla;
    if (!faersla.begin(1))
        return false;
    QString ut;
    if (!FellaLandeignUrHop(key, ut))
        return false;
    eydaHeitiNyrrarLodar(texti);
    // The parcel is out of its group whatever the commit's answer: the handler goes on.
    faersla.commit(0, core::TransactionGuard::Refused::Leave);
    core::gMalsnumer = 0;
    return true;
}

// Why the working data of `landnr` was not deleted (580 answered `svar`).
QString hofnun(int svar, const QString& landnr)
{
    if (svar == MatsnumerUthlutud)
        return QStringLiteral("Búið að úthluta matsnúmerum, ekki hægt að eyða úr vinnugrunni");
    if (svar == TekinAfOdrum) {
        const QString handhafi = QString::number(records::AthugaStoduLodar(landnr, 0, true));
        return QStringLiteral("Tókst ekki að eyða vinnugögnum.\n") + core::FaNotanda(handhafi) + u'(' +
               handhafi + QStringLiteral(") tók lóðina ") + landnr + QStringLiteral(" í vinnugrunn.");
    }
    return QStringLiteral("Tókst ekki að eyða vinnugögnum, ") + QString::number(svar);
}

// The hand-over line of a parcel going along: one handed over ("D", "W")
// gets a line in the action log.
void skraAfhendinguMedlims(const QString& landnr)
{
    core::Reply lina(parcels::SaekjaAfhendingarlinu, core::argText({landnr}), core::gRadafjoldi,
                     LinaLesStaerd);
    if (!lina.ok() || !lina.next())
        return;
    core::gLesStada = lina.readResult();
    const core::ReplyRow& r = lina.row();
    if (r[AfTegund] == u"D" || r[AfTegund] == u"W")
        handover::SkraAdgerdarlinu(
            core::argText({landnr, core::gNotandanumer, r.text(AfFlokkur), r.text(AfTegund)}));
}

// Deletes the working data of the parcel and of each member, inside the
// open transaction. False after a refusal, with the transaction rolled back.
bool eydaVinnugognum(core::TransactionGuard& faersla, const QPointer<frmVMhl>& w, const QString& key,
                     int hopsvid, parcels::ListaSafn* medlimir)
{
    QString landnr = key;
    for (;;) {
        const QString texti = eydingartexti(landnr);
        int svar = 0;
        {
            const forms::Bidbendill bidbendill(w);
            // The hand-over line of the window's parcel decides for every pass.
            if (hopsvid > 0) {
                if (parcels::ErAdeinsIVinnugrunni(texti))
                    eydaHeitiNyrrarLodar(texti);
                else
                    handover::SkraAdgerdaskra(core::argText({landnr, core::gNotandanumer, "",
                                                             core::gNotandanumer, HaettVidAdgerd, "XXX",
                                                             QStringLiteral("Hætt við aðgerð í máli (") +
                                                                 QString::number(core::gMalsnumer) + u')',
                                                             "RAU", ""}));
            }
            svar = core::KallaABeidni(HaettaVidSkraningu, texti, 0);
        }
        if (svar != 0) {
            const int villa = core::gBeidniStada.errorCode();
            // Rolled back before the refusal is told, as the user sees it.
            faersla.rollback();
            forms::iMsgBox(villa != 0 ? QStringLiteral("SQL-villa:= ") + QString::number(villa)
                                     : hofnun(svar, landnr),
                          forms::vbOKOnly);
            return false;
        }
        core::BirtaSkilabod(122);
        if (!medlimir || medlimir->count() == 0)
            return true;
        landnr = medlimir->Item(1)->Gildi;
        core::SetjaSkilabod(QStringLiteral("Eyða lóð ") + landnr + QStringLiteral(" úr vinnugögnum"));
        skraAfhendinguMedlims(landnr);
        medlimir->Remove(1);
    }
}

} // namespace

bool FellaLandeignUrHop(const QString& landnr, QString& ut)
{
    core::Reply svar(FellaUrHop, core::argText({landnr, core::gNotandanumer}), 0);
    if (svar.ok()) {
        if (svar.next())
            ut = svar.row().text(1);
        return true;
    }
    QString bod;
    if (svar.status() == SameinudLandeign)
        bod = QStringLiteral("Ekki má eyða sameinaðrilandeign úr hóp");
    else if (svar.status() == Upprunalandeign)
        bod = QStringLiteral("Ekki má eyða út upprunalandeign úr hóp");
    else
        bod = QStringLiteral("Villa ") + QString::number(svar.status()) +
              QStringLiteral(" kom upp hætt við aðgerð");
    forms::iMsgBox(bod, forms::vbOKOnly);
    return false;
}

void butHendaClick(frmVMhl& glugginn)
{
    // The list routine closes the window when it cannot read the list.
    const QPointer<frmVMhl> w(&glugginn);
    const QString key = w->landnr();
    if (key.trimmed().size() != LandnrLengd) {
        core::BirtaSkilabod(121);
        return;
    }
    // A No leaves everything as it is, the connection included. The work
    // cannot be had back once it is thrown away: "Nei" is the default.
    if (forms::iMsgBox(QStringLiteral("Hætta við breytingar á lóðinni (") + w->txtPLandnr->text() +
                           QStringLiteral(")?\n"
                                          "Já eyðir öllum vinnugögnum hennar úr vinnugrunninum; "
                                          "það er ekki hægt að taka aftur.\n"
                                          "Nei heldur vinnunni óbreyttri."),
                       forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2,
                       Vinnugogn) != forms::vbYes)
        return;
    const QString texti = eydingartexti(key);
    // A transaction another road left open is rolled back where the group
    // steps stop the handler.
    core::JoinedTransaction opin;
    forms::instance<parcels::frmHopur>().Hamur = 3;
    const int hopsvid = hopsvidAfhendingar(key);

    // A parcel created in a group may leave the group first.
    bool fellt = false;
    if (core::heldurRetti(core::RetturFellaUrHop, key) && hopsvid > 0 &&
        parcels::ErAdeinsIVinnugrunni(texti) &&
        forms::iMsgBox(QStringLiteral("Hætta við að stofna þessa lóð (") + key +
                          QStringLiteral(") og fella úr hóp?"),
                      forms::vbYesNo + forms::vbDefaultButton2) == forms::vbYes) {
        if (!parcels::SynaFlutninga(parcels::groupKey(key, parcels::GroupScope::Concerning)) && !fellaUrHopi(key, texti))
            return;
        fellt = true;
    }
    forms::instance<parcels::frmHopur>().Hamur = 0;

    // A parcel of a group: the group window takes over. Closed with a move
    // or link of the group still standing, the work stays as it was.
    if (parcels::SynaHop(parcels::groupKey(key, parcels::GroupScope::Concerning), true, true)) {
        opin.rollback();
        forms::iMsgBox(HopurHeldur, forms::vbExclamation, Vinnugogn);
        return;
    }
    if (parcels::ErAdeinsIVinnugrunni(texti) && !fellt &&
        forms::iMsgBox(QStringLiteral("Með því að hætta við breytingar þá eyðist nýja landnúmerið.\r\n"
                                     "Hætta samt við breytingar?"),
                      forms::vbYesNo + forms::vbDefaultButton2, Vinnugogn) != forms::vbYes) {
        opin.rollback();
        return;
    }

    parcels::ListaSafnRef medlimir = std::make_unique<parcels::ListaSafn>();
    if (parcels::AthugaTengdarLandeignir(core::argText({key}), medlimir, true) && (!medlimir || medlimir->count() == 0))
        return;
    if (parcels::HaettaVidHop(parcels::groupKey(key, parcels::GroupScope::WholeGroup), medlimir, true)) {
        core::SkrifaLogg(QStringLiteral("hætt við"));
        opin.rollback();
        return;
    }

    // Without a transaction nothing is deleted and nothing switched.
    core::TransactionGuard faersla;
    if (!faersla.begin(1))
        return;
    if (!eydaVinnugognum(faersla, w, key, hopsvid, medlimir.get()))
        return;

    // Named only once every deletion went through: a refused one rolls the
    // earlier ones back and leaves the client in the working database.
    valuation::BirtaGagnagrunn(QStringLiteral("Matsgrunnur"));
    core::gVirkurGrunnur = 0;
    records::gLinuTeljari = 0;
    valuation::SynaMatshlutalista(records::gValinLandeign.Landnr, 0, 0);
    // A refused commit rolls back every deletion.
    const bool stadfest = faersla.commit(0);
    if (stadfest) {
        core::gMalsnumer = 0;
    } else {
        forms::iMsgBox(QStringLiteral("Ekki var hægt að staðfesta eyðingu á vinnugögnum!!"), forms::vbOKOnly);
    }
    core::gVirkurGrunnur = 1;
    core::SkiptaUmGrunn(0);
    // Said after the switch, whose request would clear it from the panel.
    if (stadfest)
        core::SetjaSkilabod(QStringLiteral("Vinnugögnum eytt úr vinnugrunni"));
    if (w)
        forms::VenjulegurBendill(w);
}

} // namespace valuation
