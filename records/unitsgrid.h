#pragma once

#include <QString>

namespace grid {
class SpreadGrid;
}

namespace records {

// Fills the spaces grid of a registration table (request 622), in the
// editable table and in the register copy alike. Each reply row carries
// the texts of columns 1 to 5, as they stand, and the values of column 6
// on, trimmed; the grid keeps one empty row below them. A refused request
// leaves the grid cleared with its row count. Always 0.
int SaekjaEiningar(grid::SpreadGrid& sprEiningar, const QString& landnr, const QString& mhlnr);

} // namespace records
