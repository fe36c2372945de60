// A word longer than its table cell, cut into lines by the report layer.
//
// BM_LongWordInCell   one word of N characters in a cell 1,240 twips wide;
//                     the cut of each line is found by doubling and halving,
//                     so the time grows with the word's length (4,000
//                     characters: under 50 ms in a release build, a figure
//                     of the closing table)
#include "bench/benchsupport.h"
#include "reports/reportdocument.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const bench::Figure g_longWord{"BM_LongWordInCell", "a word of 4,000 characters cut into a cell",
                               "(its own time)", 50, "ms"};

void BM_LongWordInCell(benchmark::State& state)
{
    const QString word(qsizetype(state.range(0)), u'x');
    const QString table = QStringLiteral("1240;") + word + u';';
    std::vector<double> each;
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        reports::ReportDocument doc;
        doc.startDoc();
        doc.setTableText(table);
        benchmark::DoNotOptimize(doc.pageCount());
        each.push_back(bench::msSince(t0));
    }
    if (state.range(0) == 4000)
        g_longWord.recordValue(bench::median(each));
}
BENCHMARK(BM_LongWordInCell)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

} // namespace
