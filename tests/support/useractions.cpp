#include "support/useractions.h"

#include "grid/spreadgrid.h"
#include "shell/Mat.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// The length of the character at the text's start: a character outside the
// basic plane (an emoji) is two halves that a keyboard sends as one key.
qsizetype firstCharacter(QStringView text)
{
    return text.size() > 1 && text.front().isHighSurrogate() && text[1].isLowSurrogate() ? 2 : 1;
}

void typeKeys(QWidget* target, QStringView text)
{
    while (!text.isEmpty()) {
        const qsizetype n = firstCharacter(text);
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text.left(n).toString(), Qt::NoModifier);
        text = text.mid(n);
    }
}

QPoint centreOf(QAbstractItemView* view, int row, int column)
{
    const QModelIndex index = view->model()->index(row, column);
    view->scrollTo(index);
    return view->visualRect(index).center();
}

} // namespace

void type(QWidget* field, const QString& text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    typeKeys(field, text);
}

void click(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton);
}

void click(QAbstractItemView* view, int row, int column)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOf(view, row, column));
}

void doubleClick(QAbstractItemView* view, int row, int column)
{
    // A double click comes after the press of a first click, as from a mouse.
    const QPoint at = centreOf(view, row, column);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

void press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(control, key, modifiers);
}

namespace {

// The grid's window shown and made the active one; false when it did not
// become active.
bool activateWindowOf(grid::SpreadGrid* grid)
{
    QWidget* window = grid->window();
    if (!window->isVisible())
        window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// Types into the cell of the active window's grid; true when its editor took the text.
bool typeIntoCell(grid::SpreadGrid* grid, int col, int row, const QString& text)
{
    grid->setFocus();
    bool typed = grid->SetActiveCell(col, row);
    if (typed && !text.isEmpty()) {
        const qsizetype first = firstCharacter(text);
        typeKeys(grid, QStringView(text).left(first));
        QWidget* editor = QApplication::focusWidget();
        typed = editor && editor != grid;
        if (typed)
            typeKeys(editor, QStringView(text).mid(first));
    }
    return typed;
}

} // namespace

bool typeIntoOpenCell(grid::SpreadGrid* grid, int col, int row, const QString& text)
{
    return activateWindowOf(grid) && typeIntoCell(grid, col, row, text);
}

bool typeInCell(grid::SpreadGrid* grid, int col, int row, const QString& text, Qt::Key leaveWith)
{
    if (!activateWindowOf(grid))
        return false;
    const bool typed = typeIntoCell(grid, col, row, text);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : grid, leaveWith);
    // Enter commits the editor on the next turn of the event loop.
    QCoreApplication::processEvents();
    return typed;
}

// Chooses the child window named `title` under "&Gluggar": by mouse (a click
// on the menu and one on the item) or by keyboard (Alt+G, then the item's
// number). The menu lists the windows anew each time it opens: the item is
// looked for once it is open.
bool chooseUnderGluggar(shell::Mat& mat, const QString& title, bool keyboard)
{
    QMenu* gluggar = mat.mnuGluggar;
    QApplication::setActiveWindow(&mat);
    if (keyboard) {
        QTest::keyClick(&mat, Qt::Key_G, Qt::AltModifier);
    } else {
        QMenuBar* bar = mat.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(gluggar->menuAction()).center());
    }
    if (!QTest::qWaitFor([gluggar] { return gluggar->isVisible(); }))
        return false;
    QAction* item = nullptr;
    for (QAction* a : gluggar->actions())
        if (a->text().endsWith(u' ' + title))
            item = a;
    if (!item) {
        gluggar->close();
        return false;
    }
    if (keyboard)
        QTest::keyClick(gluggar, Qt::Key(Qt::Key_0 + item->text().section(u' ', 0, 0).remove(u'&').toInt()));
    else
        QTest::mouseClick(gluggar, Qt::LeftButton, {}, gluggar->actionGeometry(item).center());
    return QTest::qWaitFor([gluggar] { return !gluggar->isVisible(); });
}
