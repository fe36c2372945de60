#include "grid/rowsearch.h"

#include "grid/spreadgrid.h"
#include "grid/spreadmodel.h"

#include <algorithm>

namespace grid {

int rowWhere(const SpreadGrid& grid, int col, int from, const std::function<bool(QAnyStringView)>& matches)
{
    // The grid keeps its texts in its own model.
    const auto& model = *static_cast<const SpreadModel*>(grid.model());
    if (col < 1 || col > model.cols())
        return 0;
    const int rows = model.rows();
    for (int row = std::max(from, 1); row <= rows; ++row)
        if (matches(model.cellView(row, col)))
            return row;
    return 0;
}

} // namespace grid
