#pragma once

#include "core/requests.h"
#include "parcels/requests.h"
#include "records/requests.h"

// Numbers of the server requests of the move and merge window that no other
// folder declares. The window also sends 660 and 520 (records), 107, 707,
// 720, 740 and 741 (parcels), 109, 291, 389, 390 and 879 (core).
namespace valuation {

constexpr int SameinaMatshluta = 629;
constexpr int SaekjaBreytingarMatseininga = 725;
constexpr int AthugaSamaSveitarfelag = 882;
constexpr int SaekjaFasteignirMhl = 884;

} // namespace valuation
