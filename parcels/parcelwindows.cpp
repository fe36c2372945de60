#include "parcels/parcelwindows.h"
#include "parcels/frmVLand2.h"

#include "core/codelists.h"
#include "core/mainlink.h"
#include "core/modal.h"
#include "core/msgbox.h"
#include "core/openers.h"
#include "core/request.h"
#include "core/spreadgrid.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "core/windowregistry.h"
#include "core/windowroutines.h"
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

RegisterListFill& registerListFill()
{
    static RegisterListFill fill;
    return fill;
}

// Shows the list in the main window; the first time at the size of its layout.
void showList(frmVLand& w)
{
    const bool first = !w.isVisible();
    core::mainWindowLink().showChild(&w);
    if (QMdiSubWindow* sub = core::subWindowOf(&w); sub && first) {
        sub->resize(sub->size() - w.size() + w.designSize());
        core::MidjaGlugga(&w);
    }
}

} // namespace

void registerParcelWindows()
{
    registerParcelChooser();
    core::setOpener(QStringLiteral("frmSiaLod"), [] { core::execModal(core::instance<frmSiaLod>()); });
    core::setOpener(QStringLiteral("frmSia"), [] { core::execModal(core::instance<handover::frmSia>()); });
    core::setOpener(QStringLiteral("frmSiaSvfn"),
                    [] { core::execModal(core::instance<handover::frmSiaSvfn>()); });
    core::setOpener(QStringLiteral("mnuSetjaInnVidhengi"), SetjaInnVidhengi);
    // Before the editor's openers: "&Skoða" of the list waits for the register view.
    registerRegisterView();
    registerParcelEditor();
}

void SetjaInnVidhengi()
{
    frmVLand* w = core::loadedInstance<frmVLand>();
    const int row = w ? w->sprLand->ActiveRow() : 0;
    if (!w || row < 1 || row > w->sprLand->MaxRows()) {
        core::iMsgBox(QStringLiteral("Vantar að velja línu"), core::vbOKOnly);
        return;
    }
    const QString landnr = w->sprLand->GetText(colLandnr, row).trimmed();
    if (landnr.isEmpty())
        return;
    records::frmVidhengi& vidhengi = core::instance<records::frmVidhengi>();
    vidhengi.txtLandnr->setText(core::HreinsaNumer(landnr));
    vidhengi.lbleign->setText(w->sprLand->GetText(colHeiti, row));
    // Offered over the valuation-part list, the attachment goes with its active part.
    if (core::gVidhengiUppruni == 2)
        if (valuation::frmVMhl* hlutar = core::loadedInstance<valuation::frmVMhl>())
            vidhengi.txtmhlnr->setText(hlutar->virkurMhlnr());
    core::MidjaGlugga(&vidhengi);
    core::execModal(vidhengi);
}

void opnaVinnugogn()
{
    frmVLand& w = core::instance<frmVLand>();
    w.ListaHamur = 1;
    SaekjaLandeignalista(*w.sprLand, QString::number(core::gNotandanumer), SaekjaVinnugognLista, 0);
    w.labAfhent->hide();
    w.labSvfn->hide();
    setSiurEnabled(true);
    showList(w);
}

void opnaAfhentGogn()
{
    frmVLand& w = core::instance<frmVLand>();
    w.ListaHamur = 2;
    SaekjaLandeignalista(*w.sprLand, QStringLiteral("0"), SaekjaAfhentGognTimabil,
                         w.CmbTimabil->currentData(core::ItemDataRole).toInt());
    w.CmbTimabil->show();
    w.labAfhent->show();
    w.fpmSkyrr->setEnabled(true);
    w.labSvfn->setText(handover::savedRangeText());
    w.labSvfn->show();
    w.butMeira->setText(QStringLiteral("Afh.gögn"));
    w.butMeira->setToolTip(QStringLiteral("Lista óstaðfest gögn sem notandi hefur afhent"));
    setSiurEnabled(true);
    showList(w);
}

void opnaSkraningarlista(const std::function<void(core::SpreadGrid& grid)>& fill)
{
    setSiurEnabled(false);
    frmVLand& w = core::instance<frmVLand>();
    w.ListaHamur = 3;
    if (fill)
        fill(*w.sprLand);
    w.butMeira->setEnabled(true);
    showList(w);
}

void setFyllaLandeignatoflu(RegisterListFill fill)
{
    registerListFill() = std::move(fill);
}

bool hasFyllaLandeignatoflu()
{
    return bool(registerListFill());
}

void fyllaSkraningarlista(core::SpreadGrid& grid, const QString& texti, int beidni)
{
    if (registerListFill())
        registerListFill()(grid, texti, beidni);
}

} // namespace parcels
