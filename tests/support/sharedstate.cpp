/*
 * Calls the reset routines of the modules that keep shared state, so that what one test leaves
 * there does not reach the next. TestEnvironment runs it in its constructor, once the folders and
 * settings paths are set, and again in its destructor. Nothing registers itself, so a module that
 * gains shared state needs its call added here.
 */
#include "support/sharedstate.h"

#include "grid/actionwindow.h"
#include "records/codelists.h"
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "https/colVillur.h"
#include "https/resttoken.h"
#include "handover/frmFlokkar.h"
#include "owners/EigSkpt.h"
#include "parcels/clsHeiti.h"
#include "parcels/frmStofn2.h"
#include "parcels/groups.h"
#include "parcels/parcellist.h"
#include "records/pick.h"
#include "records/recordvars.h"
#include "reports/frmFyrirspurnir.h"
#include "reports/receptionlist.h"
#include "search/clsHnit.h"
#include "shell/frmPrt.h"
#include "core/runmodes.h"
#include "valuation/frmBRein.h"

void resetSharedState()
{
    core::resetConnectionState();
    core::resetUserState();
    core::resetTransactionState();
    core::resetTextRoutinesState();
    core::resetBeepCount();
    core::resetStatusMessageState();
    // The window may be gone by now: SampleClient destroys its main window before its environment,
    // whose destructor comes here.
    core::setMainWindowLink(nullptr);
    core::resetRunModes();
    records::resetRecordState();
    records::resetCodeListState();
    records::resetPickState();
    search::resetAddressClassState();
    parcels::resetParcelNameState();
    grid::resetPrinterState();
    parcels::resetGroupState();
    parcels::resetParcelListState();
    parcels::resetParcelEditorState();
    grid::resetActionWindowState();
    reports::resetQueryState();
    reports::resetPrintoutState();
    valuation::resetUnitsOfUseState();
    https::resetRestErrorState();
    https::resetRestTokenState();
    handover::resetHandoverState();
    owners::resetOwnerState();
}
