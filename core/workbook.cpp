/*
 * Reads a spreadsheet book from its zip package into memory, lets callers change cells, columns
 * and sheets there, and writes the package out again. Reading runs through readZip(), which
 * unpacks the entries, and parse(), which follows the relationships to the shared strings, the
 * sheet list, the styles and the sheets. A change goes into the parsed structures and raises a
 * flag; save() then makes new XML for the flagged parts by cutting edits into their text as read,
 * copying what lies around each edit. Those edits rest on character positions, so a part must be
 * decoded the same way both times. Rows and columns count from 1, sheets from 0.
 */
#include "core/workbook.h"
#include "core/workbookformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <cstdio>
#include <map>
#include <optional>
#include <type_traits>
#include <vector>

namespace core {

namespace {

// What a book may hold before it is refused: enough for any sheet a user
// makes, never enough to exhaust the machine.
constexpr qint64 kMaxEntries = 10000;
// The shift by 20 counts in mebibytes: 256 << 20 is 268,435,456 bytes for one part once unpacked.
constexpr qint64 kMaxPartBytes = qint64(256) << 20;
// Bounds the sum of the unpacked parts in readZip(), and in open() also the size of the packed
// file before it is read.
constexpr qint64 kMaxTotalBytes = qint64(512) << 20;
constexpr qint64 kMaxSheets = 1000;
// Counted over the whole book, one for each cell element parseSheet() finishes.
constexpr qint64 kMaxCells = 20000000;

const QString kMainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
// Written in full for new relationships. When a book is read the code compares just the ending,
// such as "/worksheet", so a type under another namespace is taken as well.
const QString kWorksheetType = kRelNs + QStringLiteral("/worksheet");
const QString kStylesType = kRelNs + QStringLiteral("/styles");
const QString kWorksheetContent = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");

// This code marks a fault in the book or in what was asked of it; kWorkbookFileError is the other
// kind, given when a file cannot be read or written.
WorkbookError refused(const QString& text)
{
    return {kWorkbookRefused, text};
}

// The argument is the part's name in the package, or the entry's number when the zip gives no
// usable name for it.
WorkbookError damaged(const QString& part)
{
    return refused(QStringLiteral("Vinnubókin er skemmd (%1)").arg(part));
}

// From readRels() the target comes as a path from the package root without a leading slash,
// "xl/styles.xml" for instance. relationships() writes it as it stands, so a caller there must
// choose a form that resolves from the owning part.
struct Relationship {
    QString id, type, target;
};

// Text and attribute values for XML; characters XML cannot hold are left out.
QString escapeXml(const QString& s)
{
    QString out;
    out.reserve(s.size() + 8);
    for (const QChar c : s) {
        const ushort u = c.unicode();
        // Quotes are escaped because results also go inside double-quoted attributes. A carriage
        // return becomes a character reference, since an XML reader turns a bare one into a line
        // feed and the text would not come back as it was.
        if (u == '&')
            out += QLatin1String("&amp;");
        else if (u == '<')
            out += QLatin1String("&lt;");
        else if (u == '>')
            out += QLatin1String("&gt;");
        else if (u == '"')
            out += QLatin1String("&quot;");
        else if (u == '\r')
            out += QLatin1String("&#13;");
        else if (u < 0x20 && u != '\t' && u != '\n')
            continue;
        else if (u == 0xFFFE || u == 0xFFFF)
            continue;
        else
            out += c;
    }
    return out;
}

// A start tag with one attribute set (added when missing).
QString withAttribute(const QString& tag, const QString& name, const QString& value)
{
    // The second group is the value with its quotes, single or double, so only that is replaced.
    // The white space demanded before the name keeps a longer name with the same ending from
    // matching: looking for "id" does not hit "r:id".
    const QRegularExpression re(QStringLiteral(R"((\s%1\s*=\s*)("[^"]*"|'[^']*'))").arg(QRegularExpression::escape(name)));
    const QRegularExpressionMatch m = re.match(tag);
    const QString quoted = QLatin1Char('"') + escapeXml(value) + QLatin1Char('"');
    // For example numFmtId="0" in an xf tag becomes numFmtId="164" while the other attributes keep
    // their order and spelling.
    if (m.hasMatch())
        return tag.left(m.capturedStart(2)) + quoted + tag.mid(m.capturedEnd(2));
    // A new attribute goes in front of the closing "/>" or ">", whichever the tag has, so a
    // self-closing tag stays self-closing.
    const qsizetype at = tag.endsWith(QLatin1String("/>")) ? tag.size() - 2 : tag.size() - 1;
    return tag.left(at) + QLatin1Char(' ') + name + QLatin1Char('=') + quoted + tag.mid(at);
}

// Replaces the characters from start up to, but not including, end. With start equal to end it
// inserts and removes nothing.
struct Edit {
    qsizetype start, end;
    QString text;
};

// Positions refer to the text as given, not to the result, so edits may be collected in any order.
// They must not overlap: the copying below goes forward and could not return for a second edit
// inside the first.
QString applyEdits(const QString& text, std::vector<Edit> edits)
{
    // With equal starts the shorter edit comes first, so an insertion lands before a replacement
    // that begins at the same place. In "abcdef" the edits (1,3,"X") and (1,1,"Y") give "aYXdef".
    // sheetXml() and workbookXml() depend on this when they put an element just ahead of one they
    // also replace.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        return a.start != b.start ? a.start < b.start : a.end < b.end;
    });
    // The exact length of the result, so that a large sheet is built with a single allocation.
    qsizetype size = text.size();
    for (const Edit& e : edits)
        size += e.text.size() - (e.end - e.start);
    QString out;
    out.reserve(size);
    // How far the old text has been dealt with, either copied or replaced.
    qsizetype at = 0;
    for (const Edit& e : edits) {
        out.append(QStringView(text).mid(at, e.start - at));
        out.append(e.text);
        at = e.end;
    }
    out.append(QStringView(text).mid(at));
    return out;
}

// Where the tag that ends at `end` starts. The reader's offset before a
// token is not it: after text it has already taken the tag's "<", and
// before the first element it stands on the whitespace ahead of it. A tag
// holds no other "<" (an attribute value may not), so the last one before
// its end is its start.
qsizetype tagStart(QStringView text, qsizetype end)
{
    // The end lies just after the tag's ">", so the backward search begins on that character.
    return text.lastIndexOf(QLatin1Char('<'), end - 1);
}

// Where an element lies in a part's text: its start, the end of its start
// tag and its end (after the end tag).
struct Span {
    // Character positions, with -1 for not found. From tagEnd to closeStart is the content;
    // closeStart is where the end tag begins and thus where a last child can be added.
    qsizetype start = -1, tagEnd = -1, end = -1, closeStart = -1;
    // The namespace prefix as the part writes it, needed to give added elements the same one.
    QString prefix;
    bool found() const { return start >= 0; }
};

// The spans of the named elements (the first of each name) of a part.
QHash<QString, Span> findElements(const QString& text, const QStringList& names)
{
    // Names are compared without prefix or namespace, so "x:sheetData" is found as "sheetData".
    // The offsets count the characters of the string passed in, which must be the same string the
    // edits are later applied to.
    QHash<QString, Span> out;
    QXmlStreamReader x(text);
    QHash<QString, int> depthOf;
    int depth = 0;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            const QString n = x.name().toString();
            // Later elements of the same name are ignored, so for a sheet with several views the
            // span is that of the first sheetView.
            if (names.contains(n) && !out.contains(n)) {
                Span s;
                s.tagEnd = x.characterOffset();
                s.start = tagStart(text, s.tagEnd);
                s.prefix = x.prefix().toString();
                out.insert(n, s);
                depthOf.insert(n, depth);
            }
        } else if (t == QXmlStreamReader::EndElement) {
            const QString n = x.name().toString();
            // The depth check ties the end tag to the element recorded: a nested or later element
            // of the same name ends at another depth, or finds the end already set.
            if (depthOf.value(n) == depth && out.contains(n) && out[n].end < 0) {
                out[n].end = x.characterOffset();
                // A self-closing element has no end tag of its own.
                out[n].closeStart = out[n].end == out[n].tagEnd ? out[n].end : tagStart(text, out[n].end);
            }
            --depth;
        }
    }
    return out;
}

QString startTagOf(const QString& text, const Span& s)
{
    return text.mid(s.start, s.tagEnd - s.start);
}

// Builds "x:row" from "x" and "row", or plain "row" where the part uses a default namespace.
QString qualified(const QString& prefix, const QString& name)
{
    return prefix.isEmpty() ? name : prefix + QLatin1Char(':') + name;
}

// A self-closing element end tag: "<a/>" read as start and end at one place.
bool selfClosing(const Span& s)
{
    return s.end == s.tagEnd;
}

// The format codes that a book refers to by number without spelling them out. Ids missing from the
// table fall back to General in formatCode(). The backslashes in the code for id 13 are only for
// the compiler: two question marks and a slash in a row would otherwise read as a trigraph.
const std::map<int, QString>& builtinFormats()
{
    static const std::map<int, QString> m = {
        {0, QStringLiteral("General")},
        {1, QStringLiteral("0")},
        {2, QStringLiteral("0.00")},
        {3, QStringLiteral("#,##0")},
        {4, QStringLiteral("#,##0.00")},
        {9, QStringLiteral("0%")},
        {10, QStringLiteral("0.00%")},
        {11, QStringLiteral("0.00E+00")},
        {12, QStringLiteral("# ?/?")},
        {13, QStringLiteral("# ?\?/?\?")},
        // The short date and time of the Icelandic settings.
        {14, QStringLiteral("dd.mm.yyyy")},
        {15, QStringLiteral("d.mmm.yy")},
        {16, QStringLiteral("d.mmm")},
        {17, QStringLiteral("mmm.yy")},
        {18, QStringLiteral("h:mm AM/PM")},
        {19, QStringLiteral("h:mm:ss AM/PM")},
        {20, QStringLiteral("hh:mm")},
        {21, QStringLiteral("hh:mm:ss")},
        {22, QStringLiteral("dd.mm.yyyy hh:mm")},
        {37, QStringLiteral("#,##0 ;-#,##0 ")},
        {38, QStringLiteral("#,##0 ;[Red]-#,##0 ")},
        {39, QStringLiteral("#,##0.00;-#,##0.00")},
        {40, QStringLiteral("#,##0.00;[Red]-#,##0.00")},
        {45, QStringLiteral("mm:ss")},
        {46, QStringLiteral("[h]:mm:ss")},
        {47, QStringLiteral("mm:ss.0")},
        {48, QStringLiteral("##0.0E+0")},
        {49, QStringLiteral("@")},
    };
    return m;
}

// The ids a writer may use for a code without adding it (those every
// spreadsheet program shows alike).
int builtinIdFor(const QString& code)
{
    // "0.00" gives 2, while "dd.mm.yyyy" gives -1 although id 14 stands for it in the table: a
    // program shows id 14 by its own regional settings, so a date code is stored as a custom
    // format to keep its look.
    for (int id : {0, 1, 2, 3, 4, 9, 10, 49})
        if (builtinFormats().at(id) == code)
            return id;
    return -1;
}

// The parts of a new book, made with the XML writer.
QByteArray newPart(const std::function<void(QXmlStreamWriter&)>& body)
{
    // Runs the given body between the start and end of a standalone XML document and returns the
    // bytes. The writer's default encoding is UTF-8, which parse() requires of the parts.
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    body(w);
    w.writeEndDocument();
    return out;
}

// The smallest sheet that the rest of the code can work on: parseSheet() demands one sheetData
// element, and sheetXml() can mark a tab as selected only where a sheetView exists.
QByteArray newWorksheet(bool selected)
{
    return newPart([selected](QXmlStreamWriter& w) {
        w.writeStartElement(QStringLiteral("worksheet"));
        w.writeDefaultNamespace(kMainNs);
        w.writeNamespace(kRelNs, QStringLiteral("r"));
        w.writeStartElement(QStringLiteral("sheetViews"));
        w.writeEmptyElement(QStringLiteral("sheetView"));
        if (selected)
            w.writeAttribute(QStringLiteral("tabSelected"), QStringLiteral("1"));
        // Attributes written after writeEmptyElement() still belong to that element, which is why
        // this follows the optional one.
        w.writeAttribute(QStringLiteral("workbookViewId"), QStringLiteral("0"));
        w.writeEndElement();
        w.writeEmptyElement(QStringLiteral("sheetFormatPr"));
        w.writeAttribute(QStringLiteral("defaultRowHeight"), QStringLiteral("15"));
        w.writeEmptyElement(QStringLiteral("sheetData"));
        w.writeEndElement();
    });
}

