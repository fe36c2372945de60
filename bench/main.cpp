// korvale-bench: measures the request path, grid filling and start-up, and
// ends with the table of every figure against its yardstick.
// Built with the project, never run as a test.
#include "bench/benchsupport.h"
#include "support/mnemonicwatch.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

// bench_grid.cpp: the first fill of a fresh process, run as a child.
int gridFirstFill(const QString& kind);
// bench_parcellist.cpp: the parcel list's first fill, run as a child.
int parcelListFirstFill();

namespace {

// The closing table. Made before any other object of the program and so
// gone after all of them: the summaries of the bench files print as their
// objects go, and the table comes after the last of them.
struct ClosingTable {
    std::vector<bench::FigureLine> lines;
    bool print = false; // set once the benchmarks ran; a child process prints none

    ~ClosingTable()
    {
        if (!print || std::none_of(lines.begin(), lines.end(),
                                   [](const bench::FigureLine& l) { return !l.values.empty(); }))
            return;
        std::printf("\nEvery figure against its yardstick (medians of the repetitions):\n");
        // A figure that is no ratio shows its value in the ratio's place, its
        // unit after the goal.
        std::printf("%-46s %-44s %10s %10s %8s %-18s\n", "figure", "yardstick", "ms", "yardst. ms", "ratio",
                    "goal");
        // A figure left out by --benchmark_filter is neither met nor missed:
        // the count is of the figures that ran.
        int met = 0, ran = 0;
        for (const bench::FigureLine& l : lines) {
            char goal[48];
            std::snprintf(goal, sizeof goal, "<= %g%s%s", l.goal, l.unit.empty() ? "" : " ", l.unit.c_str());
            if (l.values.empty()) {
                std::printf("%-46s %-44s %10s %10s %8s %-18s not run\n", l.figure.c_str(),
                            l.yardstick.c_str(), "", "", "", goal);
                continue;
            }
            const double value = bench::median(l.values);
            const bool ok = value <= l.goal;
            met += ok ? 1 : 0;
            ++ran;
            char ms[16] = "", yardstickMs[16] = "";
            if (l.unit.empty()) {
                std::snprintf(ms, sizeof ms, "%.2f", bench::median(l.figureMs));
                std::snprintf(yardstickMs, sizeof yardstickMs, "%.2f", bench::median(l.yardstickMs));
            }
            std::printf("%-46s %-44s %10s %10s %8.3f %-18s %s\n", l.figure.c_str(), l.yardstick.c_str(), ms,
                        yardstickMs, value, goal, ok ? "met" : "NOT MET");
        }
        std::printf("goals met: %d of %d\n", met, ran);
        if (static_cast<size_t>(ran) < lines.size())
            std::printf("not run: %zu\n", lines.size() - ran);
        std::fflush(stdout);
    }
};

__attribute__((init_priority(101))) ClosingTable g_table;

} // namespace

std::vector<bench::FigureLine>& bench::figureTable()
{
    return g_table.lines;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The windows are timed, not tested: the tests' watch over their
    // Alt+letters, which filters every event, stays out.
    leaveOutMnemonicWatch();
    static const char childFlag[] = "--grid-first-fill=";
    if (argc == 2 && std::strncmp(argv[1], childFlag, sizeof childFlag - 1) == 0)
        return gridFirstFill(QString::fromLatin1(argv[1] + sizeof childFlag - 1));
    if (argc == 2 && std::strcmp(argv[1], "--parcel-list-first-fill") == 0)
        return parcelListFirstFill();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_table.print = true;
    return 0;
}
