// The connection-records window's lists against fillGrid of the same reply,
// side by side in one process. The window keeps its grids from one fill to
// the next, and so does the yardstick (bench::KeptGridFill); both read the
// scripted server's answers from a server that replays their bytes:
//
// BM_PropertyListAgainstKeptGrid    the window's property list of 5,000
//                                   mixed rows (request 539: properties,
//                                   units, units of use and owners) with its
//                                   bold, alignment, colours and totals,
//                                   against fillGrid into a kept plain grid
// BM_UnitOverviewAgainstKeptGrid    fasteYfirlit of 2,000 valuation units
//                                   (request 328) with its four list cells,
//                                   against the same
//
// Counters first_ms, second_ms and ratio; the summary at the end prints the
// median ratio of the repetitions.
#include "bench/benchsupport.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "properties/frmTengi.h"
#include "properties/propertylist.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int PropertyRows = 5000;
constexpr int UnitRows = 2000;
constexpr int Repetitions = 5;
const QString NameNumber = QStringLiteral("4011234");
const QString LandNumber = QStringLiteral("100345");

// Ten rows a property: the property, a main and two other units, a unit of
// use, five owners.
QString propertyRow(int r)
{
    const int property = 2100000 + r / 10;
    switch (r % 10) {
    case 0:
        return QStringLiteral("F0;%1;010101;Íbúð;4011234;%2,5;52300000;48500000;0101;0;Melavegur %3;")
            .arg(property)
            .arg(80 + r % 90)
            .arg(r % 120 + 1);
    case 1:
    case 2:
    case 3:
        return QStringLiteral("F;%1;%2;01;;;00101%3;Íbúð;;;%4,2;%5;;;;;52300000;42300000;6200000;;%2;4011234;;%6;"
                              "Melavegur 3;")
            .arg(property * 10 + r % 10)
            .arg(property)
            .arg(r % 10)
            .arg(20 + r % 70)
            .arg(r % 7 ? QStringLiteral("m2") : QStringLiteral("ha"))
            .arg(r % 10 == 1 ? 1 : 0);
    case 4:
        return QStringLiteral("N;%1;12,5;%2;Geymsla;;Í kjallara;").arg(r).arg(property);
    default:
        return QStringLiteral("E;%1;0101302989;Sigurður Pálsson;20,0000;20,0000;21;;01.03.2019;;12.03.2019;21;%2;")
            .arg(r % 10, 3, 10, QLatin1Char('0'))
            .arg(property);
    }
}

QString unitRow(int r)
{
    return QStringLiteral("%1;01%2;Melavegur;%3;Íbúð;%4,2;m²;1;2020;1;1;;36800000;5500000;;52300000;4011234;07;2020;"
                          "%5;%6;%7;L;68,5;50,0;42300000")
        .arg(2000000 + r)
        .arg(r % 10000, 4, 10, QLatin1Char('0'))
        .arg(r % 120 + 1)
        .arg(40 + r % 100)
        .arg(r % 10)
        .arg(r % 10)
        .arg(r % 3 ? QStringLiteral("A") : QStringLiteral("C"));
}

QString scenario()
{
    QString text = QStringLiteral("request 539 \"%1\"\n").arg(NameNumber);
    text.reserve(PropertyRows * 120 + UnitRows * 160);
    for (int r = 0; r < PropertyRows; ++r)
        text += QStringLiteral("  row ") + propertyRow(r) + QLatin1Char('\n');
    text += QStringLiteral("request 328 \"%1\"\n").arg(LandNumber);
    for (int r = 0; r < UnitRows; ++r)
        text += QStringLiteral("  row ") + unitRow(r) + QLatin1Char('\n');
    text += QStringLiteral("  row &&&\nrequest 684 any\n  row Melavegur 3\n");
    return text;
}

// The window, made once and kept for every round: each fill clears it first.
properties::frmTengi& window()
{
    return forms::instance<properties::frmTengi>();
}

// The yardsticks' grids, made once as the window's are.
std::unique_ptr<bench::KeptGridFill> g_propertyGrid, g_unitGrid;

int keptFill(bench::KeptGridFill& grid, int beidni, const QString& text, int lesStaerd)
{
    return grid(beidni, text, core::gRadafjoldi, lesStaerd, QStringLiteral("&"));
}

bench::Runs g_runs;
const bench::Figure g_propertyList{"BM_PropertyListAgainstKeptGrid", "connection records 539, 5,000 rows",
                                   "fillGrid into a grid kept alike", 1.8};

template <class First, class Second>
void sideBySide(benchmark::State& state, const std::string& name, int rows, First first, Second second,
                const bench::Figure* figure = nullptr)
{
    if (!bench::haveWidgets(state))
        return;
    // Made before any clock starts, on the scripted server's connection.
    bench::SharedSource<scenario>::connect();
    window();
    if (!g_propertyGrid) {
        g_propertyGrid = std::make_unique<bench::KeptGridFill>(properties::EignaDalkur::Fjoldi);
        g_unitGrid = std::make_unique<bench::KeptGridFill>(22);
        qAddPostRoutine([] {
            g_propertyGrid.reset();
            g_unitGrid.reset();
        });
    }
    if (bench::SharedSource<scenario>::replay(
            {{539, NameNumber, core::gRadafjoldi}, {328, LandNumber, core::gRadafjoldi}}) <= 0) {
        state.SkipWithError("the replies were not recorded");
        return;
    }
    bench::recordedSideBySide(state, g_runs, name, rows, first, second, figure);
}

void BM_PropertyListAgainstKeptGrid(benchmark::State& state)
{
    sideBySide(
        state, "539", PropertyRows,
        [] {
            properties::frmTengi& w = window();
            w.fyllaEignir(NameNumber);
            return w.FastSpread->MaxRows() - 1;
        },
        [] { return keptFill(*g_propertyGrid, 539, NameNumber, 420); }, &g_propertyList);
}

void BM_UnitOverviewAgainstKeptGrid(benchmark::State& state)
{
    sideBySide(
        state, "328", UnitRows,
        [] {
            properties::frmTengi& w = window();
            properties::fasteYfirlit(LandNumber);
            return w.sprFaste->MaxRows() - 1;
        },
        [] { return keptFill(*g_unitGrid, 328, LandNumber, 350); });
}

void repeated(benchmark::internal::Benchmark* b)
{
    bench::repeatedRuns(b, Repetitions);
}

const bench::MedianSummary g_summary("connections", g_runs);

} // namespace

BENCHMARK(BM_PropertyListAgainstKeptGrid)->Apply(repeated)->Iterations(2);
BENCHMARK(BM_UnitOverviewAgainstKeptGrid)->Apply(repeated)->Iterations(2);
