#pragma once

// What the parts of the workbook engine share: the book as read (its parts,
// sheets, cells and styles), the limits a book is held to, and the small XML
// helpers. Used inside workbook/ only.
#include "workbook/workbook.h"
#include "workbook/workbookformat.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QXmlStreamReader;
class QXmlStreamWriter;

namespace workbook {

namespace detail {

class PartPieces;
struct OutPart;

// What a book may hold before it is refused. The program reads registration
// tables (some thousands of cells, a few MB), their templates and its own
// query results; a book far past them is not one of those, and reading it
// would take the machine's memory and minutes of the window's time. Each
// limit is checked before the work it bounds: the sizes from the zip's
// directory before anything is unpacked, the cells and texts of a part
// before it is parsed.
inline constexpr qint64 kMaxEntries = 10000;
inline constexpr qint64 kMaxPartBytes = qint64(16) << 20;  // one part, unpacked
inline constexpr qint64 kMaxTotalBytes = qint64(48) << 20; // all parts, unpacked
inline constexpr qint64 kMaxSheets = 1000;
inline constexpr qint64 kMaxCells = 200000;     // in all sheets; as many shared texts
inline constexpr qint64 kMaxTextLength = kWorkbookMaxTextLength; // one cell's text
// The other texts a book keeps, each as long as a spreadsheet lets it be:
// a cell's formula, a sheet's name and a number format's code. An
// attribute's value is held to its start tag's bytes (below).
inline constexpr qint64 kMaxFormulaLength = 8192;
inline constexpr qint64 kMaxSheetNameLength = 31;
inline constexpr qint64 kMaxFormatLength = 255;
// The entries of each list of the styles (the cells' formats, their
// fonts, fills and borders), as many as a spreadsheet holds formats of
// cells.
inline constexpr qint64 kMaxCellFormats = 64000;
// The shape of a part's XML, checked over its bytes before any reader
// parses it: the parser's work per start tag grows with the square of its
// attributes, and its memory with the depth of its elements. A spreadsheet
// writes a few attributes on a tag and nests some ten elements deep.
inline constexpr qint64 kMaxAttributes = 64;           // on one start tag
inline constexpr qint64 kMaxTagBytes = qint64(64) << 10; // one start tag, its attributes and their values
inline constexpr qint64 kMaxDepth = 256;                 // elements inside one another
// A run of text, a comment or a section of characters in a part the reader
// parses: the parser takes each whole, in time that grows faster than its
// length, before any limit of the text it holds can be looked at. The
// longest text a book keeps (a cell's 32,767 letters, each written as a
// reference of six bytes at most) is well inside it.
inline constexpr qint64 kMaxRunBytes = qint64(256) << 10;

// A limit as a refusal names it: "16 MB", "200.000".
QString limitText(qint64 limit);
QString byteLimitText(qint64 bytes);
// How many elements of the local name (with any prefix) a part's bytes
// hold, counted without parsing them.
qint64 countElements(QByteArrayView xml, char first, char second = 0);
// Why the bytes of the XML part are refused before they are parsed: a
// document type declaration (a spreadsheet part never has one, and its
// entities would expand past every limit), a start tag past the limits of
// attributes or bytes, or elements nested past the limit. No error when
// the part may be parsed. One pass over the bytes.
WorkbookError partShapeFault(const QString& part, QByteArrayView xml);
// Whether the reader may take a part's checked bytes as they are and read
// them as UTF-8 (see partcheck.cpp); and the part's bytes given to a new
// reader so, or as the text they make where it may not.
bool readsAsUtf8(QByteArrayView bytes);
void readPart(QXmlStreamReader& x, const QByteArray& bytes);

// The same look at a part as its bytes come, a piece at a time: the writer
// holds each part it makes to what the reader will ask of it.
class PartShape {
public:
    explicit PartShape(const QString& part) : m_part(part) {}
    // The part's next bytes; the first fault, which every later call gives again.
    WorkbookError add(QByteArrayView bytes);
    // The part's end: markup begun and not yet told apart is judged as it stands.
    WorkbookError finish();
    // The bytes of the longest run of text, comment, section of characters
    // or instruction so far.
    qint64 longestRun() const { return std::max(m_longestRun, m_run); }

private:
    enum class In : quint8 { Text, Markup, Comment, Section, Instruction, EndTag, StartTag };
    bool startTagByte(char c);
    bool markupDecided();
    void endRun();
    WorkbookError fail(WorkbookError fault);

