#pragma once

#include "core/errortexts.h"
#include "core/reply.h"
#include "grid/rowtexts.h"
#include "grid/spreadgrid.h"

#include <QString>

#include <functional>
#include <span>

// A grid described once: one table of its columns, from which the grid is set
// up, filled from a reply and read back as the text of a save request. The
// grid's own vocabulary stays available for what a window does beyond this.
namespace grid {

// A column's text made from its row's fields, for a column that is not one
// field as it came (fields joined, a field changed): written to the grid
// row as it is built, which the fill has opened at the column. The fields
// are read through core::ReplyRow::field, one routine for rows read as
// bytes and as text; a field that cannot be shown is reported through
// `errors`, which shows one box a fill.
using ColumnCompose = void (*)(const core::ReplyRow& row, RowTexts& out, core::ReplyRowErrors& errors);

// One column of a grid.
struct GridColumn {
    QString header;
    double width = 10;                   // in characters
    int kind = SpreadGrid::CellTypeEdit; // SpreadGrid::CellTypes
    int field = 0;                       // reply field (from 1) it is filled from; 0: none
    ColumnCompose compose = nullptr;     // made from the row's fields instead (field is then not read)
    int maxLength = 0;                   // edit cells: at most this many characters; 0: no limit
    double min = 0;                      // number cells: the limits, when min < max
    double max = 0;
    int decimals = -1; // decimal cells: places shown; -1 the grid's default
    bool locked = false;
    bool hidden = false;
    int align = -1;         // SpreadGrid::HAligns; -1 the kind's own
    QString comboItems;     // list cells: the items, tab-separated
    QString mask;           // masked cells (SpreadGrid::CellTypePic): the mask
    bool thousands = false; // number cells: the whole part grouped by thousands
    // Date cells: the character between day, month and year (empty: "."),
    // Value and limits month first (MMddyyyy), and the limits as 8 digits
    // in that order (empty: none).
    QString dateSeparator;
    bool monthFirst = false;
    QString dateMin;
    QString dateMax;
};

using GridColumns = std::span<const GridColumn>;

// Sets the grid to the table's columns: headers, widths, kinds, limits,
// locks, alignment and hidden columns, for every row, rows added later
// included. The grid keeps its rows.
void setUpGrid(SpreadGrid& grid, GridColumns columns);

// How a grid is filled from a reply.
struct GridFill {
    // Called for each row after its columns are written and before it is
    // placed: for the row's colours, given with its texts, and for columns
    // that read more than the row (the rows before it).
    std::function<void(const core::ReplyRow& row, RowTexts& texts)> compose;
    // Called after each row is placed, with the grid row and the reply row:
    // for what is set on the grid row itself (a hidden row).
    std::function<void(int gridRow, const core::ReplyRow& row)> perRow;
    // An empty row after the data, for the user to add one.
    bool emptyRowAfter = false;
    // The first grid row to fill.
    int firstRow = 1;
    // The report of fields the columns cannot show, when the caller reports
    // others of the same reply; else the fill's own.
    core::ReplyRowErrors* errors = nullptr;
};

// Fills the grid from the reply's rows (the reply's end marker, if any, ends
// them), each column from its reply field or its compose step; the grid
// gets as many rows as were filled (and the empty row). Returns the number
// of rows filled.
int fillGrid(SpreadGrid& grid, GridColumns columns, core::Reply& reply, const GridFill& how = {});
// The same from rows held until their reply was whole.
int fillGrid(SpreadGrid& grid, GridColumns columns, core::HeldReply& rows, const GridFill& how = {});

// Which form of its cells a row's save text takes.
enum class RowForm {
    Values, // unformatted: dates yyyyMMdd, numbers with a point
    Shown,  // as the cells show them: numbers with the decimal comma and their places
};

// The row as a save request sends it: each column's value followed by ";",
// one field a column whatever the values hold (a separator or line break
// within a value goes as a blank).
QString rowText(SpreadGrid& grid, int row, GridColumns columns, RowForm form = RowForm::Values);

} // namespace grid
