// How the workbook module reads a book: the readers' link, the shared texts,
// the encodings and the shape of its parts, its limits, and damaged files.
#include "workbooktestbooks.h"

namespace {

// A book of every part the reader parses: sheet "Gögn" whose A1 shows
// shared text 0 ("Melavegur") and whose B1 holds 2.5 shown "0.00".
QMap<QString, QByteArray> bookOfEveryPart()
{
    Workbook b = Workbook::create();
    b.renameSheet(0, QStringLiteral("Gögn"));
    b.setNumber(0, 1, 2, 2.5, QStringLiteral("0.00"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bok.xlsx"));
    b.save(path, nullptr);
    auto entries = testing::zipEntries(path);
    entries[QStringLiteral("xl/worksheets/sheet1.xml")].replace(
        "<row r=\"1\">", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>");
    entries[QStringLiteral("xl/sharedStrings.xml")] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><sst "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>Melavegur</t></si></sst>";
    entries[QStringLiteral("xl/_rels/workbook.xml.rels")].replace(
        "</Relationships>", "<Relationship Id=\"rIdTextar\" Type=\"http://schemas.openxmlformats.org/"
                            "officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                            "</Relationships>");
    return entries;
}

// The part of bookOfEveryPart of each kind the reader parses.
QString partOf(const QString& kind)
{
    static const QMap<QString, QString> parts = {
        {QStringLiteral("sheet"), QStringLiteral("xl/worksheets/sheet1.xml")},
        {QStringLiteral("texts"), QStringLiteral("xl/sharedStrings.xml")},
        {QStringLiteral("workbook"), QStringLiteral("xl/workbook.xml")},
        {QStringLiteral("styles"), QStringLiteral("xl/styles.xml")},
    };
    return parts.value(kind);
}

// A part's XML in UTF-16 with its byte order mark, its declaration saying so.
QByteArray utf16(const QByteArray& utf8, QStringConverter::Encoding order)
{
    QString text = QString::fromUtf8(utf8);
    text.replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"UTF-16\""));
    QStringEncoder encoder(order, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// The readers' link with the book at `path` open on `sheet`.
void openOnLink(workbook::WorkbookLink& link, const QString& path, const QString& sheet)
{
    QVERIFY(link.open(QStringLiteral("Excel|System")));
    QVERIFY(link.execute(QStringLiteral("[Open(\"%1\")]").arg(path)));
    QVERIFY(link.open(QStringLiteral("Excel|") + sheet));
}

} // namespace

class TestWorkbookReading : public QObject {
    Q_OBJECT
private slots:
    // The readers' link: conversations, commands and items.
    void link()
    {
        TestEnvironment env;
        Workbook b = Workbook::create();
        b.renameSheet(0, QStringLiteral("Gögn"));
        b.setText(0, 7, 1, QStringLiteral("B1"));
        b.setNumber(0, 7, 3, 25.5);
        b.setNumber(0, 1, 1, 25.5, QStringLiteral("0.00"));
        b.addSheet(QStringLiteral("Samantekt"));
        const QString path = env.path(QStringLiteral("tengill.xlsx"));
        QVERIFY(b.save(path, nullptr));

        workbook::WorkbookLink link;
        QVERIFY(!link.open(QStringLiteral("Excel|Gögn"))); // no book open yet
        QVERIFY(link.open(QStringLiteral("Excel|System")));
        QVERIFY(!link.execute(QStringLiteral("[Open(\"%1\")]").arg(env.path(QStringLiteral("engin.xlsx")))));
        QCOMPARE(link.error().number, workbook::kWorkbookFileError);
        QVERIFY(link.execute(QStringLiteral("[Open(\"%1\")]").arg(path)));
        QVERIFY(link.execute(QStringLiteral("[WorkBook.Activate(\"samantekt\")]")));
        QVERIFY(!link.execute(QStringLiteral("[Workbook.Activate(\"Hæðir\")]")));
        QVERIFY(!link.execute(QStringLiteral("[RUN(\"Reikna\")]")));
        QVERIFY(link.execute(QStringLiteral("[Column.Width(,\"C16:C18\",,1)]")));
        QVERIFY(!link.request(QStringLiteral("R1C1:R1C1"))); // the System topic has no cells

        QVERIFY(!link.open(QStringLiteral("Excel|Hæðir")));
        QVERIFY(!link.isOpen());
        QVERIFY(link.open(QStringLiteral("Excel|gögn")));
        QVERIFY(link.request(QStringLiteral("R7C1:R7C3")));
        QCOMPARE(link.text(), QStringLiteral("B1\t\t25,5\r\n"));
        QVERIFY(link.request(QStringLiteral("R1C1:R1C1")));
        QCOMPARE(link.text(), QStringLiteral("25,50\r\n"));
        for (const char* bad : {"R0C1:R0C1", "R1C1:R1C16385", "R2C1:R1C1", "A1", "R1048577C1:R1048577C1"}) {
            QVERIFY2(!link.request(QLatin1String(bad)), bad);
            QVERIFY(link.text().isEmpty());
        }
        link.end();
        QVERIFY(!link.request(QStringLiteral("R1C1:R1C1")));
    }

    // A request's item as the readers write it, in either case of letters
    // and with blanks around it; anything else is refused with no text.
    void linkItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text"); // empty: refused
        QTest::newRow("a range") << "R7C1:R7C3" << "B1\t\t25,5\r\n";
        QTest::newRow("small letters") << "r7c1:r7C3" << "B1\t\t25,5\r\n";
        QTest::newRow("blanks around it") << " \tR7C1:R7C3 " << "B1\t\t25,5\r\n";
        QTest::newRow("one cell") << "R7C3" << "25,5\r\n";
        QTest::newRow("leading zeros, seven digits") << "R0000007C00003" << "25,5\r\n";
        QTest::newRow("two rows") << "R6C3:R7C3" << "\r\n25,5\r\n";
        QTest::newRow("a row of eight digits") << "R00000007C3" << "";
        QTest::newRow("a column of six digits") << "R7C000003" << "";
        QTest::newRow("no row") << "RC3" << "";
        QTest::newRow("no column") << "R7C" << "";
        QTest::newRow("a colon and nothing") << "R7C3:" << "";
        QTest::newRow("half a second cell") << "R7C1:R7" << "";
        QTest::newRow("two colons") << "R7C1::R7C3" << "";
        QTest::newRow("a blank for the colon") << "R7C1 R7C3" << "";
        QTest::newRow("a blank inside") << "R 7C3" << "";
        QTest::newRow("a letter after it") << "R7C1:R7C3x" << "";
        QTest::newRow("a sign") << "R+7C3" << "";
        QTest::newRow("other digits") << QString::fromUtf16(u"R\u0667C3") << "";
        QTest::newRow("a cell name") << "C3" << "";
        QTest::newRow("empty") << "" << "";
    }

    void linkItems()
    {
        QFETCH(QString, item);
        QFETCH(QString, text);
        TestEnvironment env;
        Workbook b = Workbook::create();
        b.setText(0, 7, 1, QStringLiteral("B1"));
        b.setNumber(0, 7, 3, 25.5);
        const QString path = env.path(QStringLiteral("svid.xlsx"));
        QVERIFY(b.save(path, nullptr));
        workbook::WorkbookLink link;
        openOnLink(link, path, QStringLiteral("Sheet1"));
        QCOMPARE(link.request(item), !text.isEmpty());
        QCOMPARE(link.text(), text);
        if (text.isEmpty())
            QCOMPARE(link.error().description, QStringLiteral("Ógilt svið ") + item);
    }

    // The interface is served while the link reads a book: an event waiting
    // when the read starts is delivered before the read returns, and a book
    // refused on the reading thread still says why on the link.
    void linkReadServesInterface()
    {
        TestEnvironment env;
        Workbook b = Workbook::create();
        b.setText(0, 1, 1, QStringLiteral("Melavegur 3"));
        const QString path = env.path(QStringLiteral("lesin.xlsx"));
        QVERIFY(b.save(path, nullptr));
        const QString bad = env.path(QStringLiteral("skemmd.xlsx"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("PK\x03\x04 ekki vinnubók");
        f.close();

        workbook::WorkbookLink link;
        QVERIFY(link.open(QStringLiteral("Excel|System")));
        for (const QString& book : {path, bad}) {
            bool reading = false, servedWhileReading = false;
            QTimer::singleShot(0, this, [&] { servedWhileReading = reading; });
            reading = true;
            const bool read = link.execute(QStringLiteral("[Open(\"%1\")]").arg(book));
            reading = false;
            QVERIFY2(servedWhileReading, qPrintable(book));
            QCOMPARE(read, book == path);
            QCOMPARE(link.error().number, book == path ? 0 : workbook::kWorkbookRefused);
        }
        QVERIFY(link.open(QStringLiteral("Excel|") + link.book().sheetNames().value(0)));
        QVERIFY(link.request(QStringLiteral("R1C1:R1C1")));
        QCOMPARE(link.text(), QStringLiteral("Melavegur 3\r\n"));
    }

    // A line break (Alt+Enter in a spreadsheet program) or a TAB inside a
    // cell would move every field after it when a reader splits the row:
    // the link gives each cell on one line, so a row has exactly its columns.
    void linkCellsOnOneLine_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("LF, first column") << 1 << "Sto\nfa" << "Sto fa";
        QTest::newRow("CR LF, first column") << 1 << "Sto\r\nfa" << "Sto fa";
        QTest::newRow("tab, first column") << 1 << "Sto\tfa" << "Sto fa";
        QTest::newRow("LF, middle column") << 2 << "Íbúð\nog geymsla" << "Íbúð og geymsla";
        QTest::newRow("CR LF, middle column") << 2 << "Íbúð\r\nog geymsla" << "Íbúð og geymsla";
        QTest::newRow("tab, middle column") << 2 << "Íbúð\tog geymsla" << "Íbúð og geymsla";
        QTest::newRow("LF, last column") << 3 << "Þak\nendurnýjað" << "Þak endurnýjað";
        QTest::newRow("CR LF, last column") << 3 << "Þak\r\nendurnýjað" << "Þak endurnýjað";
        QTest::newRow("tab, last column") << 3 << "Þak\tendurnýjað" << "Þak endurnýjað";
        QTest::newRow("CR alone") << 2 << "a\rb" << "a b";
        QTest::newRow("two lines ending in a break") << 3 << "a\r\nb\n" << "a b ";
    }

    void linkCellsOnOneLine()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        TestEnvironment env;
        QStringList row{QStringLiteral("0001"), QStringLiteral("Stofa"), QStringLiteral("8,4")};
        Workbook b = Workbook::create();
        for (int c = 1; c <= row.size(); ++c)
            QVERIFY(b.setText(0, 1, c, c == column ? text : row.at(c - 1)));
        QVERIFY(b.setNumber(0, 2, 1, 101));
        const QString path = env.path(QStringLiteral("linur.xlsx"));
        QVERIFY(b.save(path, nullptr));

        workbook::WorkbookLink link;
        openOnLink(link, path, QStringLiteral("Sheet1"));
        // The cell itself keeps its lines.
        QCOMPARE(link.book().cell(0, 1, column).text, text);
        QVERIFY(link.request(QStringLiteral("R1C1:R2C3")));
        row[column - 1] = shown;
        QCOMPARE(link.text(), row.join(QLatin1Char('\t')) + QStringLiteral("\r\n101\t\t\r\n"));
    }

    // Parts written with line breaks and indents between their elements (as
    // many programs write them), and stray text among the formats: cells
    // kept as they were and formats added land whole, and the copy reads
    // back with every cell.
    void textBetweenElements()
    {
        TestEnvironment env;
        Workbook b = Workbook::create();
        for (int r = 1; r <= 4; ++r) {
            b.setText(0, r, 1, QStringLiteral("Rými %1").arg(r));
            b.setNumber(0, r, 2, r * 2.5, QStringLiteral("0.00"));
        }
        const QString path = env.path(QStringLiteral("inndregin.xlsx"));
        QVERIFY(b.save(path, nullptr));
        auto entries = testing::zipEntries(path);
        for (const QString& part : {QStringLiteral("xl/worksheets/sheet1.xml"),
                                    QStringLiteral("xl/styles.xml"), QStringLiteral("xl/workbook.xml")})
            entries[part].replace("><", ">\n  <");
        entries[QStringLiteral("xl/styles.xml")].replace("</cellXfs>", "%</cellXfs>");

        WorkbookError e;
        Workbook r = Workbook::fromData(testing::zipBytes(entries), &e);
        QVERIFY2(r.isValid(), qPrintable(e.description));
        QVERIFY(r.setText(0, 2, 1, QStringLiteral("Geymsla")));
        QVERIFY(r.setNumber(0, 3, 2, 0.125, QStringLiteral("0.0%")));
        const QString written = env.path(QStringLiteral("afrit.xlsx"));
        QVERIFY2(r.save(written, &e), qPrintable(e.description));

        const Workbook copy = Workbook::open(written, &e);
        QVERIFY2(copy.isValid(), qPrintable(e.description));
        QCOMPARE(copy.rangeText(0, 1, 1, 4, 2), QStringLiteral("Rými 1\t2,50\r\nGeymsla\t5,00\r\n"
                                                               "Rými 3\t12,5%\r\nRými 4\t10,00\r\n"));
    }

    // A sheet whose declaration names UTF-8 in any letters, or another
    // encoding over plain ASCII (which reads alike in it), is read, and a
    // cell written into it reads back the same.
    void declaredEncoding_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("mark"); // before the declaration
        QTest::addColumn<QString>("text");
        QTest::newRow("ISO-8859-1") << QByteArray("ISO-8859-1") << QByteArray() << "Thorsgata";
        QTest::newRow("utf-8") << QByteArray("utf-8") << QByteArray() << "Þórsgata";
        // The cells' places in the bytes start after the mark.
        QTest::newRow("UTF-8 after a byte order mark")
            << QByteArray("UTF-8") << QByteArray("\xEF\xBB\xBF") << "Þórsgata";
        QTest::newRow("ISO-8859-1 after a byte order mark")
            << QByteArray("ISO-8859-1") << QByteArray("\xEF\xBB\xBF") << "Thorsgata";
    }

    void declaredEncoding()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, mark);
        QFETCH(QString, text);
        TestEnvironment env;
        Workbook b = Workbook::create();
        b.setText(0, 1, 1, text);
        b.setText(0, 2, 1, QStringLiteral("x"));
        const QString path = env.path(QStringLiteral("kodun.xlsx"));
        QVERIFY(b.save(path, nullptr));
        auto entries = testing::zipEntries(path);
        QByteArray& sheet = entries[QStringLiteral("xl/worksheets/sheet1.xml")];
        QVERIFY(sheet.startsWith("<?xml"));
        sheet.replace(0, sheet.indexOf("?>") + 2,
                      mark + "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>");

        WorkbookError e;
        Workbook r = Workbook::fromData(testing::zipBytes(entries), &e);
        QVERIFY2(r.isValid(), qPrintable(e.description));
        QCOMPARE(r.cell(0, 1, 1).text, text);
        QVERIFY(r.setText(0, 2, 1, QStringLiteral("Prófun")));
        const QString written = env.path(QStringLiteral("afrit.xlsx"));
        QVERIFY2(r.save(written, &e), qPrintable(e.description));
        const Workbook copy = Workbook::open(written, &e);
        QVERIFY2(copy.isValid(), qPrintable(e.description));
        QCOMPARE(copy.rangeText(0, 1, 1, 2, 1), text + QStringLiteral("\r\nPrófun\r\n"));
    }

