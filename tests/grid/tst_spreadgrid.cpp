#include "core/mainlink.h"
#include "core/reply.h"
#include "grid/columnfit.h"
#include "grid/gridroutines.h"
#include "grid/rowsearch.h"
#include "grid/rowtexts.h"
#include "grid/spreadgrid.h"
#include "grid/spreadmodel.h"
#include "support/dialoganswerer.h"
#include "support/gridhelpers.h"
#include "support/testenv.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <numeric>
#include <vector>

using grid::SpreadGrid;

namespace {

// Which cells of a grid are locked, as a picture: one string per row, "L" locked, "." not.
QStringList lockMap(const SpreadGrid& g)
{
    QStringList rows;
    for (int r = 1; r <= g.MaxRows(); ++r) {
        QString line;
        for (int c = 1; c <= g.MaxCols(); ++c)
            line += g.cellLocked(r, c) ? QLatin1Char('L') : QLatin1Char('.');
        rows << line;
    }
    return rows;
}

// A reply row of the large list: 18 fields with blanks around some, column 3
// a number whose text order differs from its numeric order.
QString listRow(int r)
{
    const int number = (r * 7919) % 100000; // every value once, in a scrambled order
    return QStringLiteral("L%1; Melavegur %2 ;%3,%4;  Ás;x;")
               .arg(r, 6, 10, QLatin1Char('0'))
               .arg(r % 97)
               .arg(number / 10)
               .arg(number % 10) +
           QStringLiteral("f;").repeated(12) + QStringLiteral("%1;").arg(r);
}

// The fields of listRow as the grid shows them (column 3 a number cell with one decimal).
QStringList listCells(int r)
{
    const int number = (r * 7919) % 100000;
    QStringList cells{
        QStringLiteral("L%1").arg(r, 6, 10, QLatin1Char('0')), QStringLiteral("Melavegur %1").arg(r % 97),
        QStringLiteral("%1,%2").arg(number / 10).arg(number % 10), QStringLiteral("Ás"), QStringLiteral("x")};
    for (int i = 0; i < 12; ++i)
        cells << QStringLiteral("f");
    cells << QString::number(r);
    return cells;
}

// The text colour of every cell as a picture: one string per row (the
// header row first), a letter per colour, "." for none.
QStringList foreMap(const SpreadGrid& g)
{
    const auto letter = [](const QColor& c) {
        return !c.isValid()                 ? u'.'
               : c == QColor(Qt::red)       ? u'r'
               : c == QColor(Qt::blue)      ? u'b'
               : c == QColor(Qt::darkGreen) ? u'g'
               : c == QColor(Qt::yellow)    ? u'y'
                                            : u'?';
    };
    QStringList rows;
    for (int r = 0; r <= g.MaxRows(); ++r) {
        QString line;
        for (int c = 1; c <= g.MaxCols(); ++c)
            line += letter(g.cellForeColor(r, c));
        rows << line;
    }
    return rows;
}

QStringList rowOf(const SpreadGrid& g, int row)
{
    QStringList cells;
    for (int c = 1; c <= g.MaxCols(); ++c)
        cells << g.GetText(c, row);
    return cells;
}

// The grid's row store keeps its rules.
bool rulesHold(const SpreadGrid& g)
{
    return static_cast<const grid::SpreadModel*>(g.model())->checkRules();
}

int alignmentOf(QStringView name)
{
    return name == u"right"    ? SpreadGrid::TypeHAlignRight
           : name == u"center" ? SpreadGrid::TypeHAlignCenter
                               : SpreadGrid::TypeHAlignLeft;
}

// Bold ("bold", "plain") or an alignment ("left", "right", "center") set
// through the grid on its current cell or block.
void setFormat(SpreadGrid& g, QStringView what)
{
    if (what == u"bold" || what == u"plain")
        g.setFontBold(what == u"bold");
    else
        g.setTypeHAlign(alignmentOf(what));
}

// One step of a run of format settings, on a grid whose rows take their
// formats with their texts (`runs`) or through the grid's blocks after them:
// "texts R [FORMAT A-B]..." (row R's texts, with formats over columns A-B),
// "cell R C FORMAT", "row R FORMAT", "column C FORMAT", "sheet FORMAT",
// "insert R", "delete R", "sort" (descending by column 1), "cols N", "rows N".
void formatStep(SpreadGrid& g, const QString& step, bool runs)
{
    const QStringList w = step.split(u' ');
    const int n = w.size() > 1 ? w[1].toInt() : 0;
    if (w[0] == u"texts") {
        const core::ReplyRow reply(QStringLiteral("%1a;%1b;%1c;%1d;").arg(n));
        const int fields[] = {1, 2, 3, 4};
        grid::RowTexts t;
        t.start(reply, fields, g.MaxCols());
        for (int i = 2; runs && i + 1 < w.size(); i += 2) {
            const QStringList range = w[i + 1].split(u'-');
            if (w[i] == u"bold" || w[i] == u"plain")
                t.setBold(range[0].toInt(), range[1].toInt(), w[i] == u"bold");
            else
                t.setHAlign(range[0].toInt(), range[1].toInt(), alignmentOf(w[i]));
        }
        g.setRowTexts(n, t);
        for (int i = 2; !runs && i + 1 < w.size(); i += 2) {
            const QStringList range = w[i + 1].split(u'-');
            g.setRow(n);
            g.setRow2(n);
            g.setCol(range[0].toInt());
            g.setCol2(range[1].toInt());
            g.setBlockMode(true);
            setFormat(g, w[i]);
            g.setBlockMode(false);
        }
    } else if (w[0] == u"cell" || w[0] == u"row" || w[0] == u"column" || w[0] == u"sheet") {
        g.setRow(w[0] == u"cell" || w[0] == u"row" ? n : -1);
        g.setCol(w[0] == u"column" ? n : w[0] == u"cell" ? w[2].toInt() : -1);
        setFormat(g, w.last());
    } else if (w[0] == u"insert") {
        g.InsertRow(n);
    } else if (w[0] == u"delete") {
        g.DeleteRow(n);
    } else if (w[0] == u"sort") {
        g.setRow(1);
        g.setRow2(g.MaxRows());
        g.setCol(1);
        g.setCol2(g.MaxCols());
        g.setBlockMode(true);
        g.setSortKey(1, 1);
        g.setSortKeyOrder(1, SpreadGrid::SortKeyOrderDescending);
        g.setAction(SpreadGrid::ActionSort);
        g.setBlockMode(false);
    } else if (w[0] == u"cols") {
        g.setMaxCols(n);
    } else if (w[0] == u"rows") {
        g.setMaxRows(n);
    }
}

// The rows from 1 as the view is given them: a letter a cell, "B" bold or
// "." (`bold`), else "l", "r" or "c" by its alignment.
QStringList formatMap(const SpreadGrid& g, bool bold)
{
    QStringList rows;
    for (int r = 1; r <= g.MaxRows(); ++r) {
        QString line;
        for (int c = 1; c <= g.MaxCols(); ++c) {
            const QModelIndex cell = g.model()->index(r - 1, c - 1);
            if (bold) {
                const QVariant font = g.model()->data(cell, Qt::FontRole);
                line += font.isValid() && font.value<QFont>().bold() ? u'B' : u'.';
                continue;
            }
            const int a = g.model()->data(cell, Qt::TextAlignmentRole).toInt();
            line += a & Qt::AlignRight ? u'r' : a & Qt::AlignHCenter ? u'c' : u'l';
        }
        rows << line;
    }
    return rows;
}

} // namespace

namespace grid {

// Breaks one rule of a row store, as a fault in it would.
struct SpreadRowsProbe {
    // The row's mark names an array the store does not have.
    static void markNoArray(SpreadRows& s, int row) { s.m_rows[row].array = qint32(s.m_arrays.size()) + 3; }
    // The row's mark and place are another row's: two rows, one block.
    static void shareBlock(SpreadRows& s, int row, int with)
    {
        s.m_rows[row].array = s.m_rows[with].array;
        s.m_rows[row].at = s.m_rows[with].at;
    }
    // The first column of the row ends past the second.
    static void endsFall(SpreadRows& s, int row)
    {
        reinterpret_cast<quint16*>(s.blockOf(s.m_rows[row]))[0] = 500;
    }
    // The row's array counts more bytes of rows than it holds.
    static void arrayMiscounts(SpreadRows& s, int row) { s.m_arrays[size_t(s.m_rows[row].array)].live += 4; }
};

} // namespace grid

class TestSpreadGrid : public QObject {
    Q_OBJECT
private slots:
    // The block convention: which cells a property set with Row, Col, Row2,
    // Col2 and BlockMode reaches, -1 standing for all rows or columns.
    void blockConvention_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row2");
        QTest::addColumn<int>("col2");
        QTest::addColumn<bool>("blockMode");
        QTest::addColumn<QStringList>("locked");