    QString m_part;
    WorkbookError m_fault;
    In m_in = In::Text;
    char m_head[9] = {}; // the markup's first bytes, until they tell what it is
    int m_headSize = 0;
    int m_closing = 0; // bytes of the construct's end met so far
    qint64 m_tagBytes = 0, m_attributes = 0, m_depth = 0;
    qint64 m_run = 0, m_longestRun = 0;
    char m_quote = 0, m_last = 0;
};

// A rule of the engine's own data that does not hold (never a fault of the
// book read): reported with where it was caught, in every build, through
// the report the layer above installs (see setBrokenRuleReport). False when
// the rule is broken, so that the caller stops.
bool ruleHolds(bool holds, const char* rule, const char* where);
#define WORKBOOK_RULE(rule) ::workbook::detail::ruleHolds((rule), #rule, __FILE__ ":" QT_STRINGIFY(__LINE__))

inline const QString kMainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
inline const QString kRelNs =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
inline const QString kWorksheetType = kRelNs + QStringLiteral("/worksheet");
inline const QString kStylesType = kRelNs + QStringLiteral("/styles");
inline const QString kWorksheetContent =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");

WorkbookError refused(const QString& text);
// "The book is damaged", naming the part.
WorkbookError damaged(const QString& part);
// A book past a limit, as the reader refuses it and the writer does not
// write it: each names the limit, and the part, sheet or cell past it.
WorkbookError tooManyParts();
WorkbookError partTooLarge(const QString& part);
WorkbookError partsTooLarge();
WorkbookError tooManySheets();
WorkbookError tooManyCells();
WorkbookError cellTextTooLong(int row, int column, const QString& sheet);
WorkbookError formulaTooLong(int row, int column, const QString& sheet);
// `id` is the format's number in the styles part `part`.
WorkbookError formatTooLong(const QString& id, const QString& part);
WorkbookError runTooLong(const QString& part);
// The list `list` of the styles part `part` past kMaxCellFormats entries.
WorkbookError tooManyFormats(const QString& part, const QString& list);
// What the cell at `row`, `column` of `sheet` shows by the format `code`
// past a cell's letters, and a range's answer past its letters.
WorkbookError shownTextTooLong(int row, int column, const QString& sheet, const QString& code);
WorkbookError rangeTooLong(int firstRow, int firstColumn, int lastRow, int lastColumn, const QString& sheet);
// The one refusal of a book the engine finds no memory for, whatever it
// was building when it found none.
WorkbookError outOfMemory();

struct Relationship {
    QString id, type, target;
};

// Text and attribute values for XML; characters XML cannot hold are left out.
QString escapeXml(const QString& s);
void appendEscaped(QString& out, QStringView s);
// Where the tag that ends at `end` starts.
qsizetype tagStart(QStringView text, qsizetype end);
bool truthy(QStringView v);
// The folder of a part ("xl" of "xl/workbook.xml") and its relationships part.
QString dirOf(const QString& part);
QString relsOf(const QString& part);
// A new part made with the XML writer (newparts.cpp): the reader adds the
// parts a book read may lack, the writer those of a new book and a new sheet.
QByteArray newPart(const std::function<void(QXmlStreamWriter&)>& body);
QByteArray newStyles();
QByteArray relationships(const std::vector<Relationship>& rels);
QByteArray newWorksheet(bool selected);
// A formula of the cell at (r, c) as the cell at (r + rows, c + columns)
// has it: its relative references moved, "#REF!" for one moved off the sheet.
QString shiftFormula(const QString& formula, int rows, int columns);
// A formula whose references to the sheet `from` name the sheet `to`.
QString renameSheetInFormula(const QString& formula, const QString& from, const QString& to);
// A sheet's name as a reference writes it: in quotes when it needs them.
QString sheetReference(const QString& name);
QString unescapeXml(const QString& text);
// A number as a part writes it: the shortest text that reads back the same.
QString numberText(double v);
void appendNumberText(QString& out, double v);
// Cell "B7" of row 7, column 2, and a whole number, added to `out`.
void appendCellReference(QString& out, int row, int column);
void appendInteger(QString& out, qint64 n);
// The number formats every book knows by id, in the Icelandic settings.
const std::map<int, QString>& builtinFormats();
// The id of such a format that a writer may use without adding it; -1 when none.
int builtinIdFor(const QString& code);

} // namespace detail

struct Workbook::Data {
    struct Entry {
        QString name;
        QByteArray data;
        bool removed = false;
        bool checked = false; // its bytes passed the checks of an XML part (see xmlPart)
        bool parsed = false;  // and it is parsed, its runs held to their limit
        qint64 longestRun = 0;
    };
    struct ColRange {
        int min = 0, max = 0;
        QList<QPair<QString, QString>> attrs; // all but min and max, in order
        QString value(const QString& name) const
        {
            for (const auto& a : attrs)
                if (a.first == name)
                    return a.second;
            return QString();
        }
        void set(const QString& name, const QString& v)
        {
            for (auto& a : attrs)
                if (a.first == name) {
                    a.second = v;
                    return;
                }
            attrs.append({name, v});
        }
        void remove(const QString& name)
        {
            attrs.removeIf([&name](const auto& a) { return a.first == name; });
        }
    };
    struct StoredCell {
        WorkbookCell value;
        int style = -1; // -1: no style of its own
        // Where the cell's text lives: in the part's bytes as read (from the
        // start of its tag to the end of its element), copied as they are
        // when the sheet is written; or in `value`, once it is changed.
        enum class Held : quint8 { InPart, InValue };
        Held held = Held::InValue;
        qsizetype partStart = 0, partEnd = 0;
        // The shared formula whose follower the cell is (its formula is the
        // group's first cell's, moved); -1 when it is none's.
        int sharedFollower = -1;
        // Whether its bytes as read name its place: a cell without "r" is
        // the one after the cell before it, and is written with its
        // reference when the cell before it is not its neighbour.
        bool referenced = true;
        bool inPart() const { return held == Held::InPart; }
        void change() { held = Held::InValue; }
        bool empty() const
        {
            return value.type == WorkbookCell::Type::Empty && value.formula.isEmpty() && sharedFollower < 0;
        }
        // Whether the sheet is written with it: an empty cell without a
        // format of its own is left out.
        bool written() const { return inPart() || !empty() || style >= 0; }
    };
    // Where an element lies in a part's bytes: the start of its start tag,
    // the end of that tag, the start of its end tag and its end; a
    // self-closing element ends where its tag does.
    struct Span {
        qsizetype start = -1, tagEnd = -1, closeStart = -1, end = -1;
        bool found() const { return start >= 0; }
        bool selfClosing() const { return end == tagEnd; }
        // start <= tagEnd <= closeStart <= end, within the part's bytes.
        bool within(qsizetype size) const
        {
            return start >= 0 && start < tagEnd && tagEnd <= closeStart && closeStart <= end && end <= size;
        }
    };
    struct Sheet {
        QString name;
        QString part;
        QList<QPair<QString, QString>> attrs; // the sheet element's attributes but its name
        bool worksheet = true;
        QByteArray xml; // the part as read (UTF-8); the cells' and spans' places are its bytes
        // The worksheet's list of cells and of columns, and its first view.
        Span dataSpan, colsSpan, viewSpan;
        QString dataPrefix; // the prefix the list of cells is written with
        std::map<std::pair<int, int>, StoredCell> cells;
        std::map<int, QString> rowAttrs; // a row's own attributes as written, but r and spans
        std::vector<ColRange> cols;
        // Shared formulas by their index: the cell whose formula it is, and
        // the cells that share it (which hold only the index).
        struct SharedFormula {
            std::pair<int, int> master{0, 0};
            QString formula;
            std::vector<std::pair<int, int>> followers;
        };
        std::map<int, SharedFormula> sharedFormulas;
        bool tabSelected = false;
        bool cellsChanged = false, colsChanged = false, viewChanged = false;
    };

