// The grid's formats: the block convention, colours, bold type and
// alignment by row, column, cell and sheet, locks, the grid routines that
// clear, format and colour, list cells, and what a cell shows by its kind.
#include "spreadgridtesting.h"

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

class TestSpreadGridFormats : public QObject {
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
};

QTEST_MAIN(TestSpreadGridFormats)
#include "tst_spreadgridformats.moc"
