// The workbook module: display texts of books another program wrote, the
// number formats, the notation conversions, a template written under a new
// name, and damaged files.
#include "support/testenv.h"
#include "support/workbookfiles.h"
#include "workbook/workbook.h"
#include "workbook/workbooklink.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

using workbook::Workbook;
using workbook::WorkbookCell;
using workbook::WorkbookError;

namespace {

QByteArray sha(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A new book's parts with the sheets' cells given as sheetData, as another
// program writes them.
QMap<QString, QByteArray> bookWithCells(const QStringList& sheets, const QList<QByteArray>& sheetData)
{
    Workbook b = Workbook::create();
    b.renameSheet(0, sheets.value(0));
    for (int i = 1; i < sheets.size(); ++i)
        b.addSheet(sheets.at(i));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bok.xlsx"));
    b.save(path, nullptr);
    auto entries = testing::zipEntries(path);
    for (int i = 0; i < sheetData.size(); ++i) {
        const QString part = i == 0 ? QStringLiteral("xl/worksheets/sheet1.xml")
                                    : QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1);
        entries[part].replace("<sheetData/>", "<sheetData>" + sheetData.at(i) + "</sheetData>");
    }
    return entries;
}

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

class TestWorkbook : public QObject {
    Q_OBJECT

private:
    // A book made by openpyxl in the test's folder.
    QString pythonBook(const TestEnvironment& env, const QString& script, const QString& name)
    {
        const QString path = env.path(name);
        QString error;
        if (testing::runPythonFile(script, {path}, &error).isNull())
            qWarning().noquote() << error;
        return path;
    }

private slots:
    void formatNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        QTest::newRow("two decimals") << 25.5 << "0.00"
                                      << "25,50";
        QTest::newRow("groups") << 1234567.0 << "#,##0"
                                << "1.234.567";
        QTest::newRow("groups and a decimal") << 12.5 << "#,##0.0"
                                              << "12,5";
        QTest::newRow("percent") << 0.125 << "0.0%"
                                 << "12,5%";
        QTest::newRow("general sum") << 0.1 + 0.2 << "General"
                                     << "0,3";
        QTest::newRow("general 15 digits") << 1234567.8901234567 << "General"
                                           << "1234567,89012346";
        QTest::newRow("general large") << 1e20 << "General"
                                       << "1E+20";
        QTest::newRow("general negative") << -0.5 << ""
                                          << "-0,5";
        QTest::newRow("whole") << 1201603389.0 << "0"
                               << "1201603389";
        QTest::newRow("negative section") << -1234.5 << "#,##0.00;[Red]-#,##0.00"
                                          << "-1.234,50";
        QTest::newRow("negative, one section") << -5.0 << "0"
                                               << "-5";
        QTest::newRow("zero section") << 0.0 << "0;-0;\"ekkert\""
                                      << "ekkert";
        QTest::newRow("literal after") << 3.0 << "0\" stk.\""
                                       << "3 stk.";
        QTest::newRow("escaped literal") << 7.0 << "\\k\\r 0"
                                         << "kr 7";
        QTest::newRow("currency tag") << 1500.0 << "#,##0 [$kr-40F]"
                                      << "1.500 kr";
        QTest::newRow("hashes drop zeros") << 0.5 << "#.##"
                                           << ",5";
        QTest::newRow("scientific") << 12345.0 << "0.00E+00"
                                    << "1,23E+04";
        QTest::newRow("date dots") << 45794.0 << "dd.mm.yyyy"
                                   << "17.05.2025";
        QTest::newRow("date and time") << 45794.4375 << "dd/mm/yyyy hh:mm:ss"
                                       << "17/05/2025 10:30:00";
        QTest::newRow("minutes after hours") << 0.5 + 5.0 / 1440 << "h:mm"
                                             << "12:05";
        QTest::newRow("month name") << 45794.0 << "d. mmmm yyyy"
                                    << "17. maí 2025";
        QTest::newRow("twelve hours") << 0.75 << "h:mm AM/PM"
                                      << "6:00 PM";
        QTest::newRow("elapsed hours") << 1.5 << "[h]:mm"
                                       << "36:00";
        QTest::newRow("1900 leap day that never was") << 59.0 << "dd.mm.yyyy"
                                                      << "28.02.1900";
        QTest::newRow("first of March 1900") << 61.0 << "dd.mm.yyyy"
                                             << "01.03.1900";
        QTest::newRow("negative date") << -1.0 << "dd.mm.yyyy"
                                       << "#######";
        QTest::newRow("text section") << 5.0 << "@"
                                      << "5";
        // What is no finite number shows as General shows it, whatever
        // the format; a number near the largest as a spreadsheet shows it,
        // its 15 significant digits and zeros, under a percentage too.
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        for (const QString& format :
             {QStringLiteral("General"), QStringLiteral("0.00E+00"), QStringLiteral("0%")}) {
            QTest::addRow("inf, %s", qPrintable(format)) << inf << format << "#NUM!";
            QTest::addRow("-inf, %s", qPrintable(format)) << -inf << format << "#NUM!";
            QTest::addRow("nan, %s", qPrintable(format)) << nan << format << "#NUM!";
        }
        QTest::newRow("1e308, General") << 1e308 << "General"
                                        << "1E+308";
        QTest::newRow("1e308, exponent") << 1e308 << "0.00E+00"
                                         << "1,00E+308";
        QTest::newRow("-1e308, exponent") << -1e308 << "0.00E+00"
                                          << "-1,00E+308";
        QTest::newRow("1e308, whole") << 1e308 << "0" << QString(QStringLiteral("1") + QString(308, u'0'));
        QTest::newRow("1e308, percent")
            << 1e308 << "0%" << QString(QStringLiteral("1") + QString(310, u'0') + u'%');
        QTest::newRow("-1e308, percent, two decimals")
            << -1e308 << "0.00%"
            << QString(QStringLiteral("-1") + QString(310, u'0') + QStringLiteral(",00%"));
        QTest::newRow("the smallest number, exponent") << 5e-324 << "0.00E+00"
                                                       << "4,94E-324";
        QTest::newRow("19 digits, whole") << 1234567890123456789.0 << "#,##0"
                                          << "1.234.567.890.123.460.000";
        QTest::newRow("60.000 decimals show 30")
            << 0.5 << QString(QStringLiteral("0.") + QString(60000, u'0'))
            << QString(QStringLiteral("0,5") + QString(29, u'0'));
        QTest::newRow("zero under 300 per cents") << 0.0 << QString(QStringLiteral("0") + QString(300, u'%'))
                                                  << QString(QStringLiteral("0") + QString(300, u'%'));
    }

