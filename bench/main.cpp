// korvale-bench: measures the request path, grid filling and start-up.
// Built with the project, never run as a test.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstring>

// bench_grid.cpp: the first fill of a fresh process, run as a child.
int gridFirstFill(const QString& kind);
// bench_parcellist.cpp: the parcel list's first fill, run as a child.
int parcelListFirstFill();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
    return 0;
}
