// Windows that load a reply of their own, against the plainest fill of the
// same reply, side by side in one process:
//
// BM_QueryResultAgainstBareTree  a stored query's result (request 447,
//                                10,000 rows of 8 columns) into the query
//                                window's list, against reading the same reply
//                                into a bare QTreeWidget, one item per row
// BM_WorkbenchUnitsAgainstBareTree  the linking workbench's units of every
//                                name (request 729, 3,000 units) into its
//                                list, against a bare QTreeWidget
// BM_WorkbenchPropertiesAgainstBareTree  the workbench's property list
//                                (request 537, 1,000 properties), the same
//
// Both sides read the reply from the scripted server. The summary at the end
// prints the median ratio of the repetitions.
#include "bench/benchsupport.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "grid/gridcolumns.h"
#include "grid/listview.h"
#include "grid/spreadgrid.h"
#include "properties/frmTengjaFasteign.h"
#include "properties/linkinglists.h"
#include "properties/requests.h"
#include "reports/frmFyrirspurnir.h"
#include "reports/requests.h"

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int ResultRows = 10000;
constexpr int ResultColumns = 8;
constexpr int WorkbenchUnits = 3000;
constexpr int WorkbenchProperties = 1000;
constexpr int Repetitions = 5;
const QString Land = QStringLiteral("100345");
const QString QueryText = QStringLiteral("101;1;");

using bench::median;

QString resultRow(int r)
{
    return QStringLiteral("R;F%1;Melavegur %2, íbúð %3;0000 Reykjavíkurborg;012 Íbúð;%4,%5;%6;%7;1998;")
        .arg(2000000 + r)
        .arg(r % 97 + 1)
        .arg(r % 400 + 100)
        .arg(40 + r % 90)
        .arg(r % 10)
        .arg(20000000 + r * 37)
        .arg(r % 3 ? QStringLiteral("Í lagi") : QStringLiteral("Í vinnslu"));
}

// A unit of the parcel on the workbench's left: every tenth the main unit
// of its property, the others linked to it.
QString workbenchUnitRow(int r)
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

QString workbenchPropertyRow(int r)
{
    return QStringLiteral("%1;%2;%3;Melavegur %4;1;1;4011234;%5;L%5;F%2")
        .arg(r % 7 ? 1 : 0)
        .arg(4000000 + r)
        .arg(r % 100, 2, 10, QLatin1Char('0'))
        .arg(r % 97 + 1)
        .arg(Land);
}

QString workbenchScenario()
{
    QString text = QStringLiteral("request %1 \"%2;\"\n").arg(properties::SaekjaHeitaupplysingarLandeignar).arg(Land);
    for (int r = 0; r < WorkbenchUnits; ++r)
        text += QStringLiteral("  row ") + workbenchUnitRow(r) + QLatin1Char('\n');
    text += QStringLiteral("  row &\nrequest %1 \"%2;0;%2;\"\n").arg(properties::SaekjaFasteignirLandeignar).arg(Land);
    for (int r = 0; r < WorkbenchProperties; ++r)
        text += QStringLiteral("  row ") + workbenchPropertyRow(r) + QLatin1Char('\n');
    return text + QStringLiteral("  row &&&&\n");
}

