#include "valuation/tablerow.h"

#include <QTest>

using valuation::TaflaILinu;

class TestTableRow : public QObject {
    Q_OBJECT
private slots:
    void rowRecord_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("fields");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("callersText");

        QTest::newRow("padded to five") << QStringLiteral("a\tb\tc\r\n") << 5 << QStringLiteral("a;b;c; ; ;")
                                        << QStringLiteral("a;b;c;\n");
        QTest::newRow("more cells than asked")
            << QStringLiteral("a\tb\tc\r\n") << 2 << QStringLiteral("a;b;c;") << QStringLiteral("a;b;c;\n");
        QTest::newRow("one field asked")
            << QStringLiteral("a\tb\tc\r\n") << 1 << QStringLiteral("a;b;c;") << QStringLiteral("a;b;c;\n");
        // Without a carriage return the last cell gets no ";" of its own.
        QTest::newRow("no carriage return")
            << QStringLiteral("a\tb") << 3 << QStringLiteral("a;b ;") << QStringLiteral("a;b");
        QTest::newRow("empty cell") << QStringLiteral("a\t\tc\r") << 3 << QStringLiteral("a;;c;")
                                    << QStringLiteral("a;;c;");
        // Only the first NUL and the first carriage return are turned.
        QTest::newRow("NUL and two rows") << QStringLiteral("a%1b\tc\rd\te\r").arg(QChar(0)) << 2
                                          << QStringLiteral("a b;c;") << QStringLiteral("a b;c;d;e\r");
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
        QTest::newRow("carriage return in a cell")
            << QStringLiteral("005\t460269-4539\tHamar\rehf.\t50,0000\t21\r") << 11
            << QStringLiteral("005;460269-4539;Hamar; ; ; ; ; ; ; ; ;")
            << QStringLiteral("005;460269-4539;Hamar;ehf.;50,0000;21\r");
        QTest::newRow("line feed in a cell")
            << QStringLiteral("a\nb\tc\r\n") << 3 << QStringLiteral("a b;c; ;") << QStringLiteral("a\nb;c;\n");
        QTest::newRow("empty row") << QString() << 3 << QStringLiteral(" ; ;") << QString();
    }

    void rowRecord()
    {
        QFETCH(QString, row);
        QFETCH(int, fields);
        QFETCH(QString, record);
        QFETCH(QString, callersText);
        QCOMPARE(TaflaILinu(row, fields), record);
        QCOMPARE(row, callersText);
    }
};

QTEST_MAIN(TestTableRow)
#include "tst_tablerow.moc"
