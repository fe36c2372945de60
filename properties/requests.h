#pragma once

#include "core/requests.h"

// Numbers of the server requests of the property routines.
namespace properties {

constexpr int SaekjaFasteignirLandeignar = 537;
constexpr int SameinaFasteignir = 199;
constexpr int SaekjaMatseiningarFasteignar = 538;
constexpr int LesaMatseiningarLandeignar = 726;
constexpr int SaekjaHeitaupplysingarLandeignar = 729;
constexpr int SaekjaOllHeitiLandeignar = 730;
constexpr int UthlutaFasteignanumeri = 877;

} // namespace properties
