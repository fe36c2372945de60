#pragma once

#include <QString>

#include <functional>

namespace grid {
class SpreadGrid;
}

// Taking a chosen parcel, with the parcels linked to it, into the user's
// working database, and adding it to the merge window's list.
namespace parcels {

// The merge window's list sprSamruni (8 columns: 1 "Stendur eftir", 2 the
// land number as shown, 3 name, 4 area, 5 unit, 6 assets, 7 the key, 8
// properties). The merge window fills the seam; nullptr while it is empty.
using MergeGridSource = std::function<grid::SpreadGrid*()>;
void setMergeGrid(MergeGridSource source);
grid::SpreadGrid* mergeGrid();

// Takes the parcel `key` into the working database with its linked parcels
// and links them to it; the connection is back on the register copy after.
// False when it stopped before taking anything (a linked parcel another user
// holds, or the user cancelled).
bool TakaIVinnugrunn(const QString& key);

// A parcel of the chooser: the key, the land number as shown, its name,
// area and area unit.
struct ValinLandeign {
    QString key;
    QString birt;
    QString heiti;
    QString flatarmal;
    QString eining;
};

// Checks the chosen parcel's state, takes it over when the user agrees and
// writes it into the merge list. False when the choice stops here.
bool BaetaISamruna(const ValinLandeign& lod);

} // namespace parcels
