#pragma once

namespace grid {

class SpreadGrid;

// Shows each text column of a grid at least as wide as its header and its
// widest value among the first rows (up to a cap; a column whose texts wrap
// only as wide as its header), and gives the room the
// grid has beyond its columns to its last text column. Only the shown
// widths change: ColWidth keeps the width the window set, or the user dragged.
void attachColumnFit(SpreadGrid* grid);

// The width the grid needs to show its columns up to lastCol (0: all) whole:
// each at its set width, or wider for its header or, in a list column, its
// widest item; with the grid's frame and a vertical scroll bar. For a window
// to give its grid that room.
int widthForColumns(const SpreadGrid& grid, int lastCol = 0);

// True while the fit sets a shown width, so that the grid does not take it
// for a width the user dragged.
bool columnFitResizing(const SpreadGrid* grid);

} // namespace grid
