// "Setja í Excel": the cell rules, a result written and read back by both
// readers, the book saved and opened, and the road through the real menus.
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/launcher.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "forms/workbookshow.h"
#include "grid/listview.h"
#include "querywindow.h"
#include "reports/frmFyrirspurnir.h"
#include "reports/queryexport.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "support/workbookfiles.h"
#include "workbook/workbook.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

using reports::ExcelCell;
using reports::frmFyrirspurnir;
using testing::kDownloadsKey;
using testing::ShowingInto;

namespace {

// 40 characters with a "/".
const QString kCaption = QStringLiteral("Eignir/fasteignir í sveitarfélagi árið x");

// Builds a query window with three columns and six rows, one text form per cell rule to be
// checked. The caller owns the window. List row i ends up in workbook row i + 3, because the
// titles and an empty row come first, so the data fill rows 3 to 8.
std::unique_ptr<frmFyrirspurnir> exportWindow()
{
    core::gNotandanumer = 312;
    core::gInnskradNumer = 312;
    auto w = std::make_unique<frmFyrirspurnir>();
    // The unique_ptr owns the window. If Qt also deleted it on closing, it would be freed twice.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->faGildi(QStringLiteral("12"), kCaption, QStringLiteral("Lýsing"));
    w->show();
    grid::ListView& list = *w->lstvutlistun;
    list.AddColumnHeader(QStringLiteral("Númer"), 1000);
    list.AddColumnHeader(QStringLiteral("Upphæð"), 1000);
    list.AddColumnHeader(QStringLiteral("Texti"), 1000);
    // Header numbers count from 1, but sub-items count from 1 after the item's own text. Header 2
    // and sub-item 1 are therefore the same column, "Upphæð".
    list.SetColumnHeaderTag(2, QStringLiteral("INT"));
    // Position decides what is compared later: "1,5" lands in A3 and must stay text, while "15" in
    // A4 becomes a number. "12,5" and "05" in the INT column both become numbers.
    const QStringList first = {"1,5", "15", "7", "8", "9", "10"};
    const QStringList amounts = {"12,5", "05", "1", "2", "3", "4"};
    const QStringList texts = {"1.234", "12,50", "17.05.2025", "1201603389", "05", "17/05/2025 10:30:00"};
    for (int i = 0; i < first.size(); ++i) {
        grid::ListItem* item = list.Add(QStringLiteral("K%1").arg(i), first.at(i));
        item->SetSubItem(1, amounts.at(i));
        item->SetSubItem(2, texts.at(i));
        // The "Þ" tag asks for thousands grouping, so "05" in this column gets the format "#,##0"
        // instead of "0".
        item->SetSubItemTag(1, QStringLiteral("Þ"));
        // The green colour marks the column for a total, which comes out as a SUM formula below
        // the data. Here every row is coloured, while exportRoad() colours a single one.
        item->SetSubItemForeColor(1, QColor(0, 255, 0));
    }
    // A column narrowed this far counts as shut and is hidden in the workbook. Its cells are still
    // written, which the checks on column 3 depend on.
    list.SetColumnHeaderWidth(3, 30);
    return w;
}

} // namespace

