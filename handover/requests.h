#pragma once

#include "core/requests.h"

// Numbers of the server requests of hand-over, sending and notifications.
namespace handover {

// Filters of the parcel lists.
constexpr int LesaFlokka = 746;

// The action log of the working database.
constexpr int VistaAdgerdarlinu = 732;
constexpr int VistaAdgerdaskra = 733;

} // namespace handover
