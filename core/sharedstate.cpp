/*
 * Returns the program's shared variables to their start-up values by calling the resets that the
 * core, shell, records and search code offer, one after another; it keeps no state of its own.
 */
#include "core/sharedstate.h"

#include "core/codelists.h"
#include "core/mainlink.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "records/pick.h"
#include "records/recordvars.h"
#include "search/clsHnit.h"
#include "shell/frmPrt.h"
#include "shell/shellstate.h"

namespace core {

void resetSharedState()
{
    resetConnectionState();
    resetUserState();
    resetTransactionState();
    resetTextRoutinesState();
    resetBeepCount();
    // The link is dropped by setting it to null.
    setMainWindowLink(nullptr);
    shell::resetShellState();
    records::resetRecordState();
    resetCodeListState();
    records::resetPickState();
    search::resetAddressClassState();
    shell::resetPrinterState();
}

} // namespace core
