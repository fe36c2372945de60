// The register's lists against fillGrid of the same reply, 100,000 rows,
// side by side in one process. Both sides read the scripted server's answers
// from a server that replays their bytes, so that the scripted server's work
// hides none of the client's:
//
// BM_WorkingListAgainstFillGrid   the working-data list (request 193)
//                                 through SaekjaLandeignalista, and fillGrid
//                                 of the same reply with the list's layout
//                                 and the field of each plain column (its
//                                 composed columns left empty); counters
//                                 list_ms, fillgrid_ms, ratio
// BM_RegisterListAgainstFillGrid  the register list (request 645) through
//                                 FyllaLandeignatoflu, and fillGrid with the
//                                 same field map
// BM_HalfHiddenFill               the list's fill with every other row hidden
//                                 by the status rule while it fills, against
//                                 the same fill with none hidden
// BM_KeptRowAgainstScan           the kept row found again after a refresh
//                                 by reading the stored texts in place,
//                                 against reading every row's shown text
//
// The summary at the end prints the median ratio of the repetitions.
#include "bench/benchsupport.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "grid/gridcolumns.h"
#include "grid/spreadgrid.h"
#include "parcels/parcellist.h"
#include "parcels/requests.h"
#include "search/requests.h"
#include "search/searchlists.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int Rows = 100000;
constexpr int Repetitions = 5;
constexpr int User = 312;

using bench::Clock;
using bench::median;
using bench::msSince;

