#pragma once

#include "core/gridcolumns.h"

// The three grids of the parcel editor: the owners on the third page, the
// coordinates and the addresses on the second.
namespace parcels {

enum EigendurDalkur {
    EigEignr = 1,
    EigKennitala,
    EigNafn,
    EigEignahlf,
    EigHeim,
    EigTilv,
    EigSkattahlf,
    EigHeimSkatts,
    EigKaupdags,
    EigFlutningsdags,
    EigSkraningardags,
};
enum StadfongDalkur { StadAdal = 1, StadAudkenni = 2, StadTexti = 3 };

core::GridColumns eigendurDalkar();
core::GridColumns hnitDalkar();
core::GridColumns stadfongDalkar();

// Each grid set up as the window designs it.
void setUpEigendur(core::SpreadGrid& grid);
void setUpHnit(core::SpreadGrid& grid);
void setUpStadfong(core::SpreadGrid& grid);

// Gives every row's map button of the coordinate grid its caption.
void merkjaKortahnappa(core::SpreadGrid& grid);

} // namespace parcels
