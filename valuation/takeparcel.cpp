#include "valuation/takeparcel.h"

#include "core/errortexts.h"
#include "core/login.h"
#include "core/replycodes.h"
#include "forms/msgbox.h"
#include "core/portfetch.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "parcels/actioncodes.h"
#include "parcels/clsListi.h"
#include "parcels/groups.h"
#include "parcels/parcellinks.h"
#include "parcels/requests.h"
#include "records/parcelstatus.h"
#include "records/recordvars.h"
#include "valuation/frmVMhl.h"
#include "valuation/requests.h"
#include "valuation/valuationparts.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

namespace valuation {

namespace {

constexpr int LinaLesStaerd = 256;

// Fields of the parcel's open hand-over line.
enum AfhendingSvid { AfTegund = 1, AfLanduppl = 5, AfMalsnumer = 7 };

QString almenntStilling(const QString& lykill)
{
    const QString gildi = core::LesaIni(QStringLiteral("matari.ini"), QStringLiteral("Almennt"), lykill);
    return gildi == QLatin1String("unknown") ? QString() : gildi;
}

// A building officer may not take a parcel the deed book has not confirmed;
// the register's contact addresses come from the general settings file.
QString ekkiThinglystBod()
{
    return QStringLiteral("Athugið að þessi landeign er ekki staðfest í þinglýsingarbók!\r") +
           QStringLiteral("Ef breyta á skráningu á fasteign vinsamlegast hafið samband við ") +
           almenntStilling(QStringLiteral("SambandFasteign")) + u'\r' +
           QStringLiteral("Ef breyta á skráningu á landeign vinsamlegast hafið samband við ") +
           almenntStilling(QStringLiteral("SambandLandeign")) + u'\r';
}

// Another user's working database, viewed read-only (when the user agrees),
// and that user's work offered for sending on. Always the end of the take.
void skodaVinnugrunn(QPointer<frmVMhl> w, const QString& key, int handhafi)
{
    int sendandi = 0;
    if (handhafi >= 1) {
        const QString spurning = QStringLiteral("Notandi ") + core::FaNotanda(QString::number(handhafi)) +
                                 QStringLiteral(" er með eignina í vinnugrunn, skoða vinnugrunn ?");
        forms::iMsgBox(spurning.section(u';', 0, 0), forms::vbYesNo, QStringLiteral("Í vinnugrunni"));
        sendandi = handhafi;
    }
    if (forms::gGluggaSvar == forms::vbYes) {
        const int svar = core::KallaABeidni(SkodaVinnugrunn, core::argText({core::gNotandanumer, key}), 0);
        if (svar == 0 && core::gBeidniStada.errorCode() == 0) {
            forms::LaesaGlugga(w);
            valuation::BirtaGagnagrunn(QStringLiteral("Vinnugrunnur, skoða"));
            core::gVirkurGrunnur = 1;
            core::gSkrifheimild = 0;
            records::gLinuTeljari = 0;
            valuation::SynaMatshlutalista(records::gValinLandeign.Landnr, 1, 0);
        }
        sendandi = handhafi;
    }
    // Work is sent on in the name of the user who holds it; a state code of
    // a handed-over parcel names nobody.
    if (sendandi < 1 || !w || !core::heldurRetti(core::RetturSendaNotenda, key))
        return;
    forms::setWindowTag(w->butSenda[0], QString::number(sendandi));
    w->stillaSkipanir();
}

// The parcel's open hand-over line: false when it keeps the user from
// taking the parcel (said); otherwise its case number is kept.
bool lesaAfhendingarlinu(const QString& key, bool landupplysingar)
{
    core::Reply lina(parcels::SaekjaAfhendingarlinu, core::argText({key}), 1, LinaLesStaerd);
    if (!lina.ok()) {
        core::gMalsnumer = 0;
        return true;
    }
    if (!lina.next())
        return true;
    const core::ReplyRow& r = lina.row();
    if (r[AfTegund] == u"T") {
        forms::iMsgBox(QStringLiteral("Lóð hefur verið afhent sýslumanni"), forms::vbOKOnly);
        return false;
    }
    if (r[AfLanduppl] == u"-1" && !landupplysingar) {
        forms::iMsgBox(
            QStringLiteral("Lóðin er hjá landupplýsingadeild!  Þú getur ekki tekið lóðina til þín."),
            forms::vbExclamation);
        return false;
    }
    core::gMalsnumer = r.number(AfMalsnumer);
    return true;
}

// The pending actions of a take: no longer with the district commissioner,
// the land-information step done by a user without that right, work in
// progress.
void skraAdgerdirToku(const QString& key, bool landupplysingar)
{
    const QString texti = parcels::actionKey(key);
    parcels::EydaAdgerd(texti, parcels::AdgerdStadfestTilSyslumanns);
    if (!landupplysingar)
        parcels::EydaAdgerd(texti, parcels::AdgerdLanduppl);
    parcels::SkraAdgerd(texti, parcels::AdgerdIVinnslu);
}

// The parcel's holder: a user, 0 when it is free, a state code while it is
// handed over, locked or rejected. For a handed-over parcel a user who may
// view is asked first; "&Taka í eigin" goes on with the take, not the view.
int handhafiLodar(const QString& key, bool& maSkoda)
{
    int handhafi = records::AthugaStoduLodar(key, 0);
    if (handhafi < 0) {
        QString stada;
        handhafi = records::AthugaStoduLodar2(key, stada, true);
        if (maSkoda &&
            forms::iMsgBox(core::SaekjaSvid(stada, 1), forms::vbYesNoCancel, QString(),
                          QStringLiteral("&Skoða gögn"), QStringLiteral("&Taka í eigin")) == forms::vbNo) {
            forms::gGluggaSvar = forms::vbYes;
            maSkoda = false;
        }
    }
    return handhafi;
}

// Whether the take goes on: a parcel another user holds is told of (who
// holds it) and stops; the user's own parcel is taken again.
bool maTaka(const QString& key, int handhafi, int notandi)
{
    if (handhafi > 0 && handhafi != notandi) {
        records::AthugaStoduLodar(key, -1);
        forms::gGluggaSvar = forms::vbNo;
    } else if (handhafi == notandi) {
        forms::gGluggaSvar = forms::vbYes;
    }
    return forms::gGluggaSvar == forms::vbYes;
}

// A handed-over parcel of a group takes the whole group along: its other
// parcels go into `medlimir`. False when the user cancelled.
bool safnaHopi(const QString& key, int handhafi, parcels::ListaSafnRef& medlimir)
{
    if (handhafi < 0 && parcels::SynaHop(parcels::groupKey(key, parcels::GroupScope::Concerning), false, false)) {
        bool ataka = true;
        if (parcels::AthugaHopvinnslu(parcels::groupKey(key, parcels::GroupScope::WholeGroup), false, ataka, medlimir))
            return false;
    }
    return true;
}

// Without a group, the parcels linked to the key go along and are linked
// to it at the end (`tengdar`). False when a linked parcel keeps the take
// from going on (held by another user, or the user declined).
bool safnaTengdum(const QString& key, parcels::ListaSafnRef& medlimir, QStringList& tengdar)
{
    if (medlimir && medlimir->count() != 0)
        return true;
    if (!parcels::AthugaTengdarLandeignir(core::argText({key}), medlimir, false))
        return true;
    if (!medlimir || medlimir->count() == 0)
        return false;
    for (int i = 1; i <= medlimir->count(); ++i)
        tengdar << medlimir->Item(i)->Gildi;
    return true;
}

// Request 107 for one parcel; false when it failed, after its report. Once
// the window's parcel is taken (`tekin`) the window works in the working
// database, and its close must switch back from it.
bool flytjaIVinnugrunn(const QPointer<frmVMhl>& w, const QString& texti, const QString& nuna, bool tekin)
{
    int svar = 0;
    {
        const forms::Bidbendill bidbendill(w);
        svar = core::KallaABeidni(parcels::FlytjaLandeignIVinnugrunn, texti, 0);
    }
    if (svar != 0 && svar != core::FaerslaFannstEkki) {
        core::SaekjaVillulogg(nuna, QStringLiteral("%"), parcels::FlytjaLandeignIVinnugrunn);
        return false;
    }
    if (core::gBeidniStada.errorCode() != 0 || svar == core::FaerslaFannstEkki) {
        if (core::gBeidniStada.errorCode() != 0)
            core::tellRequestFailure(QStringLiteral("Villa: ") +
                                         QString::fromLatin1(core::gBeidniStada.Villukodi) +
                                         QStringLiteral(" flytja landeign í vinnugrunn"),
                                     forms::vbOKOnly);
        if (!tekin)
            core::gVirkurGrunnur = 0;
        return false;
    }
    return true;
}

// The window switches to the user's working database and reads its list
// again; false when the window went with the list.
bool synaVinnugrunn(const QPointer<frmVMhl>& w, const QString& key)
{
    valuation::BirtaGagnagrunn(QStringLiteral("Vinnugrunnur"));
    core::gVirkurGrunnur = 1;
    core::gSkrifheimild = 1;
    records::gLinuTeljari = 0;
    valuation::SynaMatshlutalista(records::gValinLandeign.Landnr, 1, 0);
    if (!w)
        return false;
    w->lblthinglyst->setVisible(records::AthugaThinglysingu(key) == 0);
    return true;
}

// The take itself: the window's parcel first, then the others; what is
// taken stays taken when a later pass stops. The linked parcels are linked
// to the window's parcel once all are taken.
void takaLandeignir(const QPointer<frmVMhl>& w, const QString& key, QString texti, int handhafi,
                    bool landupplysingar, parcels::ListaSafnRef& medlimir, const QStringList& tengdar)
{
    const int notandi = core::gNotandanumer;
    QString nuna = key;
    bool tekin = false;
    for (;;) {
        if (core::gbByggingarfulltruar && handhafi != notandi &&
            records::AthugaThinglysingu(records::gValinLandeign.Landnr) == 0) {
            forms::iMsgBox(ekkiThinglystBod(), forms::vbExclamation);
            return;
        }
        if (!flytjaIVinnugrunn(w, texti, nuna, tekin))
            return;
        if (nuna == key)
            skraAdgerdirToku(key, landupplysingar);
        tekin = true;
        if (!synaVinnugrunn(w, key))
            return;

        if (!medlimir || medlimir->count() == 0) {
            for (const QString& tengd : tengdar)
                parcels::TengjaLandeignir(key, tengd, QString::number(notandi));
            return;
        }
        nuna = medlimir->Item(1)->Gildi;
        texti = core::argText({notandi}) + nuna;
        medlimir->Remove(1);
    }
}

} // namespace

void butVinnugClick(frmVMhl& glugginn)
{
    // The list routine closes the window when it cannot read the list.
    const QPointer<frmVMhl> w(&glugginn);
    w->Stadfest = false;
    const QString key = w->landnr();
    if (key.trimmed().isEmpty()) {
        forms::iMsgBox(QStringLiteral("Vantar landnúmer"), forms::vbOKOnly);
        core::gVirkurGrunnur = 0;
        return;
    }
    const int notandi = core::gNotandanumer;
    forms::gGluggaSvar = forms::vbYes;
    forms::setWindowTag(w->butSenda[0], QString());
    bool maSkoda = core::heldurRetti(core::RetturSkodaVinnugrunn, records::gValinLandeign.Landnr);
    const bool landupplysingar = core::gbLandupplysingar;

    const int handhafi = handhafiLodar(key, maSkoda);
    if (handhafi != notandi && handhafi != 0 && maSkoda) {
        skodaVinnugrunn(w, key, handhafi);
        return;
    }
    if (!maTaka(key, handhafi, notandi))
        return;
    parcels::ListaSafnRef medlimir = std::make_unique<parcels::ListaSafn>();
    if (!safnaHopi(key, handhafi, medlimir))
        return;
    if (!lesaAfhendingarlinu(key, landupplysingar))
        return;
    const QString texti = core::argText({notandi, key});
    QStringList tengdar;
    if (!safnaTengdum(key, medlimir, tengdar))
        return;
    takaLandeignir(w, key, texti, handhafi, landupplysingar, medlimir, tengdar);
}

} // namespace valuation