// A row of the parcel lists (23 fields), every status code and some colours.
QString listRow(int r)
{
    static const char* const streets[] = {"Melavegur", "Hagamelur", "Laugavegur", "Þórsgata", "Hringbraut"};
    return QStringLiteral(
               "%1;0%2;%3;%4;Einbýlishúsalóð;L;%5,5;m2;%6.03.2024;%7;%8;%9;Reykjavíkurborg;%10;ESK;"
               "%11;%12;;%13;0,%14;%15;L%4;%16;")
        .arg(r % 2 ? QStringLiteral("0000") : QStringLiteral("1000"))
        .arg(r % 4)
        .arg(r % 9000, 4, 10, QLatin1Char('0'))
        .arg(100000 + r)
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

// A row of the register list (19 fields).
QString registerRow(int r)
{
    return QStringLiteral(
               "%1;0%2;%3;%4;Einbýlishúsalóð;L;%5.5;m2;J;%6;Melavegur;%7;Reykjavíkurborg;%8;%9;;%10;"
               "L%4;ESK;")
        .arg(r % 2 ? QStringLiteral("0000") : QStringLiteral("1000"))
        .arg(r % 4)
        .arg(r % 9000, 4, 10, QLatin1Char('0'))
        .arg(100000 + r)
        .arg(300 + r % 900)
        .arg(20000000 + r * 37)
        .arg(r % 120 + 1)
        .arg(r % 7 ? QString() : QString::number(r % 16))
        .arg(r % 50 == 0 ? 14 : 0)
        .arg(r % 3);
}

const QString RegisterKey = QStringLiteral("1*");

QString scenario()
{
    QString text = QStringLiteral("request %1 \"%2;%2;\"\n").arg(parcels::SaekjaVinnugognLista).arg(User);
    text.reserve(Rows * 330);
    for (int r = 0; r < Rows; ++r)
        text += QStringLiteral("  row ") + listRow(r) + QLatin1Char('\n');
    text += QStringLiteral("request %1 \"%2;%2;\"\n").arg(search::LeitaAdHeitiLandeignar).arg(RegisterKey);
    for (int r = 0; r < Rows; ++r)
        text += QStringLiteral("  row ") + registerRow(r) + QLatin1Char('\n');
    text += QStringLiteral("request %1 any\n  status 1\n").arg(core::AthugaRettindiNotanda);
    return text;
}

int16_t connection()
{
    const int16_t handle = bench::SharedSource<scenario>::replay(
        {{parcels::SaekjaVinnugognLista, QStringLiteral("%1;%1;").arg(User), core::gRadafjoldi},
         {search::LeitaAdHeitiLandeignar, RegisterKey + u';' + RegisterKey + u';', core::gRadafjoldi},
         {core::AthugaRettindiNotanda, QString(), 1}});
    core::gNotandanumer = User;
    return handle;
}

std::unique_ptr<grid::SpreadGrid> newListGrid()
{
    auto grid = std::make_unique<grid::SpreadGrid>(0, parcels::ParcelColumnCount);
    grid::setUpGrid(*grid, parcels::parcelListColumns());
    return grid;
}

// The working list's layout with the field of each plain column and no
// compose steps, for fillGrid.
std::vector<grid::GridColumn> workingColumns()
{
    std::vector<grid::GridColumn> columns(parcels::parcelListColumns().begin(),
                                          parcels::parcelListColumns().end());
    for (grid::GridColumn& column : columns)
        column.compose = nullptr;
    return columns;
}

// The register list's layout with the field of each plain column and no
// compose steps, for fillGrid.
std::vector<grid::GridColumn> registerColumns()
{
    std::vector<grid::GridColumn> columns;
    for (const search::RegisterColumn& c : search::registerList())
        columns.push_back(c.column);
    const std::array<int, 19> fields{0, 0, 14, 18, 0, 0, 6, 7, 8, 0, 0, 5, 3, 10, 9, 19, 17, 4, 0};
    for (size_t c = 0; c < columns.size(); ++c) {
        columns[c].field = fields[c];
        columns[c].compose = nullptr;
    }
    return columns;
}

int fillGridFrom(int beidni, const QString& text, grid::SpreadGrid& grid, grid::GridColumns columns,
                 const grid::GridFill& how = {})
{
    core::Reply reply(beidni, text, core::gRadafjoldi, 512);
    return grid::fillGrid(grid, columns, reply, how);
}

bench::Runs g_runs;

const bench::Figure g_list193{"BM_WorkingListAgainstFillGrid", "working list 193, 100,000 rows",
                              "fillGrid of the same reply", 1.8};
const bench::Figure g_list645{"BM_RegisterListAgainstFillGrid", "register list 645, 100,000 rows",
                              "fillGrid of the same reply", 1.9};
const bench::Figure g_halfHidden{"BM_HalfHiddenFill", "list with half its rows hidden (273), 100,000",
                                 "the same fill with none hidden", 1.3};

// Two fills of a fresh grid in turn, the order turning every round; records
// both times and their ratio under `name`.
template <class First, class Second>
void sideBySide(benchmark::State& state, const std::string& name, const bench::Figure& figure, First first,
                Second second)
{
    if (!bench::haveWidgets(state))
        return;
    if (connection() <= 0) {
        state.SkipWithError("the replies were not recorded");
        return;
    }
    bench::recordedSideBySide(state, g_runs, name, Rows, first, second, &figure);
}

void BM_WorkingListAgainstFillGrid(benchmark::State& state)
{
    static const std::vector<grid::GridColumn> columns = workingColumns();
    sideBySide(
        state, "193", g_list193,
        [] {
            auto g = newListGrid();
            parcels::SaekjaLandeignalista(*g, QString::number(User), parcels::SaekjaVinnugognLista, 0);
            return g->MaxRows();
        },
        [] {
            auto g = newListGrid();
            return fillGridFrom(parcels::SaekjaVinnugognLista, QStringLiteral("%1;%1;").arg(User), *g,
                                columns);
        });
}

void BM_RegisterListAgainstFillGrid(benchmark::State& state)
{
    static const std::vector<grid::GridColumn> columns = registerColumns();
    sideBySide(
        state, "645", g_list645,
        [] {
            auto g = newListGrid();
            core::gRadateljari = 0;
            search::FyllaLandeignatoflu(*g, RegisterKey, search::LeitaAdHeitiLandeignar);
            return g->MaxRows();
        },
        [] {
            auto g = newListGrid();
            return fillGridFrom(search::LeitaAdHeitiLandeignar, RegisterKey + u';' + RegisterKey + u';', *g,
                                columns);
        });
}

// Every other row hidden while the grid fills, as the status rule hides them.
void BM_HalfHiddenFill(benchmark::State& state)
{
    const auto fill = [](bool hide) {
        auto g = newListGrid();
        grid::SpreadGrid& grid = *g;
        const auto hideHalf = [&grid, hide](int row, const core::ReplyRow&) {
            if (hide && row % 2 == 0) {
                grid.setRow(row);
                grid.setRowHidden(true);
            }
        };
        return fillGridFrom(parcels::SaekjaVinnugognLista, QStringLiteral("%1;%1;").arg(User), grid,
                            parcels::parcelListColumns(), {.perRow = hideHalf});
    };
    sideBySide(
        state, "half hidden", g_halfHidden, [&] { return fill(true); }, [&] { return fill(false); });
}

// The kept row found again after a refresh: by reading the stored texts in
// place, and by reading every row's shown text as the refresh did before,
// for the last row's land number (the worst case of the reading).
void BM_KeptRowAgainstScan(benchmark::State& state)
{
    if (!bench::haveWidgets(state))
        return;
    connection();
    auto g = newListGrid();
    parcels::SaekjaLandeignalista(*g, QString::number(User), parcels::SaekjaVinnugognLista, 0);
    if (g->MaxRows() != Rows) {
        state.SkipWithError("the list did not fill every row");
        return;
    }
    const QString landnr = g->GetText(parcels::colLandnr, Rows);
    double lookup = 0, scan = 0;
    bool same = true;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const int found = parcels::listRowOf(*g, landnr);
        lookup += msSince(t0);
        const auto t1 = Clock::now();
        int scanned = 0;
        for (int row = 1; row <= g->MaxRows() && !scanned; ++row)
            if (core::HreinsaNumer(g->GetText(parcels::colLandnr, row)) == landnr)
                scanned = row;
        scan += msSince(t1);
        same = same && found == scanned && found == Rows;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    if (!same) {
        state.SkipWithError("the lookup and the scan found different rows");
        return;
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    lookup /= n, scan /= n;
    state.counters["lookup_ms"] = lookup;
    state.counters["scan_ms"] = scan;
    g_runs["kept row ms"].push_back(lookup);
    g_runs["kept row base ms"].push_back(scan);
    g_runs["kept row ratio"].push_back(scan > 0 ? lookup / scan : 0);
}

void repeated(benchmark::internal::Benchmark* b)
{
    bench::repeatedRuns(b, Repetitions);
}

BENCHMARK(BM_WorkingListAgainstFillGrid)->Apply(repeated)->Iterations(2);
BENCHMARK(BM_RegisterListAgainstFillGrid)->Apply(repeated)->Iterations(2);
BENCHMARK(BM_HalfHiddenFill)->Apply(repeated)->Iterations(2);
BENCHMARK(BM_KeptRowAgainstScan)->Apply(repeated)->Iterations(5);

struct Summary {
    ~Summary()
    {
        if (g_runs.empty())
            return;
        auto m = [](const std::string& key) {
            const auto it = g_runs.find(key);
            return it == g_runs.end() ? 0.0 : median(it->second);
        };
        std::printf("\nLists against fillGrid of the same reply, %d rows (medians of the repetitions):\n",
                    Rows);
        const struct {
            const char* key;
            const char* what;
            const char* base;
        } lines[] = {
            {"193", "working list (193)", "fillGrid"},
            {"645", "register list (645)", "fillGrid"},
            {"half hidden", "half the rows hidden during the fill", "none hidden"},
            {"kept row", "kept row found from the stored texts", "every row"},
        };
        for (const auto& l : lines)
            if (g_runs.count(std::string(l.key) + " ratio"))
                std::printf("%-38s %9.3f ms  %-12s %9.3f ms  ratio %6.3f\n", l.what,
                            m(std::string(l.key) + " ms"), l.base, m(std::string(l.key) + " base ms"),
                            m(std::string(l.key) + " ratio"));
    }
} g_summary;

} // namespace
