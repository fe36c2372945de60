#pragma once

#include "grid/spreadgrid.h"

#include <QApplication>
#include <QTest>

// Places on a grid, for tests that click and type into it.

// Shows the widget and makes its window the active one.
inline void showActive(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(w.window());
    QVERIFY(QTest::qWaitForWindowActive(w.window()));
}

// The cell (row, col) in the grid's viewport.
inline QRect cellRect(grid::SpreadGrid& g, int row, int col)
{
    return g.visualRect(g.model()->index(row - 1, col - 1));
}

// The texts of column `col` in the rows shown, in order.
inline QStringList shownTexts(grid::SpreadGrid& g, int col)
{
    QStringList out;
    for (int row = 1; row <= g.MaxRows(); ++row)
        if (!g.isRowHidden(row - 1))
            out << g.GetText(col, row);
    return out;
}

inline QPoint cellCentre(grid::SpreadGrid& g, int row, int col)
{
    return cellRect(g, row, col).center();
}
