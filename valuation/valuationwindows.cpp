#include "valuation/valuationwindows.h"

#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "parcels/frmVLand.h"
#include "records/recordvars.h"
#include "valuation/cancelregistration.h"
#include "valuation/frmVMhl.h"
#include "valuation/takeparcel.h"
#include "valuation/valuationparts.h"

namespace valuation {

void registerValuationWindows()
{
    forms::setOpener(QStringLiteral("SynaMatshlutalista"), [] {
        const parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>();
        records::gLinuTeljari = 0;
        valuation::SynaMatshlutalista(records::gValinLandeign.Landnr, 0,
                                      listi && listi->bMatshlutarLaest ? -1 : 0);
    });
    forms::setOpener(QStringLiteral("frmVMhl.butVinnug"), [] {
        if (frmVMhl* w = forms::loadedInstance<frmVMhl>())
            butVinnugClick(*w);
    });
    forms::setOpener(QStringLiteral("frmVMhl.butHenda"), [] {
        if (frmVMhl* w = forms::loadedInstance<frmVMhl>())
            butHendaClick(*w);
    });
}

} // namespace valuation
