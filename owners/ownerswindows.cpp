#include "owners/ownerswindows.h"

#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "owners/frmEignaskipting.h"
#include "valuation/frmVMhl.h"

namespace owners {

namespace {

// "Skrá Esk prósentur": the valuation part of the list's active row. A
// window already open takes the new part at its next load.
void skraEsk()
{
    auto* listi = forms::loadedInstance<valuation::frmVMhl>();
    if (!listi)
        return;
    const std::optional<valuation::frmVMhl::Lina> lina = listi->lina(listi->virkLina());
    if (!lina)
        return;
    const bool opinn = forms::loadedInstance<frmEignaskipting>() != nullptr;
    frmEignaskipting& w = forms::instance<frmEignaskipting>();
    w.vLandnr = listi->landnr();
    w.vbirtLandnr = listi->birtLandnr();
    w.vmhlnr = lina->mhlnr;
    w.vheinum = lina->heinum;
    if (!opinn)
        w.show();
    w.raise();
    w.activateWindow();
}

} // namespace

void registerOwnerWindows()
{
    forms::setOpener(forms::keys::frmEignaskipting, skraEsk);
}

} // namespace owners
