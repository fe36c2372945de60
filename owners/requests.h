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

} // namespace owners
