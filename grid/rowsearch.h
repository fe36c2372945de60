#pragma once

#include <QAnyStringView>

#include <functional>

namespace grid {

class SpreadGrid;

// The first row from `from` on whose stored text in column `col` `matches`
// answers true for, 0 when none. The texts are read where the grid keeps
// them, with no string made for a row, so that a list of 100,000 rows is
// read through in about a millisecond; what a cell shows (a number
// formatted, say) is the caller's to check.
int rowWhere(const SpreadGrid& grid, int col, int from, const std::function<bool(QAnyStringView)>& matches);

} // namespace grid
