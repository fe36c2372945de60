#pragma once

#include <QString>

// How a cell of a query result goes into the workbook: the cell rules of
// "Setja í Excel".
namespace reports {

struct ExcelCell {
    enum class Kind { Text, Number, Date };
    Kind kind = Kind::Text;
    QString format; // in the file's notation; empty: the cell's own (General)
    double number = 0;
    QString text;
};

// A sub-item's text `s` in a column that is numeric ("INT") or not, with
// digit grouping (the sub-item's "Þ") or not.
ExcelCell excelCell(const QString& s, bool numericColumn, bool grouped);
// The first column's text: with a "," it stays text; otherwise as a typed
// entry would be read.
ExcelCell excelFirstColumn(const QString& s);

} // namespace reports
