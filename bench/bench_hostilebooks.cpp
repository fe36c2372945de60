// Hostile workbooks beside the largest book the reader's limits let in, and
// the growth of a book's write from 10,000 to 100,000 rows.
//
// BM_HostileBooks        each hostile book of the trials read (and refused)
//                        as "&Opna Excel" reads it: its time and the peak of
//                        the process's memory while it is read. The
//                        summary prints the worst of them beside the
//                        largest book within the limits; closing-table
//                        lines: the worst hostile book's seconds (goal: at
//                        most 1), the largest book's seconds and
//                        megabytes (goals: at most 3 and 256), and the
//                        longest the interface thread goes unserved while
//                        the readers' link opens the book, as "&Opna Excel"
//                        and the registration table's read do (goal: at
//                        most 1 s): a timer of 5 ms on that thread, and
//                        the longest stretch between its ticks, from the
//                        open's start to its end.
// BM_WorkbookWriteGrowth a book of 10,000 and of 100,000 rows of 8 cells
//                        written through the engine and saved, three runs
//                        of each; the growth exponent log10(t100k / t10k)
//                        is a closing-table line (goal: at most 1.05).
#include "benchsupport.h"
#include "support/testenv.h"
#include "support/workbookfiles.h"
#include "workbook/workbook.h"
#include "workbook/workbooklink.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

const QByteArray kRoot = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
const QByteArray kEntity = "<!DOCTYPE worksheet [<!ENTITY a \"" + QByteArray(4096, 'a') + "\">]>";
const QString kSheet = QStringLiteral("xl/worksheets/sheet1.xml");

