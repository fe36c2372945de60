/*
 * Runs the registration functions of the window folders one after another on the calling thread,
 * passing them nothing and getting nothing back. main() calls it once the QApplication exists and
 * before shell::runClient, so the registrations are in place when the client starts. A
 * registration that throws would leave the ones after it undone. A call for a new window belongs
 * above the final one, since the error search relies on the windows it opens being registered
 * first.
 */
#include "app/registerwindows.h"

#include "handover/frmAfhendingar.h"
#include "handover/frmAfhlst.h"
#include "handover/handoverprep.h"
#include "handover/noticewindows.h"
#include "https/deeddocuments.h"
#include "https/frmskjalalisti.h"
#include "owners/ownerswindows.h"
#include "parcels/parcelwindows.h"
#include "properties/FastMynd.h"
#include "properties/FrmFasteignNotaein.h"
#include "properties/frmFasteignSaga.h"
#include "properties/frmFasteignir.h"
#include "properties/frmTengi.h"
#include "properties/frmTengjaFasteign.h"
#include "properties/propertycard.h"
#include "properties/settlementrequests.h"
#include "properties/unitdeletion.h"
#include "properties/villuleit.h"
#include "regtable/frmNyRein2.h"
#include "regtable/unitnumbering.h"
#include "reports/frmFyrirspurnir.h"
#include "reports/originreports.h"
#include "reports/frmskodun.h"
#include "valuation/componentopeners.h"
#include "search/searchwindows.h"
#include "shell/shellwindows.h"
#include "valuation/buildingwindows.h"
#include "valuation/frmSMhl.h"
#include "valuation/frmfluttmats.h"
#include "valuation/settlement.h"
#include "valuation/valuationwindows.h"

namespace app {

// A folder can have several registrations, and they need not stand together: those of valuation
// lie on both sides of the search's. Dropping a call still compiles and links, but leaves its
// windows unregistered from here.
void registerAllWindows()
{
    shell::registerShellWindows();
    parcels::registerParcelWindows();
    valuation::registerBuildingWindows();
    search::registerSearchWindows();
    valuation::registerValuationWindows();
    valuation::registerSettlementWindows();
    valuation::registerMoveWindow();
    valuation::registerBaseRecordWindow();
    valuation::registerComponentOpeners();
    reports::registerReportWindows();
    reports::registerOriginReports();
    reports::registerPrintouts();
    // One registration of this folder, the error search, is kept out of this run of calls and made
    // at the end.
    properties::registerLinkingWorkbench();
    properties::registerValuationUnitWindow();
    properties::registerUnitDeletion();
    properties::registerPropertyList();
    properties::registerConnectionRecords();
    properties::registerPropertyCard();
    properties::registerUnitsOfUse();
    properties::registerPropertyHistory();
    properties::registerSettlementRequests();
    owners::registerOwnerWindows();
    handover::registerHandoverWindows();
    handover::registerNoticeWindows();
    handover::registerHandoverHistory();
    handover::registerHandoverList();
    regtable::registerRegtableWindows();
    regtable::registerUnitNumbering();
    https::registerDeedDocumentOpeners();
    https::registerDocumentListWindow();
    // Last: the search is offered only once the windows it hands over to are there.
    properties::registerErrorSearch();
}

} // namespace app
