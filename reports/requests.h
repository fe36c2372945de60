#pragma once

#include "core/requests.h"

// Numbers of the server requests of queries, reports and printing.
namespace reports {

// Removes the coordinate setting registered for a name number.
constexpr int HreinsaHnitasetningu = 416;

} // namespace reports
