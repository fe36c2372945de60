// The printed query result at the size of a large result: rows of 6
// columns, two of them totalled, one with digit grouping.
//
// BM_QueryPrintout         "Prenta"'s document of 10,000 rows laid out on the
//                          report window's print control: the column pass,
//                          the rows with their tallies, the totals row and
//                          the page breaks (the preview is not shown)
// BM_ReportLayoutAndPdf/N  the whole printout of N rows (5,000 and 50,000)
//                          as "Prenta" builds it, page stamps included, and
//                          written as a PDF file, in turn with a plain
//                          QTextDocument of the same rows (one line each,
//                          cells apart by tabs) laid out and printed to a
//                          PDF file. Counters: each side's layout and PDF
//                          milliseconds, and the heap the laid-out report
//                          and the laid-out QTextDocument hold, KB a row;
//                          the report's at 50,000 rows is a figure of the
//                          closing table.
#include "bench/benchsupport.h"

#include "core/runmodes.h"
#include "forms/windowregistry.h"
#include "grid/listview.h"
#include "reports/frmFyrirspurnir.h"
#include "reports/frmskyrslur.h"
#include "reports/printpreviewcontrol.h"
#include "reports/queryprintout.h"
#include "reports/reportsteps.h"

#include <QColor>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

namespace {

constexpr int Rows = 10000;

std::unique_ptr<reports::frmFyrirspurnir> printedResult(int rows)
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
    items.reserve(rows);
    for (int r = 0; r < rows; ++r) {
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
    auto w = printedResult(Rows);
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

// The heap in use, in bytes: the main arena's chunks and the mapped ones.
double heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

// The yardstick's text: the rows the printout prints, one a line, cells
// apart by tabs.
QString plainRows(const grid::ListView& list)
{
    QString text;
    for (int r = 1; r <= list.Count(); ++r) {
        const grid::ListItem* item = list.Item(r);
        text += item->Text();
        for (int i = 1; i < list.ColumnHeaderCount(); ++i)
            text += u'\t' + item->SubItem(i);
        text += u'\n';
    }
    return text;
}

// Closes the report window, if open, and lets it go with its document.
void closeReportWindow()
{
    if (auto* window = forms::loadedInstance<reports::frmskyrslur>())
        forms::unloadWindow(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One side's milliseconds laying out and writing the PDF, and the heap its
// laid-out document holds.
struct SideCost {
    double layoutMs = 0, pdfMs = 0, heapBytes = 0;
    double ms() const { return layoutMs + pdfMs; }
};

SideCost printoutToPdf(reports::frmFyrirspurnir& w, const QString& path)
{
    // A report window of its own, as each new report after a closed one
    // gets, made before the heap is counted.
    closeReportWindow();
    reports::PrintPreviewControl& vs = *forms::instance<reports::frmskyrslur>().VSskyrsla;
    SideCost cost;
    const double heap = heapInUse();
    const auto t0 = bench::Clock::now();
    reports::buildReport(reports::queryPrintoutPlan(w));
    cost.layoutMs = bench::msSince(t0);
    cost.heapBytes = heapInUse() - heap;
    const auto t1 = bench::Clock::now();
    const bool written = vs.writePdf(path) && vs.pageCount() > 1;
    cost.pdfMs = bench::msSince(t1);
    if (!written)
        cost.layoutMs = -1;
    return cost;
}

SideCost plainDocumentToPdf(const QString& text, const QString& path)
{
    SideCost cost;
    const double heap = heapInUse();
    const auto t0 = bench::Clock::now();
    QTextDocument doc;
    doc.setDefaultFont(QFont(core::gFixfont, 10));
    doc.setPageSize(
        QPageSize(QPageSize::A4).sizePixels(int(QGuiApplication::primaryScreen()->logicalDotsPerInch())));
    doc.setPlainText(text);
    const bool pages = doc.pageCount() > 1;
    cost.layoutMs = bench::msSince(t0);
    cost.heapBytes = heapInUse() - heap;
    const auto t1 = bench::Clock::now();
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        doc.print(&writer);
    }
    cost.pdfMs = bench::msSince(t1);
    if (!pages || !QFile::exists(path))
        cost.layoutMs = -1;
    return cost;
}

const bench::Figure g_report5k{"BM_ReportLayoutAndPdf/5000", "report layout and PDF, 5,000 rows",
                               "a plain QTextDocument to PDF, same rows", 1.3};
const bench::Figure g_report50k{"BM_ReportLayoutAndPdf/50000", "report layout and PDF, 50,000 rows",
                                "a plain QTextDocument to PDF, same rows", 1.3};
const bench::Figure g_reportHeap{"BM_ReportLayoutAndPdf/50000", "report heap, 50,000 rows",
                                 "(held by the laid-out report)", 0.5, "KB a row"};

void BM_ReportLayoutAndPdf(benchmark::State& state)
{
    if (!bench::haveWidgets(state))
        return;
    const int rows = int(state.range(0));
    auto w = printedResult(rows);
    const QString text = plainRows(*w->lstvutlistun);
    QTemporaryDir dir;
    const QString reportPdf = dir.filePath(QStringLiteral("report.pdf"));
    const QString plainPdf = dir.filePath(QStringLiteral("plain.pdf"));
    SideCost report, plain;
    bool ok = true;
    int round = 0;
    auto add = [&ok](SideCost& sum, const SideCost& one) {
        ok = ok && one.layoutMs >= 0;
        sum.layoutMs += one.layoutMs;
        sum.pdfMs += one.pdfMs;
        sum.heapBytes += one.heapBytes;
        return one.ms();
    };
    for (auto _ : state) {
        double ms = 0;
        for (int i = 0; i < 2; ++i)
            ms += (round + i) % 2 == 0 ? add(report, printoutToPdf(*w, reportPdf))
                                       : add(plain, plainDocumentToPdf(text, plainPdf));
        ++round;
        state.SetIterationTime(ms / 1000.0);
    }
    closeReportWindow();
    if (!ok) {
        state.SkipWithError("a side did not lay out and write its pages");
        return;
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    const double reportKbRow = report.heapBytes / n / 1024 / rows;
    state.counters["layout_ms"] = report.layoutMs / n;
    state.counters["pdf_ms"] = report.pdfMs / n;
    state.counters["base_layout_ms"] = plain.layoutMs / n;
    state.counters["base_pdf_ms"] = plain.pdfMs / n;
    state.counters["layout_ratio"] = plain.layoutMs > 0 ? report.layoutMs / plain.layoutMs : 0;
    state.counters["ratio"] = plain.ms() > 0 ? report.ms() / plain.ms() : 0;
    state.counters["heap_kb_row"] = reportKbRow;
    state.counters["base_heap_kb_row"] = plain.heapBytes / n / 1024 / rows;
    (rows >= 50000 ? g_report50k : g_report5k).record(report.ms() / n, plain.ms() / n);
    if (rows >= 50000)
        g_reportHeap.recordValue(reportKbRow);
}

} // namespace

BENCHMARK(BM_QueryPrintout)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5);
BENCHMARK(BM_ReportLayoutAndPdf)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::repeatedRuns(b, 3); })
    ->Arg(5000)
    ->Iterations(2);
BENCHMARK(BM_ReportLayoutAndPdf)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::repeatedRuns(b, 3); })
    ->Arg(50000)
    ->Iterations(1);
