/*
 * Opens the parcel list window in its three list modes, and registers the openers of the filter
 * dialogs and the attachment window. Each list routine works on the same frmVLand instance: it
 * fills the grid, sets the mode, turns the filters on or off and shows the window last, so that it
 * comes up already filled. The filters are on for modes 1 and 2 and off for the register list. The
 * search windows' register filler is kept here as a replaceable function.
 */
#include "parcels/parcelwindows.h"
#include "parcels/frmVLand2.h"

#include "records/codelists.h"
#include "core/mainlink.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroom.h"
#include "forms/windowroutines.h"
#include "grid/columnfit.h"
#include "handover/frmSia.h"
#include "handover/frmSiaSvfn.h"
#include "parcels/frmLand.h"
#include "parcels/frmSiaLod.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "parcels/parcelopeners.h"
#include "parcels/requests.h"
#include "records/frmVidhengi.h"
#include "valuation/frmVMhl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace parcels {

namespace {

// A local static is built at its first use, so the filler can be set at any time during start-up.
// It begins empty.
RegisterListFill& registerListFill()
{
    static RegisterListFill fill;
    return fill;
}

// Shows the list in the main window; the first time at the size of its layout.
void showList(frmVLand& w)
{
    // Must be read before showChild, which puts the window on view.
    const bool first = !w.isVisible();
    core::mainWindowLink().showChild(&w);
    QMdiSubWindow* sub = forms::subWindowOf(&w);
    // The difference between the two sizes is the subwindow's frame, which is added to the design
    // size. A subwindow of 820x640 around a list of 800x600 with a design of 1000x500 becomes
    // 1020x540.
    if (sub && first)
        sub->resize(sub->size() - w.size() + w.designSize());
    // Wider where the list's columns need it to show whole, as far as the
    // main window has room.
    forms::widenWindow(&w, grid::widthForColumns(*w.sprLand) - w.sprLand->width());
    // Centred after the widening, so that the final width counts. Later showings leave the
    // position alone.
    if (sub && first)
        forms::MidjaGlugga(&w);
}

} // namespace

void registerParcelWindows()
{
    registerParcelChooser();
    // The dialogs are asked for inside the lambdas, so registering an opener builds no window.
    forms::setOpener(forms::keys::frmSiaLod, [] { forms::execModal(forms::instance<frmSiaLod>()); });
    forms::setOpener(forms::keys::frmSia, [] { forms::execModal(forms::instance<handover::frmSia>()); });
    forms::setOpener(forms::keys::frmSiaSvfn,
                     [] { forms::execModal(forms::instance<handover::frmSiaSvfn>()); });
    forms::setOpener(forms::keys::SetjaInnVidhengi, SetjaInnVidhengi);
    // Before the editor's openers: "&Skoða" of the list waits for the register view.
    registerRegisterView();
    registerParcelEditor();
}

void SetjaInnVidhengi()
{
    const frmVLand* w = forms::loadedInstance<frmVLand>();
    // A default ActiveParcel stands in when the list is not loaded, so that the row test below
    // covers this case too.
    const frmVLand::ActiveParcel valin = w ? w->activeParcel() : frmVLand::ActiveParcel{};
    if (valin.row == 0) {
        forms::iMsgBox(QStringLiteral("Vantar að velja línu"), forms::vbOKOnly);
        return;
    }
    const QString landnr = valin.landnr.trimmed();
    if (landnr.isEmpty())
        return;
    // Offered over the valuation-part list, the attachment goes with its active part.
    QString mhlnr;
    // mhlnr stays empty for another origin, or when the valuation-part list is not loaded.
    if (core::gVidhengiUppruni == 2)
        if (valuation::frmVMhl* hlutar = forms::loadedInstance<valuation::frmVMhl>())
            mhlnr = hlutar->virkurMhlnr();
    records::frmVidhengi& vidhengi = forms::instance<records::frmVidhengi>();
    vidhengi.load(core::HreinsaNumer(landnr), valin.heiti, mhlnr);
    forms::MidjaGlugga(&vidhengi);
    forms::execModal(vidhengi);
}

void opnaVinnugogn()
{
    frmVLand& w = forms::instance<frmVLand>();
    w.fillList(QString::number(core::gNotandanumer), SaekjaVinnugognLista, 0);
    w.setListMode(1);
    setSiurEnabled(true);
    showList(w);
}

void opnaAfhentGogn()
{
    frmVLand& w = forms::instance<frmVLand>();
    // The period comes from the window's own combo box; with nothing selected there, its data
    // converts to 0.
    w.fillList(QStringLiteral("0"), SaekjaAfhentGognTimabil, w.CmbTimabil->currentData(records::ItemDataRole).toInt());
    // After the fill, which stores the range when none was saved.
    w.setListMode(2);
    setSiurEnabled(true);
    showList(w);
}

void opnaSkraningarlista(const std::function<void(grid::SpreadGrid& grid)>& fill)
{
    setSiurEnabled(false);
    frmVLand& w = forms::instance<frmVLand>();
    // Unlike in the two routines above, the mode is set before the fill.
    w.setListMode(3);
    w.fillRegisterList(fill);
    showList(w);
}

void setFyllaLandeignatoflu(RegisterListFill fill)
{
    // An empty function removes the filler again, and hasFyllaLandeignatoflu then answers false.
    registerListFill() = std::move(fill);
}

bool hasFyllaLandeignatoflu()
{
    return bool(registerListFill());
}

void fyllaSkraningarlista(grid::SpreadGrid& grid, const QString& texti, int beidni)
{
    if (registerListFill())
        registerListFill()(grid, texti, beidni);
}

} // namespace parcels
