#pragma once

#include "core/requests.h"

// Numbers of the server requests of the search windows and the address
// routines.
namespace search {

// Search lists and the tax-class check.
constexpr int AthugaBreytingSkattflokks = 269;
constexpr int LeitaAdHeitiLandeignar = 645;
constexpr int LeitaAdNumeri = 646;
constexpr int SaekjaHeitalista = 659;

} // namespace search
