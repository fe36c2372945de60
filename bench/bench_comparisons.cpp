// The property comparison against a plain fill of the same cells from the
// same reply, side by side in one process. The window keeps its grids from
// one fill to the next, and so does the yardstick; both read the scripted
// server's answer from a server that replays its bytes:
//
// BM_PropertyComparisonAgainstKeptGrids  BeraSamanEignir of 2,000 properties
//                                        a side (request 641), every fourth
//                                        with two changes, against each row
//                                        put whole into one of two plain
//                                        grids, kept as the window keeps its
//                                        own, and each change into its line's
//                                        cell
//
// Counters first_ms, second_ms and ratio; the summary at the end prints the
// median ratio of the repetitions.
#include "bench/benchsupport.h"
#include "core/reply.h"
#include "core/request.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "handover/comparisons.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int Properties = 2000;
constexpr int Repetitions = 5;
const QString LandNumber = QStringLiteral("100345");

QString propertyRow(const QString& kind, int p)
{
    const QString number = QString::number(2100000 + p);
    return QStringLiteral("%1;%2;%2;%3-0101;;Íbúð %4 m²;;;;;;;;")
        .arg(kind, number)
        .arg(p % 90 + 1, 2, 10, QLatin1Char('0'))
        .arg(60 + p % 70);
}

QString scenario()
{
    QString text = QStringLiteral("request 641 \"%1;\"\n").arg(LandNumber);
    text.reserve(Properties * 2 * 60);
    for (const QString& kind : {QStringLiteral("V"), QStringLiteral("L")})
        for (int p = 0; p < Properties; ++p) {
            text += QStringLiteral("  row ") + propertyRow(kind, p) + QLatin1Char('\n');
            if (kind == u"V" && p % 4 == 0)
                text += QStringLiteral("  row 3;Birt flatarmál breytt;\n  row 5;Byggingarstig breytt;\n");
        }
    text += QStringLiteral("  row &&\n");
    return text;
}

// The window and the yardstick's grids are made before any clock starts, on
// the scripted server's connection; the fills read the replayed answer.
bool connect()
{
    bench::SharedSource<scenario>::connect();
    forms::instance<handover::frmSamanburdurRBVEignir>();
    return bench::SharedSource<scenario>::replay({{641, LandNumber + u';', core::gRadafjoldi}}) > 0;
}

int comparisonFill()
{
    handover::BeraSamanEignir(LandNumber);
    auto& w = forms::instance<handover::frmSamanburdurRBVEignir>();
    return w.sprVinnugr->MaxRows() + w.sprRB->MaxRows();
}

// The yardstick's two grids, made once as the window's are.
std::unique_ptr<grid::SpreadGrid> g_left, g_right;

// Each property row appended whole to its side's grid, each change put in
// the cell after the line's last; the grids emptied first, as the window
// empties its own.
int keptFill()
{
    grid::SpreadGrid& left = *g_left;
    grid::SpreadGrid& right = *g_right;
    left.setMaxRows(0);
    right.setMaxRows(0);
    core::Reply reply(641, LandNumber + u';', core::gRadafjoldi, 524);
    reply.until(QStringLiteral("&&"));
    const grid::SpreadGrid::Fill l(left);
    const grid::SpreadGrid::Fill r(right);
    grid::SpreadGrid* current = nullptr;
    int change = 0;
    for (const core::ReplyRow& row : reply) {
        const QStringView kind = row[1];
        if (kind == u"V" || kind == u"L") {
            current = kind == u"V" ? &left : &right;
            current->appendRowText(row.line());
            change = 0;
        } else if (current) {
            current->SetText(6 + change++, current->MaxRows(), row.line());
        }
    }
    return left.MaxRows() + right.MaxRows();
}

bench::Runs g_runs;

const bench::Figure g_comparison{"BM_PropertyComparisonAgainstKeptGrids",
                                 "property comparison 641, 2 x 2,000", "a plain fill into grids kept alike",
                                 1.5};

void BM_PropertyComparisonAgainstKeptGrids(benchmark::State& state)
{
    if (!bench::haveWidgets(state))
        return;
    if (!g_left) {
        g_left = std::make_unique<grid::SpreadGrid>(0, 8);
        g_right = std::make_unique<grid::SpreadGrid>(0, 8);
        qAddPostRoutine([] {
            g_left.reset();
            g_right.reset();
        });
    }
    if (!connect()) {
        state.SkipWithError("the reply was not recorded");
        return;
    }
    bench::recordedSideBySide(state, g_runs, "641", 2 * Properties, comparisonFill, keptFill, &g_comparison);
}

void repeated(benchmark::internal::Benchmark* b)
{
    bench::repeatedRuns(b, Repetitions);
}

const bench::MedianSummary g_summary("comparisons", g_runs);

} // namespace

BENCHMARK(BM_PropertyComparisonAgainstKeptGrids)->Apply(repeated)->Iterations(10);
