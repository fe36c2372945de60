// Windows that load a reply of their own, against the plainest fill of the
// same reply, side by side in one process:
//
// BM_QueryResultAgainstBareTree  a stored query's result (request 447,
//                                10,000 rows of 8 columns) into the query
//                                window's list, against reading the same reply
//                                into a bare QTreeWidget, one item per row
//
// Both sides read the scripted server's answer from a server that replays
// its bytes. The summary at the end prints the median ratio of the
// repetitions.
#include "bench/benchsupport.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "grid/gridcolumns.h"
#include "grid/listview.h"
#include "grid/spreadgrid.h"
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

// Compares the query window's loading of a large result with a bare tree that reads the same
// reply. The scenario function writes the script for the server's answer; sideBySide has that
// answer replayed, passes a make and a load callable for each side to the bench helper, and files
// the times and their ratio under text keys in a global map. Each load returns the number of rows
// it ended up with. A static object prints the medians when the program ends.
constexpr int ResultRows = 10000;
constexpr int ResultColumns = 8;
constexpr int Repetitions = 5;
const QString QueryText = QStringLiteral("101;1;");

using bench::median;

// The leading R marks a data row, and the eight fields after it are the columns. For r = 5 they
// include F2000005, "Melavegur 6, íbúð 105", "45,5", 20000185 and "Í lagi", since 5 % 3 is not 0.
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

QString scenario()
{
    QString text;
    // Room for 1.2 million characters at once, so that the appends below need not keep regrowing
    // the string.
    text.reserve(ResultRows * 120);
    text += QStringLiteral("request %1 \"%2\"\n").arg(reports::KeyraFyrirspurn).arg(QueryText);
    // The header row: D, the column count, then as many names. ResultColumns must stay equal to
    // the number of names written here.
    text += QStringLiteral("  row D;%1;Fastanúmer;Heiti;Sveitarfélag;Notkun;Stærð;Fasteignamat;Staða;Byggt\n")
                .arg(ResultColumns);
    for (int r = 0; r < ResultRows; ++r)
        text += QStringLiteral("  row ") + resultRow(r) + QLatin1Char('\n');
    return text;
}

// One value is added under each key by every repetition that yields times; the keys are "447 ms",
// "447 base ms" and "447 ratio".
std::map<std::string, std::vector<double>> g_runs;

const bench::Figure g_query{"BM_QueryResultAgainstBareTree", "query result 447, 10,000 x 8",
                            "a bare QTreeWidget with the same texts", 1.3};

// The two loads side by side (bench::loadsSideBySide); records both times
// and their ratio under `name`, and into `figure`.
template <class Make1, class Load1, class Make2, class Load2>
void sideBySide(benchmark::State& state, const std::string& name, const bench::Figure& figure, int rows,
                Make1 make1, Load1 load1, Make2 make2, Load2 load2)
{
    if (!bench::haveWidgets(state))
        return;
    // Request, text and the 0 are the same as the bare load below asks with.
    if (bench::SharedSource<scenario>::replay({{reports::KeyraFyrirspurn, QueryText, 0}}) <= 0) {
        state.SkipWithError("the reply was not recorded");
        return;
    }
    // A repetition without times returns before anything is filed, so it cannot shift the medians.
    const auto times = bench::loadsSideBySide(state, rows, make1, load1, make2, load2);
    if (!times)
        return;
    bench::showSides(state, *times, "window_ms", "plain_ms", &figure);
    g_runs[name + " ms"].push_back(times->first);
    g_runs[name + " base ms"].push_back(times->second);
    g_runs[name + " ratio"].push_back(times->ratio());
}

void BM_QueryResultAgainstBareTree(benchmark::State& state)
{
    // "447" is also the key in the summary's table; changing only one of them drops the line from
    // the printout.
    sideBySide(
        state, "447", g_query, ResultRows, [] { return std::make_unique<reports::frmFyrirspurnir>(); },
        [](reports::frmFyrirspurnir& w) {
            w.framkvaema(QueryText);
            return w.lstvutlistun->Count();
        },
        [] { return std::make_unique<QTreeWidget>(); },
        [](QTreeWidget& tree) {
            core::Reply reply(reports::KeyraFyrirspurn, QueryText, 0, 1024);
            // A negative count can never match the expected rows.
            if (!reply.ok())
                return -1;
            QList<QTreeWidgetItem*> items;
            for (const core::ReplyRow& row : reply) {
                // The header sets up the columns and makes no item, so 10,001 reply rows give
                // 10,000 items. With a count of 8, the names are read from fields 3 to 10.
                if (row[1] == u"D") {
                    QStringList headers;
                    for (int c = 1; c <= row.number(2); ++c)
                        headers << row.text(c + 2);
                    tree.setColumnCount(int(headers.size()));
                    tree.setHeaderLabels(headers);
                    continue;
                }
                auto* item = new QTreeWidgetItem;
                // Data rows have no count field, so their texts start one field earlier, at 2, and
                // end at 9.
                for (int c = 0; c < ResultColumns; ++c)
                    item->setText(c, row.text(c + 2));
                items.append(item);
            }
            // Added in one call, so the tree does not announce each row separately; it owns the
            // items from here on.
            tree.addTopLevelItems(items);
            return tree.topLevelItemCount();
        });
}

void repeated(benchmark::internal::Benchmark* b)
{
    bench::repeatedRuns(b, Repetitions);
}

BENCHMARK(BM_QueryResultAgainstBareTree)->Apply(repeated)->Iterations(3);

struct Summary {
    ~Summary()
    {
        if (g_runs.empty())
            return;
        // Uses find because indexing the map would insert an empty list for a missing key; a
        // missing key gives 0.0.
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
        };
        for (const auto& l : lines)
            if (g_runs.count(std::string(l.key) + " ratio"))
                std::printf("%-38s %9.3f ms  %-10s %9.3f ms  ratio %6.3f\n", l.what,
                            m(std::string(l.key) + " ms"), l.base, m(std::string(l.key) + " base ms"),
                            m(std::string(l.key) + " ratio"));
    }
} g_summary;

} // namespace
