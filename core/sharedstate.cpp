#include "core/sharedstate.h"

#include "core/mainlink.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"

namespace core {

void resetSharedState()
{
    resetConnectionState();
    resetUserState();
    resetTransactionState();
    resetBeepCount();
    setMainWindowLink(nullptr);
}

} // namespace core
