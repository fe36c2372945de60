/*
 * Sets up a named grid for the property windows, applying the column table before the row count,
 * and returns it to the caller.
 */
#include "properties/propertygrids.h"

#include "forms/formframe.h"
#include "grid/spreadgrid.h"

#include <QHeaderView>

namespace properties {

grid::SpreadGrid* listaTafla(QWidget* parent, const QString& nafn, grid::GridColumns dalkar, int radir)
{
    auto* g = forms::control<grid::SpreadGrid>(parent, nafn);
    grid::setUpGrid(*g, dalkar);
    g->setMaxRows(radir);
    g->verticalHeader()->setVisible(false);
    return g;
}

} // namespace properties
