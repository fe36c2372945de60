/*
 * Opens a parcel for change, for viewing or as a blank new one. BreytaLandeign fills the editor
 * window frmStofn2 from request 285. OpnaLandeign first asks who holds the parcel, then shows its
 * register record through the frmLand opener, goes on to BreytaLandeign, or leaves the rest to
 * AthugaStoduLodar. The openers registered at the end take no arguments: they read
 * records::gValinLandeign when they run, so the selection must be set before one is called.
 */
#include "parcels/parcelopeners.h"

#include "core/errortexts.h"
#include "core/replycodes.h"
#include "parcels/FrmStofnaLodir2.h"

#include "records/codelists.h"
#include "core/login.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "core/reply.h"
#include "core/request.h"
#include "records/smallrequests.h"
#include "grid/spreadgrid.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "parcels/frmSamruni.h"
#include "parcels/requests.h"
#include "records/parcelstatus.h"
#include "records/recordvars.h"
#include "search/addressroutines.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace parcels {

namespace {

// Read sizes of the replies.
constexpr int LandeignLesStaerd = 256;
constexpr int SkraningLesStaerd = 220;

// Row 1 of request 285: the land number as shown.
constexpr int LBirtLandnr = 25;

const QString Breyta = QStringLiteral("Breyta landeign ");

// After a failed opening the editor shows nothing of the parcel it could not
// read: a window that was not on view goes, one that was keeps its caption.
void haettaVid(frmStofn2& w, bool synilegur, const QString& fyrriFyrirsogn)
{
    if (synilegur)
        w.setWindowTitle(fyrriFyrirsogn);
    else
        forms::unloadWindow(&w);
}

} // namespace

// The holder is looked up only with write permission on; otherwise handhafi stays 0 and the parcel
// is read without that check. For user 12, a holder of 0 or 12 lets the opening go on, while 15
// ends it with the second AthugaStoduLodar call, the one with -1.
void BreytaLandeign(const QString& landnr, const QString& ekkiNotad)
{
    Q_UNUSED(ekkiNotad);
    int handhafi = 0;
    if (core::gSkrifheimild != 0) {
        handhafi = records::AthugaStoduLodar(landnr, 0);
        if (handhafi != 0 && handhafi != core::gNotandanumer) {
            records::AthugaStoduLodar(landnr, -1);
            return;
        }
    }
    frmStofn2& w = forms::instance<frmStofn2>();
    // Visibility and caption are noted before the caption changes below, because haettaVid needs
    // both to undo a failed opening.
    const bool synilegur = w.isVisible();
    const QString fyrriFyrirsogn = w.windowTitle();
    // Until the reply is read, the caption and the messages use the number of the selection, not
    // one derived from landnr. The reply's own field 25 replaces it in the caption afterwards.
    const QString birt = records::gValinLandeign.BirtLandnr;
    w.setWindowTitle(Breyta + birt);

    core::Reply svar(SaekjaLandeignTilBreytingar, core::argText({landnr, 1}), core::gRadafjoldi,
                     LandeignLesStaerd);
    const QString ekkiIVinnugrunni =
        QStringLiteral("Landeign ") + birt + QStringLiteral(" ekki í vinnugrunni");
    if (!svar.ok()) {
        core::tellRequestFailure(svar.status() == core::FaerslaFannstEkki
                                     ? ekkiIVinnugrunni
                                     : QStringLiteral("Villa: %1, sækja stofnhluta").arg(svar.status()),
                                 forms::vbOKOnly);
        haettaVid(w, synilegur, fyrriFyrirsogn);
        return;
    }
    // A reply without the parcel's row: the parcel is not in the working
    // database, and the editor must not go on with what it held before.
    if (!svar.next()) {
        forms::iMsgBox(ekkiIVinnugrunni, forms::vbOKOnly);
        haettaVid(w, synilegur, fyrriFyrirsogn);
        return;
    }
    // The reply already stands at its first row here, and lesaLandeign receives it in that
    // position.
    w.setWindowTitle(Breyta + svar.row().text(LBirtLandnr));
    w.lesaLandeign(landnr, svar, handhafi != 0);
    w.syna();
    if (core::gSkrifheimild != 0) {
        w.record->synaSkiptingu(!ErAdeinsIVinnugrunni(landnr));
        w.names->hladaHnitum();
    }
}

