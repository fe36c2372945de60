#pragma once

#include "core/requests.h"

// Numbers of the server requests of the registration-table windows.
namespace regtable {

constexpr int SaekjaAthugasemdirReinar = 250;
constexpr int SaekjaByggingarlysingu = 252;
constexpr int SaekjaHaedirReinar = 253;
constexpr int LesaSameignSumra = 254;
constexpr int SaekjaEignarhlutaMhl = 249;
// The longest reply row of the ownership parts (249).
constexpr int EignirLesStaerd = 350;
constexpr int SaekjaRymislysingarRB = 417;
constexpr int ReiknaEiningar = 512;
constexpr int SaekjaSamantekt = 513;
constexpr int SaekjaEignarhlutaReinar = 514;
constexpr int SaekjaMannvirki = 619;
constexpr int SaekjaRymislysingar = 255;
constexpr int SkraRymislysingu = 905;
constexpr int SkraSameignartengingu = 615;
constexpr int SkiptaSameign = 630;
constexpr int SkraAthugasemdReinar = 617;
constexpr int SaekjaReinarhaus = 612;
constexpr int SkraByggingarlysingu = 418;
constexpr int SkraHaed = 613;
constexpr int SkraEiningu = 614;
constexpr int SkraEignarhluta = 616;
constexpr int SkraMannvirki = 618;
// Rows of a registration table deleted by a statement sent as the text.
constexpr int FramkvaemaSql = 611;

} // namespace regtable
