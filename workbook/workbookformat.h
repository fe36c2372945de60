#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

namespace workbook {

// A number format code taken apart once, to show many cells by it: a sheet
// holds thousands of cells and only a few formats. The texts are those of
// workbookFormatNumber() and workbookTextFormat(), which use it.
class WorkbookFormat {
public:
    explicit WorkbookFormat(const QString& code);

    // A number as the format shows it; dates by the 1900 (or 1904) day count.
    // Without `percentSign` a percentage is its number in per cent alone.
    QString number(double value, bool date1904, bool percentSign = true) const;
    // What the format makes of `value`: its number, its number in per
    // cent, or a date or time (a day count, no size).
    enum class Shows { Number, Percent, Date };
    Shows shows(double value) const;
    // A text as the format's text section shows it.
    QString text(const QString& text) const;
    // How many letters text() shows for a text of `length` letters,
    // counted without showing it.
    qint64 textLength(qint64 length) const;

private:
    struct Parts;
    static void chooseByConditions(Parts& parts);
    std::shared_ptr<const Parts> d;
};

// A number with the decimal comma to the 15 significant digits a
// spreadsheet keeps, without thousands and without an exponent.
QString workbookDecimalText(double v);

} // namespace workbook