// The register record is shown in mode LandeignAdeinsSynd whoever holds the parcel, and after a
// merge only when nobody does. For user 12 in mode 565: holder 0 gives the register record, holder
// 12 the editor, and holder 15 falls through to the last line.
void OpnaLandeign(const QString& landnr, int hamur)
{
    const int handhafi = records::AthugaStoduLodar(landnr, 0);
    // Stored on every path, also when the opening ends in a message.
    records::gLandeignarhamur = hamur;
    if ((handhafi == 0 && hamur == OpnunEftirSamruna) || hamur == records::LandeignAdeinsSynd) {
        core::Reply svar(SaekjaLandeign, core::argText({landnr}), 1, SkraningLesStaerd);
        if (!svar.ok()) {
            if (core::gBeidniStada.errorCode() == core::FaerslaFannstEkki)
                forms::iMsgBox(QStringLiteral("Færsla aðeins til í vinnugrunni"), forms::vbOKOnly);
            else
                core::tellRequestFailure(core::failedRequestText(QStringLiteral("sækja landeign")),
                                         forms::vbCritical);
        } else if (svar.next()) {
            // The row has to be taken over before the opener runs, since the opener is given
            // nothing but its key. A reply that is ok but has no row opens nothing and shows no
            // message.
            records::LesaLandeignarfaerslu(svar.row().line());
            forms::open(forms::keys::frmLand);
        }
        records::gFaerslaBreytt = 0;
        return;
    }
    if (handhafi == core::gNotandanumer) {
        QString reitur;
        if (frmVLand* listi = forms::loadedInstance<frmVLand>())
            reitur = listi->pointAtShownNumber();
        BreytaLandeign(landnr, reitur);
        // The fee decision goes into the editor's fee frame, when the editor came up.
        if (frmStofn2* w = forms::loadedInstance<frmStofn2>(); w && w->isVisible()) {
            // Without a decision in the answer, loadFeeDecision is not called.
            if (const auto akvordun = records::SaekjaGjaldtoku(core::argText({landnr, "00"})))
                w->loadFeeDecision(*akvordun);
        }
        records::gFaerslaBreytt = 0;
        return;
    }
    records::AthugaStoduLodar(landnr, -1);
}

void opnaNyjaLandeign()
{
    core::gMalsnumer = 0;
    records::gLandeignFyllt = -1;
    // A loaded editor is unloaded rather than reused, so that the new parcel does not start from
    // the fields of the one before.
    if (frmStofn2* gamall = forms::loadedInstance<frmStofn2>())
        forms::unloadWindow(gamall);
    frmStofn2& w = forms::instance<frmStofn2>();
    w.syna();
    w.nyLandeign(QString());
    w.Samruni = false;
    w.HeinumLodar.clear();
    // Has to precede stillaSkipanir, which thereby runs with write permission on. Nothing in this
    // routine sets it back.
    core::gSkrifheimild = 1;
    w.stillaSkipanir();
}

void registerParcelEditor()
{
    forms::setOpener(forms::keys::frmStofn2, opnaNyjaLandeign);
    registerMerge();
    forms::setOpener(forms::keys::BreytaLandeign, [] {
        BreytaLandeign(records::gValinLandeign.Landnr, records::gValinLandeign.BirtLandnr);
    });
    // Viewing ends in the register view: without it "Skoða" stays disabled.
    if (forms::hasOpener(forms::keys::frmLand))
        forms::setOpener(forms::keys::OpnaLandeign,
                         [] { OpnaLandeign(records::gValinLandeign.Landnr, records::LandeignAdeinsSynd); });
}

} // namespace parcels
