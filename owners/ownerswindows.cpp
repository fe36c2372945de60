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
    const int row = listi->sprVMhl->ActiveRow();
    if (row <= 0 || row > listi->sprVMhl->MaxRows())
        return;
    const bool opinn = forms::loadedInstance<frmEignaskipting>() != nullptr;
    frmEignaskipting& w = forms::instance<frmEignaskipting>();
    w.vLandnr = listi->landnr();
    w.vbirtLandnr = listi->txtPLandnr->text();
    w.vmhlnr = listi->sprVMhl->GetText(valuation::colMhlnr, row);
    w.vheinum = listi->sprVMhl->GetText(valuation::colHeinum, row);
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
