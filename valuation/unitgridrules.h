#pragma once

#include "grid/gridcolumns.h"

#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

namespace grid {
class RowEditor;
class SpreadGrid;
} // namespace grid

// What the editing grids of the units-of-use window share: their columns,
// the row store, the move past locked cells, the 0/1 check and the re-entry
// of a date.
namespace valuation {

// The columns of the units grids. Each grid begins with the space key, the
// property, the property or link, the usage code and the usage text, and
// writes its columns from the same few kinds. `svid` is the reply field
// (0: none); `haus` the header, its lines joined by a line feed.
namespace einingadalkar {
// "Rými hæð röð": the floor code and the order number, shown "X9-99".
grid::GridColumn rymi();
// "Eign/ teng.": the property or link, "X9-99".
grid::GridColumn tengd(int svid = 0);
// "Notkun texti", left-aligned.
grid::GridColumn notkunTexti(double breidd, int svid = 0);
// A whole number from 0 to `hamark`.
grid::GridColumn heiltala(const char* haus, double breidd, double hamark, int svid = 0);
// A number from 0 to `hamark` with `aukastafir` decimals.
grid::GridColumn tala(const char* haus, double breidd, double hamark, int aukastafir, int svid = 0);
// A text cell of any characters, aligned as `jofnun` (-1 the kind's own).
grid::GridColumn texti(const char* haus, double breidd, int svid = 0, int jofnun = -1);
// A masked text cell ("9" a digit, "X" any character, "U" an upper-case letter).
grid::GridColumn grima(const char* haus, double breidd, const char* mask, int svid = 0);
// A date, its value and limits month first; `fyrst` the earliest (8 digits),
// 31 December 2100 the last.
grid::GridColumn dags(const char* haus, const char* fyrst, int svid = 0, const QString& skil = QString());
// The column, locked in every row.
grid::GridColumn laest(grid::GridColumn d);
} // namespace einingadalkar

class frmBRein;

// A page of the units-of-use window whose grid is read afresh when the page
// is chosen and stores a changed row as the cursor leaves it: the page and
// its grid, the row editor with the page's cell check and row store, the
// store of a changed row as the grid loses the focus or the window closes,
// the move on past locked cells once a move was accepted, and a date typed
// from scratch.
class UnitPage : public QObject {
    Q_OBJECT
public:
    QWidget* page() const { return m_page; }
    grid::RowEditor& rows() const { return *m_rows; }

protected:
    UnitPage(frmBRein& w, const QString& gridName);

    virtual bool athuga(int col, int row) = 0;
    virtual bool vista(int row) = 0;
    // Whether the column holds a date, whose editor opens empty.
    virtual bool erDagsetning(int col) const = 0;
    // The editor opened on a cell, for what a page does beyond the date.
    virtual void ritillOpnadur(int col, QLineEdit* ritill)
    {
        Q_UNUSED(col);
        Q_UNUSED(ritill);
    }
    // The window closing stores the changed row first.
    bool eventFilter(QObject* watched, QEvent* event) override;

    frmBRein& m_w;
    QWidget* m_page = nullptr;
    grid::SpreadGrid* m_grid = nullptr;
    grid::RowEditor* m_rows = nullptr;
    bool m_breytanlegur = false;
    // While the page fills its grid: no move on past locked cells.
    bool m_hledur = false;
};

// Stores one row of a units grid (request 421 "<flag>;<landnr>;<mhlnr>;"
// then the row record, which ends in ";", and the user number): 0 when
// stored ("Færsla uppfærð"), -1 when refused (the server's text).
int SkraReinLinuMerki(const QString& linugogn, const QString& merki, const QString& landnr,
                      const QString& mhlnr);

// After an accepted move to a locked cell that goes to another row or one
// column to the right: the active cell goes on to the first open cell
// from there, through the rest of that row and the next one (row 1 after
// the last), column 1 left out on the wrap. Stays when all are locked.
void FaraINaestuSellu(grid::SpreadGrid& grid, int col, int row, int newCol, int newRow);

// True when the text is none of "0", "1", " " and empty.
bool OgiltNullEinn(const QString& texti);

// A changed date cell typed again from its shown day, month and year
// (core::SetjaSamanDagsetningu); a blank cell is left empty. False, with
// a beep and the cell as it was, for a month outside 1 to 12: the caller
// keeps the cursor in the cell.
bool SlaDagsetninguAftur(grid::SpreadGrid& grid, int col, int row);

} // namespace valuation