// Reads a reply into a bare tree, one item with `columns` texts per row up
// to the row that begins with `end`.
int bareTreeFill(QTreeWidget& tree, int request, const QString& text, int columns, const QString& end)
{
    core::Reply reply(request, text, 0, 250);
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

QString scenario()
{
    QString text = workbenchScenario();
    text.reserve(text.size() + ResultRows * 120);
    text += QStringLiteral("request %1 \"%2\"\n").arg(reports::KeyraFyrirspurn).arg(QueryText);
    text += QStringLiteral("  row D;%1;Fastanúmer;Heiti;Sveitarfélag;Notkun;Stærð;Fasteignamat;Staða;Byggt\n")
                .arg(ResultColumns);
    for (int r = 0; r < ResultRows; ++r)
        text += QStringLiteral("  row ") + resultRow(r) + QLatin1Char('\n');
    return text;
}

std::map<std::string, std::vector<double>> g_runs;

// Two loads in turn, the order turning every round. Each side is a pair:
// `make` builds the widget before the clock starts, `load` fills it and
// returns the rows it loaded; the widget goes after the clock stops, so
// only the loads are timed. Records both times and their ratio under `name`.
template <class Make1, class Load1, class Make2, class Load2>
void sideBySide(benchmark::State& state, const std::string& name, int rows, Make1 make1, Load1 load1,
                Make2 make2, Load2 load2)
{
    if (!bench::haveWidgets(state))
        return;
    bench::SharedSource<scenario>::connect();
    const auto times = bench::sideBySide(
        state,
        [&] {
            auto w = make1();
            return bench::timed([&] { return load1(*w) == rows; });
        },
        [&] {
            auto w = make2();
            return bench::timed([&] { return load2(*w) == rows; });
        },
        "a load did not load every row");
    if (!times)
        return;
    state.counters["window_ms"] = times->first;
    state.counters["plain_ms"] = times->second;
    state.counters["ratio"] = times->ratio();
    g_runs[name + " ms"].push_back(times->first);
    g_runs[name + " base ms"].push_back(times->second);
    g_runs[name + " ratio"].push_back(times->ratio());
}

void BM_QueryResultAgainstBareTree(benchmark::State& state)
{
    sideBySide(
        state, "447", ResultRows,
        [] { return std::make_unique<reports::frmFyrirspurnir>(); },
        [](reports::frmFyrirspurnir& w) {
            w.framkvaema(QueryText);
            return w.lstvutlistun->Count();
        },
        [] { return std::make_unique<QTreeWidget>(); },
        [](QTreeWidget& tree) {
            core::Reply reply(reports::KeyraFyrirspurn, QueryText, 0, 1024);
            if (!reply.ok())
                return -1;
            QList<QTreeWidgetItem*> items;
            for (const core::ReplyRow& row : reply) {
                if (row[1] == u"D") {
                    QStringList headers;
                    for (int c = 1; c <= row.number(2); ++c)
                        headers << row.text(c + 2);
                    tree.setColumnCount(int(headers.size()));
                    tree.setHeaderLabels(headers);
                    continue;
                }
                auto* item = new QTreeWidgetItem;
                for (int c = 0; c < ResultColumns; ++c)
                    item->setText(c, row.text(c + 2));
                items.append(item);
            }
            tree.addTopLevelItems(items);
            return tree.topLevelItemCount();
        });
}

void BM_WorkbenchUnitsAgainstBareTree(benchmark::State& state)
{
    sideBySide(
        state, "729", WorkbenchUnits,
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
            return bareTreeFill(tree, properties::SaekjaHeitaupplysingarLandeignar, Land + u';', 6,
                                QStringLiteral("&"));
        });
}

void BM_WorkbenchPropertiesAgainstBareTree(benchmark::State& state)
{
    core::gSkrifheimild = 1;
    sideBySide(
        state, "537", WorkbenchProperties,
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
            return bareTreeFill(tree, properties::SaekjaFasteignirLandeignar, Land + QStringLiteral(";0;") + Land + u';', 9,
                                QStringLiteral("&&&&"));
        });
}

void repeated(benchmark::internal::Benchmark* b)
{
    bench::repeatedRuns(b, Repetitions);
}

BENCHMARK(BM_QueryResultAgainstBareTree)->Apply(repeated)->Iterations(3);
BENCHMARK(BM_WorkbenchUnitsAgainstBareTree)->Apply(repeated)->Iterations(3);
BENCHMARK(BM_WorkbenchPropertiesAgainstBareTree)->Apply(repeated)->Iterations(3);

struct Summary {
    ~Summary()
    {
        if (g_runs.empty())
            return;
        auto m = [](const std::string& key) {
            const auto it = g_runs.find(key);
            return it == g_runs.end() ? 0.0 : median(it->second);
        };
        std::printf("\nWindows' own loads against the plainest fill of the same reply (medians):\n");
        const struct {
            const char* key;
            const char* what;
            const char* base;
        } lines[] = {
            {"447", "query result, 10,000 rows (447)", "bare tree"},
            {"729", "workbench units, 3,000 units (729)", "bare tree"},
            {"537", "workbench properties, 1,000 (537)", "bare tree"},
        };
        for (const auto& l : lines)
            if (g_runs.count(std::string(l.key) + " ratio"))
                std::printf("%-38s %9.3f ms  %-10s %9.3f ms  ratio %6.3f  (goal at most 1.30)\n", l.what,
                            m(std::string(l.key) + " ms"), l.base, m(std::string(l.key) + " base ms"),
                            m(std::string(l.key) + " ratio"));
    }
} g_summary;

} // namespace
