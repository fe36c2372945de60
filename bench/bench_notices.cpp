// The notices list: 20,000 notices of request 679 from the scripted server,
// read into the notices window's grid and filtered, beside a bare
// QTableWidget of the same 13 columns filled from texts split beforehand.
//
// BM_NoticesSideBySide   both in turn within one run; counters notices_ms,
//                        bare_ms and notices/bare
#include "bench/benchsupport.h"
#include "core/request.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "handover/frmTilkynning.h"

#include <QApplication>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int Rows = 20000;
constexpr int Cols = 13;
constexpr int Repetitions = 5;

using bench::Clock;
using bench::median;
using bench::msSince;

QString replyRow(int r)
{
    static const char* const kinds[] = {"ESK", "SAL", "EYL", "FOK", "BYG", "MAT", "BSL"};
    static const char* const names[] = {"Melavegur 3", "Laugavegur 31", "Esjuberg I", "Digranesvegur 12",
                                        "Hamraborg 9"};
    const int landnr = 100000 + r;
    return QStringLiteral("%1.%2.2024;%3;%4;%5;%5-A-%6/2024;%7;Reykjavíkurborg;%8;%9;%10;Skýring tilkynningar %11;"
                          "L%4;;Opin;")
        .arg(r % 28 + 1, 2, 10, QLatin1Char('0'))
        .arg(r % 12 + 1, 2, 10, QLatin1Char('0'))
        .arg(r % 3 ? QStringLiteral("2024-02-%1").arg(r % 28 + 1, 2, 10, QLatin1Char('0')) : QString())
        .arg(landnr)
        .arg(r % 2 ? 411 : 449)
        .arg(r, 6, 10, QLatin1Char('0'))
        .arg(QString::fromUtf8(names[r % 5]))
        .arg(10 + r % 60)
        .arg(QString::fromLatin1(kinds[r % 7]))
        .arg(r % 2 ? QStringLiteral("0000") : QStringLiteral("1000"))
        .arg(r);
}

// The 13 column texts of each row, split before any timing.
const std::vector<QStringList>& columnTexts()
{
    static const std::vector<QStringList> rows = [] {
        std::vector<QStringList> all;
        all.reserve(Rows);
        for (int r = 0; r < Rows; ++r) {
            const QStringList f = replyRow(r).split(QLatin1Char(';'));
            all.push_back({f[0], f[1], f[13], f[11], f[6], f[9], f[3], f[5], f[8], f[4], f[7], f[10], f[2]});
        }
        return all;
    }();
    return rows;
}

QString scenario()
{
    QString text = QStringLiteral("request 679 \"1;\"\n");
    text.reserve(Rows * 130);
    for (int r = 0; r < Rows; ++r)
        text += QStringLiteral("  row ") + replyRow(r) + QLatin1Char('\n');
    text += QStringLiteral("  row &&\n");
    text += QStringLiteral("request 686 any\n  row 0000;00;Reykjavíkurborg\n  row 1000;00;Kópavogsbær\n");
    text += QStringLiteral("request 396 \"\"\n  row 400;A\n  row 411;B\n  row 449;C\n");
    return text;
}

struct NoticeSource : bench::ScriptedSource {
    NoticeSource() : ScriptedSource(scenario()) {}
};

NoticeSource& source()
{
    return bench::sharedSource<NoticeSource>();
}

void fillBare(QTableWidget& table)
{
    const auto& rows = columnTexts();
    table.setRowCount(Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            table.setItem(r, c, new QTableWidgetItem(rows[size_t(r)].at(c)));
}

std::map<std::string, std::vector<double>> g_runs;

void BM_NoticesSideBySide(benchmark::State& state)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    core::gTengingarNumer = source().client->handle();
    core::gbByggingarfulltruar = false;
    columnTexts();
    double notices = 0, bare = 0;
    bool ok = true;
    auto timeNotices = [&] {
        auto w = std::make_unique<handover::frmTilkynning>();
        const auto t0 = Clock::now();
        w->SaekjaTilkynningar();
        notices += msSince(t0);
        ok = ok && w->SprTilkynningar->MaxRows() == Rows;
        forms::unloadWindow(w.release());
    };
    auto timeBare = [&] {
        auto b = std::make_unique<QTableWidget>();
        b->setColumnCount(Cols);
        const auto t0 = Clock::now();
        fillBare(*b);
        bare += msSince(t0);
    };
    int round = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (round++ % 2)
            timeNotices(), timeBare();
        else
            timeBare(), timeNotices();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!ok) {
        state.SkipWithError("the notices fill did not fill every row");
        return;
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    notices /= n, bare /= n;
    state.counters["notices_ms"] = notices;
    state.counters["bare_ms"] = bare;
    state.counters["notices/bare"] = bare > 0 ? notices / bare : 0;
    g_runs["notices_ms"].push_back(notices);
    g_runs["bare_ms"].push_back(bare);
    g_runs["notices/bare"].push_back(bare > 0 ? notices / bare : 0);
}

void repeated(benchmark::internal::Benchmark* b)
{
    bench::repeatedRuns(b, Repetitions);
}

BENCHMARK(BM_NoticesSideBySide)->Apply(repeated)->Iterations(3);

struct Summary {
    ~Summary()
    {
        auto m = [](const char* key) {
            const auto it = g_runs.find(key);
            return it == g_runs.end() ? 0.0 : median(it->second);
        };
        const auto reps = g_runs.find("notices_ms");
        if (reps == g_runs.end())
            return;
        std::printf("\nNotices list, %d notices of request 679 read and filtered (median of %d):\n", Rows,
                    int(reps->second.size()));
        std::printf("%-40s %10.1f ms\n", "SaekjaTilkynningar from the server", m("notices_ms"));
        std::printf("%-40s %10.1f ms\n", "bare QTableWidget from split texts", m("bare_ms"));
        std::printf("%-40s %10.2f     (goal at most 1.30)\n", "ratio notices / bare QTableWidget",
                    m("notices/bare"));
    }
} g_summary;

} // namespace
