/*
 * Passes each caller's finished text unchanged to the request sender and returns its result, which
 * the confirmation steps compare with 0.
 */
#include "handover/actionlog.h"

#include "core/request.h"
#include "handover/requests.h"

namespace handover {

int SkraAdgerdaskra(const QString& texti)
{
    return core::KallaABeidni(VistaAdgerdaskra, texti, 0);
}

int SkraAdgerdarlinu(const QString& texti)
{
    return core::KallaABeidni(VistaAdgerdarlinu, texti, 0);
}

} // namespace handover
