#pragma once

#include <QString>

namespace grid {
class SpreadGrid;
}

// What the editing grids of the units-of-use window share: the row store,
// the move past locked cells, the 0/1 check and the re-entry of a date.
namespace valuation {

// Stores one row of a units grid (request 421 "<flag>;<landnr>;<mhlnr>;"
// then the row record, which ends in ";", and the user number): 0 when
// stored ("Færsla uppfærð"), -1 when refused (the server's text).
int SkraReinLinuMerki(const QString& linugogn, const QString& merki, const QString& landnr,
                      const QString& mhlnr);

// After an accepted move to a locked cell that goes to another row or one
// column to the right: the active cell goes on to the first open cell
// from there, through the rest of that row and the next one (row 1 after
// the last), column 1 left out on the wrap. Stays when all are locked.
void FaraINaestuSellu(grid::SpreadGrid& grid, int col, int row, int newCol, int newRow);

// True when the text is none of "0", "1", " " and empty.
bool OgiltNullEinn(const QString& texti);

// A changed date cell typed again from its shown day, month and year
// (core::SetjaSamanDagsetningu); a blank cell is left empty. False, with
// a beep and the cell as it was, for a month outside 1 to 12: the caller
// keeps the cursor in the cell.
bool SlaDagsetninguAftur(grid::SpreadGrid& grid, int col, int row);

} // namespace valuation