// One font, one border, the two fills and one cell format, all linked by index 0. parseStyles()
// refuses a part whose cellXfs has no entry, and styleWithFormat() needs one to copy.
QByteArray newStyles()
{
    return newPart([](QXmlStreamWriter& w) {
        w.writeStartElement(QStringLiteral("styleSheet"));
        w.writeDefaultNamespace(kMainNs);
        w.writeStartElement(QStringLiteral("fonts"));
        w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
        w.writeStartElement(QStringLiteral("font"));
        w.writeEmptyElement(QStringLiteral("sz"));
        w.writeAttribute(QStringLiteral("val"), QStringLiteral("11"));
        w.writeEmptyElement(QStringLiteral("name"));
        w.writeAttribute(QStringLiteral("val"), QStringLiteral("Calibri"));
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("fills"));
        w.writeAttribute(QStringLiteral("count"), QStringLiteral("2"));
        // Spreadsheet programs reserve the first two fills for these patterns, so both are written
        // although the cell format uses only the first.
        for (const char* pattern : {"none", "gray125"}) {
            w.writeStartElement(QStringLiteral("fill"));
            w.writeEmptyElement(QStringLiteral("patternFill"));
            w.writeAttribute(QStringLiteral("patternType"), QLatin1String(pattern));
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("borders"));
        w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
        w.writeStartElement(QStringLiteral("border"));
        for (const char* side : {"left", "right", "top", "bottom", "diagonal"})
            w.writeEmptyElement(QLatin1String(side));
        w.writeEndElement();
        w.writeEndElement();
        // The cell format in cellXfs points with xfId at the entry in cellStyleXfs, and the
        // "Normal" style below points at the same one, so each list needs its single entry.
        for (const char* list : {"cellStyleXfs", "cellXfs"}) {
            w.writeStartElement(QLatin1String(list));
            w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
            w.writeEmptyElement(QStringLiteral("xf"));
            for (const char* a : {"numFmtId", "fontId", "fillId", "borderId"})
                w.writeAttribute(QLatin1String(a), QStringLiteral("0"));
            if (QLatin1String(list) == QLatin1String("cellXfs"))
                w.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
            w.writeEndElement();
        }
        w.writeStartElement(QStringLiteral("cellStyles"));
        w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
        w.writeEmptyElement(QStringLiteral("cellStyle"));
        w.writeAttribute(QStringLiteral("name"), QStringLiteral("Normal"));
        w.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("builtinId"), QStringLiteral("0"));
        w.writeEndElement();
        w.writeEndElement();
    });
}

// Builds a complete relationships part; what the package had under that name is replaced by the
// caller, not merged.
QByteArray relationships(const std::vector<Relationship>& rels)
{
    return newPart([&rels](QXmlStreamWriter& w) {
        w.writeStartElement(QStringLiteral("Relationships"));
        w.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"));
        for (const Relationship& r : rels) {
            w.writeEmptyElement(QStringLiteral("Relationship"));
            w.writeAttribute(QStringLiteral("Id"), r.id);
            w.writeAttribute(QStringLiteral("Type"), r.type);
            w.writeAttribute(QStringLiteral("Target"), r.target);
        }
        w.writeEndElement();
    });
}

QString numberText(double v)
{
    // Seventeen significant digits bring any finite double back unchanged when read again; the
    // price is a long form for some, 0.1 being written as 0.10000000000000001.
    return QString::number(v, 'g', 17);
}

} // namespace

// Everything known about an open book: the package entries as bytes, and what parse() made of
// them. The setters change the parsed side and the flags, while the entries keep the bytes as read
// until save() combines the two in a list of its own.
struct Workbook::Data {
    struct Entry {
        QString name;
        QByteArray data;
        bool removed = false;
    };
    // One col element: a run of neighbouring columns, both ends included, that share width,
    // visibility and style. The other attributes are kept as text in their written order so that
    // those the code does not use survive a rewrite.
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
    // A cell with its value in parsed form and, while unchanged, the place of its own XML in the
    // sheet's part.
    struct StoredCell {
        WorkbookCell value;
        int style = -1;        // -1: no style of its own
        // The cell as the part had it, while unchanged: the end of its
        // start tag and its end; -1 once it is changed.
        qsizetype rawTagEnd = 0;
        // Works as the switch in sheetXml(): zero or more means the cell's old text is copied, -1
        // means it is written from value and style.
        qsizetype rawEnd = -1;
    };
    // One tab of the book, with what is needed to write its part again and its entry in the
    // workbook part.
    struct Sheet {
        QString name;
        QString part;
        QList<QPair<QString, QString>> attrs; // the sheet element's attributes but its name
        // False for tabs of another kind, such as chart sheets. They keep their place in the list
        // and their bytes, but have no cells and refuse writing.
        bool worksheet = true;
        QByteArray xml; // the part as read; its text is made only when it is written again
        // Keyed by row, then column, so walking the map gives the order in which the file must
        // list cells, and a row's cells lie side by side.
        std::map<std::pair<int, int>, StoredCell> cells;
        // Ready to paste after the row number: each attribute has a leading blank and an escaped
        // value.
        std::map<int, QString> rowAttrs; // a row's own attributes as written, but r and spans
        std::vector<ColRange> cols;
        bool tabSelected = false;
        // Which pieces sheetXml() must replace; with all three false the part goes out byte for
        // byte.
        bool cellsChanged = false, colsChanged = false, viewChanged = false;
    };

    // In package order, which is also the order written. Entries are added at the end and not
    // taken out of this list, so the positions in `index` stay right.
    std::vector<Entry> entries;
    QHash<QString, int> index; // part name without case -> entry
    QString workbookPart;
    std::vector<Sheet> sheets;
    // The shared strings in file order; a cell refers to one by its position. The part is not
    // rewritten, so unchanged cells copied with their old positions still point at the right text.
    QStringList shared;
    // Runs parallel to xfRaw: a cell's style number is the index into both, and whoever adds to
    // one must add to the other.
    std::vector<int> xfFormat;  // cellXfs: the number format of each
    std::vector<QString> xfRaw; // cellXfs: each element as written
    // How many styles the part had when read. Those from this index on were made by
    // styleWithFormat() and are what stylesXml() appends.
    size_t originalXfs = 0;
    // Format codes by id, as defined by the book or added here.
    std::map<int, QString> customFormats;
    // Remembers, for a base style and a format id, the style already made from them, so that
    // formatting a long column adds one style and not one for each cell.
    std::map<std::pair<int, int>, int> xfWithFormat;
    QString stylesPart;
    bool formatsChanged = false;
    bool date1904 = false;
    int activeTab = 0;
    bool activeChanged = false;
    bool sheetsChanged = false;
    // Set along with the finer flags by the methods that change the book; without it save() does
    // not look at the others.
    bool changed = false;
    // Set when a cell that held a formula is emptied or overwritten. The calculation chain would
    // go on listing it, so save() then leaves that optional part out; a spreadsheet builds it
    // anew.
    bool dropCalcChain = false;
    // Parts made by addSheet(), in order. Their relationships and content types are added at save
    // time, and the position in this list gives the relationship id.
    std::vector<QString> newSheetParts;
    qint64 cellCount = 0;
    // Each style's number format taken apart, the first time a cell shows
    // by it; at 0 the plain format of cells without a style of their own.
    mutable std::vector<std::optional<WorkbookFormat>> formatOfStyle;

    // Part names in a package are compared without regard to case, hence the lower-case key.
    int entryIndex(const QString& name) const { return index.value(name.toLower(), -1); }
    bool has(const QString& name) const { return entryIndex(name) >= 0; }
    QString text(const QString& name) const
    {
        const int i = entryIndex(name);
        return i < 0 ? QString() : QString::fromUtf8(entries[size_t(i)].data);
    }
    // Replaces the bytes of a part that exists, keeping its place and the spelling of its name, or
    // adds a new one at the end.
    void put(const QString& name, const QByteArray& data)
    {
        const int i = entryIndex(name);
        if (i >= 0) {
            entries[size_t(i)].data = data;
            entries[size_t(i)].removed = false;
        } else {
            index.insert(name.toLower(), int(entries.size()));
            entries.push_back({name, data});
        }
    }

    QString formatCode(int style) const
    {
        // A style number outside the list is treated like none instead of being refused, so a cell
        // with a bad number still shows.
        if (style < 0 || size_t(style) >= xfFormat.size())
            return QStringLiteral("General");
        const int id = xfFormat[size_t(style)];
        const auto custom = customFormats.find(id);
        // The book's own definition is asked first and so wins where it gives a new code to a
        // built-in id.
        if (custom != customFormats.end())
            return custom->second;
        const auto builtin = builtinFormats().find(id);
        return builtin != builtinFormats().end() ? builtin->second : QStringLiteral("General");
    }

    // Taking a format code apart is done once per style and kept, since a large range shows many
    // cells by few styles.
    const WorkbookFormat& format(int style) const
    {
        // Slot 0 serves cells without a valid style, and style n has slot n + 1, so style 3 is
        // found at 4. The list may have to grow when styles were added since the last call; the
        // reference returned holds only until it grows again or is cleared.
        const size_t at = style < 0 || size_t(style) >= xfFormat.size() ? 0 : size_t(style) + 1;
        if (formatOfStyle.size() <= at)
            formatOfStyle.resize(xfFormat.size() + 1);
        std::optional<WorkbookFormat>& f = formatOfStyle[at];
        if (!f)
            f.emplace(formatCode(at == 0 ? -1 : style));
        return *f;
    }
    QString displayText(const StoredCell& c) const;

    bool readZip(const QByteArray& bytes, WorkbookError* error);
    bool parse(WorkbookError* error);
    std::vector<Relationship> readRels(const QString& part, WorkbookError* error) const;
    bool parseWorkbook(const std::vector<Relationship>& rels, WorkbookError* error);
    bool parseStyles(WorkbookError* error);
    bool parseShared(const QString& part, WorkbookError* error);
    bool parseSheet(Sheet& sheet, WorkbookError* error);
    int styleWithFormat(int style, const QString& code);
    QString sheetXml(const Sheet& sheet) const;
    QString workbookXml() const;
    QString stylesXml() const;
    StoredCell* writable(int sheet, int row, int column);
    static ColRange& ownRange(std::vector<ColRange>& cols, int column);
};

