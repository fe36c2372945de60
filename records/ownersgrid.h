#pragma once

#include <QString>

namespace grid {
class SpreadGrid;
}

// The owners grid of a land parcel, read from the register or from the
// user's working database.
namespace records {

// Fills the owners grid `sprEigendur` of a parcel window with the owners of
// the land number, by request `beidni` (SaekjaEigendurLandeignar from the
// register, SaekjaEigendurVinnugrunns from the working database). Each
// owner's first cell is locked; the grid ends with one empty, unlocked row
// for a new owner (the only row when the request fails or finds nobody).
// The parcel editor's unsaved-change mark is cleared.
void SaekjaEigendur(const QString& landnr, int beidni, grid::SpreadGrid& sprEigendur);

} // namespace records
