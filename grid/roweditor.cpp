#include "grid/roweditor.h"

#include "grid/spreadgrid.h"

#include "core/endprogram.h"
#include "forms/msgbox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>

#include <algorithm>
#include <vector>

namespace grid {

class RowEditor::Busy {
public:
    explicit Busy(RowEditor& editor) : m_editor(editor), m_was(editor.m_busy) { editor.m_busy = true; }
    ~Busy() { m_editor.m_busy = m_was; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    RowEditor& m_editor;
    bool m_was;
};

namespace {

std::vector<RowEditor*>& liveEditors()
{
    static std::vector<RowEditor*> editors;
    return editors;
}

// The form the grid sits in: a child window (the widget of its sub-window)
// or a dialog.
QWidget* formOf(QWidget* widget)
{
    while (widget->parentWidget() && !widget->isWindow() &&
           !qobject_cast<QMdiSubWindow*>(widget->parentWidget()))
        widget = widget->parentWidget();
    return widget;
}

// Tells the user that a change refused while the program shuts down is
// lost: the program goes on ending over it, and the save's own word may
// stand in the status panel alone.
void tellLostOnShutDown()
{
    forms::iMsgBox(QStringLiteral("Óvistaðar breytingar glatast."), forms::vbExclamation);
}

} // namespace

RowEditor::RowEditor(SpreadGrid& grid) : QObject(&grid), m_grid(&grid)
{
    liveEditors().push_back(this);
    // The end after a lost connection says whether edits were lost.
    static const bool told = [] {
        core::setUnsavedEditsCheck(&RowEditor::anyUnsaved);
        return true;
    }();
    Q_UNUSED(told);
    connect(&grid, &SpreadGrid::Change, this, &RowEditor::onChange);
    connect(&grid, &SpreadGrid::LeaveCell, this, &RowEditor::onLeaveCell, Qt::DirectConnection);
    connect(&grid, &SpreadGrid::Advance, this, &RowEditor::onAdvance);
    connect(&grid, &SpreadGrid::EditModeChanged, this, &RowEditor::onEditMode);
    grid.installEventFilter(this);
}

RowEditor::~RowEditor()
{
    std::erase(liveEditors(), this);
}

bool RowEditor::anyUnsaved()
{
    return std::ranges::any_of(liveEditors(), [](const RowEditor* e) { return e->hasRowsToStore(); });
}

void RowEditor::forgetAll()
{
    for (RowEditor* e : liveEditors())
        e->clearChanges();
}

bool RowEditor::storeAll(QWidget* window)
{
    if (!window)
        return true;
    for (RowEditor* editor : window->findChildren<RowEditor*>())
        if (editor->hasRowsToStore() && !editor->storeChanges())
            return false;
    return true;
}

void RowEditor::watchWindow()
{
    if (m_window || !m_grid)
        return;
    m_window = formOf(m_grid);
    m_window->installEventFilter(this);
}

void RowEditor::setPicker(int col, Picker picker)
{
    if (picker)
        m_pickers[col] = std::move(picker);
    else
        m_pickers.erase(col);
}

void RowEditor::markRowChanged(int row)
{
    if (row < 1)
        return;
    m_changed.insert(row);
    watchWindow();
}

void RowEditor::clearChanges()
{
    m_changed.clear();
}

void RowEditor::onChange(int, int row)
{
    if (!m_windowMarks)
        markRowChanged(row);
}

RowEditor* RowEditor::of(const SpreadGrid& grid)
{
    for (RowEditor* e : liveEditors())
        if (e->m_grid == &grid)
            return e;
    return nullptr;
}

void RowEditor::onLeaveCell(int col, int row, int, int newRow, bool& cancel)
{
    // A move made while a check or save runs (the save's own refill, or a
    // click while its message box is up) is neither checked nor stored.
    if (m_busy)
        return;
    m_target = newRow;
    if (!leave(col, row, newRow != row))
        cancel = true;
}

void RowEditor::onAdvance(bool forward)
{
    if (!forward || m_busy || !m_grid)
        return;
    const int row = m_grid->ActiveRow();
    if (!rowChanged(row))
        return;
    m_target = -1;
    if (leave(m_grid->ActiveCol(), row, true))
        emit advanced(row);
}

bool RowEditor::leaveCell(int col, int row, int newRow)
{
    if (m_busy)
        return false;
    m_target = newRow;
    return leave(col, row, newRow != row);
}

// The cell (col, row) is being left, and with `leavingRow` its row too:
// checks the cell and stores the row when it is changed. False keeps the cursor.
bool RowEditor::leave(int col, int row, bool leavingRow)
{
    if (!rowChanged(row))
        return true;
    const Busy busy(*this);
    if (m_check && !m_check(col, row)) {
        m_refused = true;
        return false;
    }
    if ((!leavingRow && !m_saveOnCellLeave) || !m_save)
        return true;
    return save(row);
}

bool RowEditor::storeRow(int row)
{
    if (m_busy || !m_save || !m_grid || row < 1 || row > m_grid->MaxRows())
        return false;
    const Busy busy(*this);
    return save(row);
}

// The row save, while busy: the row is no longer changed once it was stored
// (or let go after the server's refusal). False keeps the cursor in the row.
bool RowEditor::save(int row)
{
    const Saved saved = m_save(row);
    if (saved.kind != Saved::Stored)
        m_refused = true;
    if (saved.kind == Saved::Held)
        return false;
    m_changed.erase(row);
    if (saved.kind == Saved::Stored)
        emit rowStored(row);
    return true;
}

bool RowEditor::storeChanges()
{
    if (m_busy || !m_grid)
        return false;
    m_grid->setEditMode(false);
    m_target = -1;
    if (!leave(m_grid->ActiveCol(), m_grid->ActiveRow(), true))
        return false;
    const std::set<int> others = m_changed;
    for (const int row : others) {
        const Busy busy(*this);
        if (!m_save || !save(row)) {
            if (m_grid)
                m_grid->SetActiveCell(m_grid->ActiveCol(), row);
            return false;
        }
    }
    return true;
}

void RowEditor::onEditMode(int, int, bool on, bool)
{
    if (!on || !m_grid)
        return;
    // What is typed here is stored before the window's close step, whatever
    // the cell's row held before.
    watchWindow();
    // Keys typed into the open editor reach the filter too.
    if (QWidget* editor = m_grid->indexWidget(m_grid->currentIndex()))
        editor->installEventFilter(this);
}

RowEditor::Left RowEditor::leaveForClose()
{
    m_refused = false;
    if (!m_grid || m_busy)
        return Left::Stored;
    const bool editing = m_grid->EditMode();
    const QWidget* focus = QApplication::focusWidget();
    const bool inGrid = focus && (focus == m_grid || m_grid->isAncestorOf(focus));
    // A grid whose rules leave it as the focus goes is left so now, before
    // the window goes and its focus with it: those rules store the row.
    bool held = false;
    if (m_grid->LeaveCellOnFocusOut() && (editing || inGrid))
        held = !m_grid->leaveGrid();
    else
        m_grid->setEditMode(false);
    if (!held && hasRowsToStore())
        held = !storeChanges();
    if (held)
        return Left::Held;
    return m_refused ? Left::Refused : Left::Stored;
}

// The grid's window closes: true when the close is refused here.
bool RowEditor::closing(QEvent* event)
{
    if (core::endRequested())
        return false;
    const Left left = leaveForClose();
    if (left == Left::Stored)
        return false;
    // The program's shut-down goes on over a refusal, and says that the
    // change is lost (the refusal has said why).
    if (core::shutDownBegun()) {
        tellLostOnShutDown();
        return false;
    }
    if (left == Left::Refused)
        return false;
    // A refused cell or save keeps the window open on the row.
    event->ignore();
    if (m_grid) {
        m_grid->keepFocusLeave();
        m_grid->setFocus();
    }
    return true;
}

bool RowEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && watched == m_window)
        return closing(event);
    if (event->type() != QEvent::KeyPress || !m_grid)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (m_delete && key->key() == m_deleteKey.key() && modifiers == m_deleteKey.keyboardModifiers()) {
        deleteActiveRow();
        return true;
    }
    if (key->text() == QLatin1String("?") && openPicker())
        return true;
    return QObject::eventFilter(watched, event);
}

