#pragma once

#include <QString>

#include <functional>

namespace reports {

class frmskyrslur;
class PrintPreviewControl;

// Page frames of the stamps: the first cell, the label, the value.
inline const QString FramePortrait = QStringLiteral("8500|+>1150|+>1250;");
inline const QString FramePortraitWide = QStringLiteral("8500|+>1750|+>1250;");
inline const QString FrameLandscape = QStringLiteral("13000|+>1150|+>1250;");

// What one report gives the steps that every report on the preview window
// follows; the defaults are the values most reports use.
struct ReportPlan {
    // The window's caption (also the PDF name when sHaus stays empty);
    // empty keeps the caption the window has.
    QString caption;

    // Page set-up, before the document starts. The margins are the
    // window's members, which every page start gives the control; the
    // control's own margins are the same unless given.
    int orientation = 0;
    qint32 marginTop = 1000;
    qint32 marginLeft = 400;
    qint32 controlMarginTop = -1;
    qint32 controlMarginLeft = -1;
    qint16 extraLines = 0;
    // Running headings: the heading's font is set and the heading and
    // column titles cleared, for the body to set per section.
    bool runningHeadings = false;
    qint16 headingFontSize = 12;
    QString headingFontName = QStringLiteral("Arial Narrow");

    // Body defaults, after the document starts.
    QString fontName = QStringLiteral("Arial");
    double fontSize = 10;
    QString documentName;

    // The body: headings, column titles and rows on window.VSskyrsla. A
    // section whose heading and titles repeat after a page break sets sHaus,
    // sHeader, sFormat and sNewPageTable first.
    std::function<void(frmskyrslur& window)> body;

    // Page stamps: the title at the top of every page, the report's own
    // lines under it, and the frame with the page number, the print date and
    // time; the agency's name stands in the first cell of row 1 (the page
    // number) or row 2 (the print date).
    QString title;
    std::function<void(PrintPreviewControl& control)> underTitle;
    QString agency;
    int agencyRow = 1;
    QString frame = FramePortrait;
    // The first cell of the frame's third row (the print time).
    QString timeRowCell;
    // The report's own lines under the frame.
    std::function<void(PrintPreviewControl& control)> underFrame;

    // Shown modal (owned by the active window) or not.
    bool modal = true;
};

// A table's column titles in 8 points bold and the thin black rule under
// them (a 4-point table whose one empty row is shaded black); 10 points after.
void tableTitles(PrintPreviewControl& control, const QString& format, const QString& titles);

// The page set-up of the parcel summaries (new, merged parcels): margins,
// running headings, the narrow font, the title and the agency's name.
ReportPlan parcelSummaryPlan(const QString& title);

// A cell of a report row: the row's separators ("|" and ";") would split it.
QString reportCell(const QString& text);

// Builds the report on the one preview window in the order every report
// follows (caption, page set-up, start, body defaults, body, end, page
// stamps), without showing it; returns the window.
frmskyrslur& buildReport(const ReportPlan& plan);

// Builds the report (buildReport) and shows it. A modal report returns when
// the user has closed it.
void runReport(const ReportPlan& plan);

} // namespace reports
