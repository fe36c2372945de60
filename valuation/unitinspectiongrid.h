#pragma once

#include "valuation/unitgridrules.h"

#include <QString>

namespace valuation {

class frmBRein;

// True when the character is not one the check accepts; a blank or an
// empty character always passes. Quality: 0 1 2 3 + -; condition: A B C;
// condition with D: A B C D.
bool OgildGaedi(const QString& stafur);
bool OgiltAstand(const QString& stafur);
bool OgiltAstandD(const QString& stafur);

// The inspection page of the units-of-use window: the inspection date and
// the coded entries of each space (counts, quality and condition), in the
// layout of valuation method "B" or of the other methods; a part valued by
// hand has none. Read from the server each time the page is chosen; a
// changed row is checked cell by cell and stored (587, or 590 for "B")
// when the cursor leaves it.
class UnitInspectionGrid : public UnitPage {
    Q_OBJECT
public:
    explicit UnitInspectionGrid(frmBRein& w);

    // The layout of the building record's method, and the modes; once, as
    // the window loads.
    void formLoad(bool breytanlegur);
    // Reads the inspection lines (343, or 344 for "B") into the grid.
    void load();

    grid::SpreadGrid* sprBSkod = nullptr;

protected:
    bool athuga(int col, int row) override;
    bool vista(int row) override;
    bool erDagsetning(int col) const override { return col == dagsDalkur(); }

private:
    bool adferdB() const;
    int dagsDalkur() const;
};

} // namespace valuation
