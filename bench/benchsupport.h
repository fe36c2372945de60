#pragma once

// The closing table
// -----------------
// korvale-bench ends with one table: each figure beside its yardstick, the
// median ratio of its repetitions, its goal, whether the goal is met, and
// the line "goals met: N of M". To add a figure, register it once in the
// bench file that measures it, beside the benchmark, with the name of the
// benchmark that measures it (and its arguments, "BM_X/1000", where only
// one of its runs records the figure):
//
//     const bench::Figure g_units{"BM_WorkbenchUnitsAgainstBareTree", "workbench units 729, 3,000 units",
//                                 "a bare QTreeWidget with the same items", 1.3};
//
// and record it once per repetition, with the figure's and the yardstick's
// milliseconds:
//
//     g_units.record(times->first, times->second);
//
// recordedSideBySide and showSides record into a figure given to them
// (`&g_units`). A figure that is no ratio (memory per row, say) names its
// unit after the goal and records its value instead:
//
//     const bench::Figure g_heap{"BM_ReportLayoutAndPdf/50000", "report heap, 50,000 rows", "nothing",
//                                0.5, "KB a row"};
//     g_heap.recordValue(kbPerRow);
//
// The table lists the figures in the order they were registered; a figure
// whose benchmark did not run (a --benchmark_filter) shows "not run" and is
// left out of the count. One whose benchmark ran and recorded nothing (it
// failed, or skipped its work) is missed, as is one whose goal is not met,
// and the program then ends with a non-zero status.

#include "bench/replayserver.h"
#include "support/connectedclient.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"

#include "core/reply.h"
#include "core/request.h"
#include "grid/gridcolumns.h"
#include "grid/gridroutines.h"
#include "grid/spreadgrid.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QHash>

#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the benchmarks share: timing, the median of their repetitions, and a
// scripted server with the client's connection open on it.
namespace bench {

// One line of the closing table, and what was recorded for it.
struct FigureLine {
    std::string benchmark; // the benchmark that measures it, as registered
    std::string figure;
    std::string yardstick;
    double goal = 0;
    std::string unit; // empty: the figure is a ratio
    std::vector<double> values, figureMs, yardstickMs;
};

// The lines of the closing table (bench/main.cpp keeps them until the
// program's very end and prints them last).
std::vector<FigureLine>& figureTable();

// A figure of the closing table (see the top of this file). Kept as its
// line's place: the table outlives the figures.
class Figure {
public:
    Figure(std::string benchmark, std::string figure, std::string yardstick, double goal,
           std::string unit = {})
        : m_line(figureTable().size())
    {
        figureTable().push_back({std::move(benchmark),
                                 std::move(figure),
                                 std::move(yardstick),
                                 goal,
                                 std::move(unit),
                                 {},
                                 {},
                                 {}});
    }

    // One repetition: the figure's and the yardstick's milliseconds.
    void record(double ms, double yardstickMs) const
    {
        if (yardstickMs <= 0)
            return;
        FigureLine& line = figureTable()[m_line];
        line.values.push_back(ms / yardstickMs);
        line.figureMs.push_back(ms);
        line.yardstickMs.push_back(yardstickMs);
    }
    // One repetition of a figure that is no ratio.
    void recordValue(double value) const { figureTable()[m_line].values.push_back(value); }

private:
    size_t m_line;
};

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Resident memory of the process now ("VmRSS:") or at its peak ("VmHWM:"), in bytes.
inline double residentBytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').value(0).toDouble() * 1024;
    return 0;
}