    std::vector<Entry> entries;
    QHash<QString, int> index; // part name without case -> entry
    QString workbookPart;
    std::vector<Sheet> sheets;
    QStringList shared;
    std::vector<int> xfFormat;  // cellXfs: the number format of each
    std::vector<QString> xfRaw; // cellXfs: each element as written
    size_t originalXfs = 0;
    std::map<int, QString> customFormats;
    std::map<std::pair<int, int>, int> xfWithFormat;
    QString stylesPart;
    bool formatsChanged = false;
    bool date1904 = false;
    int activeTab = 0;
    bool activeChanged = false;
    bool sheetsChanged = false;
    bool changed = false;
    bool dropCalcChain = false;
    std::vector<std::pair<QString, QString>> newSheetParts; // each part and its relationship's id
    // Sheets renamed, in order: what the book's names and title list say of them.
    std::vector<std::pair<QString, QString>> sheetRenames;
    qint64 cellCount = 0;
    // Each style's number format taken apart, the first time a cell shows
    // by it; at 0 the plain format of cells without a style of their own.
    mutable std::vector<std::optional<WorkbookFormat>> formatOfStyle;

    int entryIndex(const QString& name) const { return index.value(name.toLower(), -1); }
    bool has(const QString& name) const { return entryIndex(name) >= 0; }
    QString text(const QString& name) const
    {
        const int i = entryIndex(name);
        return i < 0 ? QString() : QString::fromUtf8(entries[size_t(i)].data);
    }
    void put(const QString& name, const QByteArray& data)
    {
        const int i = entryIndex(name);
        if (i >= 0) {
            entries[size_t(i)].data = data;
            entries[size_t(i)].removed = false;
            entries[size_t(i)].checked = entries[size_t(i)].parsed = false;
        } else {
            index.insert(name.toLower(), int(entries.size()));
            entries.push_back({name, data});
        }
    }

