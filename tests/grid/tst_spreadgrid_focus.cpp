#include "grid/spreadgrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A grid and a field beside it in one shown, active window.
struct GridAndField {
    GridAndField() : grid(3, 4, &window), field(&window)
    {
        auto* l = new QVBoxLayout(&window);
        l->addWidget(&grid);
        l->addWidget(&field);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    QWidget window;
    grid::SpreadGrid grid;
    QLineEdit field;
};

} // namespace

class TestSpreadGridFocus : public QObject {
    Q_OBJECT
private slots:
    // Leaving the grid for another control is a leave of the active row
    // (NewRow -1), only when the window asks for it; Cancel brings the
    // focus back.
    void focusLeavingTheGrid_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("raised");
        QTest::newRow("off") << false << false << false << QString();
        QTest::newRow("on") << true << false << false << QStringLiteral("3,2,3,-1");
        QTest::newRow("cancelled") << true << true << false << QStringLiteral("3,2,3,-1");
        QTest::newRow("off, from the cell's editor") << false << false << true << QString();
        QTest::newRow("from the cell's editor") << true << false << true << QStringLiteral("3,2,3,-1");
    }

    void focusLeavingTheGrid()
    {
        QFETCH(bool, on);
        QFETCH(bool, cancel);
        QFETCH(bool, editing);
        QFETCH(QString, raised);
        GridAndField w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.grid.setLeaveCellOnFocusOut(on);
        QVERIFY(w.grid.SetActiveCell(3, 2));
        w.grid.setFocus(Qt::OtherFocusReason);
        if (editing) {
            w.grid.setEditMode(true);
            QTRY_VERIFY(QApplication::focusWidget() != &w.grid &&
                        w.grid.isAncestorOf(QApplication::focusWidget()));
        }
        QStringList seen;
        connect(&w.grid, &grid::SpreadGrid::LeaveCell, this, [&](int c, int r, int nc, int nr, bool& stop) {
            seen << QStringLiteral("%1,%2,%3,%4").arg(c).arg(r).arg(nc).arg(nr);
            stop = cancel;
        });
        w.field.setFocus(Qt::TabFocusReason);
        QCOMPARE(seen.join(u'|'), raised);
        QTRY_COMPARE(QApplication::focusWidget() == &w.grid, cancel);
        QCOMPARE(w.grid.ActiveRow(), 2);
    }

    // The active cell of a grid not yet on the screen is in view once the
    // grid shows; one on the screen is brought into view at once.
    void activeCellInView()
    {
        QWidget window;
        grid::SpreadGrid g(2000, 4, &window);
        (new QVBoxLayout(&window))->addWidget(&g);
        window.resize(300, 200);
        const auto inView = [&g](int row) {
            const int y = g.rowViewportPosition(row - 1);
            return y >= 0 && y + g.rowHeight(row - 1) <= g.viewport()->height();
        };
        QVERIFY(g.SetActiveCell(2, 1500));
        QCOMPARE(g.ActiveRow(), 1500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(inView(1500));
        QVERIFY(!inView(1));
        QVERIFY(g.SetActiveCell(1, 1));
        QVERIFY(inView(1));
        QVERIFY(!inView(1500));
    }

    // The first column in view follows the setting, hidden columns not counted.
    void leftColumn()
    {
        GridAndField w;
        w.grid.setMaxCols(12);
        w.grid.setCol(3);
        w.grid.setColHidden(true);
        w.window.resize(200, 200);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QCOMPARE(w.grid.LeftCol(), 1);
        w.grid.setLeftCol(6);
        QCOMPARE(w.grid.LeftCol(), 6);
        w.grid.setLeftCol(1);
        QCOMPARE(w.grid.LeftCol(), 1);
    }
};

QTEST_MAIN(TestSpreadGridFocus)
#include "tst_spreadgrid_focus.moc"
