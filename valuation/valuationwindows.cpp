/*
 * Ties opener keys to the valuation windows, so that a caller needs only the key and not the
 * window's class. The handlers look windows up when they are called, not at registration, and so
 * act on what is open at that moment.
 */
#include "valuation/valuationwindows.h"

#include "core/mainlink.h"
#include "forms/openerkeys.h"
#include "forms/windowroutines.h"
#include "forms/windowregistry.h"
#include "parcels/frmVLand.h"
#include "records/recordvars.h"
#include "valuation/FrmMhlEiningarRB.h"
#include "valuation/cancelregistration.h"
#include "valuation/frmNyhaed.h"
#include "valuation/frmVMhl.h"
#include "valuation/takeparcel.h"
#include "valuation/tengiPros.h"
#include "valuation/valuationparts.h"

namespace valuation {

void registerValuationWindows()
{
    // A parcel window with bMatshlutarLaest set passes -1, which keeps the parcel from being taken
    // into the working database from the list.
    forms::setOpener(forms::keys::SynaMatshlutalista, [] {
        const parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>();
        records::gLinuTeljari = 0;
        valuation::SynaMatshlutalista(records::gValinLandeign.Landnr, 0,
                                      listi && listi->bMatshlutarLaest ? -1 : 0);
    });
    // Does nothing when the window is not loaded; it is never created just for this.
    forms::setOpener(forms::keys::frmVMhl_butVinnug, [] {
        if (frmVMhl* w = forms::loadedInstance<frmVMhl>())
            butVinnugClick(*w);
    });
    forms::setOpener(forms::keys::frmVMhl_butHenda, [] {
        if (frmVMhl* w = forms::loadedInstance<frmVMhl>())
            butHendaClick(*w);
    });
    // The three fields are set before the fetch; if that fails, the window already shown is
    // unloaded again.
    forms::setOpener(forms::keys::SaekjMhlogEiningar, [](const QString& landnr, const QString& heiti, int teg) {
        FrmMhlEiningarRB& w = forms::instance<FrmMhlEiningarRB>();
        w.MLandnr = landnr;
        w.mHeiti = heiti;
        w.Teg = teg;
        core::mainWindowLink().showChild(&w);
        forms::MidjaGlugga(&w);
        if (!w.SaekjMhlogEiningar())
            forms::unloadWindow(&w);
    });
    registerPercentagesWindow();
    registerRenumberWindow();
}

} // namespace valuation
