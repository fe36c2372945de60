/*
 * Runs a report from a plan: sets up the window and its preview control, starts the document, lets
 * the plan's body write into it, ends it, and then stamps title and page numbers on the finished
 * pages. The order matters, since the margins must be in place when page 1 starts and the total
 * page count is known only at the end. The remaining helpers write table headings, clean cell text
 * and supply a plan with preset values.
 */
#include "reports/reportsteps.h"

#include "forms/windowregistry.h"
#include "reports/frmskyrslur.h"
#include "reports/printpreviewcontrol.h"

#include <QDateTime>

namespace reports {

namespace {

// The window and the control each get their own margins. A negative control margin means the
// plan's ordinary one: with marginLeft 600 and controlMarginLeft 400, the window holds 600 and the
// control 400.
void setUpPages(frmskyrslur& w, const ReportPlan& plan)
{
    PrintPreviewControl& vs = *w.VSskyrsla;
    vs.setOrientation(plan.orientation);
    w.sMarginTop = plan.marginTop;
    vs.setMarginTop(plan.controlMarginTop >= 0 ? plan.controlMarginTop : plan.marginTop);
    w.sMarginLeft = plan.marginLeft;
    vs.setMarginLeft(plan.controlMarginLeft >= 0 ? plan.controlMarginLeft : plan.marginLeft);
    w.sAukalinur = plan.extraLines;
    w.sNewPageTable = false;
    if (plan.runningHeadings) {
        w.HausFontsize = plan.headingFontSize;
        w.HausFontName = plan.headingFontName;
        w.sHeader.clear();
        w.sFormat.clear();
        w.sHaus.clear();
    }
}

void setBodyDefaults(PrintPreviewControl& vs, const ReportPlan& plan)
{
    vs.setProperty53(0);
    vs.setProperty55(0);
    vs.setFontName(plan.fontName);
    vs.setPaperSize(9);
    vs.setFontSize(plan.fontSize);
    vs.setFontBold(false);
    vs.setFontItalic(false);
    vs.setTextAlign(0);
    vs.setTableBorder(0);
    vs.setDocName(plan.documentName);
}

// Stamps every finished page with the title block and the frame of page
// number, print date and time; the date and time are the same on every page.
void stampPages(PrintPreviewControl& vs, const ReportPlan& plan)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString date = now.toString(QStringLiteral("dd.MM.yyyy"));
    const QString time = now.toString(QStringLiteral("HH:mm"));
    // The agency goes in the first or second row of the frame; any other row number leaves it out
    // of both.
    const QString cell1 = plan.agencyRow == 1 ? plan.agency : QString();
    const QString cell2 = plan.agencyRow == 2 ? plan.agency : QString();
    vs.setMarginTop(400);
    // Read once, after the document has ended, so the second of five pages shows "2 af 5".
    const int pages = vs.pageCount();
    for (int page = 1; page <= pages; ++page) {
        vs.startOverlay(page);
        // The title is placed 200 twips below the top margin; the frame later goes back up to the
        // margin itself, so it is drawn second but starts higher.
        vs.setCurrentX(vs.marginLeft());
        vs.setCurrentY(vs.marginTop() + 200);
        vs.setFontName(QStringLiteral("Arial"));
        vs.setFontSize(16);
        vs.setFontBold(true);
        vs.setFontItalic(false);
        vs.setTextAlign(1);
        vs.setText(plan.title);
        vs.setFontBold(false);
        if (plan.underTitle)
            plan.underTitle(vs);
        // Set again in full after the optional callback, which may have changed any of these
        // settings.
        vs.setFontSize(10);
        vs.setTableBorder(0);
        vs.setTextAlign(0);
        vs.setProperty53(0);
        vs.setProperty55(0);
        vs.setCurrentY(vs.marginTop());
        // A bar separates cells and a semicolon ends the row, so the frame text must supply
        // whatever precedes the first cell.
        vs.setTableText(plan.frame + cell1 + QStringLiteral("|Síða: |") + QString::number(page) +
                        QStringLiteral(" af ") + QString::number(pages) + QLatin1Char(';'));
        vs.setTableText(plan.frame + cell2 + QStringLiteral("|Prentað: |") + date + QLatin1Char(';'));
        vs.setTableText(plan.frame + plan.timeRowCell + QStringLiteral("| | ") + time + QLatin1Char(';'));
        if (plan.underFrame)
            plan.underFrame(vs);
        vs.endOverlay();
    }
}

} // namespace

// Returns the window without showing it, so a caller can still work with the finished report. An
// empty caption leaves the window title as it was.
frmskyrslur& buildReport(const ReportPlan& plan)
{
    frmskyrslur& w = forms::instance<frmskyrslur>();
    PrintPreviewControl& vs = *w.VSskyrsla;
    if (!plan.caption.isEmpty())
        w.setWindowTitle(plan.caption);
    setUpPages(w, plan);
    // Page 1's start runs the page-start routine: the set-up is in place.
    vs.startDoc();
    setBodyDefaults(vs, plan);
    if (plan.body)
        plan.body(w);
    vs.endDoc();
    stampPages(vs, plan);
    return w;
}

void runReport(const ReportPlan& plan)
{
    buildReport(plan).Show(plan.modal);
}

// Writes the titles in bold at 8 points, then a low row at 4 points holding a single space. It
// leaves the font at 10 points and not bold, whatever it was before, so callers wanting another
// size must set it afterwards.
void tableTitles(PrintPreviewControl& control, const QString& format, const QString& titles)
{
    control.setFontSize(8);
    control.setFontBold(true);
    control.addTable(format, titles, QString());
    control.setFontSize(4);
    control.addTable(format, QStringLiteral(" "), QString(), Qt::black);
    control.setFontBold(false);
    control.setFontSize(10);
}

// Keeps data from splitting a table row: "A|B;C" becomes "A B,C". The length stays the same, and
// the caller's text is not changed.
QString reportCell(const QString& text)
{
    return QString(text).replace(u'|', u' ').replace(u';', u',');
}

// Fills in only the shared settings; the caller adds the rest, such as the body, before running
// the plan.
ReportPlan parcelSummaryPlan(const QString& title)
{
    ReportPlan plan;
    plan.marginTop = 1000;
    plan.marginLeft = 600;
    plan.controlMarginLeft = 400;
    plan.runningHeadings = true;
    plan.fontName = QStringLiteral("Arial Narrow");
    plan.title = title;
    plan.agency = QStringLiteral("Kvarnaborg");
    return plan;
}

} // namespace reports
