#include "grid/rowkeys.h"

#include "grid/spreadgrid.h"
#include "grid/spreadmodel.h"

namespace grid {

namespace {

// The grid keeps its texts in its own model.
SpreadModel& modelOf(const SpreadGrid& grid)
{
    return *static_cast<SpreadModel*>(grid.model());
}

} // namespace

void noteRowKey(SpreadGrid& grid, QStringView key, int row)
{
    // The grid's own model, not model(): this runs for every row of a fill.
    grid.m_model->noteRowKey(key, row);
}

int rowOfKey(const SpreadGrid& grid, QStringView key)
{
    return modelOf(grid).rowOfKey(key);
}

bool hasRowKeys(const SpreadGrid& grid)
{
    return modelOf(grid).hasRowKeys();
}

} // namespace grid
