#pragma once

#include "core/requests.h"

// Numbers of the server requests of the parcel lists, parcel windows and
// group processing.
namespace parcels {

// Parcel lists.
constexpr int SaekjaVinnugognLista = 193;
constexpr int SaekjaAfhentGognTimabil = 273;
constexpr int SaekjaAfhentGogn = 279;
constexpr int SaekjaAfhendingarlinu = 311;
constexpr int EruVidhengiLandeignar = 346;
constexpr int SaekjaAthugasemdatexta = 751;

} // namespace parcels
