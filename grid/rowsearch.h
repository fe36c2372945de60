#pragma once

#include <QStringView>

namespace grid {

class SpreadGrid;

// Rows found again by a key: a fill notes a key for its rows (the first row
// noted for a key keeps it), and a later lookup finds the row at once
// instead of reading every row. Sorting or deleting rows and clearing texts
// forget the keys; cutting rows off forgets those of the rows that went.
void noteRowKey(SpreadGrid& grid, QStringView key, int row);
// The row noted for `key`, 0 when none. Keys are kept by their hash, so two
// may share one: the caller checks the row's texts.
int rowOfKey(const SpreadGrid& grid, QStringView key);
// Whether any key is noted.
bool hasRowKeys(const SpreadGrid& grid);

} // namespace grid
