// Filling 100,000 rows x 18 columns through the spreadsheet grid, beside a
// bare QTableWidget filled with the same texts and beside reading the same
// reply rows alone.
//
// BM_BareTableFill         the baseline: a QTableWidget item per cell, from texts already split
// BM_SpreadGridFill        the grid from the same texts, cell by cell (SetText)
// BM_SpreadGridFillByRowCol  the same through Row, Col and Text
// BM_SpreadGridRowTexts    the grid from the same texts, a row at a time (setRowTexts)
// BM_ReplyRead             the rows of a scripted reply read alone
// BM_ReplyGridFill         read into the grid as a list window does: the column
//                          table's fill, each row handed whole to the grid
// BM_ReplyBareFill         read, each field of each row put into a bare QTableWidget
// BM_ReplyFillsSideBySide  the three in turn within one run, from a server
//                          that replays the reply's bytes; counters read_ms,
//                          grid_ms, bare_ms and the ratios
// BM_FillGridAgainstRowCopy  the grid's fill against the whole-row copy: the
//                          same reply read by the text reader, each row copied
//                          once with its 18 field ends into rows as a plain
//                          store keeps them; 100,000 rows and the first 1,000
//                          (the bare table's fill between them would leave its
//                          heap to both)
// BM_ByteReaderAgainstText the rows and field ends of the same reply read as
//                          bytes, as the grid's fill reads them, against read
//                          as text
// BM_FirstFillFreshProcess each of the three as the first thing a fresh
//                          process does (a child process per run), from the
//                          server that replays the reply's bytes: time, and
//                          the heap the rows leave behind per cell above the
//                          cells' own text
//
// The summary at the end prints the median of the repetitions.
#include "bench/benchsupport.h"
#include "bench/replayserver.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/rowdecoding.h"
#include "grid/gridcolumns.h"
#include "grid/spreadgrid.h"
#include "support/connectedclient.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace {

constexpr int Rows = 100000;
constexpr int Cols = 18;
constexpr int ListRequest = 777;
// The same list's first 1,000 rows.
constexpr int ShortRows = 1000;
constexpr int ShortListRequest = 778;
constexpr int ReadSize = 1024;
constexpr int Repetitions = 5;
const QString ListRequestText = QStringLiteral("1000;");

using bench::Clock;
using bench::median;
using bench::msSince;

// The texts of a list as the server sends them: numbers, names, codes, dates.
QString field(int r, int c)
{
    switch (c % 6) {
    case 0:
        return QString::number(100000 + r);
    case 1:
        return QStringLiteral("Þórsgata %1").arg(r % 97 + 1);
    case 2:
        return QStringLiteral("%1,5").arg(r % 300);
    case 3:
        return QStringLiteral("Íbúð á %1. hæð").arg(r % 5);
    case 4:
        return QStringLiteral("0101%1").arg(2000 + r % 25);
    default:
        return QStringLiteral("Guðrún Ólafsdóttir");
    }
}

const std::vector<QStringList>& texts()
{
    static const std::vector<QStringList> rows = [] {
        std::vector<QStringList> all;
        all.reserve(Rows);
        for (int r = 0; r < Rows; ++r) {
            QStringList row;
            row.reserve(Cols);
            for (int c = 0; c < Cols; ++c)
                row << field(r, c);
            all.push_back(row);
        }
        return all;
    }();
    return rows;
}

std::unique_ptr<QTableWidget> newBare()
{
    auto table = std::make_unique<QTableWidget>();
    table->setColumnCount(Cols);
    return table;
}

std::unique_ptr<grid::SpreadGrid> newGrid()
{
    return std::make_unique<grid::SpreadGrid>(0, Cols);
}

// --- Filling from texts already split --------------------------------------------

