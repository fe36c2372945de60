// The user on the grid: what may be edited, the active cell and LeaveCell,
// clicks, the selected block and repainting during a fill.
#include "spreadgridtesting.h"

class TestSpreadGridEditing : public QObject {
    Q_OBJECT
private slots:
    // What the user may change: the cell kind, the lock and the operation mode decide.
    void userEditing_data()
    {
        QTest::addColumn<int>("cellType");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");

        QTest::newRow("edit") << 1 << false << 0 << QStringLiteral("Ás") << QStringLiteral("Ás");
        QTest::newRow("locked edit") << 1 << true << 0 << QStringLiteral("Ás") << QStringLiteral("gamalt");
        QTest::newRow("static text") << 5 << false << 0 << QStringLiteral("Ás") << QStringLiteral("gamalt");
        QTest::newRow("read-only mode")
            << 1 << false << 1 << QStringLiteral("Ás") << QStringLiteral("gamalt");
        QTest::newRow("single-select mode")
            << 1 << false << 3 << QStringLiteral("Ás") << QStringLiteral("gamalt");
        QTest::newRow("row mode edits") << 1 << false << 2 << QStringLiteral("Ás") << QStringLiteral("Ás");
        QTest::newRow("number") << 2 << false << 0 << QStringLiteral("12,5") << QStringLiteral("12,5");
        QTest::newRow("number refuses letters")
            << 2 << false << 0 << QStringLiteral("1x2") << QStringLiteral("12");
        QTest::newRow("number above its limit")
            << 2 << false << 0 << QStringLiteral("150") << QStringLiteral("gamalt");
        QTest::newRow("date") << 0 << false << 0 << QStringLiteral("3.4.2024")
                              << QStringLiteral("03.04.2024");
        QTest::newRow("bad date") << 0 << false << 0 << QStringLiteral("33.4.2024")
                                  << QStringLiteral("gamalt");
    }

    void userEditing()
    {
        QFETCH(int, cellType);
        QFETCH(bool, locked);
        QFETCH(int, mode);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TestEnvironment env;

        SpreadGrid g(3, 3);
        g.setOperationMode(mode);
        g.setRow(2);
        g.setCol(2);
        g.setCellType(cellType);
        g.setLock(locked);
        g.setTypeNumberMax(100);
        g.setText(QStringLiteral("gamalt"));
        QSignalSpy changes(&g, &SpreadGrid::Change);
        showActive(g);
        QVERIFY(g.SetActiveCell(2, 2));
        g.setFocus();

        QTest::keyClicks(&g, typed.left(1));
        if (QWidget* editor = QApplication::focusWidget(); editor && editor != &g) {
            QTest::keyClicks(editor, typed.mid(1));
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents(); // Return commits on the next turn of the event loop
        }
        QCOMPARE(g.rawText(2, 2), stored);
        QCOMPARE(changes.size(), stored == QLatin1String("gamalt") ? 0 : 1);
        if (!changes.isEmpty())
            QCOMPARE(changes.first(), (QList<QVariant>{2, 2}));

        // Filling from code is no change of the user's.
        g.SetText(1, 1, QStringLiteral("x"));
        QCOMPARE(changes.size(), stored == QLatin1String("gamalt") ? 0 : 1);
    }

    void checkBoxAndCombo()
    {
        TestEnvironment env;
        SpreadGrid g(3, 2);
        g.setRow(-1);
        g.setCol(1);
        g.setCellType(SpreadGrid::CellTypeCheckBox);
        g.setCol(2);
        g.setCellType(SpreadGrid::CellTypeComboBox);
        g.setTypeComboBoxList(QStringLiteral("Já\tNei"));
        QSignalSpy changes(&g, &SpreadGrid::Change);
        // A tick box is a button too: its click comes with the new value in place.
        QStringList clicked;
        connect(&g, &SpreadGrid::ButtonClicked, &g, [&](int col, int row) {
            clicked << QStringLiteral("%1,%2=%3").arg(col).arg(row).arg(g.GetText(col, row));
        });
        showActive(g);
        g.setFocus();

        QVERIFY(g.SetActiveCell(1, 2));
        QTest::keyClick(&g, Qt::Key_Space);
        QCOMPARE(g.GetText(1, 2), QStringLiteral("1"));
        QTest::keyClick(&g, Qt::Key_Space);
        QCOMPARE(g.GetText(1, 2), QStringLiteral("0"));
        QCOMPARE(changes.size(), 2);
        QCOMPARE(clicked, (QStringList{"1,2=1", "1,2=0"}));

        // A locked box does not toggle, nor is it clicked.
        g.setRow(2);
        g.setCol(1);
        g.setLock(true);
        QTest::keyClick(&g, Qt::Key_Space);
        QCOMPARE(g.GetText(1, 2), QStringLiteral("0"));
        QCOMPARE(clicked.size(), 2);

        QVERIFY(g.SetActiveCell(2, 3));
        QTest::keyClick(&g, Qt::Key_F2);
        auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(box);
        QCOMPARE(box->count(), 2);
        box->setCurrentIndex(1);
        emit box->activated(1);
        QCOMPARE(g.GetText(2, 3), QStringLiteral("Nei"));
        QCOMPARE(changes.size(), 3);
        QCOMPARE(changes.last(), (QList<QVariant>{2, 3}));
    }

