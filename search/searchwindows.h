#pragma once

#include <QString>

namespace grid {
class SpreadGrid;
}

// The openers of the search windows, filled in at start-up:
//   "frmLeit"  the search window, a child window of the main window
// and what the search windows reach of the parcel lists and the main window.
namespace search {

void registerSearchWindows();

// Register parcels found by request 645 or 646 in the parcel list window
// (list mode 3, "M&eira" pages on).
void listaSkraningu(const QString& texti, int beidni);
// The user's working data in the parcel list window (list mode 1), and the
// data the user handed over within the chosen period (list mode 2).
void listaVinnugognum();
void listaAfhentumGognum();
// The user's working data in another parcel list grid (the chooser's).
void listaVinnugognum(grid::SpreadGrid& grid);

// The main window's filter menu "Síur": off while a register list is shown.
void setSearchFiltersEnabled(bool on);
// F5 in the search windows: the focus to the main window's municipality list.
void focusMunicipalityList();

} // namespace search
