// The workbook module at the size of a large query result: 10,000 rows of 8
// columns.
//
// BM_WorkbookWrite  "Setja í Excel" on a query window holding the rows: the
//                   cell rules, the book written and saved in the download
//                   folder (the launch is recorded, nothing is started)
// BM_ExportGrowth   the same of 10,000 rows and of 100,000 in turn: how the
//                   time grows with the rows, as the exponent of the ten
//                   times as many rows (1: in step with them), a figure of
//                   the closing table
// BM_WorkbookRead   that book read again and every sheet row asked for
//                   through the readers' link, as display texts
// BM_WorkbookLimits books far past the reader's limits, each refused: the
//                   time of one refusal; the slowest of them is a figure of
//                   the closing table (goal: under a second)
// BM_RowRequestsAgainstCells
//                   the 10,003 row requests of that book through the
//                   readers' link beside the same rows' cells read from
//                   the workbook module with their shown texts; a line of
//                   the closing table (goal at most 1.2)
// BM_ExportAgainstDirectWrite
//                   "Setja í Excel" beside its yardstick, the workbook
//                   module writing the same typed cells directly and saving
//                   them; counters export_ms, direct_ms and ratio, and a
//                   line of the closing table (goal at most 1.3)
#include "benchsupport.h"
#include "core/textroutines.h"
#include "forms/launcher.h"
#include "grid/listview.h"
#include "reports/frmFyrirspurnir.h"
#include "reports/queryexport.h"
#include "support/testenv.h"
#include "support/workbookfiles.h"
#include "workbook/workbook.h"
#include "workbook/workbooklink.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int Rows = 10000;
constexpr int Cols = 8;

const QString kDownloadsKey = QStringLiteral(
    "Software/Microsoft/Windows/CurrentVersion/Explorer/User Shell Folders/{374DE290-123F-4565-9164-39C4925E467B}");

// A query window with the rows: numbers, decimals, dates, texts, a
// numeric column with its total mark.
std::unique_ptr<reports::frmFyrirspurnir> resultWindow(int rows = Rows)
{
    auto w = std::make_unique<reports::frmFyrirspurnir>();
    w->setWindowTitle(QStringLiteral("Eignir í sveitarfélagi"));
    grid::ListView& list = *w->lstvutlistun;
    for (int c = 1; c <= Cols; ++c)
        list.AddColumnHeader(QStringLiteral("Dálkur %1").arg(c), 1000);
    list.SetColumnHeaderTag(6, QStringLiteral("INT"));
    QList<grid::ListItem*> items;
    items.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        grid::ListItem* item = grid::ListView::MakeItem(QStringLiteral("K%1").arg(r), QStringLiteral("F%1").arg(2012345 + r));
        item->SetSubItem(1, QStringLiteral("Melavegur %1, íbúð 0101").arg(r % 90));
        item->SetSubItem(2, QStringLiteral("0000 Reykjavíkurborg"));
        item->SetSubItem(3, QStringLiteral("%1,%2").arg(20 + r % 300).arg(r % 10));
        item->SetSubItem(4, QStringLiteral("%1.%2").arg(1 + r % 9).arg(100 + r % 900));
        item->SetSubItem(5, QString::number(41374000 + r));
        item->SetSubItem(6, QStringLiteral("%1/05/2025 10:30:00").arg(1 + r % 28, 2, 10, QLatin1Char('0')));
        item->SetSubItem(7, QStringLiteral("05"));
        item->SetSubItemTag(5, QStringLiteral("Þ"));
        if (r == 0)
            item->SetSubItemForeColor(5, QColor(0, 255, 0));
        items << item;
    }
    list.AddItems(items);
    return w;
}

struct Showing {
    explicit Showing(const TestEnvironment& env)
    {
        folder = env.path(QStringLiteral("Niðurhal"));
        QDir().mkpath(folder);
        core::userSettings()->setValue(kDownloadsKey, folder);
        forms::setLaunchHandler([this](const forms::LaunchRequest& r) {
            last = r.target;
            return 0;
        });
    }
    ~Showing() { forms::setLaunchHandler(nullptr); }
    QString folder;
    QString last;
};

// The result window's 10,000 rows written by "Setja í Excel": the book's
// path, or empty after the benchmark's error.
QString exportedBook(benchmark::State& state, Showing& showing)
{
    {
        auto w = resultWindow();
        w->KeyraExcel();
    }
    if (showing.last.isEmpty())
        state.SkipWithError("the book was not saved");
    return showing.last;
}

