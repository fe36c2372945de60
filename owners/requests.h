#pragma once

#include "core/requests.h"

// Numbers of the server requests of owners and ownership division.
namespace owners {

// The division percentages of a valuation part's units, and one line saved.
constexpr int SAEKJAEIGNASKIPTINGU = 849;
constexpr int VistaEignaskiptingu = 850;

// The declarations of division in work on a parcel, and one marked.
constexpr int MerkjaEsk = 880;
constexpr int SaekjaEskLista = 881;

// One owner or holder of a property changed, or deleted (one, or all of a
// property's owners with "*").
constexpr int SkraEigendaskipti = 553;
constexpr int FjarlaegjaEiganda = 551;
// The share total already registered for a property, or for a parcel.
constexpr int SaekjaEignarhlutfallFasteignar = 196;
constexpr int SaekjaEignarhlutfallLandeignar = 197;
// A property's owners removed and fetched anew from the deed register.
constexpr int EndursaekjaEigendur = 446;

} // namespace owners
