// The grid's block text, its edit mode, where the keys take the active cell
// (Enter, Advance at the ends), the right button and the palette.
#include "forms/windowroutines.h"
#include "grid/spreadgrid.h"
#include "support/dialoganswerer.h"
#include "support/gridhelpers.h"
#include "support/testenv.h"
#include "support/testhelpers.h"
#include "support/useractions.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using grid::SpreadGrid;

namespace {

void setBlock(SpreadGrid& g, int row, int col, int row2, int col2)
{
    g.setRow(row);
    g.setCol(col);
    g.setRow2(row2);
    g.setCol2(col2);
}

// A 5 x 5 grid whose columns 2 to 5 are text, a number with one decimal, a
// date and a list.
void setUpKinds(SpreadGrid& g)
{
    g.setMaxRows(5);
    g.setMaxCols(5);
    g.setRow(-1);
    g.setCol(3);
    g.setCellType(SpreadGrid::CellTypeFloat);
    g.setTypeNumberDecPlaces(1);
    g.setCol(4);
    g.setCellType(SpreadGrid::CellTypeDate);
    g.setCol(5);
    g.setCellType(SpreadGrid::CellTypeComboBox);
    g.setTypeComboBoxList(QStringLiteral("Já\tNei\tVeit ekki"));
}

} // namespace

class TestSpreadGridKeys : public QObject {
    Q_OBJECT
private slots:
    // A 3 x 4 block out and back in, as shown texts and as values, lands in
    // another place of the grid the same.
    void clipRoundTrip_data()
    {
        QTest::addColumn<bool>("values");
        QTest::addColumn<QString>("expected");
        QTest::newRow("texts") << false
                               << QStringLiteral("Ás\t12,5\t01.02.2024\tNei\r"
                                                 "\t-3,0\t\tJá\r"
                                                 "Þórshöfn\t\t31.12.1999\t\r");
        QTest::newRow("values") << true
                                << QStringLiteral("Ás\t12.5\t20240201\t1\r"
                                                  "\t-3.0\t\t0\r"
                                                  "Þórshöfn\t\t19991231\t\r");
    }

    void clipRoundTrip()
    {
        QFETCH(bool, values);
        QFETCH(QString, expected);
        TestEnvironment env;
        SpreadGrid g;
        setUpKinds(g);
        g.setRowTexts(
            1,
            {QStringLiteral("Ás"), QStringLiteral("12,5"), QStringLiteral("20240201"), QStringLiteral("Nei")},
            2);
        g.setRowTexts(2, {QString(), QStringLiteral("-3"), QString(), QStringLiteral("Já")}, 2);
        g.setRowTexts(3, {QStringLiteral("Þórshöfn"), QString(), QStringLiteral("31.12.1999"), QString()}, 2);

        setBlock(g, 1, 2, 3, 5);
        const QString out = values ? g.ClipValue() : g.Clip();
        QCOMPARE(out, expected);

        // Into rows 3 to 5 of a second grid, with the rows ended by line feeds.
        SpreadGrid h;
        setUpKinds(h);
        h.SetText(1, 4, QStringLiteral("kyrrt")); // outside the block: kept
        setBlock(h, 3, 2, 5, 5);
        QString in = out;
        in.replace(u'\r', u'\n');
        values ? h.setClipValue(in) : h.setClip(in);
        for (int r = 1; r <= 3; ++r)
            for (int c = 2; c <= 5; ++c)
                QCOMPARE(h.GetText(c, r + 2), g.GetText(c, r));
        QCOMPARE(h.GetText(1, 4), QStringLiteral("kyrrt"));
        QCOMPARE(values ? h.ClipValue() : h.Clip(), expected);
    }