    // LeaveCell comes before every move of the active cell, by key, mouse or
    // code, and Cancel keeps the cell where it is.
    void leaveCell_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("cancel");
        for (const char* how : {"key", "mouse", "code", "action"}) {
            QTest::newRow(QByteArray(how) + " allowed") << QString::fromLatin1(how) << false;
            QTest::newRow(QByteArray(how) + " cancelled") << QString::fromLatin1(how) << true;
        }
    }

    void leaveCell()
    {
        QFETCH(QString, how);
        QFETCH(bool, cancel);
        TestEnvironment env;
        SpreadGrid g(4, 4);
        showActive(g);
        g.setFocus();
        QVERIFY(g.SetActiveCell(2, 2));

        QList<QList<int>> seen;
        connect(&g, &SpreadGrid::LeaveCell, &g, [&](int col, int row, int newCol, int newRow, bool& c) {
            seen.append({col, row, newCol, newRow});
            c = cancel;
        });
        if (how == QLatin1String("key")) {
            QTest::keyClick(&g, Qt::Key_Down);
        } else if (how == QLatin1String("mouse")) {
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, 3, 2));
        } else if (how == QLatin1String("code")) {
            QCOMPARE(g.SetActiveCell(2, 3), !cancel);
        } else {
            g.setRow(3);
            g.setCol(2);
            QCOMPARE(g.setAction(SpreadGrid::ActionActiveCell), !cancel);
        }
        QCOMPARE(seen, (QList<QList<int>>{{2, 2, 2, 3}}));
        QCOMPARE(g.ActiveRow(), cancel ? 2 : 3);
        QCOMPARE(g.ActiveCol(), 2);
        if (cancel && how == QLatin1String("mouse"))
            QVERIFY(!g.selectionModel()->isSelected(g.model()->index(2, 1)));
    }

    // A grid that holds cells has an active cell: (1, 1) when new and after
    // a fill took every row away, the user's row when the fill kept it, the
    // last row left when the fill cut below it. The fill raises no LeaveCell
    // (a row-selecting grid moves off rows that go by itself); the user's
    // first click on another row raises one, from the active row.
    void activeCellThroughFills_data()
    {
        QTest::addColumn<int>("mode");     // OperationMode
        QTest::addColumn<int>("before");   // the row the user clicked before the fill; 0 none
        QTest::addColumn<int>("rows");     // rows the fill writes, one empty row below; -1 no fill
        QTest::addColumn<bool>("emptied"); // the fill cuts the grid to no rows first
        QTest::addColumn<int>("active");   // the active row after the fill
        const int normal = SpreadGrid::OperationModeNormal;
        const int rowMode = SpreadGrid::OperationModeRow;
        QTest::newRow("new grid") << normal << 0 << -1 << false << 1;
        QTest::newRow("new grid, row mode") << rowMode << 0 << -1 << false << 1;
        QTest::newRow("every row gone and back") << normal << 3 << 5 << true << 1;
        QTest::newRow("every row gone and back, row mode") << rowMode << 3 << 5 << true << 1;
        QTest::newRow("rows kept") << normal << 3 << 5 << false << 3;
        QTest::newRow("cut below the user's row") << normal << 5 << 2 << false << 3;
        QTest::newRow("cut below the user's row, row mode") << rowMode << 5 << 2 << false << 3;
    }
    void activeCellThroughFills()
    {
        QFETCH(int, mode);
        QFETCH(int, before);
        QFETCH(int, rows);
        QFETCH(bool, emptied);
        QFETCH(int, active);
        TestEnvironment env;
        SpreadGrid g(6, 3);
        g.setOperationMode(mode);
        showActive(g);
        if (before > 0)
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, before, 2));
        QList<QList<int>> seen;
        connect(&g, &SpreadGrid::LeaveCell, &g, [&](int, int row, int, int newRow, bool&) {
            seen.append({row, newRow});
        });
        if (rows >= 0) {
            const SpreadGrid::Fill fill(g);
            grid::HreinsaToflu(&g);
            if (emptied)
                g.setMaxRows(0);
            g.setMaxRows(rows + 1);
            for (int r = 1; r <= rows; ++r)
                g.SetText(1, r, QStringLiteral("lína %1").arg(r));
        }
        QCOMPARE(seen, QList<QList<int>>{});
        QCOMPARE(g.ActiveRow(), active);
        QVERIFY(g.currentIndex().isValid());
        const int other = active == 1 ? 2 : 1;
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, other, 2));
        QCOMPARE(seen, (QList<QList<int>>{{active, other}}));
        QCOMPARE(g.ActiveRow(), other);
    }

    // The edited cell is stored (Change) before the move is asked for (LeaveCell).
    void changeComesBeforeLeaveCell()
    {
        TestEnvironment env;
        SpreadGrid g(3, 3);
        showActive(g);
        g.setFocus();
        QVERIFY(g.SetActiveCell(1, 1));
        QStringList events;
        connect(&g, &SpreadGrid::Change, &g,
                [&](int col, int row) { events << QStringLiteral("Change %1,%2").arg(col).arg(row); });
        connect(&g, &SpreadGrid::LeaveCell, &g, [&](int col, int row, int, int, bool&) {
            events << QStringLiteral("LeaveCell %1,%2 %3").arg(col).arg(row).arg(g.GetText(col, row));
        });
        QTest::keyClick(&g, 'a');
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, 2, 2));
        QCOMPARE(events, (QStringList{"Change 1,1", "LeaveCell 1,1 a"}));

        events.clear();
        QTest::keyClick(&g, 'b');
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(events, (QStringList{"Change 2,2", "LeaveCell 2,2 b"}));
        QCOMPARE(g.ActiveCol(), 3);
    }

    void clicks()
    {
        TestEnvironment env;
        SpreadGrid g(3, 3);
        showActive(g);
        QSignalSpy clicks(&g, &SpreadGrid::Click);
        QSignalSpy doubles(&g, &SpreadGrid::DblClick);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, 2, 3));
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, 2, 3));
        const QHeaderView* header = g.horizontalHeader();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2));
        QCOMPARE(clicks.first(), (QList<QVariant>{3, 2}));
        QCOMPARE(clicks.last(), (QList<QVariant>{2, 0}));
        QCOMPARE(doubles.size(), 1);
        QCOMPARE(doubles.first(), (QList<QVariant>{3, 2}));
    }

    void selectedBlock_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QRect>("select"); // 1-based columns x, rows y
        QTest::addColumn<bool>("isBlock");
        QTest::addColumn<QRect>("block");

        QTest::newRow("one cell is no block")
            << 0 << QRect(QPoint(2, 3), QPoint(2, 3)) << false << QRect(QPoint(2, 3), QPoint(2, 3));
        QTest::newRow("cells") << 0 << QRect(QPoint(2, 3), QPoint(3, 5)) << true
                               << QRect(QPoint(2, 3), QPoint(3, 5));
        QTest::newRow("one row in row mode is no block")
            << 3 << QRect(QPoint(1, 2), QPoint(4, 2)) << false << QRect(QPoint(1, 2), QPoint(4, 2));
        QTest::newRow("rows in extended mode")
            << 5 << QRect(QPoint(1, 2), QPoint(4, 4)) << true << QRect(QPoint(1, 2), QPoint(4, 4));
    }

    void selectedBlock()
    {
        QFETCH(int, mode);
        QFETCH(QRect, select);
        QFETCH(bool, isBlock);
        QFETCH(QRect, block);
        TestEnvironment env;
        SpreadGrid g(6, 4);
        g.setOperationMode(mode);
        g.setRow(select.top());
        g.setCol(select.left());
        g.setRow2(select.bottom());
        g.setCol2(select.right());
        g.setBlockMode(true);
        QVERIFY(g.setAction(SpreadGrid::ActionSelectBlock));
        g.setBlockMode(false);
        QCOMPARE(g.IsBlockSelected(), isBlock);
        QCOMPARE(QRect(QPoint(g.SelBlockCol(), g.SelBlockRow()), QPoint(g.SelBlockCol2(), g.SelBlockRow2())),
                 block);
    }

    // While ReDraw is off nothing is repainted and no cell tells the view;
    // switching it on shows everything at once.
    void fillSuspendsUpdates()
    {
        TestEnvironment env;
        SpreadGrid g(0, 3);
        showActive(g);
        QSignalSpy changed(g.model(), &QAbstractItemModel::dataChanged);
        {
            SpreadGrid::Fill fill(g);
            QVERIFY(!g.ReDraw());
            QVERIFY(!g.updatesEnabled());
            g.setMaxRows(200);
            for (int r = 1; r <= 200; ++r)
                g.setRowTexts(r, {QString::number(r), QStringLiteral("b"), QStringLiteral("c")});
            QCOMPARE(changed.size(), 0);
        }
        QVERIFY(g.ReDraw());
        QVERIFY(g.updatesEnabled());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(g.GetText(1, 200), QStringLiteral("200"));
        QCOMPARE(g.DataRowCnt(), 200);
        QCOMPARE(g.DataColCnt(), 3);
    }

    // Editing a cell of a row that came whole from a reply: typing raises
    // Change and LeaveCell as before and touches that cell only; a locked
    // cell refuses the edit; a number above the column's limit keeps the
    // old value.
    void editingReplyRows()
    {
        TestEnvironment env;
        SpreadGrid g(0, 4);
        g.setRow(-1);
        g.setCol(3);
        g.setCellType(SpreadGrid::CellTypeFloat);
        g.setTypeNumberDecPlaces(1);
        g.setTypeNumberMax(100);
        {
            SpreadGrid::Fill fill(g);
            for (int r = 1; r <= 3; ++r)
                g.appendRowText(QStringLiteral("L%1; Melavegur %1 ;12,5;Ás;").arg(r));
        }
        g.setRow(2);
        g.setCol(4);
        g.setLock(true);
        showActive(g);
        g.setFocus();
        QVERIFY(g.SetActiveCell(2, 2));
        QStringList events;
        connect(&g, &SpreadGrid::Change, &g,
                [&](int col, int row) { events << QStringLiteral("Change %1,%2").arg(col).arg(row); });
        connect(&g, &SpreadGrid::LeaveCell, &g, [&](int col, int row, int newCol, int newRow, bool&) {
            events << QStringLiteral("LeaveCell %1,%2 %3,%4").arg(col).arg(row).arg(newCol).arg(newRow);
        });

        QTest::keyClicks(&g, QStringLiteral("M"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("elavegur 30"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(events, (QStringList{"Change 2,2", "LeaveCell 2,2 3,2"}));
        QCOMPARE(rowOf(g, 2), (QStringList{"L2", "Melavegur 30", "12,5", "Ás"}));
        QCOMPARE(rowOf(g, 1), (QStringList{"L1", "Melavegur 1", "12,5", "Ás"}));

        // Column 3 is a number column with 100 at most: 150 is refused with a beep.
        events.clear();
        const int beeps = core::beepCount();
        // Tab opened the editor of the next cell.
        auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(line);
        QCOMPARE(line->text(), QStringLiteral("12,5"));
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("150"));
        QTest::keyClick(line, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(g.GetText(3, 2), QStringLiteral("12,5"));
        QVERIFY2(events.isEmpty(), qPrintable(events.join(QLatin1Char('|'))));
        QCOMPARE(core::beepCount(), beeps + 1);

        // The locked cell opens no editor and keeps its text.
        QVERIFY(g.SetActiveCell(4, 2));
        QTest::keyClicks(&g, QStringLiteral("x"));
        QCOMPARE(QApplication::focusWidget(), &g);
        QCOMPARE(g.GetText(4, 2), QStringLiteral("Ás"));
        QCOMPARE(events, (QStringList{"LeaveCell 3,2 4,2"}));
    }
};

QTEST_MAIN(TestSpreadGridEditing)
#include "tst_spreadgridediting.moc"
