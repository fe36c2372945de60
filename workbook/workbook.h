#pragma once

#include "workbook/workbookformat.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The program's spreadsheet workbooks (.xlsx and .xlsm): read a book's sheets
// and cells with the texts a spreadsheet shows in the Icelandic conventions,
// and write a new book or a copy of a template. The container is a zip file;
// every part the program does not change is copied as it was, so a
// template's formulas, formats, drawings and macros come through.
namespace workbook {

// A workbook's failures: 75 when a file cannot be read or written, 1004 for
// what the workbook refuses (a bad part, a cell outside the sheet, a sheet
// name that cannot be), with an Icelandic description.
struct WorkbookError {
    int number = 0;
    QString description;
    explicit operator bool() const { return number != 0; }
};

inline constexpr int kWorkbookFileError = 75;
inline constexpr int kWorkbookRefused = 1004;

// A rule of the engine's own data that does not hold (a cell's place
// outside its part, a formula group that is gone): never a fault of a book,
// always one of the program. The engine reports it here, with the file and
// line that caught it, in every build, and stops what it was doing. The
// layer that reports the program's faults installs its report; without one
// it goes to the program's warnings.
using BrokenRuleReport = void (*)(const QString& rule, const char* where);
void setBrokenRuleReport(BrokenRuleReport report);

inline constexpr int kWorkbookMaxRows = 1048576;
inline constexpr int kWorkbookMaxColumns = 16384;
// The letters of one cell's text, as a spreadsheet holds them; what a cell
// shows is held to them as well.
inline constexpr qint64 kWorkbookMaxTextLength = 32767;
// The letters of one range's answer (Workbook::rangeText): a reader asks
// for rows and cells, some twenty cells at a time.
inline constexpr qint64 kWorkbookMostRangeLetters = 1000000;

struct WorkbookCell {
    enum class Type { Empty, Number, Text, Boolean, Error };
    Type type = Type::Empty;
    double number = 0; // Number, Boolean (0 or 1)
    QString text;      // Text, Error
    QString formula;   // A1 notation without "="; empty when the cell holds none
};

// A cell as a reader takes a number from it: what it holds, its number,
// and what its number format makes of that number (a date is no size).
struct WorkbookNumberCell {
    WorkbookCell::Type type = WorkbookCell::Type::Empty;
    double number = 0; // Number, Boolean (0 or 1)
    WorkbookFormat::Shows shows = WorkbookFormat::Shows::Number;
};

// The cells that hold something, from 1; an empty sheet has rows = 0.
struct WorkbookRange {
    int firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
    bool isEmpty() const { return lastRow == 0; }
};

class Workbook {
public:
    Workbook();
    ~Workbook();
    Workbook(Workbook&&) noexcept;
    Workbook& operator=(Workbook&&) noexcept;

    // A new book with one sheet, "Sheet1".
    static Workbook create();
    // Reads a book from a file or from its bytes; on failure the book is empty
    // and the error says why.
    static Workbook open(const QString& path, WorkbookError* error);
    static Workbook fromData(const QByteArray& data, WorkbookError* error);

    bool isValid() const;

    // --- Sheets --------------------------------------------------------------
    QStringList sheetNames() const;
    // The sheet's index (from 0) by its name compared without case; -1 when missing.
    int sheetIndex(const QString& name) const;
    // A new empty sheet at the end; its index, or -1 (and the error) when the
    // name is refused.
    int addSheet(const QString& name, WorkbookError* error = nullptr);
    bool renameSheet(int sheet, const QString& name, WorkbookError* error = nullptr);
    int activeSheet() const;
    void setActiveSheet(int sheet);
    // Why a sheet name is refused (empty, over 31 characters, one of
    // [ ] : * ? / \, or the name of another sheet); empty when it serves.
    QString sheetNameFault(const QString& name, int exceptSheet = -1) const;
    // A caption made into a sheet name: the refused characters become "_",
    // cut to 31 characters; `fallback` for an empty caption.
    static QString sheetNameFrom(const QString& caption, const QString& fallback);

