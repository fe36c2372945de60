/*
 * Checks how a table string is read: "|" parts the cells, ";" ends a row, and the first row gives
 * the column formats while the rest holds the cells. One test turns a format into TableColumn
 * values, one turns rows into string lists, and one splits a whole text into those two parts. Qt
 * Test runs each test slot once for every row its _data partner adds, so a new case needs only a
 * new row there.
 */
#include "reports/tablestring.h"

#include <QTest>

using reports::CellAlign;
using reports::TableColumn;

namespace reports {
// Qt Test finds this by argument-dependent lookup, so it must stay in the namespace of
// TableColumn; it lets a failed list comparison show the column that differs. The column is
// written in the notation of the format: 1150, Right and true print as "+>1150". A Left column
// prints "<" even if its format had no mark.
char* toString(const TableColumn& c)
{
    // Indexed by the enumerator's value, so the marks fit only while Left is 0, Centre 1 and Right
    // 2.
    const char* marks[] = {"<", "^", ">"};
    return QTest::toString(QStringLiteral("%1%2%3")
                               .arg(c.plus ? QStringLiteral("+") : QString())
                               .arg(QLatin1String(marks[int(c.align)]))
                               .arg(c.width));
}
} // namespace reports

Q_DECLARE_METATYPE(QList<TableColumn>)
Q_DECLARE_METATYPE(QList<QStringList>)

class TestTableString : public QObject {
    Q_OBJECT
private slots:
    void format_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QList<TableColumn>>("columns");
        // Each cell reads as plus, mark, width, with plus and mark optional: the last one,
        // "+1650", has no mark and is expected as Left.
        QTest::newRow("marks with plus") << QStringLiteral("+<2050|+>1150|+^800|+1650;")
                                         << QList<TableColumn>{{2050, CellAlign::Left, true},
                                                               {1150, CellAlign::Right, true},
                                                               {800, CellAlign::Centre, true},
                                                               {1650, CellAlign::Left, true}};
        QTest::newRow("marks without plus") << QStringLiteral("<1200|^5000|>1500;")
                                            << QList<TableColumn>{{1200, CellAlign::Left, false},
                                                                  {5000, CellAlign::Centre, false},
                                                                  {1500, CellAlign::Right, false}};
        QTest::newRow("page frame") << QStringLiteral("8500|+>1150|+>1250;")
                                    << QList<TableColumn>{{8500, CellAlign::Left, false},
                                                          {1150, CellAlign::Right, true},
                                                          {1250, CellAlign::Right, true}};
        // Rows after the format are no columns.
        QTest::newRow("format of a table text")
            << QStringLiteral("900|>900;a|b;")
            << QList<TableColumn>{{900, CellAlign::Left, false}, {900, CellAlign::Right, false}};
        QTest::newRow("without the ending")
            << QStringLiteral(">700") << QList<TableColumn>{{700, CellAlign::Right, false}};
        // A word and a negative number both count as width 0, but the column stays and keeps its
        // mark: ">-5" gives a Right column.
        QTest::newRow("width not a number")
            << QStringLiteral("breitt|>-5;")
            << QList<TableColumn>{{0, CellAlign::Left, false}, {0, CellAlign::Right, false}};
        QTest::newRow("empty") << QString() << QList<TableColumn>{};
        // The ending alone gives no column, whereas the same text read as rows gives one row with
        // an empty cell.
        QTest::newRow("only the ending") << QStringLiteral(";") << QList<TableColumn>{};
    }
    void format()
    {
        QFETCH(QString, format);
        QFETCH(QList<TableColumn>, columns);
        QCOMPARE(reports::parseTableFormat(format), columns);
    }

    void rows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("two rows") << QStringLiteral("a|b;c|d;")
                                  << QList<QStringList>{{QStringLiteral("a"), QStringLiteral("b")},
                                                        {QStringLiteral("c"), QStringLiteral("d")}};
        QTest::newRow("last row without ending")
            << QStringLiteral("Lnr|Heiti|Stærð")
            << QList<QStringList>{{QStringLiteral("Lnr"), QStringLiteral("Heiti"), QStringLiteral("Stærð")}};
        // Cells keep their blanks: the time cell of the page stamps begins with one.
        QTest::newRow("blank cells") << QStringLiteral("| | 12:30;")
                                     << QList<QStringList>{
                                            {QString(), QStringLiteral(" "), QStringLiteral(" 12:30")}};
        // QString() can stand for the empty cell because Qt compares a null and an empty string as
        // equal.
        QTest::newRow("one empty row") << QStringLiteral(";") << QList<QStringList>{{QString()}};
        QTest::newRow("one blank row") << QStringLiteral(" ;") << QList<QStringList>{{QStringLiteral(" ")}};
        QTest::newRow("rows of their own lengths")
            << QStringLiteral("a;b|c|d;")
            << QList<QStringList>{{QStringLiteral("a")},
                                  {QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}};
        QTest::newRow("nothing") << QString() << QList<QStringList>{};
    }
    void rows()
    {
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, rows);
        QCOMPARE(reports::parseTableRows(text), rows);
    }

    void tableText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("rows");
        // The cut comes right after the first ";", which stays with the format; later ones belong
        // to the rows.
        QTest::newRow("stamp") << QStringLiteral("8500|+>1150|+>1250;Kvarnaborg|Síða: |1 af 2;")
                               << QStringLiteral("8500|+>1150|+>1250;")
                               << QStringLiteral("Kvarnaborg|Síða: |1 af 2;");
        QTest::newRow("titles") << QStringLiteral("<1200|^5000|>1500;Lnr|Heiti|Stærð")
                                << QStringLiteral("<1200|^5000|>1500;") << QStringLiteral("Lnr|Heiti|Stærð");
        // With no ";" the whole text is format and the rows are empty.
        QTest::newRow("format only") << QStringLiteral("1000|1000") << QStringLiteral("1000|1000")
                                     << QString();
    }
    void tableText()
    {
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(QString, rows);
        const reports::TableText parts = reports::splitTableText(text);
        QCOMPARE(parts.format, format);
        QCOMPARE(parts.rows, rows);
    }
};

QTEST_GUILESS_MAIN(TestTableString)
#include "tst_tablestring.moc"
