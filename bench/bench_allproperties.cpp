// The list of every property of a parcel against a bare fill of the same
// cells from the same reply, side by side in one process:
//
// BM_AllPropertiesAgainstBareFill   frmAllarFasteignir's load of 2,000
//                                   properties (request 537), with its
//                                   status texts, row markers and the
//                                   colour of deleted rows, against each
//                                   reply row split into a plain grid
//
// Counters first_ms, second_ms and ratio; the summary at the end prints the
// median ratio of the repetitions (the window's fill should stay within 1.5).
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
    bench::SharedSource<scenario>::connect();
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

int bareFill()
{
    return bench::bareReplyFill(537, RequestText, 8, 0, 200, QStringLiteral("&&&&"));
}

bench::Runs g_runs;

void BM_AllPropertiesAgainstBareFill(benchmark::State& state)
{
    if (!bench::haveWidgets(state))
        return;
    window();
    bench::recordedSideBySide(
        state, g_runs, "537", PropertyRows,
        [] {
            properties::frmAllarFasteignir& w = window();
            w.Form_Load();
            return w.sprFasteignir->MaxRows();
        },
        [] { return bareFill(); });
}

void repeated(benchmark::internal::Benchmark* b)
{
    bench::repeatedRuns(b, Repetitions);
}

const bench::MedianSummary g_summary("allproperties", g_runs);

} // namespace

BENCHMARK(BM_AllPropertiesAgainstBareFill)->Apply(repeated)->Iterations(2);
