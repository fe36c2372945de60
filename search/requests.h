#pragma once

#include "core/requests.h"

// Numbers of the server requests of the search windows and the address
// routines.
namespace search {

// Search lists and the tax-class check.
constexpr int AthugaBreytingSkattflokks = 269;
constexpr int LeitaAdHeitiLandeignar = 645;
constexpr int LeitaAdNumeri = 646;
constexpr int SaekjaHeitalista = 659;

// Address identifiers.
constexpr int VistaHnit = 413;
constexpr int SaekjaHnit = 414;
constexpr int VistaStadgreini = 836;
constexpr int FjarlaegjaStadgreini = 837;
constexpr int LesaHverfisnumer = 851;
constexpr int LesaSveitarfelagsnumer = 853;
constexpr int FjarlaegjaHnitasetningu = 859;

// Street designators.
constexpr int SkraStadvisi = 833;
constexpr int EydaStadvisi = 838;
constexpr int SkraSkyringuStadvisis = 900;
constexpr int SaekjaSkyringuStadvisis = 901;

} // namespace search
