#pragma once

#include "core/requests.h"

// Numbers of the server requests of queries, reports and printing.
namespace reports {

// Removes the coordinate setting registered for a name number.
constexpr int HreinsaHnitasetningu = 416;
// The registered deed documents of a property, by kind of record.
constexpr int SaekjaSkjolFasteignar = 211;
// The building-stage changes of a period.
constexpr int SaekjaBreyttByggingarstig = 443;
// The building-stage status of valuation parts by building year.
constexpr int SaekjaStoduByggingarstigs = 444;
// The origin properties of a property.
constexpr int SaekjaUpprunaFasteignar = 885;
// The properties taken out of a property.
constexpr int SaekjaTekidUrFasteign = 887;
// The parcel a land parcel was taken from, and those made with it.
constexpr int SaekjaUppruna = 785;
// The parcels taken out of a land parcel.
constexpr int SaekjaTekidUr = 786;
// Runs a stored query with its parameter values.
constexpr int KeyraFyrirspurn = 447;
// The parameter definitions of a stored query.
constexpr int SaekjaFyrirspurnarbreytur = 449;

} // namespace reports