    // --- Reading -------------------------------------------------------------
    WorkbookCell cell(int sheet, int row, int column) const;
    // The cell as a spreadsheet shows it, by its number format. What a
    // cell shows is held to what it may hold, kWorkbookMaxTextLength
    // letters: a text format may show the text many times ("@@@"), and a
    // cell that would show more is refused, not cut, for the readers would
    // take a cut text for the cell's: the text is empty and the error names
    // the cell and its format. Nothing that long is built.
    QString displayText(int sheet, int row, int column, WorkbookError* error = nullptr) const;
    // The number format of the cell in the file's notation ("General" when none).
    QString numberFormat(int sheet, int row, int column) const;
    // The cell's number and what its number format makes of it
    // (WorkbookFormat::shows), without its texts.
    WorkbookNumberCell numberCell(int sheet, int row, int column) const;
    // Rows `firstRow` to `lastRow`, columns `firstColumn` to `lastColumn`, as
    // display texts: TAB between cells, CR LF at the end of each row. Each
    // cell's text is one line: a TAB, CR, LF or CR LF inside it becomes a
    // blank, so that a row has exactly its columns. With `PercentSign::Left`
    // a percentage shows as its number in per cent without the sign ("60,40"
    // for 0.604 shown "60,40%"), as the sheet readers take numbers. A range
    // whose answer would be longer than kWorkbookMostRangeLetters letters,
    // or that holds a cell displayText refuses, gives an empty text and the
    // error naming the range or the cell; the answer is not built past
    // the limit. With `cells`, the range's cells as numberCell gives them,
    // row by row, are put there in the same pass.
    enum class PercentSign { Shown, Left };
    QString rangeText(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn,
                      PercentSign percent = PercentSign::Shown, WorkbookError* error = nullptr,
                      std::vector<WorkbookNumberCell>* cells = nullptr) const;
    WorkbookRange usedRange(int sheet) const;
    bool columnHidden(int sheet, int column) const;
    // Width in characters; 0 when the sheet's default applies.
    double columnWidth(int sheet, int column) const;
    bool uses1904Dates() const;

    // --- Writing (false when the cell is outside the sheet) -------------------
    // `format` in the file's notation; empty keeps the cell's own format.
    bool setText(int sheet, int row, int column, const QString& text);
    // False, and the cell left as it was, for a value that is no finite
    // number: a book holds none.
    bool setNumber(int sheet, int row, int column, double value, const QString& format = QString());
    bool setDate(int sheet, int row, int column, const QDateTime& value, const QString& format);
    // An A1 formula, with or without its "="; its value comes when the book
    // is calculated.
    bool setFormula(int sheet, int row, int column, const QString& formula,
                    const QString& format = QString());
    // Empties the cells' contents; their formats stay.
    bool clearContents(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn);
    void setColumnWidth(int sheet, int column, double characters);
    void setColumnHidden(int sheet, int column, bool hidden);

    // Who reads a saved book. One the program reads back (a registration
    // table written into its template) is held to every limit the reader
    // holds a book to, so that it reopens as the same cells; one only
    // handed to a spreadsheet program (a query result, a printed list) is
    // held to what a spreadsheet holds: a cell's text, a formula, a
    // number format's code. A book past them is not written, and the
    // error names the limit.
    enum class ReadBy { Program, Spreadsheet };
    // Writes the book to a temporary file beside `path` and renames it to
    // `path`. An existing file at `path` is replaced only when `replace`
    // says so; a template is never written over (save under a new name).
    bool save(const QString& path, WorkbookError* error, bool replace = false,
              ReadBy readBy = ReadBy::Program);

    // Cell "B7" as row and column; false for anything that is not a cell of
    // a sheet (such as "XFE1").
    static bool parseCellReference(const QString& ref, int* row, int* column);
    static bool parseCellReference(QStringView ref, int* row, int* column);
    static QString cellReference(int row, int column);

private:
    struct Data;
    std::unique_ptr<Data> d;
};

// A number format in the spreadsheet's Icelandic local notation into the
// file's: "," and "." change places outside quoted texts ("#.##0,0" becomes
// "#,##0.0").
QString workbookFormatFromLocal(const QString& local);
// An R1C1 formula ("=sum(R3C2:R5C2)") in A1 notation ("SUM(B3:B5)", without
// "="); relative references (R[-1]C) count from the cell at `row`, `column`.
QString workbookFormulaFromR1C1(const QString& formula, int row = 1, int column = 1);
// A number shown by a format code in the file's notation, with the decimal
// comma and "." digit groups; dates by the 1900 (or 1904) day count.
QString workbookFormatNumber(double value, const QString& format, bool date1904 = false);
// A text shown by a format code: its text section's "@" and literals.
QString workbookTextFormat(const QString& text, const QString& format);
// A date and time as the 1900 system's day count.
double workbookDateSerial(const QDateTime& value, bool date1904 = false);

} // namespace workbook
