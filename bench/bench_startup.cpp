// The client's start-up against the stand-in engine on loopback, with the
// login answered at once: from the main window's load step to the main
// window shown and the start-up done (port fetch, connection, login, rights,
// reference data, task count, version check, report menu).
#include "bench/benchsupport.h"
#include "bench/sourcedir.h"
#include "connector/connector.h"
#include "core/request.h"
#include "shell/Mat.h"
#include "shell/startup.h"
#include "support/dialoganswerer.h"
#include "support/samplestartup.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const bench::Figure g_startUp{"BM_StartUp", "start-up to the main window shown",
                              "(its own time, the stand-in's engine)", 500, "ms"};

void BM_StartUp(benchmark::State& state)
{
    // The start-up refuses a locale without a decimal comma: the client's
    // own is set whatever locale the benchmark runs under.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland));
    ScriptedServer server;
    qputenv("KORVALE_SOURCE_DIR", bench::sourceDir().toUtf8());
    loadSampleScenarios(server);
    double totalMs = 0;
    std::vector<double> each;
    for (auto _ : state) {
        TestEnvironment env;
        server.writeConnectorSettings(env.folder());
        DialogAnswerer answerer;
        pushSampleLogin(answerer);
        QElapsedTimer timer;
        timer.start();
        {
            // Made as the program makes it: the menus come after the login.
            shell::Mat mat(nullptr, shell::Mat::Build::WithoutMenus);
            mat.shutDownOnClose = false;
            const bool up = shell::MDIForm_Load(mat, QString());
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            if (!up || !mat.isVisible())
                state.SkipWithError("start-up failed");
            totalMs += ms;
            each.push_back(ms);
            state.SetIterationTime(ms / 1000.0);
            char status[connector::StatusRecordSize];
            connector::lokaFR(int16_t(core::gTengingarNumer), status);
        }
    }
    state.counters["startup_ms"] = totalMs / double(state.iterations());
    g_startUp.recordValue(bench::median(each));
    QLocale::setDefault(before);
}

} // namespace

BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

namespace {

const bench::Figure g_loginDialog{"BM_StartUpAgainstBareDialog", "start to the login dialog",
                                  "a dialog with one label and one line edit", 1.4};

// Process start to the login dialog against a dialog with a label and a line
// edit (and, as an extra line, a bare Qt dialog), as korvale-startup-time
// measures it on the X server (it is built beside this program when the X
// client library is there); its figures are read in whichever decimal mark
// its locale printed them with.
void BM_StartUpAgainstBareDialog(benchmark::State& state)
{
    const QString timer = QCoreApplication::applicationDirPath() + QStringLiteral("/korvale-startup-time");
    if (!QFileInfo(timer).isExecutable()) {
        state.SkipWithError("korvale-startup-time is not built");
        return;
    }
    double client = 0, labelled = 0, bare = 0, ratio = 0;
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Fifteen starts of each: on a shared machine the median of five
        // moved by a third from one run of the benchmark to the next.
        child.start(timer, {QStringLiteral("--runs"), QStringLiteral("15")});
        if (!child.waitForFinished(300000) || child.exitCode() != 0) {
            state.SkipWithError("korvale-startup-time failed");
            return;
        }
        const auto figure = [](const QString& line) {
            const qsizetype colon = line.lastIndexOf(QLatin1Char(':'));
            return bench::parseFigure(line.mid(colon + 1).section(QLatin1Char(' '), 1, 1));
        };
        for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("process start to the login dialog")))
                client = figure(line);
            else if (line.startsWith(QLatin1String("process start to a dialog with a label")))
                labelled = figure(line);
            else if (line.startsWith(QLatin1String("process start to a bare Qt dialog")))
                bare = figure(line);
        }
        ratio = labelled > 0 ? client / labelled : 0;
        g_loginDialog.record(client, labelled);
        state.SetIterationTime((client + labelled + bare) / 1000);
    }
    state.counters["client_ms"] = client;
    state.counters["labelled_ms"] = labelled;
    state.counters["bare_ms"] = bare;
    state.counters["ratio"] = ratio;
    std::printf(
        "process start to the login dialog: %.1f ms, to a dialog with a label and a line edit: %.1f ms, "
        "ratio %.2f\n",
        client, labelled, ratio);
    std::printf("process start to a bare Qt dialog: %.1f ms, ratio %.2f\n", bare,
                bare > 0 ? client / bare : 0);
}

} // namespace

BENCHMARK(BM_StartUpAgainstBareDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