        QTest::newRow("one cell") << 2 << 3 << 4 << 4 << false << QStringList{"....", "..L.", "....", "...."};
        QTest::newRow("block") << 2 << 2 << 3 << 4 << true << QStringList{"....", ".LLL", ".LLL", "...."};
        QTest::newRow("whole column")
            << -1 << 2 << 0 << 0 << false << QStringList{".L..", ".L..", ".L..", ".L.."};
        QTest::newRow("whole columns in block")
            << -1 << 3 << -1 << 4 << true << QStringList{"..LL", "..LL", "..LL", "..LL"};
        QTest::newRow("whole row") << 3 << -1 << 0 << 0 << false
                                   << QStringList{"....", "....", "LLLL", "...."};
        QTest::newRow("sheet") << -1 << -1 << -1 << -1 << true << QStringList{"LLLL", "LLLL", "LLLL", "LLLL"};
        QTest::newRow("row2 before row is empty")
            << 3 << 1 << 2 << 4 << true << QStringList{"....", "....", "....", "...."};
        QTest::newRow("past the last row is cut")
            << 4 << 1 << 9 << 1 << true << QStringList{"....", "....", "....", "L..."};
    }

    void blockConvention()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, row2);
        QFETCH(int, col2);
        QFETCH(bool, blockMode);
        QFETCH(QStringList, locked);
        TestEnvironment env;

        SpreadGrid g(4, 4);
        g.setRow(row);
        g.setCol(col);
        g.setRow2(row2);
        g.setCol2(col2);
        g.setBlockMode(blockMode);
        g.setLock(true);
        g.setBlockMode(false);
        QCOMPARE(lockMap(g), locked);
    }

    // A whole-column setting holds for rows added later; a setting made
    // later wins over an earlier one, whatever the level.
    void laterSettingWins()
    {
        TestEnvironment env;
        SpreadGrid g(3, 3);
        auto colour = [&](int row, int col) { return g.cellForeColor(row, col); };

        g.setRow(-1);
        g.setCol(2);
        g.setForeColor(Qt::red); // column 2
        g.setCol(-1);
        g.setRow(2);
        g.setForeColor(Qt::blue); // row 2, after the column
        QCOMPARE(colour(2, 2), QColor(Qt::blue));
        QCOMPARE(colour(1, 2), QColor(Qt::red));
        QCOMPARE(colour(2, 1), QColor(Qt::blue));

        g.setRow(-1);
        g.setCol(2);
        g.setForeColor(Qt::green); // column 2 again: now newer than the row
        QCOMPARE(colour(2, 2), QColor(Qt::green));
        QCOMPARE(colour(2, 3), QColor(Qt::blue));

        g.setRow(3);
        g.setCol(2);
        g.setForeColor(Qt::yellow); // one cell
        QCOMPARE(colour(3, 2), QColor(Qt::yellow));

        g.setMaxRows(5);
        QCOMPARE(colour(5, 2), QColor(Qt::green));
        QVERIFY(!colour(5, 1).isValid());
    }

    // A colour given to a whole row, by the row's block or with its texts,
    // against the settings of columns, cells and the sheet made before and
    // after it: the newest wins, a row given no colour hides an older one,
    // and the row's own setting reads back.
    void rowColours_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("colours"); // the header row first
        QTest::addColumn<QString>("row2");        // ForeColor() of row 2 as a whole

        const QStringList none{"...", "...", "...", "..."};
        QTest::newRow("row then column") << QStringList{"row 2 red", "column 2 blue"}
                                         << QStringList{"...", ".b.", "rbr", ".b."} << "r";
        QTest::newRow("column then row") << QStringList{"column 2 blue", "row 2 red"}
                                         << QStringList{"...", ".b.", "rrr", ".b."} << "r";
        QTest::newRow("row with no colour over a column")
            << QStringList{"column 2 blue", "row 2 none"} << QStringList{"...", ".b.", "...", ".b."} << ".";
        QTest::newRow("sheet after row") << QStringList{"row 2 red", "sheet green"}
                                         << QStringList{"...", "ggg", "ggg", "ggg"} << "g";
        QTest::newRow("row after sheet") << QStringList{"sheet green", "row 2 red"}
                                         << QStringList{"...", "ggg", "rrr", "ggg"} << "r";
        QTest::newRow("row again over a cell") << QStringList{"row 2 red", "cell 2 3 yellow", "row 2 blue"}
                                               << QStringList{"...", "...", "bbb", "..."} << "b";
        QTest::newRow("cell after row") << QStringList{"row 2 red", "cell 2 3 yellow"}
                                        << QStringList{"...", "...", "rry", "..."} << "r";
        QTest::newRow("texts' colour then column") << QStringList{"texts 2 red", "column 1 blue"}
                                                   << QStringList{"...", "b..", "brr", "b.."} << "r";
        // Rows given colours with their texts one after the other, and
        // other settings between and after them.
        QTest::newRow("texts' colours in turn, a column between")
            << QStringList{"texts 1 red", "column 2 blue", "texts 2 red", "texts 3 blue"}
            << QStringList{"...", "rbr", "rrr", "bbb"} << "r";
        QTest::newRow("texts' colours in turn, then a cell")
            << QStringList{"texts 1 red", "texts 2 blue", "texts 3 red", "cell 2 2 yellow"}
            << QStringList{"...", "rrr", "byb", "rrr"} << "b";
        QTest::newRow("texts' colours in turn, the sheet between")
            << QStringList{"texts 1 red", "texts 2 red", "sheet green", "texts 3 blue"}
            << QStringList{"...", "ggg", "ggg", "bbb"} << "g";
        QTest::newRow("texts without colour keep the row's")
            << QStringList{"row 2 blue", "texts 2 none"} << QStringList{"...", "...", "bbb", "..."} << "b";
        QTest::newRow("header row") << QStringList{"row 0 red"} << QStringList{"rrr", "...", "...", "..."}
                                    << ".";
        QTest::newRow("row inserted above moves it")
            << QStringList{"row 2 red", "insert 1"} << QStringList{"...", "...", "...", "rrr", "..."} << ".";
        QTest::newRow("row deleted above moves it")
            << QStringList{"row 3 red", "delete 1"} << QStringList{"...", "...", "rrr"} << "r";
        QTest::newRow("no settings") << QStringList{} << none << ".";
    }

    void rowColours()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, colours);
        QFETCH(QString, row2);
        TestEnvironment env;
        SpreadGrid g(3, 3);
        const auto colour = [](const QString& name) {
            return name == u"red"     ? QColor(Qt::red)
                   : name == u"blue"  ? QColor(Qt::blue)
                   : name == u"green" ? QColor(Qt::darkGreen)
                   : name == u"yellow" ? QColor(Qt::yellow)
                                       : QColor();
        };
        for (const QString& step : steps) {
            const QStringList w = step.split(u' ');
            if (w[0] == u"texts") {
                grid::RowTexts t;
                const core::ReplyRow reply(QStringLiteral("a;b;c;"));
                const int fields[] = {1, 2, 3};
                t.start(reply, fields, 3);
                t.setForeColor(colour(w[2]));
                t.setBackColor(grid::QBColor(14)); // taken in turn with the text colour
                g.setRowTexts(w[1].toInt(), t);
                continue;
            }
            if (w[0] == u"insert") {
                g.InsertRow(w[1].toInt());
                continue;
            }
            if (w[0] == u"delete") {
                g.DeleteRow(w[1].toInt());
                continue;
            }
            g.setRow(w[0] == u"row" || w[0] == u"cell" ? w[1].toInt() : -1);
            g.setCol(w[0] == u"column" ? w[1].toInt() : w[0] == u"cell" ? w[2].toInt() : -1);
            g.setForeColor(colour(w.last()));
        }
        QCOMPARE(foreMap(g), colours);
        // The row's own setting; the grid's text colour when it has none.
        g.setRow(2);
        g.setCol(-1);
        const QColor own = row2 == u"r"   ? QColor(Qt::red)
                           : row2 == u"b" ? QColor(Qt::blue)
                           : row2 == u"g" ? QColor(Qt::darkGreen)
                                          : g.palette().color(QPalette::Text);
        QCOMPARE(g.ForeColor(), own);
    }

    // A fill that gives its rows both colours with their texts: after a
    // colour set over the whole sheet, the rows filled next show their own
    // colours, whichever colour the sheet's setting was.
    void textsColoursAfterSheet_data()
    {
        QTest::addColumn<bool>("background");
        QTest::newRow("the sheet's text colour") << false;
        QTest::newRow("the sheet's background") << true;
    }

    void textsColoursAfterSheet()
    {
        QFETCH(bool, background);
        TestEnvironment env;
        SpreadGrid g(3, 3);
        const auto fill = [&g](int row) {
            grid::RowTexts t;
            const core::ReplyRow reply(QStringLiteral("a;b;c;"));
            const int fields[] = {1, 2, 3};
            t.start(reply, fields, 3);
            t.setForeColor(Qt::red);
            t.setBackColor(Qt::blue);
            g.setRowTexts(row, t);
        };
        fill(1);
        g.setRow(-1);
        g.setCol(-1);
        if (background)
            g.setBackColor(Qt::yellow);
        else
            g.setForeColor(Qt::yellow);
        fill(2);
        fill(3);
        for (int r = 2; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) {
                QCOMPARE(g.cellForeColor(r, c), QColor(Qt::red));
                QCOMPARE(g.cellBackColor(r, c), QColor(Qt::blue));
            }
        QVERIFY(rulesHold(g));
    }

    // Bold type and alignment given to a run of a row's columns with its
    // texts show as the same settings made through the grid's block after
    // the texts: whatever is set, moved or cut after them, every cell and
    // every row's own setting reads the same in two grids filled the two
    // ways.
    void rowRunsShowAsBlocks_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("bold");
        QTest::addColumn<QStringList>("aligned");

        const QStringList plain{"....", "....", "...."}, left{"llll", "llll", "llll"};
        QTest::newRow("bold over the row")
            << QStringList{"texts 2 bold 1-4"} << QStringList{"....", "BBBB", "...."} << left;
        QTest::newRow("aligned over some columns")
            << QStringList{"texts 2 right 2-3"} << plain << QStringList{"llll", "lrrl", "llll"};
        QTest::newRow("both in one row")
            << QStringList{"texts 2 bold 4-4 center 1-2"} << QStringList{"....", "...B", "...."}
            << QStringList{"llll", "ccll", "llll"};
        QTest::newRow("a run past the last column")
            << QStringList{"texts 2 center 3-9"} << plain << QStringList{"llll", "llcc", "llll"};
        QTest::newRow("a second run keeps the first one's other columns")
            << QStringList{"texts 2 bold 1-2", "texts 2 bold 2-3"} << QStringList{"....", "BBB.", "...."}
            << left;
        QTest::newRow("a second run inside one over the row")
            << QStringList{"texts 2 bold 1-4", "texts 2 plain 2-3"} << QStringList{"....", "B..B", "...."}
            << left;
        QTest::newRow("texts without runs keep the row's")
            << QStringList{"texts 2 right 1-4", "texts 2"} << plain << QStringList{"llll", "rrrr", "llll"};
        QTest::newRow("a cell after a run") << QStringList{"texts 2 bold 1-4", "cell 2 3 plain"}
                                            << QStringList{"....", "BB.B", "...."} << left;
        QTest::newRow("a run after cells")
            << QStringList{"cell 2 2 bold", "cell 2 3 bold", "texts 2 plain 3-4"}
            << QStringList{"....", ".B..", "...."} << left;
        QTest::newRow("a column between runs")
            << QStringList{"texts 2 right 1-4", "column 2 center", "texts 3 right 1-4"} << plain
            << QStringList{"lcll", "rcrr", "rrrr"};
        QTest::newRow("the row's own setting after a run")
            << QStringList{"texts 2 bold 2-3", "row 2 plain", "texts 3 bold 1-4", "row 3 plain"} << plain
            << left;
        QTest::newRow("the sheet between runs")
            << QStringList{"texts 1 bold 1-4", "sheet plain", "texts 2 bold 1-1"}
            << QStringList{"....", "B...", "...."} << left;
        QTest::newRow("rows in turn, a cell between")
            << QStringList{"texts 1 right 1-1", "texts 2 bold 2-2", "cell 1 2 bold",
                           "texts 3 right 3-4 bold 1-1"}
            << QStringList{".B..", ".B..", "B..."} << QStringList{"rlll", "llll", "llrr"};
        QTest::newRow("a row inserted above moves it")
            << QStringList{"texts 2 bold 1-4", "insert 1"} << QStringList{"....", "....", "BBBB", "...."}
            << QStringList{"llll", "llll", "llll", "llll"};
        QTest::newRow("a row deleted above moves it")
            << QStringList{"texts 3 right 2-2", "delete 1"} << QStringList{"....", "...."}
            << QStringList{"llll", "lrll"};
        QTest::newRow("sorting moves it")
            << QStringList{"texts 1 bold 1-1", "texts 3 right 4-4", "sort"}
            << QStringList{"....", "....", "B..."} << QStringList{"lllr", "llll", "llll"};
        QTest::newRow("columns cut and grown") << QStringList{"texts 2 bold 1-4", "cols 2", "cols 4"}
                                               << QStringList{"....", "BB..", "...."} << left;
        QTest::newRow("a run inside one over fewer columns")
            << QStringList{"cols 2", "texts 2 bold 1-2", "cols 4", "texts 2 plain 2-3"}
            << QStringList{"....", "B...", "...."} << left;
        QTest::newRow("rows cut and grown")
            << QStringList{"texts 3 bold 1-4", "rows 2", "rows 3"} << plain << left;
    }

    void rowRunsShowAsBlocks()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, bold);
        QFETCH(QStringList, aligned);
        TestEnvironment env;
        SpreadGrid runs(3, 4), blocks(3, 4);
        for (SpreadGrid* g : {&runs, &blocks})
            for (int r = 1; r <= 3; ++r)
                formatStep(*g, QStringLiteral("texts %1").arg(r), g == &runs);
        for (const QString& step : steps) {
            formatStep(runs, step, true);
            formatStep(blocks, step, false);
        }
        QCOMPARE(formatMap(runs, true), bold);
        QCOMPARE(formatMap(runs, false), aligned);
        QCOMPARE(runs.MaxRows(), blocks.MaxRows());
        for (int r = 0; r <= runs.MaxRows(); ++r) {
            for (int c = 0; c <= runs.MaxCols(); ++c) {
                const QString at = QStringLiteral("row %1, column %2").arg(r).arg(c);
                QVERIFY2(runs.cellBold(r, c) == blocks.cellBold(r, c), qPrintable(at));
                QVERIFY2(runs.cellAlignment(r, c) == blocks.cellAlignment(r, c), qPrintable(at));
                QVERIFY2(runs.rawText(r, c) == blocks.rawText(r, c), qPrintable(at));
            }
            // The row's own setting, as the grid reads it for column -1.
            for (SpreadGrid* g : {&runs, &blocks}) {
                g->setRow(r);
                g->setCol(-1);
            }
            QVERIFY2(runs.FontBold() == blocks.FontBold(), qPrintable(QStringLiteral("row %1").arg(r)));
            QVERIFY2(runs.TypeHAlign() == blocks.TypeHAlign(), qPrintable(QStringLiteral("row %1").arg(r)));
        }
        QVERIFY(rulesHold(runs));
    }

    // Cells locked one by one before are unlocked by LaesaToflu(False), and
    // the current cell is left at the block's first corner.
    void laesaToflu()
    {
        TestEnvironment env;
        SpreadGrid g(3, 4);
        for (auto [r, c] : {std::pair{1, 2}, std::pair{3, 4}, std::pair{2, 1}}) {
            g.setRow(r);
            g.setCol(c);
            g.setLock(true);
        }
        g.setRow(-1);
        g.setCol(3);
        g.setLock(true);

        grid::LaesaToflu(&g, false);
        QCOMPARE(lockMap(g), (QStringList{"....", "....", "...."}));
        QCOMPARE(g.Row(), 1);
        QCOMPARE(g.Col(), 1);
        QVERIFY(!g.BlockMode());

        grid::LaesaToflu(&g, true);
        QCOMPARE(lockMap(g), (QStringList{"LLLL", "LLLL", "LLLL"}));
        // Not the headers: their texts stay what they were.
        g.SetText(2, 0, QStringLiteral("Heiti"));
        QCOMPARE(g.GetText(2, 0), QStringLiteral("Heiti"));
    }

    // HreinsaToflu takes the contents only: sizes, formats and headers stay.
    void hreinsaToflu()
    {
        TestEnvironment env;
        SpreadGrid g(5, 3);
        grid::SnidaReiti(&g, QStringLiteral("Flatarmál"), 2, 9);
        g.setRow(-1);
        g.setCol(2);
        g.setCellType(SpreadGrid::CellTypeFloat);
        g.setTypeNumberDecPlaces(1);
        g.setRow(2);
        g.setCol(3);
        g.setLock(true);
        g.setForeColor(Qt::red);
        g.setColWidth(3, 12);
        g.setCol(1);
        g.setColHidden(true);
        for (int r = 1; r <= 5; ++r)
            g.setRowTexts(
                r, {QStringLiteral("a%1").arg(r), QStringLiteral("%1,25").arg(r), QStringLiteral("c")});

        g.setRow(4);
        g.setCol(2);
        grid::HreinsaToflu(&g);

        QCOMPARE(g.MaxRows(), 5);
        QCOMPARE(g.MaxCols(), 3);
        QCOMPARE(g.DataRowCnt(), 0);
        QCOMPARE(g.Row(), 1);
        QCOMPARE(g.Col(), 1);
        QVERIFY(!g.BlockMode());
        QCOMPARE(g.GetText(2, 0), QStringLiteral("Flatarmál"));
        QVERIFY(g.cellLocked(2, 3));
        QCOMPARE(g.cellForeColor(2, 3), QColor(Qt::red));
        QCOMPARE(g.cellType(4, 2), int(SpreadGrid::CellTypeFloat));
        QCOMPARE(g.ColWidth(3), 12.0);
        QVERIFY(g.isColumnHidden(0));

        // The formats still apply to what is filled next.
        g.SetText(2, 1, QStringLiteral("7"));
        QCOMPARE(g.GetText(2, 1), QStringLiteral("7,0"));

        SpreadGrid empty(0, 3);
        grid::SnidaReiti(&empty, QStringLiteral("H"), 1, 3);
        grid::HreinsaToflu(&empty);
        QCOMPARE(empty.MaxRows(), 0);
        QCOMPARE(empty.GetText(1, 0), QStringLiteral("H"));
    }

    void snidaReiti()
    {
        TestEnvironment env;
        SpreadGrid g(2, 3);
        grid::SnidaReiti(&g, QStringLiteral("Flatar-\nmál"), 2, 9, SpreadGrid::TypeHAlignRight);
        QCOMPARE(g.GetText(2, 0), QStringLiteral("Flatar-\nmál"));
        QCOMPARE(g.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Flatar-\nmál"));
        QCOMPARE(g.ColWidth(2), 9.0);
        QCOMPARE(g.horizontalHeader()->sectionSize(1), g.widthInPixels(9));
        g.setRow(0);
        g.setCol(2);
        QCOMPARE(g.CellType(), int(SpreadGrid::CellTypeStaticText));
        QVERIFY(g.TypeTextShadow());
        QVERIFY(g.TypeTextWordWrap());
        QCOMPARE(g.TypeTextAlignVert(), int(SpreadGrid::TypeVAlignCenter));
        QCOMPARE(g.cellAlignment(0, 2), Qt::AlignRight | Qt::AlignVCenter);

        // Without an alignment the header keeps the one it had.
        grid::SnidaReiti(&g, QStringLiteral("H"), 2, 3);
        QCOMPARE(g.cellAlignment(0, 2), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(g.GetText(2, 0), QStringLiteral("H"));
        // Header 1 was never set: the header shows its number.
        QCOMPARE(g.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("1"));
        QCOMPARE(g.model()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::TextWordWrap,
                 int(Qt::TextWordWrap));
    }

    void litaReiti()
    {
        TestEnvironment env;
        CheckedAnswerer answerer;
        SpreadGrid g(3, 3);
        g.setRow(-1);
        g.setCol(-1);
        g.setBackColor(Qt::yellow);

        grid::LitaReiti(&g, 1, 12);
        for (int c = 1; c <= 3; ++c) {
            QCOMPARE(g.cellForeColor(1, c), QColor(255, 0, 0));
            QCOMPARE(g.cellBackColor(1, c), QColor(Qt::yellow));
            QVERIFY(!g.cellForeColor(2, c).isValid());
        }
        QCOMPARE(g.Row(), 1);
        QCOMPARE(g.Col(), 1);
        QVERIFY(!g.BlockMode());

        grid::LitaReiti(&g, 1, 0);
        QCOMPARE(g.cellForeColor(1, 3), QColor(0, 0, 0));

        // A colour number outside the palette changes nothing and shows the error box.
        answerer.pushKey(Qt::Key_Return);
        grid::LitaReiti(&g, 2, 16);
        QVERIFY(!g.cellForeColor(2, 1).isValid());
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.shown().first().form, QStringLiteral("villubox"));
    }

    void setjaComboSellu()
    {
        TestEnvironment env;
        CheckedAnswerer answerer;
        SpreadGrid g(3, 4);
        g.setRow(-1);
        g.setCol(4);
        g.setCellType(SpreadGrid::CellTypeComboBox);
        g.setTypeComboBoxIndex(-1);
        for (const char* item : {"Óskilgreint", "Miðpunktur mannvirkis", "Inngangur mannvirkis"})
            g.setTypeComboBoxString(QString::fromUtf8(item));
        QCOMPARE(g.TypeComboBoxCount(), 3);

        grid::SetjaComboSellu(&g, 4, 2, 2);
        g.setRow(2);
        g.setCol(4);
        QCOMPARE(g.TypeComboBoxCurSel(), 2);
        QCOMPARE(g.Text(), QStringLiteral("Inngangur mannvirkis"));
        QCOMPARE(g.Value(), QStringLiteral("2"));
        QCOMPARE(g.TypeComboBoxString(), QStringLiteral("Inngangur mannvirkis"));
        g.setRow(3);
        QCOMPARE(g.TypeComboBoxCurSel(), -1);
        QCOMPARE(g.Value(), QString());

        answerer.pushKey(Qt::Key_Return);
        grid::SetjaComboSellu(&g, 4, 2, 7);
        QCOMPARE(answerer.shown().size(), 1);
        QVERIFY(answerer.shown().first().text.startsWith(QStringLiteral("Villa: 380")));
        QCOMPARE(g.GetText(4, 2), QStringLiteral("Inngangur mannvirkis"));
    }

    // A list cell chosen by the beginning of an item: exact and with case;
    // an empty text takes the first item, and a text no item begins with
    // leaves the cell with no choice (also when it had one).
    void finnaIComboSellu_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("chosen");
        QTest::newRow("code") << QStringLiteral("C") << 2;
        QTest::newRow("whole item") << QStringLiteral("B: Ríkiseign") << 1;
        QTest::newRow("empty text") << QString() << 0;
        QTest::newRow("other case") << QStringLiteral("c") << -1;
        QTest::newRow("no item") << QStringLiteral("Q") << -1;
    }
    void finnaIComboSellu()
    {
        QFETCH(QString, text);
        QFETCH(int, chosen);
        SpreadGrid g(2, 2);
        g.setRow(-1);
        g.setCol(2);
        g.setCellType(SpreadGrid::CellTypeComboBox);
        g.setTypeComboBoxList(QStringLiteral("A: Íbúðarhús\tB: Ríkiseign\tC: Atvinnuhús\t0: Undanþegið"));
        grid::SetjaComboSellu(&g, 2, 2, 3);
        grid::FinnaIComboSellu(&g, 2, 2, text);
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.Col(), 2);
        QCOMPARE(g.TypeComboBoxCurSel(), chosen);
    }

    // What a cell shows and gives as its value, by its kind and format.
    void textAndValue_data()
    {
        QTest::addColumn<int>("cellType");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        auto row = [](const char* name, int type, int decimals, const QString& stored, const QString& text,
                      const QString& value, const QString& mask = QString(), bool grouped = false) {
            QTest::newRow(name) << type << decimals << mask << grouped << stored << text << value;
        };
        const QString none;

        row("edit as is", 1, 0, " Ás 1;", " Ás 1;", " Ás 1;");
        row("float comma", 2, 1, "1234,56", "1234,6", "1234.6");
        row("float point", 2, 2, "-12.5", "-12,50", "-12.50");
        row("float not a number", 2, 1, "abc", "abc", "abc");
        row("float empty", 2, 1, none, none, none);
        row("integer", 3, 0, "12,7", "13", "13");
        row("date from value", 0, 0, "20240315", "15.03.2024", "20240315");
        row("date typed", 0, 0, "1.2.2024", "01.02.2024", "20240201");
        row("date not a date", 0, 0, "31.02.2024", "31.02.2024", "31.02.2024");
        row("check ticked", 10, 0, "1", "1", "1");
        row("check true", 10, 0, "True", "1", "1");
        row("check empty", 10, 0, none, "0", "0");

        // Thousands grouping.
        row("grouped", 2, 0, "45000000", "45.000.000", "45000000", none, true);
        row("grouped decimals", 2, 2, "-1234567,25", "-1.234.567,25", "-1234567.25", none, true);
        row("grouped from a point", 2, 1, "812.5", "812,5", "812.5", none, true);
        row("grouped three digits", 2, 0, "-999", "-999", "-999", none, true);
        row("grouped integer", 3, 0, "1000", "1.000", "1000", none, true);
        row("grouped text read back", 2, 0, "45.000.000", "45.000.000", "45000000", none, true);
        row("grouped not a number", 2, 0, "abc", "abc", "abc", none, true);
        row("not grouped", 2, 0, "45000000", "45000000", "45000000");

        // Masked cells: the mask's own characters shown, left out of the value.
        row("location from value", 4, 0, "000001", "0000-01", "000001", "####-##");
        row("location as shown", 4, 0, "0000-01", "0000-01", "000001", "####-##");
        row("land number", 4, 0, "L100345", "L100345", "L100345", "&999999");
        row("id number", 4, 0, "0102031234", "010203-1234", "0102031234", "XXXXXX-XXXX");
        row("short code", 4, 0, "AB", "AB", "AB", "XXX");
        row("partly filled", 4, 0, "00000", "0000-0", "00000", "####-##");
        row("does not fit the mask", 4, 0, "abc", "abc", "abc", "####-##");
        row("longer than the mask", 4, 0, "12345678", "12345678", "12345678", "####-##");
    }

    void textAndValue()
    {
        QFETCH(int, cellType);
        QFETCH(int, decimals);
        QFETCH(QString, mask);
        QFETCH(bool, grouped);
        QFETCH(QString, stored);
        QFETCH(QString, text);
        QFETCH(QString, value);
        TestEnvironment env;
        QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland)); // the users' grouping

        SpreadGrid g(2, 2);
        g.setRow(1);
        g.setCol(2);
        g.setCellType(cellType);
        g.setTypeNumberDecPlaces(decimals);
        g.setTypePicMask(mask);
        g.setTypeNumberShowSep(grouped);
        QCOMPARE(g.TypePicMask(), mask);
        QCOMPARE(g.TypeNumberShowSep(), grouped);
        g.setText(stored);
        QCOMPARE(g.Text(), text);
        QCOMPARE(g.Value(), value);
        QCOMPARE(g.GetText(2, 1), text);
        // Setting the value gives the same cell back.
        g.setText(QString());
        g.setValue(value);
        QCOMPARE(g.Value(), value);
        QCOMPARE(g.Text(), text);
    }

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

    // A grid as wide as widthForColumns asks shows those columns whole, as
    // the column fit widens them: a header wider than its column, the widest
    // item of a list column shown in a row; the columns after them may run
    // past the edge.
    void widthForColumnsShowsThemWhole_data()
    {
        QTest::addColumn<int>("lastCol");
        QTest::newRow("all") << 0;
        QTest::newRow("up to the list") << 2;
    }

    void widthForColumnsShowsThemWhole()
    {
        QFETCH(int, lastCol);
        TestEnvironment env;
        SpreadGrid g(2, 3);
        g.setDisplayRowHeaders(false);
        g.SetText(1, 0, QStringLiteral("Langur dálkhaus"));
        g.setColWidth(1, 4);
        g.setColWidth(2, 5);
        g.setColWidth(3, 30);
        g.setRow(-1);
        g.setCol(2);
        g.setCellType(SpreadGrid::CellTypeComboBox);
        g.setTypeComboBoxList(QStringLiteral("Inngangur\tMiðpunktur mannvirkis"));
        g.SetText(2, 1, QStringLiteral("Miðpunktur mannvirkis"));
        const int shown = lastCol > 0 ? lastCol : g.MaxCols();
        g.resize(grid::widthForColumns(g, lastCol), 120);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QFontMetrics fm(g.font());
        // The columns are fitted once the grid shows.
        QTRY_VERIFY(g.columnWidth(0) > fm.horizontalAdvance(QStringLiteral("Langur dálkhaus")));
        QTRY_VERIFY(g.columnWidth(1) > fm.horizontalAdvance(QStringLiteral("Miðpunktur mannvirkis")));
        for (int c = 0; c < shown; ++c)
            QVERIFY2(g.columnViewportPosition(c) + g.columnWidth(c) <= g.viewport()->width(),
                     qPrintable(QString::number(c)));
        if (lastCol > 0)
            QVERIFY(g.columnViewportPosition(2) + g.columnWidth(2) > g.viewport()->width());
    }

    // The fit widens a column to its widest text as that text lays out in
    // the type it is shown in: numbers, dates and codes as well as words,
    // texts repeated down the rows, bold cells, and fonts spaced out.
    void fitWidensToTheWidestText_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("type");
        const QStringList numbers{"45,6", "1.234.567,8", "9,99", "100,0", "-7,25", "0"};
        const QStringList words{"Íbúð", "Bílskúr", "Geymsla í kjallara", "AVATAR To"};
        QTest::newRow("numbers") << numbers << QString();
        QTest::newRow("dates, keys and times")
            << QStringList{"01.01.1900", "31.12.2100", "01-00", "0101", "15/05 12:30", "1111"} << QString();
        QTest::newRow("words") << words << QString();
        QTest::newRow("figures beside letters") << QStringList{"12a", "1x1", "W1", "7 7", "1,0 m2"} << QString();
        QStringList alike(59, QStringLiteral("1,0"));
        alike << QStringLiteral("1111111,0");
        QTest::newRow("the widest last of many alike") << alike << QString();
        QTest::newRow("bold cells") << numbers + words << QStringLiteral("bold");
        QTest::newRow("letters spaced out") << numbers << QStringLiteral("letters");
        QTest::newRow("words spaced out") << QStringList{"7 7 7", "1 000 000", "12 34"} << QStringLiteral("words");
    }

    void fitWidensToTheWidestText()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, type);
        TestEnvironment env;
        SpreadGrid g(int(texts.size()), 2);
        g.setDisplayRowHeaders(false);
        g.setColWidth(1, 1);
        g.setColWidth(2, 4);
        QFont font = g.font();
        if (type == u"letters")
            font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
        if (type == u"words")
            font.setWordSpacing(3.5);
        g.setFont(font);
        for (int r = 1; r <= texts.size(); ++r) {
            g.SetText(1, r, texts[r - 1]);
            if (type == u"bold") {
                g.setRow(r);
                g.setCol(1);
                g.setFontBold(r % 2 == 0);
            }
        }
        // Narrow: the last column takes what room there is, not the first.
        g.resize(120, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // Each text laid out in its cell's type, with the cell's margins.
        const int padding = g.widthInPixels(1) - qRound(g.charUnitWidth()) + 3;
        int widest = 0;
        for (int r = 0; r < texts.size(); ++r) {
            const QVariant cellFont = g.model()->data(g.model()->index(r, 0), Qt::FontRole);
            const QFontMetrics shown(cellFont.isValid() ? cellFont.value<QFont>() : g.font());
            widest = std::max(widest, shown.horizontalAdvance(texts[r]) + padding);
        }
        QVERIFY(widest > g.widthInPixels(1));
        QTRY_COMPARE(g.columnWidth(0), std::min(widest, g.widthInPixels(48)));
    }

    // A header shows its caption whole from the grid's first showing, in
    // the bold type the header gives the current cell's column as well.
    void headerWholeWhenShown()
    {
        TestEnvironment env;
        SpreadGrid g(2, 3);
        g.setDisplayRowHeaders(false);
        const QString caption = QStringLiteral("Fasteignanúmer / Kennitala");
        grid::SnidaReiti(&g, caption, 1, 11); // a header that may wrap
        g.resize(900, 150);
        QVERIFY(g.SetActiveCell(1, 1));
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QFont bold = g.horizontalHeader()->font();
        bold.setBold(true);
        QVERIFY2(g.columnWidth(0) > QFontMetrics(bold).horizontalAdvance(caption),
                 qPrintable(QString::number(g.columnWidth(0))));
        // On one line.
        QVERIFY2(g.horizontalHeader()->height() < 2 * QFontMetrics(bold).height(),
                 qPrintable(QString::number(g.horizontalHeader()->height())));
    }

    // Captions measured once are kept for later grids: a later grid whose
    // header shows them in another type still gets columns that show them whole.
    void captionsWholeAfterOtherGrids_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::newRow("as the grid before") << QString();
        QTest::newRow("a bigger font") << QStringLiteral("bigger");
        QTest::newRow("letters spaced out") << QStringLiteral("spaced");
    }

    void captionsWholeAfterOtherGrids()
    {
        QFETCH(QString, setting);
        TestEnvironment env;
        const QStringList captions{"Flatarmál\nútveggja", "Ib\nfla\ntar\nmál"};
        const auto make = [&](SpreadGrid& g) {
            g.setDisplayRowHeaders(false);
            for (int c = 1; c <= 2; ++c) {
                g.SetText(c, 0, captions[c - 1]);
                g.setColWidth(c, 1);
            }
            g.setColWidth(3, 4);
            g.resize(120, 150);
        };
        {
            SpreadGrid first(2, 3);
            make(first);
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
        }
        SpreadGrid g(2, 3);
        make(g);
        QFont font = g.horizontalHeader()->font();
        if (setting == u"bigger")
            font.setPointSize(font.pointSize() + 6);
        if (setting == u"spaced")
            font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
        g.horizontalHeader()->setFont(font);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        font.setBold(true);
        for (int c = 0; c < 2; ++c)
            for (const QString& line : captions[c].split(u'\n'))
                QTRY_VERIFY2(g.columnWidth(c) > QFontMetrics(font).horizontalAdvance(line), qPrintable(line));
    }

    void columnsAndRows()
    {
        TestEnvironment env;
        SpreadGrid g(4, 4);
        g.setColWidth(2, 13.5);
        QCOMPARE(g.ColWidth(2), 13.5);
        QCOMPARE(g.columnWidth(1), g.widthInPixels(13.5));
        // The register's narrow key columns show their keys whole, inside the
        // cell's margins: a location key in 5.5, a land number in 6.
        const QFontMetrics fm(g.font());
        const int margins = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1) + 1;
        QVERIFY(fm.horizontalAdvance(QStringLiteral("0000-01")) + margins <= g.widthInPixels(5.5));
        QVERIFY(fm.horizontalAdvance(QStringLiteral("L100345")) + margins <= g.widthInPixels(6));
        QCOMPARE(g.widthInCharacters(g.widthInPixels(7)),
                 double(qRound(7 * g.charUnitWidth())) / g.charUnitWidth());
        g.setColWidth(3, 0);
        QCOMPARE(g.columnWidth(2), 0);

        g.setCol(2);
        g.setColHidden(true);
        QVERIFY(g.ColHidden());
        QVERIFY(g.isColumnHidden(1));
        g.setRow(-1);
        g.setCol(-1);
        g.setRow(3);
        g.setRowHidden(true);
        QVERIFY(g.isRowHidden(2));
        QVERIFY(!g.isRowHidden(1));
        g.setCol(0);
        g.setColHidden(true);
        QVERIFY(!g.DisplayRowHeaders());
    }

    // A 100,000-row list filled from reply rows: texts exact at the start,
    // middle and end; colours on a cell, a row and a column reach only their
    // cells; a hidden column stays hidden; sorting by a number column orders
    // by value and moves whole records with their own formats.
    void largeFill()
    {
        TestEnvironment env;
        constexpr int Rows = 100000;
        SpreadGrid g(0, 18);
        g.setRow(-1);
        g.setCol(3);
        g.setCellType(SpreadGrid::CellTypeFloat);
        g.setTypeNumberDecPlaces(1);
        g.setCol(5);
        g.setColHidden(true);
        {
            SpreadGrid::Fill fill(g);
            for (int r = 1; r <= Rows; ++r)
                QCOMPARE(g.appendRowText(listRow(r)), r);
        }
        QCOMPARE(g.MaxRows(), Rows);
        QCOMPARE(g.model()->rowCount(), Rows);
        for (int r : {1, 50000, Rows})
            QCOMPARE(rowOf(g, r), listCells(r));
        QVERIFY(g.isColumnHidden(4));
        QVERIFY(!g.isColumnHidden(3));

        g.setRow(7);
        g.setCol(2);
        g.setForeColor(Qt::red);
        g.setRow(50000);
        g.setCol(-1);
        g.setForeColor(Qt::blue);
        g.setRow(-1);
        g.setCol(4);
        g.setForeColor(Qt::darkGreen);
        auto expected = [](int row, int col) {
            if (col == 4)
                return QColor(Qt::darkGreen);
            if (row == 50000)
                return QColor(Qt::blue);
            if (row == 7 && col == 2)
                return QColor(Qt::red);
            return QColor();
        };
        for (int r : {1, 6, 7, 8, 49999, 50000, 50001, Rows})
            for (int c = 1; c <= 18; ++c)
                QCOMPARE(g.cellForeColor(r, c), expected(r, c));
        QCOMPARE(g.model()->data(g.model()->index(6, 1), Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(Qt::red));
        QVERIFY(!g.model()->data(g.model()->index(6, 0), Qt::ForegroundRole).isValid());

        g.setRow(1);
        g.setRow2(g.MaxRows());
        g.setCol(1);
        g.setCol2(g.MaxCols());
        g.setBlockMode(true);
        g.setSortKey(1, 3);
        g.setSortKeyOrder(1, SpreadGrid::SortKeyOrderAscending);
        QVERIFY(g.setAction(SpreadGrid::ActionSort));
        g.setBlockMode(false);
        double previous = -1;
        for (int r = 1; r <= Rows; ++r) {
            g.setRow(r);
            g.setCol(3);
            const double value = g.Value().toDouble();
            QVERIFY2(value >= previous, qPrintable(QStringLiteral("row %1").arg(r)));
            previous = value;
        }
        // Value 0 comes from row 100,000 (r * 7919 divisible by 100,000).
        QCOMPARE(rowOf(g, 1), listCells(Rows));
        for (int r = 1; r <= Rows; ++r) {
            const int from = g.GetText(18, r).toInt();
            if (from == 7)
                QCOMPARE(g.cellForeColor(r, 2), QColor(Qt::red));
            if (from == 50000) {
                QCOMPARE(g.cellForeColor(r, 1), QColor(Qt::blue));
                QCOMPARE(rowOf(g, r), listCells(50000));
            }
        }
        QVERIFY(g.isColumnHidden(4));
    }

    // A grid's storage grows with its cells: a window that builds several
    // small grids must not pay a large block for each; a large one grows
    // with its rows, and gives back its room when it is emptied.
    void storageGrowsWithTheCells()
    {
        TestEnvironment env;
        SpreadGrid small(3, 6);
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 6; ++c)
                small.SetText(c, r, QStringLiteral("%1-%2").arg(r).arg(c));
        const auto held = [](const SpreadGrid& g) {
            return static_cast<const grid::SpreadModel*>(g.model())->heldBytes();
        };
        QVERIFY2(held(small) < 8 * 1024, qPrintable(QString::number(held(small))));
        QCOMPARE(small.GetText(6, 3), QStringLiteral("3-6"));

        SpreadGrid large(0, 18);
        {
            SpreadGrid::Fill fill(large);
            for (int r = 1; r <= 20000; ++r)
                large.appendRowText(listRow(r));
        }
        const qsizetype full = held(large);
        QVERIFY2(full > 20000 * 18 * 4, qPrintable(QString::number(full)));
        QVERIFY2(full < 20000 * 400, qPrintable(QString::number(full)));
        QCOMPARE(rowOf(large, 20000), listCells(20000));
        large.setMaxRows(2);
        QCOMPARE(rowOf(large, 2), listCells(2));
        QVERIFY2(held(large) < full / 4, qPrintable(QString::number(held(large))));
        // Rows added again take their texts where the last ones went, and
        // on into new room: the rows before and after keep theirs.
        {
            SpreadGrid::Fill fill(large);
            for (int r = 3; r <= 20000; ++r)
                large.appendRowText(listRow(r));
        }
        for (int r : {1, 2, 3, 20000})
            QCOMPARE(rowOf(large, r), listCells(r));
        large.setMaxRows(0);
        QCOMPARE(large.MaxRows(), 0);
    }

    // Reply rows kept whole: fields without their blanks, columns past the
    // last field emptied, fields past the last column left out, a field
    // map, and columns before the first filled one kept.
    void rowTexts()
    {
        TestEnvironment env;
        SpreadGrid g(3, 4);
        g.setRowText(1, QStringLiteral(" a ; b;;d;e;f"));
        QCOMPARE(rowOf(g, 1), (QStringList{"a", "b", "", "d"}));
        g.setRowText(1, QStringLiteral("x;"));
        QCOMPARE(rowOf(g, 1), (QStringList{"x", "", "", ""}));
        g.setRowText(2, QStringLiteral("1|2"), u'|');
        QCOMPARE(rowOf(g, 2), (QStringList{"1", "2", "", ""}));
        g.setRowText(2, QStringLiteral("c;d;"), u';', 3);
        QCOMPARE(rowOf(g, 2), (QStringList{"1", "2", "c", "d"}));
        const int map[] = {3, 0, 1, 9};
        g.setRowText(3, QStringLiteral("p;q; r ;"), u';', map);
        QCOMPARE(rowOf(g, 3), (QStringList{"r", "", "p", ""}));
        g.setRowTexts(3, {QStringLiteral("m"), QStringLiteral("n")}, 2);
        QCOMPARE(rowOf(g, 3), (QStringList{"r", "m", "n", ""}));
        const int shortMap[] = {2};
        g.setRowText(3, QStringLiteral("k;l;"), u';', shortMap);
        QCOMPARE(rowOf(g, 3), (QStringList{"l", "m", "n", ""}));
        QCOMPARE(g.appendRowText(QStringLiteral("s;t;u;v;")), 4);
        QCOMPARE(rowOf(g, 4), (QStringList{"s", "t", "u", "v"}));
        QCOMPARE(g.DataRowCnt(), 4);
        QCOMPARE(g.DataColCnt(), 4);

        // A row built in place: fields by a map, written columns after them,
        // a character outside Latin-1, a field two columns show with one of
        // them changed, columns past the built ones kept.
        g.setMaxCols(6);
        g.SetText(6, 2, QStringLiteral("kept"));
        grid::RowTexts t;
        const core::ReplyRow reply(QStringLiteral(" 1.5 ;Ás; x "));
        const int fields[] = {1, 3, 0, 1};
        t.start(reply, fields, 5);
        t.open(3) << reply[2] << u'-' << QStringView(u"€");
        t.replaceFirst(4, u'.', u',');
        g.setRowTexts(2, t);
        QCOMPARE(rowOf(g, 2), (QStringList{"1.5", "x", "Ás-€", "1,5", "", "kept"}));
        t.start(reply, fields, 5);
        g.setRowTexts(2, t);
        QCOMPARE(rowOf(g, 2), (QStringList{"1.5", "x", "", "1.5", "", "kept"}));

        // The reply row's text kept whole: a letter outside Latin-1 in a
        // field no column shows, a row past 65,535 characters, and the
        // row's colours set with its texts over the whole row.
        const core::ReplyRow wide(QStringLiteral("a;€;") + QString(70000, u'z') + QStringLiteral(";b"));
        const int wideFields[] = {1, 4, 3};
        t.start(wide, wideFields, 3);
        t.open(5) << QStringView(u"end");
        t.setForeColor(grid::QBColor(12));
        t.setBackColor(grid::QBColor(14));
        g.setRowTexts(3, t);
        QCOMPARE(g.rawText(3, 1), QStringLiteral("a"));
        QCOMPARE(g.rawText(3, 2), QStringLiteral("b"));
        QCOMPARE(g.rawText(3, 3), QString(70000, u'z'));
        QCOMPARE(g.rawText(3, 5), QString());
        for (int col = 1; col <= 6; ++col) {
            QCOMPARE(g.cellForeColor(3, col), grid::QBColor(12));
            QCOMPARE(g.cellBackColor(3, col), grid::QBColor(14));
            QVERIFY(!g.cellForeColor(2, col).isValid());
        }
        t.start(reply, fields, 5);
        g.setRowTexts(3, t);
        QCOMPARE(rowOf(g, 3), (QStringList{"1.5", "x", "", "1.5", "", ""}));
        QCOMPARE(g.cellForeColor(3, 1), grid::QBColor(12)); // a row without colours keeps its own

        // A row from bytes whose written texts outgrow the room a row starts
        // with, written a few bytes at a time; a written column changed in
        // place while its copy needs a larger room still; texts of every
        // width after them. The next row, from the same texts, starts with
        // none of them written.
        const QByteArray kl("k;l");
        const QList<qsizetype> klEnds{1, 3};
        const int klFields[] = {1};
        t.start(QLatin1StringView(kl), klEnds, klFields, 3, false);
        t.open(2);
        QString long2;
        for (int i = 0; i < 60; ++i) {
            const QByteArray piece = QByteArray::number(i) + "ab";
            t << QAnyStringView(QLatin1StringView(piece)) << u'.';
            long2 += QString::fromLatin1(piece) + u'.';
        }
        QVERIFY(long2.size() > 256);
        t.replaceFirst(2, u'a', u'A');
        long2.replace(long2.indexOf(u'a'), 1, u'A');
        t.open(3) << QAnyStringView(QLatin1StringView("l")) << QAnyStringView(QUtf8StringView(u8"ó"))
                  << QAnyStringView(QStringView(u"€"));
        g.setRowTexts(4, t);
        QCOMPARE(rowOf(g, 4).mid(0, 3), (QStringList{"k", long2, "ló€"}));
        t.start(QLatin1StringView(kl), klEnds, klFields, 3, false);
        t.open(3) << QAnyStringView(QLatin1StringView("m"));
        g.setRowTexts(4, t);
        QCOMPARE(rowOf(g, 4).mid(0, 3), (QStringList{"k", "", "m"}));
    }

    // Rows started from bytes keep their texts when the arrays the bytes
    // lay in are gone: the grid copies each column's text into the row. The
    // row reads as built, and again once a cell of it is changed.
    void rowTextsOutliveTheirBytes()
    {
        TestEnvironment env;
        SpreadGrid g(3, 4);
        {
            const QByteArray first("a;b;"), second("x;\xDE\xF3rsgata;"), elsewhere("p;q");
            const int fields[] = {2, 1, 0, 3};
            grid::RowTexts t;
            int row = 0;
            for (const QByteArray& bytes : {second, first, elsewhere}) {
                QList<qsizetype> ends;
                for (qsizetype i = bytes.indexOf(';'); i >= 0; i = bytes.indexOf(';', i + 1))
                    ends << i;
                ends << bytes.size();
                t.start(QLatin1StringView(bytes), ends, fields, 4, false);
                t.open(3) << QLatin1StringView("w") << u'-' << QString::number(row + 1);
                g.setRowTexts(++row, t);
            }
        }
        QCOMPARE(rowOf(g, 1), (QStringList{"Þórsgata", "x", "w-1", ""}));
        QCOMPARE(rowOf(g, 2), (QStringList{"b", "a", "w-2", ""}));
        QCOMPARE(rowOf(g, 3), (QStringList{"q", "p", "w-3", ""}));
        g.SetText(4, 1, QStringLiteral("ný"));
        g.SetText(1, 2, QString());
        QCOMPARE(rowOf(g, 1), (QStringList{"Þórsgata", "x", "w-1", "ný"}));
        QCOMPARE(rowOf(g, 2), (QStringList{"", "a", "w-2", ""}));
        QVERIFY(rulesHold(g));
    }

    // A cell of every length a row's texts are copied by, from none to past
    // thirty-two characters, reads back whole and in place, both from a
    // row's bytes and from texts, each cell's characters all different so
    // that a byte copied to the wrong place shows.
    void cellsOfEveryLengthReadBack()
    {
        TestEnvironment env;
        constexpr int Cols = 41;
        SpreadGrid g(2, Cols);
        QByteArray bytes;
        QList<qsizetype> ends;
        QStringList texts;
        for (int n = 0; n < Cols; ++n) {
            QByteArray cell;
            for (int k = 0; k < n; ++k)
                cell += char(k < 26 ? 'a' + k : 'A' + k - 26);
            bytes += cell;
            ends << bytes.size();
            bytes += ';';
            texts << QString::fromLatin1(cell);
        }
        std::vector<int> fields(Cols);
        std::iota(fields.begin(), fields.end(), 1);
        grid::RowTexts t;
        t.start(QLatin1StringView(bytes), ends, fields, Cols, false);
        g.setRowTexts(1, t);
        g.setRowTexts(2, texts);
        QCOMPARE(rowOf(g, 1), texts);
        QCOMPARE(rowOf(g, 2), texts);
        QVERIFY(rulesHold(g));
    }

    // Rows hidden or shown while the grid fills are held and reach the view
    // at the end: the grid reads them back at once, and a row hidden and
    // shown again within the fill stays shown.
    void rowsHiddenDuringFill()
    {
        TestEnvironment env;
        SpreadGrid g(0, 2);
        QSignalSpy inserted(g.model(), &QAbstractItemModel::rowsInserted);
        {
            SpreadGrid::Fill fill(g);
            for (int r = 1; r <= 120; ++r) {
                if (r > g.MaxRows())
                    g.setMaxRows(g.MaxRows() + 50);
                g.setRowTexts(r, {QString::number(r), QStringLiteral("x")});
                g.setRow(r);
                g.setRowHidden(r % 3 == 0 || r == 7);
                if (r == 7)
                    g.setRowHidden(false);
                QCOMPARE(g.RowHidden(), r % 3 == 0);
            }
            g.setMaxRows(120);
            QCOMPARE(g.model()->rowCount(), 0);
            QVERIFY(!g.isRowHidden(2));
        }
        QCOMPARE(inserted.size(), 1);
        for (int r = 1; r <= 120; ++r) {
            QCOMPARE(g.isRowHidden(r - 1), r % 3 == 0);
            g.setRow(r);
            QCOMPARE(g.RowHidden(), r % 3 == 0);
        }
        // Held rows move with their records when the fill sorts them.
        {
            SpreadGrid::Fill fill(g);
            g.setRow(1);
            g.setRowHidden(true);
            g.setRow(1);
            g.setRow2(120);
            g.setCol(1);
            g.setCol2(2);
            g.setBlockMode(true);
            g.setSortKey(1, 1);
            g.setSortKeyOrder(1, SpreadGrid::SortKeyOrderDescending);
            QVERIFY(g.setAction(SpreadGrid::ActionSort));
            g.setBlockMode(false);
        }
        for (int r = 1; r <= 120; ++r) {
            const int was = g.GetText(1, r).toInt();
            QCOMPARE(g.isRowHidden(r - 1), was % 3 == 0 || was == 1);
        }
    }

    // A row is found by its stored text as it is now, whatever moved,
    // emptied or cut off rows since they were filled; the search starts at
    // the row asked for.
    void rowWhere_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("l7");  // the first row of "L7"
        QTest::addColumn<int>("l7next"); // the next after it
        QTest::addColumn<int>("l35"); // the first row of "L35"

        QTest::newRow("nothing") << "" << 7 << 47 << 35;
        QTest::newRow("rows added") << "grow" << 7 << 47 << 35;
        QTest::newRow("rows cut off") << "cut" << 7 << 0 << 0;
        QTest::newRow("sorted") << "sort" << 3 << 9 << 22; // by the texts of column 2, last first
        QTest::newRow("a row deleted") << "delete" << 6 << 46 << 34;
        QTest::newRow("a row inserted") << "insert" << 8 << 48 << 36;
        QTest::newRow("a cell changed") << "edit" << 47 << 0 << 35;
        QTest::newRow("texts cleared") << "clear" << 0 << 0 << 0;
        QTest::newRow("emptied") << "empty" << 0 << 0 << 0;
    }
    void rowWhere()
    {
        QFETCH(QString, change);
        QFETCH(int, l7);
        QFETCH(int, l7next);
        QFETCH(int, l35);
        TestEnvironment env;
        SpreadGrid g(0, 2);
        {
            SpreadGrid::Fill fill(g);
            g.setMaxRows(50);
            for (int r = 1; r <= 50; ++r) // rows 41-50 repeat the keys of rows 1-10
                g.setRowTexts(r, {QStringLiteral("L%1").arg(r % 40), QString::number(r)});
        }
        if (change == u"grow") {
            g.setMaxRows(100);
        } else if (change == u"cut") {
            g.setMaxRows(30);
        } else if (change == u"sort") {
            g.setRow(1);
            g.setRow2(50);
            g.setCol(1);
            g.setCol2(2);
            g.setBlockMode(true);
            g.setSortKey(1, 2);
            g.setSortKeyOrder(1, SpreadGrid::SortKeyOrderDescending);
            QVERIFY(g.setAction(SpreadGrid::ActionSort));
            g.setBlockMode(false);
        } else if (change == u"delete") {
            g.DeleteRow(3);
        } else if (change == u"insert") {
            g.InsertRow(1);
        } else if (change == u"edit") {
            g.SetText(1, 7, QStringLiteral("M7"));
        } else if (change == u"clear") {
            grid::HreinsaToflu(&g);
        } else if (change == u"empty") {
            g.setMaxRows(0);
            g.setMaxRows(50);
        }
        const auto is = [](QStringView key) {
            return [key](QAnyStringView cell) { return cell == key; };
        };
        QCOMPARE(grid::rowWhere(g, 1, 1, is(u"L7")), l7);
        QCOMPARE(grid::rowWhere(g, 1, 1, is(u"L35")), l35);
        // From a later row on: the key's next row, or none.
        QCOMPARE(grid::rowWhere(g, 1, l7 + 1, is(u"L7")), l7next);
        QCOMPARE(grid::rowWhere(g, 1, 1, is(u"L99")), 0);
        // Outside the grid's columns nothing is found.
        QCOMPARE(grid::rowWhere(g, 3, 1, [](QAnyStringView) { return true; }), 0);
    }

    // The headers keep the sizes of the captions they measured: they must
    // come to what a plain view of the same cells measures, after captions,
    // rows and the font change.
    void headersMeasureAsAPlainView()
    {
        TestEnvironment env;
        SpreadGrid g(3, 4);
        QTableView plain;
        plain.setModel(g.model());
        const auto same = [&](const char* step) {
            QVERIFY2(g.horizontalHeader()->sizeHint() == plain.horizontalHeader()->sizeHint(), step);
            QVERIFY2(g.verticalHeader()->sizeHint() == plain.verticalHeader()->sizeHint(), step);
            for (int c = 0; c < g.MaxCols(); ++c)
                QVERIFY2(g.horizontalHeader()->sectionSizeHint(c) ==
                             plain.horizontalHeader()->sectionSizeHint(c),
                         step);
        };
        g.SetText(1, 0, QStringLiteral("Rými\nhæð\nröð"));
        g.SetText(2, 0, QStringLiteral("Ib\nfla\ntar\nmál"));
        g.SetText(3, 0, QStringLiteral("Flatarmál m2"));
        same("captions");
        g.SetText(3, 0, QStringLiteral("Flatarmál\nútveggja\nog svala"));
        same("a caption changed");
        const auto alignLeft = [&g](int row, int col) {
            g.setRow(row);
            g.setCol(col);
            g.setTypeHAlign(SpreadGrid::TypeHAlignLeft);
        };
        alignLeft(0, 4);
        same("an alignment");
        g.setMaxRows(2000);
        same("rows grown");
        g.SetText(0, 7, QStringLiteral("Samtals"));
        same("a row caption");
        g.SetText(0, 7, QStringLiteral("Samtals allra hæða"));
        same("a row caption changed");
        alignLeft(1999, 0);
        same("a row number's alignment");
        QFont big = g.font();
        big.setPointSize(big.pointSize() + 6);
        g.setFont(big);
        plain.setFont(big);
        same("a bigger font");
    }

    // Grids made after others find the captions those measured: the sizes
    // must still be a plain view's under the later grid's own font, style
    // sheet and state.
    void headersMeasureAsAPlainViewAfterOthers_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::newRow("as the grid before") << QString();
        QTest::newRow("a bigger font") << QStringLiteral("font");
        QTest::newRow("a style sheet on the window") << QStringLiteral("sheet");
        QTest::newRow("a style sheet for this grid alone") << QStringLiteral("named");
        QTest::newRow("disabled") << QStringLiteral("disabled");
        QTest::newRow("a sort mark") << QStringLiteral("sort");
    }

    void headersMeasureAsAPlainViewAfterOthers()
    {
        QFETCH(QString, setting);
        TestEnvironment env;
        const auto fill = [](SpreadGrid& g) {
            g.setMaxRows(2000);
            g.SetText(1, 0, QStringLiteral("Rými\nhæð\nröð"));
            g.SetText(2, 0, QStringLiteral("Ib\nfla\ntar\nmál"));
            g.SetText(3, 0, QStringLiteral("Flatarmál m2"));
        };
        QSize firstColumns, firstRows;
        {
            SpreadGrid first(0, 4);
            fill(first);
            firstColumns = first.horizontalHeader()->sizeHint();
            firstRows = first.verticalHeader()->sizeHint();
        }
        QWidget window;
        if (setting == u"sheet")
            window.setStyleSheet(
                QStringLiteral("QHeaderView::section { padding: 7px 11px; font-size: 19px; }"));
        if (setting == u"named") {
            // A grid of the same window the sheet leaves as it is measures first.
            window.setStyleSheet(
                QStringLiteral("QTableView#wide QHeaderView::section { padding: 7px 15px; }"));
            auto* neighbour = new SpreadGrid(0, 4, &window);
            fill(*neighbour);
            QCOMPARE(neighbour->horizontalHeader()->sizeHint(), firstColumns);
            QCOMPARE(neighbour->verticalHeader()->sizeHint(), firstRows);
        }
        if (setting == u"font") {
            QFont big = window.font();
            big.setPointSize(big.pointSize() + 5);
            window.setFont(big);
        }
        // Named before they join the window, whose style sheet then styles them by name.
        auto* g = new SpreadGrid(0, 4);
        auto* plain = new QTableView;
        g->setObjectName(QStringLiteral("wide"));
        plain->setObjectName(QStringLiteral("wide"));
        g->setParent(&window);
        plain->setParent(&window);
        fill(*g);
        plain->setModel(g->model());
        if (setting == u"disabled") {
            g->setEnabled(false);
            plain->setEnabled(false);
        } else if (setting == u"sort") {
            g->horizontalHeader()->setSortIndicatorShown(true);
            plain->horizontalHeader()->setSortIndicatorShown(true);
        }
        QCOMPARE(g->horizontalHeader()->sizeHint(), plain->horizontalHeader()->sizeHint());
        QCOMPARE(g->verticalHeader()->sizeHint(), plain->verticalHeader()->sizeHint());
        for (int c = 0; c < g->MaxCols(); ++c)
            QCOMPARE(g->horizontalHeader()->sectionSizeHint(c),
                     plain->horizontalHeader()->sectionSizeHint(c));
        // The settings that change a size did change it here.
        if (setting == u"font" || setting == u"sheet" || setting == u"named")
            QVERIFY(g->horizontalHeader()->sizeHint() != firstColumns &&
                    g->verticalHeader()->sizeHint() != firstRows);
        if (setting == u"sort")
            QVERIFY(g->horizontalHeader()->sizeHint() != firstColumns);
    }

    // The compact row storage against a plain table of texts, and the
    // format levels against formats kept for every cell, through a long
    // run of random operations of every kind the grid offers.
    void matchesPlainTable()
    {
        TestEnvironment env;
        QRandomGenerator rng(1234);
        SpreadGrid g(6, 5);
        QList<QStringList> texts(7, QStringList(5));    // by row from 1 and column from 1
        QList<QList<int>> colours(7, QList<int>(5, 0)); // 0: none, else a palette number
        QList<int> rowLevel(7, 0), colLevel(6, 0);      // unlimited settings, newest stamp wins
        QList<quint64> rowStamp(7, 0), colStamp(6, 0);
        int sheet = 0;
        quint64 sheetStamp = 0, stamp = 0;
        // Icelandic texts, one that needs two bytes a character, and one
        // longer than 65,535 characters.
        auto word = [&] {
            static const QStringList words{"",    "a",     "Ás", "Þórsgata 12", "1", "22,5", "xyzxyzxyzxyz",
                                           "5 €", "Œ og Š"};
            if (rng.bounded(60) == 0)
                return QString(70000, QLatin1Char('y'));
            return words.at(int(rng.bounded(int(words.size()))));
        };
        auto levelFor = [&](int r, int c) {
            int v = 0;
            quint64 best = 0;
            if (rowStamp[r] > best)
                best = rowStamp[r], v = rowLevel[r];
            if (colStamp[c] > best)
                best = colStamp[c], v = colLevel[c];
            if (sheetStamp > best)
                v = sheet;
            return v;
        };
        for (int step = 0; step < 3000; ++step) {
            const int rows = g.MaxRows(), cols = g.MaxCols();
            const int r1 = 1 + int(rng.bounded(std::max(rows, 1))),
                      c1 = 1 + int(rng.bounded(std::max(cols, 1)));
            const int r2 = r1 + int(rng.bounded(3)), c2 = c1 + int(rng.bounded(3));
            const int op = int(rng.bounded(12));
            if (op == 0 && rows > 0 && cols > 0) {
                const QString t = word();
                g.SetText(c1, r1, t);
                texts[r1][c1 - 1] = t;
            } else if (op == 1 && rows > 0 && cols > 0) {
                QStringList list;
                for (int c = c1; c <= std::min(c2, cols); ++c)
                    list << word();
                g.setRowTexts(r1, list, c1);
                for (int i = 0; i < list.size(); ++i)
                    texts[r1][c1 - 1 + i] = list.at(i);
            } else if (op == 2 && rows > 0 && cols > 0) {
                QStringList fields;
                for (int i = int(rng.bounded(cols + 2)); i >= 0; --i)
                    fields << word();
                g.setRowText(r1, fields.join(QLatin1Char(';')), u';', c1);
                for (int c = c1; c <= cols; ++c)
                    texts[r1][c - 1] = c - c1 < fields.size() ? fields.at(c - c1).trimmed() : QString();
            } else if (op == 3) {
                g.setRow(r1);
                g.setCol(c1);
                g.setRow2(r2);
                g.setCol2(c2);
                g.setBlockMode(true);
                g.setAction(SpreadGrid::ActionClearText);
                g.setBlockMode(false);
                for (int r = r1; r <= std::min(r2, rows); ++r)
                    for (int c = c1; c <= std::min(c2, cols); ++c)
                        texts[r][c - 1].clear();
            } else if (op == 4) {
                // A colour on a cell block, whole rows, whole columns, the sheet, or every cell there is.
                const int colour = 1 + int(rng.bounded(15));
                const int kind = int(rng.bounded(5));
                const bool allRows = kind == 1 || kind == 3 || kind == 4;
                const bool allCols = kind == 2 || kind == 3 || kind == 4;
                g.setRow(kind == 4 ? 1 : allRows ? -1 : r1);
                g.setCol(kind == 4 ? 1 : allCols ? -1 : c1);
                g.setRow2(kind == 4 ? rows : r2);
                g.setCol2(kind == 4 ? cols : c2);
                g.setBlockMode(true);
                g.setForeColor(grid::QBColor(colour));
                g.setBlockMode(false);
                ++stamp;
                if (kind == 3) {
                    sheet = colour;
                    sheetStamp = stamp;
                } else if (kind == 1) {
                    for (int c = c1; c <= std::min(c2, cols); ++c)
                        colLevel[c] = colour, colStamp[c] = stamp;
                } else if (kind == 2) {
                    for (int r = r1; r <= std::min(r2, rows); ++r)
                        rowLevel[r] = colour, rowStamp[r] = stamp;
                }
                for (int r = 1; r <= rows; ++r)
                    for (int c = 1; c <= cols; ++c)
                        if ((allRows || (r >= r1 && r <= r2)) && (allCols || (c >= c1 && c <= c2)))
                            colours[r][c - 1] = colour;
            } else if (op == 5) {
                const int n = int(rng.bounded(9));
                g.setMaxRows(n);
                texts.resize(n + 1, QStringList(cols));
                rowLevel.resize(n + 1, 0);
                rowStamp.resize(n + 1, 0);
                colours.resize(n + 1, QList<int>(cols, 0));
                for (int r = rows + 1; r <= n; ++r)
                    for (int c = 1; c <= cols; ++c)
                        colours[r][c - 1] = levelFor(r, c);
            } else if (op == 6) {
                const int n = int(rng.bounded(7));
                g.setMaxCols(n);
                colLevel.resize(n + 1, 0);
                colStamp.resize(n + 1, 0);
                for (int r = 0; r < texts.size(); ++r) {
                    texts[r].resize(n);
                    colours[r].resize(n, 0);
                    for (int c = cols + 1; c <= n; ++c)
                        colours[r][c - 1] = r == 0 ? 0 : levelFor(r, c);
                }
            } else if (op == 7 && cols > 0) {
                // Rows move with their texts and their own formats.
                const bool descending = rng.bounded(2) == 1;
                g.setRow(-1);
                g.setSortKey(1, c1);
                g.setSortKeyOrder(1, descending ? SpreadGrid::SortKeyOrderDescending
                                                : SpreadGrid::SortKeyOrderAscending);
                QVERIFY(g.setAction(SpreadGrid::ActionSort));
                QList<int> order;
                for (int r = 1; r <= rows; ++r)
                    order << r;
                std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                    const QString& x = texts[a][c1 - 1];
                    const QString& y = texts[b][c1 - 1];
                    // Text cells: by their characters, empty first.
                    const int cmp = x.compare(y);
                    return descending ? cmp > 0 : cmp < 0;
                });
                const auto oldTexts = texts;
                const auto oldColours = colours;
                const auto oldLevel = rowLevel;
                const auto oldStamp = rowStamp;
                for (int i = 0; i < order.size(); ++i) {
                    texts[i + 1] = oldTexts[order[i]];
                    colours[i + 1] = oldColours[order[i]];
                    rowLevel[i + 1] = oldLevel[order[i]];
                    rowStamp[i + 1] = oldStamp[order[i]];
                }
            } else if (op == 9 && rows > 0 && cols > 0) {
                // A field for each of the first columns; the others keep their texts.
                QStringList fields;
                for (int i = int(rng.bounded(cols + 2)); i >= 0; --i)
                    fields << word();
                std::vector<int> map;
                for (int i = int(rng.bounded(cols + 2)); i > 0; --i)
                    map.push_back(int(rng.bounded(int(fields.size()) + 2)));
                g.setRowText(r1, fields.join(QLatin1Char(';')), u';', map);
                for (int c = 1; c <= std::min(int(map.size()), cols); ++c) {
                    const int f = map[size_t(c - 1)];
                    texts[r1][c - 1] = f >= 1 && f <= fields.size() ? fields.at(f - 1).trimmed() : QString();
                }
            } else if (op == 8 && cols > 0) {
                QStringList fields;
                for (int c = 0; c < cols; ++c)
                    fields << word();
                const int row = g.appendRowText(fields.join(QLatin1Char(';')) + QLatin1Char(';'));
                QCOMPARE(row, rows + 1);
                texts.append(QStringList());
                for (const QString& f : fields)
                    texts.last() << f.trimmed();
                rowLevel.append(0);
                rowStamp.append(0);
                colours.append(QList<int>());
                for (int c = 1; c <= cols; ++c)
                    colours.last() << levelFor(row, c);
            } else if (op == 10 && rows > 0) {
                // Rows deleted as a block: the rows below move up with their
                // texts and their own formats.
                const int last = std::min(r2, rows);
                g.setRow(r1);
                g.setRow2(last);
                g.setCol(1);
                g.setCol2(std::max(cols, 1));
                g.setBlockMode(true);
                QVERIFY(g.setAction(SpreadGrid::ActionDeleteRow));
                g.setBlockMode(false);
                const int gone = last - r1 + 1;
                texts.remove(r1, gone);
                colours.remove(r1, gone);
                rowLevel.remove(r1, gone);
                rowStamp.remove(r1, gone);
            } else if (op == 11) {
                // An empty row inserted: it shows the settings of its
                // columns and of the sheet only.
                const int at = 1 + int(rng.bounded(rows + 1));
                g.InsertRow(at);
                texts.insert(at, QStringList(cols));
                rowLevel.insert(at, 0);
                rowStamp.insert(at, 0);
                colours.insert(at, QList<int>(cols, 0));
                for (int c = 1; c <= cols; ++c)
                    colours[at][c - 1] = levelFor(at, c);
            }
            QCOMPARE(g.MaxRows(), int(texts.size()) - 1);
            for (int r = 1; r <= g.MaxRows(); ++r)
                for (int c = 1; c <= g.MaxCols(); ++c) {
                    QVERIFY2(g.rawText(r, c) == texts[r][c - 1],
                             qPrintable(QStringLiteral("step %1 op %2 cell %3,%4: %5 / %6")
                                            .arg(step)
                                            .arg(op)
                                            .arg(r)
                                            .arg(c)
                                            .arg(g.rawText(r, c), texts[r][c - 1])));
                    const int want = colours[r][c - 1];
                    QVERIFY2(g.cellForeColor(r, c) == (want ? grid::QBColor(want) : QColor()),
                             qPrintable(QStringLiteral("step %1 op %2 colour %3,%4: %5 / %6")
                                            .arg(step)
                                            .arg(op)
                                            .arg(r)
                                            .arg(c)
                                            .arg(g.cellForeColor(r, c).name(),
                                                 want ? grid::QBColor(want).name() : QString())));
                }
            // The store keeps its rules after every kind of change.
            QVERIFY2(rulesHold(g), qPrintable(QStringLiteral("step %1 op %2").arg(step).arg(op)));
        }
    }

    // A broken rule of the row store fails its check, which says so in the
    // error box in every build; a cell read through a broken mark or ends
    // reads empty, said once, instead of reading past the row's texts.
    void brokenRuleFailsTheCheck_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("readSaysSo"); // reading row 2's cells finds the fault
        QTest::newRow("a mark naming no array") << "no array" << true;
        QTest::newRow("two rows in one block") << "shared" << false;
        QTest::newRow("column ends that fall") << "ends fall" << true;
        QTest::newRow("an array miscounting its rows' bytes") << "miscount" << false;
    }
    void brokenRuleFailsTheCheck()
    {
        QFETCH(QString, fault);
        QFETCH(bool, readSaysSo);
        TestEnvironment env;
        CheckedAnswerer answerer;
        grid::SpreadRows rows;
        rows.setCols(3);
        rows.setRows(3);
        for (int r = 1; r <= 3; ++r)
            rows.setRowTexts(r, {QStringLiteral("L%1").arg(r), QStringLiteral("Ás"), QStringLiteral("12,5")}, 1);
        QVERIFY(rows.checkRules());
        QCOMPARE(answerer.shown().size(), 0);

        if (fault == u"no array")
            grid::SpreadRowsProbe::markNoArray(rows, 2);
        else if (fault == u"shared")
            grid::SpreadRowsProbe::shareBlock(rows, 2, 1);
        else if (fault == u"ends fall")
            grid::SpreadRowsProbe::endsFall(rows, 2);
        else
            grid::SpreadRowsProbe::arrayMiscounts(rows, 2);
        answerer.pushKey(Qt::Key_Return);
        if (readSaysSo) {
            QCOMPARE(rows.text(2, 1), QString());
            QCOMPARE(rows.text(2, 2), QString());
            QCOMPARE(rows.text(3, 1), QStringLiteral("L3"));
            QCOMPARE(answerer.shown().size(), 1);
            answerer.pushKey(Qt::Key_Return);
        }
        QVERIFY(!rows.checkRules());
        QCOMPARE(answerer.shown().size(), readSaysSo ? 2 : 1);
        QVERIFY2(answerer.shown().last().text.startsWith(QStringLiteral("Villa: 51 Innri villa í töflu: ")),
                 qPrintable(answerer.shown().last().text));
        QCOMPARE(answerer.shown().last().form, QStringLiteral("villubox"));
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

QTEST_MAIN(TestSpreadGrid)
#include "tst_spreadgrid.moc"
