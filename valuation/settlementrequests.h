#pragma once

#include "core/requests.h"

// Numbers of the server requests of the settlement views.
namespace valuation {

constexpr int SaekjaUppgjorsskiptingu = 271;
constexpr int SaekjaYfirlitMatshluta = 274;
constexpr int FramkvaemaSql = 611;
constexpr int SaekjaUppgjorslinur = 790;

} // namespace valuation
