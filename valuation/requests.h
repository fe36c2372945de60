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

} // namespace valuation

// The base record of a valuation part and its deletion.
namespace valuation {

constexpr int LesaMatseiningarMhl = 387;
constexpr int EydaMatshlutaVinnugrunns = 388;
constexpr int BreytaMhlILandrettindi = 534;

} // namespace valuation

// The explanation texts of a kind and sub-kind.
namespace valuation {

constexpr int SaekjaSkyringatexta = 666;

} // namespace valuation

// The settlement of a parcel and of its valuation parts.
namespace valuation {

constexpr int ReiknaUppgjor = 515;
constexpr int ReiknaUppgjorMatshluta = 572;

} // namespace valuation

// The valuation-part tree: its parts and units, and their building stages.
namespace valuation {

constexpr int SaekjaMhlOgMatseiningar = 423;
constexpr int BreytaByggingarstigi = 424;

} // namespace valuation

// A space given a new floor code and order number.
namespace valuation {

constexpr int BreytaHaedOgEiningu = 190;

} // namespace valuation
