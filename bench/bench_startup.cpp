// The client's start-up against the stand-in engine on loopback, with the
// login answered at once: from the main window's load step to the main
// window shown and the start-up done (port fetch, connection, login, rights,
// reference data, task count, version check, report menu).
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
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

void BM_StartUp(benchmark::State& state)
{
    ScriptedServer server;
    qputenv("KORVALE_SOURCE_DIR", KORVALE_SOURCE_DIR);
    loadSampleScenarios(server);
    double totalMs = 0;
    for (auto _ : state) {
        TestEnvironment env;
        server.writeConnectorSettings(env.folder());
        DialogAnswerer answerer;
        pushSampleLogin(answerer);
        QElapsedTimer timer;
        timer.start();
        {
            shell::Mat mat;
            mat.shutDownOnClose = false;
            const bool up = shell::MDIForm_Load(mat, QString());
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            if (!up || !mat.isVisible())
                state.SkipWithError("start-up failed");
            totalMs += ms;
            state.SetIterationTime(ms / 1000.0);
            char status[connector::StatusRecordSize];
            connector::lokaFR(int16_t(core::gTengingarNumer), status);
        }
    }
    state.counters["startup_ms"] = totalMs / double(state.iterations());
    std::printf("start-up to main window shown: %.1f ms (target under 500 ms)\n",
                totalMs / double(state.iterations()));
}

} // namespace

BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
