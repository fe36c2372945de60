// The merge of the calculation: 2,000 stored ownership parts merged into
// 2,000 computed ones in the ownership parts grid, every stored part going
// in between two computed ones, beside fillGrid of the 4,000 merged rows
// into the same columns, in one process; the order turns every round. The
// requests are left aside: the computed and the stored rows are read before
// the clock starts, and so are the merged rows, held as their reply came.
//
// BM_MergeAgainstFillGrid  counters merge_ms, fillgrid_ms and their ratio, a
//                          figure of the closing table
#include "bench/benchsupport.h"
#include "core/reply.h"
#include "core/request.h"
#include "grid/gridcolumns.h"
#include "grid/spreadgrid.h"
#include "regtable/ownershipparts.h"
#include "regtable/regtablecolumns.h"
#include "regtable/requests.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <vector>

namespace {

constexpr int Rows = 2000;
constexpr int Repetitions = 5;
constexpr int UnitsPerFloor = 100;
const QString MergedKey = QStringLiteral("100350;02;");
constexpr int MergedReadSize = 256;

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

// The merged rows as a server would send them.
QString scenario()
{
    QString text = QStringLiteral("request %1 \"%2\"\n").arg(regtable::SaekjaEignarhlutaMhl).arg(MergedKey);
    for (const QString& row : parts().merged)
        text += QStringLiteral("  row ") + row + u'\n';
    return text;
}

// The grid's columns, each from its field of a row split at TAB.
std::vector<grid::GridColumn> partsColumns()
{
    std::vector<grid::GridColumn> columns(std::begin(regtable::EignirDalkar),
                                          std::end(regtable::EignirDalkar));
    for (int c = 1; c <= int(columns.size()); ++c)
        columns[size_t(c - 1)].field = c;
    return columns;
}

const bench::Figure g_merge{"BM_MergeAgainstFillGrid", "ownership parts merged, 2,000 + 2,000",
                            "fillGrid of the merged rows", 1.5};

void BM_MergeAgainstFillGrid(benchmark::State& state)
{
    if (!bench::haveWidgets(state))
        return;
    const Parts& p = parts();
    // The merged rows read whole before any clock starts.
    if (bench::SharedSource<scenario>::replay(
            {{regtable::SaekjaEignarhlutaMhl, MergedKey, core::gRadafjoldi}}) <= 0) {
        state.SkipWithError("the reply was not recorded");
        return;
    }
    core::HeldReply merged;
    core::Reply reply(regtable::SaekjaEignarhlutaMhl, MergedKey, core::gRadafjoldi, MergedReadSize);
    reply.splitAt(u'\t');
    if (!merged.readAll(reply) || merged.size() != 2 * Rows) {
        state.SkipWithError("the merged rows were not read");
        return;
    }
    static const std::vector<grid::GridColumn> columns = partsColumns();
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
        [&] {
            auto g = newPartsGrid();
            return bench::timed([&] { return grid::fillGrid(*g, columns, merged) == 2 * Rows; });
        },
        "a side did not fill every row");
    if (!times)
        return;
    bench::showSides(state, *times, "merge_ms", "fillgrid_ms", &g_merge);
}

void repeated(benchmark::internal::Benchmark* b)
{
    bench::repeatedRuns(b, Repetitions);
}

BENCHMARK(BM_MergeAgainstFillGrid)->Apply(repeated)->Iterations(3);

} // namespace
