#pragma once

#include "core/requests.h"

// Numbers of the server requests of the valuation-part windows.
namespace valuation {

// One column of a valuation part updated, or rows deleted, by a statement
// sent as the request's text.
constexpr int FramkvaemaSql = 611;

// The settlement views.
constexpr int SaekjaUppgjorsskiptingu = 271;
constexpr int SaekjaYfirlitMatshluta = 274;
constexpr int SaekjaUppgjorslinur = 790;

// The explanation texts of a kind and sub-kind.
constexpr int SaekjaSkyringatexta = 666;

} // namespace valuation
