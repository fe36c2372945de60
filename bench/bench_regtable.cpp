// The spaces of a registration table, 2,000 rows x 18 columns of request
// 622, filled by records::SaekjaEiningar beside fillGrid of the same reply
// into the same columns, side by side in one process; the order turns every
// round. Both read the scripted server's answer from a server that replays
// its bytes.
//
// BM_SpacesAgainstFillGrid  counters spaces_ms, fillgrid_ms and their
//                           ratio, a figure of the closing table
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

#include <iterator>
#include <memory>
#include <type_traits>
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

// A row's cells are its TAB-separated values, but for the ";" between the
// texts and the values: the fifth cell and the sixth are the fifth field
// before and after it.
constexpr int JoinedField = 5;

QAnyStringView joinedPart(QAnyStringView field, bool after)
{
    return field.visit([after](auto v) -> QAnyStringView {
        if constexpr (std::is_same_v<decltype(v), QUtf8StringView>) {
            return v; // a reply row's fields are never UTF-8
        } else {
            const qsizetype at = v.indexOf(u';');
            if (at < 0)
                return after ? QAnyStringView() : QAnyStringView(v);
            return after ? v.sliced(at + 1) : v.first(at);
        }
    });
}

// The spaces' columns, each from its field of the row split at TAB.
std::vector<grid::GridColumn> spacesColumns()
{
    std::vector<grid::GridColumn> columns(std::begin(regtable::EiningaDalkar),
                                          std::end(regtable::EiningaDalkar));
    for (int c = 1; c <= int(columns.size()); ++c)
        columns[size_t(c - 1)].field = c < JoinedField ? c : c - 1;
    columns[JoinedField - 1].compose = [](const core::ReplyRow& row, grid::RowTexts& out,
                                          core::ReplyRowErrors&) {
        out << joinedPart(row.field(JoinedField), false);
    };
    columns[JoinedField].compose = [](const core::ReplyRow& row, grid::RowTexts& out, core::ReplyRowErrors&) {
        out << joinedPart(row.field(JoinedField), true);
    };
    return columns;
}

// The same reply through fillGrid, with the empty row after it.
int fillGridOf(grid::SpreadGrid& g)
{
    static const std::vector<grid::GridColumn> columns = spacesColumns();
    core::Reply reply(records::SaekjaEiningarReinar, QStringLiteral("100350;02;"), core::gRadafjoldi,
                      ReadSize);
    if (!reply.ok())
        return -1;
    reply.splitAt(u'\t');
    return grid::fillGrid(g, columns, reply, {.emptyRowAfter = true});
}

const bench::Figure g_spaces{"BM_SpacesAgainstFillGrid", "registration table spaces 622, 2,000 rows",
                             "fillGrid of the same rows", 1.3};

void BM_SpacesAgainstFillGrid(benchmark::State& state)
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
            return bench::timed([&g] { return fillGridOf(*g) == Rows && g->MaxRows() == Rows + 1; });
        },
        "a fill did not fill every row");
    if (!times)
        return;
    bench::showSides(state, *times, "spaces_ms", "fillgrid_ms", &g_spaces);
}

void repeated(benchmark::internal::Benchmark* b)
{
    bench::repeatedRuns(b, Repetitions);
}

BENCHMARK(BM_SpacesAgainstFillGrid)->Apply(repeated)->Iterations(3);

} // namespace
