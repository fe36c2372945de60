// Opening the working connection and one 40-row request on it, over TLS and
// over plain TCP, against the scripted server on loopback. The time covers
// the open (with the TLS handshake and certificate check), the request and
// reading its rows; the close after it is not counted.
//
// BM_OpenAndRequest/0  plain TCP
// BM_OpenAndRequest/1  TLS
#include "connector/connector.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

// Measures the connector's open, one request and the reading of its rows, once per transport.
// Setup builds the scripted server and writes the connector's settings, the benchmark loop times
// openAndRequest and closes each handle after the clock has stopped, and Teardown drops the
// server. Each run leaves its mean in a map keyed by transport, which a static object prints when
// the program ends.
constexpr int Rows = 40;
constexpr int RequestNumber = 340;
const char* const RequestText = "2000123;1;";

// Remainders vary the values: n = 1 gives 2000001, house 2 and "1,5", where ",5" is fixed text
// after the third value.
QString sampleRow(int n)
{
    return QStringLiteral("%1;Þórsgata %2;101;Reykjavík;Íbúð á 2. hæð;%3,5;01012024;Guðrún Ólafsdóttir;")
        .arg(2000000 + n)
        .arg(n % 97 + 1)
        .arg(n % 300);
}

// Members are destroyed in reverse order: the server before the certificates it was given, and the
// environment that supplied their path last.
struct TlsSetup {
    TestEnvironment env;
    std::unique_ptr<TestCertificates> certs;
    std::unique_ptr<ScriptedServer> server;

    explicit TlsSetup(bool tls)
    {
        if (tls) {
            certs = std::make_unique<TestCertificates>(env.path(QStringLiteral("tls")));
            server = std::make_unique<ScriptedServer>(certs->server());
        } else {
            server = std::make_unique<ScriptedServer>();
        }
        QString scenario = QStringLiteral("request %1 any\n").arg(RequestNumber);
        for (int i = 1; i <= Rows; ++i)
            scenario += QStringLiteral("  row ") + sampleRow(i) + QLatin1Char('\n');
        server->script(scenario);
        server->writeConnectorSettings(env.folder());
    }
};

std::unique_ptr<TlsSetup> g_tlsSetup;
// Keyed by whether TLS was used. A repeated run overwrites its entry, so the last one is printed.
std::map<bool, double> g_meanUs;

// Opens, sends the request and reads every row; returns the handle, 0 on failure.
int16_t openAndRequest()
{
    char reply[10];
    char status[connector::StatusRecordSize];
    std::memset(status, ' ', sizeof status);
    const int16_t h = connector::opnaFR(0, "RBkorvale", "Gestir", reply, sizeof reply, status);
    if (h <= 0)
        return 0;
    if (connector::beidniFR(h, RequestNumber, RequestText, int32_t(std::strlen(RequestText)), Rows, status) <=
        0)
        return 0;
    char row[256];
    int seen = 0;
    while (connector::lesaFR(h, row, sizeof row) == 0)
        ++seen;
    // The loop stops at the first nonzero result, whatever its cause, so the count tells a full
    // reply from one cut short.
    return seen == Rows ? h : 0;
}

void BM_OpenAndRequest(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const bool tls = state.range(0) != 0;
    Clock::duration total{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const int16_t h = openAndRequest();
        const auto t1 = Clock::now();
        // Taken as the iteration's time, in seconds; the checks and lokaFR below fall outside it.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        total += t1 - t0;
        if (h <= 0) {
            state.SkipWithError("open or request failed");
            break;
        }
        // Otherwise a plain connection could be reported under the TLS heading, or the reverse.
        if (tls != connector::isEncrypted(h)) {
            state.SkipWithError("wrong encryption");
            break;
        }
        char status[connector::StatusRecordSize];
        std::memset(status, ' ', sizeof status);
        connector::lokaFR(h, status);
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    g_meanUs[tls] = std::chrono::duration<double, std::micro>(total).count() / n;
}

BENCHMARK(BM_OpenAndRequest)
    ->Arg(0)
    ->Arg(1)
    ->Setup([](const benchmark::State& state) {
        g_tlsSetup = std::make_unique<TlsSetup>(state.range(0) != 0);
    })
    ->Teardown([](const benchmark::State&) { g_tlsSetup.reset(); })
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Prints both figures side by side once the runs are over.
struct TlsSummary {
    // Runs while g_meanUs still exists, because the map is defined earlier and so destroyed later.
    ~TlsSummary()
    {
        if (g_meanUs.empty())
            return;
        std::printf("\nOpen plus one %d-row request (mean, close not counted):\n", Rows);
        const auto figure = [](bool tls) { return g_meanUs.count(tls) ? g_meanUs.at(tls) : 0.0; };
        std::printf("%-12s %10s\n", "connection", "us");
        std::printf("%-12s %10.1f\n", "plain TCP", figure(false));
        std::printf("%-12s %10.1f\n", "TLS", figure(true));
        // A transport that was not run shows as 0.0 and is not compared. Means of 200 and 500 us
        // give 300.0 us more, 2.50 times.
        if (figure(false) > 0 && figure(true) > 0)
            std::printf("TLS costs %.1f us more (%.2f times plain TCP).\n", figure(true) - figure(false),
                        figure(true) / figure(false));
    }
} g_tlsSummary;

} // namespace
