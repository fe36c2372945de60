// The printed query result at the size of a large result: 10,000 rows of 6
// columns, two of them totalled, one with digit grouping.
//
// BM_QueryPrintout  "Prenta"'s document laid out on the report window's
//                   print control: the column pass, the rows with their
//                   tallies, the totals row and the page breaks (the
//                   preview is not shown)
#include "forms/windowregistry.h"
#include "grid/listview.h"
#include "reports/frmFyrirspurnir.h"
#include "reports/frmskyrslur.h"
#include "reports/printpreviewcontrol.h"
#include "reports/queryprintout.h"
#include "reports/reportsteps.h"

#include <QColor>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Rows = 10000;

std::unique_ptr<reports::frmFyrirspurnir> printedResult()
{
    auto w = std::make_unique<reports::frmFyrirspurnir>();
    grid::ListView& list = *w->lstvutlistun;
    const int widths[] = {1200, 3000, 2000, 1200, 1200, 1500};
    const char* titles[] = {"Fastanúmer", "Heiti", "Sveitarfélag", "Notkun", "Stærð", "Fasteignamat"};
    for (int c = 0; c < 6; ++c)
        list.AddColumnHeader(QString::fromUtf8(titles[c]), widths[c]);
    list.SetColumnHeaderAlignment(5, Qt::AlignRight);
    list.SetColumnHeaderAlignment(6, Qt::AlignRight);
    QList<grid::ListItem*> items;
    items.reserve(Rows);
    for (int r = 0; r < Rows; ++r) {
        grid::ListItem* item =
            grid::ListView::MakeItem(QStringLiteral("K%1").arg(r), QStringLiteral("F%1").arg(2012345 + r));
        item->SetSubItem(1, QStringLiteral("Hagamelur %1, íbúð 0%2").arg(r % 120).arg(101 + r % 7));
        item->SetSubItem(2,
                         r % 3 ? QStringLiteral("0000 Reykjavíkurborg") : QStringLiteral("1000 Kópavogsbær"));
        item->SetSubItem(3, QStringLiteral("012 Íbúð"));
        item->SetSubItem(4, QStringLiteral("%1,%2").arg(30 + r % 200).arg(r % 10));
        item->SetSubItem(5, QString::number(25000000 + 1000 * (r % 5000)));
        item->SetSubItemForeColor(4, QColor(0, 255, 0));
        item->SetSubItemForeColor(5, QColor(0, 255, 0));
        item->SetSubItemTag(5, QStringLiteral("Þ"));
        items << item;
    }
    list.AddItems(items);
    return w;
}

void BM_QueryPrintout(benchmark::State& state)
{
    auto w = printedResult();
    reports::frmskyrslur& s = forms::instance<reports::frmskyrslur>();
    reports::PrintPreviewControl& vs = *s.VSskyrsla;
    int pages = 0;
    for (auto _ : state) {
        const reports::ReportPlan plan = reports::queryPrintoutPlan(*w);
        vs.setOrientation(plan.orientation);
        vs.startDoc();
        vs.setFontName(plan.fontName);
        vs.setFontSize(plan.fontSize);
        plan.body(s);
        vs.endDoc();
        pages = vs.pageCount();
    }
    if (pages < 2)
        state.SkipWithError("the rows did not break into pages");
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * Rows);
    forms::unloadWindow(&s);
}

} // namespace

BENCHMARK(BM_QueryPrintout)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5);