namespace {

QString dirOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and a part at the package root, "a.xml",
// gives "_rels/a.xml.rels".
QString relsOf(const QString& part)
{
    const QString dir = dirOf(part);
    const QString file = part.mid(dir.isEmpty() ? 0 : dir.size() + 1);
    return (dir.isEmpty() ? QString() : dir + QLatin1Char('/')) + QStringLiteral("_rels/") + file +
           QStringLiteral(".rels");
}

QString resolve(const QString& fromPart, const QString& target)
{
    // A leading slash means the target counts from the package root; otherwise it counts from the
    // folder of the part that owns the relationship. From "xl/worksheets/sheet1.xml" the target
    // "../styles.xml" becomes "xl/styles.xml". The result has no leading slash, matching the entry
    // names.
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    const QString dir = dirOf(fromPart);
    return QDir::cleanPath(dir.isEmpty() ? target : dir + QLatin1Char('/') + target);
}

bool truthy(QStringView v)
{
    // Other spellings count as false, and so does a missing attribute, which arrives as an empty
    // view.
    return v == QLatin1String("1") || v == QLatin1String("true");
}

// The text of the element the reader stands on, added to `out`: what
// readElementText() gives, without a string of its own for every cell.
void appendElementText(QXmlStreamReader& x, QString& out)
{
    for (;;) {
        // Text may come in several pieces, split by comments or entities, so pieces are added
        // until the end tag. That end tag is consumed here: the caller does not see it and must
        // not count it in a depth.
        switch (x.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            out.append(x.text());
            break;
        case QXmlStreamReader::EndElement:
            return;
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::Comment:
            break;
        default:
            // A nested element is turned into a reader error, which the parsing loops pick up at
            // their end as damage. An error already raised is kept.
            if (!x.hasError())
                x.raiseError(QStringLiteral("Expected character data."));
            return;
        }
    }
}

// A cell's number. The plain form a spreadsheet writes ("-12.5", "1E-3")
// is read directly; anything else goes through the general reader.
double cellNumber(QStringView s, bool* ok)
{
    char plain[64];
    const qsizetype n = s.size();
    qsizetype i = 0;
    // Copies digits into the plain buffer while they last and tells whether there was at least
    // one. It stops when the buffer is full, which leaves i short of n and sends an overlong
    // number to the general reader.
    const auto digits = [&] {
        const qsizetype from = i;
        for (; i < n && i < qsizetype(sizeof plain) && s[i] >= u'0' && s[i] <= u'9'; ++i)
            plain[i] = char(s[i].unicode());
        return i > from;
    };
    const auto take = [&](char16_t c) {
        if (i < n && i < qsizetype(sizeof plain) && s[i] == c) {
            plain[i++] = char(c);
            return true;
        }
        return false;
    };
    // "-12.5" passes as sign, "12", point, "5" and ends with i at 5, the full length. Forms such
    // as "+5", ".5" or "5." fail one of the digit steps and are left to the general reader.
    take(u'-');
    bool form = digits();
    if (form && take(u'.'))
        form = digits();
    if (form && (take(u'E') || take(u'e'))) {
        if (!take(u'-'))
            take(u'+');
        form = digits();
    }
    if (form && i == n) {
        double v = 0;
        // from_chars() takes no notice of the locale and needs no string object. A value out of
        // range comes back as a fault and also falls through to the general reader.
        const auto [end, fault] = std::from_chars(plain, plain + n, v);
        if (fault == std::errc() && end == plain + n) {
            *ok = true;
            return v;
        }
    }
    return s.toDouble(ok);
}

// The zip library is loaded the first time a book is read or written, not
// when the program starts: it brings a cryptography library with it, and
// most sessions never open a book. Without it every book is refused.
struct ZipLibrary {
    // The pointer types are taken from the library's own header, so a call through them is checked
    // by the compiler like a direct one.
    decltype(&::zip_error_init) error_init = nullptr;
    decltype(&::zip_error_fini) error_fini = nullptr;
    decltype(&::zip_source_buffer_create) source_buffer_create = nullptr;
    decltype(&::zip_open_from_source) open_from_source = nullptr;
    decltype(&::zip_source_free) source_free = nullptr;
    decltype(&::zip_get_num_entries) get_num_entries = nullptr;
    decltype(&::zip_stat_init) stat_init = nullptr;
    decltype(&::zip_stat_index) stat_index = nullptr;
    decltype(&::zip_fopen_index) fopen_index = nullptr;
    decltype(&::zip_fread) fread = nullptr;
    decltype(&::zip_fclose) fclose = nullptr;
    decltype(&::zip_discard) discard = nullptr;
    decltype(&::zip_open) open = nullptr;
    decltype(&::zip_source_buffer) source_buffer = nullptr;
    decltype(&::zip_file_add) file_add = nullptr;
    decltype(&::zip_set_file_compression) set_file_compression = nullptr;
    decltype(&::zip_close) close = nullptr;
    bool loaded = false;
};

// The static object is made once, on first use, and the outcome stands for the rest of the run:
// after a failed load each later call gets the same unusable table. Callers must test `loaded`
// before using any pointer.
const ZipLibrary& zipLibrary()
{
    static const ZipLibrary library = [] {
        ZipLibrary z;
        // The QLibrary object goes away at the end of this block but does not unload the library
        // with it, so the pointers stay good.
        QLibrary lib(QStringLiteral(KORVALE_LIBZIP));
        bool all = lib.load();
        // After the first function that is missing `all` stays false and the remaining pointers
        // are left null, so a library that lacks one of them counts as not loaded.
        const auto resolve = [&](auto& function, const char* name) {
            using Function = std::remove_reference_t<decltype(function)>;
            function = all ? reinterpret_cast<Function>(lib.resolve(name)) : nullptr;
            all = all && function;
        };
        resolve(z.error_init, "zip_error_init");
        resolve(z.error_fini, "zip_error_fini");
        resolve(z.source_buffer_create, "zip_source_buffer_create");
        resolve(z.open_from_source, "zip_open_from_source");
        resolve(z.source_free, "zip_source_free");
        resolve(z.get_num_entries, "zip_get_num_entries");
        resolve(z.stat_init, "zip_stat_init");
        resolve(z.stat_index, "zip_stat_index");
        resolve(z.fopen_index, "zip_fopen_index");
        resolve(z.fread, "zip_fread");
        resolve(z.fclose, "zip_fclose");
        resolve(z.discard, "zip_discard");
        resolve(z.open, "zip_open");
        resolve(z.source_buffer, "zip_source_buffer");
        resolve(z.file_add, "zip_file_add");
        resolve(z.set_file_compression, "zip_set_file_compression");
        resolve(z.close, "zip_close");
        z.loaded = all;
        return z;
    }();
    return library;
}

} // namespace

// Unpacks the entries of the archive into memory, checking the limits against the sizes the
// archive states before any room is set aside. On false the entries may be partly filled;
// fromData() then throws the whole object away.
bool Workbook::Data::readZip(const QByteArray& bytes, WorkbookError* error)
{
    const ZipLibrary& zip = zipLibrary();
    if (!zip.loaded) {
        *error = refused(QStringLiteral("Ekki tókst að lesa vinnubókina"));
        return false;
    }
    zip_error_t zerr;
    zip.error_init(&zerr);
    // The source reads straight from the caller's bytes; the 0 tells the library not to free them.
    // They must therefore stay in place until the archive is discarded below.
    zip_source_t* src = zip.source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &zerr);
    if (!src) {
        zip.error_fini(&zerr);
        *error = refused(QStringLiteral("Ekki tókst að lesa vinnubókina"));
        return false;
    }
    // Opened for reading only, with the library's additional consistency checks between the
    // directory and the entries.
    zip_t* za = zip.open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    zip.error_fini(&zerr);
    // On success the archive takes over the source and frees it with itself; on failure it is
    // still ours to free.
    if (!za) {
        zip.source_free(src);
        *error = refused(QStringLiteral("Skráin er ekki vinnubók"));
        return false;
    }
    bool ok = true;
    const zip_int64_t n = zip.get_num_entries(za, 0);
    qint64 total = 0;
    if (n < 0 || n > kMaxEntries) {
        *error = refused(QStringLiteral("Vinnubókin hefur of marga hluta"));
        ok = false;
    }
    for (zip_int64_t i = 0; ok && i < n; ++i) {
        zip_stat_t st;
        zip.stat_init(&st);
        // The library marks which fields it could fill in. Name and size are both needed below, so
        // an entry without either is refused.
        if (zip.stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE)) {
            *error = damaged(QString::number(i));
            ok = false;
            break;
        }
        const QString name = QString::fromUtf8(st.name);
        // A name ending in a slash is a folder, which has no content to keep.
        if (name.endsWith(QLatin1Char('/')))
            continue;
        // The size is an unsigned 64-bit number from the file. Testing it against the part limit
        // first keeps the conversion and the sum on its right from overflowing.
        if (st.size > zip_uint64_t(kMaxPartBytes) || total + qint64(st.size) > kMaxTotalBytes) {
            *error = refused(QStringLiteral("Hlutinn %1 í vinnubókinni er of stór").arg(name));
            ok = false;
            break;
        }
        // Found before reading, so the user is told of the password and not of damage.
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
            *error = refused(QStringLiteral("Vinnubókin er læst með lykilorði"));
            ok = false;
            break;
        }
        zip_file_t* f = zip.fopen_index(za, zip_uint64_t(i), 0);
        if (!f) {
            *error = damaged(name);
            ok = false;
            break;
        }
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        zip_int64_t got = 0;
        // A read may give less than asked for, so it goes on until the stated size is reached. A
        // zero or negative answer ends it early, and the comparison below turns that into damage.
        while (got < zip_int64_t(st.size)) {
            const zip_int64_t r = zip.fread(f, data.data() + got, st.size - zip_uint64_t(got));
            if (r <= 0)
                break;
            got += r;
        }
        // A part longer than it says, or one whose check sum fails, is damage.
        char extra = 0;
        const bool whole = got == zip_int64_t(st.size) && zip.fread(f, &extra, 1) == 0;
        zip.fclose(f);
        if (!whole) {
            *error = damaged(name);
            ok = false;
            break;
        }
        total += qint64(st.size);
        // Of entries whose names differ at most in case the first is kept, though later ones still
        // count towards the total size.
        if (!has(name)) {
            index.insert(name.toLower(), int(entries.size()));
            entries.push_back({name, data});
        }
    }
    // Closes without writing and frees the source. The loop above is left by break and not by
    // return, so that this line is reached in each case.
    zip.discard(za);
    return ok;
}

// Lists the relationships in a ".rels" part with their targets made into paths from the package
// root. An empty list can be a proper answer, so a caller must look at the error to learn of a
// failure.
std::vector<Relationship> Workbook::Data::readRels(const QString& part, WorkbookError* error) const
{
    std::vector<Relationship> out;
    QXmlStreamReader x(text(part));
    while (!x.atEnd()) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("Relationship")) {
            const auto a = x.attributes();
            // External targets are addresses outside the package, not parts that could be looked
            // up.
            if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                continue;
            // Recovers the owning part's name from that of the relationships part:
            // "xl/_rels/workbook.xml.rels" splits into "xl/" and "workbook.xml.rels", and dropping
            // the five characters of ".rels" leaves "xl/workbook.xml". For "_rels/.rels" nothing
            // is left, so targets count from the root.
            out.push_back({a.value(QLatin1String("Id")).toString(), a.value(QLatin1String("Type")).toString(),
                           resolve(part.section(QStringLiteral("_rels/"), 0, 0) +
                                       part.section(QStringLiteral("_rels/"), 1).chopped(5),
                                   a.value(QLatin1String("Target")).toString())});
        }
    }
    if (x.hasError()) {
        *error = damaged(part);
        out.clear();
    }
    return out;
}

// Builds the list of tabs in the order of the workbook part and ties each to its part through the
// relationship id. The sheets' content is read later by parse().
bool Workbook::Data::parseWorkbook(const std::vector<Relationship>& rels, WorkbookError* error)
{
    QXmlStreamReader x(text(workbookPart));
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = x.attributes();
        if (x.name() == QLatin1String("workbookPr")) {
            date1904 = truthy(a.value(QLatin1String("date1904")));
        } else if (x.name() == QLatin1String("workbookView")) {
            activeTab = a.value(QLatin1String("activeTab")).toInt();
        } else if (x.name() == QLatin1String("sheet")) {
            if (qint64(sheets.size()) >= kMaxSheets) {
                *error = refused(QStringLiteral("Vinnubókin hefur of marga flipa"));
                return false;
            }
            Sheet s;
            QString rid;
            // The name is held apart because it can be changed; the rest, the relationship id with
            // its prefix among them, is kept as written for workbookXml().
            for (const QXmlStreamAttribute& attr : a) {
                if (attr.qualifiedName() == QLatin1String("name"))
                    s.name = attr.value().toString();
                else
                    s.attrs.append({attr.qualifiedName().toString(), attr.value().toString()});
                // Told by local name and the presence of a namespace, since the prefix is the
                // writer's choice; a plain "id" attribute is not mistaken for it.
                if (attr.name() == QLatin1String("id") && !attr.namespaceUri().isEmpty())
                    rid = attr.value().toString();
            }
            for (const Relationship& r : rels)
                if (r.id == rid) {
                    s.part = r.target;
                    s.worksheet = r.type.endsWith(QLatin1String("/worksheet"));
                }
            // A tab that leads to no part could not be shown or saved, so the whole book is
            // refused instead of losing the tab silently.
            if (s.part.isEmpty() || !has(s.part)) {
                *error = damaged(workbookPart);
                return false;
            }
            sheets.push_back(std::move(s));
        }
    }
    // A book without tabs is refused; addSheet() relies on there being a first one.
    if (x.hasError() || sheets.empty()) {
        *error = damaged(workbookPart);
        return false;
    }
    // An index that points at no tab falls back to the first.
    if (activeTab < 0 || size_t(activeTab) >= sheets.size())
        activeTab = 0;
    return true;
}

