/*
 * Checks a set of grid rules one at a time: where the cursor goes on from a locked cell, which
 * marks count as 0 or 1, how a typed date is read again, and how one line is stored. Each check is
 * a pair of slots, the _data slot filling a table and its partner running once per table row. The
 * first and third build a small grid for each row, while the storing check compares what a
 * scripted server received.
 */
#include "valuation/unitgridrules.h"

#include "core/mainlink.h"
#include "core/user.h"
#include "grid/gridcolumns.h"
#include "grid/spreadgrid.h"
#include "support/serverscript.h"
#include "support/windowfixture.h"

#include <QTest>

namespace {

// A grid of three rows and four columns; `locked` names cells as "row,col".
struct LockedGrid {
    explicit LockedGrid(const QStringList& locked) : grid(3, 4)
    {
        // setRow and setCol pick the cell that setLock then acts on, so both come first. "1,2"
        // locks row 1, column 2, the opposite order to the QPoint columns below.
        for (const QString& cell : locked) {
            grid.setRow(cell.section(u',', 0, 0).toInt());
            grid.setCol(cell.section(u',', 1, 1).toInt());
            grid.setLock(true);
        }
    }
    grid::SpreadGrid grid;
};

} // namespace

class TestUnitGridRules : public QObject {
    Q_OBJECT
private slots:
    void nextCell_data()
    {
        QTest::addColumn<QStringList>("locked");
        QTest::addColumn<QPoint>("from"); // column, row
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QPoint>("active");
        // Row 1 has columns 2 and 3 locked, so a move from column 1 to 2 runs on to column 4.
        QTest::newRow("right onto a locked cell")
            << QStringList{"1,2", "1,3"} << QPoint(1, 1) << QPoint(2, 1) << QPoint(4, 1);
        // Past the last column of the last row: row 1, column 1 left out.
        QTest::newRow("last cell of the last row")
            << QStringList{"3,4", "1,1"} << QPoint(3, 3) << QPoint(4, 3) << QPoint(2, 1);
        // A downward move goes on to the right within the row it reached: row 2 has columns 1 and
        // 2 locked, so column 3 is next.
        QTest::newRow("down onto a locked cell")
            << QStringList{"2,1", "2,2"} << QPoint(1, 1) << QPoint(1, 2) << QPoint(3, 2);
        // A move to the left is not carried on; the cursor stays on the locked cell.
        QTest::newRow("left onto a locked cell")
            << QStringList{"1,2"} << QPoint(3, 1) << QPoint(2, 1) << QPoint(2, 1);
        QTest::newRow("open cell") << QStringList{} << QPoint(1, 1) << QPoint(2, 1) << QPoint(2, 1);
        // Row 2, column 1 and the whole of row 3 are open here, yet the cursor is expected to stay
        // on column 3 of row 1, where the move put it.
        QTest::newRow("everything locked")
            << QStringList{"1,3", "1,4", "2,2", "2,3", "2,4"} << QPoint(2, 1) << QPoint(3, 1) << QPoint(3, 1);
    }

    void nextCell()
    {
        QFETCH(QStringList, locked);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QPoint, active);
        LockedGrid g(locked);
        // The move itself, as the grid made it before its leave handler ran.
        g.grid.SetActiveCell(to.x(), to.y());
        valuation::FaraINaestuSellu(g.grid, from.x(), from.y(), to.x(), to.y());
        QCOMPARE(QPoint(g.grid.ActiveCol(), g.grid.ActiveRow()), active);
        // Redrawing has to be on again once the call returns, wherever the cursor ended.
        QVERIFY(g.grid.ReDraw());
    }

    void zeroOne_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("invalid");
        QTest::newRow("0") << "0" << false;
        QTest::newRow("1") << "1" << false;
        QTest::newRow("blank") << " " << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("2") << "2" << true;
        QTest::newRow("x") << "x" << true;
    }

    void zeroOne()
    {
        QFETCH(QString, text);
        QFETCH(bool, invalid);
        QCOMPARE(valuation::OgiltNullEinn(text), invalid);
    }

    void dateReentry_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("value");
        // Shown as day, month, year, but held as month, day, year: 05.03.2024 becomes 03052024.
        QTest::newRow("day and month") << "05.03.2024" << true << "03052024";
        QTest::newRow("blank") << "" << true << "";
        // The month is the only part that cannot be mended.
        QTest::newRow("month 13") << "05.13.2024" << false << "";
        QTest::newRow("month 00") << "05.00.2024" << false << "";
    }

    void dateReentry()
    {
        QFETCH(QString, shown);
        QFETCH(bool, accepted);
        QFETCH(QString, value);
        static const grid::GridColumn columns[] = {{}};
        grid::SpreadGrid g(1, 1);
        grid::setUpGrid(g, columns);
        g.SetText(1, 1, shown);
        const int beeps = core::beepCount();
        QCOMPARE(valuation::SlaDagsetninguAftur(g, 1, 1), accepted);
        // The beep count runs on through the whole program, so the difference is compared. A
        // refused date beeps once and leaves the cell as it was shown.
        QCOMPARE(core::beepCount() - beeps, accepted ? 0 : 1);
        QCOMPARE(g.cellValue(1, 1), accepted ? value : shown);
    }

    void rowStore_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("panel");
        QTest::newRow("stored") << 0 << 0 << QStringLiteral("Færsla uppfærð");
        QTest::newRow("refused") << 5 << -1 << QString();
    }

    void rowStore()
    {
        QFETCH(int, status);
        QFETCH(int, result);
        QFETCH(QString, panel);
        WindowFixture fx(on(421).status(status).text());
        core::gNotandanumer = 7;
        QCOMPARE(valuation::SkraReinLinuMerki(QStringLiteral("0101;1;;"), QStringLiteral("0"),
                                              QStringLiteral("123456"), QStringLiteral("02")),
                 result);
        // The request puts the mark, parcel and part before the line's own fields and the user
        // number 7 after them. It is the same whether or not the server then refuses it.
        fx.expectSent({{421, QStringLiteral("0;123456;02;0101;1;;7;")}});
        if (!panel.isEmpty())
            QCOMPARE(core::mainWindowLink().statusText(), panel);
    }
};

QTEST_MAIN(TestUnitGridRules)
#include "tst_unitgridrules.moc"
