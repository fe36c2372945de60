#pragma once

#include "core/requests.h"
#include "records/requests.h"

// Numbers of the server requests of the building record, its history and
// the parcel's building documents.
namespace valuation {

// The building record (its save, 422, is a record request of records/).
constexpr int EydaByggingarmatshluta = 560;
constexpr int SaekjaByggingarsogu = 251;

// The units of use of a building part.
constexpr int SkraNotaeiningarlinu = 421;
constexpr int SaekjaNotaeiningar = 342;
constexpr int EydaNotaeiningarlinu = 579;
constexpr int VistaFlatarmal = 584;
// Their inspection lines, of method "B" and of the other methods.
constexpr int SaekjaMatsgogn = 343;
constexpr int SaekjaSkodunargogn = 344;
constexpr int SkraSkodunarlinu = 587;
constexpr int SkraSkodunarlinuB = 590;
// The machine valuation of a building part.
constexpr int HefjaVelmat = 504;
constexpr int AthugaVelmat = 509;
constexpr int SaekjaVelmatsnidurstodu = 508;

// Building documents of a parcel.
constexpr int SkraSkjalLandeignar = 347;
constexpr int SaekjaSkjolLandeignar = 348;
constexpr int EydaSkjaliLandeignar = 349;
constexpr int EruTeikningarEsk = 351;

} // namespace valuation
