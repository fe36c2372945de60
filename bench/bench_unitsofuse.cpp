// The units-of-use window's load against the plainest fill of the same reply,
// side by side in one process:
//
// BM_UnitsOfUseAgainstShownFill  the window's load (request 342, 2,000
//                                spaces of 45 fields, the floors summed, the
//                                window shown) against fillGrid of the same
//                                reply into a plain grid of as many text
//                                columns, shown as well
// BM_UnitsOfUseAgainstPlainFill  the same against the plain grid not shown
//
// Both sides read the scripted server's answer from a server that replays
// its bytes, and are made before the clock starts.
#include "bench/benchsupport.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "grid/gridcolumns.h"
#include "grid/spreadgrid.h"
#include "valuation/buildingrequests.h"
#include "valuation/frmBRein.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int Spaces = 2000;
constexpr int PlainColumns = 18;
constexpr int Repetitions = 5;
const QString Land = QStringLiteral("100345");
const QString Part = QStringLiteral("01");

// A space of the part: 20 floors of 100 spaces, 45 fields as the server
// sends them.
QString spaceRow(int r)
{
    const QString floor = QStringLiteral("%1").arg(r / 100 + 1, 2, 10, QLatin1Char('0'));
    const QString order = QStringLiteral("%1").arg(r % 100, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1;%2;%3;%4;%2%3%4;1;;0101;012;Íbúð;1;;;1;10.09.1998;B4;1;%5.6;8.5;%6.5;%7.4;2.6;"
                          "1.00;1.00;1.0000;%5.6;;0;1;3;3;1;1;1;0;0;03.04.2019;2;;1.0000;105;98;1998;"
                          "15.05.2020;7")
        .arg(Land, Part, floor, order)
        .arg(40 + r % 90)
        .arg(60 + r % 70)
        .arg(100 + r % 300);
}

QString scenario()
{
    QString text = QStringLiteral("request %1 \"%2%3\"\n").arg(valuation::SaekjaNotaeiningar).arg(Land, Part);
    text.reserve(Spaces * 200);
    for (int r = 0; r < Spaces; ++r)
        text += QStringLiteral("  row ") + spaceRow(r) + QLatin1Char('\n');
    return text;
}

const bench::Figure g_shown{"units of use 342, 2,000 spaces", "fillGrid of the same reply, shown", 1.2};
const bench::Figure g_unshown{"units of use 342, 2,000 spaces", "fillGrid of the same reply, not shown", 1.4};

// The plain grid: as many text columns as the window's grid, each the reply
// field of the same place.
grid::GridColumns plainColumns()
{
    static const std::vector<grid::GridColumn> columns = [] {
        std::vector<grid::GridColumn> all;
        for (int c = 0; c < PlainColumns; ++c)
            all.push_back({.header = QStringLiteral("Dálkur %1").arg(c + 1), .field = c + 3});
        return all;
    }();
    return columns;
}

void unitsOfUse(benchmark::State& state, bool shown)
{
    if (!bench::haveWidgets(state))
        return;
    if (bench::SharedSource<scenario>::replay(
            {{valuation::SaekjaNotaeiningar, Land + Part, core::gRadafjoldi}}) <= 0) {
        state.SkipWithError("the reply was not recorded");
        return;
    }
    // The window as a user who may change the register opens it.
    core::gBreytingarheimild = 1;
    core::gVirkurGrunnur = 1;
    const auto times = bench::sideBySide(
        state,
        [] {
            auto w = std::make_unique<valuation::frmBRein>();
            return bench::timed([&] {
                w->SaekjaHaedir(Land, Part);
                // The load leaves the empty row for a new space below the spaces.
                return w->sprVNot->MaxRows() - 1 == Spaces && w->isVisible();
            });
        },
        [shown] {
            auto g = std::make_unique<grid::SpreadGrid>(0, PlainColumns);
            grid::setUpGrid(*g, plainColumns());
            return bench::timed([&] {
                core::Reply reply(valuation::SaekjaNotaeiningar, Land + Part, core::gRadafjoldi, 200);
                const int rows = reply.ok() ? grid::fillGrid(*g, plainColumns(), reply) : -1;
                if (shown)
                    g->show();
                return rows == Spaces;
            });
        },
        "a load did not load every row");
    if (!times)
        return;
    bench::showSides(state, *times, "window_ms", "plain_ms", shown ? &g_shown : &g_unshown);
}

void BM_UnitsOfUseAgainstShownFill(benchmark::State& state)
{
    unitsOfUse(state, true);
}

void BM_UnitsOfUseAgainstPlainFill(benchmark::State& state)
{
    unitsOfUse(state, false);
}

void repeated(benchmark::internal::Benchmark* b)
{
    bench::repeatedRuns(b, Repetitions);
}

BENCHMARK(BM_UnitsOfUseAgainstShownFill)->Apply(repeated)->Iterations(3);
BENCHMARK(BM_UnitsOfUseAgainstPlainFill)->Apply(repeated)->Iterations(3);

} // namespace
