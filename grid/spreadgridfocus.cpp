#include "grid/focusleave.h"
#include "forms/focusleave.h"
#include "grid/spreadgrid.h"

#include <QApplication>
#include <QDrag>
#include <QFocusEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>

// The grid's scrolling position, the leave-cell step of the focus leaving
// the grid, and the row drag of the right mouse button.
namespace grid {

int SpreadGrid::LeftCol() const
{
    const int first = horizontalHeader()->logicalIndexAt(0);
    return first < 0 ? 1 : first + 1;
}

void SpreadGrid::setLeftCol(int col)
{
    if (col < 1 || col > MaxCols())
        return;
    // The grid scrolls by whole columns: the bar counts the shown columns
    // before the first one in view.
    int shown = 0;
    for (int c = 0; c < col - 1; ++c)
        if (!isColumnHidden(c))
            ++shown;
    QScrollBar* bar = horizontalScrollBar();
    if (horizontalScrollMode() == ScrollPerPixel)
        bar->setValue(horizontalHeader()->sectionPosition(col - 1));
    else
        bar->setValue(std::min(shown, bar->maximum()));
}

int SpreadGrid::TopRow() const
{
    const int first = verticalHeader()->logicalIndexAt(0);
    return first < 0 ? 1 : first + 1;
}

void SpreadGrid::setTopRow(int row)
{
    if (row < 1 || row > MaxRows())
        return;
    // The scroll range follows the rows only once the view has laid them
    // out: a grid filled a moment ago has not yet.
    if (verticalScrollBar()->maximum() == 0)
        doItemsLayout();
    if (verticalScrollMode() == ScrollPerPixel) {
        verticalScrollBar()->setValue(verticalHeader()->sectionPosition(row - 1));
        return;
    }
    // The bar counts the shown rows before the first one in view.
    int shown = 0;
    for (int r = 0; r < row - 1; ++r)
        if (!isRowHidden(r))
            ++shown;
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(std::min(shown, bar->maximum()));
}

QString SpreadGrid::rowDragFormat()
{
    return QStringLiteral("application/x-korvale-grid-row");
}

void leaveOnFocusLoss(SpreadGrid& grid)
{
    if (!grid.LeaveCellOnFocusOut() || grid.leftGrid() || !grid.currentIndex().isValid())
        return;
    QWidget* next = QApplication::focusWidget();
    if (!next || next == &grid || grid.isAncestorOf(next) || next->window() != grid.window())
        return;
    const int col = grid.currentIndex().column() + 1;
    bool cancel = false;
    emit grid.LeaveCell(col, grid.currentIndex().row() + 1, col, -1, cancel);
    if (cancel)
        QTimer::singleShot(0, &grid, [g = &grid] { g->setFocus(Qt::OtherFocusReason); });
}

bool SpreadGrid::leaveGrid()
{
    commitOpenEditor();
    if (!currentIndex().isValid())
        return true;
    const int col = currentIndex().column() + 1;
    bool cancel = false;
    emit LeaveCell(col, currentIndex().row() + 1, col, -1, cancel);
    m_leftGrid = !cancel;
    return !cancel;
}

void SpreadGrid::focusInEvent(QFocusEvent* event)
{
    // The focus coming back with its window (after a box the leave showed)
    // is no return to the grid.
    if (event->reason() != Qt::ActiveWindowFocusReason)
        m_leftGrid = false;
    QTableView::focusInEvent(event);
}

void SpreadGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    // A cell's own editor, and another window (a picker or box the grid
    // opened, a pop-up), are not a leave of the grid.
    if (!forms::fieldLeft(event))
        return;
    leaveOnFocusLoss(*this);
}

void SpreadGrid::dragRow(const QModelIndex& cell)
{
    if (cell != currentIndex() && !SetActiveCell(cell.column() + 1, cell.row() + 1))
        return;
    auto* data = new QMimeData;
    data->setData(rowDragFormat(), QByteArray::number(cell.row() + 1));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

} // namespace grid
