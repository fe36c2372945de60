/*
 * Sends request 712; an answer other than 96 counts as no.
 */
#include "parcels/requests.h"

#include "core/request.h"

namespace parcels {

bool ErAdeinsIVinnugrunni(const QString& texti)
{
    return core::KallaABeidni(AthugaNyttLandnumer, texti, 0) == AdeinsIVinnugrunni;
}

} // namespace parcels
