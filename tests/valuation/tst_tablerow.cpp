/*
 * Checks the helpers that turn table rows into semicolon-separated records, build delete
 * statements and strip a character from a text. Each test is driven by a data table of inputs and
 * expected results. The row tests cover both sources of a record, a tab-separated server row and a
 * grid row, and check that stray separators and line breaks in a cell do not shift the fields. The
 * delete test goes through a scripted server, so it sees both the returned code and the exact
 * request sent.
 */
#include "valuation/tablerow.h"

#include "core/rowrequest.h"
#include "grid/gridcolumns.h"
#include "grid/spreadgrid.h"
#include "support/serverscript.h"
#include "support/windowfixture.h"

#include <QTest>

using core::TaflaILinu;

class TestTableRow : public QObject {
    Q_OBJECT
private slots:
    // Two results are listed per case: the record returned and the text the caller's own row is
    // left with, since TaflaILinu rewrites its argument. Tabs and the first carriage return become
    // ";" in both, while the padding goes into the record only.
    void rowRecord_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("fields");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("callersText");

        // Three cells are there and five are asked for, so two fields of a single blank are added:
        // "a;b;c;" becomes "a;b;c; ; ;". The line feed stays behind in the caller's text.
        QTest::newRow("padded to five") << QStringLiteral("a\tb\tc\r\n") << 5 << QStringLiteral("a;b;c; ; ;")
                                        << QStringLiteral("a;b;c;\n");
        // The field count is a minimum: a longer row is not cut down to it.
        QTest::newRow("more cells than asked")
            << QStringLiteral("a\tb\tc\r\n") << 2 << QStringLiteral("a;b;c;") << QStringLiteral("a;b;c;\n");
        QTest::newRow("one field asked")
            << QStringLiteral("a\tb\tc\r\n") << 1 << QStringLiteral("a;b;c;") << QStringLiteral("a;b;c;\n");
        // Without a carriage return the last cell gets no ";" of its own.
        QTest::newRow("no carriage return")
            << QStringLiteral("a\tb") << 3 << QStringLiteral("a;b ;") << QStringLiteral("a;b");
        // A cell that is empty in the row stays empty; only fields added as padding hold a blank.
        QTest::newRow("empty cell") << QStringLiteral("a\t\tc\r") << 3 << QStringLiteral("a;;c;")
                                    << QStringLiteral("a;;c;");
        // Only the first NUL and the first carriage return are turned.
        QTest::newRow("NUL and two rows") << QStringLiteral("a%1b\tc\rd\te\r").arg(QChar(0)) << 2
                                          << QStringLiteral("a b;c;") << QStringLiteral("a b;c;d;e\r");
        // Eleven cells for eleven fields, three of them in the middle empty or repeated, so
        // nothing is padded and both results are equal.
        QTest::newRow("owner row") << QStringLiteral("005\t460269-4539\tHamar ehf.\t50,0000\t21\t\t\t21\t"
                                                     "01/02/2020\t01/02/2020\t01/02/2020\r")
                                   << 11
                                   << QStringLiteral("005;460269-4539;Hamar ehf.;50,0000;21;;;21;"
                                                     "01/02/2020;01/02/2020;01/02/2020;")
                                   << QStringLiteral("005;460269-4539;Hamar ehf.;50,0000;21;;;21;"
                                                     "01/02/2020;01/02/2020;01/02/2020;");
        // Server data with a separator in a cell: the row keeps its count.
        QTest::newRow("semicolon in a cell")
            << QStringLiteral("1;9\tHamar; ehf.\r") << 3 << QStringLiteral("1 9;Hamar  ehf.; ;")
            << QStringLiteral("1 9;Hamar  ehf.;");
        // The record ends at the first carriage return, even one inside a cell. Three cells
        // remain, and eight blank fields bring the record to the eleven asked for.
        QTest::newRow("carriage return in a cell")
            << QStringLiteral("005\t460269-4539\tHamar\rehf.\t50,0000\t21\r") << 11
            << QStringLiteral("005;460269-4539;Hamar; ; ; ; ; ; ; ; ;")
            << QStringLiteral("005;460269-4539;Hamar;ehf.;50,0000;21\r");
        QTest::newRow("line feed in a cell") << QStringLiteral("a\nb\tc\r\n") << 3
                                             << QStringLiteral("a b;c; ;") << QStringLiteral("a\nb;c;\n");
        // An empty row counts as one cell, so only two of the three fields are padded, which gives
        // " ; ;".
        QTest::newRow("empty row") << QString() << 3 << QStringLiteral(" ; ;") << QString();
    }

    void rowRecord()
    {
        QFETCH(QString, row);
        QFETCH(int, fields);
        QFETCH(QString, record);
        QFETCH(QString, callersText);
        // QFETCH made row a local copy, which this call changes; the comparison of row below is
        // therefore valid only after it.
        QCOMPARE(TaflaILinu(row, fields), record);
        QCOMPARE(row, callersText);
    }

    // The form travels as an int and is cast back to RowCells in the test, so the enum needs no
    // registration as a metatype.
    void rowFromGrid_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("fourth");
        QTest::addColumn<QString>("record");
        // A typed ";" stays inside its field instead of starting the next one.
        QTest::newRow("values") << int(valuation::RowCells::Values) << QString()
                                << QStringLiteral("0101;a b,c;1.5;;");
        // The same cells as above, but as the grid displays them: the mask turns 0101 into 01-01
        // and the number 1.5 is shown as 1,5.
        QTest::newRow("shown texts") << int(valuation::RowCells::ShownTexts) << QString()
                                     << QStringLiteral("01-01;a b,c;1,5;;");
        // A tab or line break in a text from the server neither adds a field
        // nor cuts the row.
        QTest::newRow("tab and line breaks")
            << int(valuation::RowCells::Values) << QStringLiteral("d\te\rf\ng")
            << QStringLiteral("0101;a b,c;1.5;d e f g;");
    }

    void rowFromGrid()
    {
        QFETCH(int, form);
        QFETCH(QString, fourth);
        QFETCH(QString, record);
        // Only the first and third columns have a format, so the two forms of the record differ in
        // those fields alone.
        static const grid::GridColumn columns[] = {
            {.kind = grid::SpreadGrid::CellTypePic, .mask = QStringLiteral("X9-99")},
            {},
            {.kind = grid::SpreadGrid::CellTypeFloat, .decimals = 1},
            {},
        };
        grid::SpreadGrid g(2, 4);
        grid::setUpGrid(g, columns);
        g.SetText(1, 1, QStringLiteral("0101"));
        // SetText takes the column first and then the row. The two semicolons in this cell are
        // expected back as a blank and a comma, "a b,c".
        g.SetText(2, 1, QStringLiteral("a;b;c"));
        g.SetText(3, 1, QStringLiteral("1.5"));
        // When this cell is empty its field still gets a separator, hence the ";;" that ends the
        // first two records.
        g.SetText(4, 1, fourth);
        QCOMPARE(valuation::rowStoreText(g, 1, 4, valuation::RowCells(form)), record);
    }

    // The values are the optional conditions in order: floor, unit, and a third whose column
    // depends on the table. An empty statement marks a case that must be refused.
    void deleteStatement_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("landnr");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("statement");
        const QString start = QStringLiteral("Delete from %1 Where landnr = 123456 and mhlnr = '01'");
        QTest::newRow("floor only") << "tmat:haedir" << "123456" << QStringList{"02"}
                                    << start.arg("tmat:haedir") + " and haed = '02'";
        QTest::newRow("class of a units table")
            << "tmat:brein" << "123456" << QStringList{"99", "99", "X"}
            << start.arg("tmat:brein") + " and haed = '99' and ein = '99' and flokkun = 'X'";
        // The same three values as for tmat:brein, but here the third is compared with eign
        // instead of flokkun.
        QTest::newRow("property of another table")
            << "tmat:rlys" << "123456" << QStringList{"99", "99", "X"}
            << start.arg("tmat:rlys") + " and haed = '99' and ein = '99' and eign = 'X'";
        // With no values the statement has no further condition and covers every row of that part.
        QTest::newRow("whole part") << "tmat:bsaga" << "123456" << QStringList{} << start.arg("tmat:bsaga");
        // An empty value is not the same as one left out: it adds the condition haed = '' and so
        // narrows the delete.
        QTest::newRow("empty floor given") << "tmat:haedir" << "123456" << QStringList{""}
                                           << start.arg("tmat:haedir") + " and haed = ''";
        // Either would change what the statement deletes.
        QTest::newRow("land number with a letter") << "tmat:haedir" << "12345a" << QStringList{"02"} << QString();
        QTest::newRow("quote in a value") << "tmat:brein" << "123456" << QStringList{"02", "01' or '1'='1"}
                                          << QString();
        QTest::newRow("separator in a value") << "tmat:brein" << "123456" << QStringList{"02", "01;1"} << QString();
        QTest::newRow("line break in a value") << "tmat:brein" << "123456" << QStringList{"02\n", "01"}
                                               << QString();
    }

    void deleteStatement()
    {
        QFETCH(QString, table);
        QFETCH(QString, landnr);
        QFETCH(QStringList, values);
        QFETCH(QString, statement);
        WindowFixture fx(on(611).status(0).text());
        // Positions past the end of the list become nullopt, which keeps "not given" apart from
        // "given but empty".
        const auto value = [&](int i) { return i < values.size() ? std::optional(values[i]) : std::nullopt; };
        const int result = valuation::EydaUrSkraningartoflu(table, landnr, QStringLiteral("01"), value(0), value(1),
                                                            value(2));
        if (statement.isEmpty()) {
            // A refusal shows in two ways: the result is -1 and no request has reached the server.
            QCOMPARE(result, -1);
            QVERIFY(fx.server.received().isEmpty());
        } else {
            QCOMPARE(result, 0);
            fx.expectSent({{611, statement}});
        }
    }

    // Every occurrence goes, adjacent ones too, and upper and lower case count as different. An
    // empty character leaves the text as it is.
    void removeCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("result");
        QTest::newRow("blanks, two leading") << "  1 2" << " " << "12";
        QTest::newRow("case kept") << "X" << "x" << "X";
        QTest::newRow("none there") << "123" << " " << "123";
        QTest::newRow("no character") << "1 2" << "" << "1 2";
    }

    void removeCharacter()
    {
        QFETCH(QString, text);
        QFETCH(QString, character);
        QFETCH(QString, result);
        QCOMPARE(valuation::FjarlaegjaTexta(text, character), result);
    }
};

QTEST_MAIN(TestTableRow)
#include "tst_tablerow.moc"
