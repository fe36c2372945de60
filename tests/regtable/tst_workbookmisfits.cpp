// "E&xcel gögn" holds every cell of a registration-table workbook to what
// its column takes when the user types it: a list's cell one of its items
// (or blank where the list has a blank), a picture cell what its mask
// takes, a number cell a number and never a date's digits. A misfit refuses
// the book in one box naming the sheet, the row and the column, and nothing
// is sent; every value the table takes is stored as before.

#include "bookfixture.h"
#include "support/testhelpers.h"

#include <QRegularExpression>
#include <QTest>

namespace {

QStringList requests(const QStringList& sent, int number)
{
    return sent.filter(QRegularExpression(QStringLiteral("^%1 ").arg(number)));
}

// The spaces' main classes, every one a user can choose.
const QStringList Flokkar = {"N", "U", "T", "B", "F", "V", "S", "I", "L", "H", "G"};

// A cell of the book: "sheet!row!column"; a text, or with `format` the
// number `value` under it.
void put(Book& k, const QString& cell, const QString& text, double value, const QString& format)
{
    const QStringList c = cell.split(u'!');
    const int s = k.sheet(c[0]);
    if (format.isEmpty())
        QVERIFY(k.b.setText(s, c[1].toInt(), c[2].toInt(), text));
    else
        QVERIFY(k.b.setNumber(s, c[1].toInt(), c[2].toInt(), value, format));
}

} // namespace

