/*
 * Holds the column layouts of the owner, coordinate and address grids as constant tables and
 * applies them to the grid controls. Each table is a function-local static, built on first use,
 * and its order is the column order, so the first entry is column 1. The setUp functions pass a
 * table to grid::setUpGrid first and then adjust what the table does not say, such as date limits
 * and button captions. Those adjustments need the columns and their cell types already in place.
 */
#include "parcels/frmStofn2grids.h"

#include "search/addressroutines.h"
#include "search/clsHnit.h"

#include <array>

namespace parcels {

namespace {

using grid::GridColumn;
using grid::SpreadGrid;

// The earliest and latest date of the owners' date cells (yyyyMMdd).

const std::array<GridColumn, 11>& eigendur()
{
    // The entries must keep the order of EigendurDalkur, from EigEignr = 1 to EigSkraningardags =
    // 11. The field numbers do not follow the columns: column 10 has field 10 but column 11 has
    // field 9, so an entry that moves must take its field with it.
    static const std::array<GridColumn, 11> dalkar{{
        {.header = QStringLiteral("Eignr."),
         .width = 4,
         .kind = SpreadGrid::CellTypePic,
         .field = 1,
         .mask = QStringLiteral("999")},
        {.header = QStringLiteral("Kennitala"),
         .width = 8.87,
         .kind = SpreadGrid::CellTypePic,
         .field = 2,
         .mask = QStringLiteral("999999-9999")},
        {.header = QStringLiteral("Nafn"), .width = 15.87, .field = 3, .maxLength = 30, .locked = true},
        {.header = QStringLiteral("Eignahlf."),
         .width = 7,
         .kind = SpreadGrid::CellTypeFloat,
         .field = 4,
         .min = 0,
         .max = 9999999999.0,
         .decimals = 4},
        {.header = QStringLiteral("Heim"), .width = 4, .field = 6, .maxLength = 2},
        {.header = QStringLiteral("Tilv."), .width = 0, .field = 7, .maxLength = 6, .hidden = true},
        {.header = QStringLiteral("Skattahlf"),
         .width = 0,
         .kind = SpreadGrid::CellTypeFloat,
         .field = 5,
         .min = 0,
         .max = 999,
         .decimals = 4,
         .hidden = true},
        {.header = QStringLiteral("Heim."), .width = 0, .field = 11, .maxLength = 2, .hidden = true},
        {.header = QStringLiteral("Kaupdags."), .width = 9, .kind = SpreadGrid::CellTypeDate, .field = 8},
        {.header = QStringLiteral("Flutn.dags."), .width = 9, .kind = SpreadGrid::CellTypeDate, .field = 10},
        {.header = QStringLiteral("Skrán.dags."), .width = 9, .kind = SpreadGrid::CellTypeDate, .field = 9},
    }};
    return dalkar;
}

const std::array<GridColumn, 6>& hnit()
{
    // The kinds of point are joined with tabs once, on the first call. Their order matters, since
    // HnitPanel picks a kind by its index in hnitategundir().
    static const std::array<GridColumn, 6> dalkar{{
        {.header = QStringLiteral("stadnr"), .width = 0, .hidden = true},
        {.header = QStringLiteral("Austur(X)"),
         .width = 8.87,
         .kind = SpreadGrid::CellTypeFloat,
         .min = -9999999.9,
         .max = 9999999.9,
         .decimals = 1},
        {.header = QStringLiteral("Norður(Y)"),
         .width = 8.62,
         .kind = SpreadGrid::CellTypeFloat,
         .min = -9999999.9,
         .max = 9999999.9,
         .decimals = 1},
        {.header = QStringLiteral("Tegund"),
         .width = 13.87,
         .kind = SpreadGrid::CellTypeComboBox,
         .comboItems = search::hnitategundir().join(u'\t')},
        {.header = QStringLiteral("Kort"), .width = 6, .kind = SpreadGrid::CellTypeButton},
        {.header = QStringLiteral("Athugasemd"), .width = 48.37, .maxLength = 250},
    }};
    return dalkar;
}

const std::array<GridColumn, 3>& stadfong()
{
    // The order must match StadfongDalkur. The tick box is the one column not locked; the number
    // and the text are written by code.
    static const std::array<GridColumn, 3> dalkar{{
        {.header = QString(), .width = 4.5, .kind = SpreadGrid::CellTypeCheckBox},
        {.header = QStringLiteral("Auðkenni"), .width = 9, .locked = true},
        {.header = QStringLiteral("Staðfang"), .width = 28.25, .maxLength = 60, .locked = true},
    }};
    return dalkar;
}

void noRowHeaders(SpreadGrid& grid)
{
    grid.setDisplayRowHeaders(false);
}

} // namespace

grid::GridColumns eigendurDalkar()
{
    return eigendur();
}

grid::GridColumns hnitDalkar()
{
    return hnit();
}

grid::GridColumns stadfongDalkar()
{
    return stadfong();
}

void setUpEigendur(SpreadGrid& grid)
{
    grid::setUpGrid(grid, eigendur());
    noRowHeaders(grid);
    // Row -1 stands for the whole column. The limits go in as yyyyMMdd text, so 1 January 1800
    // becomes 18000101.
    for (int c : {EigKaupdags, EigFlutningsdags, EigSkraningardags}) {
        grid.setRow(-1);
        grid.setCol(c);
        grid.setTypeDateSeparator(QStringLiteral("/"));
        grid.setTypeDateMin(FyrstiEigandadagur.toString(QStringLiteral("yyyyMMdd")));
        grid.setTypeDateMax(SidastiEigandadagur.toString(QStringLiteral("yyyyMMdd")));
    }
    // Moves the current cell off row -1, so that a later property call does not hit a whole
    // column.
    grid.setRow(1);
    grid.setCol(1);
}

void setUpHnit(SpreadGrid& grid)
{
    grid::setUpGrid(grid, hnit());
    noRowHeaders(grid);
    merkjaKortahnappa(grid);
}

void eigendurDagsetningarSemTexti(SpreadGrid& grid)
{
    // Must run after setUpEigendur, which makes these columns date cells. Ten characters hold a
    // full date such as 31/12/2100.
    for (int c : {EigKaupdags, EigFlutningsdags, EigSkraningardags}) {
        grid.setRow(-1);
        grid.setCol(c);
        grid.setCellType(SpreadGrid::CellTypeEdit);
        grid.setTypeMaxEditLen(10);
    }
    grid.setRow(1);
    grid.setCol(1);
}

void setUpStadfong(SpreadGrid& grid)
{
    grid::setUpGrid(grid, stadfong());
    noRowHeaders(grid);
}

void merkjaKortahnappa(SpreadGrid& grid)
{
    // Captions are cell texts, so they must be written again after a load, a clear, a save or a
    // delete, as HnitPanel does. A grid with no rows is left as it is.
    for (int r = 1; r <= grid.MaxRows(); ++r)
        grid.SetText(search::HnitKort, r, QStringLiteral("Opna"));
}

} // namespace parcels