    QString formatCode(int style) const
    {
        if (style < 0 || size_t(style) >= xfFormat.size())
            return QStringLiteral("General");
        const int id = xfFormat[size_t(style)];
        const auto custom = customFormats.find(id);
        if (custom != customFormats.end())
            return custom->second;
        const auto builtin = detail::builtinFormats().find(id);
        return builtin != detail::builtinFormats().end() ? builtin->second : QStringLiteral("General");
    }

    const WorkbookFormat& format(int style) const
    {
        const size_t at = style < 0 || size_t(style) >= xfFormat.size() ? 0 : size_t(style) + 1;
        if (formatOfStyle.size() <= at)
            formatOfStyle.resize(xfFormat.size() + 1);
        std::optional<WorkbookFormat>& f = formatOfStyle[at];
        if (!f)
            f.emplace(formatCode(at == 0 ? -1 : style));
        return *f;
    }
    // The cell as a spreadsheet shows it; a percentage without its sign when
    // `percentSign` is false. False, and nothing built, when it would show
    // more than a cell's text may hold.
    bool shownText(const StoredCell& c, bool percentSign, QString* out) const;
    WorkbookNumberCell numberCell(const StoredCell& c) const;

    bool readZip(const QByteArray& bytes, WorkbookError* error);
    bool parse(WorkbookError* error);
    // The bytes of the part as the XML the reader may parse, whatever the
    // part is named: UTF-8 (a UTF-16 part made so first, its declaration
    // with it), of a shape within the limits (partShapeFault), and without
    // a run past its limit; each part is looked at once. Null, with the
    // error naming the part, when it is refused; an empty array for a part
    // the book lacks.
    const QByteArray* xmlPart(const QString& name, WorkbookError* error);
    // The same looks at an XML part that is not parsed, but for its runs.
    bool checkXml(Entry& entry, WorkbookError* error);
    std::vector<detail::Relationship> readRels(const QString& part, WorkbookError* error);
    bool parseWorkbook(const std::vector<detail::Relationship>& rels, WorkbookError* error);
    bool parseStyles(WorkbookError* error);
    bool parseShared(const QString& part, WorkbookError* error);
    bool parseSheet(Sheet& sheet, WorkbookError* error);
    // The steps of reading a worksheet's part (sheetreader.cpp) and of
    // writing it back (sheetwriter.cpp).
    class SheetParser;
    class SheetPartWriter;
    int styleWithFormat(int style, const QString& code);
    // The changed sheet's part as it is now, made in pieces as it is
    // written: the bytes as read where nothing changed. A piece fails when
    // a rule of the sheet's data is broken. The sheet must stay as it is
    // while the pieces are made.
    std::unique_ptr<detail::PartPieces> sheetPieces(const Sheet& sheet) const;
    QString workbookXml() const;
    QString stylesXml() const;
    // Why the book as it is now may not be written: a text, formula or
    // number format past what a spreadsheet holds. No error when it may.
    WorkbookError spreadsheetFault() const;
    // The cells the reader counts in the sheet's part as it is written
    // (see countElements): at least as many as it reads from it.
    qint64 cellElements(const Sheet& sheet) const;
    // Why the parts about to be written would not read back: a part or
    // the whole past a limit of the reader's, or a part's shape. No error
    // when the copy reads back.
    WorkbookError readBackFault(const std::vector<detail::OutPart>& out) const;
    StoredCell* writable(int sheet, int row, int column);
    // Before the cell of a shared formula changes, each cell that shares it
    // gets the formula as its own.
    void unshare(Sheet& sheet, std::pair<int, int> at);
    // Before a cell's formula goes, the cells that share it get it as their
    // own, and a follower leaves its group.
    void forgetFormula(Sheet& sheet, std::pair<int, int> at, StoredCell& c)
    {
        if (c.sharedFollower >= 0) {
            c.sharedFollower = -1;
            dropCalcChain = true;
        } else if (!c.value.formula.isEmpty()) {
            unshare(sheet, at);
            dropCalcChain = true;
        }
    }
    // The formula of a follower of shared formula `group`, moved to its cell.
    QString followerFormula(const Sheet& sheet, std::pair<int, int> at, int group) const;
    // The cell as the public face gives it: a follower with its formula.
    WorkbookCell publicCell(const Sheet& sheet, std::pair<int, int> at, const StoredCell& c) const
    {
        if (c.sharedFollower < 0)
            return c.value;
        WorkbookCell out = c.value;
        out.formula = followerFormula(sheet, at, c.sharedFollower);
        return out;
    }
    // Every formula's references to the sheet `from` renamed to `to`.
    void renameReferences(const QString& from, const QString& to);
    QString titlesXml(const QString& part) const;
    static ColRange& ownRange(std::vector<ColRange>& cols, int column);
};

} // namespace workbook