    // Text beyond the block is left out; cells the text does not reach keep theirs.
    void clipIntoSmallerBlock()
    {
        TestEnvironment env;
        SpreadGrid g(3, 3);
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c)
                g.SetText(c, r, QStringLiteral("x"));
        setBlock(g, 1, 1, 2, 2);
        g.setClip(QStringLiteral("a\tb\tc\r\nd\r\ne\tf\r\n"));
        QCOMPARE(g.GetText(1, 1), QStringLiteral("a"));
        QCOMPARE(g.GetText(2, 1), QStringLiteral("b"));
        QCOMPARE(g.GetText(3, 1), QStringLiteral("x"));
        QCOMPARE(g.GetText(1, 2), QStringLiteral("d"));
        QCOMPARE(g.GetText(2, 2), QStringLiteral("x"));
        QCOMPARE(g.GetText(1, 3), QStringLiteral("x"));
        // One whole row, as the row savers read it.
        setBlock(g, 2, 1, 2, -1);
        QCOMPARE(g.Clip(), QStringLiteral("d\tx\tx\r"));
    }

    // Deleting a row moves the rows below up with their texts and formats;
    // a block that covered the rows covers the rows that are left.
    void deleteRow()
    {
        TestEnvironment env;
        SpreadGrid g(4, 2);
        for (int r = 1; r <= 4; ++r)
            g.SetText(1, r, QString::number(r));
        setBlock(g, 1, 2, 4, 2);
        g.setBlockMode(true);
        g.setLock(true); // every row there is, in column 2
        g.setBlockMode(false);
        g.setRow(3);
        g.setCol(-1);
        g.setForeColor(grid::QBColor(12));
        g.setRow(2);
        g.setCol(1);
        QVERIFY(g.setAction(SpreadGrid::ActionDeleteRow));
        QCOMPARE(g.MaxRows(), 3);
        QCOMPARE(g.GetText(1, 2), QStringLiteral("3"));
        QCOMPARE(g.GetText(1, 3), QStringLiteral("4"));
        QCOMPARE(g.cellForeColor(2, 1), grid::QBColor(12));
        QVERIFY(!g.cellForeColor(3, 1).isValid());
        QVERIFY(g.cellLocked(3, 2));
        g.setMaxRows(4);
        QVERIFY(!g.cellLocked(4, 2));
        QCOMPARE(g.model()->rowCount(), 4);
    }

    // The value of a list cell is the position of its item.
    void listValue()
    {
        TestEnvironment env;
        SpreadGrid g;
        setUpKinds(g);
        g.setRow(2);
        g.setCol(5);
        g.setValue(QStringLiteral("2"));
        QCOMPARE(g.Text(), QStringLiteral("Veit ekki"));
        QCOMPARE(g.Value(), QStringLiteral("2"));
        QCOMPARE(g.TypeComboBoxCurSel(), 2);
        g.setText(QStringLiteral("Já"));
        QCOMPARE(g.Value(), QStringLiteral("0"));
        g.setValue(QStringLiteral("7")); // no such item
        QCOMPARE(g.Text(), QString());
        QCOMPARE(g.Value(), QString());
    }

    // Moving past the ends of the grid by the keys raises Advance and leaves
    // the active cell; LeaveCell is not asked.
    void advance_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<int>("advance"); // 1 forward, -1 backward, 0 none
        QTest::addColumn<QPoint>("active");

        QTest::newRow("tab in the last cell")
            << 3 << 3 << int(Qt::Key_Tab) << 0 << false << 1 << QPoint(3, 3);
        QTest::newRow("tab from an editor") << 3 << 3 << int(Qt::Key_Tab) << 0 << true << 1 << QPoint(3, 3);
        QTest::newRow("down on the last row")
            << 3 << 1 << int(Qt::Key_Down) << 0 << false << 1 << QPoint(1, 3);
        QTest::newRow("back tab in the first cell")
            << 1 << 1 << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << false << -1 << QPoint(1, 1);
        QTest::newRow("up on row 1") << 1 << 2 << int(Qt::Key_Up) << 0 << false << -1 << QPoint(2, 1);
        QTest::newRow("tab at a row's end") << 2 << 3 << int(Qt::Key_Tab) << 0 << false << 0 << QPoint(1, 3);
        QTest::newRow("tab from an editor inside")
            << 2 << 3 << int(Qt::Key_Tab) << 0 << true << 0 << QPoint(1, 3);
    }

    void advance()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, editing);
        QFETCH(int, advance);
        QFETCH(QPoint, active);
        TestEnvironment env;
        SpreadGrid g(3, 3);
        showActive(g);
        g.setFocus();
        QVERIFY(g.SetActiveCell(col, row));
        QSignalSpy advances(&g, &SpreadGrid::Advance);
        int leaves = 0;
        connect(&g, &SpreadGrid::LeaveCell, &g, [&](int, int, int, int, bool&) { ++leaves; });
        QWidget* target = &g;
        if (editing) {
            g.setEditMode(true);
            QVERIFY(g.EditMode());
            target = QApplication::focusWidget();
        }
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(advances.size(), advance == 0 ? 0 : 1);
        if (advance != 0)
            QCOMPARE(advances.first().first().toBool(), advance > 0);
        QCOMPARE(leaves, advance == 0 ? 1 : 0);
        QCOMPARE(QPoint(g.ActiveCol(), g.ActiveRow()), active);
    }

    // Down from an editor on the last row: the window that stores the row
    // on Advance finds the typed text in the cell.
    void typedTextBeforeAdvance()
    {
        TestEnvironment env;
        SpreadGrid g(2, 2);
        showActive(g);
        g.setFocus();
        QVERIFY(g.SetActiveCell(2, 2));
        QString seen;
        connect(&g, &SpreadGrid::Advance, &g, [&](bool) { seen = g.GetText(2, 2); });
        QTest::keyClick(&g, '3');
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("50"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(seen, QStringLiteral("350"));
    }

    // A character the server's code page cannot carry is refused as it is
    // typed or pasted, in a field and in a grid cell: one message names it
    // (a paste is one message, an emoji one character, not half of one),
    // and the field keeps what it had. Icelandic letters and the code
    // page's own characters are taken.
    void uncarriedCharacters_data()
    {
        QTest::addColumn<bool>("cell");
        QTest::addColumn<QString>("how"); // "typed", "pasted" (Ctrl+V) or "menu" (the field's own menu)
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refused"); // the character named; empty: all taken
        const QList<QPair<QString, QString>> texts{
            {QStringLiteral("Kőrösi€"), QStringLiteral("ő")},
            {QStringLiteral("Čapek"), QStringLiteral("Č")},
            {QStringLiteral("Wałesa"), QStringLiteral("ł")},
            {QStringLiteral("Hús 東"), QStringLiteral("東")},
            {QStringLiteral("Þak \U0001F600"), QStringLiteral("\U0001F600")},
            {QStringLiteral("áðéíóúýþæöÁÐÉÍÓÚÝÞÆÖ „5“ – 50 € … ŠŽŒ™"), QString()},
        };
        for (const bool cell : {false, true})
            for (const char* how : {"typed", "pasted", "menu"})
                for (const auto& [text, refused] : texts)
                    QTest::addRow("%s %s, %s", how, cell ? "in a cell" : "in a field",
                                  refused.isEmpty() ? "Icelandic" : qPrintable(refused))
                        << cell << QString::fromLatin1(how) << text << refused;
    }
    void uncarriedCharacters()
    {
        QFETCH(bool, cell);
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, refused);
        TestEnvironment env;
        CheckedAnswerer answerer;
        QWidget window;
        auto* field = new QLineEdit(&window);
        auto* g = new SpreadGrid(3, 3, &window);
        g->move(0, 40);
        showActive(window);
        QWidget* target = field;
        if (cell) {
            g->setFocus();
            QVERIFY(g->SetActiveCell(2, 2));
            QTest::keyClick(g, Qt::Key_H);
            target = QApplication::focusWidget();
            QVERIFY(qobject_cast<QLineEdit*>(target));
        }
        const QString before = QStringLiteral("Hús ");
        type(target, before);
        QString expected = before + text;
        if (!refused.isEmpty()) {
            answerer.pushClick(Ok);
            // Typed, only the refused key is lost; pasted, all of the paste.
            expected = how == QLatin1String("typed") ? QString(expected).remove(refused) : before;
        }
        if (how == QLatin1String("typed")) {
            // Each key to where the focus is: a grid's editor is opened
            // again after the box, with the cell's text.
            for (qsizetype i = 0; i < text.size();) {
                const qsizetype n = text[i].isHighSurrogate() ? 2 : 1;
                QTest::sendKeyEvent(QTest::Click, window.focusWidget(), Qt::Key_unknown, text.mid(i, n),
                                    Qt::NoModifier);
                i += n;
            }
        } else {
            QGuiApplication::clipboard()->setText(text);
            if (how == QLatin1String("pasted")) {
                press(target, Qt::Key_V, Qt::ControlModifier);
            } else {
                QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
                QApplication::sendEvent(target, &menuKey);
                // The menu deletes itself once closed, possibly while the box is up.
                const QPointer<QMenu> menu = target->findChild<QMenu*>();
                QVERIFY(menu);
                // The menu's items carry their keys after a tab.
                const QString keys = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
                QAction* paste = nullptr;
                for (QAction* a : menu->actions())
                    if (a->text().endsWith(keys))
                        paste = a;
                QVERIFY(paste);
                paste->trigger();
                if (menu)
                    menu->close();
            }
        }
        QString got;
        if (cell) {
            press(window.focusWidget(), Qt::Key_Tab);
            got = g->GetText(2, 2);
        } else {
            got = field->text();
        }
        QCOMPARE(got, expected);
        QCOMPARE(answerer.shown().size(), refused.isEmpty() ? 0 : 1);
        if (!refused.isEmpty())
            QCOMPARE(answerer.shown()[0].text, QStringLiteral("Stafurinn ") + refused + QStringLiteral(" er ekki leyfður"));
    }

    // A list cell holding a text that is no item of its list keeps it when
    // its list is opened and left without a choice.
    void listLeftWithoutAChoice()
    {
        TestEnvironment env;
        SpreadGrid g;
        setUpKinds(g);
        g.SetText(5, 2, QStringLiteral("01"));
        showActive(g);
        g.setFocus();
        QVERIFY(g.SetActiveCell(5, 2));
        QSignalSpy changes(&g, &SpreadGrid::Change);
        QTest::keyClick(&g, Qt::Key_F2);
        QVERIFY(qobject_cast<QComboBox*>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(g.GetText(5, 2), QStringLiteral("01"));
        QCOMPARE(changes.size(), 0);
    }

    // A window that moves the active cell while it handles Advance (on to a
    // row it added) keeps it there, whether the key came to the grid or to
    // an open editor.
    void advanceMovedByTheWindow_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("grid") << false;
        QTest::newRow("editor") << true;
    }

    void advanceMovedByTheWindow()
    {
        QFETCH(bool, editing);
        TestEnvironment env;
        SpreadGrid g(2, 3);
        showActive(g);
        g.setFocus();
        QVERIFY(g.SetActiveCell(3, 2));
        connect(&g, &SpreadGrid::Advance, &g, [&g](bool) {
            g.setMaxRows(3);
            QVERIFY(g.SetActiveCell(1, 3));
        });
        QWidget* target = &g;
        if (editing) {
            g.setEditMode(true);
            target = QApplication::focusWidget();
        }
        QTest::keyClick(target, Qt::Key_Tab);
        QCOMPARE(QPoint(g.ActiveCol(), g.ActiveRow()), QPoint(1, 3));
        QVERIFY(!g.EditMode());
    }

    // Enter moves the active cell as EditEnterAction says, from an editor
    // too, storing what was typed first.
    void enterAction_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QPoint>("active");
        QTest::addColumn<int>("advances");

        QTest::newRow("none") << 0 << false << QPoint(2, 2) << 0;
        QTest::newRow("none from an editor") << 0 << true << QPoint(2, 2) << 0;
        QTest::newRow("down") << 2 << false << QPoint(2, 3) << 0;
        QTest::newRow("down from an editor") << 2 << true << QPoint(2, 3) << 0;
        QTest::newRow("next") << 5 << true << QPoint(3, 2) << 0;
        QTest::newRow("next row") << 8 << true << QPoint(1, 3) << 0;
        QTest::newRow("same") << 7 << false << QPoint(2, 2) << 0;
    }

    void enterAction()
    {
        QFETCH(int, action);
        QFETCH(bool, editing);
        QFETCH(QPoint, active);
        QFETCH(int, advances);
        TestEnvironment env;
        SpreadGrid g(3, 3);
        g.setEditEnterAction(action);
        showActive(g);
        g.setFocus();
        QVERIFY(g.SetActiveCell(2, 2));
        QSignalSpy advance(&g, &SpreadGrid::Advance);
        if (editing) {
            QTest::keyClick(&g, 'a');
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("b"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents(); // Return commits on the next turn of the event loop
            QCOMPARE(g.GetText(2, 2), QStringLiteral("ab"));
            QVERIFY(!g.EditMode());
        } else {
            QTest::keyClick(&g, Qt::Key_Return);
        }
        QCOMPARE(QPoint(g.ActiveCol(), g.ActiveRow()), active);
        QCOMPARE(advance.size(), advances);
    }

    // Enter below the last row with "down" is an Advance.
    void enterPastTheEnd()
    {
        TestEnvironment env;
        SpreadGrid g(2, 2);
        g.setEditEnterAction(SpreadGrid::EditEnterActionNextRow);
        showActive(g);
        g.setFocus();
        QVERIFY(g.SetActiveCell(2, 2));
        QSignalSpy advance(&g, &SpreadGrid::Advance);
        QTest::keyClick(&g, Qt::Key_Return);
        QCOMPARE(advance.size(), 1);
        QCOMPARE(g.ActiveRow(), 2);
    }

    // Edit mode: on opens the active cell's editor, off stores and closes
    // it; EditModeChanged tells both, with whether the text changed.
    void editMode()
    {
        TestEnvironment env;
        SpreadGrid g(3, 3);
        g.SetText(2, 2, QStringLiteral("gamalt"));
        g.setRow(3);
        g.setCol(3);
        g.setLock(true);
        showActive(g);
        g.setFocus();
        QSignalSpy modes(&g, &SpreadGrid::EditModeChanged);
        QVERIFY(g.SetActiveCell(2, 2));
        QVERIFY(!g.EditMode());
        g.setEditMode(true);
        QVERIFY(g.EditMode());
        auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(line);
        line->setText(QStringLiteral("nýtt"));
        g.setEditMode(false);
        QVERIFY(!g.EditMode());
        QCOMPARE(g.GetText(2, 2), QStringLiteral("nýtt"));
        QCOMPARE(modes.size(), 2);
        QCOMPARE(modes.at(0), (QList<QVariant>{2, 2, true, false}));
        QCOMPARE(modes.at(1), (QList<QVariant>{2, 2, false, true}));

        // Opened and closed with no change; a locked cell does not open.
        g.setEditMode(true);
        g.setEditMode(false);
        QCOMPARE(modes.last(), (QList<QVariant>{2, 2, false, false}));
        QVERIFY(g.SetActiveCell(3, 3));
        g.setEditMode(true);
        QVERIFY(!g.EditMode());
    }

    // Escape in a cell's editor: an editor left as it opened ends and the
    // window's Escape closes the window (its cancel button); a changed edit
    // is undone first and the window stays until the next Escape. A list
    // cell's editor does the same.
    void escapeFromAnEditor_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("escapesToClose");
        QTest::newRow("text cell opened, nothing typed") << 2 << QString() << 1;
        QTest::newRow("text cell typed in") << 2 << QStringLiteral("x") << 2;
        QTest::newRow("number cell typed in") << 3 << QStringLiteral("7") << 2;
        QTest::newRow("list cell opened, nothing chosen") << 5 << QString() << 1;
    }
    void escapeFromAnEditor()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(int, escapesToClose);
        TestEnvironment env;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* g = new SpreadGrid(&window);
        setUpKinds(*g);
        g->SetText(2, 1, QStringLiteral("gamalt"));
        g->SetText(3, 1, QStringLiteral("1,5"));
        g->SetText(5, 1, QStringLiteral("Nei"));
        auto* back = new QPushButton(QStringLiteral("Til &baka"), &window);
        layout->addWidget(g);
        layout->addWidget(back);
        forms::setCancelButton(&window, back);
        QSignalSpy closing(back, &QPushButton::clicked);
        showActive(window);
        g->setFocus();
        QVERIFY(g->SetActiveCell(col, 1));
        const QString before = g->GetText(col, 1);
        if (typed.isEmpty())
            g->setEditMode(true);
        else
            QTest::keyClicks(g, typed);
        QVERIFY(g->EditMode());
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && g->isAncestorOf(editor));
        for (int escapes = 1; escapes <= escapesToClose; ++escapes) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(!g->EditMode());
            QCOMPARE(g->GetText(col, 1), before);
            QCOMPARE(closing.size(), escapes == escapesToClose ? 1 : 0);
        }
    }

    // A right click tells the cell and moves nothing.
    void rightClick()
    {
        TestEnvironment env;
        SpreadGrid g(3, 3);
        g.resize(400, 300);
        showActive(g);
        QVERIFY(g.SetActiveCell(1, 1));
        QSignalSpy rights(&g, &SpreadGrid::RightClick);
        int leaves = 0;
        connect(&g, &SpreadGrid::LeaveCell, &g, [&](int, int, int, int, bool&) { ++leaves; });
        QTest::mouseClick(g.viewport(), Qt::RightButton, {}, cellCentre(g, 2, 3));
        QCOMPARE(rights.size(), 1);
        QCOMPARE(rights.first().at(0).toInt(), 3);
        QCOMPARE(rights.first().at(1).toInt(), 2);
        QCOMPARE(rights.first().at(2).toPoint(), g.viewport()->mapToGlobal(cellCentre(g, 2, 3)));
        QCOMPARE(leaves, 0);
        QCOMPARE(QPoint(g.ActiveCol(), g.ActiveRow()), QPoint(1, 1));
        // Below the last row.
        QTest::mouseClick(g.viewport(), Qt::RightButton, {},
                          QPoint(cellCentre(g, 1, 1).x(), cellCentre(g, 3, 1).y() + 40));
        QCOMPARE(rights.last().at(0).toInt(), -1);
        QCOMPARE(rights.last().at(1).toInt(), -1);
    }

    // The active cell and the current cell are apart: the properties'
    // cell moves nothing on the screen, and the user's moves leave it.
    void activeAndCurrentCell()
    {
        TestEnvironment env;
        SpreadGrid g(3, 3);
        showActive(g);
        g.setFocus();
        QVERIFY(g.SetActiveCell(2, 2));
        g.setRow(3);
        g.setCol(1);
        g.setText(QStringLiteral("a"));
        QCOMPARE(QPoint(g.ActiveCol(), g.ActiveRow()), QPoint(2, 2));
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(QPoint(g.ActiveCol(), g.ActiveRow()), QPoint(2, 3));
        QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(1, 3));
        g.setRow(1);
        g.setCol(1);
        QVERIFY(g.setAction(SpreadGrid::ActionActiveCell));
        QCOMPARE(QPoint(g.ActiveCol(), g.ActiveRow()), QPoint(1, 1));
    }

    // The 16 palette colours by number.
    void palette_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QColor>("colour");
        const int rgb[16][3] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                                {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                                {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
        for (int i = 0; i < 16; ++i)
            QTest::addRow("%d", i) << i << QColor(rgb[i][0], rgb[i][1], rgb[i][2]);
        QTest::newRow("below") << -1 << QColor();
        QTest::newRow("above") << 16 << QColor();
    }

    void palette()
    {
        QFETCH(int, index);
        QFETCH(QColor, colour);
        QCOMPARE(grid::QBColor(index), colour);
    }
};

QTEST_MAIN(TestSpreadGridKeys)
#include "tst_spreadgrid_keys.moc"
