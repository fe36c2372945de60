#include "grid/gridcolumns.h"
#include "core/request.h"
#include "support/serverfixture.h"
#include "support/testhelpers.h"

#include <QTest>

using namespace core;
using namespace forms;
using namespace grid;

namespace {

enum Col { ColLnr = 1, ColHeiti, ColStaerd, ColDags, ColAthugasemd };

const GridColumn Columns[] = {
    {.header = "Lnr", .width = 8, .kind = SpreadGrid::CellTypeStaticText, .field = 1, .locked = true},
    {.header = "Heiti", .width = 24, .field = 3, .maxLength = 40},
    {.header = "Stærð", .width = 9, .kind = SpreadGrid::CellTypeFloat, .field = 4, .decimals = 1},
    {.header = "Dags.", .width = 10, .kind = SpreadGrid::CellTypeDate, .field = 5},
    {.header = "Falið", .width = 5, .field = 2, .hidden = true},
};

} // namespace

class TestGridColumns : public QObject {
    Q_OBJECT
private slots:
    // A grid set up from its table and filled from a three-row reply shows
    // what the table says, and gives row 2 back as its save request's text.
    void setUpAndFill()
    {
        ServerFixture fx(answerTo(660, QStringLiteral("row L100345;x;Melavegur 3;12.5;01.02.2024;\n"
                                                      "row L100350;y; Melavegur 5 ;7,25;15.06.2023;\n"
                                                      "row L100351;z;Melavegur 7;;;\n"
                                                      "row &&&&;")));
        QVERIFY2(fx.client.isOpen(), qPrintable(fx.client.message()));

        SpreadGrid grid(0, 0);
        setUpGrid(grid, Columns);
        QCOMPARE(grid.MaxCols(), 5);
        QCOMPARE(grid.cellText(0, ColHeiti), QStringLiteral("Heiti"));
        QCOMPARE(grid.ColWidth(ColHeiti), 24.0);

        Reply reply(660, argText({1, "L100345"}), gRadafjoldi, 220);
        reply.until(QStringLiteral("&&&&"));
        QList<int> hooked;
        const int rows = fillGrid(grid, Columns, reply,
                                  {.perRow =
                                       [&](int row, const ReplyRow& r) {
                                           hooked << row;
                                           if (r[2] == u"y")
                                               grid.SetText(ColAthugasemd, row, QStringLiteral("merkt"));
                                       },
                                   .emptyRowAfter = true});
        QCOMPARE(rows, 3);
        QCOMPARE(hooked, (QList<int>{1, 2, 3}));
        QCOMPARE(grid.MaxRows(), 4); // the empty row after the data

        QCOMPARE(grid.cellText(2, ColHeiti), QStringLiteral("Melavegur 5"));
        QCOMPARE(grid.cellText(1, ColStaerd), QStringLiteral("12,5"));
        QCOMPARE(grid.cellText(2, ColStaerd), QStringLiteral("7,3"));
        QVERIFY(grid.cellLocked(2, ColLnr));
        QVERIFY(!grid.cellLocked(2, ColHeiti));
        QVERIFY(grid.cellLocked(4, ColLnr)); // rows added later follow the column
        QCOMPARE(grid.cellMaxEditLen(1, ColHeiti), 40);
        grid.setCol(ColAthugasemd);
        QVERIFY(grid.ColHidden());
        QVERIFY(grid.cellText(4, ColHeiti).isEmpty());

        QCOMPARE(rowText(grid, 2, Columns), QStringLiteral("L100350;Melavegur 5;7.3;20230615;merkt;"));
        QCOMPARE(grid.Row(), 1); // the current cell is left where it was
        QCOMPARE(grid.Col(), ColAthugasemd);
    }

    // A failed request fills nothing and leaves the grid without data rows.
    void failedReplyFillsNothing()
    {
        ServerFixture fx(answerTo(660, QStringLiteral("error 99")));
        QVERIFY2(fx.client.isOpen(), qPrintable(fx.client.message()));
        SpreadGrid grid(0, 0);
        setUpGrid(grid, Columns);
        Reply reply(660, argText({1, "L1"}), gRadafjoldi, 220);
        QCOMPARE(fillGrid(grid, Columns, reply), 0);
        QCOMPARE(grid.MaxRows(), 0);
    }
};

QTEST_MAIN(TestGridColumns)
#include "tst_gridcolumns.moc"