// Puts the shared texts `shared` into a book's entries, with the
// workbook's relationship to them.
void addSharedTexts(QMap<QString, QByteArray>& entries, const QByteArray& shared)
{
    entries[QStringLiteral("xl/sharedStrings.xml")] = shared;
    entries[QStringLiteral("xl/_rels/workbook.xml.rels")].replace(
        "</Relationships>", "<Relationship Id=\"rIdTextar\" Type=\"http://schemas.openxmlformats.org/"
                            "officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                            "</Relationships>");
}

// A new book whose first sheet is `sheet`, and whose shared texts, when
// given, are `shared`.
QByteArray book(const QByteArray& sheet, const QByteArray& shared = QByteArray())
{
    QMap<QString, QByteArray> entries = testing::newBookEntries();
    entries[kSheet] = sheet;
    if (!shared.isEmpty())
        addSharedTexts(entries, shared);
    return testing::zipBytes(entries);
}

QByteArray cellsOf(int cells, const QByteArray& text)
{
    QByteArray out;
    out.reserve(qsizetype(cells) * (text.size() + 64));
    for (int i = 0; i < cells; ++i) {
        const QByteArray r = QByteArray::number(i / 20 + 1);
        if (i % 20 == 0)
            out += (i ? "</row><row r=\"" : "<row r=\"") + r + "\">";
        out += "<c t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
    }
    return out + "</row>";
}

QByteArray attributes(int n)
{
    QByteArray row = "<row r=\"1\"";
    row.reserve(qsizetype(n) * 12);
    for (int i = 0; i < n; ++i)
        row += " a" + QByteArray::number(i) + "=\"\"";
    return row + "/>";
}

// A new book whose part `part` (given whole as `bytes`) is named `name`
// instead, and named so by the relationships.
QByteArray bookNamed(const QString& part, const QString& name, const QByteArray& bytes)
{
    QMap<QString, QByteArray> entries = testing::newBookEntries();
    if (part == QLatin1String("xl/sharedStrings.xml"))
        addSharedTexts(entries, bytes);
    else
        entries[part] = bytes;
    testing::renamePart(entries, part, name);
    return testing::zipBytes(entries);
}

// The new book's own part, `from` in it made `to`.
QByteArray changed(const QString& part, const QByteArray& from, const QByteArray& to)
{
    return testing::newBookEntries().value(part).replace(from, to);
}

struct HostileBook {
    const char* name;
    QByteArray (*make)();
};

// The trials' reproducers, full size.
const HostileBook kHostile[] = {
    {"an entity in one cell, 400 M characters",
     [] {
         return book(kEntity + kRoot + "<sheetData>" + cellsOf(1, QByteArray("&a;").repeated(100000)) +
                     "</sheetData></worksheet>");
     }},
    {"199,980 cells of 8 entity references",
     [] {
         return book(kEntity + kRoot + "<sheetData>" + cellsOf(199980, QByteArray("&a;").repeated(8)) +
                     "</sheetData></worksheet>");
     }},
    {"10,000 shared texts of an entity",
     [] {
         return book(kRoot + "<sheetData/></worksheet>",
                     kEntity + "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
                         QByteArray("<si><t>&a;</t></si>").repeated(10000) + "</sst>");
     }},
    {"a row attribute of 20,000 entity references",
     [] {
         return book(kEntity + kRoot + "<sheetData><row r=\"1\" ht=\"" + QByteArray("&a;").repeated(20000) +
                     "\"/></sheetData></worksheet>");
     }},
    {"a declaration without entities",
     [] { return book("<!DOCTYPE worksheet>" + kRoot + "<sheetData/></worksheet>"); }},
    {"100,000 attributes on a row",
     [] { return book(kRoot + "<sheetData>" + attributes(100000) + "</sheetData></worksheet>"); }},
    {"1,000,000 attributes on a row",
     [] { return book(kRoot + "<sheetData>" + attributes(1000000) + "</sheetData></worksheet>"); }},
    {"2,000,000 elements deep",
     [] {
         return book(kRoot + "<sheetData/><extLst>" + QByteArray("<x>").repeated(2000000) +
                     QByteArray("</x>").repeated(2000000) + "</extLst></worksheet>");
     }},
    // The same under names without ".xml", which the relationships may give.
    {"10,000 cells of an entity, the sheet named sheet1.bin",
     [] {
         return bookNamed(kSheet, QStringLiteral("xl/worksheets/sheet1.bin"),
                          kEntity + kRoot + "<sheetData>" + cellsOf(10000, "&a;") +
                              "</sheetData></worksheet>");
     }},
    {"199,999 cells of 8 entity references, the sheet named sheet1",
     [] {
         return bookNamed(kSheet, QStringLiteral("xl/worksheets/sheet1"),
                          kEntity + kRoot + "<sheetData>" + cellsOf(199999, QByteArray("&a;").repeated(8)) +
                              "</sheetData></worksheet>");
     }},
    {"199,999 shared texts of an entity, named xl/strings",
     [] {
         return bookNamed(QStringLiteral("xl/sharedStrings.xml"), QStringLiteral("xl/strings"),
                          kEntity +
                              "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
                              QByteArray("<si><t>&a;</t></si>").repeated(199999) + "</sst>");
     }},
    {"an entity in the sheet's name, the workbook named xl/book",
     [] {
         QByteArray part = changed(QStringLiteral("xl/workbook.xml"), "name=\"Sheet1\"",
                                   "name=\"" + QByteArray("&a;").repeated(16000) + "\"");
         part.insert(part.indexOf("<workbook"), kEntity);
         return bookNamed(QStringLiteral("xl/workbook.xml"), QStringLiteral("xl/book"), part);
     }},
    {"an entity in 10,000 formats, the styles named xl/styles",
     [] {
         QByteArray part =
             changed(QStringLiteral("xl/styles.xml"), "<fonts",
                     "<numFmts count=\"10000\">" +
                         QByteArray("<numFmt numFmtId=\"200\" formatCode=\"&a;\"/>").repeated(10000) +
                         "</numFmts><fonts");
         part.insert(part.indexOf("<styleSheet"), kEntity);
         return bookNamed(QStringLiteral("xl/styles.xml"), QStringLiteral("xl/styles"), part);
     }},
    {"10,000 cells in ISO-8859-1, the sheet named sheet1",
     [] {
         QByteArray sheet =
             kRoot + "<sheetData>" + cellsOf(10000, "\xDE\xF3rsgata") + "</sheetData></worksheet>";
         sheet.replace("encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\"");
         return bookNamed(kSheet, QStringLiteral("xl/worksheets/sheet1"), sheet);
     }},
    // Texts past their bounds where they are read.
    {"a formula of 16 million letters",
     [] {
         return book(kRoot + "<sheetData><row r=\"1\"><c r=\"A1\"><f>" + QByteArray("1+").repeated(8000000) +
                     "1</f></c></row></sheetData></worksheet>");
     }},
    {"10,000 cells under a format of 60,000 decimals",
     [] {
         QMap<QString, QByteArray> entries = testing::newBookEntries();
         QByteArray& styles = entries[QStringLiteral("xl/styles.xml")];
         styles.replace("<fonts", "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"0." +
                                      QByteArray(60000, '0') + "\"/></numFmts><fonts");
         styles.replace("</cellXfs>",
                        "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
                        "applyNumberFormat=\"1\"/></cellXfs>");
         QByteArray cells = "<row r=\"1\">";
         for (int i = 0; i < 10000; ++i)
             cells += "<c s=\"1\"><v>" + QByteArray::number(i) + ".5</v></c>";
         entries[kSheet] = kRoot + "<sheetData>" + cells + "</row></sheetData></worksheet>";
         return testing::zipBytes(entries);
     }},
    {"a sheet name of 60,000 letters",
     [] {
         QMap<QString, QByteArray> entries = testing::newBookEntries();
         entries[QStringLiteral("xl/workbook.xml")].replace("name=\"Sheet1\"",
                                                            "name=\"" + QByteArray(60000, 'x') + "\"");
         return testing::zipBytes(entries);
     }},
};

// The largest book the limits let in: 200,000 cells, as many of them
// texts as the parts' 16 MB hold, 160,000 shared texts, a cell of 32,767
// letters, tags of 64 attributes.
QByteArray largestWithinLimits()
{
    QByteArray first = kRoot + "<sheetData>";
    const QByteArray text(104, 'b');
    for (int r = 1; r <= 5000; ++r) {
        first += "<row r=\"" + QByteArray::number(r) + "\"";
        if (r == 1)
            for (int a = 1; a < 64; ++a)
                first += " x" + QByteArray::number(a) + "=\"1\"";
        first += ">";
        for (int c = 0; c < 20; ++c)
            first += "<c t=\"inlineStr\"><is><t>" + (r == 1 && c == 0 ? QByteArray(32767, 'c') : text) + "</t></is></c>";
        first += "</row>";
    }
    first += "</sheetData></worksheet>";
    QByteArray second = kRoot + "<sheetData>";
    for (int r = 1; r <= 5000; ++r) {
        second += "<row r=\"" + QByteArray::number(r) + "\">";
        for (int c = 0; c < 20; ++c)
            second += "<c t=\"s\"><v>" + QByteArray::number((r * 20 + c) % 160000) + "</v></c>";
        second += "</row>";
    }
    second += "</sheetData></worksheet>";
    QByteArray shared = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    for (int i = 0; i < 160000; ++i)
        shared += "<si><t>Texti " + QByteArray::number(i) + ' ' + QByteArray(70, 's') + "</t></si>";
    shared += "</sst>";

    workbook::Workbook b = workbook::Workbook::create();
    b.addSheet(QStringLiteral("Annað"));
    TestEnvironment env;
    const QString path = env.path(QStringLiteral("stor.xlsx"));
    b.save(path, nullptr);
    QMap<QString, QByteArray> entries = testing::zipEntries(path);
    entries[kSheet] = first;
    entries[QStringLiteral("xl/worksheets/sheet2.xml")] = second;
    addSharedTexts(entries, shared);
    return testing::zipBytes(entries);
}

struct ReadCost {
    double seconds = 0, megabytes = 0;
    bool refused = false;
    QString said;
};

// The book as a file in `env`'s folder, as the user would choose it.
QString bookFile(const TestEnvironment& env, const QByteArray& bytes)
{
    const QString path = env.path(QStringLiteral("bok.xlsx"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

// One read of the book as the file the user chose: its time, and the peak
// of the process's memory above what it held before.
ReadCost readCost(const QByteArray& bytes)
{
    TestEnvironment env;
    const QString path = bookFile(env, bytes);
    const double resident0 = bench::startPeak();
    ReadCost cost;
    const auto t0 = bench::Clock::now();
    {
        workbook::WorkbookError e;
        const workbook::Workbook b = workbook::Workbook::open(path, &e);
        cost.seconds = bench::msSince(t0) / 1000;
        cost.refused = !b.isValid();
        cost.said = e.description;
    }
    cost.megabytes = std::max(0.0, bench::residentBytes("VmHWM:") - resident0) / (1024 * 1024);
    return cost;
}

// The longest the interface thread goes without serving its events while the
// readers' link opens the book at `path`, in seconds: a timer ticks every
// 5 ms on it, and the gaps between ticks, from the open's start to its end,
// are what a user would see as a window that does not draw.
double interfaceHeld(const QString& path)
{
    workbook::WorkbookLink link;
    link.open(QStringLiteral("Excel|System"));
    auto last = bench::Clock::now();
    double longest = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, bench::msSince(last));
        last = bench::Clock::now();
    });
    tick.start();
    last = bench::Clock::now();
    const bool read = link.execute(QStringLiteral("[Open(\"%1\")]").arg(path));
    longest = std::max(longest, bench::msSince(last));
    return read ? longest / 1000 : -1;
}

const bench::Figure g_hostile{"BM_HostileBooks/0", "worst hostile book read, s", "nothing (refused at once)",
                              1.0, "s"};
const bench::Figure g_largestTime{"BM_HostileBooks/" + std::to_string(std::size(kHostile)),
                                  "largest book within the limits read, s", "nothing", 3.0, "s"};
const bench::Figure g_largestMemory{"BM_HostileBooks/" + std::to_string(std::size(kHostile)),
                                    "largest book within the limits read, MB", "nothing", 256.0, "MB"};
const bench::Figure g_largestInterface{"BM_HostileBooks/" + std::to_string(std::size(kHostile)),
                                       "largest book within the limits, interface thread held, s",
                                       "nothing (the longest stretch unserved)", 1.0, "s"};

struct Worst {
    ReadCost hostile, largest;
    const char* hostileName = "";
    bool ran = false;
    ~Worst()
    {
        if (!ran)
            return;
        std::printf("\nHostile books: the worst, %s, %.3f s and %.0f MB at its peak; the largest book within "
                    "the limits %.3f s and %.0f MB (%s)\n",
                    hostileName, hostile.seconds, hostile.megabytes, largest.seconds, largest.megabytes,
                    largest.refused ? qPrintable(QStringLiteral("REFUSED: ") + largest.said) : "read whole");
        std::fflush(stdout);
    }
};
Worst g_worst;

void BM_HostileBooks(benchmark::State& state)
{
    const bool largest = state.range(0) == int(std::size(kHostile));
    const QByteArray bytes = largest ? largestWithinLimits() : kHostile[state.range(0)].make();
    state.SetLabel(largest ? "the largest book within the limits" : kHostile[state.range(0)].name);
    ReadCost cost;
    for (auto _ : state) {
        cost = readCost(bytes);
        state.SetIterationTime(cost.seconds);
        if (cost.refused == largest) {
            state.SkipWithError(largest ? "the largest book within the limits was refused"
                                        : "a hostile book was read");
            return;
        }
    }
    state.counters["MB_peak"] = cost.megabytes;
    state.counters["KB_file"] = double(bytes.size()) / 1024;
    g_worst.ran = true;
    if (largest) {
        g_largestTime.recordValue(cost.seconds);
        g_largestMemory.recordValue(cost.megabytes);
        TestEnvironment env;
        const double held = interfaceHeld(bookFile(env, bytes));
        state.counters["s_interface_held"] = held;
        if (held >= 0)
            g_largestInterface.recordValue(held);
        g_worst.largest = cost;
    } else {
        g_hostile.recordValue(cost.seconds);
        if (cost.seconds >= g_worst.hostile.seconds) {
            g_worst.hostile = cost;
            g_worst.hostileName = kHostile[state.range(0)].name;
        }
    }
}

// --- The write's growth ------------------------------------------------------------------------

// A book of `rows` rows of 8 cells (texts, numbers, a date) written through
// the engine and saved; its milliseconds.
double writeBook(int rows, const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("vaxtar.xlsx"));
    const auto t0 = bench::Clock::now();
    workbook::Workbook b = workbook::Workbook::create();
    for (int r = 1; r <= rows; ++r) {
        b.setText(0, r, 1, QStringLiteral("F%1").arg(2012345 + r));
        b.setText(0, r, 2, QStringLiteral("Melavegur %1, íbúð 0101").arg(r % 90));
        b.setText(0, r, 3, QStringLiteral("0000 Reykjavíkurborg"));
        b.setNumber(0, r, 4, 20 + r % 300 + 0.5, QStringLiteral("#,##0.0"));
        b.setNumber(0, r, 5, 1000 + r % 900);
        b.setNumber(0, r, 6, 41374000 + r);
        b.setNumber(0, r, 7, 45000 + r % 28, QStringLiteral("dd.mm.yyyy"));
        b.setText(0, r, 8, QStringLiteral("05"));
    }
    // Saved as a query result is, for the spreadsheet program: a book of
    // 800,000 cells is past what the reader takes back.
    const bool saved = b.save(path, nullptr, true, workbook::Workbook::ReadBy::Spreadsheet);
    const double ms = bench::msSince(t0);
    QFile::remove(path);
    return saved ? ms : -1;
}

const bench::Figure g_growth{"BM_WorkbookWriteGrowth", "workbook write 10,000 -> 100,000 rows",
                             "rows grown tenfold", 1.05, "exponent"};

void BM_WorkbookWriteGrowth(benchmark::State& state)
{
    TestEnvironment env;
    double small = 0, large = 0;
    for (auto _ : state) {
        small = writeBook(10000, env.folder());
        large = writeBook(100000, env.folder());
        if (small <= 0 || large <= 0) {
            state.SkipWithError("a book was not saved");
            return;
        }
        state.SetIterationTime((small + large) / 1000);
    }
    const double exponent = std::log10(large / small);
    state.counters["ms_10k"] = small;
    state.counters["ms_100k"] = large;
    state.counters["exponent"] = exponent;
    g_growth.recordValue(exponent);
}

} // namespace

BENCHMARK(BM_HostileBooks)
    ->DenseRange(0, int(std::size(kHostile)))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_WorkbookWriteGrowth)->Apply([](benchmark::internal::Benchmark* b) { bench::repeatedRuns(b, 3); });