// Collects the format codes and the cell formats. Each xf element is kept both as its format id
// and as its raw text, so a new style can be made by copying the text with everything it carries.
bool Workbook::Data::parseStyles(WorkbookError* error)
{
    const QString xml = text(stylesPart);
    QXmlStreamReader x(xml);
    bool inCellXfs = false;
    qsizetype xfStart = -1;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            const auto a = x.attributes();
            if (x.name() == QLatin1String("numFmt")) {
                customFormats[a.value(QLatin1String("numFmtId")).toInt()] =
                    a.value(QLatin1String("formatCode")).toString();
            } else if (x.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && x.name() == QLatin1String("xf") && xfStart < 0) {
                // Only entries inside cellXfs count, for a cell's style number indexes that list
                // and not cellStyleXfs, which uses the same element name. xfStart doubles as the
                // mark that an entry is open.
                xfStart = tagStart(xml, x.characterOffset());
                xfFormat.push_back(a.value(QLatin1String("numFmtId")).toInt());
            }
        } else if (t == QXmlStreamReader::EndElement) {
            if (x.name() == QLatin1String("cellXfs"))
                inCellXfs = false;
            else if (inCellXfs && x.name() == QLatin1String("xf") && xfStart >= 0) {
                // Taken from the start tag to just after the end tag, so alignment and protection
                // children are included. For a self-closing entry both ends are reported at one
                // place and the text is the single tag.
                xfRaw.push_back(xml.mid(xfStart, x.characterOffset() - xfStart));
                xfStart = -1;
            }
        }
    }
    // Every cell's format is an entry of cellXfs; a book without one is damaged.
    if (x.hasError() || xfRaw.empty()) {
        *error = damaged(stylesPart);
        return false;
    }
    originalXfs = xfRaw.size();
    return true;
}

// Reads each item into one plain string. An item may hold several formatted runs; their texts are
// joined, so runs "ab" and "cd" become "abcd" and the formatting is not kept in the value.
bool Workbook::Data::parseShared(const QString& part, WorkbookError* error)
{
    QXmlStreamReader x(text(part));
    QString current;
    bool inItem = false;
    int skipDepth = 0; // inside phonetic runs, which a cell does not show
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (x.name() == QLatin1String("si")) {
                inItem = true;
                // Must be emptied at the start of each item, as the texts are appended to it.
                current.clear();
            } else if (x.name() == QLatin1String("rPh") || skipDepth) {
                // While inside a phonetic run each further start tag deepens the count and each
                // end tag lowers it, so reading resumes exactly at the run's own end.
                ++skipDepth;
            } else if (inItem && x.name() == QLatin1String("t")) {
                appendElementText(x, current);
            }
        } else if (t == QXmlStreamReader::EndElement) {
            if (skipDepth)
                --skipDepth;
            else if (x.name() == QLatin1String("si")) {
                // Also added when empty: leaving an item out would shift the positions of those
                // after it.
                shared << current;
                inItem = false;
            }
        }
    }
    if (x.hasError()) {
        *error = damaged(part);
        return false;
    }
    return true;
}

// Reads a sheet's cells, columns and row attributes, and remembers where each cell lies in the
// text. The shared strings must have been read before, since a cell's text is looked up here and
// not later.
bool Workbook::Data::parseSheet(Sheet& sheet, WorkbookError* error)
{
    const int entry = entryIndex(sheet.part);
    const QByteArray bytes = entry < 0 ? QByteArray() : entries[size_t(entry)].data;
    // Shares the bytes with the entry and makes no copy; sheetXml() decodes them again and so gets
    // the same positions.
    sheet.xml = bytes;
    if (!sheet.worksheet)
        return true;
    // Read as UTF-8 whatever encoding the part's declaration names, as every
    // other part is read and as the cells are written back in place: the
    // offsets count the characters of that text.
    QXmlStreamReader x(QString::fromUtf8(bytes));
    // Row and column of the last element seen, used to number rows and cells that do not state
    // their place.
    int row = 0, col = 0, dataCount = 0;
    bool inData = false, inCols = false, firstView = true;
    QString v; // a cell's value, its room kept from cell to cell
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::EndElement) {
            if (x.name() == QLatin1String("sheetData"))
                inData = false;
            else if (x.name() == QLatin1String("cols"))
                inCols = false;
            continue;
        }
        if (t != QXmlStreamReader::StartElement)
            continue;
        const auto a = x.attributes();
        const QStringView name = x.name();
        if (name == QLatin1String("sheetData")) {
            inData = true;
            ++dataCount;
        } else if (name == QLatin1String("cols")) {
            inCols = true;
        } else if (name == QLatin1String("sheetView") && firstView) {
            // Taken from the first view alone, the same one that sheetXml() changes.
            sheet.tabSelected = truthy(a.value(QLatin1String("tabSelected")));
            firstView = false;
        } else if (inCols && name == QLatin1String("col")) {
            ColRange r;
            r.min = a.value(QLatin1String("min")).toInt();
            r.max = a.value(QLatin1String("max")).toInt();
            // Missing or unreadable numbers come out as 0 and are caught here as well. ownRange()
            // depends on ranges that are in bounds and not turned round.
            if (r.min < 1 || r.max < r.min || r.max > kWorkbookMaxColumns) {
                *error = damaged(sheet.part);
                return false;
            }
            for (const QXmlStreamAttribute& attr : a)
                if (attr.qualifiedName() != QLatin1String("min") && attr.qualifiedName() != QLatin1String("max"))
                    r.attrs.append({attr.qualifiedName().toString(), attr.value().toString()});
            sheet.cols.push_back(std::move(r));
        } else if (inData && name == QLatin1String("row")) {
            const QStringView r = a.value(QLatin1String("r"));
            // A row without a number follows the one before: after row 3 comes row 4. A number
            // that cannot be read gives 0 and is refused below.
            row = r.isEmpty() ? row + 1 : r.toInt();
            col = 0;
            if (row < 1 || row > kWorkbookMaxRows) {
                *error = refused(QStringLiteral("Lína %1 er utan við blaðið").arg(r.toString()));
                return false;
            }
            QString attrs;
            // The number is written anew from the map key. The spans attribute is dropped, being
            // an optional hint about the columns used that a change of cells could make untrue.
            for (const QXmlStreamAttribute& attr : a)
                if (attr.qualifiedName() != QLatin1String("r") && attr.qualifiedName() != QLatin1String("spans"))
                    attrs += QLatin1Char(' ') + attr.qualifiedName().toString() + QStringLiteral("=\"") +
                             escapeXml(attr.value().toString()) + QLatin1Char('"');
            if (!attrs.isEmpty())
                sheet.rowAttrs[row] = attrs;
        } else if (inData && name == QLatin1String("c")) {
            const qsizetype tagEnd = x.characterOffset();
            // A cell directly in the data without a row around it is taken to be in row 1.
            if (row == 0)
                row = 1;
            const QStringView ref = a.value(QLatin1String("r"));
            if (ref.isEmpty()) {
                ++col;
            } else {
                int r = 0;
                // The reference must name the row it stands in, for the map key is used to group
                // cells into rows when they are written.
                if (!Workbook::parseCellReference(ref, &r, &col) || r != row) {
                    *error = refused(QStringLiteral("Ógilt hólf %1 á flipanum %2").arg(ref.toString(), sheet.name));
                    return false;
                }
            }
            if (col < 1 || col > kWorkbookMaxColumns) {
                *error = refused(QStringLiteral("Dálkur utan við blaðið á flipanum %1").arg(sheet.name));
                return false;
            }
            StoredCell c;
            const QStringView s = a.value(QLatin1String("s"));
            c.style = s.isEmpty() ? -1 : s.toInt();
            const QStringView type = a.value(QLatin1String("t"));
            // Empties the string but keeps its memory, which matters over millions of cells.
            v.resize(0);
            bool hasV = false;
            // The cell's children, up to its end.
            while (!x.atEnd()) {
                // The element's own end tag ends the loop. The branches below each read their
                // child to its end, so no inner end tag is mistaken for it.
                const auto ct = x.readNext();
                if (ct == QXmlStreamReader::EndElement && x.name() == QLatin1String("c"))
                    break;
                if (ct != QXmlStreamReader::StartElement)
                    continue;
                if (x.name() == QLatin1String("v")) {
                    v.resize(0);
                    appendElementText(x, v);
                    hasV = true;
                } else if (x.name() == QLatin1String("f")) {
                    c.value.formula = x.readElementText();
                    // The blank makes the formula count as present, so that overwriting the cell
                    // still drops the calculation chain and usedRange() still includes it.
                    if (c.value.formula.isEmpty())
                        c.value.formula = QStringLiteral(" "); // a shared formula's follower
                } else if (x.name() == QLatin1String("is")) {
                    // Text given in the cell itself, plain or in runs. The depth starts at 1 for
                    // the element just entered and reaches 0 at its end; a text element is not
                    // counted, as appendElementText() consumes its end tag. Phonetic runs raise
                    // both counters, so their text is passed over without losing the depth.
                    int depth = 1, skip = 0;
                    while (depth > 0 && !x.atEnd()) {
                        const auto it = x.readNext();
                        if (it == QXmlStreamReader::StartElement) {
                            if (x.name() == QLatin1String("rPh") || skip) {
                                ++skip;
                                ++depth;
                            } else if (x.name() == QLatin1String("t")) {
                                appendElementText(x, v);
                            } else {
                                ++depth;
                            }
                        } else if (it == QXmlStreamReader::EndElement) {
                            if (skip)
                                --skip;
                            --depth;
                        }
                    }
                    hasV = true;
                } else {
                    x.skipCurrentElement();
                }
            }
            // Leaves the cell unfinished; the check after the main loop reports the damage.
            if (x.hasError())
                break;
            if (type == QLatin1String("s")) {
                bool ok = false;
                // The value is a position in the shared strings. One that is missing, not a number
                // or out of range leaves no text to show, so the book counts as damaged.
                const int i = QStringView(v).trimmed().toInt(&ok);
                if (!ok || i < 0 || i >= shared.size()) {
                    *error = damaged(sheet.part);
                    return false;
                }
                c.value.type = WorkbookCell::Type::Text;
                c.value.text = shared.at(i);
            } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr")) {
                // "str" is the text result of a formula and "inlineStr" text held in the cell. An
                // element without any value is an empty cell, not an empty text.
                c.value.type = hasV ? WorkbookCell::Type::Text : WorkbookCell::Type::Empty;
                c.value.text = v;
            } else if (type == QLatin1String("b")) {
                c.value.type = hasV ? WorkbookCell::Type::Boolean : WorkbookCell::Type::Empty;
                c.value.number = truthy(QStringView(v).trimmed()) ? 1 : 0;
            } else if (type == QLatin1String("e")) {
                c.value.type = WorkbookCell::Type::Error;
                c.value.text = v;
            } else if (type == QLatin1String("d")) {
                // An ISO date is turned into the serial number other dates are stored as, by the
                // book's own date system. One that cannot be read leaves the cell without a value.
                const QDateTime dt = QDateTime::fromString(v.trimmed(), Qt::ISODate);
                if (dt.isValid()) {
                    c.value.type = WorkbookCell::Type::Number;
                    c.value.number = workbookDateSerial(dt, date1904);
                }
            } else if (hasV && !QStringView(v).trimmed().isEmpty()) {
                // The remaining type is a number, stated or by default. White space alone counts
                // as no value, while any other text that is not a number is damage.
                bool ok = false;
                c.value.number = cellNumber(QStringView(v).trimmed(), &ok);
                if (!ok) {
                    *error = damaged(sheet.part);
                    return false;
                }
                c.value.type = WorkbookCell::Type::Number;
            }
            // Kept so that the untouched cell can later be copied as written, with attributes and
            // children this code does not read.
            c.rawTagEnd = tagEnd;
            c.rawEnd = x.characterOffset();
            if (++cellCount > kMaxCells) {
                *error = refused(QStringLiteral("Vinnubókin hefur of mörg hólf"));
                return false;
            }
            // Cells come in order: each goes on at the end without a search.
            const std::pair at(row, col);
            // The test also decides about order and doubles: a cell behind or equal to the last
            // one goes through the slower assignment, where the later of two with the same
            // reference wins.
            if (sheet.cells.empty() || sheet.cells.crbegin()->first < at)
                sheet.cells.emplace_hint(sheet.cells.end(), at, std::move(c));
            else
                sheet.cells[at] = std::move(c);
        }
    }
    // A worksheet holds its cells in one list; without it (or with two) the
    // cells written could not go where a spreadsheet looks for them.
    if (x.hasError() || dataCount != 1) {
        *error = damaged(sheet.part);
        return false;
    }
    return true;
}