class TestWorkbookMisfits : public QObject {
    Q_OBJECT
private slots:
    void refused_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("cell"); // sheet!row!column
        QTest::addColumn<QString>("text"); // the cell's text, without a format
        QTest::addColumn<double>("value"); // else the number under the format
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("box");
        const QString items = QStringLiteral("er ekki á listanum N, U, T, B, F, V, S, I, L, H, G eða autt: ");
        QTest::newRow("a space's class that is no item") << 5 << "Samantekt!8!4"
                                                         << "Q" << 0.0 << ""
                                                         << "Samantekt, lína 8: Fl. (D8) " + items + "„Q“";
        QTest::newRow("a space's class in small letters") << 5 << "Samantekt!9!4"
                                                          << "n" << 0.0 << ""
                                                          << "Samantekt, lína 9: Fl. (D9) " + items + "„n“";
        QTest::newRow("a version-6 space's class") << 6 << "Rýmiseiningar!9!4"
                                                   << "Q" << 0.0 << ""
                                                   << "Rýmiseiningar, lína 9: Fl. (D9) " + items + "„Q“";
        QTest::newRow("a floor's code its mask refuses")
            << 5 << "Hæðir!9!1"
            << "AB" << 0.0 << ""
            << "Hæðir, lína 9: Hæð (A9) fellur ekki að sniðinu X9: „AB“";
        QTest::newRow("a floor's code with the request's separator")
            << 5 << "Hæðir!10!1"
            << ";2" << 0.0 << ""
            << "Hæðir, lína 10: Hæð (A10) fellur ekki að sniðinu X9: „;2“";
        // 46120 is 8 April 2026.
        QTest::newRow("an area shown as a date")
            << 5 << "Samantekt!8!6"
            << "" << 46120.0 << "dd.mm.yyyy"
            << "Samantekt, lína 8: Botnflötur (F8) er dagsetning, ekki tala: „08.04.2026“";
        QTest::newRow("an area shown as a day and month")
            << 5 << "Samantekt!8!6"
            << "" << 46120.0 << "d.m."
            << "Samantekt, lína 8: Botnflötur (F8) er dagsetning, ekki tala: „8.4.“";
        QTest::newRow("an area shown as a day and month, no last dot")
            << 5 << "Samantekt!8!6"
            << "" << 46120.0 << "d.m"
            << "Samantekt, lína 8: Botnflötur (F8) er dagsetning, ekki tala: „8.4“";
        QTest::newRow("a floor's area shown as a short date")
            << 5 << "Hæðir!9!3"
            << "" << 46120.0 << "d.m.yy"
            << "Hæðir, lína 9: Botn flötur m2 (C9) er dagsetning, ekki tala: „8.4.26“";
        QTest::newRow("a volume shown as a date")
            << 5 << "Samantekt!9!14"
            << "" << 46120.0 << "dd.mm.yyyy"
            << "Samantekt, lína 9: Br. rúmmál (N9) er dagsetning, ekki tala: „08.04.2026“";
        QTest::newRow("a floor's volume shown as a date")
            << 5 << "Hæðir!10!4"
            << "" << 46120.0 << "d.m.yyyy"
            << "Hæðir, lína 10: Brúttó rúmmál m3 (D10) er dagsetning, ekki tala: „8.4.2026“";
        QTest::newRow("a height shown as a day")
            << 5 << "Samantekt!8!12"
            << "" << 2.0 << "d"
            << "Samantekt, lína 8: Salarh. min (L8) er dagsetning, ekki tala: „2“";
        QTest::newRow("a share shown as a date")
            << 5 << "Sameign_sumra!8!7"
            << "" << 46120.0 << "d.m."
            << "Sameign_sumra, lína 8: Eignar hlutur (G8) er dagsetning, ekki tala: „8.4.“";
        QTest::newRow("a version-6 share shown as a date")
            << 6 << "Sameign sumra!7!7"
            << "" << 46120.0 << "dd.mm.yyyy"
            << "Sameign sumra, lína 7: Eignar hlutur (G7) er dagsetning, ekki tala: „08.04.2026“";
        QTest::newRow("the structure's area shown as a date")
            << 5 << "Matshluti!8!3"
            << "" << 46120.0 << "dd.mm.yyyy"
            << "Matshluti, lína 8: Botnplata m³ (C8) er dagsetning, ekki tala: „08.04.2026“";
        QTest::newRow("a count shown as a day") << 6 << "Mannvirkishluti!21!10"
                                                << "" << 3.0 << "d"
                                                << "Mannvirkishluti, R21C10: „3“ er dagsetning, ekki tala";
    }

    // One box naming the sheet, the row and the column; nothing is sent,
    // and the table keeps what it showed.
    void refused()
    {
        QFETCH(int, version);
        QFETCH(QString, cell);
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QString, box);
        Table t;
        QVERIFY(t.w);
        Book k = version == 6 ? version6() : version5();
        put(k, cell, text, value, format);
        t.choose(std::move(k));
        t.fx.answerer.pushClick(Ok);
        const QString before = t.w->sprEiningar[0]->GetText(4, 1);
        QCOMPARE(t.read(), QStringList());
        QCOMPARE(t.fx.answerer.shown().size(), 1);
        QCOMPARE(QString(t.fx.answerer.shown().first().text).remove(QChar(0x200B)), box);
        QCOMPARE(t.status(), QStringLiteral("Lestri hætt, ekkert vistað"));
        QCOMPARE(t.w->sprEiningar[0]->GetText(4, 1), before);
    }

    void taken_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("request");
        QTest::addColumn<QString>("stored"); // what the row's request carries
        for (const QString& f : Flokkar)
            QTest::addRow("class %s", qPrintable(f))
                << "Samantekt!8!4" << f << 0.0 << "" << 614 << ";Stofa;" + f + ";0101;";
        QTest::newRow("no class") << "Samantekt!8!4"
                                  << "" << 0.0 << "" << 614 << ";Stofa;;0101;";
        QTest::newRow("a floor's code") << "Hæðir!9!1"
                                        << "K1" << 0.0 << "" << 613 << ";K1;Fyrsta hæð;";
        QTest::newRow("a floor's code of one letter") << "Hæðir!9!1"
                                                      << "K" << 0.0 << "" << 613 << ";K;Fyrsta hæð;";
        QTest::newRow("an area under one decimal") << "Samantekt!8!6"
                                                   << "" << 8.4 << "0.0" << 614 << ";0101;8,4;";
        QTest::newRow("an area under no decimals") << "Samantekt!8!6"
                                                   << "" << 8.4 << "0" << 614 << ";0101;8,4;";
        QTest::newRow("an area under thousands") << "Samantekt!8!6"
                                                 << "" << 1234.5 << "#,##0.00" << 614 << ";0101;1234,5;";
        QTest::newRow("an area under General") << "Samantekt!8!6"
                                               << "" << 8.4 << "General" << 614 << ";0101;8,4;";
        QTest::newRow("an area at its limit") << "Samantekt!8!6"
                                              << "" << 9999990.0 << "0.0" << 614 << ";0101;9999990,0;";
        QTest::newRow("a floor's area under a number format")
            << "Hæðir!9!3"
            << "" << 82.0 << "0.0" << 613 << ";Fyrsta hæð;82,0;";
        QTest::newRow("a height under two decimals") << "Samantekt!8!12"
                                                     << "" << 2.5 << "0.00" << 614 << ";2,50;";
    }

    // Each value the table takes is stored as the user would have typed it.
    void taken()
    {
        QFETCH(QString, cell);
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(int, request);
        QFETCH(QString, stored);
        Table t;
        QVERIFY(t.w);
        Book k = version5();
        put(k, cell, text, value, format);
        t.choose(std::move(k));
        const QStringList sent = requests(t.read(), request);
        QCOMPARE(t.fx.answerer.shown().size(), 0);
        QCOMPARE(t.status(), QStringLiteral("Lestri lokið"));
        QVERIFY2(!sent.filter(stored).isEmpty(), qPrintable(sent.join(u'\n')));
    }
};

QTEST_MAIN(TestWorkbookMisfits)
#include "tst_workbookmisfits.moc"
