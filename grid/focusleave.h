#pragma once

namespace grid {

class SpreadGrid;

// The leave-cell step of the focus leaving the grid for another control of
// its window, from the grid itself or from its cell's open editor: the
// active cell is left for no row (NewRow -1). A cancelled leave takes the
// focus back. Nothing for a grid that does not ask for it, or when the
// focus went to another window (a picker, box or pop-up the grid opened).
void leaveOnFocusLoss(SpreadGrid& grid);

} // namespace grid
