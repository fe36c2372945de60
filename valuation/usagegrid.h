#pragma once

#include "grid/gridcolumns.h"

#include <QObject>

namespace grid {
class RowEditor;
class SpreadGrid;
} // namespace grid

namespace valuation {

class frmBRein;

// The columns of the units grid sprVNot: one row per space of the part.
enum NotDalkur {
    nRymi = 1,
    nEign,
    nTengd,
    nNotkun,
    nNotkunTexti,
    nFlokkun,
    nBotn,
    nFlatarmal,
    nMedalhaed,
    nRummal,
    nAths,
    nUtveggir,
    nSvalir,
    nVaegi,
    nJardvegur,
    nHaedarstudull,
    nEfj,
    nSkiptiein,
};
constexpr int FjoldiNotDalka = nSkiptiein;
// Their table; each column's reply field is that of request 342 (the key
// is put together from two).
grid::GridColumns notkunarDalkar();

// The editing of the units grid of an editable units-of-use window: the
// cell checks as the cursor leaves a cell of a changed row, the row store
// (request 421) as it leaves the row, the usage-code picker on "?" in the
// usage column, and the take-over of a pick when the grid gets the focus.
// A refused check or store keeps the cursor in the row and the row marked
// changed, so that the next leave checks and sends it again.
class UsageRows : public QObject {
    Q_OBJECT
public:
    // `grid` is the window's units grid.
    UsageRows(frmBRein& window, grid::SpreadGrid& grid);

    grid::RowEditor& rows() { return *m_rows; }
    // Stores the changed rows now, as leaving the grid does; false when a
    // check or store refused one.
    bool storeChanges();

    // The cell check of the cell (col, row) being left.
    bool athugaReit(int col, int row);
    // Stores row `row` with request 421; false when it was refused.
    bool vistaLinu(int row);
    // "?" in the usage column: the list of usage codes from the cell's code
    // (200 for an empty cell) to 999.
    void veljaNotkun(int col, int row);
    // A code picked for the grid marks the active row changed; the pick is
    // then forgotten.
    void takaVidVali();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmBRein& m_w;
    grid::SpreadGrid& m_grid;
    grid::RowEditor* m_rows;
    // A new row whose key was left empty for another row: not stored.
    bool m_yfirgefin = false;
};

} // namespace valuation
