// The parcel list fill: 100,000 rows of the working-data list (request 193)
// from the scripted server through SaekjaLandeignalista, beside a bare
// QTableWidget and a plain SpreadGrid filled with the same 18 texts per row,
// split before the timing starts.
//
// BM_ParcelListSideBySide   the three in turn within one run; counters
//                           list_ms, bare_ms, grid_ms and list/bare
// BM_ParcelListFreshProcess the list fill as the first thing a fresh process
//                           does (a child process per run)
//
// The summary at the end prints the median of the repetitions.
#include "bench/benchsupport.h"
#include "grid/gridcolumns.h"
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "core/user.h"
#include "parcels/parcellist.h"
#include "parcels/requests.h"
#include "support/connectedclient.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"

#include <QApplication>
#include <QProcess>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int Rows = 100000;
constexpr int Cols = 18;
constexpr int Repetitions = 5;
constexpr int User = 312;

using bench::Clock;
using bench::median;
using bench::msSince;

// One reply row of the list, as the server sends it (23 fields).
QString replyRow(int r)
{
    // The literals hold UTF-8 bytes, so they go through QString::fromUtf8 below to keep letters
    // such as Þ and ý whole.
    static const char* const streets[] = {"Melavegur", "Hagamelur", "Laugavegur", "Þórsgata", "Hringbraut"};
    static const char* const usages[] = {"Einbýlishúsalóð", "Fjölbýlishúsalóð", "Atvinnulóð", "Sumarhúsalóð",
                                         "Jörð"};
    // Row r gives 100000 to 199999, so the number stays six digits wide. It fills both %4 places:
    // row 0 has 100000 in field 3 and L100000 in field 21, counting from 0.
    const int landnr = 100000 + r;
    return QStringLiteral(
               "%1;0%2;%3;%4;%5;L;%6,5;m2;%7.03.2024;%8;%9;%10;Reykjavíkurborg;%11;ESK;%12;%13;;%14;"
               "0,%15;%16;L%4;%17;")
        .arg(r % 2 ? QStringLiteral("0000") : QStringLiteral("1000"))
        .arg(r % 4)
        .arg(r % 9000, 4, 10, QLatin1Char('0'))
        .arg(landnr)
        .arg(QString::fromUtf8(usages[r % 5]))
        .arg(300 + r % 900)
        .arg(r % 28 + 1, 2, 10, QLatin1Char('0'))
        .arg(20000000 + r * 37)
        .arg(QString::fromUtf8(streets[r % 5]))
        .arg(r % 120 + 1)
        .arg(r % 16)
        .arg(r % 50 == 0 ? 14 : 0)
        .arg(10 + r % 60)
        .arg(r % 3)
        .arg(1000 + r % 9000)
        .arg(r % 40 == 0 ? 17 : 0)
        .arg(r % 25 == 0 ? 1 : 0);
}

// The 18 column texts of each row, split before any timing.
const std::vector<QStringList>& columnTexts()
{
    // Built on the first call and kept. BM_ParcelListSideBySide makes that call before its loop,
    // so neither fillBare nor fillPlainGrid pays for the splitting.
    static const std::vector<QStringList> rows = [] {
        std::vector<QStringList> all;
        all.reserve(Rows);
        for (int r = 0; r < Rows; ++r) {
            const QStringList f = replyRow(r).split(QLatin1Char(';'));
            // The order here is the column order of the cells. Two cells join two fields each and
            // the third is a constant: row 0 starts "1000-00", "Reykjavíkurborg", "qta",
            // "L100000", "Melavegur 1".
            all.push_back({f[0] + QLatin1Char('-') + f[1], f[12], QStringLiteral("qta"), f[21],
                           f[10] + QLatin1Char(' ') + f[11], f[20], f[5], f[6], f[7], f[19], f[16], f[4],
                           f[2], f[9], f[8], f[14], f[18], f[3]});
        }
        return all;
    }();
    return rows;
}

// Builds the script the server answers from: one request with a reply row for each r, then a
// second request that is answered with a status alone.
QString scenario()
{
    // Both %2 places take the one User argument, so the key reads "312;312;". User is also what
    // fillList passes to the list, and the two have to stay in step.
    QString text = QStringLiteral("request %1 \"%2;%2;\"\n").arg(parcels::SaekjaVinnugognLista).arg(User);
    // Room for 150 characters a row, 15 million in all, spares repeated regrowth while the rows
    // are appended.
    text.reserve(Rows * 150);
    for (int r = 0; r < Rows; ++r)
        text += QStringLiteral("  row ") + replyRow(r) + QLatin1Char('\n');
    text += QStringLiteral("request %1 any\n  status 1\n").arg(core::AthugaRettindiNotanda);
    return text;
}

