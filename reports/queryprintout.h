#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace grid {
class ListView;
}

// "Prenta" of a stored query's window: its result list printed on the
// report window as one table, with a bold totals row for the columns the
// user marked, and on every page the query's title, the page and print
// date, and the parameter values the query ran with.
namespace reports {

class frmFyrirspurnir;
struct ReportPlan;

// The rows as the body prints them (cells joined by "|") and the totals
// row, empty when no column was marked for a total. Tallies are made afresh
// in the window's coSundurlidun.
struct QueryRows {
    QStringList rows;
    QString totals;
};
QueryRows queryRows(frmFyrirspurnir& w);

// The table's column format (">" before a right-aligned column's width),
// its column titles (each ended by "|") and the columns' total width, in
// twips. A column is as wide as the list's, or wider where a word of its
// title, its values or its total would be broken inside its characters in
// the print font `fontName` (10 points; the totals bold), measured as the
// report lays it out on the paper. The columns together are no wider than
// `widest` unless the list's own widths are: the room beyond those is then
// shared among the columns that need more.
struct QueryColumns {
    QString format;
    QString header;
    qint32 width = 0;
};
QueryColumns queryColumns(const grid::ListView& list, const QueryRows& printed, const QString& fontName,
                          double widest);

// A total as the totals row prints it: grouped ("#,##0", or "#,##0.00#"
// for a value with a decimal comma) when the column carries the thousands
// mark, otherwise as kept. A value that is not a number stays as it is.
QString totalText(const QString& value, bool grouped);

// The parameter lines under the page frame: each filled parameter's
// caption, a blank, its value and three blanks, as many on a line as fit
// in `limit` twips of Arial 10; the user-number box is left out.
QStringList parameterLines(const frmFyrirspurnir& w, int limit);

// Everything the printout gives the report window's steps: orientation,
// fonts, the body (rows, tallies and totals) and the page band. Tallies are
// made afresh in the window's coSundurlidun.
ReportPlan queryPrintoutPlan(frmFyrirspurnir& w);

// Builds the printout on the report window and shows it, not modal.
void PrentaSkyrslu(frmFyrirspurnir& w);

} // namespace reports
