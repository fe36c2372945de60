// Books bounded by what they show and by how they are made: a text format
// that shows a cell's text many times, a range's answer, two sheets on one
// part, a declared encoding, the number of cell formats, and decimals past
// a number's fifteenth digit. Each small book is refused by name or shown
// within its bounds, in a fraction of a second and of the machine's memory.
#include "support/testenv.h"
#include "support/workbookfiles.h"
#include "workbook/workbook.h"
#include "workbook/workbooklink.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using workbook::Workbook;
using workbook::WorkbookError;

namespace {

// A figure of the process's memory in bytes, by its name in its status:
// "VmRSS:" what it holds, "VmHWM:" the peak of that since the peak was
// last set back (resetPeak).
qint64 memoryBytes(const QByteArray& figure)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(figure))
            return line.mid(figure.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// Sets the peak back to what the process holds now (Linux: "5" to clear_refs).
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// A new book's parts, its first sheet named "Rými": `cells` cells in rows
// of 20, each showing shared text 0 (`text`, as it stands in the part) by
// the number format `code` (as it stands in an attribute); without a code
// the cells have no format of their own.
QMap<QString, QByteArray> shownBook(const QByteArray& text, const QByteArray& code, int cells)
{
    QMap<QString, QByteArray> entries = testing::newBookEntries();
    entries[QStringLiteral("xl/workbook.xml")].replace("name=\"Sheet1\"", "name=\"Rými\"");
    if (!code.isEmpty()) {
        QByteArray& styles = entries[QStringLiteral("xl/styles.xml")];
        styles.replace("<fonts", "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"" + code +
                                     "\"/></numFmts><fonts");
        styles.replace("</cellXfs>", "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
                                     "applyNumberFormat=\"1\"/></cellXfs>");
    }
    QByteArray rows;
    for (int i = 0; i < cells; ++i) {
        if (i % 20 == 0)
            rows += (i ? "</row><row r=\"" : "<row r=\"") + QByteArray::number(i / 20 + 1) + "\">";
        rows += QByteArray("<c") + (code.isEmpty() ? "" : " s=\"1\"") + " t=\"s\"><v>0</v></c>";
    }
    if (cells)
        rows += "</row>";
    QByteArray& sheet = entries[QStringLiteral("xl/worksheets/sheet1.xml")];
    sheet.replace("<sheetData/>", "<sheetData>" + rows + "</sheetData>");
    entries[QStringLiteral("xl/sharedStrings.xml")] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><sst "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t xml:space=\"preserve\">" +
        text + "</t></si></sst>";
    entries[QStringLiteral("xl/_rels/workbook.xml.rels")].replace(
        "</Relationships>", "<Relationship Id=\"rIdTextar\" Type=\"http://schemas.openxmlformats.org/"
                            "officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                            "</Relationships>");
    return entries;
}

// `pairs` line breaks written as references (a CR LF written as it is
// reads as an LF), and an "x".
QByteArray lineBreaks(int pairs)
{
    return QByteArray("&#13;&#10;").repeated(pairs) + "x";
}

// A new book's parts with `formats` cell formats in all.
QMap<QString, QByteArray> formatsBook(int formats)
{
    QMap<QString, QByteArray> entries = testing::newBookEntries();
    QByteArray& styles = entries[QStringLiteral("xl/styles.xml")];
    const qsizetype from = styles.indexOf("<cellXfs");
    const qsizetype to = styles.indexOf("</cellXfs>") + 10;
    styles.replace(from, to - from,
                   "<cellXfs count=\"" + QByteArray::number(formats) + "\">" +
                       QByteArray("<xf/>").repeated(formats) +
                       "</cellXfs>");
    return entries;
}

} // namespace

class TestBookBounds : public QObject {
    Q_OBJECT

private slots:

    // What a cell shows is held to what it may hold: a cell that would show
    // more than 32,767 letters is refused, naming the cell and its format,
    // not cut (the readers would take a cut text for the cell's), and a
    // range's answer is held to its letters as well as to its cells. Each
    // refusal comes before the text is built: in well under a second and a
    // fraction of the memory the texts would take (eight million letters a
    // cell, under "@" written 255 times).
    void shownTexts_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<int>("cells");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("refused"); // in the refusal; empty: the answer is read
        QTest::addColumn<qint64>("letters");  // of the answer read
        const QByteArray longest(32767, 'x');
        const QByteArray at255(255, '@');
        const QString named = QStringLiteral("Texti sem hólf A1 á flipanum Rými sýnir með talnasniðinu „") +
                              QString(40, u'@') + QStringLiteral("…“ er of langur: lengri en 32.767 stafir");
        QTest::newRow("@ 255 times over 32,767 letters, one cell")
            << longest << at255 << 1 << "R1C1:R1C1" << named << qint64(0);
        QTest::newRow("@ 255 times over 32,767 letters, a row of 20")
            << longest << at255 << 20 << "R1C1:R1C20" << named << qint64(0);
        QTest::newRow("@ 255 times over 32,767 letters, a thousand cells")
            << longest << at255 << 1000 << "R1C1:R50C20" << named << qint64(0);
        QTest::newRow("@ 255 times over CR LF texts, a thousand cells")
            << lineBreaks(16383) << at255 << 1000 << "R1C1:R50C20" << named << qint64(0);
        QTest::newRow("@ 16 times over a CR LF text")
            << lineBreaks(16383) << QByteArray(16, '@') << 1 << "R1C1:R1C1"
            << "Texti sem hólf A1 á flipanum Rými sýnir með talnasniðinu „@@@@@@@@@@@@@@@@“ er of langur"
            << qint64(0);
        // At the edge: what is shown may be as long as a cell's text.
        QTest::newRow("@@ over 16,384 letters")
            << QByteArray(16384, 'x') << QByteArray("@@") << 1 << "R1C1:R1C1"
            << "hólf A1 á flipanum Rými sýnir með talnasniðinu „@@“" << qint64(0);
        QTest::newRow("@ and a letter and @ over 16,383 letters, the limit")
            << QByteArray(16383, 'x') << QByteArray("@&quot;-&quot;@") << 1 << "R1C1:R1C1" << ""
            << qint64(32767 + 2);
        QTest::newRow("@@ over 16,383 letters, a row of 20")
            << QByteArray(16383, 'x') << QByteArray("@@") << 20 << "R1C1:R1C20" << "" << qint64(20 * 32766 + 19 + 2);
        // A range is held to its letters: a thousand cells of 32,767
        // letters are 32 million of them.
        QTest::newRow("a thousand CR LF texts without a format")
            << lineBreaks(16383) << QByteArray() << 1000 << "R1C1:R50C20"
            << "Svið A1:T50 á flipanum Rými er of stórt: texti þess yrði lengri en 1.000.000 stafir"
            << qint64(0);
        QTest::newRow("a thousand texts of 32,767 letters without a format")
            << longest << QByteArray() << 1000 << "R1C1:R50C20"
            << "Svið A1:T50 á flipanum Rými er of stórt" << qint64(0);
        QTest::newRow("a thousand CR LF texts, one row at a time")
            << lineBreaks(16383) << QByteArray() << 1000 << "R7C1:R7C20" << "" << qint64(20 * 16384 + 19 + 2);
        // The line breaks of a cell become blanks in one pass: a cell of
        // sixteen thousand of them once took seconds.
        QTest::newRow("one CR LF text of 32,767 letters")
            << lineBreaks(16383) << QByteArray() << 1 << "R1C1:R1C1" << "" << qint64(16384 + 2);
        // A range of empty cells is held to its letters too: a million
        // TABs and line ends.
        QTest::newRow("a million empty cells")
            << QByteArray("x") << QByteArray() << 1 << "R1C1:R1000C1000"
            << "Svið A1:ALL1000 á flipanum Rými er of stórt" << qint64(0);
    }

    void shownTexts()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, code);
        QFETCH(int, cells);
        QFETCH(QString, item);
        QFETCH(QString, refused);
        QFETCH(qint64, letters);
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("synir.xlsx"));
        const QByteArray bytes = testing::zipBytes(shownBook(text, code, cells));
        QVERIFY(bytes.size() < 600 * 1024);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        workbook::WorkbookLink link;
        QVERIFY(link.open(QStringLiteral("Excel|System")));
        QVERIFY2(link.execute(QStringLiteral("[Open(\"%1\")]").arg(path)), qPrintable(link.error().description));
        QVERIFY(link.open(QStringLiteral("Excel|Rými")));

        resetPeak();
        const qint64 before = memoryBytes("VmRSS:");
        QElapsedTimer clock;
        clock.start();
        const bool read = link.request(item);
        const qint64 took = clock.elapsed();
        const qint64 grew = memoryBytes("VmHWM:") - before;
        QVERIFY2(took < 1000, qPrintable(QStringLiteral("%1 ms").arg(took)));
        QVERIFY2(grew < qint64(256) << 20, qPrintable(QStringLiteral("%1 MB").arg(grew >> 20)));
        if (!refused.isEmpty()) {
            QVERIFY(!read);
            QVERIFY(link.text().isEmpty());
            QCOMPARE(link.error().number, workbook::kWorkbookRefused);
            QVERIFY2(link.error().description.contains(refused), qPrintable(link.error().description));
            return;
        }
        QVERIFY2(read, qPrintable(link.error().description));
        QCOMPARE(link.text().size(), letters);
    }

    // The book's own faces are bounded alike: a cell's text, and a range
    // of it, are empty and the error names the cell, where the link
    // refuses them.
    void shownTextOfTheBook()
    {
        WorkbookError e;
        const Workbook b = Workbook::fromData(
            testing::zipBytes(shownBook(QByteArray(32767, 'x'), QByteArray(255, '@'), 20)), &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        QCOMPARE(b.cell(0, 1, 1).text.size(), 32767); // what it holds is read
        QVERIFY(b.displayText(0, 1, 2, &e).isEmpty());
        QVERIFY2(e.description.startsWith(QStringLiteral("Texti sem hólf B1 á flipanum Rými sýnir")),
                 qPrintable(e.description));
        QVERIFY(b.rangeText(0, 1, 1, 1, 20, Workbook::PercentSign::Shown, &e).isEmpty());
        QVERIFY2(e.description.contains(QStringLiteral("hólf A1")), qPrintable(e.description));
        QVERIFY(b.displayText(0, 2, 1, &e).isEmpty()); // an empty cell
        QVERIFY(!e);

        const Workbook edge =
            Workbook::fromData(testing::zipBytes(shownBook(QByteArray(16383, 'y'), "@&quot;:&quot;@", 1)), &e);
        QVERIFY2(edge.isValid(), qPrintable(e.description));
        QCOMPARE(edge.displayText(0, 1, 1, &e), QString(16383, u'y') + u':' + QString(16383, u'y'));
        QVERIFY(!e);
    }

    // Two sheets that name one part would show each other's changes, and a
    // save would write the part twice: the book is refused as damaged,
    // naming the part and the sheets.
    void twoSheetsOnOnePart_data()
    {
        QTest::addColumn<QByteArray>("sheets");
        QTest::addColumn<QByteArray>("relationships");
        const QByteArray sheet = "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/"
                                 "officeDocument/2006/relationships/worksheet\" Target=\"%1\"/>";
        QTest::newRow("one relationship twice")
            << QByteArray("<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>"
                          "<sheet name=\"Afrit\" sheetId=\"2\" r:id=\"rId1\"/>")
            << QByteArray();
        QTest::newRow("two relationships to one part")
            << QByteArray("<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>"
                          "<sheet name=\"Afrit\" sheetId=\"2\" r:id=\"rId9\"/>")
            << QByteArray(sheet).replace("%1", "worksheets/sheet1.xml");
        QTest::newRow("the part named in other letters")
            << QByteArray("<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>"
                          "<sheet name=\"Afrit\" sheetId=\"2\" r:id=\"rId9\"/>")
            << QByteArray(sheet).replace("%1", "/xl/Worksheets/SHEET1.xml");
    }

    void twoSheetsOnOnePart()
    {
        QFETCH(QByteArray, sheets);
        QFETCH(QByteArray, relationships);
        QMap<QString, QByteArray> entries = testing::newBookEntries();
        QByteArray& book = entries[QStringLiteral("xl/workbook.xml")];
        const qsizetype from = book.indexOf("<sheets>") + 8;
        book.replace(from, book.indexOf("</sheets>") - from, sheets);
        entries[QStringLiteral("xl/_rels/workbook.xml.rels")].replace("</Relationships>",
                                                                      relationships + "</Relationships>");
        WorkbookError e;
        QVERIFY(!Workbook::fromData(testing::zipBytes(entries), &e).isValid());
        QCOMPARE(e.number, workbook::kWorkbookRefused);
        QVERIFY2(e.description.startsWith(QStringLiteral("Vinnubókin er skemmd (xl/")), qPrintable(e.description));
        QVERIFY2(e.description.contains(QStringLiteral("sheet1.xml"), Qt::CaseInsensitive),
                 qPrintable(e.description));
        QVERIFY2(e.description.contains(QStringLiteral("Sheet1 og Afrit")), qPrintable(e.description));
    }

    // A part read here as UTF-8 shows the letters a reader that follows its
    // declaration would show: one that declares another encoding is refused
    // by its name whatever its bytes, but where they read alike, plain
    // ASCII under an encoding whose ASCII letters are themselves.
    void declaredEncodings_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opens");
        QTest::newRow("ISO-8859-1 over letters of UTF-8") << QByteArray("ISO-8859-1") << "Þórsgata" << false;
        QTest::newRow("windows-1252 over letters of UTF-8") << QByteArray("windows-1252") << "ð" << false;
        QTest::newRow("UTF-7 over letters of UTF-8") << QByteArray("UTF-7") << "Þórsgata" << false;
        QTest::newRow("ISO-8859-1 over plain ASCII") << QByteArray("ISO-8859-1") << "Thorsgata" << true;
        QTest::newRow("us-ascii over plain ASCII") << QByteArray("us-ascii") << "Thorsgata" << true;
        // In UTF-7 "+AN4-" is a letter of its own.
        QTest::newRow("UTF-7 over plain ASCII") << QByteArray("UTF-7") << "+AN4-rsgata" << false;
        QTest::newRow("utf-8") << QByteArray("utf-8") << "Þórsgata" << true;
    }

    void declaredEncodings()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QString, text);
        QFETCH(bool, opens);
        Workbook b = Workbook::create();
        QVERIFY(b.setText(0, 1, 1, text));
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("kodun.xlsx"));
        QVERIFY(b.save(path, nullptr));
        auto entries = testing::zipEntries(path);
        entries[QStringLiteral("xl/worksheets/sheet1.xml")].replace("encoding=\"UTF-8\"",
                                                                   "encoding=\"" + encoding + "\"");
        WorkbookError e;
        const Workbook r = Workbook::fromData(testing::zipBytes(entries), &e);
        if (opens) {
            QVERIFY2(r.isValid(), qPrintable(e.description));
            QCOMPARE(r.cell(0, 1, 1).text, text);
            return;
        }
        QVERIFY(!r.isValid());
        QCOMPARE(e.description, QStringLiteral("Hlutinn xl/worksheets/sheet1.xml í vinnubókinni er hvorki í "
                                               "UTF-8 né UTF-16: hann segist vera í ") +
                                    QString::fromLatin1(encoding));
    }

    // A spreadsheet holds 64,000 cell formats; a book of millions of them
    // took seconds and hundreds of megabytes to open. Past the limit it is
    // refused, naming the list and the part, at once.
    void cellFormats_data()
    {
        QTest::addColumn<int>("formats");
        QTest::addColumn<bool>("opens");
        QTest::newRow("64,000") << 64000 << true;
        QTest::newRow("64,001") << 64001 << false;
        QTest::newRow("a million") << 1000000 << false;
    }

    void cellFormats()
    {
        QFETCH(int, formats);
        QFETCH(bool, opens);
        // The clock times the read alone: building a book of a million
        // formats is the test's own work, and takes most of a second under
        // the sanitizers on a busy machine.
        const QByteArray data = testing::zipBytes(formatsBook(formats));
        QElapsedTimer clock;
        clock.start();
        WorkbookError e;
        const Workbook b = Workbook::fromData(data, &e);
        if (opens) {
            QVERIFY2(b.isValid(), qPrintable(e.description));
            return;
        }
        QVERIFY(!b.isValid());
        QCOMPARE(e.description, QStringLiteral("Hlutinn xl/styles.xml í vinnubókinni hefur of mörg snið í "
                                               "listanum cellXfs: fleiri en 64.000"));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    }

    // The writer adds a format for each new code on a cell's format; a
    // book it would write past 64,000 is not written, as the reader would
    // refuse it.
    void cellFormatsWritten()
    {
        TestEnvironment env;
        WorkbookError e;
        Workbook b = Workbook::fromData(testing::zipBytes(formatsBook(63999)), &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        QVERIFY(b.setNumber(0, 1, 1, 1, QStringLiteral("0.0")));
        const QString path = env.path(QStringLiteral("snid.xlsx"));
        QVERIFY2(b.save(path, &e), qPrintable(e.description));
        QVERIFY(Workbook::open(path, &e).isValid());
        QVERIFY(b.setNumber(0, 1, 2, 1, QStringLiteral("0.00")));
        QVERIFY(!b.save(path, &e, true));
        QVERIFY2(e.description.contains(QStringLiteral("fleiri en 64.000")), qPrintable(e.description));
    }

    // Shown decimals are the number's 15 significant digits and zeros, as
    // a spreadsheet shows them, below 1e15 as above it: the readers take
    // shown texts, and the binary number's further digits are none the
    // book holds.
    void decimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        const QString thirty = QStringLiteral("0.") + QString(30, u'0');
        QTest::newRow("0.1 under 30 decimals") << 0.1 << thirty << "0,100000000000000000000000000000";
        QTest::newRow("1/3 under 30 decimals") << 1.0 / 3 << thirty << "0,333333333333333000000000000000";
        QTest::newRow("-2/3 under 30 decimals") << -2.0 / 3 << thirty << "-0,666666666666667000000000000000";
        QTest::newRow("12.1 under 20 decimals")
            << 12.1 << QString(QStringLiteral("0.") + QString(20, u'0')) << "12,10000000000000000000";
        QTest::newRow("0.001 under 20 decimals")
            << 0.001 << QString(QStringLiteral("0.") + QString(20, u'0')) << "0,00100000000000000000";
        QTest::newRow("1/3 under 30 places that drop zeros")
            << 1.0 / 3 << QString(QStringLiteral("0.") + QString(30, u'#')) << "0,333333333333333";
        QTest::newRow("1e15 and a half under 2 decimals") << 1e15 + 0.5 << "0.00"
                                                          << "1000000000000000,00";
        QTest::newRow("15 digits exactly") << 0.123456789012345 << QString(QStringLiteral("0.") + QString(15, u'0'))
                                           << "0,123456789012345";
        QTest::newRow("1/3 per cent under 20 decimals")
            << 1.0 / 3 << QString(QStringLiteral("0.") + QString(20, u'0') + u'%') << "33,33333333333330000000%";
    }

    void decimals()
    {
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QCOMPARE(workbook::workbookFormatNumber(value, format), shown);
    }
};

QTEST_MAIN(TestBookBounds)
#include "tst_bookbounds.moc"
