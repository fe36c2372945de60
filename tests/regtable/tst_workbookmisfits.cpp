// "E&xcel gögn" holds every cell of a registration-table workbook to what
// its column takes when the user types it: a list's cell one of its items
// (or blank where the list has a blank), a picture cell what its mask
// takes, a number cell a number and never a date's digits. A misfit refuses
// the book in one box naming the sheet, the row and the column, and nothing
// is sent; every value the table takes is stored as before. A text in a
// number column is read by one rule, and stored as it was read.

#include "bookfixture.h"
#include "regtable/workbookcells.h"
#include "support/testhelpers.h"
#include "support/workbookfiles.h"

#include <QFile>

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

// The book at `path` saved again with the text of cell `ref`, on the sheet
// whose part holds `marker`, held as `how` says: "formula" a formula's text
// result, "shared" one of the book's shared texts; else as it was.
void holdTextAs(const QString& path, const QString& marker, const QString& ref, const QString& how)
{
    if (how != QLatin1String("formula") && how != QLatin1String("shared"))
        return;
    auto entries = testing::zipEntries(path);
    const QRegularExpression inline_(
        QStringLiteral("<c r=\"%1\"( s=\"\\d+\")? t=\"inlineStr\"><is><t[^>]*>([^<]*)</t>"
                       "</is></c>")
            .arg(ref));
    bool found = false;
    for (auto e = entries.begin(); e != entries.end(); ++e) {
        QString xml = QString::fromUtf8(e.value());
        if (!e.key().startsWith(QLatin1String("xl/worksheets/")) || !xml.contains(marker))
            continue;
        const QRegularExpressionMatch m = inline_.match(xml);
        QVERIFY2(m.hasMatch(), qPrintable(ref));
        const QString text = m.captured(2);
        xml.replace(m.capturedStart(), m.capturedLength(),
                    how == QLatin1String("formula")
                        ? QStringLiteral("<c r=\"%1\"%2 t=\"str\"><f>\"%3\"</f><v>%3</v></c>")
                              .arg(ref, m.captured(1), text)
                        : QStringLiteral("<c r=\"%1\"%2 t=\"s\"><v>0</v></c>").arg(ref, m.captured(1)));
        e.value() = xml.toUtf8();
        if (how == QLatin1String("shared")) {
            entries[QStringLiteral("xl/sharedStrings.xml")] =
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><sst xmlns=\"http://schemas."
                "openxmlformats.org/spreadsheetml/2006/main\" count=\"1\" uniqueCount=\"1\"><si><t "
                "xml:space=\"preserve\">" +
                text.toUtf8() + "</t></si></sst>";
            entries[QStringLiteral("xl/_rels/workbook.xml.rels")].replace(
                "</Relationships>",
                "<Relationship Id=\"rIdTextar\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>");
        }
        found = true;
        break;
    }
    QVERIFY2(found, qPrintable(marker));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(testing::zipBytes(entries));
}

// The book read: refused in the one box `box`, nothing sent.
void refusedWith(Table& t, const QString& box)
{
    t.fx.answerer.pushClick(Ok);
    QCOMPARE(t.read(), QStringList());
    QCOMPARE(t.fx.answerer.shown().size(), 1);
    QCOMPARE(QString(t.fx.answerer.shown().first().text).remove(QChar(0x200B)), box);
    QCOMPARE(t.status(), QStringLiteral("Lestri hætt, ekkert vistað"));
}

