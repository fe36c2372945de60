#pragma once

#include "valuation/unitgridrules.h"

#include <QString>

namespace valuation {

class frmBRein;

// The description page of the units-of-use window: for every space its
// approval mark, valuation and building stages with their dates, small
// counts, the inspection date, depreciation, the valuation correction and
// EST/AEST. Read from the server each time the page is chosen; a changed
// row is stored (421, flag 1) when the cursor leaves it.
class UnitDescriptionGrid : public UnitPage {
    Q_OBJECT
public:
    explicit UnitDescriptionGrid(frmBRein& w);

    // Locks and modes, and the inspection date shown only for a part valued
    // by hand; once, as the window loads.
    void formLoad(bool breytanlegur);
    // Reads the part's spaces (342 "<land><part>") into the grid.
    void load();

    // The building-stage picker on the active cell.
    void veljaByggingarstig();
    // One stage for every line with a space key, each line stored.
    void stillaAllarLinur();
    // Whether a stage code of the code table begins with the text (315 each time).
    static bool ErGiltByggingarstig(const QString& texti);

    grid::SpreadGrid* sprBMat = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool athuga(int col, int row) override;
    bool vista(int row) override;
    bool erDagsetning(int col) const override;
    void ritillOpnadur(int col, QLineEdit* ritill) override;

private:
    // A key typed into the building-stage column: true when it is dropped
    // or has been put into the cell here.
    bool stigLykill(QObject* watched, const QString& texti);
    void byggingarvalmynd(int row);
    // A column in the colours of locked cells, or in the grid's own.
    void litaLaest(int col, bool laest);

    // The cells' area and the column headers' area, whose mouse buttons count.
    QObject* m_svaedi = nullptr;
    QObject* m_hausar = nullptr;
};

} // namespace valuation
