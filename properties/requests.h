#pragma once

#include "core/requests.h"

// Numbers of the server requests of the property routines.
namespace properties {

constexpr int UthlutaFasteignanumeri = 877;

} // namespace properties
