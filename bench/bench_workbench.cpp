// The lists of the property-linking workbench against a bare tree of the
// same reply, side by side in one process:
//
// BM_WorkbenchUnitsAgainstBareTree       the units of every name of a parcel
//                                        (request 729, 3,000 units) into the
//                                        workbench's unit list, against a bare
//                                        QTreeWidget, one item of six texts a row
// BM_WorkbenchPropertiesAgainstBareTree  the workbench's property list
//                                        (request 537, 1,000 properties) with
//                                        its choice and offers, against a bare
//                                        QTreeWidget, one item of nine texts a row
//
// Both sides read the scripted server's answer from a server that replays
// its bytes; each figure goes into the closing table.
#include "bench/benchsupport.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "grid/listview.h"
#include "properties/frmTengjaFasteign.h"
#include "properties/requests.h"

#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Units = 3000;
constexpr int Properties = 1000;
constexpr int Repetitions = 5;
const QString Land = QStringLiteral("100345");

// A unit of the parcel: every tenth the main unit of its property, the
// others linked to it.
QString unitRow(int r)
{
    const int unit = 3000000 + r;
    const int property = 3000000 + r / 10 * 10;
    return QStringLiteral("%1;%2;%3 01 %4;;Íbúð;Melavegur;%5;%6;4011234;F%2")
        .arg(unit)
        .arg(property)
        .arg(r / 100 + 1, 2, 10, QLatin1Char('0'))
        .arg(r % 100, 2, 10, QLatin1Char('0'))
        .arg(r % 97 + 1)
        .arg(r % 10 ? 2 : 1);
}

QString propertyRow(int r)
{
    return QStringLiteral("%1;%2;%3;Melavegur %4;1;1;4011234;%5;L%5;F%2")
        .arg(r % 7 ? 1 : 0)
        .arg(4000000 + r)
        .arg(r % 100, 2, 10, QLatin1Char('0'))
        .arg(r % 97 + 1)
        .arg(Land);
}

QString scenario()
{
    QString text = QStringLiteral("request %1 \"%2;\"\n").arg(properties::SaekjaHeitaupplysingarLandeignar).arg(Land);
    for (int r = 0; r < Units; ++r)
        text += QStringLiteral("  row ") + unitRow(r) + QLatin1Char('\n');
    text += QStringLiteral("  row &\nrequest %1 \"%2;0;%2;\"\n").arg(properties::SaekjaFasteignirLandeignar).arg(Land);
    for (int r = 0; r < Properties; ++r)
        text += QStringLiteral("  row ") + propertyRow(r) + QLatin1Char('\n');
    return text + QStringLiteral("  row &&&&\n");
}

// Reads a reply into a bare tree, one item with `columns` texts per row up
// to the row that begins with `end`; the rows come in batches of `batch`,
// as the window asks for them.
int bareTreeFill(QTreeWidget& tree, int request, const QString& text, int batch, int columns,
                 const QString& end)
{
    core::Reply reply(request, text, batch, 250);
    if (!reply.ok())
        return -1;
    tree.setColumnCount(columns);
    QList<QTreeWidgetItem*> items;
    for (const core::ReplyRow& row : reply) {
        if (row.startsWith(end))
            break;
        auto* item = new QTreeWidgetItem;
        for (int c = 0; c < columns; ++c)
            item->setText(c, row.text(c + 1));
        items.append(item);
    }
    tree.addTopLevelItems(items);
    return tree.topLevelItemCount();
}

const bench::Figure g_units{"BM_WorkbenchUnitsAgainstBareTree", "workbench units 729, 3,000 units",
                            "a bare QTreeWidget with the same items", 1.3};
const bench::Figure g_properties{"BM_WorkbenchPropertiesAgainstBareTree", "workbench properties 537, 1,000",
                                 "a bare QTreeWidget with the same items", 1.3};

// The two loads side by side (bench::loadsSideBySide), into `figure`.
template <class Make1, class Load1, class Make2, class Load2>
void sideBySide(benchmark::State& state, const bench::Figure& figure, int rows, Make1 make1, Load1 load1,
                Make2 make2, Load2 load2)
{
    if (!bench::haveWidgets(state))
        return;
    if (bench::SharedSource<scenario>::replay(
            {{properties::SaekjaHeitaupplysingarLandeignar, Land + u';', core::gRadafjoldi},
             {properties::SaekjaFasteignirLandeignar, Land + QStringLiteral(";0;") + Land + u';', 0}}) <= 0) {
        state.SkipWithError("the replies were not recorded");
        return;
    }
    const auto times = bench::loadsSideBySide(state, rows, make1, load1, make2, load2);
    if (!times)
        return;
    state.counters["workbench_ms"] = times->first;
    state.counters["bare_ms"] = times->second;
    state.counters["ratio"] = times->ratio();
    figure.record(times->first, times->second);
}

void BM_WorkbenchUnitsAgainstBareTree(benchmark::State& state)
{
    sideBySide(
        state, g_units, Units,
        [] {
            auto list = std::make_unique<grid::ListView>();
            properties::setUpEiningar(*list);
            return list;
        },
        [](grid::ListView& list) {
            properties::HeitiUpplLand(list, Land, QStringLiteral("3000000"));
            return list.Count();
        },
        [] { return std::make_unique<QTreeWidget>(); },
        [](QTreeWidget& tree) {
            return bareTreeFill(tree, properties::SaekjaHeitaupplysingarLandeignar, Land + u';',
                                core::gRadafjoldi, 6, QStringLiteral("&"));
        });
}

void BM_WorkbenchPropertiesAgainstBareTree(benchmark::State& state)
{
    core::gSkrifheimild = 1;
    sideBySide(
        state, g_properties, Properties,
        [] {
            auto w = std::make_unique<properties::frmTengjaFasteign>();
            w->Landnr = Land;
            w->matseining = QStringLiteral("4000500");
            return w;
        },
        [](properties::frmTengjaFasteign& w) {
            w.SaekjaFasteignir();
            return w.lstvFasteignir()->Count();
        },
        [] { return std::make_unique<QTreeWidget>(); },
        [](QTreeWidget& tree) {
            return bareTreeFill(tree, properties::SaekjaFasteignirLandeignar,
                                Land + QStringLiteral(";0;") + Land + u';', 0, 9, QStringLiteral("&&&&"));
        });
}

void repeated(benchmark::internal::Benchmark* b)
{
    bench::repeatedRuns(b, Repetitions);
}

BENCHMARK(BM_WorkbenchUnitsAgainstBareTree)->Apply(repeated)->Iterations(20);
BENCHMARK(BM_WorkbenchPropertiesAgainstBareTree)->Apply(repeated)->Iterations(20);

} // namespace
