// The valuation-part tree against a bare tree of the same texts, 200 parts
// and 3,000 units, side by side in one process; both read the scripted
// server's answer from a server that replays its bytes:
//
// BM_TreeFill   SaekjMhlogEiningar of the tree window (request 423: the
//               nodes with their check boxes, keys, stages and colours), and
//               the same reply read into a bare QTreeWidget, one item per
//               row with the same text; counters tree_ms, bare_ms, ratio
//
// The summary at the end prints the median ratio of the repetitions.
#include "bench/benchsupport.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "valuation/FrmMhlEiningarRB.h"
#include "valuation/requests.h"

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Parts = 200;
constexpr int Units = 3000;
constexpr int Repetitions = 5;
const QString Landnr = QStringLiteral("100345");

using bench::median;

QString scenario()
{
    QString text = QStringLiteral("request %1 \"%2;\"\n").arg(valuation::SaekjaMhlOgMatseiningar).arg(Landnr);
    const int perPart = Units / Parts;
    for (int p = 1; p <= Parts; ++p) {
        text += QStringLiteral("  row M;%1;Matshluti %1;%2;7;\n")
                    .arg(p, 2, 10, QLatin1Char('0'))
                    .arg(p % 3 ? 7 : 6);
        for (int u = 1; u <= perPart; ++u)
            text += QStringLiteral("  row E;%1;Íbúð %1;7;%2;\n")
                        .arg(u, 4, 10, QLatin1Char('0'))
                        .arg(u % 4 ? 7 : 6);
    }
    return text;
}

bool connection()
{
    core::gNotandanumer = 312;
    return bench::SharedSource<scenario>::replay(
               {{valuation::SaekjaMhlOgMatseiningar, core::argText({Landnr}), core::gRadafjoldi}}) > 0;
}

int countNodes(const QTreeWidget& t)
{
    int n = t.topLevelItemCount();
    for (int i = 0; i < t.topLevelItemCount(); ++i)
        n += t.topLevelItem(i)->childCount();
    return n;
}

// Both trees are made once and refilled in every round, each clearing the
// nodes of its last fill, so that only the fills are timed.
std::unique_ptr<valuation::FrmMhlEiningarRB> g_window;
std::unique_ptr<QTreeWidget> g_bareTree;

int treeFill()
{
    valuation::FrmMhlEiningarRB& w = *g_window;
    if (!w.SaekjMhlogEiningar())
        return 0;
    return countNodes(*w.trvListi);
}

// The same reply into a bare tree: the same node texts, no check boxes,
// keys or colours.
int bareFill()
{
    QTreeWidget& t = *g_bareTree;
    t.clear();
    core::Reply reply(valuation::SaekjaMhlOgMatseiningar, core::argText({Landnr}), core::gRadafjoldi, 250);
    QList<QTreeWidgetItem*> parts;
    QTreeWidgetItem* part = nullptr;
    for (const core::ReplyRow& r : reply) {
        const QStringView lysing = r[3];
        QString text = r.text(2);
        text.append(u' ').append(lysing);
        if (lysing.size() < 30)
            text.append(QString(30 - lysing.size(), u' '));
        text.append(u" bstig=").append(r[4]).append(u" mstig=").append(r[5]);
        auto* n = new QTreeWidgetItem(QStringList{text});
        if (r[1] == u"M") {
            part = n;
            parts.append(n);
        } else if (part) {
            part->addChild(n);
        } else {
            delete n;
        }
    }
    t.addTopLevelItems(parts);
    return countNodes(t);
}

std::vector<double> g_tree, g_bare, g_ratio;

const bench::Figure g_treeFigure{"BM_TreeFill", "valuation-part tree 423, 3,000 units",
                                 "a bare QTreeWidget with the same texts", 1.3};

void BM_TreeFill(benchmark::State& state)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    if (!connection()) {
        state.SkipWithError("the reply was not recorded");
        return;
    }
    if (!g_window) {
        g_window = std::make_unique<valuation::FrmMhlEiningarRB>();
        g_window->MLandnr = Landnr;
        g_window->Teg = 2;
        g_bareTree = std::make_unique<QTreeWidget>();
        qAddPostRoutine([] {
            g_window.reset();
            g_bareTree.reset();
        });
    }
    const auto times = bench::sideBySide(
        state, [] { return bench::timed([] { return treeFill() == Parts + Units; }); },
        [] { return bench::timed([] { return bareFill() == Parts + Units; }); },
        "a fill did not build every node");
    if (!times)
        return;
    bench::showSides(state, *times, "tree_ms", "bare_ms", &g_treeFigure);
    g_tree.push_back(times->first);
    g_bare.push_back(times->second);
    g_ratio.push_back(times->ratio());
}

BENCHMARK(BM_TreeFill)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::repeatedRuns(b, Repetitions); })
    ->Iterations(3);

struct Summary {
    ~Summary()
    {
        if (g_ratio.empty())
            return;
        std::printf("\nValuation-part tree, %d parts and %d units (medians of the repetitions):\n", Parts,
                    Units);
        std::printf("%-38s %9.3f ms  %-12s %9.3f ms  ratio %6.3f\n", "SaekjMhlogEiningar", median(g_tree),
                    "bare tree", median(g_bare), median(g_ratio));
    }
} g_summary;

} // namespace
