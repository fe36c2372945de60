// A word longer than its table cell, cut into lines by the report layer.
//
// BM_LongWordInCell   one word of N characters in a cell 1,240 twips wide;
//                     the cut of each line is found by doubling and halving,
//                     so the time grows with the word's length (4,000
//                     characters: well under 50 ms in a release build)
#include "reports/reportdocument.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LongWordInCell(benchmark::State& state)
{
    const QString word(qsizetype(state.range(0)), u'x');
    const QString table = QStringLiteral("1240;") + word + u';';
    for (auto _ : state) {
        reports::ReportDocument doc;
        doc.startDoc();
        doc.setTableText(table);
        benchmark::DoNotOptimize(doc.pageCount());
    }
}
BENCHMARK(BM_LongWordInCell)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

} // namespace