// The book read whole, a request `request` carrying `stored`.
void storedAs(Table& t, int request, const QString& stored)
{
    const QStringList sent = requests(t.read(), request);
    QCOMPARE(t.fx.answerer.shown().size(), 0);
    QCOMPARE(t.status(), QStringLiteral("Lestri lokið"));
    QVERIFY2(!sent.filter(stored).isEmpty(), qPrintable(sent.join(u'\n')));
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
        QTest::newRow("a floor's code with a blank after it")
            << 5 << "Hæðir!9!1"
            << "1 " << 0.0 << ""
            << "Hæðir, lína 9: Hæð (A9) fellur ekki að sniðinu X9: „1 “";
        QTest::newRow("a long text, its blanks kept and cut at 40")
            << 5 << "Hæðir!9!1"
            << "  " + QString(50, u'x') << 0.0 << ""
            << "Hæðir, lína 9: Hæð (A9) er lengri en 2 stafir: „  " + QString(38, u'x') + "…“";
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
        const QString before = t.w->sprEiningar[0]->GetText(4, 1);
        refusedWith(t, box);
        if (QTest::currentTestFailed())
            return;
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
        // Past the limit only beyond the fifteen digits the cell is stored with.
        QTest::newRow("an area a hair past its limit") << "Samantekt!8!6"
                                                       << "" << 9999990.000000002 << "0.0" << 614
                                                       << ";0101;9999990,0;";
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
        storedAs(t, request, stored);
    }

    // A text in a number column of each sheet: stored as the one reading
    // takes it (what goes out in the row's request), or refused in one
    // box with nothing sent. The reading is the table's own for a typed
    // number (one decimal sign, a comma or a point) and the locale's
    // (thousands grouped by points, a decimal comma); a text either could
    // read, or that neither does, is refused.
    void numberTexts_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("cell"); // sheet!row!column
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("request");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("held"); // how the cell holds the text (holdTextAs)
        struct Dalkur {
            const char* heiti;
            int version;
            QString cell, lina, dalkur;
            int request;
            QString fyrir, eftir; // what the request carries around the number
            bool snyrt;           // the sheet's reader trims its cells
        };
        const Dalkur dalkar[] = {
            {"space", 5, "Samantekt!8!6", "Samantekt, lína 8: ", "Botnflötur (F8) ", 614, ";0101;", ";0,0;",
             true},
            {"v6 space", 6, "Rýmiseiningar!8!6", "Rýmiseiningar, lína 8: ", "Botnflötur (F8) ", 614, ";0101;",
             ";0,0;", true},
            {"floor", 5, "Hæðir!9!3", "Hæðir, lína 9: ", "Botn flötur m2 (C9) ", 613, ";01;Fyrsta hæð;",
             ";270,6;", false},
            {"structure", 5, "Matshluti!8!3", "Matshluti, lína 8: ", "Botnplata m³ (C8) ", 618, ";Matshluti;",
             ";82,0;", false},
        };
        struct Texti {
            const char* heiti;
            QString texti;
            QString geymt; // empty: refused with `hvad`
            QString hvad;
        };
        const Texti textar[] = {
            {"a decimal comma", "8,4", "8,4", ""},
            {"a decimal point", "8.4", "8,4", ""},
            {"blanks around", " 8,4 ", "8,4", ""},
            {"thousands and a decimal comma", "1.234,5", "1234,5", ""},
            {"a nought before the point", "0.234", "0,2", ""},
            {"one point before three digits", "1.234", "", "er ekki tala: „1.234“"},
            {"a day and month", "8.4.", "", "er ekki tala: „8.4.“"},
            {"a date", "08.04.2026", "", "er ekki tala: „08.04.2026“"},
            {"a date without noughts", "8.4.2026", "", "er ekki tala: „8.4.2026“"},
            {"points between single digits", "1.2.3", "", "er ekki tala: „1.2.3“"},
            {"a blank inside", "8 4", "", "er ekki tala: „8 4“"},
            {"a blank in the thousands", "1 234,5", "", "er ekki tala: „1 234,5“"},
            {"a blank after a misfit", "8.4. ", "", "er ekki tala: „8.4. “"},
            {"two commas", "8,4,1", "", "er ekki tala: „8,4,1“"},
            {"thousands after the comma", "8,4.000", "", "er ekki tala: „8,4.000“"},
            {"a power of ten", "1e3", "", "er ekki tala: „1e3“"},
        };
        const auto row = [](const Dalkur& d, const Texti& t, const QString& held) {
            const QString geymt = t.geymt.isEmpty() ? QString() : d.fyrir + t.geymt + d.eftir;
            // A refusal quotes the text the check was given.
            const QString hvad =
                d.snyrt ? QString(t.hvad).replace(QStringLiteral(". “"), QStringLiteral(".“")) : t.hvad;
            QTest::addRow("%s, %s: %s", d.heiti, qPrintable(held), t.heiti)
                << d.version << d.cell << t.texti << d.request << geymt
                << (t.geymt.isEmpty() ? d.lina + d.dalkur + hvad : QString()) << held;
        };
        for (const Dalkur& d : dalkar)
            for (const Texti& t : textar)
                row(d, t, QStringLiteral("inline"));
        // A formula's text result and a shared text read as a text typed in.
        for (const QString held : {"formula", "shared"})
            for (const Dalkur* d : {&dalkar[0], &dalkar[2]})
                for (int t : {1, 3, 5, 6, 7}) // point, thousands, two ways, day, date
                    row(*d, textar[t], held);
        // The proportion figures go as the number they were read as, and
        // the version-6 windows and doors are summed as read.
        struct Reitur {
            const char* heiti;
            int version;
            QString cell, text;
            int request;
            QString stored, box;
        };
        const QString h = QStringLiteral("Hlutfallstölur, lína ");
        const Reitur reitir[] = {
            {"a figure: a decimal point", 5, "Hlutfallstölur!9!7", "25.5", 902, "100350;02;0101;25,5;30;44,5;1",
             ""},
            {"a figure: thousands", 5, "Hlutfallstölur!9!7", "1.025,5", 902, "100350;02;0101;1025,5;30;44,5;1",
             ""},
            {"a figure that reads two ways", 5, "Hlutfallstölur!9!8", "1.234", 902, "",
             h + "9: Hlutfallstala (H9) er ekki tala: „1.234“"},
            {"a figure that is a date", 5, "Hlutfallstölur!10!9", "08.04.2026", 902, "",
             h + "10: Hlutfallstala (I10) er ekki tala: „08.04.2026“"},
            {"a v6 figure, a day and month", 6, "Hlutfallstölur!17!7", "8.4.", 902, "",
             h + "17: Hlutfallstala (G17) er ekki tala: „8.4.“"},
            {"v6 windows and doors", 6, "Mannvirkishluti!16!8", "1.2.3", 618, "",
             "Mannvirkishluti, lína 16: Gluggar og dyraop (H16) er ekki tala: „1.2.3“"},
            // 3,5 in G16 and 2,5: not 25.
            {"v6 windows and doors, a decimal point", 6, "Mannvirkishluti!16!8", "2.5", 618, ";210,5;6,0;98,6;",
             ""},
        };
        for (const Reitur& r : reitir)
            QTest::newRow(r.heiti) << r.version << r.cell << r.text << r.request << r.stored << r.box
                                   << QStringLiteral("inline");
    }

    void numberTexts()
    {
        QFETCH(int, version);
        QFETCH(QString, cell);
        QFETCH(QString, text);
        QFETCH(int, request);
        QFETCH(QString, stored);
        QFETCH(QString, box);
        QFETCH(QString, held);
        Table t;
        QVERIFY(t.w);
        Book k = version == 6 ? version6() : version5();
        put(k, cell, text, 0, QString());
        t.choose(std::move(k));
        const QStringList c = cell.split(u'!');
        holdTextAs(t.fx.env.path(QStringLiteral("bok.xlsx")),
                   c[0] == QLatin1String("Hæðir") ? QStringLiteral("Fyrsta hæð") : QStringLiteral("Lokun"),
                   Workbook::cellReference(c[1].toInt(), c[2].toInt()), held);
        if (stored.isEmpty())
            refusedWith(t, box);
        else
            storedAs(t, request, stored);
    }

    // The rule itself, on the edges the book tests do not reach.
    void oneReading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("reading"); // Textalestur
        QTest::addColumn<double>("value");
        using L = regtable::bokreitir::Textalestur;
        QTest::newRow("empty") << "" << int(L::Tala) << 0.0;
        QTest::newRow("blanks") << "  " << int(L::Tala) << 0.0;
        QTest::newRow("whole") << "82" << int(L::Tala) << 82.0;
        QTest::newRow("negative") << "-8,4" << int(L::Tala) << -8.4;
        QTest::newRow("a comma first") << ",5" << int(L::Tala) << 0.5;
        QTest::newRow("a point first") << ".234" << int(L::Tala) << 0.234;
        QTest::newRow("four digits before the point") << "1234.567" << int(L::Tala) << 1234.567;
        QTest::newRow("a nought group before three") << "01.234" << int(L::Tala) << 1.234;
        QTest::newRow("two digits after the point") << "12.34" << int(L::Tala) << 12.34;
        QTest::newRow("four after the point") << "1.2345" << int(L::Tala) << 1.2345;
        QTest::newRow("three groups") << "1.234.567" << int(L::Tala) << 1234567.0;
        QTest::newRow("three groups, a comma") << "12.345.678,25" << int(L::Tala) << 12345678.25;
        QTest::newRow("negative, two ways") << "-1.234" << int(L::Tviraett) << 0.0;
        QTest::newRow("three before three") << "123.456" << int(L::Tviraett) << 0.0;
        QTest::newRow("a point last") << "8." << int(L::EkkiTala) << 0.0;
        QTest::newRow("a comma last") << "8," << int(L::EkkiTala) << 0.0;
        QTest::newRow("a sign alone") << "-" << int(L::EkkiTala) << 0.0;
        QTest::newRow("a plus") << "+8" << int(L::EkkiTala) << 0.0;
        QTest::newRow("a group of four") << "1.2345,6" << int(L::EkkiTala) << 0.0;
        QTest::newRow("a group of two") << "1.23.456" << int(L::EkkiTala) << 0.0;
        QTest::newRow("a group first of four") << "1234.567.890" << int(L::EkkiTala) << 0.0;
        QTest::newRow("not a number") << "nan" << int(L::EkkiTala) << 0.0;
        QTest::newRow("infinite") << "inf" << int(L::EkkiTala) << 0.0;
        QTest::newRow("other digits") << QString::fromUtf16(u"\u0663") << int(L::EkkiTala) << 0.0;
        QTest::newRow("too large") << QString(400, u'9') << int(L::EkkiTala) << 0.0;
    }

    void oneReading()
    {
        QFETCH(QString, text);
        QFETCH(int, reading);
        QFETCH(double, value);
        double v = -1;
        QCOMPARE(int(regtable::bokreitir::lesaTolu(text, &v)), reading);
        if (reading == int(regtable::bokreitir::Textalestur::Tala))
            QCOMPARE(v, value);
    }
};

QTEST_MAIN(TestWorkbookMisfits)
#include "tst_workbookmisfits.moc"