    // The readers take numbers: a share the writer puts into a template's
    // percentage column as 0,604 comes back through the link as the 60,40
    // it was, not "60,40%"; the book still shows it with its sign.
    void linkPercentAsNumber_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("shown");
        QTest::newRow("two decimals") << "0.00%" << 0.604 << "60,40"
                                      << "60,40%";
        QTest::newRow("whole") << "0%" << 0.25 << "25"
                               << "25%";
        QTest::newRow("negative") << "0.0%" << -0.125 << "-12,5"
                                  << "-12,5%";
        QTest::newRow("not a percentage") << "0.000" << 0.604 << "0,604"
                                          << "0,604";
        QTest::newRow("a sign in quotes") << "0\" %\"" << 60.0 << "60 %"
                                          << "60 %";
    }

    void linkPercentAsNumber()
    {
        QFETCH(QString, format);
        QFETCH(double, value);
        QFETCH(QString, read);
        QFETCH(QString, shown);
        TestEnvironment env;
        Workbook b = Workbook::create();
        QVERIFY(b.setText(0, 8, 2, QStringLiteral("0101")));
        QVERIFY(b.setNumber(0, 8, 7, value, format));
        QVERIFY(b.setText(0, 8, 8, QStringLiteral("60%")));
        const QString path = env.path(QStringLiteral("hlutfall.xlsx"));
        QVERIFY(b.save(path, nullptr));

        workbook::WorkbookLink link;
        openOnLink(link, path, QStringLiteral("Sheet1"));
        QVERIFY(link.request(QStringLiteral("R8C7:R8C8")));
        QCOMPARE(link.text(), read + QStringLiteral("\t60%\r\n"));
        QCOMPARE(link.book().rangeText(0, 8, 7, 8, 8), shown + QStringLiteral("\t60%\r\n"));
    }

    // Books far past a registration table's (thousands of cells, a few MB)
    // are refused at once with the limit named, before they take the
    // machine's memory and minutes of the window's time (bench_workbook
    // times the refusals).
    void limits_data()
    {
        QTest::addColumn<QByteArray>("book");
        QTest::addColumn<QString>("named");
        QTest::newRow("17 million cells in 260 KB") << testing::cellsBomb(17000000) << "16 MB";
        QTest::newRow("a million cells within the size") << testing::cellsBomb(1000000) << "200.000";
        QTest::newRow("a shared text of 250 MB") << testing::sharedTextBomb(qint64(250) << 20) << "16 MB";
        QTest::newRow("a shared text of 40.000 letters") << testing::sharedTextBomb(40000) << "32.767";
        QTest::newRow("one cell of 250 MB") << testing::longCellBomb(qint64(250) << 20) << "16 MB";
        QTest::newRow("one cell of 40.000 letters") << testing::longCellBomb(40000) << "32.767";
        QTest::newRow("half a million shared texts") << testing::sharedTextsBomb(500000) << "200.000";
        QTest::newRow("four parts of 15 MB") << testing::partsBomb(4, qint64(15) << 20) << "48 MB";
        // The directory's size is not believed alone: unpacking stops there.
        QTest::newRow("17 million cells said to be 1 MB")
            << testing::cellsBomb(17000000, qint64(1) << 20) << "xl/worksheets/sheet1.xml";
    }

    void limits()
    {
        QFETCH(QByteArray, book);
        QFETCH(QString, named);
        QVERIFY(book.size() < 600 * 1024);
        WorkbookError e;
        QVERIFY(!Workbook::fromData(book, &e).isValid());
        QCOMPARE(e.number, workbook::kWorkbookRefused);
        QVERIFY2(e.description.contains(named), qPrintable(e.description));
    }

    // Just inside the limits a book reads whole.
    void withinLimits()
    {
        WorkbookError e;
        const Workbook cells = Workbook::fromData(testing::cellsBomb(200000), &e);
        QVERIFY2(cells.isValid(), qPrintable(e.description));
        QCOMPARE(cells.usedRange(0).lastRow, 0); // the cells are empty
        const Workbook text = Workbook::fromData(testing::sharedTextBomb(32767), &e);
        QVERIFY2(text.isValid(), qPrintable(e.description));
        QCOMPARE(text.cell(0, 1, 1).text, QString(32767, QLatin1Char('x')));
        const Workbook cell = Workbook::fromData(testing::longCellBomb(32767), &e);
        QVERIFY2(cell.isValid(), qPrintable(e.description));
        QCOMPARE(cell.displayText(0, 1, 1).size(), 32767);
    }

    // The shared texts a spreadsheet writes plainly are taken straight from
    // the part; every other form goes to the general reader. Both give the
    // same texts, and a part the general reader refuses is refused,
    // however plain it looks.
    void sharedTexts_data()
    {
        QTest::addColumn<QByteArray>("part");
        QTest::addColumn<QString>("first");   // cell A1, shared text 0
        QTest::addColumn<QString>("second");  // cell B1, shared text 1
        QTest::addColumn<QString>("refused"); // in the refusal; empty: the book reads
        const QByteArray list =
            "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"2\">";
        const QByteArray b = "<si><t>b</t></si></sst>";
        const QString damaged = QStringLiteral("Vinnubókin er skemmd (xl/sharedStrings.xml)");
        QTest::newRow("plain, blanks kept")
            << list + "<si><t>Melavegur</t></si><si><t xml:space=\"preserve\"> Hús  </t></si></sst>"
            << "Melavegur"
            << " Hús  "
            << "";
        QTest::newRow("a declaration after a byte order mark, blanks between items")
            << "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n" + list +
                   "\r\n  <si><t>a</t></si>\n<si><t>b\tc\nd</t></si>\n</sst>\n"
            << "a"
            << "b\tc\nd"
            << "";
        QTest::newRow("a \">\" in the list's attribute")
            << "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
               "x=\"a>b\"><si><t>a</t></si>" +
                   b
            << "a"
            << "b"
            << "";
        // Another encoding declared is followed: plain ASCII reads alike
        // in it, other letters would not.
        QTest::newRow("another encoding declared over plain ASCII")
            << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + list + "<si><t>Thorsgata</t></si>" + b
            << "Thorsgata"
            << "b"
            << "";
        QTest::newRow("another encoding declared over other letters")
            << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + list + "<si><t>Þórsgata</t></si>" + b
            << ""
            << ""
            << "Hlutinn xl/sharedStrings.xml í vinnubókinni er hvorki í UTF-8 né UTF-16: hann segist vera í "
               "ISO-8859-1";
        QTest::newRow("references") << list +
                                           "<si><t>A &amp; B &#252;</t></si><si><t>&lt;x&gt;</t></si></sst>"
                                    << "A & B ü"
                                    << "<x>"
                                    << "";
        QTest::newRow("carriage returns") << list + "<si><t>a\r\nb</t></si><si><t>c\rd</t></si></sst>"
                                          << "a\nb"
                                          << "c\nd"
                                          << "";
        QTest::newRow("runs and a phonetic run") << list +
                                                        "<si><r><rPr><b/></rPr><t>Mela</t></r><r><t>vegur</"
                                                        "t></r><rPh sb=\"0\" eb=\"1\"><t>x</t></rPh></si>" +
                                                        b
                                                 << "Melavegur"
                                                 << "b"
                                                 << "";
        QTest::newRow("a comment between items") << list + "<si><t>a</t></si><!-- x -->" + b << "a"
                                                 << "b"
                                                 << "";
        QTest::newRow("a prefix")
            << QByteArray(
                   "<x:sst "
                   "xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:si><x:t>a</x:t>"
                   "</x:si><x:si><x:t>b</x:t></x:si></x:sst>")
            << "a"
            << "b"
            << "";
        QTest::newRow("a section of characters") << list + "<si><t><![CDATA[a<b]]></t></si>" + b << "a<b"
                                                 << "b"
                                                 << "";
        QTest::newRow("a text at the limit") << list + "<si><t>" + QByteArray(32767, 'x') + "</t></si>" + b
                                             << QString(32767, QLatin1Char('x')) << "b"
                                             << "";
        // The refusal names the part and the text's number in it.
        QTest::newRow("a text past the limit")
            << list + "<si><t>a</t></si><si><t>" + QByteArray(32768, 'x') + "</t></si></sst>"
            << ""
            << ""
            << "Texti nr. 2 í hlutanum xl/sharedStrings.xml í vinnubókinni er of langur: lengri en 32.767 "
               "stafir";
        QTest::newRow("an attribute twice")
            << "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"1\" "
               "count=\"2\">"
               "<si><t>a</t></si>" +
                   b
            << ""
            << "" << damaged;
        QTest::newRow("bytes that are no UTF-8")
            << list +
                   "<si><t>a\xED\xA0\x80"
                   "b</t></si>" +
                   b
            << ""
            << ""
            << "Hlutinn xl/sharedStrings.xml í vinnubókinni er hvorki í UTF-8 né UTF-16";
        QTest::newRow("an item not closed") << list + "<si><t>a</t><si><t>b</t></si></sst>"
                                            << ""
                                            << "" << damaged;
        QTest::newRow("\"]]>\" in a text") << list + "<si><t>a]]>b</t></si>" + b << ""
                                           << "" << damaged;
        QTest::newRow("U+FFFF in a text") << list + "<si><t>a\xEF\xBF\xBF</t></si>" + b << ""
                                          << "" << damaged;
        QTest::newRow("a control character") << list + "<si><t>a\x01</t></si>" + b << ""
                                             << "" << damaged;
        QTest::newRow("an element after the list") << list + "<si><t>a</t></si>" + b + "<x/>"
                                                   << ""
                                                   << "" << damaged;
    }

    void sharedTexts()
    {
        QFETCH(QByteArray, part);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, refused);
        auto entries = bookWithCells(
            {QStringLiteral("Gögn")},
            {"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"});
        entries[QStringLiteral("xl/sharedStrings.xml")] = part;
        entries[QStringLiteral("xl/_rels/workbook.xml.rels")].replace(
            "</Relationships>",
            "<Relationship Id=\"rIdTextar\" Type=\"http://schemas.openxmlformats.org/"
            "officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
            "</Relationships>");
        WorkbookError e;
        const Workbook r = Workbook::fromData(testing::zipBytes(entries), &e);
        if (!refused.isEmpty()) {
            QVERIFY(!r.isValid());
            QCOMPARE(e.number, workbook::kWorkbookRefused);
            QVERIFY2(e.description.contains(refused), qPrintable(e.description));
            return;
        }
        QVERIFY2(r.isValid(), qPrintable(e.description));
        QCOMPARE(r.cell(0, 1, 1).text, first);
        QCOMPARE(r.cell(0, 1, 2).text, second);
    }

    // The shape of a part is looked at before it is parsed: a document type
    // declaration (whose entities would expand past every limit, even
    // unused), a start tag of too many attributes or bytes, elements nested
    // too deep. Each is refused with its limit named; at the limit the book
    // reads.
    void partShape_data()
    {
        QTest::addColumn<QByteArray>("head");  // put before the sheet's root
        QTest::addColumn<QByteArray>("cells"); // the sheet's list of cells
        QTest::addColumn<QByteArray>("after"); // after the list, inside the root
        QTest::addColumn<QString>("named");    // empty: the book reads
        const QByteArray cell = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Melavegur</t></is></c></row>";
        const auto attributes = [](int n) {
            QByteArray row = "<row r=\"1\"";
            for (int i = 1; i < n; ++i)
                row += " a" + QByteArray::number(i) + "=\"\"";
            return row + "><c r=\"A1\"><v>1</v></c></row>";
        };
        const auto nested = [](int n) {
            return "<extLst>" + QByteArray("<x>").repeated(n) + QByteArray("</x>").repeated(n) + "</extLst>";
        };
        const QByteArray longTag = "<row r=\"1\" ht=\"" + QByteArray(64 * 1024, '1') + "\"/>";
        QTest::newRow("a declaration without entities")
            << QByteArray("<!DOCTYPE worksheet>") << cell << QByteArray() << "<!DOCTYPE>";
        QTest::newRow("an entity in a cell")
            << QByteArray("<!DOCTYPE w [<!ENTITY e \"" + QByteArray(4096, 'x') + "\">]>")
            << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&e;&e;&e;&e;</t></is></c></row>")
            << QByteArray() << "<!DOCTYPE>";
        QTest::newRow("a declaration after a comment")
            << QByteArray("<!-- <x> --><!DOCTYPE worksheet>") << cell << QByteArray() << "<!DOCTYPE>";
        QTest::newRow("64 attributes on a row") << QByteArray() << attributes(64) << QByteArray() << "";
        QTest::newRow("65 attributes on a row") << QByteArray() << attributes(65) << QByteArray() << "fleiri en 64";
        QTest::newRow("a tag of 64 KB") << QByteArray() << longTag << QByteArray() << "lengra en 65.536 bæti";
        QTest::newRow("a tag of 64 KB in a comment") << QByteArray() << cell
                                                    << "<!--" + longTag + "-->" << "";
        // The root, the list inside it and the nested ones: 2 + 254 deep.
        QTest::newRow("256 deep") << QByteArray() << cell << nested(254) << "";
        QTest::newRow("257 deep") << QByteArray() << cell << nested(255) << "dýpra en 256";
    }
    void partShape()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, cells);
        QFETCH(QByteArray, after);
        QFETCH(QString, named);
        auto entries = bookWithCells({QStringLiteral("Gögn")}, {cells});
        QByteArray& sheet = entries[QStringLiteral("xl/worksheets/sheet1.xml")];
        sheet.insert(sheet.indexOf("<worksheet"), head);
        sheet.insert(sheet.lastIndexOf("</worksheet>"), after);
        WorkbookError e;
        const Workbook b = Workbook::fromData(testing::zipBytes(entries), &e);
        if (named.isEmpty()) {
            QVERIFY2(b.isValid(), qPrintable(e.description));
            QCOMPARE(b.cell(0, 1, 1).type == WorkbookCell::Type::Empty, false);
            return;
        }
        QVERIFY(!b.isValid());
        QCOMPARE(e.number, workbook::kWorkbookRefused);
        QVERIFY2(e.description.contains(named), qPrintable(e.description));
        QVERIFY2(e.description.contains(QStringLiteral("xl/worksheets/sheet1.xml")), qPrintable(e.description));
    }

    // A part is looked over where it is parsed, whatever it is named: a
    // sheet, the shared texts, the workbook or the styles under a name
    // without ".xml" is refused at once for a declaration, too many
    // attributes, elements too deep or bytes in another encoding, with the
    // part named; on the interface thread's reading thread as on any other.
    void partsWithOtherNames_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("named");
        const QList<std::pair<QString, QString>> parts = {
            {"sheet", "xl/worksheets/sheet1.bin"},
            {"sheet", "xl/worksheets/sheet1"},
            {"texts", "xl/strings"},
            {"workbook", "xl/book"},
            {"styles", "xl/styles"},
        };
        const QList<std::pair<QString, QString>> faults = {
            {"declaration", "<!DOCTYPE>"},
            {"attributes", "fleiri en 64"},
            {"nesting", "dýpra en 256"},
            {"encoding", "hvorki í UTF-8 né UTF-16"},
        };
        for (const auto& [kind, name] : parts)
            for (const auto& [fault, named] : faults)
                QTest::addRow("%s, %s", qPrintable(name), qPrintable(fault))
                    << kind << name << fault << named;
    }
    void partsWithOtherNames()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, fault);
        QFETCH(QString, named);
        auto entries = bookOfEveryPart();
        testing::renamePart(entries, partOf(kind), name);
        {
            WorkbookError e;
            const Workbook b = Workbook::fromData(testing::zipBytes(entries), &e);
            QVERIFY2(b.isValid(), qPrintable(e.description));
            QCOMPARE(b.rangeText(0, 1, 1, 1, 2), QStringLiteral("Melavegur\t2,50\r\n"));
        }
        entries[name] = testing::hostilePart(entries[name], fault);
        const QByteArray bytes = testing::zipBytes(entries);
        WorkbookError e;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!Workbook::fromData(bytes, &e).isValid());
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(e.number, workbook::kWorkbookRefused);
        QVERIFY2(e.description.contains(name) && e.description.contains(named), qPrintable(e.description));

        // The link reads on a thread of its own: the same refusal, and the
        // book it held before stays.
        TestEnvironment env;
        const QString good = env.path(QStringLiteral("góð.xlsx"));
        QVERIFY(Workbook::create().save(good, nullptr));
        const QString path = env.path(QStringLiteral("fjandsamleg.xlsx"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        f.close();
        workbook::WorkbookLink link;
        QVERIFY(link.open(QStringLiteral("Excel|System")));
        QVERIFY(link.execute(QStringLiteral("[Open(\"%1\")]").arg(good)));
        QVERIFY(!link.execute(QStringLiteral("[Open(\"%1\")]").arg(path)));
        QCOMPARE(link.error().description,
                 e.description + QStringLiteral(": ") + QDir::toNativeSeparators(path));
        QCOMPARE(link.path(), good);
    }

    // A part in UTF-16, as XML allows, reads as the same part in UTF-8; the
    // copy holds it in UTF-8 and says so, and reads back the same. Bytes
    // that are no UTF-16 are refused, naming the part.
    void utf16Parts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("order");
        QTest::addColumn<QByteArray>("damage"); // appended to the part's bytes
        for (const char* kind : {"sheet", "texts", "workbook", "styles"}) {
            QTest::addRow("%s, little end first", kind)
                << kind << int(QStringConverter::Utf16LE) << QByteArray();
            QTest::addRow("%s, big end first", kind)
                << kind << int(QStringConverter::Utf16BE) << QByteArray();
        }
        QTest::newRow("an odd byte") << "sheet" << int(QStringConverter::Utf16LE) << QByteArray("\x20");
        QTest::newRow("half a pair of surrogates")
            << "texts" << int(QStringConverter::Utf16LE) << QByteArray("\x3D\xD8\x20\x00", 4);
    }
    void utf16Parts()
    {
        QFETCH(QString, kind);
        QFETCH(int, order);
        QFETCH(QByteArray, damage);
        auto entries = bookOfEveryPart();
        const QString name = partOf(kind);
        entries[name] = utf16(entries[name], QStringConverter::Encoding(order)) + damage;
        WorkbookError e;
        Workbook b = Workbook::fromData(testing::zipBytes(entries), &e);
        if (!damage.isEmpty()) {
            QVERIFY(!b.isValid());
            QVERIFY2(e.description.contains(name) && e.description.contains(QStringLiteral("UTF-16")),
                     qPrintable(e.description));
            return;
        }
        QVERIFY2(b.isValid(), qPrintable(e.description));
        QCOMPARE(b.sheetNames(), QStringList{QStringLiteral("Gögn")});
        QCOMPARE(b.rangeText(0, 1, 1, 1, 2), QStringLiteral("Melavegur\t2,50\r\n"));
        QVERIFY(b.setText(0, 2, 1, QStringLiteral("Þórsgata")));
        QVERIFY(b.setNumber(0, 2, 2, 0.125, QStringLiteral("0.0%")));
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("afrit.xlsx"));
        QVERIFY2(b.save(path, &e), qPrintable(e.description));
        const QByteArray copy = testing::zipEntries(path).value(name);
        QVERIFY(copy.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\""));
        QVERIFY(copy.isValidUtf8());
        const Workbook r = Workbook::open(path, &e);
        QVERIFY2(r.isValid(), qPrintable(e.description));
        QCOMPARE(r.rangeText(0, 1, 1, 2, 2), QStringLiteral("Melavegur\t2,50\r\nÞórsgata\t12,5%\r\n"));
    }

    // Every text the reader keeps is held to its bound where it is read: a
    // formula, a sheet's name, a number format's code; at the bound the
    // book reads.
    void textsBoundedWhereRead_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("named"); // empty: the book reads
        const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
        const QString book = QStringLiteral("xl/workbook.xml");
        const QString styles = QStringLiteral("xl/styles.xml");
        const auto formula = [](qsizetype length) {
            return "1" + QByteArray("+1").repeated((length - 1) / 2);
        };
        const auto format = [](const QByteArray& code) {
            return "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"" + code +
                   "\"/></numFmts><fonts";
        };
        QTest::newRow("a formula at the limit")
            << sheet << QByteArray("<f>A2</f>") << "<f>" + formula(8191) + "</f>"
            << "";
        QTest::newRow("a formula past the limit")
            << sheet << QByteArray("<f>A2</f>") << "<f>" + formula(8193) + "</f>"
            << "Formúla í hólfi A1 á flipanum Gögn er of löng: lengri en 8.192 stafir";
        // A run the parser would take whole first is refused before it is parsed.
        QTest::newRow("a formula of a million letters")
            << sheet << QByteArray("<f>A2</f>") << "<f>" + formula(1000001) + "</f>"
            << "Texti í hlutanum xl/worksheets/sheet1.xml í vinnubókinni er of langur: lengri en 256 KB";
        QTest::newRow("a sheet's name at the limit")
            << book << QByteArray("name=\"Gögn\"") << "name=\"" + QByteArray(31, 'x') + "\""
            << "";
        QTest::newRow("a sheet's name past the limit")
            << book << QByteArray("name=\"Gögn\"") << "name=\"" + QByteArray(32, 'x') + "\""
            << "Nafn á flipa í hlutanum xl/workbook.xml í vinnubókinni er of langt: lengra en 31 stafur";
        QTest::newRow("a format's code at the limit")
            << styles << QByteArray("<fonts") << format(QByteArray(255, '0')) << "";
        const QString formatPast = QStringLiteral(
            "Talnasnið 164 í hlutanum xl/styles.xml í vinnubókinni er of langt: lengra en 255 stafir");
        QTest::newRow("a format's code past the limit")
            << styles << QByteArray("<fonts") << format(QByteArray(256, '0')) << formatPast;
        QTest::newRow("a format of 60.000 decimals")
            << styles << QByteArray("<fonts") << format("0." + QByteArray(60000, '0')) << formatPast;
    }
    void textsBoundedWhereRead()
    {
        QFETCH(QString, part);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, named);
        auto entries =
            bookWithCells({QStringLiteral("Gögn")}, {"<row r=\"1\"><c r=\"A1\"><f>A2</f><v>0</v></c></row>"});
        QVERIFY(entries[part].contains(from));
        entries[part].replace(from, to);
        WorkbookError e;
        const Workbook b = Workbook::fromData(testing::zipBytes(entries), &e);
        if (named.isEmpty()) {
            QVERIFY2(b.isValid(), qPrintable(e.description));
            return;
        }
        QVERIFY(!b.isValid());
        QCOMPARE(e.number, workbook::kWorkbookRefused);
        QCOMPARE(e.description, named);
    }

    // Damaged books fail with an error, never a crash.
    void damagedCopies()
    {
        TestEnvironment env;
        Workbook b = Workbook::create();
        for (int r = 1; r <= 30; ++r) {
            b.setText(0, r, 1, QStringLiteral("Lína %1").arg(r));
            b.setNumber(0, r, 2, r * 1.5, QStringLiteral("0.00"));
        }
        const QString path = env.path(QStringLiteral("heil.xlsx"));
        QVERIFY(b.save(path, nullptr));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray whole = f.readAll();
        QRandomGenerator rng(51);
        int refused = 0;
        for (int i = 0; i < 300; ++i) {
            QByteArray bad = whole;
            if (i % 3 == 0)
                bad.truncate(rng.bounded(qsizetype(whole.size())));
            else
                for (int k = 0; k <= i % 7; ++k)
                    bad[rng.bounded(qsizetype(bad.size()))] ^= char(1 << rng.bounded(8));
            WorkbookError e;
            const Workbook r = Workbook::fromData(bad, &e);
            if (!r.isValid()) {
                ++refused;
                QVERIFY(e.number != 0 && !e.description.isEmpty());
            } else {
                r.rangeText(0, 1, 1, 40, 3);
            }
        }
        QVERIFY(refused > 150);

        // A part that claims 4 GB in the central directory and its own header.
        QByteArray huge = whole;
        for (qsizetype at = 0; (at = huge.indexOf("PK\x01\x02", at)) >= 0; at += 4)
            memcpy(huge.data() + at + 24, "\x00\x00\x00\xF0", 4);
        for (qsizetype at = 0; (at = huge.indexOf("PK\x03\x04", at)) >= 0; at += 4)
            memcpy(huge.data() + at + 22, "\x00\x00\x00\xF0", 4);
        WorkbookError e;
        QVERIFY(!Workbook::fromData(huge, &e).isValid());
        QCOMPARE(e.number, workbook::kWorkbookRefused);

        // A cell beyond the last column.
        auto entries = testing::zipEntries(whole);
        QByteArray& sheet = entries[QStringLiteral("xl/worksheets/sheet1.xml")];
        sheet.replace("r=\"A1\"", "r=\"XFE1\"");
        QVERIFY(!Workbook::fromData(testing::zipBytes(entries), &e).isValid());
        QCOMPARE(e.number, workbook::kWorkbookRefused);
        QVERIFY(e.description.contains(QStringLiteral("XFE1")));

        // Bytes that are not UTF-8 in the formats: refused as damaged, for a
        // format added later would be written at the wrong place in them.
        entries = testing::zipEntries(whole);
        entries[QStringLiteral("xl/styles.xml")].replace("</cellXfs>", "\xff\xff</cellXfs>");
        QVERIFY(!Workbook::fromData(testing::zipBytes(entries), &e).isValid());
        QCOMPARE(e.number, 1004);
        QVERIFY(e.description.contains(QStringLiteral("xl/styles.xml")));

        // Not a book at all, and a file that cannot be read.
        QVERIFY(!Workbook::fromData(QByteArray("PK\x05\x06 nothing"), &e).isValid());
        QVERIFY(!Workbook::open(env.path(QStringLiteral("engin.xlsx")), &e).isValid());
        QCOMPARE(e.number, workbook::kWorkbookFileError);
    }
};

QTEST_MAIN(TestWorkbookReading)
#include "tst_workbookreading.moc"
