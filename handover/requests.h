#pragma once

#include "core/requests.h"

// Numbers of the server requests of hand-over, sending and notifications.
namespace handover {

// Filters of the parcel lists.
constexpr int LesaFlokka = 746;

} // namespace handover