void BM_WorkbookWrite(benchmark::State& state)
{
    TestEnvironment env;
    Showing showing(env);
    auto w = resultWindow();
    for (auto _ : state) {
        w->KeyraExcel();
        state.PauseTiming();
        if (showing.last.isEmpty()) {
            state.SkipWithError("the book was not saved");
            break;
        }
        QFile::remove(showing.last);
        showing.last.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

const bench::Figure g_growth{"BM_ExportGrowth", "\"Setja í Excel\", 10,000 to 100,000 rows",
                             "(the time's exponent in the rows)", 1.05, "exponent"};

// The export of 10,000 rows and of 100,000 in turn, each window made before
// the clock starts; the exponent of the medians' ratio, log10(t100k / t10k).
void BM_ExportGrowth(benchmark::State& state)
{
    TestEnvironment env;
    Showing showing(env);
    auto small = resultWindow(Rows);
    auto large = resultWindow(10 * Rows);
    std::vector<double> smallMs, largeMs;
    const auto exported = [&showing](reports::frmFyrirspurnir& w) {
        const double ms = bench::timed([&] {
            w.KeyraExcel();
            return !showing.last.isEmpty();
        });
        QFile::remove(showing.last);
        showing.last.clear();
        return ms;
    };
    const auto times = bench::sideBySide(
        state,
        [&] {
            const double ms = exported(*large);
            largeMs.push_back(ms);
            return ms;
        },
        [&] {
            const double ms = exported(*small);
            smallMs.push_back(ms);
            return ms;
        },
        "a book was not saved");
    if (!times)
        return;
    const double exponent = std::log10(bench::median(largeMs) / bench::median(smallMs));
    state.counters["rows10k_ms"] = bench::median(smallMs);
    state.counters["rows100k_ms"] = bench::median(largeMs);
    state.counters["exponent"] = exponent;
    g_growth.recordValue(exponent);
}

void BM_WorkbookRead(benchmark::State& state)
{
    TestEnvironment env;
    Showing showing(env);
    if (exportedBook(state, showing).isEmpty())
        return;
    const QString open = QStringLiteral("[Open(\"%1\")]").arg(showing.last);
    for (auto _ : state) {
        workbook::WorkbookLink link;
        link.open(QStringLiteral("Excel|System"));
        link.execute(open);
        link.open(QStringLiteral("Excel|") + link.book().sheetNames().value(0));
        qsizetype characters = 0;
        for (int r = 1; r <= Rows + 3; ++r) {
            link.request(QStringLiteral("R%1C1:R%1C%2").arg(r).arg(Cols));
            characters += link.text().size();
        }
        benchmark::DoNotOptimize(characters);
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

const bench::Figure g_rowRequests{"BM_RowRequestsAgainstCells", "row requests of a workbook, 10,000 x 8",
                                  "the same cells and their shown texts", 1.2};

void BM_RowRequestsAgainstCells(benchmark::State& state)
{
    TestEnvironment env;
    Showing showing(env);
    if (exportedBook(state, showing).isEmpty())
        return;
    workbook::WorkbookLink link;
    link.open(QStringLiteral("Excel|System"));
    link.execute(QStringLiteral("[Open(\"%1\")]").arg(showing.last));
    const QString sheet = link.book().sheetNames().value(0);
    if (!link.open(QStringLiteral("Excel|") + sheet)) {
        state.SkipWithError("the book was not read");
        return;
    }
    const workbook::Workbook& book = link.book();
    const auto requests = [&] {
        return bench::timed([&] {
            qsizetype characters = 0;
            for (int r = 1; r <= Rows + 3; ++r) {
                if (!link.request(QStringLiteral("R%1C1:R%1C%2").arg(r).arg(Cols)))
                    return false;
                characters += link.text().size();
            }
            benchmark::DoNotOptimize(characters);
            return characters > 0;
        });
    };
    const auto cells = [&] {
        return bench::timed([&] {
            qsizetype characters = 0;
            for (int r = 1; r <= Rows + 3; ++r)
                for (int c = 1; c <= Cols; ++c) {
                    const workbook::WorkbookCell cell = book.cell(0, r, c);
                    characters += book.displayText(0, r, c).size() + cell.text.size();
                }
            benchmark::DoNotOptimize(characters);
            return characters > 0;
        });
    };
    const auto times = bench::sideBySide(state, requests, cells, "a row was not read");
    if (!times)
        return;
    bench::showSides(state, *times, "requests_ms", "cells_ms", &g_rowRequests);
}

// The yardstick of the export: the same cells, already typed, written by
// the workbook module and saved, as the export does after its cell rules.
struct DirectWrite {
    explicit DirectWrite(const reports::frmFyrirspurnir& w, const QString& folder) : folder(folder)
    {
        const grid::ListView& list = *w.lstvutlistun;
        for (int k = 1; k <= Cols; ++k)
            headings << list.ColumnHeaderAt(k).Text;
        cells.reserve(size_t(Rows) * Cols);
        for (int i = 1; i <= list.Count(); ++i) {
            const grid::ListItem* item = list.Item(i);
            cells.push_back(reports::excelFirstColumn(item->Text()));
            for (int j = 1; j < Cols; ++j)
                cells.push_back(reports::excelCell(item->SubItem(j),
                                                   list.ColumnHeaderTag(j + 1) == QLatin1String("INT"),
                                                   item->SubItemTag(j) == QStringLiteral("Þ")));
        }
    }
    bool operator()() const
    {
        workbook::Workbook book = workbook::Workbook::create();
        book.renameSheet(0, QStringLiteral("Eignir í sveitarfélagi"));
        for (int k = 1; k <= Cols; ++k)
            book.setText(0, 1, k, headings.at(k - 1));
        for (int i = 0; i < Rows; ++i)
            for (int c = 0; c < Cols; ++c) {
                const reports::ExcelCell& cell = cells[size_t(i) * Cols + size_t(c)];
                if (cell.kind == reports::ExcelCell::Kind::Text)
                    book.setText(0, i + 3, c + 1, cell.text);
                else
                    book.setNumber(0, i + 3, c + 1, cell.number, cell.format);
            }
        book.setFormula(0, Rows + 3, 6, QStringLiteral("SUM(F3:F%1)").arg(Rows + 2));
        const QString path = QDir(folder).filePath(QStringLiteral("beint.xlsx"));
        const bool saved = book.save(path, nullptr, true, workbook::Workbook::ReadBy::Spreadsheet);
        QFile::remove(path);
        return saved;
    }
    QString folder;
    QStringList headings;
    std::vector<reports::ExcelCell> cells;
};

const bench::Figure g_export{"BM_ExportAgainstDirectWrite", "\"Setja í Excel\", 10,000 x 8",
                             "the workbook module writing the same cells", 1.3};

void BM_ExportAgainstDirectWrite(benchmark::State& state)
{
    TestEnvironment env;
    Showing showing(env);
    auto w = resultWindow();
    const DirectWrite direct(*w, showing.folder);
    const auto times = bench::sideBySide(
        state,
        [&] {
            const double ms = bench::timed([&] {
                w->KeyraExcel();
                return !showing.last.isEmpty();
            });
            QFile::remove(showing.last);
            showing.last.clear();
            return ms;
        },
        [&] { return bench::timed(direct); }, "a book was not saved");
    if (!times)
        return;
    state.counters["export_ms"] = times->first;
    state.counters["direct_ms"] = times->second;
    state.counters["ratio"] = times->ratio();
    g_export.record(times->first, times->second);
}

struct Bomb {
    const char* name;
    QByteArray (*make)();
};

const Bomb kBombs[] = {
    {"17 million cells", [] { return testing::cellsBomb(17000000); }},
    {"a million cells within the size", [] { return testing::cellsBomb(1000000); }},
    {"a shared text of 250 MB", [] { return testing::sharedTextBomb(qint64(250) << 20); }},
    {"one cell of 250 MB", [] { return testing::longCellBomb(qint64(250) << 20); }},
    {"17 million cells said to be 1 MB", [] { return testing::cellsBomb(17000000, qint64(1) << 20); }},
};

const bench::Figure g_refusal{"BM_WorkbookLimits/" + std::to_string(std::size(kBombs) - 1),
                              "a workbook past the limits refused",
                              "(the slowest of five books, one refusal)", 1000, "ms"};

void BM_WorkbookLimits(benchmark::State& state)
{
    // Each book's median refusal, by book (the library may run a book more
    // than once while it settles its iterations); the slowest goes into the
    // closing table when the last book is done.
    static std::map<int, double> byBook;
    const int at = int(state.range(0));
    const Bomb& bomb = kBombs[at];
    const QByteArray book = bomb.make();
    state.SetLabel(bomb.name);
    std::vector<double> each;
    for (auto _ : state) {
        workbook::WorkbookError e;
        const auto t0 = bench::Clock::now();
        const bool refused =
            !workbook::Workbook::fromData(book, &e).isValid() && e.number == workbook::kWorkbookRefused;
        each.push_back(bench::msSince(t0));
        if (!refused) {
            state.SkipWithError("the book was not refused");
            return;
        }
    }
    byBook[at] = bench::median(each);
    if (at == int(std::size(kBombs)) - 1 && byBook.size() == std::size(kBombs)) {
        double slowest = 0;
        for (const auto& [book, ms] : byBook)
            slowest = std::max(slowest, ms);
        g_refusal.recordValue(slowest);
    }
}

} // namespace

BENCHMARK(BM_ExportAgainstDirectWrite)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::repeatedRuns(b, 3); })
    ->Iterations(3);
BENCHMARK(BM_RowRequestsAgainstCells)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::repeatedRuns(b, 3); })
    ->Iterations(5);
BENCHMARK(BM_WorkbookLimits)
    ->DenseRange(0, int(std::size(kBombs)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_WorkbookWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5);
BENCHMARK(BM_ExportGrowth)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::repeatedRuns(b, 3); })
    ->Iterations(3);
BENCHMARK(BM_WorkbookRead)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5);
