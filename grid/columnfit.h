#pragma once

namespace grid {

class SpreadGrid;

// Shows each text column of a grid at least as wide as its header and its
// widest value among the first rows (up to a cap), and gives the room the
// grid has beyond its columns to its last text column. Only the shown
// widths change: ColWidth keeps the width the window set, or the user dragged.
void attachColumnFit(SpreadGrid* grid);

// True while the fit sets a shown width, so that the grid does not take it
// for a width the user dragged.
bool columnFitResizing(const SpreadGrid* grid);

} // namespace grid