// Turns the package entries into the parsed book. The error must be clear on entry, because after
// readRels() it alone tells success from failure.
bool Workbook::Data::parse(WorkbookError* error)
{
    // The XML parts are read as UTF-8 and changed in place by their
    // positions: a part that is not valid UTF-8 is damaged, for its
    // positions would not be the same when it is written back.
    for (const Entry& e : entries)
        if ((e.name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) ||
             e.name.endsWith(QLatin1String(".rels"), Qt::CaseInsensitive)) &&
            !e.data.isValidUtf8()) {
            *error = damaged(e.name);
            return false;
        }
    // The package's own relationships name the workbook part.
    workbookPart = QStringLiteral("xl/workbook.xml");
    // The workbook usually lies at the path set above; the relationship has the final word when
    // the package names another.
    for (const Relationship& r : readRels(QStringLiteral("_rels/.rels"), error))
        if (r.type.endsWith(QLatin1String("/officeDocument")))
            workbookPart = r.target;
    if (*error)
        return false;
    // Any zip archive gets this far, so one that lacks the part is reported as not being a
    // workbook and not as damaged.
    if (!has(workbookPart)) {
        *error = refused(QStringLiteral("Skráin er ekki vinnubók"));
        return false;
    }
    const std::vector<Relationship> rels = readRels(relsOf(workbookPart), error);
    if (*error)
        return false;
    // Runs ahead of the sheets, which need the shared strings. A listed part that is not in the
    // package is passed over; a sheet that then refers to a shared string is refused in
    // parseSheet().
    for (const Relationship& r : rels) {
        if (r.type.endsWith(QLatin1String("/styles")) && has(r.target))
            stylesPart = r.target;
        else if (r.type.endsWith(QLatin1String("/sharedStrings")) && has(r.target) && !parseShared(r.target, error))
            return false;
    }
    if (!parseWorkbook(rels, error))
        return false;
    if (stylesPart.isEmpty()) {
        // A book without formats gets the plain ones the first time it needs them.
        stylesPart = dirOf(workbookPart) + QStringLiteral("/styles.xml");
        // These additions go straight into the entries, so they are written at the next save even
        // when nothing else was changed.
        put(stylesPart, newStyles());
        std::vector<Relationship> all = rels;
        all.push_back({QStringLiteral("rIdKorvaleStyles"), kStylesType, stylesPart});
        // The targets were resolved to paths from the package root, while a plain target would be
        // read from the workbook's folder. The slash makes "xl/styles.xml" into "/xl/styles.xml",
        // which means the same from anywhere.
        for (Relationship& r : all)
            r.target.prepend(QLatin1Char('/'));
        put(relsOf(workbookPart), relationships(all));
        QString types = text(QStringLiteral("[Content_Types].xml"));
        // The last end tag is that of the root element, so the new entry becomes its last child.
        types.insert(types.lastIndexOf(QLatin1String("</")),
                     QStringLiteral("<Override PartName=\"/%1\" ContentType=\"application/"
                                    "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>")
                         .arg(stylesPart));
        put(QStringLiteral("[Content_Types].xml"), types.toUtf8());
    }
    if (!parseStyles(error))
        return false;
    for (Sheet& s : sheets)
        if (!parseSheet(s, error))
            return false;
    return true;
}

// --- Writing ------------------------------------------------------------------

int Workbook::Data::styleWithFormat(int style, const QString& code)
{
    // Gives the number of a style that looks like `style` but shows numbers by `code`, adding the
    // format, the style or both when needed. In a book with one General style and no custom
    // formats, asking for "dd.mm.yyyy" on a cell without a style defines format 164 and makes
    // style 1; asking again finds both.
    int id = builtinIdFor(code);
    if (id < 0) {
        for (const auto& [k, v] : customFormats)
            if (v == code)
                id = k;
        if (id < 0) {
            // Ids below 164 are left to the built-in formats. With custom formats up to 170 the
            // next one is 171.
            id = std::max(164, customFormats.empty() ? 0 : customFormats.rbegin()->first + 1);
            customFormats[id] = code;
            formatsChanged = true;
            // A style may name the id without the book defining it.
            formatOfStyle.clear();
        }
    }
    // A cell without a style, or with a number outside the list, is built on style 0, the book's
    // default look.
    const int base = style < 0 || size_t(style) >= xfFormat.size() ? 0 : style;
    if (xfFormat.empty())
        return -1;
    // No new style is needed; for a cell that had none the answer is then 0, which looks the same.
    if (xfFormat[size_t(base)] == id)
        return base;
    const auto known = xfWithFormat.find({base, id});
    if (known != xfWithFormat.end())
        return known->second;
    const QString& raw = xfRaw[size_t(base)];
    // The first ">" ends the start tag; what follows, alignment for instance, is carried over to
    // the copy unchanged.
    const qsizetype tagEnd = raw.indexOf(QLatin1Char('>')) + 1;
    QString tag = withAttribute(raw.left(tagEnd), QStringLiteral("numFmtId"), QString::number(id));
    // Without this mark a program may take the number format from the named style underneath and
    // ignore the id.
    tag = withAttribute(tag, QStringLiteral("applyNumberFormat"), QStringLiteral("1"));
    xfRaw.push_back(tag + raw.mid(tagEnd));
    xfFormat.push_back(id);
    formatsChanged = true;
    const int made = int(xfRaw.size()) - 1;
    xfWithFormat[{base, id}] = made;
    return made;
}

// The common first step of the setters: checks the place, finds or creates the cell, empties its
// value and marks the book as changed. Null means that the place cannot be written and nothing was
// touched. The pointer stays good while other cells are added, as map nodes do not move.
Workbook::Data::StoredCell* Workbook::Data::writable(int sheet, int row, int column)
{
    if (sheet < 0 || size_t(sheet) >= sheets.size() || !sheets[size_t(sheet)].worksheet || row < 1 ||
        row > kWorkbookMaxRows || column < 1 || column > kWorkbookMaxColumns)
        return nullptr;
    Sheet& s = sheets[size_t(sheet)];
    // Creates the cell when there is none. Its style is kept below, so a new value appears in the
    // cell's old format.
    StoredCell& c = s.cells[{row, column}];
    // Has to look at the old value, so it comes before the reset.
    if (!c.value.formula.isEmpty())
        dropCalcChain = true;
    // From now on the old XML no longer describes the cell; left in place, sheetXml() would write
    // the previous value back.
    c.rawEnd = -1;
    c.value = WorkbookCell();
    s.cellsChanged = true;
    changed = true;
    return &c;
}

// Gives the sheet's part with the changed pieces cut in: the cell data as a whole, the column
// list, and the start tag of the first view. The rest of the text is copied as it was.
QString Workbook::Data::sheetXml(const Sheet& sheet) const
{
    // The reader's offsets count the characters of this text.
    const QString xml = QString::fromUtf8(sheet.xml);
    if (!sheet.cellsChanged && !sheet.colsChanged && !sheet.viewChanged)
        return xml;
    const QHash<QString, Span> at =
        findElements(xml, {QStringLiteral("sheetData"), QStringLiteral("cols"), QStringLiteral("sheetView")});
    const Span data = at.value(QStringLiteral("sheetData"));
    if (!data.found())
        return xml;
    // New elements take the prefix of the sheetData element; without it they would be outside the
    // spreadsheet namespace in a part that uses one.
    const QString& p = data.prefix;
    std::vector<Edit> edits;
    if (sheet.cellsChanged) {
        const QString rowTag = qualified(p, QStringLiteral("row"));
        const QString cellTag = qualified(p, QStringLiteral("c"));
        QString out;
        out.reserve(qsizetype(sheet.cells.size()) * 72 + qsizetype(sheet.rowAttrs.size()) * 32 + 64);
        const QString fTag = qualified(p, QStringLiteral("f"));
        const QString vTag = qualified(p, QStringLiteral("v"));
        const QString tTag = qualified(p, QStringLiteral("t"));
        const QString isTag = qualified(p, QStringLiteral("is"));
        auto element = [&out](const QString& tag, const QString& body) {
            out.append(QLatin1Char('<')).append(tag).append(QLatin1Char('>')).append(body);
            out.append(QLatin1String("</")).append(tag).append(QLatin1Char('>'));
        };
        out.append(QLatin1Char('<')).append(qualified(p, QStringLiteral("sheetData"))).append(QLatin1Char('>'));
        auto cell = sheet.cells.begin();
        auto attrs = sheet.rowAttrs.begin();
        // Walks two sorted maps together, since a row may have attributes and no cells, or cells
        // and no attributes. With cells in rows 2 and 5 and attributes for 2 and 3 the rows
        // written are 2, 3 and 5, each once.
        while (cell != sheet.cells.end() || attrs != sheet.rowAttrs.end()) {
            const int row = cell == sheet.cells.end()       ? attrs->first
                            : attrs == sheet.rowAttrs.end() ? cell->first.first
                                                            : std::min(cell->first.first, attrs->first);
            out.append(QLatin1Char('<')).append(rowTag).append(QLatin1String(" r=\"")).append(QString::number(row));
            out.append(QLatin1Char('"'));
            // Advances past the attributes used; without that the loop would not end.
            if (attrs != sheet.rowAttrs.end() && attrs->first == row)
                out.append((attrs++)->second);
            out.append(QLatin1Char('>'));
            for (; cell != sheet.cells.end() && cell->first.first == row; ++cell) {
                const StoredCell& c = cell->second;
                // An unchanged cell is copied from the old text by position, which also spares
                // turning its value into XML again.
                if (c.rawEnd >= 0) {
                    const qsizetype start = tagStart(xml, c.rawTagEnd);
                    out.append(QStringView(xml).mid(start, c.rawEnd - start));
                    continue;
                }
                // A cell with a style but no value is still written, for its colour or border
                // shows. One with neither, as after setting an empty text in a new cell, is left
                // out.
                const bool empty = c.value.type == WorkbookCell::Type::Empty && c.value.formula.isEmpty();
                if (empty && c.style < 0)
                    continue;
                out.append(QLatin1Char('<')).append(cellTag).append(QLatin1String(" r=\""));
                out.append(Workbook::cellReference(row, cell->first.second)).append(QLatin1Char('"'));
                if (c.style >= 0)
                    out.append(QLatin1String(" s=\"")).append(QString::number(c.style)).append(QLatin1Char('"'));
                if (empty) {
                    out.append(QLatin1String("/>"));
                    continue;
                }
                // Number is the default type and needs no attribute. Text beside a formula is
                // marked as a formula's result; text alone is stored in the cell itself, so the
                // shared strings need no change.
                switch (c.value.type) {
                case WorkbookCell::Type::Empty:
                case WorkbookCell::Type::Number:
                    break;
                case WorkbookCell::Type::Boolean:
                    out.append(QLatin1String(" t=\"b\""));
                    break;
                case WorkbookCell::Type::Error:
                    out.append(QLatin1String(" t=\"e\""));
                    break;
                case WorkbookCell::Type::Text:
                    out.append(c.value.formula.isEmpty() ? QLatin1String(" t=\"inlineStr\"") : QLatin1String(" t=\"str\""));
                    break;
                }
                out.append(QLatin1Char('>'));
                // The formula goes ahead of its value, the order the format requires. A formula
                // just set has no value yet and gets none here; the mark set in workbookXml() has
                // it calculated on opening.
                if (!c.value.formula.isEmpty())
                    element(fTag, escapeXml(c.value.formula));
                switch (c.value.type) {
                case WorkbookCell::Type::Empty:
                    break;
                case WorkbookCell::Type::Number:
                    element(vTag, numberText(c.value.number));
                    break;
                case WorkbookCell::Type::Boolean:
                    element(vTag, c.value.number ? QStringLiteral("1") : QStringLiteral("0"));
                    break;
                case WorkbookCell::Type::Error:
                    element(vTag, escapeXml(c.value.text));
                    break;
                case WorkbookCell::Type::Text:
                    if (!c.value.formula.isEmpty()) {
                        element(vTag, escapeXml(c.value.text));
                    } else {
                        // The attribute keeps leading, trailing and repeated blanks, which a
                        // reader may otherwise drop.
                        out.append(QLatin1Char('<')).append(isTag).append(QLatin1String("><")).append(tTag);
                        out.append(QLatin1String(" xml:space=\"preserve\">")).append(escapeXml(c.value.text));
                        out.append(QLatin1String("</")).append(tTag).append(QLatin1String("></")).append(isTag);
                        out.append(QLatin1Char('>'));
                    }
                    break;
                }
                out.append(QLatin1String("</")).append(cellTag).append(QLatin1Char('>'));
            }
            out.append(QLatin1String("</")).append(rowTag).append(QLatin1Char('>'));
        }
        out.append(QLatin1String("</")).append(qualified(p, QStringLiteral("sheetData"))).append(QLatin1Char('>'));
        edits.push_back({data.start, data.end, out});
    }
    if (sheet.colsChanged) {
        QString out;
        // With no ranges the old list is removed and none is written, because the format does not
        // allow an empty one.
        if (!sheet.cols.empty()) {
            out += QLatin1Char('<') + qualified(p, QStringLiteral("cols")) + QLatin1Char('>');
            for (const ColRange& r : sheet.cols) {
                out += QLatin1Char('<') + qualified(p, QStringLiteral("col")) + QStringLiteral(" min=\"") +
                       QString::number(r.min) + QStringLiteral("\" max=\"") + QString::number(r.max) +
                       QLatin1Char('"');
                for (const auto& a : r.attrs)
                    out += QLatin1Char(' ') + a.first + QStringLiteral("=\"") + escapeXml(a.second) + QLatin1Char('"');
                out += QStringLiteral("/>");
            }
            out += QStringLiteral("</") + qualified(p, QStringLiteral("cols")) + QLatin1Char('>');
        }
        const Span cols = at.value(QStringLiteral("cols"));
        // Where the sheet had no column list it goes directly ahead of the cell data, its place in
        // the required order. applyEdits() puts it first even when the cell data is replaced at
        // the same position.
        if (cols.found())
            edits.push_back({cols.start, cols.end, out});
        else
            edits.push_back({data.start, data.start, out});
    }
    const Span view = at.value(QStringLiteral("sheetView"));
    // Only the start tag is replaced, so panes and selections inside the view stay.
    if (sheet.viewChanged && view.found())
        edits.push_back({view.start, view.tagEnd,
                         withAttribute(startTagOf(xml, view), QStringLiteral("tabSelected"),
                                       sheet.tabSelected ? QStringLiteral("1") : QStringLiteral("0"))});
    return applyEdits(xml, std::move(edits));
}

