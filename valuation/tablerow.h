#pragma once

#include <QString>

// The row record of the editable grids: one row copied out of a grid (or read
// from a workbook) as the fields of its save request.
namespace valuation {

// Turns one tab-separated row into fields each followed by ";": the first NUL
// becomes a blank, a ";" within a cell a blank, every tab a ";", and the
// first carriage return a ";" after which the text is cut (without one the
// last cell gets no ";"); a line feed left in the row becomes a blank. A row
// of fewer than `fjoldi` fields before the cut is padded with " ;" fields; a
// longer one is kept whole. The caller's text is changed as well, all but
// the cut and the line feeds.
QString TaflaILinu(QString& texti, int fjoldi);

} // namespace valuation
