// The user's hand-over list against a bare tree fill of the same texts,
// side by side in one process:
//
// BM_HandoverList   10,000 hand-overs of request 709 read into the window's
//                   list, its columns fitted to their texts, against the
//                   same reply read into a bare QTreeWidget, one item of
//                   the same eight texts per row. Both read the scripted
//                   server's answer from a server that replays its bytes.
//
// Counters first_ms, second_ms and ratio; the summary at the end prints the
// median ratio of the repetitions.
#include "bench/benchsupport.h"
#include "core/reply.h"
#include "core/request.h"
#include "grid/listview.h"
#include "handover/frmAfhendingar.h"
#include "handover/requests.h"

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Rows = 10000;
constexpr int Repetitions = 5;
const QString Fra = QStringLiteral("01/03/2024");
const QString Til = QStringLiteral("31/03/2024");

QString replyRow(int r)
{
    static const char* const classes[] = {"ESK", "SAL", "EYL", "", "BYG", "MAT", "STA"};
    static const char* const names[] = {"Melavegur 3", "Hagamelur 12", "Hringbraut 114", "Digranesvegur 12",
                                        "Hamraborg 9"};
    return QStringLiteral("%1;%2;%3.03.2024;Lýsing afhendingar %4 með nokkrum orðum;%5;0%6;%7;%8;%9;")
        .arg(100000 + r)
        .arg(QString::fromUtf8(names[r % 5]))
        .arg(r % 28 + 1, 2, 10, QLatin1Char('0'))
        .arg(r)
        .arg(r % 2 ? QStringLiteral("0000") : QStringLiteral("1000"))
        .arg(r % 4)
        .arg(QString::fromLatin1(classes[r % 7]))
        .arg(r % 3 ? QStringLiteral("A") : QStringLiteral("B"))
        .arg(r % 3 + 1);
}

QString scenario()
{
    QString text =
        QStringLiteral("request 746 \"\"\n  row ESK;Eignaskiptayfirlýsing\n  row SAL;Sameining lóða\n");
    text += QStringLiteral("request 709 any\n");
    text.reserve(Rows * 110);
    for (int r = 0; r < Rows; ++r)
        text += QStringLiteral("  row ") + replyRow(r) + QLatin1Char('\n');
    return text;
}

int windowFill(handover::frmAfhendingar& w)
{
    w.FaAfhendingarNotanda(Fra, Til);
    return w.LvwAfhendingar->Count();
}

// The same texts as the window's columns, one bare item a row.
int bareFill(QTreeWidget& tree)
{
    core::Reply reply(handover::SaekjaAfhendingarNotanda, core::argText({QString(), Fra, Til}),
                      core::gRadafjoldi, 1000);
    if (!reply.ok())
        return -1;
    tree.setColumnCount(8);
    QList<QTreeWidgetItem*> items;
    for (const core::ReplyRow& row : reply) {
        auto* item = new QTreeWidgetItem;
        const QString flokkur = row.text(7);
        item->setText(0, row.text(1));
        item->setText(1, row.text(2));
        item->setText(2, row.text(5) + u'-' + row.text(6));
        item->setText(3, row.text(3));
        item->setText(4, row.text(4));
        item->setText(5, flokkur.isEmpty() ? QStringLiteral("van") : flokkur);
        item->setText(6, row.text(9));
        item->setText(7, row.text(8));
        items.append(item);
    }
    tree.addTopLevelItems(items);
    return tree.topLevelItemCount();
}

bench::Runs g_runs;
const bench::Figure g_figure{"BM_HandoverList", "hand-over list 709, 10,000 rows",
                             "a bare QTreeWidget with the same texts", 1.3};

void BM_HandoverList(benchmark::State& state)
{
    if (!bench::haveWidgets(state))
        return;
    bench::SharedSource<scenario>::connect();
    if (bench::SharedSource<scenario>::replay(
            {{handover::SaekjaAfhendingarNotanda, QString(), core::gRadafjoldi},
             {handover::LesaFlokka, QString(), core::gRadafjoldi}}) <= 0) {
        state.SkipWithError("the replies were not recorded");
        return;
    }
    // Each side fills a widget made before its clock starts.
    const auto times = bench::sideBySide(
        state,
        [] {
            auto w = std::make_unique<handover::frmAfhendingar>();
            return bench::timed([&] { return windowFill(*w) == Rows; });
        },
        [] {
            auto tree = std::make_unique<QTreeWidget>();
            return bench::timed([&] { return bareFill(*tree) == Rows; });
        },
        "a fill did not fill every row");
    if (!times)
        return;
    bench::showSides(state, *times, "first_ms", "second_ms", &g_figure);
    g_runs["709 ms"].push_back(times->first);
    g_runs["709 base ms"].push_back(times->second);
    g_runs["709 ratio"].push_back(times->ratio());
}

void repeated(benchmark::internal::Benchmark* b)
{
    bench::repeatedRuns(b, Repetitions);
}

const bench::MedianSummary g_summary("handover list", g_runs);

} // namespace

BENCHMARK(BM_HandoverList)->Apply(repeated)->Iterations(5);
