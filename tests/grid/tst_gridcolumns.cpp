#include "connector/codepage.h"
#include "core/request.h"
#include "grid/gridcolumns.h"
#include "grid/rowtexts.h"
#include "grid/spreadmodel.h"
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

// Fields shown out of order, one twice, one column with none and one with a
// field past the last of most rows.
const GridColumn Mapped[] = {
    {.header = "A", .field = 3}, {.header = "B", .field = 1}, {.header = "C", .field = 0},
    {.header = "D", .field = 5}, {.header = "E", .field = 1}, {.header = "F", .field = 9},
};

QStringList manyRows(int count, int length)
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows << QStringLiteral("%1;Þórsgata %2;%3;").arg(i).arg(i % 90).arg(QString(length, u'x'));
    return rows;
}

// The grid's row store keeps its rules.
bool rulesHold(const SpreadGrid& g)
{
    return static_cast<const SpreadModel*>(g.model())->checkRules();
}

// Clears the texts of rows r1..r2, columns c1..c2 as the block action does.
bool clearBlock(SpreadGrid& g, int r1, int r2, int c1, int c2)
{
    g.setRow(r1);
    g.setRow2(r2);
    g.setCol(c1);
    g.setCol2(c2);
    g.setBlockMode(true);
    const bool done = g.setAction(SpreadGrid::ActionClearText);
    g.setBlockMode(false);
    return done;
}