// Gives freed memory back and starts the process's peak again from here;
// returns the resident bytes now, to measure the peak from.
inline double startPeak()
{
    malloc_trim(0);
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
    clearRefs.close();
    return residentBytes("VmRSS:");
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A figure a child process printed: under the client's own locale its
// printf writes a decimal comma, under another a point.
inline double parseFigure(QString text, bool* ok = nullptr)
{
    return text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(ok);
}

// A scripted server answering the scenario, and the connection to it.
struct ScriptedSource {
    explicit ScriptedSource(const QString& scenario)
    {
        server.script(scenario);
        client = std::make_unique<ConnectedClient>(server, env);
    }

    // The server's answers to `requests`, recorded once and sent again by a
    // replay server (see recordAnswers), and the client's connection to it,
    // made the current one; its handle, 0 when an answer was not recorded.
    // The comparisons of the closing table read from it on both sides. A
    // request not among them (a window's small ones) is recorded the first
    // time it is sent.
    int16_t replay(const std::vector<Asked>& requests)
    {
        if (!replayed) {
            std::map<int, Payload> answers = recordAnswers(server.port(), requests);
            if (answers.size() != requests.size())
                return 0;
            replayed = std::make_unique<ReplayConnection>(env, std::move(answers),
                                                          QStringLiteral("Endurvarp"), server.port());
        }
        return replayed->isOpen() ? replayed->use() : 0;
    }

    TestEnvironment env;
    ScriptedServer server;
    std::unique_ptr<ConnectedClient> client;
    std::unique_ptr<ReplayConnection> replayed; // goes before the client
};

// One source of a kind for the whole run, made on first use and dropped
// before the application goes.
template <class Source> Source& sharedSource()
{
    static std::unique_ptr<Source> source;
    if (!source) {
        source = std::make_unique<Source>();
        qAddPostRoutine([] { source.reset(); });
    }
    return *source;
}

// The scripted source of one benchmark file, made from its scenario on
// first use and dropped before the application goes. `connect` makes its
// client connection the current one and returns its handle; `replay` does
// the same with the replay of its answers to `requests` (ScriptedSource::replay).
template <QString (*Scenario)()> class SharedSource {
public:
    static int16_t connect()
    {
        core::gTengingarNumer = made().client->handle();
        return core::gTengingarNumer;
    }
    static int16_t replay(const std::vector<Asked>& requests) { return made().replay(requests); }

private:
    static ScriptedSource& made()
    {
        if (!source()) {
            source() = std::make_unique<ScriptedSource>(Scenario());
            qAddPostRoutine([] { source().reset(); });
        }
        return *source();
    }

    static std::unique_ptr<ScriptedSource>& source()
    {
        static std::unique_ptr<ScriptedSource> held;
        return held;
    }
};

// The yardstick of a window that keeps its grid from one fill to the next:
// fillGrid of the same reply into a plain grid of text columns (column c
// from field c), kept the same way: made once, before any clock starts,
// and cleared before each fill as such a window clears its own.
class KeptGridFill {
public:
    explicit KeptGridFill(int columns) : m_grid(0, columns)
    {
        for (int c = 1; c <= columns; ++c)
            m_columns.push_back({.header = QString::number(c), .field = c});
        grid::setUpGrid(m_grid, m_columns);
    }

    // Request `beidni`'s reply (read in `batch` and `readSize`, up to the row
    // `end`) filled in; the rows filled, -1 when the request failed.
    int operator()(int beidni, const QString& text, int batch, int readSize, const QString& end)
    {
        grid::HreinsaToflu(&m_grid);
        core::Reply reply(beidni, text, batch, readSize);
        if (!reply.ok())
            return -1;
        if (!end.isEmpty())
            reply.until(end);
        return grid::fillGrid(m_grid, m_columns, reply);
    }

private:
    grid::SpreadGrid m_grid;
    std::vector<grid::GridColumn> m_columns;
};

// What a fill told a grid's view while it ran, and which cells it left
// filled. A fill inside a grid::SpreadGrid::Fill tells the view once, at
// its end; one with the grid's redraw on tells it once a cell. A yardstick
// held against such a fill must leave the same and be told the same, or it
// measures other work than the figure's.
class GridFillWatch {
public:
    explicit GridFillWatch(const grid::SpreadGrid& grid) : m_grid(grid)
    {
        const QAbstractItemModel* model = grid.model();
        const auto count = [this] { ++m_notices; };
        m_connections = {QObject::connect(model, &QAbstractItemModel::dataChanged, count),
                         QObject::connect(model, &QAbstractItemModel::rowsInserted, count),
                         QObject::connect(model, &QAbstractItemModel::rowsRemoved, count),
                         QObject::connect(model, &QAbstractItemModel::modelReset, count),
                         QObject::connect(model, &QAbstractItemModel::layoutChanged, count)};
    }
    ~GridFillWatch()
    {
        for (const QMetaObject::Connection& c : m_connections)
            QObject::disconnect(c);
    }
    GridFillWatch(const GridFillWatch&) = delete;
    GridFillWatch& operator=(const GridFillWatch&) = delete;

    // The view's notices so far, the grid's size and which of its cells hold
    // a text (not the texts: a checked read may store a number as it reads it).
    struct Seen {
        int notices = 0, rows = 0, cols = 0;
        size_t filled = 0; // a hash of the filled cells' places
        int filledCount = 0;
        bool operator==(const Seen&) const = default;
    };
    Seen seen() const
    {
        Seen s{m_notices, m_grid.MaxRows(), m_grid.MaxCols(), 0, 0};
        for (int r = 1; r <= s.rows; ++r)
            for (int c = 1; c <= s.cols; ++c)
                if (!m_grid.GetText(c, r).isEmpty()) {
                    s.filled = qHashMulti(s.filled, r, c);
                    ++s.filledCount;
                }
        return s;
    }

private:
    const grid::SpreadGrid& m_grid;
    int m_notices = 0;
    std::vector<QMetaObject::Connection> m_connections;
};

// Widget benchmarks need the QApplication that main makes.
inline bool haveWidgets(benchmark::State& state)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return true;
    state.SkipWithError("needs a QApplication");
    return false;
}

