// The notices list against fillGrid of the same reply, side by side in one
// process. The window keeps its grid from one fill to the next, and so does
// the yardstick (bench::KeptGridFill); both read the scripted server's
// answer from a server that replays its bytes:
//
// BM_NoticesAgainstKeptGrid   20,000 notices of request 679 read into the
//                             notices window's grid and filtered, against
//                             fillGrid into a kept plain grid of the same 13
//                             columns
//
// Counters first_ms, second_ms and ratio; the summary at the end prints the
// median ratio of the repetitions.
#include "bench/benchsupport.h"
#include "core/request.h"
#include "core/reply.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "handover/frmTilkynning.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int Rows = 20000;
constexpr int Cols = 13;
constexpr int Repetitions = 5;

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

// The window, made once and kept: each round reads the list again.
handover::frmTilkynning& window()
{
    core::gbByggingarfulltruar = false;
    return forms::instance<handover::frmTilkynning>();
}

int noticesFill()
{
    handover::frmTilkynning& w = window();
    w.SaekjaTilkynningar();
    return w.SprTilkynningar->MaxRows();
}

// The yardstick's grid, made once as the window's is.
std::unique_ptr<bench::KeptGridFill> g_kept;

int keptFill()
{
    return (*g_kept)(679, QStringLiteral("1;"), core::gRadafjoldi, 1000, QStringLiteral("&&"));
}

bench::Runs g_runs;
const bench::Figure g_notices{"BM_NoticesAgainstKeptGrid", "notices 679, 20,000 rows",
                              "fillGrid into a grid kept alike", 1.3};

void BM_NoticesAgainstKeptGrid(benchmark::State& state)
{
    if (!bench::haveWidgets(state))
        return;
    // Made before any clock starts, on the scripted server's connection.
    bench::SharedSource<scenario>::connect();
    window();
    if (!g_kept) {
        g_kept = std::make_unique<bench::KeptGridFill>(Cols);
        qAddPostRoutine([] { g_kept.reset(); });
    }
    if (bench::SharedSource<scenario>::replay({{679, QStringLiteral("1;"), core::gRadafjoldi}}) <= 0) {
        state.SkipWithError("the reply was not recorded");
        return;
    }
    bench::recordedSideBySide(state, g_runs, "679", Rows, noticesFill, keptFill, &g_notices);
}

void repeated(benchmark::internal::Benchmark* b)
{
    bench::repeatedRuns(b, Repetitions);
}

const bench::MedianSummary g_summary("notices", g_runs);

} // namespace

BENCHMARK(BM_NoticesAgainstKeptGrid)->Apply(repeated)->Iterations(10);
