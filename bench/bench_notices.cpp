// The notices list against a bare fill of the same cells from the same
// reply, side by side in one process:
//
// BM_NoticesAgainstBareFill   20,000 notices of request 679 from the scripted
//                             server read into the notices window's grid and
//                             filtered, against each row split into a plain
//                             grid of the same 13 columns
//
// Counters first_ms, second_ms and ratio; the summary at the end prints the
// median ratio of the repetitions (the window's fill should stay within 1.3).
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
    bench::SharedSource<scenario>::connect();
    core::gbByggingarfulltruar = false;
    return forms::instance<handover::frmTilkynning>();
}

int noticesFill()
{
    handover::frmTilkynning& w = window();
    w.SaekjaTilkynningar();
    return w.SprTilkynningar->MaxRows();
}

int bareFill()
{
    return bench::bareReplyFill(679, QStringLiteral("1;"), Cols, core::gRadafjoldi, 1000, QStringLiteral("&&"));
}

bench::Runs g_runs;

void BM_NoticesAgainstBareFill(benchmark::State& state)
{
    if (!bench::haveWidgets(state))
        return;
    window();
    bench::recordedSideBySide(state, g_runs, "679", Rows, noticesFill, bareFill);
}

void repeated(benchmark::internal::Benchmark* b)
{
    bench::repeatedRuns(b, Repetitions);
}

const bench::MedianSummary g_summary("notices", g_runs);

} // namespace

BENCHMARK(BM_NoticesAgainstBareFill)->Apply(repeated)->Iterations(10);