// Gives the workbook part with the tab list and active tab brought up to date where changed.
// save() asks for it for any changed book, because the request to recalculate goes in here in each
// case.
QString Workbook::Data::workbookXml() const
{
    const QString xml = text(workbookPart);
    // The elements that the format places after calcPr. They are needed to find the right spot
    // when it has to be added.
    static const QStringList after = {QStringLiteral("oleSize"),        QStringLiteral("customWorkbookViews"),
                                      QStringLiteral("pivotCaches"),    QStringLiteral("smartTagPr"),
                                      QStringLiteral("smartTagTypes"),  QStringLiteral("webPublishing"),
                                      QStringLiteral("fileRecoveryPr"), QStringLiteral("webPublishObjects"),
                                      QStringLiteral("extLst")};
    QStringList names = after;
    names << QStringLiteral("workbook") << QStringLiteral("sheets") << QStringLiteral("calcPr")
          << QStringLiteral("bookViews") << QStringLiteral("workbookView");
    const QHash<QString, Span> at = findElements(xml, names);
    const Span root = at.value(QStringLiteral("workbook"));
    const Span sheetsSpan = at.value(QStringLiteral("sheets"));
    if (!root.found() || !sheetsSpan.found())
        return xml;
    const QString& p = root.prefix;
    std::vector<Edit> edits;
    if (sheetsChanged) {
        // Written whole from the list of sheets, which covers renamed and added tabs alike; the
        // attributes other than the name come back as they were read.
        QString out = QLatin1Char('<') + qualified(p, QStringLiteral("sheets")) + QLatin1Char('>');
        for (const Sheet& s : sheets) {
            out += QLatin1Char('<') + qualified(p, QStringLiteral("sheet")) + QStringLiteral(" name=\"") +
                   escapeXml(s.name) + QLatin1Char('"');
            for (const auto& a : s.attrs)
                out += QLatin1Char(' ') + a.first + QStringLiteral("=\"") + escapeXml(a.second) + QLatin1Char('"');
            out += QStringLiteral("/>");
        }
        out += QStringLiteral("</") + qualified(p, QStringLiteral("sheets")) + QLatin1Char('>');
        edits.push_back({sheetsSpan.start, sheetsSpan.end, out});
    }
    if (activeChanged) {
        const Span view = at.value(QStringLiteral("workbookView"));
        if (view.found())
            edits.push_back({view.start, view.tagEnd,
                             withAttribute(startTagOf(xml, view), QStringLiteral("activeTab"),
                                           QString::number(activeTab))});
        else if (!at.value(QStringLiteral("bookViews")).found())
            edits.push_back({sheetsSpan.start, sheetsSpan.start,
                             QStringLiteral("<%1><%2 activeTab=\"%3\"/></%1>")
                                 .arg(qualified(p, QStringLiteral("bookViews")),
                                      qualified(p, QStringLiteral("workbookView")), QString::number(activeTab))});
    }
    // A changed book is calculated afresh when it is opened.
    const Span calc = at.value(QStringLiteral("calcPr"));
    if (calc.found()) {
        edits.push_back({calc.start, calc.tagEnd,
                         withAttribute(startTagOf(xml, calc), QStringLiteral("fullCalcOnLoad"), QStringLiteral("1"))});
    } else {
        // Starts from the end of the root element and moves forward to the earliest of the
        // elements that must follow. If the part has just extLst of these, calcPr goes right in
        // front of it.
        qsizetype where = root.closeStart;
        for (const QString& n : after)
            if (at.value(n).found())
                where = std::min(where, at.value(n).start);
        edits.push_back({where, where,
                         QLatin1Char('<') + qualified(p, QStringLiteral("calcPr")) +
                             QStringLiteral(" fullCalcOnLoad=\"1\"/>")});
    }
    return applyEdits(xml, std::move(edits));
}

// Gives the styles part with the custom formats and the new cell formats added. The styles it
// already had stay untouched, as cells refer to them by position.
QString Workbook::Data::stylesXml() const
{
    const QString xml = text(stylesPart);
    const QHash<QString, Span> at =
        findElements(xml, {QStringLiteral("styleSheet"), QStringLiteral("numFmts"), QStringLiteral("cellXfs")});
    const Span root = at.value(QStringLiteral("styleSheet"));
    const Span xfs = at.value(QStringLiteral("cellXfs"));
    // Without a cellXfs list that has content there is no place to append to.
    if (!root.found() || !xfs.found() || selfClosing(xfs))
        return xml;
    const QString& p = root.prefix;
    std::vector<Edit> edits;
    QString formats;
    // Lists all known custom formats, old and new, since the element is replaced as a whole.
    if (!customFormats.empty()) {
        formats = QStringLiteral("<%1 count=\"%2\">")
                      .arg(qualified(p, QStringLiteral("numFmts")), QString::number(customFormats.size()));
        for (const auto& [id, code] : customFormats)
            formats += QStringLiteral("<%1 numFmtId=\"%2\" formatCode=\"%3\"/>")
                           .arg(qualified(p, QStringLiteral("numFmt")), QString::number(id), escapeXml(code));
        formats += QStringLiteral("</") + qualified(p, QStringLiteral("numFmts")) + QLatin1Char('>');
    }
    const Span numFmts = at.value(QStringLiteral("numFmts"));
    // When the part had no such element it goes in right after the root's start tag, because the
    // format wants it first.
    if (numFmts.found())
        edits.push_back({numFmts.start, numFmts.end, formats});
    else
        edits.push_back({root.tagEnd, root.tagEnd, formats});
    QString added;
    for (size_t i = originalXfs; i < xfRaw.size(); ++i)
        added += xfRaw[i];
    // Added at the end of the list so that the new numbers run on from the old ones, as
    // styleWithFormat() counted them.
    edits.push_back({xfs.closeStart, xfs.closeStart, added});
    edits.push_back({xfs.start, xfs.tagEnd,
                     withAttribute(startTagOf(xml, xfs), QStringLiteral("count"), QString::number(xfRaw.size()))});
    return applyEdits(xml, std::move(edits));
}

// --- The public face ------------------------------------------------------------

Workbook::Workbook() = default;
Workbook::~Workbook() = default;
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;

