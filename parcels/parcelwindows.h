#pragma once

#include <QString>

#include <functional>

namespace grid {
class SpreadGrid;
}

// How the parcel windows are reached: their openers, and the opening
// routines of the parcel list window, one per list mode.
namespace parcels {

// Fills the openers of the parcel windows and filter dialogs.
void registerParcelWindows();

// "Setja inn viðhengi" of the pop-up: the attachment window for the parcel
// list's active row.
void SetjaInnVidhengi();

// The parcel list window with the user's working data (list mode 1).
void opnaVinnugogn();
// The parcel list window with the work handed over within the chosen
// period (list mode 2).
void opnaAfhentGogn();
// The parcel list window with a list of the register (list mode 3), filled
// by `fill`.
void opnaSkraningarlista(const std::function<void(grid::SpreadGrid& grid)>& fill);

// The register list filler of the search windows: fills a parcel list grid
// with request 645 or 646 and the text, starting a new list when
// core::gRadateljari is 0 and appending after it otherwise.
using RegisterListFill = std::function<void(grid::SpreadGrid& grid, const QString& texti, int beidni)>;
void setFyllaLandeignatoflu(RegisterListFill fill);
bool hasFyllaLandeignatoflu();
// Runs the register list filler; nothing without one.
void fyllaSkraningarlista(grid::SpreadGrid& grid, const QString& texti, int beidni);

} // namespace parcels
