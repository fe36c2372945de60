#pragma once

#include <QString>

namespace grid {
class SpreadGrid;
}

// The address side of a parcel on the server: the address identifier of a
// name number, the district of a settlement and the municipality of a
// district, and the coordinate sets that give an address its points.
namespace search {

// Columns of the parcel editor's coordinate grid.
enum HnitDalkur { HnitStadnr = 1, HnitX = 2, HnitY = 3, HnitTegund = 4, HnitKort = 5, HnitAthugasemd = 6 };

// Deletes a coordinate set; false (after saying so) when it was not deleted.
bool EydaHnitasetningu(const QString& audkenni);
// The district number of a location key (municipality and settlement as
// six digits); "0" (after saying so) when the request failed.
QString SaekjaHverfisnumer(const QString& lykill);
// The municipality number of a district; "0" (after saying so) when the
// request failed.
QString SaekjaSveitarfelagsnumer(const QString& hverfi);
// Sends a complete address-identifier text to be stored, or to be deleted.
void SkraStadgreini(const QString& texti);
void EydaStadgreini(const QString& texti);

// Stores one row of the coordinate grid `sprHnit` for the name number
// `heinum`; a new set (no identifier yet) is read back so that the row
// shows the identifier the server gave it. Nothing for name number 0.
// True when the row was stored.
bool SkraHnit(const QString& heinum, grid::SpreadGrid& sprHnit, int row);
// Fills the coordinate grid with the sets of the name number.
void SaekjaStadfong(const QString& heinum, grid::SpreadGrid& sprHnit);

} // namespace search