void fillBare(QTableWidget& table)
{
    const auto& rows = texts();
    table.setRowCount(Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            table.setItem(r, c, new QTableWidgetItem(rows[size_t(r)].at(c)));
}

// As a list window fills its grid cell by cell: repainting off.
void fillGrid(grid::SpreadGrid& grid)
{
    const auto& rows = texts();
    grid::SpreadGrid::Fill fill(grid);
    grid.setMaxRows(Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            grid.SetText(c + 1, r + 1, rows[size_t(r)].at(c));
}

// The same through the current cell, as the windows' algorithms read.
void fillGridByRowCol(grid::SpreadGrid& grid)
{
    const auto& rows = texts();
    grid::SpreadGrid::Fill fill(grid);
    grid.setMaxRows(Rows);
    for (int r = 0; r < Rows; ++r) {
        grid.setRow(r + 1);
        for (int c = 0; c < Cols; ++c) {
            grid.setCol(c + 1);
            grid.setText(rows[size_t(r)].at(c));
        }
    }
}

void fillGridByRow(grid::SpreadGrid& grid)
{
    const auto& rows = texts();
    grid::SpreadGrid::Fill fill(grid);
    grid.setMaxRows(Rows);
    for (int r = 0; r < Rows; ++r)
        grid.setRowTexts(r + 1, rows[size_t(r)]);
}

// Times one fill of a fresh widget per round; making and dropping the widget
// is not timed.
template <class Make, class Fill> void timeFills(benchmark::State& state, Make make, Fill fill)
{
    if (!bench::haveWidgets(state))
        return;
    texts();
    for (auto _ : state) {
        state.PauseTiming();
        auto widget = make();
        state.ResumeTiming();
        fill(*widget);
        state.PauseTiming();
        widget.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void BM_BareTableFill(benchmark::State& state)
{
    timeFills(state, newBare, fillBare);
}

void BM_SpreadGridFill(benchmark::State& state)
{
    timeFills(state, newGrid, fillGrid);
}

void BM_SpreadGridFillByRowCol(benchmark::State& state)
{
    timeFills(state, newGrid, fillGridByRowCol);
}

void BM_SpreadGridRowTexts(benchmark::State& state)
{
    timeFills(state, newGrid, fillGridByRow);
}

// --- Filling from a scripted reply ------------------------------------------------

QString scenario()
{
    QString text;
    text.reserve((Rows + ShortRows) * 260);
    for (const auto& [request, rows] :
         {std::pair{ListRequest, Rows}, std::pair{ShortListRequest, ShortRows}}) {
        text += QStringLiteral("request %1 any\n").arg(request);
        for (int r = 0; r < rows; ++r) {
            text += QStringLiteral("  row ");
            for (int c = 0; c < Cols; ++c)
                text += field(r, c) + QLatin1Char(';');
            text += QLatin1Char('\n');
        }
    }
    return text;
}

int requestFor(int rows)
{
    return rows == ShortRows ? ShortListRequest : ListRequest;
}

// The list's rows as the server sends them.
std::vector<QByteArray> replyRows(int rows)
{
    std::vector<QByteArray> all;
    all.reserve(size_t(rows));
    for (int r = 0; r < rows; ++r) {
        QString row;
        for (int c = 0; c < Cols; ++c)
            row += field(r, c) + QLatin1Char(';');
        all.push_back(connector::toCodePage(row));
    }
    return all;
}

// The scripted server with the list and the client's connection to it, and
// the same replies from a server that replays them: the fills side by side
// read from that one, so that the server's work hides none of the client's.
struct ReplySource : bench::ScriptedSource {
    ReplySource()
        : ScriptedSource(scenario()),
          replay(env, {{ListRequest,
                        bench::payloadFor(ListRequest, ListRequestText, replyRows(Rows), core::gRadafjoldi)},
                       {ShortListRequest, bench::payloadFor(ShortListRequest, ListRequestText,
                                                            replyRows(ShortRows), core::gRadafjoldi)}})
    {
        core::gTengingarNumer = client->handle(); // the scripted connection stays the current one
    }
    bench::ReplayConnection replay;
};

std::unique_ptr<ReplySource> g_source;

void dropSource()
{
    g_source.reset();
}

ReplySource& source()
{
    if (!g_source) {
        g_source = std::make_unique<ReplySource>();
        qAddPostRoutine(dropSource); // before the application goes
    }
    return *g_source;
}

// The list's columns, one for each reply field, as a window describes them.
grid::GridColumns listColumns()
{
    static const std::vector<grid::GridColumn> columns = [] {
        std::vector<grid::GridColumn> all;
        for (int c = 0; c < Cols; ++c)
            all.push_back({.header = QStringLiteral("Dálkur %1").arg(c + 1),
                           .kind = c % 6 == 2   ? int(grid::SpreadGrid::CellTypeFloat)
                                   : c % 6 == 4 ? int(grid::SpreadGrid::CellTypeDate)
                                                : int(grid::SpreadGrid::CellTypeEdit),
                           .field = c + 1});
        return all;
    }();
    return columns;
}

std::unique_ptr<grid::SpreadGrid> newListGrid()
{
    auto grid = newGrid();
    grid::setUpGrid(*grid, listColumns());
    return grid;
}

// Sends the list request of `rows` rows and hands every row read to `take`;
// the number of rows.
template <class Take> int readReply(int16_t handle, Take&& take, int rows = Rows)
{
    core::gTengingarNumer = handle;
    core::Reply reply(requestFor(rows), ListRequestText, core::gRadafjoldi, ReadSize);
    if (!reply.ok())
        return -1;
    int read = 0;
    for (const core::ReplyRow& row : reply) {
        take(row);
        ++read;
    }
    return read;
}

int readOnly(int16_t handle, int rows = Rows)
{
    return readReply(
        handle, [](const core::ReplyRow& row) { benchmark::DoNotOptimize(row.line().constData()); }, rows);
}

// As a list window fills its grid: the column table's fill, each row whole.
int readIntoGrid(int16_t handle, grid::SpreadGrid& grid, int rows = Rows)
{
    core::gTengingarNumer = handle;
    core::Reply reply(requestFor(rows), ListRequestText, core::gRadafjoldi, ReadSize);
    return reply.ok() ? grid::fillGrid(grid, listColumns(), reply) : -1;
}

// A bare table needs one string per cell.
int readIntoBare(int16_t handle, QTableWidget& table, int rows = Rows)
{
    int r = 0;
    return readReply(
        handle,
        [&](const core::ReplyRow& row) {
            table.setRowCount(r + 1);
            for (int c = 0; c < Cols; ++c)
                table.setItem(r, c, new QTableWidgetItem(row.text(c + 1)));
            ++r;
        },
        rows);
}

// A row as a plain store keeps it: its text, a copy of its own, and where
// each of its fields ends (a row is read 1,024 characters at the most).
struct StoredRow {
    QString text;
    std::array<quint16, Cols> ends{};
};

// The fill's yardstick: the reply read by the text reader, each row copied
// once with its field ends into the store.
int copyRows(int16_t handle, std::vector<StoredRow>& store, int rows = Rows)
{
    return readReply(
        handle,
        [&store](const core::ReplyRow& row) {
            const std::span<const qsizetype> ends = row.fieldEnds();
            const QString& line = row.line();
            StoredRow& kept = store.emplace_back();
            kept.text = QString(line.constData(), line.size());
            std::transform(ends.begin(), ends.begin() + std::min(ends.size(), size_t(Cols)), kept.ends.begin(),
                           [](qsizetype end) { return quint16(end); });
        },
        rows);
}

// Every row of the reply and each of its fields, read as bytes where they
// are the row's text (as the grid's fill reads them) or as text.
int readFields(int16_t handle, bool asBytes, int rows = Rows)
{
    core::gTengingarNumer = handle;
    core::Reply reply(requestFor(rows), ListRequestText, core::gRadafjoldi, ReadSize);
    if (!reply.ok())
        return -1;
    if (asBytes)
        reply.asBytes();
    int read = 0;
    for (const core::ReplyRow& row : reply) {
        for (int f = 1; f <= Cols; ++f) {
            QAnyStringView field = row.field(f);
            benchmark::DoNotOptimize(field);
        }
        ++read;
    }
    return read;
}

void BM_ReplyRead(benchmark::State& state)
{
    const int16_t handle = source().client->handle();
    for (auto _ : state)
        if (readOnly(handle) != Rows)
            state.SkipWithError("reading failed");
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_ReplyGridFill(benchmark::State& state)
{
    const int16_t handle = source().client->handle();
    auto fill = [handle, &state](grid::SpreadGrid& grid) {
        if (readIntoGrid(handle, grid) != Rows)
            state.SkipWithError("reading failed");
    };
    timeFills(state, newListGrid, fill);
}

void BM_ReplyBareFill(benchmark::State& state)
{
    const int16_t handle = source().client->handle();
    auto fill = [handle, &state](QTableWidget& table) {
        if (readIntoBare(handle, table) != Rows)
            state.SkipWithError("reading failed");
    };
    timeFills(state, newBare, fill);
}

// The figures of every repetition, for the medians of the summary.
std::map<std::string, std::vector<double>> g_runs;

const bench::Figure g_fill100k{"BM_FillGridAgainstRowCopy/" + std::to_string(Rows),
                               "fillGrid from a reply, 100,000 x 18",
                               "the text reader's rows copied with their ends", 2.0};
const bench::Figure g_fill1k{"BM_FillGridAgainstRowCopy/" + std::to_string(ShortRows),
                             "fillGrid from a reply, 1,000 x 18",
                             "the text reader's rows copied with their ends", 2.0};
const bench::Figure g_byteReader{"BM_ByteReaderAgainstText", "the grid's byte reader, 100,000 x 18",
                                 "the text reader, rows and field ends", 1.0};
const bench::Figure g_rowTexts{"BM_RowTextsAgainstCells", "whole rows (setRowTexts), 100,000 x 18",
                               "the same texts cell by cell (SetText)", 1.0};
const bench::Figure g_firstFill{"BM_FirstFillFreshProcess", "fillGrid of 100,000 x 18, a fresh process",
                                "(its own time)", 500, "ms"};
const bench::Figure g_gridBytes{"BM_FirstFillFreshProcess", "grid heap, 100,000 x 18",
                                "(held by the grid's cells, text included)", 20, "B a cell"};

// Reading alone, reading into the grid and reading into a bare table in
// turn within one run, so drift of the machine hits all alike. Each fill
// starts from a fresh widget, dropped before the next one, and the order
// turns every round: a fill that comes after another one reuses the memory
// that one gave back.
void BM_ReplyFillsSideBySide(benchmark::State& state)
{
    if (!bench::haveWidgets(state))
        return;
    const int16_t handle = source().replay.use();
    const int rows = int(state.range(0));
    double read = 0, grid = 0, bare = 0;
    bool whole = true;
    auto timeRead = [&] {
        const auto t0 = Clock::now();
        whole = readOnly(handle, rows) == rows && whole;
        read += msSince(t0);
    };
    auto timeGrid = [&] {
        auto g = newListGrid();
        const auto t0 = Clock::now();
        whole = readIntoGrid(handle, *g, rows) == rows && whole;
        grid += msSince(t0);
    };
    auto timeBare = [&] {
        auto b = newBare();
        const auto t0 = Clock::now();
        whole = readIntoBare(handle, *b, rows) == rows && whole;
        bare += msSince(t0);
    };
    int round = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        switch (round++ % 3) {
        case 0:
            timeRead(), timeGrid(), timeBare();
            break;
        case 1:
            timeGrid(), timeBare(), timeRead();
            break;
        default:
            timeBare(), timeRead(), timeGrid();
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    if (!whole) {
        state.SkipWithError("a fill did not fill every row");
        return;
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    read /= n, grid /= n, bare /= n;
    state.counters["read_ms"] = read;
    state.counters["grid_ms"] = grid;
    state.counters["bare_ms"] = bare;
    state.counters["grid/read"] = read > 0 ? grid / read : 0;
    state.counters["grid/bare"] = bare > 0 ? grid / bare : 0;
    g_runs["read_ms"].push_back(read);
    g_runs["grid_ms"].push_back(grid);
    g_runs["bare_ms"].push_back(bare);
    g_runs["grid/read"].push_back(read > 0 ? grid / read : 0);
    g_runs["grid/bare"].push_back(bare > 0 ? grid / bare : 0);
}

// The closing table's fillGrid figures: the column table's fill of a fresh
// grid against the whole-row copy of the same replayed reply into a fresh
// store, the order turning every round. Making the grid or the store and
// dropping it are not timed.
void BM_FillGridAgainstRowCopy(benchmark::State& state)
{
    if (!bench::haveWidgets(state))
        return;
    const int16_t handle = source().replay.use();
    const int rows = int(state.range(0));
    std::unique_ptr<grid::SpreadGrid> g;
    std::vector<StoredRow> store;
    const auto times = bench::sideBySide(
        state,
        [&] {
            g = newListGrid();
            const double ms = bench::timed([&] { return readIntoGrid(handle, *g, rows) == rows; });
            g.reset();
            return ms;
        },
        [&] {
            const double ms = bench::timed([&] { return copyRows(handle, store, rows) == rows; });
            std::vector<StoredRow>().swap(store);
            return ms;
        },
        "a fill did not fill every row");
    if (times)
        bench::showSides(state, *times, "grid_ms", "copy_ms", rows == ShortRows ? &g_fill1k : &g_fill100k);
}

// The closing table's figure of the grid's reader: every row and field of
// the same replayed reply read as bytes, as the grid's fill reads them,
// against read as text, the order turning every round.
void BM_ByteReaderAgainstText(benchmark::State& state)
{
    const int16_t handle = source().replay.use();
    const auto times = bench::sideBySide(
        state, [&] { return bench::timed([&] { return readFields(handle, true) == Rows; }); },
        [&] { return bench::timed([&] { return readFields(handle, false) == Rows; }); },
        "a reader did not read every row");
    if (times)
        bench::showSides(state, *times, "bytes_ms", "text_ms", &g_byteReader);
}

// Whole rows through setRowTexts(QStringList) against the same texts cell
// by cell through SetText, each into a fresh grid, the order turning.
void BM_RowTextsAgainstCells(benchmark::State& state)
{
    if (!bench::haveWidgets(state))
        return;
    texts();
    const auto times = bench::sideBySide(
        state,
        [] {
            auto g = newGrid();
            return bench::timed([&g] {
                fillGridByRow(*g);
                return true;
            });
        },
        [] {
            auto g = newGrid();
            return bench::timed([&g] {
                fillGrid(*g);
                return true;
            });
        },
        "");
    bench::showSides(state, *times, "rowtexts_ms", "settext_ms", &g_rowTexts);
    g_runs["rowtexts_ms"].push_back(times->first);
    g_runs["settext_ms"].push_back(times->second);
    g_runs["rowtexts/settext"].push_back(times->ratio());
}

// --- The first fill in a fresh process ------------------------------------------------

// Bytes the heap hands out now, over all arenas.
double heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks) + double(m.hblkhd);
}

// The first fill of a fresh process, as one line of figures; runs in a child.
// It reads from the replaying server, as the other fills' figures do: the
// scripted server serving 100,000 rows inside the child would be timed as
// the client's own work.
// What the set-up (the server's list) left free is given back first, so the
// fill finds no memory of an earlier one to reuse, and the peak is counted
// from there.
int firstFill(const QString& kind)
{
    ReplySource src;
    const int16_t handle = src.replay.use();
    auto grid = newListGrid();
    auto bare = newBare();
    // What the cells hold: two bytes per character of their texts, as a QString keeps them.
    double textBytes = 0;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            textBytes += 2.0 * double(field(r, c).size());

    const double resident0 = bench::startPeak();
    const auto t0 = Clock::now();
    int rows = 0;
    if (kind == QLatin1String("grid"))
        rows = readIntoGrid(handle, *grid);
    else if (kind == QLatin1String("bare"))
        rows = readIntoBare(handle, *bare);
    else
        rows = readOnly(handle);
    const double ms = msSince(t0);
    const double peak = bench::residentBytes("VmHWM:") - resident0;
    // What the widget holds: the heap it gives back when it goes.
    const double filled = heapInUse();
    grid.reset();
    bare.reset();
    const double held = filled - heapInUse();
    std::printf("rows=%d ms=%.1f held=%.0f peak=%.0f text=%.0f\n", rows, ms, held, peak, textBytes);
    return rows == Rows ? 0 : 1;
}

struct ChildFigures {
    double ms = 0;
    double held = 0;
    double peak = 0;
    double text = 0;
};

bool runChild(const QString& kind, ChildFigures& out)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--grid-first-fill=") + kind});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return false;
    const QString line = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    for (const QString& pair : line.split(QLatin1Char(' '))) {
        const QString key = pair.section(QLatin1Char('='), 0, 0);
        const double value = bench::parseFigure(pair.section(QLatin1Char('='), 1));
        if (key == QLatin1String("ms"))
            out.ms = value;
        else if (key == QLatin1String("held"))
            out.held = value;
        else if (key == QLatin1String("peak"))
            out.peak = value;
        else if (key == QLatin1String("text"))
            out.text = value;
    }
    return out.text > 0;
}

void BM_FirstFillFreshProcess(benchmark::State& state)
{
    constexpr double Cells = double(Rows) * Cols;
    std::map<std::string, double> f;
    for (auto _ : state) {
        ChildFigures read, grid, bare;
        if (!runChild(QStringLiteral("read"), read) || !runChild(QStringLiteral("grid"), grid) ||
            !runChild(QStringLiteral("bare"), bare)) {
            state.SkipWithError("child process failed");
            return;
        }
        f = {{"first read_ms", read.ms},
             {"first grid_ms", grid.ms},
             {"first bare_ms", bare.ms},
             {"text B/cell", grid.text / Cells},
             {"grid B/cell", grid.held / Cells},
             {"bare B/cell", bare.held / Cells},
             {"read peak B/cell", read.peak / Cells},
             {"grid peak B/cell", grid.peak / Cells},
             {"bare peak B/cell", bare.peak / Cells}};
        state.SetIterationTime((read.ms + grid.ms + bare.ms) / 1000);
        g_firstFill.recordValue(grid.ms);
        g_gridBytes.recordValue(grid.held / Cells);
    }
    state.counters["read_ms"] = f["first read_ms"];
    state.counters["grid_ms"] = f["first grid_ms"];
    state.counters["bare_ms"] = f["first bare_ms"];
    state.counters["grid_B_per_cell"] = f["grid B/cell"];
    state.counters["bare_B_per_cell"] = f["bare B/cell"];
    for (const auto& [key, value] : f)
        g_runs[key].push_back(value);
}

void repeated(benchmark::internal::Benchmark* b)
{
    bench::repeatedRuns(b, Repetitions);
}

BENCHMARK(BM_BareTableFill)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5);
BENCHMARK(BM_SpreadGridFill)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5);
BENCHMARK(BM_SpreadGridFillByRowCol)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5);
BENCHMARK(BM_SpreadGridRowTexts)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5);
BENCHMARK(BM_ReplyRead)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5);
BENCHMARK(BM_ReplyGridFill)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5);
BENCHMARK(BM_ReplyBareFill)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5);
BENCHMARK(BM_ReplyFillsSideBySide)->Apply(repeated)->Arg(Rows)->Iterations(3);
BENCHMARK(BM_FillGridAgainstRowCopy)->Apply(repeated)->Arg(Rows)->Iterations(6);
BENCHMARK(BM_FillGridAgainstRowCopy)->Apply(repeated)->Arg(ShortRows)->Iterations(200);
BENCHMARK(BM_ByteReaderAgainstText)->Apply(repeated)->Iterations(6);
BENCHMARK(BM_RowTextsAgainstCells)->Apply(repeated)->Iterations(2);
BENCHMARK(BM_FirstFillFreshProcess)->Apply(repeated);

