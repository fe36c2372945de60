#pragma once

#include "grid/gridcolumns.h"

#include <QString>

class QWidget;

namespace grid {
class SpreadGrid;
}

// Building blocks of the registration-table windows' pages.
namespace regtable {

// A grid of a registration table, set up from its column table.
grid::SpreadGrid* reinarTafla(QWidget* parent, const QString& name, int rows, grid::GridColumns columns,
                              const QString& toolTip = QString());
// A page that holds one widget.
QWidget* einSida(QWidget* w);
// The date format of the table dates: "dd.MM.yyyy" with the settings' separator.
QString dagsSnid();
// Locks every cell of the grid, rows it gains later included.
void laesaToflu(grid::SpreadGrid& g);

// The main window's building pop-up over the whole valuation part `mhlnr`
// of the parcel `lykill`.
void synaByggingarvalmynd(const QString& lykill, const QString& mhlnr);

} // namespace regtable
