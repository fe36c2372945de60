/*
 * Connects the building windows to the rest of the program by filing functions under opener keys,
 * so callers need only the key. The two document openers share one lookup of the parcel list's
 * active row and do nothing when it yields no usable parcel.
 */
#include "valuation/buildingwindows.h"

#include "forms/openerkeys.h"
#include "core/textroutines.h"
#include "forms/windowregistry.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "valuation/buildingopener.h"
#include "valuation/frmBRein.h"
#include "valuation/frmBSaga.h"
#include "valuation/frmByggSkjol.h"

namespace valuation {

namespace {

// The land number key and the land number shown of the parcel list's active
// row; false when the list has no row chosen.
bool valinLandeign(QString& lykill, QString& birt)
{
    // Uses the list only if it is already loaded; on a false return both output strings are left
    // untouched.
    const parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>();
    if (!listi)
        return false;
    const parcels::frmVLand::ActiveParcel valin = listi->activeParcel();
    if (valin.row == 0)
        return false;
    lykill = valin.landnr;
    birt = valin.birt;
    return true;
}

// Passes the key as the list holds it, and needs a non-empty shown number.
void skjolFraLista()
{
    QString lykill, birt;
    if (valinLandeign(lykill, birt) && !birt.isEmpty())
        opnaByggSkjol(lykill, birt, birt);
}

// Tests the key rather than the shown number, and passes the cleaned number twice with the
// untrimmed key last.
void skjolFraValmynd()
{
    QString lykill, birt;
    if (!valinLandeign(lykill, birt) || lykill.trimmed().isEmpty())
        return;
    const QString hreinsad = core::HreinsaNumer(lykill.trimmed());
    opnaByggSkjol(hreinsad, hreinsad, lykill);
}

} // namespace

// Must run before any of these keys is used to open a window.
void registerBuildingWindows()
{
    forms::setOpener(forms::keys::OpnaMatshluta, valuation::OpnaMatshluta);
    forms::setOpener(forms::keys::SaekjaHaedir, OpnaNotaeiningar);
    forms::setOpener(forms::keys::SynaByggingarsogu, SynaByggingarsogu);
    forms::setOpener(forms::keys::frmByggSkjol, skjolFraLista);
    forms::setOpener(forms::keys::SkraTeiknEsk, skjolFraValmynd);
    parcels::setEruTeiknEsk(frmByggSkjol::EruTeiknEsk);
}

} // namespace valuation