bool RowEditor::deleteActiveRow()
{
    if (m_busy)
        return false;
    const int row = m_grid->ActiveRow();
    if (row < 1 || row > m_grid->MaxRows())
        return false;
    const Busy busy(*this);
    m_grid->setEditMode(false);
    if (!m_delete(row))
        return false;
    const int oldRow = m_grid->Row(), oldRow2 = m_grid->Row2();
    const bool oldBlock = m_grid->BlockMode();
    m_grid->setBlockMode(false);
    m_grid->setRow(row);
    m_grid->setAction(SpreadGrid::ActionDeleteRow);
    m_grid->setRow(oldRow);
    m_grid->setRow2(oldRow2);
    m_grid->setBlockMode(oldBlock);
    // The rows below moved up one.
    std::set<int> changed;
    for (const int r : m_changed)
        if (r != row)
            changed.insert(r > row ? r - 1 : r);
    m_changed = std::move(changed);
    emit rowDeleted(row);
    return true;
}

bool RowEditor::openPicker()
{
    if (m_busy)
        return false;
    const int row = m_grid->ActiveRow();
    const int col = m_grid->ActiveCol();
    const auto picker = m_pickers.find(col);
    if (picker == m_pickers.end() || !m_grid->cellEditable(row, col))
        return false;
    const Busy busy(*this);
    m_grid->setEditMode(false);
    const QString before = m_grid->rawText(row, col);
    picker->second(col, row);
    if (m_grid && m_grid->rawText(row, col) != before)
        markRowChanged(row);
    return true;
}

} // namespace grid
