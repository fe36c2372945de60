#pragma once

#include "grid/gridcolumns.h"

#include <QString>

class QWidget;

namespace grid {
class SpreadGrid;
}

namespace properties {

// A grid of the property windows: named, set up from its column table, with
// `radir` rows and without row headers.
grid::SpreadGrid* listaTafla(QWidget* parent, const QString& nafn, grid::GridColumns dalkar, int radir = 0);

} // namespace properties
