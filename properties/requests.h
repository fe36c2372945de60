/*
 * Names the numbers that the property routines pass to the server with each request, so that
 * callers need not write bare figures. The number and the layout of the text sent with it belong
 * together, so neither can be changed alone. The values stand in no numeric order; look through
 * them all before adding one.
 */
#pragma once

#include "core/requests.h"

// Numbers of the server requests of the property routines.
namespace properties {

constexpr int SaekjaFasteignirLandeignar = 537;
// The properties, units and owners of a name number.
constexpr int SaekjaFasteignirOgEigendur = 539;
// Sent with two forms of text, one for a selection and one for a whole farm, each after its list
// has been stored.
constexpr int SameinaFasteignir = 199;
constexpr int EydaMatseiningu = 592;
constexpr int SkraAstaeduMatseiningar = 595;
constexpr int SaekjaMatseiningarFasteignar = 538;
constexpr int MyndaMatseiningu = 570;
constexpr int UppfaeraMatseiningu = 576;
constexpr int FinnaTengieiningu = 177;
constexpr int FestaTengieiningu = 571;
constexpr int SkraTengieiningabreytingu = 574;
constexpr int FjarlaegjaTengieiningu = 575;
constexpr int SaekjaMatseiningu = 661;
constexpr int LesaTengieiningar = 176;
constexpr int LesaMatseiningarLandeignar = 726;
constexpr int SaekjaHeitaupplysingarLandeignar = 729;
constexpr int SaekjaOllHeitiLandeignar = 730;
constexpr int UthlutaFasteignanumeri = 877;
constexpr int ReiknaMatTengingar = 728;
constexpr int MyndaFasteignir = 886;
constexpr int VistaUppruna = 842;
constexpr int EndursaekjaEigendur = 446;
constexpr int BreytaIAdaleign = 540;
constexpr int SaekjaUpprunaVal = 888;
constexpr int TengjaMatseiningar = 296;
constexpr int AthugaStadfangNotkunareiningar = 598;
constexpr int SkraNotkunareiningu = 542;
constexpr int TengjaMatseininguNotkunareiningu = 543;
constexpr int SlaSamanNotkunareiningum = 544;
constexpr int EydaNotkunareiningu = 545;
constexpr int UthlutaMatseiningarnumeri = 166;
constexpr int SaekjaTengifaerslur = 516;
constexpr int SaekjaTengdarEiningar = 519;
constexpr int SaekjaEignirISameign = 352;
constexpr int TengjaSameignMatshluta = 522;
constexpr int SaekjaFasteign = 535;
constexpr int SaekjaFasteignasogu = 536;
constexpr int SaekjaFasteignayfirlit = 328;
constexpr int SaekjaNotkunareiningarFasteignar = 261;
constexpr int AthugaFlokkunFasteignar = 802;
constexpr int ReiknaUppgjorJardar = 322;
// The reply is cut by position into fields of 8, 8 and 4 characters.
constexpr int SaekjaMhlTolur = 174;
constexpr int SaekjaUppgjorMhl = 180;
// Takes a fixed-width record, so each field must keep its width.
constexpr int BreytaTengifaerslu = 578;
constexpr int EndurreiknaSummur = 505;
constexpr int BreytaNotkunarflokki = 878;
constexpr int AfritaEigendur = 632;

} // namespace properties
