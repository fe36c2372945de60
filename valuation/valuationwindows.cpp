#include "valuation/valuationwindows.h"

#include "core/openers.h"
#include "core/windowregistry.h"
#include "parcels/frmVLand.h"
#include "records/recordvars.h"
#include "records/valuationparts.h"
#include "valuation/cancelregistration.h"
#include "valuation/frmVMhl.h"
#include "valuation/takeparcel.h"

namespace valuation {

void registerValuationWindows()
{
    core::setOpener(QStringLiteral("SynaMatshlutalista"), [] {
        const parcels::frmVLand* listi = core::loadedInstance<parcels::frmVLand>();
        records::gLinuTeljari = 0;
        records::SynaMatshlutalista(records::gValinLandeign.Landnr, 0,
                                    listi && listi->bMatshlutarLaest ? -1 : 0);
    });
    core::setOpener(QStringLiteral("frmVMhl.butVinnug"), [] {
        if (frmVMhl* w = core::loadedInstance<frmVMhl>())
            butVinnugClick(*w);
    });
    core::setOpener(QStringLiteral("frmVMhl.butHenda"), [] {
        if (frmVMhl* w = core::loadedInstance<frmVMhl>())
            butHendaClick(*w);
    });
}

} // namespace valuation