// Goes from the smallest part outwards: first what excelCell() makes of a single text, then a
// whole list written and read back, then where the file goes and how it is opened, and last the
// same export through the menus. If an early test fails, failures in the later ones usually follow
// from it.
class TestQueryExport : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init() before every test function and every data row, so the report windows are
    // registered by the time a test builds or looks for one.
    void init() { reports::registerReportWindows(); }

    void cellRules_data()
    {
        QTest::addColumn<QString>("s");
        QTest::addColumn<bool>("numericColumn");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<int>("kind"); // 0 text, 1 number, 2 date
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("number");
        // The number of decimals typed sets the format: "12,50" has two and gets "0.00", although
        // its value is plain 12.5.
        QTest::newRow("decimals") << "12,50" << false << false << 1 << "0.00" << 12.5;
        // A leading zero suggests a code, not an amount, and as a number "05" would show as 5. It
        // is kept as text unless the column is marked INT, as the last cases show.
        QTest::newRow("two characters from 0") << "05" << false << false << 0 << "" << 0.0;
        QTest::newRow("grouped") << "1.234" << false << false << 1 << "#,##0" << 1234.0;
        QTest::newRow("two groups") << "1.234.567" << false << false << 1 << "#,##0" << 1234567.0;
        // Dots also separate thousands, but "17.05.2025" does not fall into groups of three, so it
        // is no number; without a time after it, it is not taken as a date either.
        QTest::newRow("a date with dots is text") << "17.05.2025" << false << false << 0 << "" << 0.0;
        QTest::newRow("beyond 32 bits") << "1201603389" << false << false << 1 << "0" << 1201603389.0;
        // 12016033890 is larger than a 32-bit integer can hold (4294967295 at most), so the value
        // must not pass through one on its way to the double.
        QTest::newRow("eleven digits") << "12016033890" << false << false << 1 << "0" << 12016033890.0;
        // Excel keeps 15 significant digits of a number. A longer one stays text so that no digit
        // is lost.
        QTest::newRow("sixteen digits are text") << "1234567890123456" << false << false << 0 << "" << 0.0;
        QTest::newRow("negative") << "-42" << false << false << 1 << "0" << -42.0;
        // The whole part counts days and the fraction is the time of day: 10:30 is 10.5 / 24 =
        // 0.4375, added to day 45794.
        QTest::newRow("date and time") << "17/05/2025 10:30:00" << false << false << 2 << "dd/mm/yyyy hh:mm:ss"
                                       << 45794.4375;
        QTest::newRow("date") << "17/05/2025" << false << false << 2 << "dd/mm/yyyy" << 45794.0;
        // Only a year of two digits is taken to this century.
        QTest::newRow("a year of four digits before 1930")
            << "17/05/1925" << false << false << 2 << "dd/mm/yyyy" << 9269.0;
        // Gives the same day number as 17/05/2025, while the four-digit 1925 in the case before
        // stays a hundred years back at 9269.
        QTest::newRow("a year of two digits") << "17/05/25" << false << false << 2 << "dd/mm/yyyy" << 45794.0;
        // A slash only makes a text a candidate for a date; when no date form fits, it stays text.
        QTest::newRow("slash but no date") << "1/2 hæð" << false << false << 0 << "" << 0.0;
        QTest::newRow("INT, Þ, decimals") << "12,5" << true << true << 1 << "#,##0.0" << 12.5;
        QTest::newRow("INT, decimals") << "12,5" << true << false << 1 << "0.0" << 12.5;
        QTest::newRow("INT, Þ, 05") << "05" << true << true << 1 << "#,##0" << 5.0;
        QTest::newRow("INT, 05") << "05" << true << false << 1 << "0" << 5.0;
        QTest::newRow("INT, text") << "Engin" << true << false << 0 << "" << 0.0;
    }

    void cellRules()
    {
        QFETCH(QString, s);
        QFETCH(bool, numericColumn);
        QFETCH(bool, grouped);
        QFETCH(int, kind);
        QFETCH(QString, format);
        QFETCH(double, number);
        const ExcelCell c = reports::excelCell(s, numericColumn, grouped);
        // The cast depends on the order of ExcelCell's kinds: text 0, number 1, date 2. Reordering
        // them breaks every row of the data.
        QCOMPARE(int(c.kind), kind);
        QCOMPARE(c.format, format);
        // A text cell must hold the input unchanged. For the other kinds the value is what counts,
        // and the text is not looked at.
        if (kind)
            QCOMPARE(c.number, number);
        else
            QCOMPARE(c.text, s);
    }

    // What reads as a number in the user's notation is read by hand, as
    // the pattern of the rule says: a sign, "." groups of three, a decimal comma.
    void numbersAsThePattern_data()
    {
        QTest::addColumn<QString>("s");
        // Covers the borders of the rule: signs without digits, a comma with digits on only one
        // side, groups too short or too long, and two digits from outside ASCII, which the
        // pattern's \d does not match.
        for (const char* s :
             {"",         "+",      "-",         ",",        ",5",          "-,5",       "5,",
              "0",        "-0",     "007",       "1.234",    "1.234,",      "1.234,56",  "12.34",
              "1234.567", "1.2345", "1.234.567", "01.234",   "+1.000,0",    "1 000",     "1,2,3",
              "1.",       ".5",     "12a",       "1.234.56", "999.999.999", "1234,5678", "\u0661\u0662"})
            QTest::addRow("'%s'", s) << QString::fromUtf8(s);
    }

    void numbersAsThePattern()
    {
        QFETCH(QString, s);
        // Whole numbers are either grouped in threes or have no dots: "1.234,56" fits the first
        // way, and "1234.567" fits neither. The decimals may be empty, so "5," is a number, and
        // the last branch admits ",5" but not a lone ",".
        static const QRegularExpression pattern(
            QStringLiteral(R"(^[+-]?(?:(?:\d{1,3}(?:\.\d{3})+|\d+)(?:,\d*)?|,\d+)$)"));
        // The column is passed as numeric, because in an ordinary column extra rules, such as the
        // one keeping "05" as text, would give a different answer from the pattern.
        QCOMPARE(reports::excelCell(s, true, false).kind == ExcelCell::Kind::Number,
                 pattern.match(s).hasMatch());
    }

    // The export reads its date forms without the general date parser,
    // which looks the time zone up for every cell: its day counts are the
    // general parser's, at the edges of months and days and on leap days.
    void datesAsTheGeneralParser_data()
    {
        QTest::addColumn<QString>("s");
        // Month ends, the leap days of 2024 and 2000, and the last day of February in an ordinary
        // year. 1 March 1900 follows the 29 February 1900 that Excel counts although it never
        // existed, so an off-by-one would show there.
        const QDate days[] = {{2024, 1, 1},  {2024, 1, 31},  {2024, 2, 29}, {2023, 2, 28}, {2024, 3, 1},
                              {2025, 4, 30}, {2025, 12, 31}, {2000, 2, 29}, {1900, 3, 1},  {2099, 12, 31}};
        for (const QDate& d : days) {
            // The empty ending gives the date alone. The others try midnight, which adds nothing
            // to the day number, and the last minute and second, where the fraction is nearly 1.
            for (const char* time : {"", " 00:00", " 00:00:00", " 23:59", " 23:59:59"}) {
                const QString t = QLatin1String(time);
                QTest::addRow("%s", qPrintable(d.toString(QStringLiteral("dd/MM/yyyy")) + t))
                    << d.toString(QStringLiteral("dd/MM/yyyy")) + t;
                QTest::addRow("%s", qPrintable(d.toString(QStringLiteral("d/M/yyyy")) + t))
                    << d.toString(QStringLiteral("d/M/yyyy")) + t;
                // Dotted dates are added only with a time, because a dotted date alone is text by
                // the rule checked in cellRules().
                if (!t.isEmpty())
                    QTest::addRow("%s", qPrintable(d.toString(QStringLiteral("dd.MM.yyyy")) + t))
                        << d.toString(QStringLiteral("dd.MM.yyyy")) + t;
            }
            QTest::addRow("%s", qPrintable(d.toString(QStringLiteral("yyyy/MM/dd"))))
                << d.toString(QStringLiteral("yyyy/MM/dd"));
        }
        // Mostly texts that look like dates but fail at some point: 24:00 and 23:60 are outside
        // the clock, 29/02/2023 and 31/04/2025 do not exist, and others have a doubled blank or
        // one time part too many.
        for (const char* other :
             {"00:00", "23:59", "23:59:59", "0:0", "9:05:3", "24:00", "23:60", "29/02/2023",
              "31/04/2025 10:00", "1/5/25", "31/12/29 23:59", "17/05/2025  10:30", "2025/05/17 10:30",
              "17.05.2025", "1/2 hæð", "17/05/2025 10:30:00:00"})
            QTest::addRow("%s", other) << QString::fromUtf8(other);
    }

    void datesAsTheGeneralParser()
    {
        QFETCH(QString, s);
        // The forms in their order, read by the general parser.
        double expected = 0;
        // Kept apart from the value, since "00:00" is a valid time whose number is 0 and could not
        // be told from "nothing matched".
        bool isDate = false;
        // The first form that fits wins and ends the loop, so the order is part of the expected
        // result.
        for (const char* f : {"d/M/yyyy H:m:s", "d/M/yyyy H:m", "d/M/yyyy", "d/M/yy", "yyyy/M/d",
                              "d.M.yyyy H:m:s", "d.M.yyyy H:m"}) {
            QDateTime dt = QDateTime::fromString(s, QLatin1String(f));
            // If the general parser gives no date-time for a form without a time, the date is read
            // alone and set to midnight, which leaves a whole day number.
            if (!dt.isValid() && QDate::fromString(s, QLatin1String(f)).isValid())
                dt = QDateTime(QDate::fromString(s, QLatin1String(f)), QTime(0, 0));
            if (dt.isValid()) {
                // Qt reads a two-digit year as 19xx, so "1/5/25" comes out as 1925 and is moved to
                // 2025. The test on the form leaves years written with four digits alone, and
                // years from 30 on stay in the last century.
                if (QLatin1String(f) == QLatin1String("d/M/yy") && dt.date().year() < 1930)
                    dt = dt.addYears(100);
                expected = workbook::workbookDateSerial(dt);
                isDate = true;
                break;
            }
        }
        for (const char* f : {"H:m:s", "H:m"}) {
            const QTime tm = QTime::fromString(s, QLatin1String(f));
            if (!isDate && tm.isValid()) {
                // A time alone is a fraction of a day with no day number: 23:59 is 86340000 /
                // 86400000, about 0.9993.
                expected = tm.msecsSinceStartOfDay() / 86400000.0;
                isDate = true;
            }
        }
        const ExcelCell c = reports::excelCell(s, false, false);
        QCOMPARE(c.kind == ExcelCell::Kind::Date, isDate && (s.contains(u'/') || s.contains(u':')));
        // Only date cells are compared by value; for the rest the expected number is still 0 and
        // says nothing.
        if (c.kind == ExcelCell::Kind::Date)
            QCOMPARE(c.number, expected);
    }

    // The result written, then read by our reader and by openpyxl.
    void exportRoundTrip()
    {
        WindowFixture fx(on(449, "12;"));
        ShowingInto showing(fx.env.path(QStringLiteral("Niðurhal")));
        auto w = exportWindow();
        QVERIFY(w->Cmdexcel->isEnabled());
        // Exports by the Alt+E shortcut, pressed in the list; showWorkbook() and exportRoad() use
        // the button.
        press(w->lstvutlistun, Qt::Key_E, Qt::AltModifier);
        QCOMPARE(fx.answerer.shown().size(), 0);
        QVERIFY(!w->Gangurinn->isVisible());
        QCOMPARE(showing.launched.size(), 1);
        const QString path = showing.launched.at(0).target;
        // The slash in the caption would split the path into folders, so it becomes "_". The file
        // name keeps all 40 characters, unlike the sheet name checked below.
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Eignir_fasteignir í sveitarfélagi árið x.xlsx"));

        workbook::WorkbookError e;
        const workbook::Workbook b = workbook::Workbook::open(path, &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        // Excel allows 31 characters in a sheet name and no "/", so the caption is both cut and
        // changed.
        QCOMPARE(b.sheetNames(), QStringList{kCaption.left(31).replace(QLatin1Char('/'), QLatin1Char('_'))});
        QCOMPARE(b.rangeText(0, 1, 1, 2, 3), QStringLiteral("Númer\tUpphæð\tTexti\r\n\t\t\r\n"));
        QCOMPARE(b.cell(0, 3, 1).type, workbook::WorkbookCell::Type::Text);
        QCOMPARE(b.cell(0, 3, 1).text, QStringLiteral("1,5"));
        QCOMPARE(b.cell(0, 4, 1).number, 15.0);
        // What the list texts must turn into, by workbook row and column. For example "12,50" in
        // list row 1 of the third column is cell (4, 3), with the value 12.5 and the format
        // "0.00".
        const struct {
            int row, column;
            double number;
            const char* format;
        } numbers[] = {{3, 2, 12.5, "#,##0.0"}, {4, 2, 5, "#,##0"},   {3, 3, 1234, "#,##0"},
                       {4, 3, 12.5, "0.00"},    {6, 3, 1201603389, "0"}, {8, 3, 45794.4375, "dd/mm/yyyy hh:mm:ss"}};
        for (const auto& n : numbers) {
            QCOMPARE(b.cell(0, n.row, n.column).number, n.number);
            QCOMPARE(b.numberFormat(0, n.row, n.column), QString::fromUtf8(n.format));
        }
        QCOMPARE(b.cell(0, 5, 3).text, QStringLiteral("17.05.2025"));
        QCOMPARE(b.cell(0, 7, 3).text, QStringLiteral("05"));
        QCOMPARE(b.displayText(0, 8, 3), QStringLiteral("17/05/2025 10:30:00"));
        // The data end in row 8, so the total stands in row 9 and sums B3 to B8. The third column
        // is neither INT nor coloured and gets none.
        QCOMPARE(b.cell(0, 9, 2).formula, QStringLiteral("SUM(B3:B8)"));
        QVERIFY(b.cell(0, 9, 3).formula.isEmpty());
        QVERIFY(b.columnHidden(0, 3));
        QVERIFY(!b.columnHidden(0, 2));

        // QSKIP leaves the function at once, so the checks that need no Python come before it and
        // still run on a machine without openpyxl.
        if (!testing::hasOpenpyxl())
            QSKIP("python3's openpyxl is not installed");
        QString error;
        const QString dump = QString::fromUtf8(testing::runPythonFile(QStringLiteral("dumpbook.py"), {path}, &error));
        QVERIFY2(!dump.isEmpty(), qPrintable(error));
        // The second reader guards against a mistake shared by our own writer and reader. openpyxl
        // turns a number into a datetime only when the cell's format is a date, so the C8 line
        // proves value and format together.
        for (const char* line : {"sheet Eignir_fasteignir í sveitarfé", "A3 '1,5' General", "B3 12.5 #,##0.0",
                                 "B4 5 #,##0", "C3 1234 #,##0", "C4 12.5 0.00", "C5 '17.05.2025' General",
                                 "C6 1201603389 0", "C7 '05' General",
                                 "C8 datetime.datetime(2025, 5, 17, 10, 30) dd/mm/yyyy hh:mm:ss",
                                 "B9 '=SUM(B3:B8)'", "hidden C"})
            QVERIFY2(dump.contains(QString::fromUtf8(line)), line);
    }

    // Saved beside what is there, never over it; opened by the named
    // program or the desktop's handler; a folder that takes nothing says so.
    void showWorkbook_data()
    {
        QTest::addColumn<QString>("taken");    // a file already in the folder
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("program");  // ExcelPath: "exists", "missing" or none
        QTest::addColumn<QString>("file");     // the book's file name; empty: none
        QTest::addColumn<int>("kind");         // the launch: 0 open, 1 program, -1 none
        QTest::newRow("free name") << "" << true << "" << "Eignir.xlsx" << 0;
        QTest::newRow("name taken") << "Eignir.xlsx" << true << "" << "Eignir (2).xlsx" << 0;
        QTest::newRow("program named") << "" << true << "exists" << "Eignir.xlsx" << 1;
        // The setting names a program that is not there. The export then falls back to the
        // desktop's handler instead of failing.
        QTest::newRow("program missing") << "" << true << "missing" << "Eignir.xlsx" << 0;
        QTest::newRow("folder unwritable") << "" << false << "" << "" << -1;
    }

    void showWorkbook()
    {
        QFETCH(QString, taken);
        QFETCH(bool, writable);
        QFETCH(QString, program);
        QFETCH(QString, file);
        QFETCH(int, kind);
        WindowFixture fx(on(449, "12;"));
        const QString folder = fx.env.path(QStringLiteral("Niðurhal"));
        ShowingInto showing(folder);
        // The file gets known contents, so the end of the test can tell whether it was left alone.
        if (!taken.isEmpty()) {
            QFile f(QDir(folder).filePath(taken));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        const QString exe = fx.env.path(QStringLiteral("reiknir"));
        // An empty file will do, since this case only needs something to exist at the path in
        // ExcelPath.
        if (program == QLatin1String("exists")) {
            QFile f(exe);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        if (!program.isEmpty())
            core::setUserSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelPath"), exe);
        // A file where the folder should be, and where the home is: no
        // folder to fall back on either.
        std::optional<HomeAt> homeAt;
        if (!writable) {
            core::userSettings()->setValue(kDownloadsKey, fx.env.path(QStringLiteral("skrá")));
            QFile f(fx.env.path(QStringLiteral("skrá")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The new home lies below "skrá", which is a plain file, so no folder can be made
            // there. The optional is declared outside this block, which keeps the changed home in
            // force until the export has been clicked.
            homeAt.emplace(fx.env.path(QStringLiteral("skrá/heima")));
        }

        core::gNotandanumer = 312;
        auto w = std::make_unique<frmFyrirspurnir>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->faGildi(QStringLiteral("12"), QStringLiteral("Eignir"), QString());
        w->show();
        w->lstvutlistun->AddColumnHeader(QStringLiteral("A"), 1000);
        w->lstvutlistun->Add(QStringLiteral("K0"), QStringLiteral("x"));
        // Queued before the click, because the message holds up the export until it is answered.
        if (kind < 0)
            fx.answerer.pushClick(Ok);
        click(w->Cmdexcel);

        if (kind < 0) {
            QCOMPARE(fx.answerer.shown().size(), 1);
            QCOMPARE(fx.answerer.shown().at(0).title, QStringLiteral("Villa 75"));
            QVERIFY(fx.answerer.shown().at(0).text.startsWith(
                QStringLiteral("Kom upp við að  opna excel.  Ekki tókst að skrifa ")));
            QVERIFY(showing.launched.isEmpty());
            return;
        }
        QCOMPARE(fx.answerer.shown().size(), 0);
        const QString path = QDir(folder).filePath(file);
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(showing.launched.size(), 1);
        const forms::LaunchRequest& r = showing.launched.at(0);
        // With a named program the target is the program and the book is its only argument, in the
        // platform's path notation. Otherwise the target is the book itself.
        if (kind == 1) {
            QCOMPARE(r.kind, forms::LaunchRequest::Kind::Program);
            QCOMPARE(r.target, QFileInfo(exe).absoluteFilePath());
            QCOMPARE(r.arguments, QStringList{QDir::toNativeSeparators(path)});
        } else {
            QCOMPARE(r.kind, forms::LaunchRequest::Kind::Open);
            QCOMPARE(r.target, path);
        }
        if (!taken.isEmpty()) {
            QFile kept(QDir(folder).filePath(taken));
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("x"));
        }
    }

    // "&Skrár" → "Eignir í sveitarfélagi" → "Sækja gögn" → "Setja í Excel":
    // the book lands in the download folder and is opened.
    void exportRoad()
    {
        SampleClient client;
        QVERIFY(client.start());
        ShowingInto showing(client.env.path(QStringLiteral("Niðurhal")));
        frmFyrirspurnir* w = openQueryFromMenu(*client.mat);
        QVERIFY(w);
        fetchReykjavik(*w);
        // The number of rows fixes where the total goes: 40 rows fill workbook rows 3 to 42, so
        // the sum further down is expected in row 43.
        QCOMPARE(w->lstvutlistun->Count(), 40);
        // The user marks "Stærð" numeric and its total, and narrows "Sveitarfélag" shut.
        w->lstvutlistun->SetColumnHeaderTag(5, QStringLiteral("INT"));
        // Sub-item 4 is column 5, "Stærð". Colouring the first row alone is enough to get the
        // total.
        w->lstvutlistun->Item(1)->SetSubItemForeColor(4, QColor(0, 255, 0));
        w->lstvutlistun->SetColumnHeaderWidth(3, 15);
        QVERIFY(w->Cmdexcel->isEnabled());
        click(w->Cmdexcel);
        QVERIFY(client.answerer.checkNoUnexpected());
        QCOMPARE(showing.launched.size(), 1);
        const QString path = showing.launched.at(0).target;
        QCOMPARE(QFileInfo(path).dir().dirName(), QStringLiteral("Niðurhal"));
        const workbook::Workbook b = workbook::Workbook::open(path, nullptr);
        QVERIFY(b.isValid());
        QCOMPARE(b.sheetNames(), QStringList{QStringLiteral("Eignir í sveitarfélagi")});
        QCOMPARE(b.displayText(0, 1, 1), QStringLiteral("Fastanúmer"));
        QCOMPARE(b.displayText(0, 3, 1), QStringLiteral("F2012345"));
        QCOMPARE(b.cell(0, 3, 5).number, 60.4);
        // Column 6 has no INT tag, so this amount became a number by the ordinary rules, not by
        // the column's.
        QCOMPARE(b.cell(0, 3, 6).number, 41374000.0);
        QVERIFY(b.columnHidden(0, 3));
        // Hiding a column must not drop its contents; the text is still there in the hidden one.
        QCOMPARE(b.displayText(0, 3, 3), QStringLiteral("0000 Reykjavíkurborg"));
        QCOMPARE(b.cell(0, 43, 5).formula, QStringLiteral("SUM(E3:E42)"));
        saveScreenshot(*w, QStringLiteral("query-export.png"));

        // The other query's dates go as dates.
        QAction* stig =
            menuItem(*client.mat, QStringLiteral("mnugs"), QStringLiteral("Byggingarstig í vinnslu"));
        QVERIFY(stig && stig->isEnabled());
        stig->trigger();
        frmFyrirspurnir* stigGluggi = nullptr;
        // Two windows of the same class are open by now, so looking one up by type could return
        // the first query. The title tells them apart.
        for (QWidget* x : forms::loadedWindows())
            if (auto* q = qobject_cast<frmFyrirspurnir*>(x); q && q->windowTitle() == u"Byggingarstig í vinnslu")
                stigGluggi = q;
        QVERIFY(stigGluggi);
        // The boxes for the query's values are found by object name, and both have to be set
        // before the data are fetched.
        stigGluggi->findChild<QComboBox*>(QStringLiteral("Gildi1"))->setCurrentIndex(3);
        stigGluggi->findChild<QComboBox*>(QStringLiteral("Gildi2"))->setCurrentIndex(2);
        click(stigGluggi->cmdSaekja);
        QCOMPARE(stigGluggi->lstvutlistun->Count(), 4);
        press(stigGluggi->lstvutlistun, Qt::Key_E, Qt::AltModifier);
        // The first export's launch is still in the list, so the new book is the second entry.
        QCOMPARE(showing.launched.size(), 2);
        const workbook::Workbook dates = workbook::Workbook::open(showing.launched.at(1).target, nullptr);
        QVERIFY(dates.isValid());
        QCOMPARE(dates.numberFormat(0, 3, 5), QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(dates.displayText(0, 3, 5), QStringLiteral("14/10/2026"));
        QCOMPARE(dates.cell(0, 3, 2).type, workbook::WorkbookCell::Type::Text); // "01" stays text
    }
};

// Supplies a main() that creates the QApplication, which must exist before any of these windows is
// built.
QTEST_MAIN(TestQueryExport)
#include "tst_queryexport.moc"