// The milliseconds `work` took, or -1 when it says it did not do all of its
// work. What a side does before calling it (making a fresh widget) and what
// goes when it returns are not timed.
template <class Work> double timed(Work work)
{
    const auto t = Clock::now();
    const bool done = work();
    const double ms = msSince(t);
    return done ? ms : -1;
}

// Each side's mean milliseconds per round, and their ratio.
struct SideTimes {
    double first = 0, second = 0;
    double ratio() const { return second > 0 ? first / second : 0; }
};

// Two sides run in turn, the order turning every round, so that neither
// always runs on the caches the other left. Each side returns its
// milliseconds (see timed), or a negative number when it failed; the
// iteration's time is the two sides' timed work. A side that failed skips
// the benchmark with `failure`, and the result is then empty.
//
// Each side runs once untimed before the timed rounds: the first request
// after a repetition's set-up pays what the set-up left undone (the server's
// first answer on a new connection, the heap grown for the first time), and
// in the first timed round that fell to the first side, always the client's.
template <class First, class Second>
std::optional<SideTimes> sideBySide(benchmark::State& state, First first, Second second, const char* failure)
{
    SideTimes times;
    bool ok = first() >= 0;
    ok = second() >= 0 && ok;
    int round = 0;
    for (auto _ : state) {
        double iteration = 0;
        for (int i = 0; i < 2; ++i) {
            const bool firstSide = (round + i) % 2 == 0;
            const double ms = firstSide ? first() : second();
            ok = ok && ms >= 0;
            (firstSide ? times.first : times.second) += std::max(ms, 0.0);
            iteration += std::max(ms, 0.0);
        }
        ++round;
        state.SetIterationTime(iteration / 1000.0);
    }
    if (!ok) {
        state.SkipWithError(failure);
        return std::nullopt;
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    times.first /= n;
    times.second /= n;
    return times;
}

// Two widget loads of `rows` rows side by side (see sideBySide): `make`
// builds a side's widget before the clock starts and `load` fills it,
// returning the rows it loaded; the widget goes after the clock stops, so
// only the loads are timed. Empty when a load did not load every row.
template <class Make1, class Load1, class Make2, class Load2>
std::optional<SideTimes> loadsSideBySide(benchmark::State& state, int rows, Make1 make1, Load1 load1, Make2 make2,
                                         Load2 load2)
{
    return sideBySide(
        state,
        [&] {
            auto w = make1();
            return timed([&] { return load1(*w) == rows; });
        },
        [&] {
            auto w = make2();
            return timed([&] { return load2(*w) == rows; });
        },
        "a load did not load every row");
}

// The figures of each repetition by name, for the medians of a summary.
using Runs = std::map<std::string, std::vector<double>>;

// Both sides' times and their ratio as the counters `first` and `second`
// (milliseconds) and ratio, and in `figure` when given.
inline void showSides(benchmark::State& state, const SideTimes& times, const char* first, const char* second,
                      const Figure* figure = nullptr)
{
    state.counters[first] = times.first;
    state.counters[second] = times.second;
    state.counters["ratio"] = times.ratio();
    if (figure)
        figure->record(times.first, times.second);
}

// Two fills of `rows` rows side by side (see sideBySide); each side returns
// the rows it filled. Both times and their ratio are shown as the counters
// first_ms, second_ms and ratio and kept in `runs` under `name` + " ms",
// " base ms" and " ratio", and in `figure` when given.
template <class First, class Second>
void recordedSideBySide(benchmark::State& state, Runs& runs, const std::string& name, int rows, First first,
                        Second second, const Figure* figure = nullptr)
{
    const auto times = sideBySide(
        state, [&] { return timed([&] { return first() == rows; }); },
        [&] { return timed([&] { return second() == rows; }); }, "a fill did not fill every row");
    if (!times)
        return;
    showSides(state, *times, "first_ms", "second_ms", figure);
    runs[name + " ms"].push_back(times->first);
    runs[name + " base ms"].push_back(times->second);
    runs[name + " ratio"].push_back(times->ratio());
}

// The median of each figure of `runs` over the repetitions, printed once at
// exit as "<prefix> <name>: <median>". Defined after `runs`, so that it goes first.
class MedianSummary {
public:
    MedianSummary(const char* prefix, const Runs& runs) : m_prefix(prefix), m_runs(runs) {}
    ~MedianSummary()
    {
        for (const auto& [name, runs] : m_runs)
            std::printf("%s %s: %.3f\n", m_prefix, name.c_str(), median(runs));
    }

private:
    const char* m_prefix;
    const Runs& m_runs;
};

// One manually timed iteration, repeated `repetitions` times, aggregates only.
inline void repeatedRuns(benchmark::internal::Benchmark* b, int repetitions)
{
    b->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
}

} // namespace bench
