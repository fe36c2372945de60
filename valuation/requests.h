#pragma once

#include "core/requests.h"

// Numbers of the server requests of the valuation-part windows.
namespace valuation {

// One column of a valuation part updated, or rows deleted, by a statement
// sent as the request's text.
constexpr int FramkvaemaSql = 611;

} // namespace valuation
