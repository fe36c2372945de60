// The list of every property of a parcel against fillGrid of the same reply,
// side by side in one process. The window keeps its grid from one load to
// the next, and so does the yardstick (bench::KeptGridFill); both read the
// scripted server's answer from a server that replays its bytes:
//
// BM_AllPropertiesAgainstKeptGrid   frmAllarFasteignir's load of 2,000
//                                   properties (request 537), with its
//                                   status texts, row markers and the
//                                   colour of deleted rows, against fillGrid
//                                   into a kept plain grid
//
// Counters first_ms, second_ms and ratio; the summary at the end prints the
// median ratio of the repetitions.
#include "bench/benchsupport.h"
#include "core/reply.h"
#include "core/request.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "properties/frmAllarFasteignir.h"
#include "properties/frmTengi.h"

#include <QApplication>
#include <QLabel>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int PropertyRows = 2000;
constexpr int Repetitions = 5;
const QString LandNumber = QStringLiteral("100345");
const QString RequestText = QStringLiteral("100345;1;");

// Every tenth property deleted, every seventh not confirmed.
QString propertyRow(int r)
{
    const int state = r % 10 == 9 ? 2 : r % 7 == 0 ? 0 : 1;
    return QStringLiteral("%1;%2;%3;Melavegur %4, íbúð %3;0101;Íbúð;4011234;100345;L100345;F%2")
        .arg(state)
        .arg(2100000 + r)
        .arg(r % 10000, 4, 10, QLatin1Char('0'))
        .arg(r % 120 + 1);
}

QString scenario()
{
    QString text = QStringLiteral("request 537 \"%1\"\n").arg(RequestText);
    text.reserve(PropertyRows * 100);
    for (int r = 0; r < PropertyRows; ++r)
        text += QStringLiteral("  row ") + propertyRow(r) + QLatin1Char('\n');
    text += QStringLiteral("  row &&&&\nrequest 261 any\n  row &&&&\n");
    return text;
}

// The window, made once with the connection-records window it reads the
// parcel from, and kept for every round: each load clears it first.
properties::frmAllarFasteignir& window()
{
    static std::unique_ptr<properties::frmAllarFasteignir> w;
    if (!w) {
        properties::frmTengi& t = forms::instance<properties::frmTengi>();
        t.labLandnr->setText(QStringLiteral("L100345"));
        forms::setWindowTag(t.labLandnr, LandNumber);
        w = std::make_unique<properties::frmAllarFasteignir>();
        qAddPostRoutine([] { w.reset(); });
    }
    return *w;
}

// The yardstick's grid, made once as the window's is.
std::unique_ptr<bench::KeptGridFill> g_kept;

int keptFill()
{
    return (*g_kept)(537, RequestText, 0, 200, QStringLiteral("&&&&"));
}

bench::Runs g_runs;
const bench::Figure g_allProperties{"BM_AllPropertiesAgainstKeptGrid",
                                    "every property of a parcel 537, 2,000",
                                    "fillGrid into a grid kept alike", 1.5};

void BM_AllPropertiesAgainstKeptGrid(benchmark::State& state)
{
    if (!bench::haveWidgets(state))
        return;
    // Made before any clock starts, on the scripted server's connection.
    bench::SharedSource<scenario>::connect();
    window();
    if (!g_kept) {
        g_kept = std::make_unique<bench::KeptGridFill>(8);
        qAddPostRoutine([] { g_kept.reset(); });
    }
    if (bench::SharedSource<scenario>::replay({{537, RequestText, 0}, {261, QString(), 0}}) <= 0) {
        state.SkipWithError("the replies were not recorded");
        return;
    }
    bench::recordedSideBySide(
        state, g_runs, "537", PropertyRows,
        [] {
            properties::frmAllarFasteignir& w = window();
            w.Form_Load();
            return w.sprFasteignir->MaxRows();
        },
        keptFill, &g_allProperties);
}

void repeated(benchmark::internal::Benchmark* b)
{
    bench::repeatedRuns(b, Repetitions);
}

const bench::MedianSummary g_summary("allproperties", g_runs);

} // namespace

BENCHMARK(BM_AllPropertiesAgainstKeptGrid)->Apply(repeated)->Iterations(2);
