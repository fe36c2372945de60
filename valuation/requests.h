#pragma once

#include "core/requests.h"

// Numbers of the server requests of the valuation-part windows.
namespace valuation {

// One column of a valuation part updated, or rows deleted, by a statement
// sent as the request's text.
constexpr int FramkvaemaSql = 611;

// The settlement views.
constexpr int SaekjaUppgjorsskiptingu = 271;
constexpr int SaekjaYfirlitMatshluta = 274;
constexpr int SaekjaUppgjorslinur = 790;

// Working databases: viewing another user's, cancelling a registration.
constexpr int SkodaVinnugrunn = 116;
constexpr int HaettaVidSkraningu = 580;
constexpr int FellaUrHop = 874;

// The base record of a valuation part and its deletion.
constexpr int LesaMatseiningarMhl = 387;
constexpr int EydaMatshlutaVinnugrunns = 388;
constexpr int BreytaMhlILandrettindi = 534;

// The explanation texts of a kind and sub-kind.
constexpr int SaekjaSkyringatexta = 666;

// The settlement of a parcel and of its valuation parts.
constexpr int ReiknaUppgjor = 515;
constexpr int ReiknaUppgjorMatshluta = 572;

// The valuation-part tree: its parts and units, and their building stages.
constexpr int SaekjaMhlOgMatseiningar = 423;
constexpr int BreytaByggingarstigi = 424;

// A space given a new floor code and order number.
constexpr int BreytaHaedOgEiningu = 190;

} // namespace valuation
