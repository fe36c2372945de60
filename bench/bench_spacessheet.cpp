// The spaces of a computed registration-table workbook read into the spaces
// grid before any is stored.
//
// BM_SpacesSheet  5,000 spaces of a version-5 "Samantekt" sheet (with a few
//                 empty and passed-over rows among them) read through the
//                 readers' link into a grid of the table's 18 columns that
//                 starts at its designed 500 rows
#include "grid/spreadgrid.h"
#include "regtable/workbookreader.h"
#include "support/testenv.h"
#include "workbook/workbook.h"
#include "workbook/workbooklink.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Spaces = 5000;

QString spacesBook(const TestEnvironment& env)
{
    workbook::Workbook b = workbook::Workbook::create();
    b.renameSheet(0, QStringLiteral("Samantekt"));
    int r = 8;
    for (int i = 0; i < Spaces; ++i, ++r) {
        if (i % 500 == 499)
            r += 3; // empty rows between the floors
        if (i % 250 == 0)
            b.setText(0, r++, 1, QStringLiteral("Hæð"));
        b.setText(0, r, 1, i % 40 == 0 ? QStringLiteral("B") : QStringLiteral("A"));
        b.setText(0, r, 2, QStringLiteral("%1").arg(i % 10000, 4, 10, QLatin1Char('0')));
        b.setText(0, r, 3, QStringLiteral("Stofa"));
        b.setText(0, r, 4, QStringLiteral("N"));
        b.setText(0, r, 5, QStringLiteral("0101"));
        for (int c = 6; c <= 18; ++c)
            b.setNumber(0, r, c, 10.5 + c + i % 7);
    }
    const QString path = env.path(QStringLiteral("rymi.xlsx"));
    return b.save(path, nullptr, true) ? path : QString();
}

void BM_SpacesSheet(benchmark::State& state)
{
    TestEnvironment env;
    const QString path = spacesBook(env);
    if (path.isEmpty()) {
        state.SkipWithError("the book was not saved");
        return;
    }
    workbook::WorkbookLink link;
    link.open(QStringLiteral("System"));
    link.execute(QStringLiteral("[Open(\"%1\")]").arg(path));
    int read = 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid::SpreadGrid g(500, 18);
        link.open(QStringLiteral("Samantekt"));
        state.ResumeTiming();
        read = regtable::lesaRymi(link, g, 5);
        benchmark::DoNotOptimize(read);
    }
    if (read != Spaces)
        state.SkipWithError("not every space was read");
    state.SetItemsProcessed(state.iterations() * Spaces);
}

} // namespace

BENCHMARK(BM_SpacesSheet)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5);
