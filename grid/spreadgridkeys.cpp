// The grid's block text (Clip, ClipValue), its edit mode and where the keys
// take the active cell: Enter by EditEnterAction, and the Advance event at
// the ends of the grid.
#include "grid/focusleave.h"
#include "grid/spreadgrid.h"
#include "grid/spreadmodel.h"

namespace grid {

// --- Block text ---------------------------------------------------------------------------

QRect SpreadGrid::clipBlock() const
{
    const int r1 = m_row == -1 ? 1 : m_row;
    const int r2 = m_row == -1 || m_row2 == -1 ? MaxRows() : std::min(m_row2, MaxRows());
    const int c1 = m_col == -1 ? 1 : m_col;
    const int c2 = m_col == -1 || m_col2 == -1 ? MaxCols() : std::min(m_col2, MaxCols());
    if (r1 < 1 || c1 < 1 || r2 < r1 || c2 < c1)
        return QRect();
    return QRect(QPoint(c1, r1), QPoint(c2, r2));
}

QString SpreadGrid::clipText(bool values) const
{
    const QRect block = clipBlock();
    QString text;
    for (int r = block.top(); r <= block.bottom(); ++r) {
        for (int c = block.left(); c <= block.right(); ++c) {
            if (c > block.left())
                text += u'\t';
            text += values ? cellValue(r, c) : cellText(r, c);
        }
        text += u'\r';
    }
    return text;
}

void SpreadGrid::setClipText(const QString& text, bool values)
{
    const QRect block = clipBlock();
    if (block.isNull())
        return;
    int r = block.top();
    qsizetype start = 0;
    while (start < text.size() && r <= block.bottom()) {
        qsizetype end = start;
        while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        const QStringView line = QStringView(text).sliced(start, end - start);
        int c = block.left();
        for (const QStringView cell : line.tokenize(u'\t')) {
            if (c > block.right())
                break;
            if (values)
                setCellValue(r, c, cell.toString());
            else
                storeText(r, c, cell.toString());
            ++c;
        }
        ++r;
        start = end;
        if (start < text.size() && text.at(start) == u'\r')
            ++start;
        if (start < text.size() && text.at(start) == u'\n')
            ++start;
    }
}

QString SpreadGrid::Clip() const
{
    return clipText(false);
}

void SpreadGrid::setClip(const QString& text)
{
    setClipText(text, false);
}

QString SpreadGrid::ClipValue() const
{
    return clipText(true);
}

void SpreadGrid::setClipValue(const QString& text)
{
    setClipText(text, true);
}

// --- Edit mode ------------------------------------------------------------------------------

bool SpreadGrid::EditMode() const
{
    return state() == EditingState;
}

void SpreadGrid::setEditMode(bool on)
{
    if (!on) {
        commitOpenEditor();
        return;
    }
    announceRows();
    if (state() != EditingState && currentIndex().isValid())
        edit(currentIndex(), AllEditTriggers, nullptr);
}

void SpreadGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const QPersistentModelIndex edited = m_editing;
    m_editing = QPersistentModelIndex();
    // Tab and Enter move the active cell here, so that a move past the end
    // of the grid is an Advance and not a new editor in the same cell.
    const bool tab =
        hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    const bool enter = hint == QAbstractItemDelegate::SubmitModelCache;
    QTableView::closeEditor(editor, tab || enter ? QAbstractItemDelegate::NoHint : hint);
    if (edited.isValid())
        emit EditModeChanged(edited.column() + 1, edited.row() + 1, false,
                             rawText(edited.row() + 1, edited.column() + 1) != m_editStartText);
    if (tab)
        moveActive(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, true);
    else if (enter)
        enterMove();
    else if (edited.isValid())
        // The editor closes as the focus goes to another control: that leaves the grid.
        leaveOnFocusLoss(*this);
}

// --- Moves by the keys ------------------------------------------------------------------------

// 1 when the move goes forward past the last cell, -1 backward before the
// first one, 0 otherwise; `to` is where the view's own move would go.
int SpreadGrid::pastEnd(CursorAction action, const QModelIndex& from, const QModelIndex& to) const
{
    const bool stays = !to.isValid() || to == from;
    const bool wrapsBack =
        to.isValid() && (to.row() < from.row() || (to.row() == from.row() && to.column() < from.column()));
    const bool wrapsOn =
        to.isValid() && (to.row() > from.row() || (to.row() == from.row() && to.column() > from.column()));
    switch (action) {
    case MoveNext:
        return stays || wrapsBack ? 1 : 0;
    case MovePrevious:
        return stays || wrapsOn ? -1 : 0;
    case MoveDown:
        return stays ? 1 : 0;
    case MoveUp:
        return stays ? -1 : 0;
    default:
        return 0;
    }
}

// Moves the active cell as the key would (asking LeaveCell, or raising
// Advance at the ends) and opens the next editor when asked.
void SpreadGrid::moveActive(CursorAction action, bool editNext)
{
    const QModelIndex next = moveCursor(action, Qt::NoModifier);
    if (next.isValid() && next != currentIndex()) {
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
        if (selectionBehavior() == SelectRows)
            flags |= QItemSelectionModel::Rows;
        selectionModel()->setCurrentIndex(next, flags);
        scrollTo(next);
        if (editNext && currentIndex() == next)
            edit(next, AllEditTriggers, nullptr);
    }
    m_moveApproved = false;
}

void SpreadGrid::enterMove()
{
    switch (m_enterAction) {
    case EditEnterActionUp:
        return moveActive(MoveUp, false);
    case EditEnterActionDown:
        return moveActive(MoveDown, false);
    case EditEnterActionLeft:
        return moveActive(MoveLeft, false);
    case EditEnterActionRight:
        return moveActive(MoveRight, false);
    case EditEnterActionNext:
        return moveActive(MoveNext, false);
    case EditEnterActionPrevious:
        return moveActive(MovePrevious, false);
    case EditEnterActionNextRow: {
        const QModelIndex current = currentIndex();
        if (!current.isValid())
            return;
        if (current.row() + 1 >= model()->rowCount()) {
            emit Advance(true);
            return;
        }
        SetActiveCell(1, current.row() + 2);
        return;
    }
    default:
        return;
    }
}

} // namespace grid
