/*
 * Turns server replies into lists of fields and lays them out as a report table or a workbook,
 * with the page set-up the reports share. stageRow makes the lists; layOutStageStatus chooses the
 * cells for heading and ordinary rows and leaves the drawing to layOutStageTable. The workbook
 * takes the same lists but treats all rows alike. Fields are mostly read with value(), so a short
 * row gives empty cells.
 */
#include "reports/buildingstage.h"

#include "core/mainlink.h"
#include "core/reply.h"
#include "reports/printpreviewcontrol.h"
#include "reports/reportdocument.h"
#include "reports/reportsteps.h"
#include "core/runmodes.h"

#include <QColor>

namespace reports {

StageRow stageRow(const core::ReplyRow& row, int fields)
{
    StageRow out;
    out.reserve(fields);
    // The reply counts its fields from 1 and the list from 0, so field 7 is later read as
    // value(6).
    for (int i = 1; i <= fields; ++i)
        out.append(row.text(i));
    return out;
}

QString stageCells(std::initializer_list<QString> fields)
{
    QString text;
    for (const QString& f : fields)
        text += reportCell(f) + u'|';
    return text;
}

QString stageHeadingText(const StageRow& row, int columns)
{
    // The separators must add up to the number of columns, as in stageCells: for 7 columns two
    // stand between the fields and five follow. `columns` has to be at least 2.
    return reportCell(row.value(0)) + QStringLiteral("||") + reportCell(row.value(1)) +
           QString(columns - 2, u'|');
}

bool isHeadingRow(const StageRow& row)
{
    // The search starts at the fourth character: "1234-5" is a heading, "12-3" is not.
    return !row.isEmpty() && row.first().indexOf(u'-', 3) >= 0;
}

void layOutStageTable(ReportDocument& doc, const QString& format, const QString& titles,
                      const QList<StageRow>& rows, const std::function<QString(const StageRow&)>& rowText,
                      const std::function<void(int)>& afterRow)
{
    doc.method159();
    doc.method159();
    const QColor shade(255, 255, 0);
    int n = 0;
    for (const StageRow& row : rows) {
        ++n;
        doc.addTable(format, titles, rowText(row), shade, QColor(), true);
        // The callback may be left out, and calling an empty std::function would throw.
        if (afterRow)
            afterRow(n);
    }
    doc.method160();
}

void layOutStageStatus(ReportDocument& doc, const QList<StageRow>& rows)
{
    layOutStageTable(doc, QStringLiteral("1200|1200|3000|530|3000|800|800;"),
                     QStringLiteral("SvByggð|Landeign|Heiti|Mhl|Texti/heiti|Bstig|Mstig"), rows,
                     [](const StageRow& r) {
                         if (isHeadingRow(r))
                             return stageHeadingText(r, 7);
                         // The municipality arrives as the last field and is moved to the front;
                         // these seven cells match the seven widths and titles above.
                         return stageCells({r.value(6), r.value(0), r.value(1), r.value(2), r.value(3),
                                            r.value(4), r.value(5)});
                     });
}

QString fixedPrintFont()
{
    // Trimming makes a setting of only blanks count as unset.
    const QString font = core::gFixfont.trimmed();
    return font.isEmpty() ? QStringLiteral("Courier New") : font;
}

QString proportionalPrintFont()
{
    const QString font = core::gPropfont.trimmed();
    return font.isEmpty() ? QStringLiteral("Arial") : font;
}

ReportPlan stageReportPlan(const QString& caption, const QString& title, const QString& documentName,
                           const QString& periodCell)
{
    ReportPlan plan;
    plan.caption = caption;
    plan.fontName = fixedPrintFont();
    plan.documentName = documentName;
    plan.title = title;
    plan.agency = QStringLiteral("Kvarnaborg");
    plan.modal = false;
    const QString line =
        QStringLiteral("8500|+>2400;") + periodCell + u'|' + reportCell(core::mainWindowLink().userNameText()) + u';';
    // The line is captured by value because the plan is returned and the callback outlives this
    // function.
    plan.underFrame = [line](PrintPreviewControl& vs) { vs.setTableText(line); };
    return plan;
}

workbook::Workbook stageStatusWorkbook(const QList<StageRow>& rows)
{
    workbook::Workbook book = workbook::Workbook::create();
    book.renameSheet(0, QStringLiteral("Staðabyggingarstigs"));
    const char* const titles[] = {"Sveit", "Landeign", "Heiti", "Mhl", "Texti/heiti", "Bstig", "Mstig"};
    // Sheets count from 0 but rows and columns from 1, hence c + 1.
    for (int c = 0; c < 7; ++c)
        book.setText(0, 2, c + 1, QString::fromUtf8(titles[c]));
    book.setColumnWidth(0, 3, 30);
    book.setColumnWidth(0, 5, 30);
    // Starts on the title row and is raised before each write, so the first data row is 3.
    int r = 2;
    for (const StageRow& row : rows) {
        ++r;
        // The municipality (field 7) first, then fields 1 to 6; all text, so
        // a valuation part keeps its leading zeros.
        book.setText(0, r, 1, row.value(6));
        for (int i = 0; i < 6; ++i)
            book.setText(0, r, i + 2, row.value(i));
    }
    return book;
}

} // namespace reports
