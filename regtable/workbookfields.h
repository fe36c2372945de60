#pragma once

#include "grid/gridcolumns.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace workbook {
class WorkbookLink;
struct WorkbookNumberCell;
}
namespace grid {
class SpreadGrid;
}

// A registration-table workbook's rows as the table takes them: the numbers
// the cells hold (a template's format may show fewer decimals, or per cent),
// the share the writer wrote as a fraction made a percentage again, and
// every text held to what its column takes when the user types it, so that
// no request carries more than its field and no book is half stored.
namespace regtable::bokreitir {

// How the read rows of one sheet stand to a grid's columns.
struct Bladlysing {
    QString blad;             // the sheet, as a refusal names it
    grid::GridColumns dalkar; // the grid's column table
    // The sheet column of each grid column (from 1); 0 where the sheet has
    // none; empty: the same column.
    QList<int> bladdalkar;
    // The grid column the writer wrote as the fraction of a percentage; 0 none.
    int hlutfallsdalkur = 0;
    // The last grid column the sheet fills; 0: every column of the table.
    int sidastiDalkur = 0;
    // The items of each list column, split on first use for the whole sheet
    // (see atridi).
    mutable QList<QStringList> listar;

    int bladdalkur(int dalkur) const;
    // The items of column `dalkur`'s list; empty for a column of no list.
    const QStringList& atridi(int dalkur) const;
};

// Row `r` of the grid, read from sheet row `s` of the conversation's sheet:
// its number columns take the numbers their cells hold as the link's
// answer found them (a date is refused, being no size), or of a text the
// number it reads as (bokreitir::lesaTolu), each written as the grid reads
// it back, so that the row is stored as it was checked; and each of its
// columns is held to the table's column. False after one box that names
// the sheet, the row, the column and what the column takes.
bool takaLinu(const workbook::WorkbookLink& t, const Bladlysing& b, grid::SpreadGrid& g, int r, int s);

// Row `r` of the grid held to the table's columns `fra` to `til`, as above;
// `hvar` names the row.
bool athugaLinu(const grid::SpreadGrid& g, int r, const Bladlysing& b, const QString& hvar, int s = 0,
                int fra = 1, int til = 0);

// Why `texti` cannot stand in a cell of column `d` as the user types one:
// a text longer than the column takes, a list's text that is none of its
// items, a text its mask does not take, a number that is none or reads two
// ways (bokreitir::lesaTolu) or is outside the column's limits. Empty when
// it can.
QString passar(const grid::GridColumn& d, const QString& texti);

// The number a number column takes from `reitur`, whose text the link gave
// as `synt`: the number it holds (in per cent where its format shows per
// cent), or of a cell that holds a text the number its text reads as
// (bokreitir::lesaTolu; empty is 0), into `v`. Why it is none (a date, a
// text that is no number or reads two ways), quoting what the cell holds;
// empty when it is one.
QString talnagildi(const workbook::WorkbookNumberCell& reitur, const QString& synt, double* v);

// Whether the cell holds a number its format shows as a date: no size, and
// no count.
bool erDagsetning(const workbook::WorkbookNumberCell& reitur);

// A text as a message quotes it: as it is, blanks and all, at most 40
// letters.
QString stutt(const QString& texti);

// A book refused before anything of it was stored: one box that says where
// and what.
void hafna(const QString& hvar, const QString& hvad);

} // namespace regtable::bokreitir