struct ListSource : bench::ScriptedSource {
    ListSource() : ScriptedSource(scenario()) {}
};

// Made by source() on first use and shared by the repetitions, so the script is built once.
std::unique_ptr<ListSource> g_source;

void dropSource()
{
    // Runs as a post routine while the application object is being destroyed, which is earlier
    // than the destructors of static objects.
    g_source.reset();
}

ListSource& source()
{
    if (!g_source) {
        g_source = std::make_unique<ListSource>();
        qAddPostRoutine(dropSource);
    }
    return *g_source;
}

std::unique_ptr<grid::SpreadGrid> newListGrid()
{
    auto grid = std::make_unique<grid::SpreadGrid>(0, Cols);
    grid::setUpGrid(*grid, parcels::parcelListColumns());
    return grid;
}

// The list fill itself; the number of rows filled.
int fillList(int16_t handle, grid::SpreadGrid& grid)
{
    // The connection and the user are process-wide globals, so they are set before each fill
    // rather than passed to it.
    core::gTengingarNumer = handle;
    core::gNotandanumer = User;
    parcels::SaekjaLandeignalista(grid, QString::number(User), parcels::SaekjaVinnugognLista, 0);
    return grid.MaxRows();
}

// The caller must have set the column count already, since setItem needs an existing cell. The
// table owns the items it is given.
void fillBare(QTableWidget& table)
{
    const auto& rows = columnTexts();
    table.setRowCount(Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            table.setItem(r, c, new QTableWidgetItem(rows[size_t(r)].at(c)));
}

void fillPlainGrid(grid::SpreadGrid& grid)
{
    const auto& rows = columnTexts();
    // Held until the function returns, so it spans the row count and all the row texts, and its
    // release falls within the caller's timing.
    grid::SpreadGrid::Fill hold(grid);
    grid.setMaxRows(Rows);
    // Grid rows count from 1 while the texts count from 0, hence r + 1.
    for (int r = 0; r < Rows; ++r)
        grid.setRowTexts(r + 1, rows[size_t(r)]);
}

// One value per repetition under each counter's name. It must stay declared above g_summary:
// statics are destroyed in reverse order, and the Summary destructor still reads this map.
std::map<std::string, std::vector<double>> g_runs;

const bench::Figure g_listTime{"BM_ParcelListSideBySide", "working list 193 from the server, 100,000 rows",
                               "(its own time, the scripted server)", 1000, "ms"};

// The three fills in turn, the order turning every round.
void BM_ParcelListSideBySide(benchmark::State& state)
{
    // Widgets need a full QApplication; the cast gives null for a bare QCoreApplication or none at
    // all.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    const int16_t handle = source().client->handle();
    // Called for its side effect, to have the texts split before a clock starts.
    columnTexts();
    double list = 0, bare = 0, grid = 0;
    bool ok = true;
    auto timeList = [&] {
        auto g = newListGrid();
        const auto t0 = Clock::now();
        // Once a fill comes up short, the && skips the later ones; the sums are then dropped by
        // the check after the loop.
        ok = ok && fillList(handle, *g) == Rows;
        // Added before the grid goes out of scope, so neither its set-up nor its destruction
        // counts in this sum. The other two lambdas work the same way.
        list += msSince(t0);
    };
    auto timeBare = [&] {
        auto b = std::make_unique<QTableWidget>();
        b->setColumnCount(Cols);
        const auto t0 = Clock::now();
        fillBare(*b);
        bare += msSince(t0);
    };
    auto timeGrid = [&] {
        auto g = newListGrid();
        const auto t0 = Clock::now();
        fillPlainGrid(*g);
        grid += msSince(t0);
    };
    int round = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // Each fill takes each place once in three rounds, which is why the benchmark is
        // registered with three iterations; another count should be a multiple of three.
        switch (round++ % 3) {
        case 0:
            timeList(), timeBare(), timeGrid();
            break;
        case 1:
            timeBare(), timeGrid(), timeList();
            break;
        default:
            timeGrid(), timeList(), timeBare();
            break;
        }
        // In seconds, and for the whole round, so it also includes making and destroying the
        // widgets, unlike the three sums.
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    if (!ok) {
        state.SkipWithError("the list fill did not fill every row");
        return;
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    // Turns the sums over the rounds into a mean per round.
    list /= n, bare /= n, grid /= n;
    state.counters["list_ms"] = list;
    state.counters["bare_ms"] = bare;
    state.counters["grid_ms"] = grid;
    state.counters["list/bare"] = bare > 0 ? list / bare : 0;
    g_runs["list_ms"].push_back(list);
    g_listTime.recordValue(list);
    g_runs["bare_ms"].push_back(bare);
    g_runs["grid_ms"].push_back(grid);
    // The ratio is kept per repetition, so the summary prints the median of ratios. With list 300,
    // 400, 500 and bare 100, 200, 125 that is 3, while the medians would give 400 / 125 = 3.2.
    g_runs["list/bare"].push_back(bare > 0 ? list / bare : 0);
}

// Runs this same executable with the first-fill switch and reads the time it prints; false if it
// fails to start, overruns, exits non-zero or prints no number.
bool runChild(double& ms)
{
    QProcess child;
    // The child's error output goes straight to this process's own, leaving standard output to the
    // figure alone.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--parcel-list-first-fill")});
    // Waits up to two minutes. On a timeout the QProcess destructor kills the child as the
    // function returns.
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return false;
    const QString line = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    bool ok = false;
    // Takes what follows the first "=": "ms=812.3" gives 812.3. The child's printf and this line
    // must agree on the form.
    ms = bench::parseFigure(line.section(QLatin1Char('='), 1), &ok);
    return ok;
}

void BM_ParcelListFreshProcess(benchmark::State& state)
{
    double ms = 0;
    for (auto _ : state) {
        if (!runChild(ms)) {
            state.SkipWithError("child process failed");
            return;
        }
        // The child's own measured milliseconds as seconds, so starting the process is left out.
        state.SetIterationTime(ms / 1000);
    }
    // With several iterations this is the last child's time, not their mean.
    state.counters["first_list_ms"] = ms;
    g_runs["first list_ms"].push_back(ms);
}

void repeated(benchmark::internal::Benchmark* b)
{
    bench::repeatedRuns(b, Repetitions);
}

BENCHMARK(BM_ParcelListSideBySide)->Apply(repeated)->Iterations(3);
BENCHMARK(BM_ParcelListFreshProcess)->Apply(repeated);

// Prints from its destructor, as the program's statics are torn down, when the repetitions have
// filled g_runs.
struct Summary {
    ~Summary()
    {
        auto m = [](const char* key) {
            const auto it = g_runs.find(key);
            return it == g_runs.end() ? 0.0 : median(it->second);
        };
        const auto reps = g_runs.find("list_ms");
        // Under a filter that leaves out the side-by-side benchmark there is nothing to print
        // here; the fresh-process line below has its own check.
        if (reps != g_runs.end()) {
            std::printf("\nParcel list fill, %d rows of request 193 (median of %d):\n", Rows,
                        int(reps->second.size()));
            std::printf("%-40s %10.1f ms\n", "SaekjaLandeignalista from the server", m("list_ms"));
            std::printf("%-40s %10.1f ms\n", "bare QTableWidget from split texts", m("bare_ms"));
            std::printf("%-40s %10.1f ms\n", "plain SpreadGrid from split texts", m("grid_ms"));
            std::printf("%-40s %10.2f\n", "ratio list fill / bare QTableWidget", m("list/bare"));
        }
        if (g_runs.count("first list_ms"))
            std::printf("%-40s %10.1f ms\n", "list fill as a fresh process's first", m("first list_ms"));
    }
} g_summary;

} // namespace

// The child's side of BM_ParcelListFreshProcess: the list fill as the first
// thing the process does, then "ms=<time>".
int parcelListFirstFill()
{
    // A source of its own, not the shared one. It and the grid are ready before the clock starts,
    // and columnTexts is not touched, so no other fill comes first.
    ListSource src;
    auto grid = newListGrid();
    const auto t0 = Clock::now();
    const int rows = fillList(src.client->handle(), *grid);
    std::printf("ms=%.1f\n", msSince(t0));
    // A short fill gives 1, the non-zero exit code that runChild takes as failure.
    return rows == Rows ? 0 : 1;
}
