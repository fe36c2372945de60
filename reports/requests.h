#pragma once

#include "core/requests.h"

// Numbers of the server requests of queries, reports and printing.
namespace reports {

// Removes the coordinate setting registered for a name number.
constexpr int HreinsaHnitasetningu = 416;
// Runs a stored query with its parameter values.
constexpr int KeyraFyrirspurn = 447;
// The parameter definitions of a stored query.
constexpr int SaekjaFyrirspurnarbreytur = 449;

} // namespace reports
