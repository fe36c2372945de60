// The row rules the registration table's grids share, on a bare grid: a row
// stored once as the cursor leaves it, the changed cell red until stored,
// a refused row left red, a new row past the last one.

#include "core/transactions.h"
#include "grid/gridcolumns.h"
#include "grid/spreadgrid.h"
#include "records/pick.h"
#include "records/recordvars.h"
#include "regtable/rowediting.h"
#include "support/gridhelpers.h"
#include "support/sharedstate.h"
#include "support/useractions.h"

#include <QApplication>
#include <QTest>

using grid::SpreadGrid;
using regtable::ReinarRadir;

namespace {

const QColor Rautt(255, 0, 0);

const grid::GridColumn Dalkar[] = {
    {.header = QStringLiteral("A"), .width = 6},
    {.header = QStringLiteral("B"), .width = 6},
    {.header = QStringLiteral("C"), .width = 6},
};

// A grid of three rows with its rules; the saves it was asked for.
struct TestGrid {
    explicit TestGrid(int answer = 0, int newRowColumn = 1) : svar(answer)
    {
        grid::setUpGrid(g, Dalkar);
        g.setMaxRows(3);
        for (int r = 1; r <= 3; ++r)
            g.SetText(1, r, QString::number(r));
        radir = new ReinarRadir(
            g, {.reitur = [this](int col,
                                 int row) { return !(col == 2 && g.GetText(2, row) == QLatin1String("x")); },
                .vista =
                    [this](int row) {
                        vistadar << row;
                        return svar;
                    },
                .nyLinaDalkur = newRowColumn});
        showActive(g);
        records::gFaerslaBreytt = 0;
    }
    SpreadGrid g;
    ReinarRadir* radir = nullptr;
    int svar = 0;
    QList<int> vistadar;
};

} // namespace

class TestRowEditing : public QObject {
    Q_OBJECT
private slots:
    void init() { resetSharedState(); }

    void leavingTheRow_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("redAfter");
        QTest::newRow("stored") << 0 << false;
        QTest::newRow("refused") << 2 << true;
    }

    // Tab within the row stores nothing; leaving the row stores it once.
    void leavingTheRow()
    {
        QFETCH(int, answer);
        QFETCH(bool, redAfter);
        TestGrid t(answer);
        QVERIFY(typeInCell(&t.g, 2, 1, QStringLiteral("b")));
        QCOMPARE(records::gFaerslaBreytt, 2);
        QCOMPARE(t.vistadar, QList<int>{});
        QCOMPARE(t.g.cellForeColor(1, 2), Rautt);
        press(&t.g, Qt::Key_Down);
        QCOMPARE(t.vistadar, QList<int>{1});
        QCOMPARE(t.g.cellForeColor(1, 2) == Rautt, redAfter);
        QCOMPARE(records::gFaerslaBreytt, 0);
        // Not stored again until it is changed again.
        press(&t.g, Qt::Key_Up);
        QCOMPARE(t.vistadar, QList<int>{1});
    }

    // A refused cell keeps the cursor and drops the change.
    void refusedCell()
    {
        TestGrid t;
        QVERIFY(typeInCell(&t.g, 2, 1, QStringLiteral("x")));
        QCOMPARE(t.g.ActiveCol(), 2);
        QCOMPARE(records::gFaerslaBreytt, 0);
        press(&t.g, Qt::Key_Down);
        QCOMPARE(t.vistadar, QList<int>{});
    }

    void advance_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("newRowColumn");
        QTest::newRow("changed") << true << 1;
        QTest::newRow("changed, opened at column 2") << true << 2;
        QTest::newRow("changed, the grid opens none") << true << 0;
        QTest::newRow("unchanged") << false << 1;
    }

    // Moving on past the last cell of the last row.
    void advance()
    {
        QFETCH(bool, changed);
        QFETCH(int, newRowColumn);
        TestGrid t(0, newRowColumn);
        t.g.SetActiveCell(3, 3);
        if (changed)
            records::gFaerslaBreytt = 3;
        press(&t.g, Qt::Key_Tab);
        QCOMPARE(t.vistadar, changed ? QList<int>{3} : QList<int>{});
        const bool opened = changed && newRowColumn > 0;
        QCOMPARE(t.g.MaxRows(), opened ? 4 : 3);
        if (opened) {
            QCOMPARE(t.g.ActiveRow(), 4);
            QCOMPARE(t.g.ActiveCol(), newRowColumn);
        }
    }

    // A code picked into the grid marks the active column when the grid
    // has the focus again, and the pick is forgotten.
    void pickTakenOnFocus()
    {
        TestGrid t;
        t.g.SetActiveCell(2, 1);
        QWidget picker;
        picker.show();
        QApplication::setActiveWindow(&picker);
        QTRY_VERIFY(picker.isActiveWindow());
        records::gValinnKodi.Kodi = 5;
        QApplication::setActiveWindow(&t.g);
        QTRY_COMPARE(records::gFaerslaBreytt, 2);
        QCOMPARE(records::gValinnKodi.Kodi, 0);
    }

    // The workbook exchange stores a row by setting the marker and calling
    // the handler; a move within the row stores nothing.
    void handlerCalledDirectly()
    {
        TestGrid t;
        records::gFaerslaBreytt = 1;
        bool cancel = false;
        t.radir->LeaveCell(1, 2, 2, 2, cancel);
        QCOMPARE(t.vistadar, QList<int>{});
        t.radir->LeaveCell(1, 2, 1, 3, cancel);
        QCOMPARE(t.vistadar, QList<int>{2});
        QVERIFY(!cancel);
    }
};

QTEST_MAIN(TestRowEditing)
#include "tst_rowediting.moc"
