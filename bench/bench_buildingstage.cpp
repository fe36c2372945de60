// The building-stage status report at the size of a whole region: 5,000
// rows of 444, a heading row every 50.
//
// BM_BuildingStageReport  the rows laid out as one table on the report
//                         document ("layout_ms", under 2 s in a release
//                         build) and written as the workbook and saved
//                         ("workbook_ms", under 1 s); both medians are
//                         figures of the closing table
#include "bench/benchsupport.h"
#include "reports/buildingstage.h"
#include "reports/reportdocument.h"
#include "workbook/workbook.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Counts heading rows too: 100 headings and 4,900 detail rows. The figures' titles spell the
// number out, so they change with it.
constexpr int Rows = 5000;

// Builds the same rows on each call, so runs stay comparable. A heading has two fields, a detail
// row seven. Row 50 is the heading 0000-01; row 51 becomes 100051, Melavegur 51, 07, Einbýlishús,
// 3, B4, 0000.
QList<reports::StageRow> statusRows()
{
    QList<reports::StageRow> rows;
    for (int i = 0; i < Rows; ++i) {
        if (i % 50 == 0)
            rows.append({QStringLiteral("0000-%1").arg(i / 50, 2, 10, QLatin1Char('0')),
                         QStringLiteral("Reykjavíkurborg")});
        else
            rows.append({QString::number(100000 + i), QStringLiteral("Melavegur %1").arg(i),
                         QStringLiteral("%1").arg(i % 9 + 1, 2, 10, QLatin1Char('0')),
                         QStringLiteral("Einbýlishús"), QString::number(i % 7 + 1),
                         QStringLiteral("B%1").arg(i % 4 + 1), QStringLiteral("0000")});
    }
    return rows;
}

const bench::Figure g_layout{"BM_BuildingStageReport", "building-stage report laid out, 5,000 rows",
                             "(its own time)", 2000, "ms"};
const bench::Figure g_workbook{"BM_BuildingStageReport", "building-stage workbook saved, 5,000 rows",
                               "(its own time)", 1000, "ms"};

void BM_BuildingStageReport(benchmark::State& state)
{
    // Built once ahead of the loop, so neither time includes making the rows, and both outputs
    // come from the same list.
    const QList<reports::StageRow> rows = statusRows();
    QTemporaryDir dir;
    double layoutMs = 0;
    double workbookMs = 0;
    std::vector<double> layouts, workbooks;
    for (auto _ : state) {
        // Started before the document is made, so its construction and font setting count as
        // layout time.
        QElapsedTimer t;
        t.start();
        reports::ReportDocument doc;
        doc.setFontName(QStringLiteral("Courier New"));
        doc.startDoc();
        reports::layOutStageStatus(doc, rows);
        doc.endDoc();
        benchmark::DoNotOptimize(doc.pageCount());
        layoutMs = double(t.nsecsElapsed()) / 1e6;

        // Starts the second measurement from zero: building the workbook and saving it. The
        // document is still alive here and goes at the end of the round, after both times are
        // taken.
        t.restart();
        workbook::Workbook book = reports::stageStatusWorkbook(rows);
        workbook::WorkbookError error;
        const bool saved = book.save(dir.filePath(QStringLiteral("Staðabyggingarstigs.xlsx")), &error, true,
                                     workbook::Workbook::ReadBy::Spreadsheet);
        benchmark::DoNotOptimize(saved);
        workbookMs = double(t.nsecsElapsed()) / 1e6;
        layouts.push_back(layoutMs);
        workbooks.push_back(workbookMs);
    }
    // The counters show the last round, while the figures take the median: layouts of 900, 1000
    // and 1200 ms give a counter of 1200 and a figure of 1000.
    state.counters["layout_ms"] = layoutMs;
    state.counters["workbook_ms"] = workbookMs;
    g_layout.recordValue(bench::median(layouts));
    g_workbook.recordValue(bench::median(workbooks));
}
// A fixed three rounds, so each median is taken over three values.
BENCHMARK(BM_BuildingStageReport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
