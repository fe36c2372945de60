#pragma once

#include <QString>
#include <Qt>

class QAbstractItemView;
class QWidget;

namespace grid {
class SpreadGrid;
}
namespace shell {
class Mat;
}

// What a user does in a window, for every test to act the same way.

// Types into a field, replacing what it held: the field gets the focus, its
// text is selected and deleted, then each character is one key press (also
// the characters QTest::keyClicks cannot send).
void type(QWidget* field, const QString& text);
// A click with the left mouse button on a button or any other control.
void click(QWidget* control);
// A click, or a double click, on line `row` of a list (its cell in
// `column` of a table or a tree; top-level lines of a tree).
void click(QAbstractItemView* view, int row, int column = 0);
void doubleClick(QAbstractItemView* view, int row, int column = 0);
// A key press on a control (Escape, Enter, Alt+D).
void press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types into the cell (col, row) of a grid and leaves it with Tab or Enter:
// the grid's window is made active, the cell becomes the active cell, the
// first key opens its editor and the leaving key commits it. False when the
// cell could not be made active (a refused move) or was not opened for
// editing (a locked cell); the leaving key is pressed either way.
bool typeInCell(grid::SpreadGrid* grid, int col, int row, const QString& text,
                Qt::Key leaveWith = Qt::Key_Tab);
// The same, but the cell is not left: its editor stays open with the text
// in it, as the user leaves it to click something else.
bool typeIntoOpenCell(grid::SpreadGrid* grid, int col, int row, const QString& text);

// Chooses the child window named `title` under "&Gluggar": by mouse (a click
// on the menu and one on the item) or by keyboard (Alt+G, then the item's
// number). False when the menu did not open or does not list the window.
bool chooseUnderGluggar(shell::Mat& mat, const QString& title, bool keyboard);
