#pragma once

#include "grid/gridcolumns.h"

#include <QDate>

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

// The owners' dates lie within these (the first and last day).
inline const QDate FyrstiEigandadagur{1800, 1, 1};
inline const QDate SidastiEigandadagur{2100, 12, 31};

grid::GridColumns eigendurDalkar();
grid::GridColumns hnitDalkar();
grid::GridColumns stadfongDalkar();

// Each grid set up as the window designs it.
void setUpEigendur(grid::SpreadGrid& grid);
void setUpHnit(grid::SpreadGrid& grid);
void setUpStadfong(grid::SpreadGrid& grid);
// The editor's owner dates as text cells: the owner check reads the typed
// day, month and year and turns a day past the month's end into its last.
void eigendurDagsetningarSemTexti(grid::SpreadGrid& grid);

// Gives every row's map button of the coordinate grid its caption.
void merkjaKortahnappa(grid::SpreadGrid& grid);

} // namespace parcels
