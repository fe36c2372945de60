#include "core/sharedstate.h"

#include "core/mainlink.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "shell/shellstate.h"

namespace core {

void resetSharedState()
{
    resetConnectionState();
    resetUserState();
    resetTransactionState();
    resetTextRoutinesState();
    resetBeepCount();
    setMainWindowLink(nullptr);
    shell::resetShellState();
}

} // namespace core
