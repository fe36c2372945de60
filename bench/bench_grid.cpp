// Filling 10,000 rows x 18 columns through the spreadsheet grid, beside
// filling a bare QTableWidget with the same texts.
#include "core/spreadgrid.h"

#include <QApplication>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Rows = 10000;
constexpr int Cols = 18;

// The texts of a list as the server sends them: numbers, names, codes, dates.
const std::vector<QStringList>& texts()
{
    static const std::vector<QStringList> rows = [] {
        std::vector<QStringList> all;
        all.reserve(Rows);
        for (int r = 0; r < Rows; ++r) {
            QStringList row;
            row.reserve(Cols);
            for (int c = 0; c < Cols; ++c) {
                switch (c % 6) {
                case 0:
                    row << QString::number(100000 + r);
                    break;
                case 1:
                    row << QStringLiteral("Þórsgata %1").arg(r % 97 + 1);
                    break;
                case 2:
                    row << QStringLiteral("%1,5").arg(r % 300);
                    break;
                case 3:
                    row << QStringLiteral("Íbúð á %1. hæð").arg(r % 5);
                    break;
                case 4:
                    row << QStringLiteral("0101%1").arg(2000 + r % 25);
                    break;
                default:
                    row << QStringLiteral("Guðrún Ólafsdóttir");
                    break;
                }
            }
            all.push_back(row);
        }
        return all;
    }();
    return rows;
}

bool haveWidgets(benchmark::State& state)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return true;
    state.SkipWithError("needs a QApplication");
    return false;
}

void fillBare(QTableWidget& table)
{
    const auto& rows = texts();
    table.setRowCount(Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            table.setItem(r, c, new QTableWidgetItem(rows[size_t(r)].at(c)));
}

// As a list window fills its grid: repainting off, one row after the other.
void fillGrid(core::SpreadGrid& grid)
{
    const auto& rows = texts();
    core::SpreadGrid::Fill fill(grid);
    grid.setMaxRows(Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            grid.SetText(c + 1, r + 1, rows[size_t(r)].at(c));
}

// The same through the current cell, as the windows' algorithms read.
void fillGridByRowCol(core::SpreadGrid& grid)
{
    const auto& rows = texts();
    core::SpreadGrid::Fill fill(grid);
    grid.setMaxRows(Rows);
    for (int r = 0; r < Rows; ++r) {
        grid.setRow(r + 1);
        for (int c = 0; c < Cols; ++c) {
            grid.setCol(c + 1);
            grid.setText(rows[size_t(r)].at(c));
        }
    }
}

std::unique_ptr<QTableWidget> newBare()
{
    auto table = std::make_unique<QTableWidget>();
    table->setColumnCount(Cols);
    return table;
}

std::unique_ptr<core::SpreadGrid> newGrid()
{
    return std::make_unique<core::SpreadGrid>(0, Cols);
}

// Times one fill of a fresh widget per round; making and dropping the widget
// is not timed.
template <class Make, class Fill> void timeFills(benchmark::State& state, Make make, Fill fill)
{
    if (!haveWidgets(state))
        return;
    texts();
    for (auto _ : state) {
        state.PauseTiming();
        auto widget = make();
        state.ResumeTiming();
        fill(*widget);
        state.PauseTiming();
        widget.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void BM_BareTableFill(benchmark::State& state)
{
    timeFills(state, newBare, fillBare);
}

void BM_SpreadGridFill(benchmark::State& state)
{
    timeFills(state, newGrid, fillGrid);
}

void BM_SpreadGridFillByRowCol(benchmark::State& state)
{
    timeFills(state, newGrid, fillGridByRowCol);
}

struct Figures {
    double gridMs = 0;
    double bareMs = 0;
};
Figures g_figures;

// Both in turn within one run, so drift of the machine hits both alike. Each
// fill starts from a fresh widget and the widget goes before the next fill,
// and the order changes every round: a fill that comes after another one
// reuses the memory that one gave back, and neither side gets that for free.
void BM_GridOverBare(benchmark::State& state)
{
    if (!haveWidgets(state))
        return;
    using Clock = std::chrono::steady_clock;
    texts();
    Clock::duration grid{}, bare{};
    auto timeGrid = [&] {
        auto g = newGrid();
        const auto t0 = Clock::now();
        fillGrid(*g);
        const auto t = Clock::now() - t0;
        grid += t;
        return t;
    };
    auto timeBare = [&] {
        auto b = newBare();
        const auto t0 = Clock::now();
        fillBare(*b);
        const auto t = Clock::now() - t0;
        bare += t;
        return t;
    };
    bool gridFirst = true;
    for (auto _ : state) {
        const Clock::duration t = gridFirst ? timeGrid() + timeBare() : timeBare() + timeGrid();
        gridFirst = !gridFirst;
        state.SetIterationTime(std::chrono::duration<double>(t).count());
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    g_figures.gridMs = std::chrono::duration<double, std::milli>(grid).count() / n;
    g_figures.bareMs = std::chrono::duration<double, std::milli>(bare).count() / n;
    state.counters["grid_ms"] = g_figures.gridMs;
    state.counters["bare_ms"] = g_figures.bareMs;
    state.counters["ratio"] = g_figures.bareMs > 0 ? g_figures.gridMs / g_figures.bareMs : 0;
}

BENCHMARK(BM_BareTableFill)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5);
BENCHMARK(BM_SpreadGridFill)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5);
BENCHMARK(BM_SpreadGridFillByRowCol)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5);
BENCHMARK(BM_GridOverBare)->Unit(benchmark::kMillisecond)->UseManualTime()->MinWarmUpTime(0.5)->MinTime(3.0);

// Prints the comparison once the runs are over.
struct Summary {
    ~Summary()
    {
        if (g_figures.bareMs <= 0)
            return;
        std::printf("\nGrid fill, %d rows x %d columns (mean per fill):\n", Rows, Cols);
        std::printf("%14s %10.1f ms\n%14s %10.1f ms\n%14s %10.2f  (target at most 1.30)\n", "SpreadGrid",
                    g_figures.gridMs, "QTableWidget", g_figures.bareMs, "ratio",
                    g_figures.gridMs / g_figures.bareMs);
    }
} g_summary;

} // namespace
