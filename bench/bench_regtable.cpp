// The spaces of a registration table, 2,000 rows x 18 columns of request
// 622, filled by records::SaekjaEiningar beside a plain fill of the same
// reply (each row split into its cells and set cell by cell under a Fill),
// side by side in one process; the order turns every round. Both read the
// scripted server's answer from a server that replays its bytes.
//
// BM_SpacesAgainstPlainFill  counters spaces_ms, plain_ms and their ratio,
//                            a figure of the closing table
#include "bench/benchsupport.h"
#include "core/reply.h"
#include "core/request.h"
#include "grid/gridcolumns.h"
#include "grid/spreadgrid.h"
#include "records/requests.h"
#include "records/unitsgrid.h"
#include "regtable/regtablecolumns.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Rows = 2000;
constexpr int Repetitions = 5;
constexpr int ReadSize = 500;

QString scenario()
{
    QString text = QStringLiteral("request %1 \"100350;02;\"\n").arg(records::SaekjaEiningarReinar);
    for (int r = 1; r <= Rows; ++r)
        text +=
            QStringLiteral("  row A\t%1\tSvefnherbergi\t%2\t%3;%4,4\t0,0\t0,0\t0,0\t%4,4\t0,0\t2,50\t2,50\t"
                           "%5,0\t%4,4\t%4,4\t1,00\t%5,0\n")
                .arg(r, 4, 10, QLatin1Char('0'))
                .arg(r % 9 + 1, 2, 10, QLatin1Char('0'))
                .arg(100 + r % 50, 4, 10, QLatin1Char('0'))
                .arg(5 + r % 40)
                .arg(20 + r % 90);
    return text;
}

std::unique_ptr<grid::SpreadGrid> newSpacesGrid()
{
    auto g = std::make_unique<grid::SpreadGrid>(0, regtable::EiningarDalkar);
    grid::setUpGrid(*g, regtable::EiningaDalkar);
    g->setMaxRows(regtable::HannadarRadir);
    return g;
}

// The same reply, each row's cells set one by one.
int plainFill(grid::SpreadGrid& g)
{
    core::Reply reply(records::SaekjaEiningarReinar, QStringLiteral("100350;02;"), core::gRadafjoldi,
                      ReadSize);
    const grid::SpreadGrid::Fill fill(g);
    int row = 0;
    for (const core::ReplyRow& r : reply) {
        ++row;
        if (g.MaxRows() < row)
            g.setMaxRows(row);
        const QStringList cells = (r.raw(1).toString() + u'\t' + r.text(2)).split(u'\t');
        for (int c = 0; c < cells.size() && c < g.MaxCols(); ++c)
            g.SetText(c + 1, row, cells[c]);
    }
    g.setMaxRows(row + 1);
    return row;
}

const bench::Figure g_spaces{"registration table spaces 622, 2,000 rows", "the same reply set cell by cell",
                             1.3};

void BM_SpacesAgainstPlainFill(benchmark::State& state)
{
    if (!bench::haveWidgets(state))
        return;
    if (bench::SharedSource<scenario>::replay(
            {{records::SaekjaEiningarReinar, QStringLiteral("100350;02;"), core::gRadafjoldi}}) <= 0) {
        state.SkipWithError("the reply was not recorded");
        return;
    }
    const auto times = bench::sideBySide(
        state,
        [] {
            auto g = newSpacesGrid();
            return bench::timed([&g] {
                records::SaekjaEiningar(*g, QStringLiteral("100350"), QStringLiteral("02"));
                return g->MaxRows() == Rows + 1;
            });
        },
        [] {
            auto g = newSpacesGrid();
            return bench::timed([&g] { return plainFill(*g) == Rows; });
        },
        "a fill did not fill every row");
    if (!times)
        return;
    bench::showSides(state, *times, "spaces_ms", "plain_ms", &g_spaces);
}

void repeated(benchmark::internal::Benchmark* b)
{
    bench::repeatedRuns(b, Repetitions);
}

BENCHMARK(BM_SpacesAgainstPlainFill)->Apply(repeated)->Iterations(3);

} // namespace
