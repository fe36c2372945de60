#pragma once

#include "core/requests.h"

// Numbers of the server requests of the search windows and the address
// routines.
namespace search {

} // namespace search
