#pragma once

#include <QString>

#include <functional>

namespace workbook {
class WorkbookLink;
}
namespace grid {
class SpreadGrid;
}

// Reading a filled registration-table workbook back, one sheet into one
// grid, through the workbook link: a conversation on the sheet, the sheet
// brought forward, and each sheet row fetched as a range of display texts
// (TAB between cells, CR LF after the row). The book is opened on the link
// by the caller.
namespace valuation {

// Told of each row as it is pasted: the grid row and the sheet row it came
// from. False stops the reading, which then returns false; the caller has
// told why.
using LinaLesin = std::function<bool(int gridRow, int sheetRow)>;

// Reads sheet `blad` from sheet row `fyrstaLinaBlads` on into the grid from
// grid row `fyrstaLinaGrids`, one sheet row per grid row, pasted into
// columns 1 to the column count (`dalkafjoldi`; 0 = the grid's), each row
// fetched across all the grid's columns. A row that contains `lokaTexti`
// (when not blank) ends the reading unstored; with `tomLinaEndar` the
// second empty row ends it (the first is passed over), and without either
// the sheet's last used row does. A "B" and one digit in column 2 gets its
// leading zero ("B1" to "B01"). The grid ends with one empty row after the
// last stored one.
//
// A sheet that cannot be opened shows one error box and leaves the grid as
// it was; the result is then false, as it is when `lesin` stops the reading.
bool SaekjaUrToflureikni(workbook::WorkbookLink& tengill, grid::SpreadGrid& grid, const QString& blad,
                         int fyrstaLinaBlads, int fyrstaLinaGrids, const QString& lokaTexti,
                         bool tomLinaEndar, int dalkafjoldi = 0, const LinaLesin& lesin = {});

// Reads the sheet "Sameign sumra" of a version-6 workbook into the
// shared-parts grid cell by cell: grid column 2 from sheet column 4, 5 from
// 3, 4 from 2, 6 from 6, 7 from 7, and "0" into 8; each row is emptied
// before it is filled. Rows from sheet row 7 into grid row 1 on, until the
// second empty row. False (after one error box) when the sheet cannot be
// opened, or when `lesin` stops the reading.
bool SaekjaSameignSumra(workbook::WorkbookLink& tengill, grid::SpreadGrid& grid, const LinaLesin& lesin = {});

} // namespace valuation