// Makes the parts of an empty one-sheet book and then runs the same parse() as for a file, so that
// a new book and an opened one are alike to the other methods.
Workbook Workbook::create()
{
    Workbook b;
    b.d = std::make_unique<Data>();
    Data& d = *b.d;
    d.put(QStringLiteral("[Content_Types].xml"), newPart([](QXmlStreamWriter& w) {
              w.writeStartElement(QStringLiteral("Types"));
              w.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
              w.writeEmptyElement(QStringLiteral("Default"));
              w.writeAttribute(QStringLiteral("Extension"), QStringLiteral("rels"));
              w.writeAttribute(QStringLiteral("ContentType"),
                               QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
              w.writeEmptyElement(QStringLiteral("Default"));
              w.writeAttribute(QStringLiteral("Extension"), QStringLiteral("xml"));
              w.writeAttribute(QStringLiteral("ContentType"), QStringLiteral("application/xml"));
              // The names must be those of the parts put in below, with a leading slash; a part
              // without an entry here would pass as plain XML.
              const std::pair<const char*, QString> overrides[] = {
                  {"/xl/workbook.xml",
                   QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml")},
                  {"/xl/worksheets/sheet1.xml", kWorksheetContent},
                  {"/xl/styles.xml",
                   QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml")},
              };
              for (const auto& [part, type] : overrides) {
                  w.writeEmptyElement(QStringLiteral("Override"));
                  w.writeAttribute(QStringLiteral("PartName"), QLatin1String(part));
                  w.writeAttribute(QStringLiteral("ContentType"), type);
              }
              w.writeEndElement();
          }));
    d.put(QStringLiteral("_rels/.rels"),
          relationships({{QStringLiteral("rId1"), kRelNs + QStringLiteral("/officeDocument"),
                          QStringLiteral("xl/workbook.xml")}}));
    // The id "rId1" on the sheet is the link to the worksheet in the relationships part below; the
    // two must agree or parseWorkbook() refuses the book.
    d.put(QStringLiteral("xl/workbook.xml"), newPart([](QXmlStreamWriter& w) {
              w.writeStartElement(QStringLiteral("workbook"));
              w.writeDefaultNamespace(kMainNs);
              w.writeNamespace(kRelNs, QStringLiteral("r"));
              w.writeStartElement(QStringLiteral("bookViews"));
              w.writeEmptyElement(QStringLiteral("workbookView"));
              w.writeAttribute(QStringLiteral("activeTab"), QStringLiteral("0"));
              w.writeEndElement();
              w.writeStartElement(QStringLiteral("sheets"));
              w.writeEmptyElement(QStringLiteral("sheet"));
              w.writeAttribute(QStringLiteral("name"), QStringLiteral("Sheet1"));
              w.writeAttribute(QStringLiteral("sheetId"), QStringLiteral("1"));
              w.writeAttribute(kRelNs, QStringLiteral("id"), QStringLiteral("rId1"));
              w.writeEndElement();
              w.writeEmptyElement(QStringLiteral("calcPr"));
              w.writeAttribute(QStringLiteral("calcId"), QStringLiteral("191029"));
              w.writeEndElement();
          }));
    d.put(QStringLiteral("xl/_rels/workbook.xml.rels"),
          relationships({{QStringLiteral("rId1"), kWorksheetType, QStringLiteral("worksheets/sheet1.xml")},
                         {QStringLiteral("rId2"), kStylesType, QStringLiteral("styles.xml")}}));
    d.put(QStringLiteral("xl/styles.xml"), newStyles());
    d.put(QStringLiteral("xl/worksheets/sheet1.xml"), newWorksheet(true));
    WorkbookError error;
    // A failure would leave the book without data, which isValid() reports.
    if (!d.parse(&error))
        b.d.reset();
    return b;
}

// The result is either a whole book or an invalid one, never half read. The error is cleared
// first, so a caller may pass one that was used before.
Workbook Workbook::fromData(const QByteArray& data, WorkbookError* error)
{
    WorkbookError local;
    WorkbookError& e = error ? *error : local;
    e = WorkbookError();
    Workbook b;
    b.d = std::make_unique<Data>();
    if (!b.d->readZip(data, &e) || !b.d->parse(&e))
        b.d.reset();
    return b;
}

Workbook Workbook::open(const QString& path, WorkbookError* error)
{
    QFile f(path);
    // The size is tested before reading, so an oversized file is turned away without being loaded.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxTotalBytes) {
        if (error)
            *error = {kWorkbookFileError, QStringLiteral("Ekki tókst að lesa %1").arg(QDir::toNativeSeparators(path))};
        return Workbook();
    }
    Workbook b = fromData(f.readAll(), error);
    // The path is added here because fromData() knows only bytes.
    if (!b.isValid() && error)
        error->description += QStringLiteral(": ") + QDir::toNativeSeparators(path);
    return b;
}

bool Workbook::isValid() const
{
    // An object without data answers queries with empty results and refuses changes, so callers
    // may test validity once and need not guard each call.
    return d != nullptr;
}

QStringList Workbook::sheetNames() const
{
    QStringList out;
    if (d)
        for (const auto& s : d->sheets)
            out << s.name;
    return out;
}

int Workbook::sheetIndex(const QString& name) const
{
    // Ignores case as spreadsheets do, where "Data" and "DATA" cannot both be tab names. Gives -1
    // when no tab matches.
    if (d)
        for (size_t i = 0; i < d->sheets.size(); ++i)
            if (d->sheets[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
    return -1;
}

// Returns the reason a name cannot be used, or an empty string when it can. `exceptSheet` is the
// tab being renamed: a clash with itself is allowed, so that changing just the case of its name
// works.
QString Workbook::sheetNameFault(const QString& name, int exceptSheet) const
{
    if (name.isEmpty())
        return QStringLiteral("Nafn á flipa má ekki vera autt");
    if (name.size() > 31)
        return QStringLiteral("Nafn á flipa má mest vera 31 stafur");
    static const QRegularExpression bad(QStringLiteral(R"([\[\]:*?/\\])"));
    if (name.contains(bad) || name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        return QStringLiteral("Nafn á flipa má ekki innihalda [ ] : * ? / \\");
    const int other = sheetIndex(name);
    if (other >= 0 && other != exceptSheet)
        return QStringLiteral("Annar flipi heitir %1").arg(name);
    return QString();
}

// Turns any caption into a name that passes the rules on characters and length, "a/b" becoming
// "a_b". It does not look at a book, so the name may still clash with another tab.
QString Workbook::sheetNameFrom(const QString& caption, const QString& fallback)
{
    static const QRegularExpression bad(QStringLiteral(R"([\[\]:*?/\\])"));
    QString name = caption;
    name.replace(bad, QStringLiteral("_"));
    // Cut before the apostrophes are looked at, since cutting can bring one to the end.
    name = name.left(31);
    if (name.startsWith(QLatin1Char('\'')))
        name[0] = QLatin1Char('_');
    if (name.endsWith(QLatin1Char('\'')))
        name[name.size() - 1] = QLatin1Char('_');
    // The fallback goes through the same rules. The second call has no fallback of its own, so it
    // goes no deeper and ends with "Sheet1" at worst.
    if (name.trimmed().isEmpty())
        return fallback.isEmpty() ? QStringLiteral("Sheet1") : sheetNameFrom(fallback, QString());
    return name;
}

// Adds an empty worksheet at the end and gives its index, or -1. The part exists in the entries at
// once; its relationship and content type are written by save().
int Workbook::addSheet(const QString& name, WorkbookError* error)
{
    if (!d)
        return -1;
    const QString fault = sheetNameFault(name);
    if (!fault.isEmpty()) {
        if (error)
            *error = refused(fault);
        return -1;
    }
    // Starts from the number of tabs and goes up until a name is free: with three tabs and
    // "sheet4.xml" already there the part becomes "sheet5.xml".
    int n = int(d->sheets.size()) + 1;
    QString part;
    do
        part = dirOf(d->workbookPart) + QStringLiteral("/worksheets/sheet%1.xml").arg(n++);
    while (d->has(part));
    d->put(part, newWorksheet(false));
    d->newSheetParts.push_back(part);
    // The new id must differ from those in use, which need not be without gaps, so it is one above
    // the highest.
    int sheetId = 0;
    for (const auto& s : d->sheets)
        for (const auto& a : s.attrs)
            if (a.first == QLatin1String("sheetId"))
                sheetId = std::max(sheetId, a.second.toInt());
    Data::Sheet s;
    s.name = name;
    s.part = part;
    // save() numbers the relationships by the same count, beginning with 1 for the first added
    // sheet. The two places must be changed together, or the tab points at nothing.
    const QString rid = QStringLiteral("rIdKorvale%1").arg(d->newSheetParts.size());
    // The relationship id keeps the prefix the book's other sheets use.
    QString idName = QStringLiteral("r:id");
    for (const auto& a : d->sheets.front().attrs)
        if (a.first.endsWith(QLatin1String(":id")))
            idName = a.first;
    s.attrs = {{QStringLiteral("sheetId"), QString::number(sheetId + 1)}, {idName, rid}};
    WorkbookError ignored;
    // Reads back the part just made, which fills in the sheet's bytes that sheetXml() works on.
    // The text is this code's own, so the error is not looked at.
    d->parseSheet(s, &ignored);
    d->sheets.push_back(std::move(s));
    d->sheetsChanged = d->changed = true;
    return int(d->sheets.size()) - 1;
}

bool Workbook::renameSheet(int sheet, const QString& name, WorkbookError* error)
{
    if (!d || sheet < 0 || size_t(sheet) >= d->sheets.size())
        return false;
    // Passes its own index so that the tab does not count as a clash with itself.
    const QString fault = sheetNameFault(name, sheet);
    if (!fault.isEmpty()) {
        if (error)
            *error = refused(fault);
        return false;
    }
    d->sheets[size_t(sheet)].name = name;
    d->sheetsChanged = d->changed = true;
    return true;
}

int Workbook::activeSheet() const
{
    return d ? d->activeTab : -1;
}

// Sets the active tab in the workbook and the selection mark in the sheets. Both are needed: a
// sheet that kept its mark would open grouped with the active one, and typing would go into both.
void Workbook::setActiveSheet(int sheet)
{
    if (!d || sheet < 0 || size_t(sheet) >= d->sheets.size())
        return;
    d->activeTab = sheet;
    d->activeChanged = d->changed = true;
    for (size_t i = 0; i < d->sheets.size(); ++i) {
        Data::Sheet& s = d->sheets[i];
        if (s.tabSelected != (int(i) == sheet)) {
            s.tabSelected = int(i) == sheet;
            // Tabs that are not worksheets are not parsed, so their parts are left alone.
            s.viewChanged = s.worksheet;
        }
    }
}

// Returns a copy; a place without a cell or outside the book gives an empty one.
WorkbookCell Workbook::cell(int sheet, int row, int column) const
{
    if (!d || sheet < 0 || size_t(sheet) >= d->sheets.size())
        return WorkbookCell();
    const auto& cells = d->sheets[size_t(sheet)].cells;
    const auto it = cells.find({row, column});
    return it == cells.end() ? WorkbookCell() : it->second.value;
}

QString Workbook::numberFormat(int sheet, int row, int column) const
{
    if (!d || sheet < 0 || size_t(sheet) >= d->sheets.size())
        return QStringLiteral("General");
    const auto& cells = d->sheets[size_t(sheet)].cells;
    const auto it = cells.find({row, column});
    return d->formatCode(it == cells.end() ? -1 : it->second.style);
}

// The text as a spreadsheet would show it, with the number or text run through the format of the
// cell's style. Truth values and errors take no format.
QString Workbook::Data::displayText(const StoredCell& stored) const
{
    const WorkbookCell& c = stored.value;
    switch (c.type) {
    case WorkbookCell::Type::Empty:
        return QString();
    case WorkbookCell::Type::Number:
        return format(stored.style).number(c.number, date1904);
    case WorkbookCell::Type::Text:
        return format(stored.style).text(c.text);
    case WorkbookCell::Type::Boolean:
        return c.number ? QStringLiteral("SATT") : QStringLiteral("ÓSATT");
    case WorkbookCell::Type::Error:
        return c.text;
    }
    return QString();
}

QString Workbook::displayText(int sheet, int row, int column) const
{
    if (!d || sheet < 0 || size_t(sheet) >= d->sheets.size())
        return QString();
    const auto& cells = d->sheets[size_t(sheet)].cells;
    const auto it = cells.find({row, column});
    return it == cells.end() ? QString() : d->displayText(it->second);
}

// Lays out a block of cells as tab-separated lines, the usual form for the clipboard. A1 "x" and
// C1 "z" over columns 1 to 3 give "x", two tabs, "z" and a line end.
QString Workbook::rangeText(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn) const
{
    using Cells = decltype(Data::Sheet::cells);
    // Lets a wrong sheet number be treated as a sheet without cells: the result then still has its
    // tabs and lines, all empty.
    static const Cells none;
    const Cells& cells = d && sheet >= 0 && size_t(sheet) < d->sheets.size() ? d->sheets[size_t(sheet)].cells : none;
    QString out;
    for (int r = firstRow; r <= lastRow; ++r) {
        // The row's cells lie together, in the order of their columns.
        auto cell = cells.lower_bound({r, firstColumn});
        // Steps through the columns and takes a cell from the map when its turn comes. Since the
        // map is sorted and the search began at the first column, a look at the next cell is
        // enough.
        for (int c = firstColumn; c <= lastColumn; ++c) {
            if (c > firstColumn)
                out += QLatin1Char('\t');
            if (cell != cells.end() && cell->first == std::pair(r, c))
                out += d->displayText((cell++)->second);
        }
        // Follows each row, the last one included.
        out += QLatin1String("\r\n");
    }
    return out;
}

// The smallest block that holds all cells with a value or a formula. A sheet without any gives the
// untouched default, with 0 as last row.
WorkbookRange Workbook::usedRange(int sheet) const
{
    WorkbookRange r;
    if (!d || sheet < 0 || size_t(sheet) >= d->sheets.size())
        return r;
    for (const auto& [at, c] : d->sheets[size_t(sheet)].cells) {
        // Cells that only carry a format do not count, or a coloured column would stretch the
        // range.
        if (c.value.type == WorkbookCell::Type::Empty && c.value.formula.isEmpty())
            continue;
        // A last row of 0 tells that nothing has been taken in yet, as real rows begin at 1. From
        // B2 and D5 the range grows from row 2, column 2 to row 5, column 4.
        if (r.lastRow == 0) {
            r = {at.first, at.second, at.first, at.second};
            continue;
        }
        r.firstRow = std::min(r.firstRow, at.first);
        r.lastRow = std::max(r.lastRow, at.first);
        r.firstColumn = std::min(r.firstColumn, at.second);
        r.lastColumn = std::max(r.lastColumn, at.second);
    }
    return r;
}

bool Workbook::columnHidden(int sheet, int column) const
{
    if (!d || sheet < 0 || size_t(sheet) >= d->sheets.size())
        return false;
    for (const auto& r : d->sheets[size_t(sheet)].cols)
        if (column >= r.min && column <= r.max)
            return truthy(r.value(QStringLiteral("hidden")));
    return false;
}

// In the file's unit, characters of the default font. Zero means that no width is stated for the
// column, which then shows at the sheet's default.
double Workbook::columnWidth(int sheet, int column) const
{
    if (!d || sheet < 0 || size_t(sheet) >= d->sheets.size())
        return 0;
    for (const auto& r : d->sheets[size_t(sheet)].cols)
        if (column >= r.min && column <= r.max)
            return r.value(QStringLiteral("width")).toDouble();
    return 0;
}

bool Workbook::uses1904Dates() const
{
    return d && d->date1904;
}

// An empty text empties the cell but leaves its format. The setters return false when the book,
// the sheet or the place does not allow writing.
bool Workbook::setText(int sheet, int row, int column, const QString& text)
{
    Data::StoredCell* c = d ? d->writable(sheet, row, column) : nullptr;
    if (!c)
        return false;
    c->value.type = text.isEmpty() ? WorkbookCell::Type::Empty : WorkbookCell::Type::Text;
    c->value.text = text;
    return true;
}

bool Workbook::setNumber(int sheet, int row, int column, double value, const QString& format)
{
    Data::StoredCell* c = d ? d->writable(sheet, row, column) : nullptr;
    if (!c)
        return false;
    c->value.type = WorkbookCell::Type::Number;
    c->value.number = value;
    // An empty format leaves the style alone. The cell pointer is still good here, since
    // styleWithFormat() changes the style lists and not the cells.
    if (!format.isEmpty())
        c->style = d->styleWithFormat(c->style, format);
    return true;
}

bool Workbook::setDate(int sheet, int row, int column, const QDateTime& value, const QString& format)
{
    // Stored as a serial number of days; the book's date system must be passed on, as the two in
    // use start in different years and would put the date about four years off.
    return value.isValid() && setNumber(sheet, row, column, workbookDateSerial(value, uses1904Dates()), format);
}

bool Workbook::setFormula(int sheet, int row, int column, const QString& formula, const QString& format)
{
    Data::StoredCell* c = d ? d->writable(sheet, row, column) : nullptr;
    if (!c)
        return false;
    // The file holds formulas without the leading equals sign, so both ways of writing it are
    // accepted.
    c->value.formula = formula.startsWith(QLatin1Char('=')) ? formula.mid(1) : formula;
    if (!format.isEmpty())
        c->style = d->styleWithFormat(c->style, format);
    return true;
}

// Empties the values in a block and keeps formats, as the delete key does in a spreadsheet. The
// block must lie inside the sheet and have its corners in order, or nothing is done.
bool Workbook::clearContents(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    if (!d || sheet < 0 || size_t(sheet) >= d->sheets.size() || firstRow < 1 || firstColumn < 1 ||
        lastRow > kWorkbookMaxRows || lastColumn > kWorkbookMaxColumns || firstRow > lastRow ||
        firstColumn > lastColumn)
        return false;
    Data::Sheet& s = d->sheets[size_t(sheet)];
    // Visits just the cells that exist. The map runs row by row, so between two rows of the block
    // there may be cells to the right and left of it, which the two jumps pass over.
    for (auto it = s.cells.lower_bound({firstRow, firstColumn}); it != s.cells.end() && it->first.first <= lastRow;) {
        // Left of the block: go on at its first column in the same row.
        if (it->first.second < firstColumn) {
            it = s.cells.lower_bound({it->first.first, firstColumn});
            continue;
        }
        // Right of the block: go on in the next row. For B2:C4, meeting E2 moves the search to B3.
        if (it->first.second > lastColumn) {
            it = s.cells.lower_bound({it->first.first + 1, firstColumn});
            continue;
        }
        if (!it->second.value.formula.isEmpty())
            d->dropCalcChain = true;
        it->second.value = WorkbookCell();
        // Stops sheetXml() from copying the old content of a cell that stays for its format.
        it->second.rawEnd = -1;
        s.cellsChanged = d->changed = true;
        // A cell without a format of its own need not stay.
        it = it->second.style < 0 ? s.cells.erase(it) : std::next(it);
    }
    return true;
}

// The column ranges split so that `column` has a range of its own.
Workbook::Data::ColRange& Workbook::Data::ownRange(std::vector<ColRange>& cols, int column)
{
    // The reference returned points into the vector and is good only until the list changes again.
    for (size_t i = 0; i < cols.size(); ++i) {
        auto& r = cols[i];
        if (column < r.min || column > r.max)
            continue;
        if (r.min == column && r.max == column)
            return r;
        // Copies are taken before the list is altered, because `r` refers into it. Splitting
        // columns 2 to 6 for column 4 gives 2 to 3, 4 and 5 to 6, each with the old attributes.
        Workbook::Data::ColRange before = r, after = r, own = r;
        before.max = column - 1;
        after.min = column + 1;
        own.min = own.max = column;
        std::vector<Workbook::Data::ColRange> parts;
        if (before.min <= before.max)
            parts.push_back(before);
        parts.push_back(own);
        if (after.min <= after.max)
            parts.push_back(after);
        cols.erase(cols.begin() + qsizetype(i));
        cols.insert(cols.begin() + qsizetype(i), parts.begin(), parts.end());
        // The wanted range is second when there was a piece before it and first when the column
        // opened the old range.
        return cols[i + (before.min <= before.max ? 1 : 0)];
    }
    Workbook::Data::ColRange r;
    r.min = r.max = column;
    // No range covers the column, so one is put ahead of the first that starts later; the ranges
    // must stay in ascending order in the file.
    const auto at = std::find_if(cols.begin(), cols.end(), [column](const auto& c) { return c.min > column; });
    return *cols.insert(at, r);
}

void Workbook::setColumnWidth(int sheet, int column, double characters)
{
    if (!d || sheet < 0 || size_t(sheet) >= d->sheets.size() || column < 1 || column > kWorkbookMaxColumns)
        return;
    Data::Sheet& s = d->sheets[size_t(sheet)];
    auto& r = Data::ownRange(s.cols, column);
    // A negative width is raised to 0. The second attribute marks the width as set on purpose,
    // without which a program may use its default.
    r.set(QStringLiteral("width"), numberText(std::max(0.0, characters)));
    r.set(QStringLiteral("customWidth"), QStringLiteral("1"));
    s.colsChanged = d->changed = true;
}

void Workbook::setColumnHidden(int sheet, int column, bool hidden)
{
    if (!d || sheet < 0 || size_t(sheet) >= d->sheets.size() || column < 1 || column > kWorkbookMaxColumns)
        return;
    Data::Sheet& s = d->sheets[size_t(sheet)];
    auto& r = Data::ownRange(s.cols, column);
    if (hidden) {
        if (r.value(QStringLiteral("width")).isEmpty()) {
            r.set(QStringLiteral("width"), QStringLiteral("0"));
            r.set(QStringLiteral("customWidth"), QStringLiteral("1"));
        }
        r.set(QStringLiteral("hidden"), QStringLiteral("1"));
    } else {
        r.remove(QStringLiteral("hidden"));
    }
    s.colsChanged = d->changed = true;
}

// Works on a copy of the entry list and leaves the book's own entries and flags as they are, so
// the same book can be changed further and saved again.
bool Workbook::save(const QString& path, WorkbookError* error, bool replace)
{
    WorkbookError local;
    WorkbookError& e = error ? *error : local;
    e = WorkbookError();
    const QString shown = QDir::toNativeSeparators(path);
    const WorkbookError cannot{kWorkbookFileError, QStringLiteral("Ekki tókst að skrifa %1").arg(shown)};
    if (!d) {
        e = refused(QStringLiteral("Engin vinnubók til að skrifa"));
        return false;
    }
    // Asked first, so a file that is in the way costs no work and is not touched.
    if (!replace && QFileInfo::exists(path)) {
        e = cannot;
        return false;
    }
    // The parts as they go out; those not changed are the very bytes read.
    std::vector<std::pair<QString, QByteArray>> out;
    out.reserve(d->entries.size());
    for (const auto& entry : d->entries)
        out.emplace_back(entry.name, entry.data);
    // Compares names without case, like the entry index. A name that is not in the list changes
    // nothing.
    auto replacePart = [&out](const QString& name, const QByteArray& data) {
        for (auto& p : out)
            if (p.first.compare(name, Qt::CaseInsensitive) == 0)
                p.second = data;
    };
    if (d->changed) {
        for (const auto& s : d->sheets)
            if (s.cellsChanged || s.colsChanged || s.viewChanged)
                replacePart(s.part, d->sheetXml(s).toUtf8());
        // Written for each changed book, for even a change of one cell needs the request to
        // recalculate.
        replacePart(d->workbookPart, d->workbookXml().toUtf8());
        if (d->formatsChanged)
            replacePart(d->stylesPart, d->stylesXml().toUtf8());
        const bool dropChain = d->dropCalcChain;
        // The package lists are touched only when parts are added or left out. Both reasons may
        // apply at once, so the texts are fetched once and written back once.
        if (!d->newSheetParts.empty() || dropChain) {
            const QString relsPart = relsOf(d->workbookPart);
            QString rels = d->text(relsPart);
            QString types = d->text(QStringLiteral("[Content_Types].xml"));
            if (dropChain) {
                // The chain has to go from three places: its relationship, its content type and
                // the part itself. A reference left to a missing part would make the package
                // faulty.
                rels.remove(QRegularExpression(QStringLiteral(R"(<(\w+:)?Relationship\b[^>]*/calcChain"[^>]*/>)")));
                types.remove(QRegularExpression(QStringLiteral(R"(<(\w+:)?Override\b[^>]*calcChain\.xml"[^>]*/>)")));
                const QString chain = dirOf(d->workbookPart) + QStringLiteral("/calcChain.xml");
                out.erase(std::remove_if(out.begin(), out.end(),
                                         [&chain](const auto& p) {
                                             return p.first.compare(chain, Qt::CaseInsensitive) == 0;
                                         }),
                          out.end());
            }
            int k = 0;
            for (const QString& part : d->newSheetParts) {
                // Counts from 1 to match the ids addSheet() gave.
                ++k;
                const QString target = QLatin1Char('/') + part;
                // Goes in as the last child of the root element. The target starts with a slash
                // because the part name counts from the package root, not from the workbook's
                // folder.
                rels.insert(rels.lastIndexOf(QLatin1String("</")),
                            QStringLiteral("<Relationship Id=\"rIdKorvale%1\" Type=\"%2\" Target=\"%3\"/>")
                                .arg(QString::number(k), kWorksheetType, escapeXml(target)));
                types.insert(types.lastIndexOf(QLatin1String("</")),
                             QStringLiteral("<Override PartName=\"/%1\" ContentType=\"%2\"/>").arg(escapeXml(part), kWorksheetContent));
            }
            replacePart(relsPart, rels.toUtf8());
            replacePart(QStringLiteral("[Content_Types].xml"), types.toUtf8());
        }
    }

    // Written beside the book and renamed into place, so a failed write
    // leaves no half book behind and nothing is written over.
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath())) {
        e = cannot;
        return false;
    }
    // In the target's own folder, so the rename stays within one file system and no content has to
    // be copied.
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.korvale-XXXXXX.tmp"));
    if (!temp.open()) {
        e = cannot;
        return false;
    }
    const QString tempPath = temp.fileName();
    // Only the name is wanted; the zip library opens the file itself. Closing does not delete it,
    // but each early return from here on does, as the object goes out of scope.
    temp.close();
    const ZipLibrary& zip = zipLibrary();
    if (!zip.loaded) {
        e = cannot;
        return false;
    }
    int zerr = 0;
    // The file exists and is empty, which is no archive, so the library is told to start afresh.
    zip_t* za = zip.open(QFile::encodeName(tempPath).constData(), ZIP_TRUNCATE | ZIP_CREATE, &zerr);
    if (!za) {
        e = cannot;
        return false;
    }
    bool ok = true;
    for (const auto& [name, data] : out) {
        // The library keeps a pointer to the bytes and reads them when the archive is closed, so
        // `out` has to live until then.
        zip_source_t* src = zip.source_buffer(za, data.constData(), zip_uint64_t(data.size()), 0);
        const zip_int64_t at =
            src ? zip.file_add(za, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (at < 0) {
            // A source that was added belongs to the archive; one that was refused must be freed
            // here.
            if (src)
                zip.source_free(src);
            ok = false;
            break;
        }
        // The fastest deflate: the parts are XML, which packs well at any level.
        zip.set_file_compression(za, zip_uint64_t(at), ZIP_CM_DEFLATE, 1);
    }
    // The writing itself happens in close(), so errors such as a full disk show up here. An
    // archive that failed to close is still open and must be discarded.
    if (!ok || zip.close(za) != 0) {
        zip.discard(za);
        e = cannot;
        return false;
    }
    if (replace)
        QFile::remove(path);
    // QFile::rename() does not write over an existing file, so without `replace` a file that has
    // turned up under that name in the meantime makes the save fail.
    if (!QFile::rename(tempPath, path)) {
        e = cannot;
        return false;
    }
    // Comes after the rename has worked; until then the temporary file should vanish with the
    // object.
    temp.setAutoRemove(false);
    // The temporary file was private; the book is an ordinary file of the user's.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                    QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return true;
}

bool Workbook::parseCellReference(const QString& ref, int* row, int* column)
{
    return parseCellReference(QStringView(ref), row, column);
}

// Reads references such as "B7" or "$C$12", in either letter case. The outputs are written only on
// success, so a caller's values survive a refusal.
bool Workbook::parseCellReference(QStringView ref, int* row, int* column)
{
    qsizetype i = 0;
    const qsizetype n = ref.size();
    if (i < n && ref.at(i) == QLatin1Char('$'))
        ++i;
    qint64 c = 0;
    int letters = 0;
    for (; i < n && ref.at(i).isLetter() && ref.at(i).unicode() < 128; ++i, ++letters) {
        // Letters are digits in base 26 that run from 1 to 26: "AB" is 1 * 26 + 2 = 28.
        c = c * 26 + (ref.at(i).toUpper().unicode() - 'A' + 1);
        // The counter is raised after the body, so a fourth letter is what is refused. This keeps
        // the number small before the limits are tested.
        if (letters >= 3)
            return false;
    }
    if (letters == 0)
        return false;
    if (i < n && ref.at(i) == QLatin1Char('$'))
        ++i;
    qint64 r = 0;
    int digits = 0;
    for (; i < n && ref.at(i).isDigit() && ref.at(i).unicode() < 128; ++i, ++digits) {
        r = r * 10 + (ref.at(i).unicode() - '0');
        if (digits >= 8)
            return false;
    }
    // The whole text must be used up, so "A1:B2" or "A1x" is refused, as is row 0.
    if (i != n || digits == 0 || r < 1 || r > kWorkbookMaxRows || c < 1 || c > kWorkbookMaxColumns)
        return false;
    *row = int(r);
    *column = int(c);
    return true;
}

QString Workbook::cellReference(int row, int column)
{
    QString letters;
    // Taking 1 off before dividing makes up for the missing zero digit. Column 28 gives "B", then
    // (28 - 1) / 26 = 1 gives "A", so "AB"; column 26 gives "Z" and ends there.
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

} // namespace core
