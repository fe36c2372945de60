#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The text notation of the report tables: a format string lists the columns
// ("+<2050|+>1150|+^800|+1650;"), rows are cells separated by "|", each row
// ended by ";" when more follows.
namespace reports {

enum class CellAlign { Left, Centre, Right };

struct TableColumn {
    double width = 0; // twips
    CellAlign align = CellAlign::Left;
    bool plus = false; // the "+" mark; it changes nothing on the page
    bool operator==(const TableColumn&) const = default;
};

// The columns of a format string; a column without a mark is left-aligned,
// a width that is not a number is 0.
QList<TableColumn> parseTableFormat(QStringView format);

// The rows of a header or body text, each split into its cells. The ";"
// after the last row is optional; ";" alone is one row of one empty cell.
QList<QStringList> parseTableRows(const QString& rows);
// The same, the cells as pieces of `rows`.
QList<QList<QStringView>> tableRowViews(QStringView rows);

// A table text: the format string (with its ";") and the rows after it.
struct TableText {
    QString format;
    QString rows;
};
TableText splitTableText(const QString& text);

} // namespace reports