// Prints the comparison once the runs are over: the median of the repetitions.
struct Summary {
    ~Summary()
    {
        auto m = [](const char* key) {
            const auto it = g_runs.find(key);
            return it == g_runs.end() ? 0.0 : median(it->second);
        };
        auto reps = [](const char* key) {
            const auto it = g_runs.find(key);
            return it == g_runs.end() ? 0 : int(it->second.size());
        };
        if (reps("read_ms") > 0) {
            std::printf("\nGrid fill from a reply, %d rows x %d columns, warm process (median of %d):\n",
                        Rows, Cols, reps("read_ms"));
            std::printf("%-34s %10.1f ms\n", "reading the rows alone", m("read_ms"));
            std::printf("%-34s %10.1f ms\n", "reading into SpreadGrid", m("grid_ms"));
            std::printf("%-34s %10.1f ms\n", "reading into a bare QTableWidget", m("bare_ms"));
            std::printf("%-34s %10.2f\n", "ratio SpreadGrid / reading", m("grid/read"));
            std::printf("%-34s %10.2f\n", "ratio SpreadGrid / QTableWidget", m("grid/bare"));
        }
        if (reps("rowtexts_ms") > 0) {
            std::printf("\nWhole rows against cells, %d rows x %d columns (median of %d):\n", Rows, Cols,
                        reps("rowtexts_ms"));
            std::printf("%-34s %10.1f ms\n", "setRowTexts(QStringList)", m("rowtexts_ms"));
            std::printf("%-34s %10.1f ms\n", "SetText cell by cell", m("settext_ms"));
            std::printf("%-34s %10.2f\n", "ratio rows / cells", m("rowtexts/settext"));
        }
        if (reps("first grid_ms") > 0) {
            const double text = m("text B/cell"), grid = m("grid B/cell"), bare = m("bare B/cell");
            std::printf("\nFirst fill in a fresh process (median of %d):\n", reps("first grid_ms"));
            std::printf("%-34s %10.1f ms\n", "reading the rows alone", m("first read_ms"));
            std::printf("%-34s %10.1f ms\n", "reading into SpreadGrid", m("first grid_ms"));
            std::printf("%-34s %10.1f ms\n", "reading into a bare QTableWidget", m("first bare_ms"));
            std::printf("%-34s %10.2f\n", "ratio SpreadGrid / reading",
                        m("first grid_ms") / m("first read_ms"));
            std::printf("%-34s %10.2f\n", "ratio SpreadGrid / QTableWidget",
                        m("first grid_ms") / m("first bare_ms"));
            // The list's texts are all Latin-1: a character is two bytes in a
            // QString, one in the grid's rows.
            std::printf("Memory per cell; the cells' text is %.1f characters (%.1f B in QStrings):\n",
                        text / 2, text);
            std::printf("%-34s %10.1f B, %.1f B besides one byte a character\n", "held by SpreadGrid", grid,
                        grid - text / 2);
            std::printf("%-34s %10.1f B, %.1f B besides the QStrings' text\n", "held by a bare QTableWidget",
                        bare, bare - text);
            std::printf("%-34s %10.1f B / %.1f B / %.1f B\n", "peak growth: reading, grid, bare",
                        m("read peak B/cell"), m("grid peak B/cell"), m("bare peak B/cell"));
        }
    }
} g_summary;

} // namespace

// The child's side of BM_FirstFillFreshProcess; main() calls it for
// "--grid-first-fill=<read|grid|bare>".
int gridFirstFill(const QString& kind)
{
    return firstFill(kind);
}