// Sorts every row, columns 1..cols, by column `key` descending, as the block action does.
bool sortDescending(SpreadGrid& g, int cols, int key)
{
    g.setRow(1);
    g.setRow2(g.MaxRows());
    g.setCol(1);
    g.setCol2(cols);
    g.setBlockMode(true);
    g.setSortKey(1, key);
    g.setSortKeyOrder(1, SpreadGrid::SortKeyOrderDescending);
    const bool done = g.setAction(SpreadGrid::ActionSort);
    g.setBlockMode(false);
    return done;
}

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

    // A fill keeps a row's bytes as its text where none of them is one of the
    // code page's own (0x80-0x9F); every row must show the texts the fill
    // through each row's text shows, whatever its bytes.
    void bytesAndTextFillAlike_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<int>("readSize");
        QTest::newRow("Latin-1 letters")
            << QStringList{"Þórsgata 5;Ás;Íbúð á 2. hæð;;01012024;", "ÆÐÖ;æðö;ý;þ;ÿ;"} << ";" << 256;
        QTest::newRow("blanks round fields")
            << QStringList{" L100 ;  Melavegur 5 ; x ;; 7,25 ;", "   ;  ; ;", " a"} << ";" << 256;
        QTest::newRow("code-page characters (0x80, 0x9F)")
            << QStringList{"Verð;5 €;x;y;z;", "Ÿ;b;c;d;e;", "a;b;c;d;e;", "„gæsalappir“;‰;Šš;Žž;…;"} << ";"
            << 256;
        QTest::newRow("a code-page character in a field not shown")
            << QStringList{"a;b;c;d;e;f;Šš;h;i;", "a;b;c;d;e;f;g;h;i;"} << ";" << 256;
        QTest::newRow("empty fields, one field, no last delimiter")
            << QStringList{";;;;;", "eitt", "a;b;c;d;e", ";"} << ";" << 256;
        QTest::newRow("an empty row between others") << QStringList{"a;b;c;", "", "d;e;f;"} << ";" << 256;
        QTest::newRow("rows past the read size")
            << QStringList{QString(300, u'x') + ";b;c;", "a;" + QString(260, u'€') + ";c;",
                           QString(255, u'y') + ";z;"}
            << ";" << 256;
        QTest::newRow("rows over many blocks") << manyRows(300, 700) << ";" << 1024;
        QTest::newRow("a row past 65,535 characters")
            << QStringList{"a;" + QString(70000, u'z') + ";c;d;e;", "f;g;h;i;j;"} << ";" << 80000;
        QTest::newRow("split at a Latin-1 letter") << QStringList{"aþbþcþdþe", "Ýþ€þ"} << "þ" << 256;
        QTest::newRow("split at a code-page character") << QStringList{"a€b€c€d€e", "x€y"} << "€" << 256;
    }
    void bytesAndTextFillAlike()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, delimiter);
        QFETCH(int, readSize);
        QString script;
        for (const QString& row : rows)
            script += QStringLiteral("row ") + row + QLatin1Char('\n');
        ServerFixture fx(answerTo(660, script));
        QVERIFY2(fx.client.isOpen(), qPrintable(fx.client.message()));

        SpreadGrid filled(0, 0);
        setUpGrid(filled, Mapped);
        Reply reply(660, argText({1}), gRadafjoldi, readSize);
        QStringList hooked;
        QCOMPARE(fillGrid(filled, Mapped, reply.splitAt(delimiter.front()),
                          {.perRow = [&](int, const ReplyRow& r) { hooked << r.line(); }}),
                 rows.size());

        // The same rows through their text, as every fill stored them before.
        SpreadGrid asText(0, 0);
        setUpGrid(asText, Mapped);
        QList<int> fields;
        for (const GridColumn& column : Mapped)
            fields << column.field;
        Reply again(660, argText({1}), gRadafjoldi, readSize);
        int row = 0;
        QStringList lines;
        for (const ReplyRow& r : again.splitAt(delimiter.front())) {
            asText.setMaxRows(++row);
            asText.setRowText(row, r.line(), r.delimiter(), fields);
            lines << r.line();
        }
        QCOMPARE(hooked, lines);
        QCOMPARE(filled.MaxRows(), asText.MaxRows());
        for (int r = 1; r <= rows.size(); ++r) {
            const QString line =
                connector::fromCodePage(connector::toCodePage(rows.at(r - 1)).left(std::max(readSize, 256)));
            QCOMPARE(lines.value(r - 1), line);
            for (int c = 1; c <= int(std::size(Mapped)); ++c) {
                QCOMPARE(filled.rawText(r, c), asText.rawText(r, c));
                QCOMPARE(filled.rawText(r, c), SaekjaSvid(line, Mapped[c - 1].field, delimiter));
            }
        }

        // Rows built in place (a column written from two fields, a field
        // changed in place) from the rows read as bytes show what the same
        // rows built from their text show.
        const auto build = [&](SpreadGrid& g, bool bytes) {
            setUpGrid(g, Mapped);
            Reply svar(660, argText({1}), gRadafjoldi, readSize);
            if (bytes)
                svar.asBytes();
            RowTexts t;
            int n = 0;
            for (const ReplyRow& r : svar.splitAt(delimiter.front())) {
                t.start(r, fields, int(std::size(Mapped)));
                t.open(3) << r[2] << u'-' << r[4];
                t.replaceFirst(5, u'a', u'€');
                t.replaceFirst(1, u'x', u'y');
                g.setMaxRows(++n);
                g.setRowTexts(n, t);
            }
        };
        SpreadGrid fromBytes(0, 0), fromText(0, 0);
        build(fromBytes, true);
        build(fromText, false);
        QCOMPARE(fromBytes.MaxRows(), rows.size());
        QCOMPARE(fromText.MaxRows(), rows.size());
        for (int r = 1; r <= rows.size(); ++r)
            for (int c = 1; c <= int(std::size(Mapped)); ++c)
                QCOMPARE(fromBytes.rawText(r, c), fromText.rawText(r, c));

        // A row's text changed after the fill is its own.
        filled.SetText(1, 1, QStringLiteral("breytt"));
        QCOMPARE(filled.rawText(1, 1), QStringLiteral("breytt"));
        if (rows.size() > 1)
            QCOMPARE(filled.rawText(2, 1), asText.rawText(2, 1));
    }

    // Rows whose columns show every field (none of them to trim) read as the
    // same rows stored through their text, as filled and after what may
    // change them: a cell written, columns cut and added again, blocks
    // cleared, rows sorted, deleted, inserted and cut off, and rows of
    // another map filled under them or in their place.
    void rowsOfEveryFieldShown_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("as filled") << "";
        QTest::newRow("a cell written") << "write";
        QTest::newRow("columns cut and added again") << "columns";
        QTest::newRow("a block cleared") << "clear block";
        QTest::newRow("every cell cleared") << "clear all";
        QTest::newRow("sorted") << "sort";
        QTest::newRow("rows deleted and inserted") << "rows";
        QTest::newRow("rows cut off and added again") << "cut";
        QTest::newRow("rows of another map under them") << "another map under";
        QTest::newRow("emptied and filled by another map") << "another map after";
    }
    void rowsOfEveryFieldShown()
    {
        QFETCH(QString, change);
        const QStringList rows{"L1;Melavegur 5;12,5;01012024;x;", "L2;;3;;y;", "L3;Þórsgata 7;;;;auka;reitir;",
                               "eitt", "", ";;;", "L9;Ás;7;02022020;z"};
        QString script;
        for (const QString& row : rows)
            script += QStringLiteral("row ") + row + QLatin1Char('\n');
        ServerFixture fx(answerTo(660, script) + answerTo(661, script));
        QVERIFY2(fx.client.isOpen(), qPrintable(fx.client.message()));
        const GridColumn whole[] = {{.header = "A", .field = 1}, {.header = "B", .field = 2},
                                    {.header = "C", .field = 3}, {.header = "D", .field = 4},
                                    {.header = "E", .field = 5}};
        const GridColumn other[] = {{.header = "A", .field = 2}, {.header = "B", .field = 1}};

        SpreadGrid filled(0, 0), asText(0, 0);
        setUpGrid(filled, whole);
        setUpGrid(asText, whole);
        // The same rows through their text, from the row `first` on.
        const auto byText = [&](int request, GridColumns columns, int first) {
            QList<int> fields;
            for (const GridColumn& column : columns)
                fields << column.field;
            Reply reply(request, argText({1}), gRadafjoldi, 256);
            int row = first;
            for (const ReplyRow& r : reply) {
                asText.setMaxRows(row);
                asText.setRowText(row++, r.line(), r.delimiter(), fields);
            }
        };
        {
            Reply reply(660, argText({1}), gRadafjoldi, 256);
            QCOMPARE(fillGrid(filled, whole, reply), int(rows.size()));
        }
        byText(660, whole, 1);

        for (SpreadGrid* g : {&filled, &asText}) {
            if (change == u"write") {
                g->SetText(2, 1, QStringLiteral("breytt"));
                g->SetText(5, 3, QString());
            } else if (change == u"columns") {
                g->setMaxCols(3);
                g->setMaxCols(5);
            } else if (change.startsWith(u"clear")) {
                const bool all = change == u"clear all";
                QVERIFY(all ? clearBlock(*g, 1, g->MaxRows(), 1, 5) : clearBlock(*g, 2, 3, 2, 3));
            } else if (change == u"sort") {
                QVERIFY(sortDescending(*g, 5, 2));
            } else if (change == u"rows") {
                g->DeleteRow(2);
                g->InsertRow(1);
                g->SetText(1, 1, QStringLiteral("nýr"));
            } else if (change == u"cut") {
                g->setMaxRows(2);
                g->setMaxRows(4);
            }
        }
        if (change == u"another map under") {
            Reply reply(661, argText({1}), gRadafjoldi, 256);
            QCOMPARE(fillGrid(filled, other, reply, {.firstRow = filled.MaxRows() + 1}), int(rows.size()));
            byText(661, other, asText.MaxRows() + 1);
        } else if (change == u"another map after") {
            filled.setMaxRows(0);
            asText.setMaxRows(0);
            Reply reply(661, argText({1}), gRadafjoldi, 256);
            QCOMPARE(fillGrid(filled, other, reply), int(rows.size()));
            byText(661, other, 1);
        }

        QVERIFY(rulesHold(filled));
        QVERIFY(rulesHold(asText));
        QCOMPARE(filled.MaxRows(), asText.MaxRows());
        QVERIFY(filled.MaxRows() >= 4);
        for (int r = 1; r <= filled.MaxRows(); ++r)
            for (int c = 1; c <= 5; ++c)
                QCOMPARE(filled.rawText(r, c), asText.rawText(r, c));
    }

    // List rows built in place from rows read as bytes (the reply's bytes
    // kept where they lie, the written texts beside them) read as the same
    // rows built from their text, as filled and after what may change them:
    // cells edited one at a time, blocks cleared, rows sorted, rows deleted
    // and inserted before them, columns cut, rows cut off, and the grid
    // refilled once the first reply is gone. Among them rows whose written
    // text is past Latin-1, a row past 65,535 bytes and rows to trim.
    void listRowsAfterChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("as filled") << "";
        QTest::newRow("cells edited one at a time") << "edit";
        QTest::newRow("a block cleared") << "clear block";
        QTest::newRow("every cell cleared") << "clear all";
        QTest::newRow("sorted by a written column") << "sort";
        QTest::newRow("rows deleted and inserted before them") << "rows";
        QTest::newRow("columns cut and added again") << "columns";
        QTest::newRow("rows cut off and added again") << "cut";
        QTest::newRow("refilled after the reply is gone") << "refill";
    }
    void listRowsAfterChanges()
    {
        QFETCH(QString, change);
        const QStringList rows{"L1;Melavegur 5;12,5;01012024;x;",
                               "W2;;3;;y;",
                               "L3;Þórsgata 7;;;;auka;reitir;",
                               "eitt",
                               "",
                               " L4 ; Ás ;7; 02022020 ;z",
                               "L5;" + QString(70000, u'z') + ";b;c;d;",
                               "W6;Hagamelur;8;03032021;w;"};
        QString script;
        for (const QString& row : rows)
            script += QStringLiteral("row ") + row + QLatin1Char('\n');
        ServerFixture fx(answerTo(660, script) + answerTo(661, script));
        QVERIFY2(fx.client.isOpen(), qPrintable(fx.client.message()));
        QList<int> fields;
        for (const GridColumn& column : Mapped)
            fields << column.field;
        // Column 3 written from two fields, column 6 (a field past most
        // rows') written past Latin-1 in the rows marked W, column 1's
        // field changed in place.
        const auto fill = [&](SpreadGrid& g, int request, bool bytes) {
            Reply reply(request, argText({1}), gRadafjoldi, 80000);
            if (bytes)
                reply.asBytes();
            RowTexts t;
            int n = 0;
            for (const ReplyRow& r : reply) {
                t.start(r, fields, int(std::size(Mapped)));
                t.open(3) << r[2] << u'-' << r[4];
                if (r[1].startsWith(u'W'))
                    t.open(6) << QStringView(u"€ ") << r[5];
                t.replaceFirst(1, u'e', u'E');
                g.setMaxRows(++n);
                g.setRowTexts(n, t);
            }
        };
        SpreadGrid fromBytes(0, 0), fromText(0, 0);
        for (auto [g, bytes] : {std::pair{&fromBytes, true}, std::pair{&fromText, false}}) {
            setUpGrid(*g, Mapped);
            fill(*g, 660, bytes);
        }
        QCOMPARE(fromBytes.rawText(1, 3), QStringLiteral("Melavegur 5-01012024"));
        QCOMPARE(fromBytes.rawText(2, 6), QStringLiteral("€ y"));
        QCOMPARE(fromBytes.rawText(7, 1), QStringLiteral("b"));

        for (SpreadGrid* g : {&fromBytes, &fromText}) {
            if (change == u"edit") {
                g->SetText(3, 1, QStringLiteral("breytt"));
                g->SetText(2, 1, QStringLiteral("Ýmis"));
                g->SetText(6, 2, QStringLiteral("€"));
                g->SetText(1, 6, QString());
                g->SetText(3, 8, QStringLiteral("síðast"));
            } else if (change.startsWith(u"clear")) {
                const bool all = change == u"clear all";
                QVERIFY(all ? clearBlock(*g, 1, g->MaxRows(), 1, 6) : clearBlock(*g, 2, 6, 2, 3));
            } else if (change == u"sort") {
                QVERIFY(sortDescending(*g, 6, 3));
            } else if (change == u"rows") {
                g->DeleteRow(1);
                g->InsertRow(1);
                g->InsertRow(3);
                g->SetText(3, 3, QStringLiteral("nýr"));
            } else if (change == u"columns") {
                g->setMaxCols(2);
                g->setMaxCols(6);
            } else if (change == u"cut") {
                g->setMaxRows(3);
                g->setMaxRows(5);
            } else if (change == u"refill") {
                g->setMaxRows(0);
                fill(*g, 661, g == &fromBytes);
            }
        }
        QVERIFY(rulesHold(fromBytes));
        QVERIFY(rulesHold(fromText));
        QCOMPARE(fromBytes.MaxRows(), fromText.MaxRows());
        QVERIFY(fromBytes.MaxRows() >= 5);
        for (int r = 1; r <= fromBytes.MaxRows(); ++r)
            for (int c = 1; c <= int(std::size(Mapped)); ++c)
                QCOMPARE(fromBytes.rawText(r, c), fromText.rawText(r, c));
    }

    // A fill keeps the rows' bytes where the reader put them: the texts
    // outlive the reply, a refill of the same grid replaces them, and what
    // only the last fill's rows used is given back once they are gone; so
    // do list rows built in place from the rows' bytes, with a written column.
    void refillGivesBackTheLastFill_data()
    {
        QTest::addColumn<bool>("listRows");
        QTest::newRow("fillGrid") << false;
        QTest::newRow("list rows") << true;
    }
    void refillGivesBackTheLastFill()
    {
        QFETCH(bool, listRows);
        QString big;
        for (const QString& row : manyRows(2000, 700))
            big += QStringLiteral("row ") + row + QLatin1Char('\n');
        ServerFixture fx(answerTo(660, big) + answerTo(661, QStringLiteral("row a;b;c;\n"
                                                                            "row  d ;e;;\n"
                                                                            "row ;;;")));
        QVERIFY2(fx.client.isOpen(), qPrintable(fx.client.message()));
        const auto held = [](const SpreadGrid& g) {
            return static_cast<const SpreadModel*>(g.model())->heldBytes();
        };
        QList<int> fields;
        for (const GridColumn& column : Mapped)
            fields << column.field;
        SpreadGrid grid(0, 0);
        setUpGrid(grid, Mapped);
        // The rows of a reply, as fillGrid stores them or as a list writes
        // them (column 3 from field 2); how many.
        const auto fill = [&](int request, int readSize) {
            Reply reply(request, argText({1}), gRadafjoldi, readSize);
            if (!listRows)
                return fillGrid(grid, Mapped, reply);
            reply.asBytes();
            RowTexts t;
            int n = 0;
            for (const ReplyRow& r : reply) {
                t.start(r, fields, int(std::size(Mapped)));
                t.open(3) << r[2];
                grid.setMaxRows(std::max(grid.MaxRows(), ++n));
                grid.setRowTexts(n, t);
            }
            grid.setMaxRows(n);
            return n;
        };
        QCOMPARE(fill(660, 1024), 2000);
        const qsizetype full = held(grid);
        QVERIFY2(full > 2000 * 700, qPrintable(QString::number(full)));
        QCOMPARE(grid.rawText(2000, 2), QStringLiteral("1999"));
        QCOMPARE(grid.rawText(2000, 1), QString(700, u'x'));
        QCOMPARE(grid.rawText(2000, 3), listRows ? QStringLiteral("Þórsgata 19") : QString());
        grid.SetText(1, 1, QStringLiteral("breytt"));
        QCOMPARE(grid.rawText(1, 1), QStringLiteral("breytt"));
        QCOMPARE(grid.rawText(1, 3), listRows ? QStringLiteral("Þórsgata 0") : QString());

        QCOMPARE(fill(661, 256), 3);
        QCOMPARE(grid.MaxRows(), 3);
        const QString b = listRows ? QStringLiteral("b") : QString();
        const QString e = listRows ? QStringLiteral("e") : QString();
        const QStringList expected[] = {
            {"c", "a", b, "", "a", ""}, {"", "d", e, "", "d", ""}, {"", "", "", "", "", ""}};
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= int(std::size(Mapped)); ++c)
                QCOMPARE(grid.rawText(r, c), expected[r - 1].at(c - 1));
        QVERIFY2(held(grid) < full / 4, qPrintable(QString::number(held(grid))));
        // Emptied and filled again, as a list window's refresh does.
        grid.setMaxRows(0);
        QCOMPARE(fill(661, 256), 3);
        QCOMPARE(grid.rawText(2, 2), QStringLiteral("d"));
        QVERIFY2(held(grid) < full / 4, qPrintable(QString::number(held(grid))));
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
