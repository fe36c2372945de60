#pragma once

#include "workbook/workbook.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

namespace core {
class ReplyRow;
}

// What the two building-stage reports share: the server's rows as lists of
// fields, the heading rows among them, the one-table layout on the report
// window and its page stamps.
namespace reports {

class ReportDocument;
struct ReportPlan;

// A reply row's fields, trimmed, counted from 0.
using StageRow = QStringList;

inline const QString EkkertFannst = QStringLiteral("Ekkert fannst sem passaði við þessi skilyrði");

// The fields 1 to `fields` of a reply row.
StageRow stageRow(const core::ReplyRow& row, int fields);

// The cells of a table row, each followed by "|".
QString stageCells(std::initializer_list<QString> fields);
// A heading row's text: field 1 under the first column, field 2 under the
// third, the other `columns` cells empty.
QString stageHeadingText(const StageRow& row, int columns);

// A heading row has a "-" at the fourth character of its first field or later.
bool isHeadingRow(const StageRow& row);

// The rows of a building-stage table, laid out as one table between
// methods 159 and 160: the titles at the top of every page, each row on the
// yellow title shade. `afterRow` runs after each row with its number (from 1).
void layOutStageTable(ReportDocument& doc, const QString& format, const QString& titles,
                      const QList<StageRow>& rows, const std::function<QString(const StageRow&)>& rowText,
                      const std::function<void(int)>& afterRow = {});

// The building-stage status rows as one table: the municipality first; a
// heading row's two fields under SvByggð and Heiti.
void layOutStageStatus(ReportDocument& doc, const QList<StageRow>& rows);

// The fixed-pitch and the proportional font of the printouts ("Courier
// New" and "Arial" when none is set).
QString fixedPrintFont();
QString proportionalPrintFont();

// The page set-up of a building-stage report: its caption, title and
// document name, the fixed-pitch font, the agency's stamp, shown modeless;
// under the frame the report's own line: `periodCell` and the user's name.
ReportPlan stageReportPlan(const QString& caption, const QString& title, const QString& documentName,
                           const QString& periodCell);

// The building-stage status rows as a workbook: sheet "Staðabyggingarstigs",
// the titles in row 2, the rows from row 3 with the municipality first and
// every cell a text; columns C and E 30 characters wide.
workbook::Workbook stageStatusWorkbook(const QList<StageRow>& rows);

} // namespace reports
