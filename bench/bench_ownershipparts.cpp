// The merge of the calculation: 2,000 stored ownership parts merged into
// 2,000 computed ones in the ownership parts grid, every stored part going
// in between two computed ones, beside a plain fill of the 4,000 merged rows
// (each row split into its cells and set cell by cell under a Fill, as the
// other fills are timed), in one process; the order
// turns every round. The requests are left aside: the computed and the
// stored rows are read before the clock starts.
//
// BM_MergeAgainstPlainFill  counters merge_ms, plain_ms and their ratio, a
//                           figure of the closing table
#include "bench/benchsupport.h"
#include "grid/gridcolumns.h"
#include "grid/spreadgrid.h"
#include "regtable/ownershipparts.h"
#include "regtable/regtablecolumns.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Rows = 2000;
constexpr int Repetitions = 5;
constexpr int UnitsPerFloor = 100;

// Part n of a side: the odd units are computed, the even ones stored.
QString part(int n, bool stored)
{
    const QString space = QStringLiteral("%1%2")
                              .arg(n / UnitsPerFloor + 1, 2, 10, QLatin1Char('0'))
                              .arg((n % UnitsPerFloor) * 2 + (stored ? 2 : 1), 3, 10, QLatin1Char('0'));
    return QStringLiteral(
               "%1\t02\t%2\t4011250\tMelavegur 5\t012\tÍbúð\t02%2\tF%1\tA\t1\t%3,4\tm²\t%4,0\t%5,0000")
        .arg(2100000 + n * 2 + (stored ? 1 : 0))
        .arg(space)
        .arg(20 + n % 70)
        .arg(60 + n % 200)
        .arg(n % 9);
}

std::unique_ptr<grid::SpreadGrid> newPartsGrid()
{
    auto g = std::make_unique<grid::SpreadGrid>(0, regtable::eEignirDalkar);
    grid::setUpGrid(*g, regtable::EignirDalkar);
    g->setMaxRows(regtable::HannadarRadir);
    return g;
}

struct Parts {
    QStringList computed;
    QStringList stored;
    QStringList merged; // the merged rows, in order
};

const Parts& parts()
{
    static const Parts p = [] {
        Parts p;
        for (int n = 0; n < Rows; ++n) {
            p.computed << part(n, false);
            p.stored << part(n, true) + QStringLiteral("\r1");
            p.merged << part(n, false) << part(n, true);
        }
        // The empty row after the computed parts, which the last stored one takes.
        p.computed << QString();
        return p;
    }();
    return p;
}

const bench::Figure g_merge{"ownership parts merged, 2,000 + 2,000", "a plain fill of the merged rows", 1.5};

void BM_MergeAgainstPlainFill(benchmark::State& state)
{
    if (!bench::haveWidgets(state))
        return;
    const Parts& p = parts();
    const auto times = bench::sideBySide(
        state,
        [&p] {
            auto g = newPartsGrid();
            QList<QString> sextandi(p.computed.size());
            return bench::timed([&] {
                regtable::sameinaEignarhluta(*g, sextandi, p.computed, p.stored);
                return g->MaxRows() == 2 * Rows && g->GetText(regtable::eEign, 2) == QLatin1String("01002");
            });
        },
        [&p] {
            auto g = newPartsGrid();
            return bench::timed([&] {
                const grid::SpreadGrid::Fill fill(*g);
                g->setMaxRows(2 * Rows);
                for (int r = 0; r < p.merged.size(); ++r) {
                    const QStringList cells = p.merged[r].split(u'\t');
                    for (int c = 0; c < cells.size(); ++c)
                        g->SetText(c + 1, r + 1, cells[c]);
                }
                return g->MaxRows() == 2 * Rows;
            });
        },
        "a side did not fill every row");
    if (!times)
        return;
    bench::showSides(state, *times, "merge_ms", "plain_ms", &g_merge);
}

void repeated(benchmark::internal::Benchmark* b)
{
    bench::repeatedRuns(b, Repetitions);
}

BENCHMARK(BM_MergeAgainstPlainFill)->Apply(repeated)->Iterations(3);

} // namespace