    void formatNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QCOMPARE(workbook::workbookFormatNumber(value, format), shown);
    }

    void dates1904()
    {
        QCOMPARE(workbook::workbookFormatNumber(0, QStringLiteral("dd.mm.yyyy"), true),
                 QStringLiteral("01.01.1904"));
        const QDateTime d(QDate(2025, 5, 17), QTime(10, 30));
        QCOMPARE(workbook::workbookDateSerial(d), 45794.4375);
        QCOMPARE(workbook::workbookDateSerial(d, true), 45794.4375 - 1462);
    }

    void notation_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("groups and decimal") << "format"
                                            << "#.##0,0"
                                            << "#,##0.0";
        QTest::newRow("two decimals") << "format"
                                      << "0,00"
                                      << "0.00";
        QTest::newRow("quoted kept") << "format"
                                     << "0,0\" m.kr.\""
                                     << "0.0\" m.kr.\"";
        QTest::newRow("date kept") << "format"
                                   << "dd/mm/yyyy HH:MM:SS"
                                   << "dd/mm/yyyy HH:MM:SS";
        QTest::newRow("sum") << "formula"
                             << "=sum(R3C2:R5C2)"
                             << "SUM(B3:B5)";
        QTest::newRow("wide column") << "formula"
                                     << "=sum(R3C28:R40C28)"
                                     << "SUM(AB3:AB40)";
        QTest::newRow("relative") << "formula"
                                  << "=R[-1]C+RC[1]"
                                  << "B9+C10";
        QTest::newRow("text kept") << "formula"
                                   << "=A1&\"x\""
                                   << "A1&\"x\"";
    }

    void notation()
    {
        QFETCH(QString, kind);
        QFETCH(QString, in);
        QFETCH(QString, out);
        if (kind == QLatin1String("format"))
            QCOMPARE(workbook::workbookFormatFromLocal(in), out);
        else
            QCOMPARE(workbook::workbookFormulaFromR1C1(in, 10, 2), out);
    }

    void cellReferences_data()
    {
        QTest::addColumn<QString>("ref");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("A1") << "A1" << 1 << 1;
        QTest::newRow("absolute") << "$AB$12" << 12 << 28;
        QTest::newRow("last cell") << "XFD1048576" << 1048576 << 16384;
        QTest::newRow("past the columns") << "XFE1" << 0 << 0;
        QTest::newRow("past the rows") << "A1048577" << 0 << 0;
        QTest::newRow("row 0") << "A0" << 0 << 0;
        QTest::newRow("no row") << "AB" << 0 << 0;
        QTest::newRow("four letters") << "AAAA1" << 0 << 0;
    }

    void cellReferences()
    {
        QFETCH(QString, ref);
        QFETCH(int, row);
        QFETCH(int, column);
        int r = 0, c = 0;
        QCOMPARE(Workbook::parseCellReference(ref, &r, &c), row != 0);
        if (row) {
            QCOMPARE(r, row);
            QCOMPARE(c, column);
            QCOMPARE(Workbook::cellReference(r, c), ref.remove(QLatin1Char('$')));
        }
    }

    void sheetNames()
    {
        Workbook b = Workbook::create();
        QCOMPARE(b.sheetNames(), QStringList{QStringLiteral("Sheet1")});
        QCOMPARE(b.sheetIndex(QStringLiteral("sheet1")), 0);
        WorkbookError e;
        QCOMPARE(b.addSheet(QStringLiteral("a/b"), &e), -1);
        QCOMPARE(e.number, workbook::kWorkbookRefused);
        QCOMPARE(b.addSheet(QStringLiteral("SHEET1"), &e), -1);
        QCOMPARE(b.addSheet(QStringLiteral("Hæðir"), &e), 1);
        QVERIFY(b.renameSheet(0, QStringLiteral("Forsíða")));
        QVERIFY(!b.renameSheet(0, QString(32, QLatin1Char('x'))));
        QCOMPARE(Workbook::sheetNameFrom(QStringLiteral("Eignir/ár [2025]: *allar?* og fleira sem er langt"),
                                         QString()),
                 QStringLiteral("Eignir_ár _2025__ _allar__ og f"));
        QCOMPARE(Workbook::sheetNameFrom(QString(), QStringLiteral("Fyrirspurn")),
                 QStringLiteral("Fyrirspurn"));
    }

    // Texts as a spreadsheet shows them, of a book another program wrote.
    void displayTexts()
    {
        if (!testing::hasOpenpyxl())
            QSKIP("python3's openpyxl is not installed");
        TestEnvironment env;
        const QString path = pythonBook(env, QStringLiteral("displaybook.py"), QStringLiteral("birta.xlsx"));
        WorkbookError e;
        const Workbook b = Workbook::open(path, &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        QCOMPARE(b.sheetNames(), (QStringList{QStringLiteral("Gögn"), QStringLiteral("Annað")}));
        const int s = b.sheetIndex(QStringLiteral("gögn"));
        const QStringList expected = {
            QStringLiteral("25,50"),      QStringLiteral("1.234.567"),
            QStringLiteral("17.05.2025"), QStringLiteral("12,5%"),
            QStringLiteral("0,3"),        QStringLiteral("Texti"),
            QStringLiteral("B1"),         QStringLiteral("SATT"),
            QStringLiteral("-1.234,50"),  QStringLiteral("17/05/2025 10:30:05"),
            QStringLiteral("1201603389"), QStringLiteral("3 stk."),
        };
        for (int r = 1; r <= expected.size(); ++r)
            QCOMPARE(b.displayText(s, r, 1), expected.at(r - 1));
        QCOMPARE(b.rangeText(s, 7, 1, 7, 3), QStringLiteral("B1\t\t25,5\r\n"));
        QCOMPARE(b.cell(s, 2, 1).number, 1234567.0);
        QCOMPARE(b.cell(s, 6, 1).type, WorkbookCell::Type::Text);
        const workbook::WorkbookRange used = b.usedRange(s);
        QCOMPARE(used.firstRow, 1);
        QCOMPARE(used.lastRow, 12);
        QCOMPARE(used.lastColumn, 3);
        QCOMPARE(b.displayText(1, 2, 2), QStringLiteral("x"));
    }

    // A new book written and read again by both readers.
    void newBookRoundTrip()
    {
        TestEnvironment env;
        Workbook b = Workbook::create();
        QVERIFY(b.setText(0, 1, 1, QStringLiteral("Heiti <&> \"x\"")));
        QVERIFY(b.setNumber(0, 2, 1, 12.5, QStringLiteral("#,##0.0")));
        QVERIFY(b.setDate(0, 3, 1, QDateTime(QDate(2025, 5, 17), QTime(10, 30)),
                          QStringLiteral("dd/mm/yyyy hh:mm:ss")));
        QVERIFY(b.setFormula(0, 4, 1, QStringLiteral("=SUM(A2:A3)")));
        QVERIFY(!b.setText(0, 1, workbook::kWorkbookMaxColumns + 1, QStringLiteral("x")));
        b.setColumnHidden(0, 3, true);
        b.setColumnWidth(0, 2, 20);
        const int second = b.addSheet(QStringLiteral("Annað"));
        QVERIFY(b.setText(second, 2, 2, QStringLiteral("y")));
        b.setActiveSheet(second);
        const QString path = env.path(QStringLiteral("ny.xlsx"));
        WorkbookError e;
        QVERIFY2(b.save(path, &e), qPrintable(e.description));
        // Never over a file.
        QVERIFY(!b.save(path, &e));
        QCOMPARE(e.number, workbook::kWorkbookFileError);

        const Workbook r = Workbook::open(path, &e);
        QVERIFY2(r.isValid(), qPrintable(e.description));
        QCOMPARE(r.displayText(0, 1, 1), QStringLiteral("Heiti <&> \"x\""));
        QCOMPARE(r.displayText(0, 2, 1), QStringLiteral("12,5"));
        QCOMPARE(r.numberFormat(0, 2, 1), QStringLiteral("#,##0.0"));
        QCOMPARE(r.displayText(0, 3, 1), QStringLiteral("17/05/2025 10:30:00"));
        QCOMPARE(r.cell(0, 4, 1).formula, QStringLiteral("SUM(A2:A3)"));
        QVERIFY(r.columnHidden(0, 3));
        QCOMPARE(r.columnWidth(0, 2), 20.0);
        QCOMPARE(r.activeSheet(), 1);
        QCOMPARE(r.displayText(1, 2, 2), QStringLiteral("y"));
        QVERIFY(QString::fromUtf8(testing::zipEntries(path).value(QStringLiteral("xl/workbook.xml")))
                    .contains(QStringLiteral("fullCalcOnLoad=\"1\"")));

        // Written again with one cell changed: the cells kept as they were
        // come through whole, after texts with letters beyond ASCII too.
        Workbook again = Workbook::open(path, &e);
        QVERIFY(again.setText(0, 1, 2, QStringLiteral("Hæð ðþæö")));
        QVERIFY(again.setText(0, 2, 3, QStringLiteral("ný")));
        const QString path2 = env.path(QStringLiteral("aftur.xlsx"));
        QVERIFY2(again.save(path2, &e), qPrintable(e.description));
        Workbook third = Workbook::open(path2, &e);
        QVERIFY(third.setNumber(0, 5, 5, 1));
        const QString path3 = env.path(QStringLiteral("þriðja.xlsx"));
        QVERIFY2(third.save(path3, &e), qPrintable(e.description));
        const Workbook last = Workbook::open(path3, &e);
        QVERIFY2(last.isValid(), qPrintable(e.description));
        QCOMPARE(last.rangeText(0, 1, 1, 3, 3),
                 QStringLiteral("Heiti <&> \"x\"\tHæð ðþæö\t\r\n12,5\t\tný\r\n17/05/2025 10:30:00\t\t\r\n"));
        QCOMPARE(last.cell(0, 4, 1).formula, QStringLiteral("SUM(A2:A3)"));

        if (!testing::hasOpenpyxl())
            QSKIP("python3's openpyxl is not installed");
        QString error;
        const QString dump =
            QString::fromUtf8(testing::runPythonFile(QStringLiteral("dumpbook.py"), {path}, &error));
        QVERIFY2(!dump.isEmpty(), qPrintable(error));
        QVERIFY(dump.contains(QStringLiteral("A1 'Heiti <&> \"x\"' General")));
        QVERIFY(dump.contains(QStringLiteral("A2 12.5 #,##0.0")));
        QVERIFY(
            dump.contains(QStringLiteral("A3 datetime.datetime(2025, 5, 17, 10, 30) dd/mm/yyyy hh:mm:ss")));
        QVERIFY(dump.contains(QStringLiteral("A4 '=SUM(A2:A3)'")));
        QVERIFY(dump.contains(QStringLiteral("hidden C")));
        QVERIFY(dump.contains(QStringLiteral("sheet Annað\nB2 'y'")));
    }

    // A sheet's cells show by their styles' formats, each taken apart once:
    // the texts are those each format gives one value at a time, after more
    // formats join the book, and in a book read back from its file.
    void displayTextsByStyle()
    {
        const QStringList formats{QStringLiteral("0.00"),
                                  QStringLiteral("#,##0"),
                                  QStringLiteral("0.0%"),
                                  QStringLiteral("dd.mm.yyyy"),
                                  QStringLiteral("dd/mm/yyyy hh:mm:ss"),
                                  QStringLiteral("#,##0.00;[Red]-#,##0.00"),
                                  QStringLiteral("0;-0;\"ekkert\""),
                                  QStringLiteral("@"),
                                  QStringLiteral("0\" stk.\""),
                                  QStringLiteral("General"),
                                  QStringLiteral("0.00E+00"),
                                  QStringLiteral("0;0;0;\"<\"@\">\"")};
        const QList<double> values{0, -1234.5, 0.125, 45794.4375, 1201603389, 1e20, 1e-7};
        const int textColumn = int(values.size()) + 2; // a gap before it
        Workbook b = Workbook::create();
        const auto fill = [&b, &formats, &values, textColumn](qsizetype from, qsizetype to) {
            for (qsizetype f = from; f < to; ++f) {
                const int row = int(f) + 1;
                for (int c = 0; c < values.size(); ++c)
                    QVERIFY(b.setNumber(0, row, c + 1, values.at(c), formats.at(f)));
                QVERIFY(b.setNumber(0, row, textColumn, 0, formats.at(f)));
                QVERIFY(b.setText(0, row, textColumn, QStringLiteral("Hæð")));
            }
        };
        const auto rowOf = [&values, textColumn](const Workbook& book, int row) {
            const QString format = book.numberFormat(0, row, 1);
            QString out;
            for (double v : values)
                out += workbook::workbookFormatNumber(v, format) + QLatin1Char('\t');
            out += QLatin1Char('\t') +
                   workbook::workbookTextFormat(QStringLiteral("Hæð"), book.numberFormat(0, row, textColumn));
            return out + QLatin1String("\r\n");
        };
        const auto check = [&formats, &rowOf, textColumn](const Workbook& book, qsizetype rows) {
            for (int row = 1; row <= rows; ++row) {
                QCOMPARE(book.numberFormat(0, row, 1), formats.at(row - 1));
                QCOMPARE(book.rangeText(0, row, 1, row, textColumn), rowOf(book, row));
            }
        };
        fill(0, formats.size() / 2);
        check(b, formats.size() / 2);
        fill(formats.size() / 2, formats.size());
        check(b, formats.size());
        QCOMPARE(b.displayText(0, 7, 1), QStringLiteral("ekkert"));
        QCOMPARE(b.displayText(0, 12, textColumn), QStringLiteral("<Hæð>"));

        TestEnvironment env;
        const QString path = env.path(QStringLiteral("snid.xlsx"));
        WorkbookError e;
        QVERIFY2(b.save(path, &e), qPrintable(e.description));
        const Workbook r = Workbook::open(path, &e);
        QVERIFY2(r.isValid(), qPrintable(e.description));
        check(r, formats.size());
        QCOMPARE(r.cell(0, 1, 7).number, 1e-7);
        QCOMPARE(r.displayText(0, 2, 6), QStringLiteral("100.000.000.000.000.000.000"));
    }

    // A template's copy: what was not changed comes through as it was.
    void templateCopy()
    {
        if (!testing::hasOpenpyxl())
            QSKIP("python3's openpyxl is not installed");
        TestEnvironment env;
        const QString templ =
            pythonBook(env, QStringLiteral("templatebook.py"), QStringLiteral("sniðmát.xlsm"));
        const QByteArray before = sha(templ);
        const auto original = testing::zipEntries(templ);
        QVERIFY(original.contains(QStringLiteral("xl/calcChain.xml")));

        WorkbookError e;
        Workbook b = Workbook::open(templ, &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        const int cover = b.sheetIndex(QStringLiteral("Forsíða"));
        const int floors = b.sheetIndex(QStringLiteral("hæðir"));
        QCOMPARE(b.displayText(cover, 21, 1), QStringLiteral("Útgáfa 5.1"));
        QVERIFY(b.setText(cover, 6, 5, QStringLiteral("Melavegur 3")));
        QVERIFY(b.setNumber(floors, 8, 3, 0.125, QStringLiteral("0.0%")));
        QVERIFY(b.clearContents(floors, 11, 1, 15, 2));
        b.setActiveSheet(cover);
        const QString written = env.path(QStringLiteral("skráning.xlsm"));
        QVERIFY2(b.save(written, &e), qPrintable(e.description));
        QCOMPARE(sha(templ), before);

        const auto copy = testing::zipEntries(written);
        QCOMPARE(copy.value(QStringLiteral("xl/vbaProject.bin")),
                 original.value(QStringLiteral("xl/vbaProject.bin")));
        QCOMPARE(copy.value(QStringLiteral("docProps/core.xml")),
                 original.value(QStringLiteral("docProps/core.xml")));
        QVERIFY(!copy.contains(QStringLiteral("xl/calcChain.xml")));
        QVERIFY(!copy.value(QStringLiteral("[Content_Types].xml")).contains("calcChain"));
        QVERIFY(!copy.value(QStringLiteral("xl/_rels/workbook.xml.rels")).contains("calcChain"));
        QVERIFY(copy.value(QStringLiteral("xl/_rels/workbook.xml.rels")).contains("vbaProject.bin"));
        QVERIFY(copy.value(QStringLiteral("xl/workbook.xml")).contains("fullCalcOnLoad=\"1\""));

        const Workbook r = Workbook::open(written, &e);
        QVERIFY2(r.isValid(), qPrintable(e.description));
        QCOMPARE(r.displayText(cover, 6, 5), QStringLiteral("Melavegur 3"));
        QCOMPARE(r.displayText(floors, 8, 3), QStringLiteral("12,5%"));
        QCOMPARE(r.displayText(floors, 10, 1), QStringLiteral("10"));
        QCOMPARE(r.cell(floors, 10, 2).formula, QStringLiteral("A10*2"));
        QCOMPARE(r.rangeText(floors, 11, 1, 12, 2), QStringLiteral("\t\r\n\t\r\n"));
        QCOMPARE(r.cell(cover, 5, 2).formula, QStringLiteral("SUM(B3:B4)"));

        // The readers' link sees the written texts.
        workbook::WorkbookLink link;
        QVERIFY(link.open(QStringLiteral("Excel|System")));
        QVERIFY(link.execute(QStringLiteral("[Open(\"%1\")]").arg(written)));
        QVERIFY(link.open(QStringLiteral("Excel|Forsíða")));
        QVERIFY(link.request(QStringLiteral("R6C5:R6C5")));
        QCOMPARE(link.text(), QStringLiteral("Melavegur 3\r\n"));

        QString error;
        const QString dump =
            QString::fromUtf8(testing::runPythonFile(QStringLiteral("dumpbook.py"), {written}, &error));
        QVERIFY2(!dump.isEmpty(), qPrintable(error));
        QVERIFY(dump.contains(QStringLiteral("E6 'Melavegur 3' General bold")));
        QVERIFY(dump.contains(QStringLiteral("C8 0.125 0.0%")));
        QVERIFY(!dump.contains(QStringLiteral("A11 ")));
        QVERIFY(dump.contains(QStringLiteral("B5 '=SUM(B3:B4)'")));
    }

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

    // A formula filled over cells is written once, in its first cell, and
    // shared by the others. Writing or clearing that first cell (as the
    // writer does to a template's rows) must leave the others their
    // formulas, each with its references moved to its own place.
    void sharedFormulaFirstCellChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("followers"); // C3, D2, D3
        const QStringList changes{"clear", "number", "text"};
        for (const QString& change : changes) {
            QTest::addRow("%s, relative", qPrintable(change))
                << change << "B2*2" << QStringList{"B3*2", "C2*2", "C3*2"};
            QTest::addRow("%s, fixed", qPrintable(change))
                << change << "SUM($B$2:B2)*$A1"
                << QStringList{"SUM($B$2:B3)*$A2", "SUM($B$2:C2)*$A1", "SUM($B$2:C3)*$A2"};
        }
        QTest::newRow("another sheet, a text, a function")
            << "clear"
            << "'Hæðir og ris'!C2&\"B2\"&LOG10(B2)"
            << QStringList{"'Hæðir og ris'!C3&\"B2\"&LOG10(B3)", "'Hæðir og ris'!D2&\"B2\"&LOG10(C2)",
                           "'Hæðir og ris'!D3&\"B2\"&LOG10(C3)"};
        QTest::newRow("whole rows and columns")
            << "clear"
            << "SUM(2:2)+SUM(B:B)"
            << QStringList{"SUM(3:3)+SUM(B:B)", "SUM(2:2)+SUM(C:C)", "SUM(3:3)+SUM(C:C)"};
        QTest::newRow("moved off the sheet")
            << "clear"
            << "A1048576+XFD1" << QStringList{"#REF!+XFD2", "B1048576+#REF!", "#REF!+#REF!"};
        // A range whose far end is longer than a column's letters or a
        // row's digits is no reference: it stays as it was written.
        QTest::newRow("a range's end too long to be a reference")
            << "clear" << "SUM(A:GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG)+SUM(2:99999999999)"
            << QStringList(3, "SUM(A:GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG)+SUM(2:99999999999)");
    }

    void sharedFormulaFirstCellChanged()
    {
        QFETCH(QString, change);
        QFETCH(QString, formula);
        QFETCH(QStringList, followers);
        const QByteArray f = formula.toHtmlEscaped().toUtf8();
        const QByteArray cells =
            "<row r=\"2\"><c r=\"B2\"><v>1</v></c><c r=\"C2\"><f t=\"shared\" ref=\"C2:D3\" si=\"0\">" + f +
            "</f><v>2</v></c><c r=\"D2\"><f t=\"shared\" si=\"0\"/><v>2</v></c></row>"
            "<row r=\"3\"><c r=\"B3\"><v>2</v></c><c r=\"C3\"><f t=\"shared\" si=\"0\"/><v>4</v></c>"
            "<c r=\"D3\"><f t=\"shared\" si=\"0\"/><v>4</v></c></row>";
        WorkbookError e;
        Workbook b =
            Workbook::fromData(testing::zipBytes(bookWithCells({QStringLiteral("Gögn")}, {cells})), &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        QCOMPARE(b.cell(0, 2, 3).formula, formula);
        if (change == QLatin1String("clear"))
            QVERIFY(b.clearContents(0, 2, 3, 2, 3));
        else if (change == QLatin1String("number"))
            QVERIFY(b.setNumber(0, 2, 3, 7));
        else
            QVERIFY(b.setText(0, 2, 3, QStringLiteral("Matshluti")));
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("deilt.xlsx"));
        QVERIFY2(b.save(path, &e), qPrintable(e.description));

        QVERIFY(!testing::zipEntries(path)
                     .value(QStringLiteral("xl/worksheets/sheet1.xml"))
                     .contains("t=\"shared\""));
        const Workbook r = Workbook::open(path, &e);
        QVERIFY2(r.isValid(), qPrintable(e.description));
        QCOMPARE(r.cell(0, 2, 3).formula, QString());
        QCOMPARE((QStringList{r.cell(0, 3, 3).formula, r.cell(0, 2, 4).formula, r.cell(0, 3, 4).formula}),
                 followers);
        // The values they showed stay until the book is calculated.
        QCOMPARE(r.displayText(0, 3, 4), QStringLiteral("4"));
    }

    // A renamed sheet takes the names, formulas and the book's title list
    // that refer to it along, as it does in a spreadsheet program.
    void renamedSheetFollowed()
    {
        const QByteArray samtals =
            "<row r=\"1\"><c r=\"A1\"><f>SUM(Gögn!B2:B5)+Annað!A1</f><v>0</v></c>"
            "<c r=\"B1\"><f t=\"shared\" ref=\"B1:B2\" si=\"0\">gögn!A1*2</f><v>0</v></c>"
            "<c r=\"C1\" t=\"str\"><f>\"Gögn!A1\"</f><v>Gögn!A1</v></c></row>"
            "<row r=\"2\"><c r=\"B2\"><f t=\"shared\" si=\"0\"/><v>0</v></c></row>";
        auto entries =
            bookWithCells({QStringLiteral("Gögn"), QStringLiteral("Samtals"), QStringLiteral("Annað")},
                          {"<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>", samtals});
        QByteArray& book = entries[QStringLiteral("xl/workbook.xml")];
        book.replace("</sheets>",
                     "</sheets><definedNames><definedName name=\"Svid\">Gögn!$A$1:$B$4</definedName>"
                     "<definedName name=\"_xlnm.Print_Area\" localSheetId=\"0\">'Gögn'!$A$1:$C$9"
                     "</definedName><definedName name=\"Annad\">Annað!$A$1</definedName></definedNames>");
        entries[QStringLiteral("docProps/app.xml")] =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Properties xmlns=\"http://schemas.openxmlformats.org/"
            "officeDocument/2006/extended-properties\" "
            "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/"
            "2006/docPropsVTypes\"><HeadingPairs><vt:vector size=\"2\" "
            "baseType=\"variant\"><vt:variant><vt:lpstr>"
            "Worksheets</vt:lpstr></vt:variant><vt:variant><vt:i4>3</vt:i4></vt:variant></vt:vector></"
            "HeadingPairs>"
            "<TitlesOfParts><vt:vector size=\"4\" "
            "baseType=\"lpstr\"><vt:lpstr>Gögn</vt:lpstr><vt:lpstr>Samtals"
            "</vt:lpstr><vt:lpstr>Annað</vt:lpstr><vt:lpstr>Gögn!Svid</vt:lpstr></vt:vector></TitlesOfParts>"
            "</Properties>";
        WorkbookError e;
        Workbook b = Workbook::fromData(testing::zipBytes(entries), &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        QVERIFY(b.renameSheet(0, QStringLiteral("Gögn og tölur")));
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("nafn.xlsx"));
        QVERIFY2(b.save(path, &e), qPrintable(e.description));

        const auto saved = testing::zipEntries(path);
        const QString names = QString::fromUtf8(saved.value(QStringLiteral("xl/workbook.xml")));
        QVERIFY2(names.contains(
                     QStringLiteral("<definedName name=\"Svid\">'Gögn og tölur'!$A$1:$B$4</definedName>")),
                 qPrintable(names));
        QVERIFY(names.contains(QStringLiteral(">'Gögn og tölur'!$A$1:$C$9</definedName>")));
        QVERIFY(names.contains(QStringLiteral("<definedName name=\"Annad\">Annað!$A$1</definedName>")));
        const QString titles = QString::fromUtf8(saved.value(QStringLiteral("docProps/app.xml")));
        QVERIFY2(titles.contains(
                     QStringLiteral("<vt:lpstr>Gögn og tölur</vt:lpstr><vt:lpstr>Samtals</vt:lpstr>"
                                    "<vt:lpstr>Annað</vt:lpstr><vt:lpstr>'Gögn og tölur'!Svid</vt:lpstr>")),
                 qPrintable(titles));
        QVERIFY(titles.contains(QStringLiteral("<vt:lpstr>Worksheets</vt:lpstr>")));

        const Workbook r = Workbook::open(path, &e);
        QVERIFY2(r.isValid(), qPrintable(e.description));
        QCOMPARE(r.sheetNames(), (QStringList{"Gögn og tölur", "Samtals", "Annað"}));
        QCOMPARE(r.cell(1, 1, 1).formula, QStringLiteral("SUM('Gögn og tölur'!B2:B5)+Annað!A1"));
        QCOMPARE(r.cell(1, 1, 2).formula, QStringLiteral("'Gögn og tölur'!A1*2"));
        QCOMPARE(r.cell(1, 2, 2).formula, QStringLiteral("'Gögn og tölur'!A2*2"));
        // A text that only looks like a reference is a text.
        QCOMPARE(r.cell(1, 1, 3).formula, QStringLiteral("\"Gögn!A1\""));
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

    // A sheet added to a book that was saved with a sheet added before keeps
    // a relationship of its own: with the earlier one's id the two sheets
    // would read as one part, and the first sheet's cells would be lost.
    void sheetsAddedInTwoSavesKeepTheirCells()
    {
        TestEnvironment env;
        Workbook b = Workbook::create();
        QCOMPARE(b.addSheet(QStringLiteral("Annað")), 1);
        QVERIFY(b.setText(1, 1, 1, QStringLiteral("fyrst")));
        const QString path = env.path(QStringLiteral("bok.xlsx"));
        WorkbookError e;
        QVERIFY2(b.save(path, &e), qPrintable(e.description));
        Workbook again = Workbook::open(path, &e);
        QVERIFY2(again.isValid(), qPrintable(e.description));
        QCOMPARE(again.addSheet(QStringLiteral("Þriðja")), 2);
        QVERIFY(again.setText(2, 1, 1, QStringLiteral("síðan")));
        QVERIFY2(again.save(path, &e, true), qPrintable(e.description));
        const Workbook r = Workbook::open(path, &e);
        QVERIFY2(r.isValid(), qPrintable(e.description));
        QCOMPARE(r.sheetNames(), (QStringList{QStringLiteral("Sheet1"), QStringLiteral("Annað"), QStringLiteral("Þriðja")}));
        QCOMPARE(r.cell(1, 1, 1).text, QStringLiteral("fyrst"));
        QCOMPARE(r.cell(2, 1, 1).text, QStringLiteral("síðan"));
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

    // What the writer writes it reads back to the same sheets, names and
    // cells: a "sheet" elsewhere than the book's list of sheets is none of
    // them, and a namespace an attribute needs stays declared. (The first
    // two are the fuzz target's reduced inputs.)
    void copyReadsBackTheSame_data()
    {
        QTest::addColumn<QByteArray>("from"); // replaced in the book's parts ...
        QTest::addColumn<QByteArray>("to");   // ... by this
        QTest::addColumn<QString>("part");
        QTest::addColumn<QStringList>("sheets");
        const QString book = QStringLiteral("xl/workbook.xml");
        const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
        QTest::newRow("unnamed sheets, one in a name")
            << QByteArray("<sheet name=\"Gögn\" ") << QByteArray("<sheet ") << book << QStringList{QString()};
        QTest::newRow("a sheet inside a defined name")
            << QByteArray("</sheets>")
            << QByteArray("</sheets><definedNames><definedName name=\"x\"><sheet name=\"Falinn\" sheetId=\"9\" "
                          "r:id=\"rId1\"/>Gögn!A1</definedName></definedNames>")
            << book << QStringList{QStringLiteral("Gögn")};
        QTest::newRow("a prefix declared on the sheet")
            << QByteArray("<sheet name=\"Gögn\" ")
            << QByteArray("<sheet xmlns:p=\"urn:korvale:prufa\" p:name=\"Annað\" name=\"Gögn\" ") << book
            << QStringList{QStringLiteral("Gögn")};
        QTest::newRow("a prefix declared on the list of sheets")
            << QByteArray("<sheets>") << QByteArray("<sheets xmlns:q=\"urn:korvale:prufa\">") << book
            << QStringList{QStringLiteral("Gögn")};
        QTest::newRow("a prefix declared on the list of cells")
            << QByteArray("<sheetData>") << QByteArray("<sheetData xmlns:q=\"urn:korvale:prufa\">") << sheet
            << QStringList{QStringLiteral("Gögn")};
        QTest::newRow("a prefix declared on a row")
            << QByteArray("<row r=\"2\">") << QByteArray("<row r=\"2\" xmlns:w=\"urn:korvale:prufa\" w:hæð=\"3\">")
            << sheet << QStringList{QStringLiteral("Gögn")};
    }
    void copyReadsBackTheSame()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, part);
        QFETCH(QStringList, sheets);
        auto entries = bookWithCells({QStringLiteral("Gögn")},
                                     {"<row r=\"1\"><c r=\"A1\" q:x=\"1\"><v>1</v></c></row>"
                                      "<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>Hús</t></is></c></row>"});
        QByteArray& cells = entries[QStringLiteral("xl/worksheets/sheet1.xml")];
        // The first cell's attribute needs its namespace: on the list of
        // cells in one row, and on the root in the others.
        if (!to.contains("<sheetData"))
            cells.replace("<worksheet ", "<worksheet xmlns:q=\"urn:korvale:prufa\" ");
        QVERIFY(entries[part].contains(from));
        entries[part].replace(from, to);
        WorkbookError e;
        Workbook b = Workbook::fromData(testing::zipBytes(entries), &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        QCOMPARE(b.sheetNames(), sheets);
        // A change to the sheets and to the cells, so that both are written anew.
        QVERIFY(b.renameSheet(0, QStringLiteral("Nýtt")));
        QVERIFY(b.setText(0, 3, 1, QStringLiteral("Viðbót")));
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("afrit.xlsx"));
        QVERIFY2(b.save(path, &e), qPrintable(e.description));
        const Workbook r = Workbook::open(path, &e);
        QVERIFY2(r.isValid(), qPrintable(e.description));
        QCOMPARE(r.sheetNames(), QStringList{QStringLiteral("Nýtt")});
        QCOMPARE(r.cell(0, 1, 1).number, 1.0);
        QCOMPARE(r.cell(0, 2, 2).text, QStringLiteral("Hús"));
        QCOMPARE(r.cell(0, 3, 1).text, QStringLiteral("Viðbót"));
    }

    // A changed sheet goes into the container a piece at a time: a sheet
    // of many pieces reads back whole, the bytes kept as read (cells between
    // the changed ones, a long list after the cells) come through as they
    // were, and the part's header gives its size, with no zip64 record
    // (which some spreadsheet programs refuse in a book of ordinary size).
    void sheetInPieces_data()
    {
        QTest::addColumn<int>("keptRows"); // rows of the book as read, each left as it is
        QTest::addColumn<int>("merged");   // merged ranges after the cells, left as they are
        QTest::addColumn<int>("newRows");  // rows written after them
        QTest::newRow("a new book of many pieces") << 0 << 0 << 6000;
        QTest::newRow("kept rows and a long list after the cells") << 4000 << 4000 << 40;
    }
    void sheetInPieces()
    {
        QFETCH(int, keptRows);
        QFETCH(int, merged);
        QFETCH(int, newRows);
        QByteArray kept;
        for (int r = 1; r <= keptRows; ++r)
            kept += QStringLiteral("<row r=\"%1\"><c r=\"A%1\" t=\"inlineStr\"><is><t>Eldri lína %1</t></is></c>"
                                   "<c r=\"B%1\"><v>%1.5</v></c></row>")
                        .arg(r)
                        .toUtf8();
        QByteArray tail;
        if (merged > 0) {
            tail = QByteArrayLiteral("<mergeCells count=\"") + QByteArray::number(merged) + "\">";
            for (int m = 1; m <= merged; ++m)
                tail += "<mergeCell ref=\"C" + QByteArray::number(m) + ":D" + QByteArray::number(m) + "\"/>";
            tail += "</mergeCells>";
        }
        auto entries = bookWithCells({QStringLiteral("Gögn")}, {kept});
        const QString sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
        entries[sheetPart].replace("</sheetData>", "</sheetData>" + tail);
        WorkbookError e;
        Workbook b = Workbook::fromData(testing::zipBytes(entries), &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        for (int i = 1; i <= newRows; ++i) {
            const int r = keptRows + i;
            QVERIFY(b.setText(0, r, 1, QStringLiteral("Ný lína %1 <&> ðæ").arg(r)));
            QVERIFY(b.setNumber(0, r, 2, r + 0.25, QStringLiteral("#,##0.00")));
            QVERIFY(b.setText(0, r, 5, QStringLiteral("Hús %1").arg(r % 7)));
        }
        b.setColumnWidth(0, 1, 30);
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("stor.xlsx"));
        QVERIFY2(b.save(path, &e), qPrintable(e.description));

        const QByteArray written = testing::zipEntries(path).value(sheetPart);
        QVERIFY(written.size() > 4 * 64 * 1024);
        QVERIFY(written.contains(kept));
        QVERIFY(written.trimmed().endsWith(tail + "</worksheet>"));
        const Workbook r = Workbook::open(path, &e);
        QVERIFY2(r.isValid(), qPrintable(e.description));
        const int last = keptRows + newRows;
        QCOMPARE(r.usedRange(0).lastRow, last);
        QCOMPARE(r.columnWidth(0, 1), 30.0);
        for (const int row : {1, keptRows / 2, keptRows, keptRows + 1, last - 1, last}) {
            if (row < 1)
                continue;
            const bool old = row <= keptRows;
            QCOMPARE(r.cell(0, row, 1).text,
                     old ? QStringLiteral("Eldri lína %1").arg(row) : QStringLiteral("Ný lína %1 <&> ðæ").arg(row));
            QCOMPARE(r.cell(0, row, 2).number, row + (old ? 0.5 : 0.25));
            QCOMPARE(r.cell(0, row, 5).text, old ? QString() : QStringLiteral("Hús %1").arg(row % 7));
        }

        // The sheet's local header: version needed 2.0, and no zip64 record
        // among its extra fields.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray zip = f.readAll();
        const qsizetype at = zip.indexOf(QByteArray("PK\x03\x04"));
        qsizetype header = -1;
        for (qsizetype h = at; h >= 0; h = zip.indexOf(QByteArray("PK\x03\x04"), h + 4)) {
            const int nameLength = uchar(zip[h + 26]) | uchar(zip[h + 27]) << 8;
            if (zip.mid(h + 30, nameLength) == sheetPart.toUtf8()) {
                header = h;
                break;
            }
        }
        QVERIFY(header >= 0);
        QCOMPARE(int(uchar(zip[header + 4])), 20);
        const int nameLength = uchar(zip[header + 26]) | uchar(zip[header + 27]) << 8;
        const int extraLength = uchar(zip[header + 28]) | uchar(zip[header + 29]) << 8;
        for (qsizetype x = header + 30 + nameLength; x + 4 <= header + 30 + nameLength + extraLength;) {
            const int id = uchar(zip[x]) | uchar(zip[x + 1]) << 8;
            QVERIFY2(id != 1, "a zip64 record");
            x += 4 + (uchar(zip[x + 2]) | uchar(zip[x + 3]) << 8);
        }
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

    // A cell without "r" is the one after the cell before it. Clearing,
    // writing or leaving cells keeps every other cell where it was in the
    // copy, with or without "r" on its row and on the cells around it.
    void cellsWithoutReferencesStayInPlace_data()
    {
        QTest::addColumn<QByteArray>("cells");
        QTest::addColumn<QString>("change"); // "clear B1:D1", "set C1 x", joined by "; "
        QTest::addColumn<QString>("shown");  // rows 1 to 3, columns A to E
        const auto text = [](const char* t, const QByteArray& attributes = QByteArray()) {
            return "<c" + attributes + " t=\"inlineStr\"><is><t>" + QByteArray(t) + "</t></is></c>";
        };
        const QByteArray abcde = text("a") + text("b") + text("c") + text("d") + text("e");
        const QByteArray row1 = "<row r=\"1\">" + abcde + "</row>";
        QTest::newRow("B to D cleared") << row1 << "clear B1:D1"
                                        << "a\t\t\t\te\r\n\t\t\t\t\r\n\t\t\t\t\r\n";
        QTest::newRow("the first cleared") << row1 << "clear A1:A1"
                                           << "\tb\tc\td\te\r\n\t\t\t\t\r\n\t\t\t\t\r\n";
        QTest::newRow("cleared and one written between") << row1 << "clear B1:D1; set C1 x"
                                                         << "a\t\tx\t\te\r\n\t\t\t\t\r\n\t\t\t\t\r\n";
        QTest::newRow("one written over") << row1 << "set C1 x"
                                          << "a\tb\tx\td\te\r\n\t\t\t\t\r\n\t\t\t\t\r\n";
        QTest::newRow("some with references") << "<row r=\"1\">" + text("a", " r=\"A1\"") + text("b") +
                                                     text("d", " r=\"D1\"") + text("e") + "</row>"
                                              << "clear B1:B1"
                                              << "a\t\t\td\te\r\n\t\t\t\t\r\n\t\t\t\t\r\n";
        QTest::newRow("a cleared cell keeps its format")
            << "<row r=\"1\">" + text("a") + text("b") + text("c", " s=\"0\"") + text("d") + text("e") +
                   "</row>"
            << "clear B1:D1"
            << "a\t\t\t\te\r\n\t\t\t\t\r\n\t\t\t\t\r\n";
        QTest::newRow("rows without references, the middle one cleared")
            << "<row>" + text("a") + text("b") + "</row><row>" + text("c") + text("d") + "</row><row>" +
                   text("e") + text("f") + "</row>"
            << "clear A2:B2"
            << "a\tb\t\t\t\r\n\t\t\t\t\r\ne\tf\t\t\t\r\n";
        QTest::newRow("rows without references, a cell written in the last")
            << "<row>" + text("a") + "</row><row/><row>" + text("e") + text("f") + "</row>"
            << "clear A1:A1; set D3 x"
            << "\t\t\t\t\r\n\t\t\t\t\r\ne\tf\t\tx\t\r\n";
    }
    void cellsWithoutReferencesStayInPlace()
    {
        QFETCH(QByteArray, cells);
        QFETCH(QString, change);
        QFETCH(QString, shown);
        WorkbookError e;
        Workbook b =
            Workbook::fromData(testing::zipBytes(bookWithCells({QStringLiteral("Gögn")}, {cells})), &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        for (const QString& step : change.split(QStringLiteral("; "))) {
            const QStringList words = step.split(u' ');
            const QStringList ends = words.at(1).split(u':');
            int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
            QVERIFY(Workbook::parseCellReference(ends.first(), &r1, &c1));
            QVERIFY(Workbook::parseCellReference(ends.last(), &r2, &c2));
            if (words.at(0) == QLatin1String("clear"))
                QVERIFY(b.clearContents(0, r1, c1, r2, c2));
            else
                QVERIFY(b.setText(0, r1, c1, words.at(2)));
        }
        QCOMPARE(b.rangeText(0, 1, 1, 3, 5), shown);
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("afrit.xlsx"));
        QVERIFY2(b.save(path, &e), qPrintable(e.description));
        Workbook r = Workbook::open(path, &e);
        QVERIFY2(r.isValid(), qPrintable(e.description));
        QCOMPARE(r.rangeText(0, 1, 1, 3, 5), shown);
        // And once more, with nothing changed but a cell far off.
        QVERIFY(r.setText(0, 9, 9, QStringLiteral("z")));
        const QString again = env.path(QStringLiteral("aftur.xlsx"));
        QVERIFY2(r.save(again, &e), qPrintable(e.description));
        QCOMPARE(Workbook::open(again, &e).rangeText(0, 1, 1, 3, 5), shown);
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

    // The save writes no copy the reader would refuse: it refuses it, naming
    // the limit. What a spreadsheet cannot hold is refused for a
    // spreadsheet program too; the reader's own limits only for a copy the
    // program reads back.
    void saveRefusesWhatTheReaderWould_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("named");       // empty: saved, and reads back
        QTest::addColumn<bool>("forSpreadsheet"); // saved for a spreadsheet program
        QTest::newRow("a text at the limit") << "text 32767"
                                             << "" << true;
        QTest::newRow("a text past the limit") << "text 32768"
                                               << "lengri en 32.767 stafir" << false;
        QTest::newRow("a formula past the limit") << "formula 8193"
                                                  << "lengri en 8.192 stafir" << false;
        QTest::newRow("a format's code past the limit") << "format 256"
                                                        << "lengra en 255 stafir" << false;
        QTest::newRow("a sheet near 16 MB and a short text") << "near 1000"
                                                             << "" << true;
        QTest::newRow("a sheet near 16 MB and a text of 32.000 letters") << "near 32000"
                                                                         << "16 MB" << true;
        QTest::newRow("200.000 cells") << "cells 0"
                                       << "" << true;
        QTest::newRow("200.000 cells and one more") << "cells 1"
                                                    << "fleiri en 200.000" << true;
        QTest::newRow("a cell of 64 attributes moved from its neighbour") << "attributes"
                                                                          << "fleiri en 64" << true;
    }
    void saveRefusesWhatTheReaderWould()
    {
        QFETCH(QString, change);
        QFETCH(QString, named);
        QFETCH(bool, forSpreadsheet);
        const QString what = change.section(u' ', 0, 0);
        const int n = change.section(u' ', 1).toInt();
        QByteArray bytes = testing::zipBytes(bookWithCells({QStringLiteral("Gögn")}, {QByteArray()}));
        if (what == QLatin1String("near")) {
            // The sheet's part 10 KB under 16 MB: blanks after its cells,
            // between comments so that no run of them is past its limit.
            const QByteArray head =
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData/>";
            const QByteArray end = "</worksheet>";
            const QByteArray blanks = QByteArray(32768 - 7, '\n') + "<!---->";
            const qint64 size = (qint64(16) << 20) - 10240 - head.size() - end.size();
            bytes =
                testing::zipWithRuns(testing::newBookEntries(),
                                     {{QStringLiteral("xl/worksheets/sheet1.xml"), head, blanks,
                                       size / blanks.size(), QByteArray(size % blanks.size(), '\n') + end}});
        } else if (what == QLatin1String("cells")) {
            bytes = testing::cellsBomb(200000);
        } else if (what == QLatin1String("attributes")) {
            // B1 has no reference: it is written with one when A1 goes.
            const QByteArray a = " t=\"inlineStr\"><is><t>a</t></is></c>";
            QByteArray many;
            for (int i = 1; i <= 63; ++i)
                many += " k" + QByteArray::number(i) + "=\"\"";
            bytes = testing::zipBytes(bookWithCells({QStringLiteral("Gögn")},
                                                    {"<row r=\"1\"><c" + a + "<c" + many + a + "</row>"}));
        }
        WorkbookError e;
        Workbook b = Workbook::fromData(bytes, &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        if (what == QLatin1String("text"))
            QVERIFY(b.setText(0, 1, 1, QString(n, QChar(u'Þ'))));
        else if (what == QLatin1String("formula"))
            QVERIFY(b.setFormula(0, 1, 1, QString(n, QLatin1Char('1'))));
        else if (what == QLatin1String("format"))
            QVERIFY(b.setNumber(0, 1, 1, 1, QString(n, QLatin1Char('0'))));
        else if (what == QLatin1String("near"))
            QVERIFY(b.setText(0, 1, 1, QString(n, QChar(u'Þ'))));
        else if (what == QLatin1String("cells"))
            QVERIFY(b.setNumber(0, 10001, 1, 1) && (n == 1 || b.clearContents(0, 1, 1, 1, 1)));
        else
            QVERIFY(b.clearContents(0, 1, 1, 1, 1));
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("afrit.xlsx"));
        if (named.isEmpty()) {
            QVERIFY2(b.save(path, &e), qPrintable(e.description));
            const Workbook r = Workbook::open(path, &e);
            QVERIFY2(r.isValid(), qPrintable(e.description));
            QCOMPARE(r.cell(0, 1, 1).text, b.cell(0, 1, 1).text);
            return;
        }
        QVERIFY(!b.save(path, &e));
        QCOMPARE(e.number, workbook::kWorkbookRefused);
        QVERIFY2(e.description.startsWith(QStringLiteral("Vinnubókin var ekki skrifuð: ")) &&
                     e.description.contains(named),
                 qPrintable(e.description));
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(QDir(env.folder()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tmp")),
                 QStringList());
        QCOMPARE(b.save(path, &e, false, Workbook::ReadBy::Spreadsheet), forSpreadsheet);
    }

    // No value that is no finite number reaches a format: a book holding
    // one is refused naming the cell, and a cell is never set to one.
    void nonFiniteValues_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("named");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("inf") << QByteArray("inf") << inf << "A1 á flipanum Gögn hefur ekki tölu heldur inf";
        QTest::newRow("-inf") << QByteArray("-inf") << -inf
                              << "A1 á flipanum Gögn hefur ekki tölu heldur -inf";
        QTest::newRow("nan") << QByteArray("nan") << std::numeric_limits<double>::quiet_NaN()
                             << "A1 á flipanum Gögn hefur ekki tölu heldur nan";
        QTest::newRow("past the largest number")
            << QByteArray("1e400") << inf << "skemmd (xl/worksheets/sheet1.xml)";
    }
    void nonFiniteValues()
    {
        QFETCH(QByteArray, value);
        QFETCH(double, number);
        QFETCH(QString, named);
        WorkbookError e;
        QVERIFY(!Workbook::fromData(testing::zipBytes(bookWithCells(
                                        {QStringLiteral("Gögn")},
                                        {"<row r=\"1\"><c r=\"A1\" s=\"0\"><v>" + value + "</v></c></row>"})),
                                    &e)
                     .isValid());
        QVERIFY2(e.description.contains(named), qPrintable(e.description));

        Workbook b = Workbook::create();
        QVERIFY(b.setNumber(0, 1, 1, 5));
        QVERIFY(!b.setNumber(0, 1, 1, number, QStringLiteral("0.00E+00")));
        QCOMPARE(b.cell(0, 1, 1).number, 5.0);
        QCOMPARE(b.numberFormat(0, 1, 1), QStringLiteral("General"));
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

QTEST_MAIN(TestWorkbook)
#include "tst_workbook.moc"
