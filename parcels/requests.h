#pragma once

#include "core/requests.h"

// Numbers of the server requests of the parcel lists, parcel windows and
// group processing.
namespace parcels {

} // namespace parcels
