// korvale-bench: measures the request path, grid filling and start-up, and
// ends with the table of every figure against its yardstick.
// Built with the project; the tests run it once, for a figure that fails.
#include "bench/benchsupport.h"
#include "support/mnemonicwatch.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>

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
    // The benchmarks that ran, each with its arguments ("BM_X/1000/0"), and
    // the failure of each that failed.
    std::set<std::string> ran;
    std::map<std::string, std::string> failed;
    bool print = false; // set once the benchmarks ran; a child process prints none

    // Whether `run` is of the benchmark a figure names: the benchmark
    // itself, or one of its arguments when the figure names those too.
    static bool of(const std::string& run, const std::string& benchmark)
    {
        return run.starts_with(benchmark) && (run.size() == benchmark.size() || run[benchmark.size()] == '/');
    }

    // Why the figure's benchmark measured nothing: its failure, or that it
    // ran without doing its work. Empty when it did not run (a filter).
    std::string whyMissed(const bench::FigureLine& l) const
    {
        for (const auto& [run, why] : failed)
            if (of(run, l.benchmark))
                return why;
        for (const std::string& run : ran)
            if (of(run, l.benchmark))
                return "its work did not run";
        return {};
    }

    // Whether every figure that ran met its goal and no benchmark failed:
    // the program's status.
    bool allMet() const
    {
        return failed.empty() && std::all_of(lines.begin(), lines.end(), [this](const bench::FigureLine& l) {
                   return l.values.empty() ? whyMissed(l).empty() : bench::median(l.values) <= l.goal;
               });
    }

    ~ClosingTable()
    {
        if (!print || (ran.empty() && failed.empty()))
            return;
        std::printf("\nEvery figure against its yardstick (medians of the repetitions):\n");
        // A figure that is no ratio shows its value in the ratio's place, its
        // unit after the goal.
        std::printf("%-46s %-44s %10s %10s %8s %-18s\n", "figure", "yardstick", "ms", "yardst. ms", "ratio",
                    "goal");
        // A figure left out by --benchmark_filter is neither met nor missed:
        // the count is of the figures whose benchmark ran.
        int met = 0, counted = 0;
        for (const bench::FigureLine& l : lines) {
            char goal[48];
            std::snprintf(goal, sizeof goal, "<= %g%s%s", l.goal, l.unit.empty() ? "" : " ", l.unit.c_str());
            if (l.values.empty()) {
                const std::string why = whyMissed(l);
                if (why.empty()) {
                    std::printf("%-46s %-44s %10s %10s %8s %-18s not run\n", l.figure.c_str(),
                                l.yardstick.c_str(), "", "", "", goal);
                    continue;
                }
                // Its benchmark ran and measured nothing: a failure is no figure.
                ++counted;
                std::printf("%-46s %-44s %10s %10s %8s %-18s MISSED: %s\n", l.figure.c_str(),
                            l.yardstick.c_str(), "", "", "", goal, why.c_str());
                continue;
            }
            const double value = bench::median(l.values);
            const bool ok = value <= l.goal;
            met += ok ? 1 : 0;
            ++counted;
            char ms[16] = "", yardstickMs[16] = "";
            if (l.unit.empty()) {
                std::snprintf(ms, sizeof ms, "%.2f", bench::median(l.figureMs));
                std::snprintf(yardstickMs, sizeof yardstickMs, "%.2f", bench::median(l.yardstickMs));
            }
            std::printf("%-46s %-44s %10s %10s %8.3f %-18s %s\n", l.figure.c_str(), l.yardstick.c_str(), ms,
                        yardstickMs, value, goal, ok ? "met" : "NOT MET");
        }
        std::printf("goals met: %d of %d\n", met, counted);
        if (static_cast<size_t>(counted) < lines.size())
            std::printf("not run: %zu\n", lines.size() - counted);
        for (const auto& [benchmark, why] : failed)
            std::printf("failed: %s: %s\n", benchmark.c_str(), why.c_str());
        std::fflush(stdout);
    }
};

__attribute__((init_priority(101))) ClosingTable g_table;

// The console's report, and each benchmark that ran or failed noted for the
// closing table.
class NotingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const std::string name =
                run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
            g_table.ran.insert(name);
            if (run.error_occurred)
                g_table.failed.emplace(name, run.error_message);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// The filter as a user means it. Google Benchmark matches it against a
// run's whole name, its conditions included ("BM_X/1000/iterations:5/
// repeats:3/manual_time"), so an end anchor, "^BM_X$" or "^BM_X/1000$",
// would match nothing: here each one ends the benchmark's name or one of its
// arguments instead, the rest of the name after it.
std::string filterAsMeant(const std::string& filter)
{
    std::string meant;
    for (size_t i = 0; i < filter.size(); ++i) {
        const char c = filter[i];
        if (c == '\\' && i + 1 < filter.size()) {
            meant += filter.substr(i++, 2);
        } else if (c == '[') {
            // A bracket expression, a "]" first in it included, taken whole.
            size_t end = i + 1;
            if (end < filter.size() && filter[end] == '^')
                ++end;
            if (end < filter.size() && filter[end] == ']')
                ++end;
            end = filter.find(']', end);
            end = end == std::string::npos ? filter.size() : end + 1;
            meant += filter.substr(i, end - i);
            i = end - 1;
        } else if (c == '$') {
            meant += "(/.*)?$";
        } else {
            meant += c;
        }
    }
    return meant;
}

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
    const std::string filter = benchmark::GetBenchmarkFilter();
    benchmark::SetBenchmarkFilter(filterAsMeant(filter));
    NotingReporter reporter;
    const size_t run = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A run that measured nothing is no pass.
    if (run == 0) {
        std::printf("no benchmark matches --benchmark_filter=%s: nothing was measured\n", filter.c_str());
        return 1;
    }
    g_table.print = true;
    // A missed goal or a failed benchmark is the run's failure.
    return g_table.allMet() ? 0 : 1;
}
