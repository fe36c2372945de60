#pragma once

#include <QKeyCombination>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <set>

namespace grid {

class SpreadGrid;

// The rules every editable grid shares, kept once for a grid:
//
// - a change the user makes marks the cell's row as changed;
// - when the cursor leaves a cell of a changed row, the window's cell check
//   runs; a refused cell keeps the cursor (the check tells the user why);
// - when the cursor then goes to another row (or moves on past the last
//   cell), the changed row is stored with the window's save; a refused save
//   keeps the row marked and the cursor in it;
// - Alt+D deletes the active row with the window's delete (which asks the
//   user and sends the request); a deleted row is taken out of the grid;
// - "?" in a cell of a column with a picker opens it, and a cell the
//   picker changed marks its row;
// - while a check, save, delete or picker runs (and its message boxes are
//   up), the cursor's moves are not checked or stored again.
//
// - when the grid's window closes, the grid is left before the window's own
//   close step runs: what was typed into an open cell is taken into the
//   cell, and a changed row is stored as leaving it would (through the
//   window's LeaveCell rules where the grid is left as the focus goes); a
//   refused cell or save keeps the window open on that row, except while the
//   program shuts down, which goes on and says that the change is lost.
//
//     RowEditor rows(*sprEigendur);
//     rows.setCellCheck([this](int col, int row) { return athugaReit(col, row); });
//     rows.setRowSave([this](int row) { return vistaLinu(row); });
//     rows.setRowDelete([this](int row) { return eydaLinu(row); });
//     rows.setPicker(3, [this](int col, int row) { veljaKoda(col, row); });
class RowEditor : public QObject {
    Q_OBJECT
public:
    // True when the cell (col, row) may be left as it is.
    using CellCheck = std::function<bool(int col, int row)>;
    // What a row save came to. A bool is one: true stored, false held (not
    // stored; the row stays changed and the cursor in it).
    struct Saved {
        enum Kind { Stored, Held, Dropped };
        Saved(bool stored) : kind(stored ? Stored : Held) {}
        Saved(Kind k) : kind(k) {}
        // Dropped: the server refused the row and said so; the row is let go
        // (the cursor moves on, and the row is stored again only after a new
        // change), yet it was not stored.
        Kind kind;
    };
    // Stores the row.
    using RowSave = std::function<Saved(int row)>;
    // Deletes the row (asking the user first where the window does); true
    // when it was deleted.
    using RowDelete = std::function<bool(int row)>;
    // Lets the user pick a value for the cell (col, row) and writes it there.
    using Picker = std::function<void(int col, int row)>;

    explicit RowEditor(SpreadGrid& grid);
    ~RowEditor() override;

    void setCellCheck(CellCheck check) { m_check = std::move(check); }
    void setRowSave(RowSave save) { m_save = std::move(save); }
    void setRowDelete(RowDelete remove) { m_delete = std::move(remove); }
    void setPicker(int col, Picker picker);
    // The key that deletes the row; Alt+D unless changed.
    void setDeleteKey(QKeyCombination key) { m_deleteKey = key; }
    // A changed row is stored as the cursor leaves any of its cells, not
    // only when it leaves the row (a grid whose rows stand each on its own).
    void setSaveOnCellLeave(bool on) { m_saveOnCellLeave = on; }

    // Rows changed and not stored.
    bool rowChanged(int row) const { return m_changed.count(row) > 0; }
    bool hasUnsavedChanges() const { return !m_changed.empty(); }
    // For changes made by code that the user's change would have made.
    void markRowChanged(int row);
    // Forgets the changes (after a fill or when the window reloads).
    void clearChanges();

    // Checks the active cell and stores the changed rows now, as leaving
    // them would (a window that closes or switches page); true when nothing
    // is left unsaved.
    bool storeChanges();
    // Runs the rules as if the cursor left the cell (col, row) for a cell of
    // row `newRow`: for a row changed by code (a paste) that is to be
    // checked and stored as the user's would. False when it was refused.
    bool leaveCell(int col, int row, int newRow);
    // Stores the row with the row save, the call leaving a changed row
    // makes: for a row a program filled (a workbook read), whatever the
    // change marks say and with no cursor move. True when it was stored.
    bool storeRow(int row);
    // The window keeps the change mark itself (one marker for all its grids)
    // and decides when a row is left: the editor marks no row on a change and
    // stores a row only through storeRow().
    void setWindowMarksChanges(bool on) { m_windowMarks = on; }

    // The editor of the grid, or nullptr when it has none.
    static RowEditor* of(const SpreadGrid& grid);

    // Changed rows this editor stores itself (a grid whose rows the window
    // stores by a command of its own has none).
    bool hasRowsToStore() const { return m_save && hasUnsavedChanges(); }

    // Whether a check, save, delete or picker is running.
    bool busy() const { return m_busy; }
    // While a check or save runs: the row the cursor goes to, -1 when it
    // leaves the grid (or moves on past the last cell, or the changes are
    // stored by storeChanges()).
    int targetRow() const { return m_target; }

    // Stores the changed rows of every grid in `window` (a dialog that
    // closes itself without a close event); false when one was refused.
    static bool storeAll(QWidget* window);
    // Whether any grid of the program has a changed row not stored.
    static bool anyUnsaved();
    // Forgets the changed rows of every grid (the end of a test: its windows
    // close without storing what it left).
    static void forgetAll();

signals:
    void rowStored(int row);
    void rowDeleted(int row);
    // The cursor moved on past the last cell of the changed row `row`, which
    // was checked and stored: the window may take the cursor on to its next
    // row from here.
    void advanced(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Sets the busy flag for one step and clears it after.
    class Busy;

    void onChange(int col, int row);
    void onLeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    void onAdvance(bool forward);
    void onEditMode(int col, int row, bool on, bool changeMade);
    bool leave(int col, int row, bool rowChanges);
    bool save(int row);
    // The window closes: the grid is left and its changed rows stored. What
    // came of it: all stored, something refused but let go, or held.
    enum class Left { Stored, Refused, Held };
    Left leaveForClose();
    bool closing(QEvent* event);
    bool deleteActiveRow();
    bool openPicker();
    void watchWindow();

    QPointer<SpreadGrid> m_grid;
    // The window whose closing stores the changed rows first.
    QPointer<QWidget> m_window;
    CellCheck m_check;
    RowSave m_save;
    RowDelete m_delete;
    std::map<int, Picker> m_pickers;
    std::set<int> m_changed;
    QKeyCombination m_deleteKey{Qt::AltModifier, Qt::Key_D};
    bool m_busy = false;
    bool m_saveOnCellLeave = false;
    bool m_windowMarks = false;
    // A cell check or row save said no since the window's close began.
    bool m_refused = false;
    int m_target = -1;
};

} // namespace grid
