// The spaces of a computed registration-table workbook read into the spaces
// grid before any is stored.
//
// BM_SpacesSheet  5,000 spaces of a version-5 "Samantekt" sheet (with a few
//                 empty and passed-over rows among them) read through the
//                 readers' link into a grid of the table's 18 columns that
//                 starts at its designed 500 rows
// BM_SpacesSheetAgainstBareLink
//                 that read, each space held to the table's columns, beside
//                 the same rows asked for through the bare link and the
//                 spaces' texts put into the same grid unchecked, inside a
//                 Fill as the read fills; a figure of the closing table
//                 (goal at most 1.5). Both sides must leave the same cells
//                 filled and tell the grid's view the same, or the
//                 benchmark fails and the figure is missed.
#include "bench/benchsupport.h"
#include "grid/spreadgrid.h"
#include "regtable/workbookreader.h"
#include "support/testenv.h"
#include "workbook/workbook.h"
#include "workbook/workbooklink.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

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

// The link opened on the book of spacesBook; false after the benchmark's
// error.
bool openSpacesBook(benchmark::State& state, TestEnvironment& env, workbook::WorkbookLink& link)
{
    const QString path = spacesBook(env);
    if (path.isEmpty() || !link.open(QStringLiteral("System")) ||
        !link.execute(QStringLiteral("[Open(\"%1\")]").arg(path))) {
        state.SkipWithError("the book was not saved or not opened");
        return false;
    }
    return true;
}

void BM_SpacesSheet(benchmark::State& state)
{
    TestEnvironment env;
    workbook::WorkbookLink link;
    if (!openSpacesBook(state, env, link))
        return;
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

const bench::Figure g_spacesRead{"BM_SpacesSheetAgainstBareLink", "spaces read from a workbook, 5,000",
                                 "the same rows through the bare link", 1.5};

// The rows lesaRymi asks for (through the empty rows that end the spaces),
// the texts of the rows it took as spaces (`spaceRows`, in sheet rows) put
// into the grid as they came, the grid grown and its redraw held off as the
// reader's are.
int bareRead(workbook::WorkbookLink& link, grid::SpreadGrid& g, int lastRow, const QList<int>& spaceRows)
{
    const grid::SpreadGrid::Fill fill(g);
    const int columns = g.MaxCols();
    int rod = 1;
    qsizetype next = 0;
    for (int s = 7; s <= lastRow + 8; ++s) {
        if (!link.request(QStringLiteral("R%1C1:R%1C%2").arg(s).arg(columns + 3)))
            return -1;
        const QString text = link.text();
        if (next >= spaceRows.size() || spaceRows[next] != s)
            continue;
        ++next;
        const QStringList texts = text.split(u'\t');
        for (int c = 1; c <= columns; ++c)
            g.SetText(c, rod, texts.value(c - 1).trimmed());
        if (rod + 1 > g.MaxRows())
            g.setMaxRows(g.MaxRows() + 10);
        ++rod;
    }
    g.setMaxRows(rod);
    return rod - 1;
}

void BM_SpacesSheetAgainstBareLink(benchmark::State& state)
{
    TestEnvironment env;
    workbook::WorkbookLink link;
    if (!openSpacesBook(state, env, link))
        return;
    const int lastRow = link.book().usedRange(0).lastRow;
    // The sheet rows the read takes as spaces, read once before any clock.
    QList<int> spaceRows;
    {
        grid::SpreadGrid g(500, 18);
        link.open(QStringLiteral("Samantekt"));
        if (regtable::lesaRymi(link, g, 5, &spaceRows) != Spaces) {
            state.SkipWithError("not every space was read");
            return;
        }
    }
    // What each fill of either side left and told the view: one and the same.
    std::vector<bench::GridFillWatch::Seen> seen;
    // Each side's grid is made before its clock starts and goes after it stops.
    const auto side = [&](auto read) {
        grid::SpreadGrid g(500, 18);
        link.open(QStringLiteral("Samantekt"));
        const bench::GridFillWatch watch(g);
        const double ms = bench::timed([&] { return read(g) == Spaces; });
        seen.push_back(watch.seen());
        return ms;
    };
    const auto times = bench::sideBySide(
        state, [&] { return side([&](grid::SpreadGrid& g) { return regtable::lesaRymi(link, g, 5); }); },
        [&] { return side([&](grid::SpreadGrid& g) { return bareRead(link, g, lastRow, spaceRows); }); },
        "not every space was read");
    if (!times)
        return;
    if (std::any_of(seen.begin(), seen.end(), [&](const auto& s) { return !(s == seen.front()); })) {
        state.SkipWithError("the yardstick did not fill the read's cells as the read fills them");
        return;
    }
    bench::showSides(state, *times, "checked_ms", "bare_ms", &g_spacesRead);
}

} // namespace

BENCHMARK(BM_SpacesSheetAgainstBareLink)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::repeatedRuns(b, 3); })
    ->Iterations(5);
BENCHMARK(BM_SpacesSheet)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5);
