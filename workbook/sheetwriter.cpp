// The sheet writer: a new book, and a book's changed sheets, formats and
// sheet list written into its parts, the parts it does not change kept as
// they were read, and the whole saved into its container.
#include "workbook/bookdata.h"
#include "workbook/zipcontainer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <functional>

namespace workbook {

using namespace detail;

namespace {

// A start tag with one attribute set (added when missing).
QString withAttribute(const QString& tag, const QString& name, const QString& value)
{
    const QRegularExpression re(
        QStringLiteral(R"((\s%1\s*=\s*)("[^"]*"|'[^']*'))").arg(QRegularExpression::escape(name)));
    const QRegularExpressionMatch m = re.match(tag);
    const QString quoted = QLatin1Char('"') + escapeXml(value) + QLatin1Char('"');
    if (m.hasMatch())
        return tag.left(m.capturedStart(2)) + quoted + tag.mid(m.capturedEnd(2));
    const qsizetype at = tag.endsWith(QLatin1String("/>")) ? tag.size() - 2 : tag.size() - 1;
    return tag.left(at) + QLatin1Char(' ') + name + QLatin1Char('=') + quoted + tag.mid(at);
}

struct Edit {
    qsizetype start, end;
    QString text;
};

QString applyEdits(const QString& text, std::vector<Edit> edits)
{
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        return a.start != b.start ? a.start < b.start : a.end < b.end;
    });
    qsizetype size = text.size();
    for (const Edit& e : edits)
        size += e.text.size() - (e.end - e.start);
    QString out;
    out.reserve(size);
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

// Where an element lies in a part's text: its start, the end of its start
// tag and its end (after the end tag).
struct Span {
    qsizetype start = -1, tagEnd = -1, end = -1, closeStart = -1;
    QString prefix;
    bool found() const { return start >= 0; }
};

// The spans of the named elements (the first of each name) of a part.
QHash<QString, Span> findElements(const QString& text, const QStringList& names)
{
    QHash<QString, Span> out;
    QXmlStreamReader x(text);
    QHash<QString, int> depthOf;
    int depth = 0;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            const QString n = x.name().toString();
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

QString qualified(const QString& prefix, const QString& name)
{
    return prefix.isEmpty() ? name : prefix + QLatin1Char(':') + name;
}

// A self-closing element end tag: "<a/>" read as start and end at one place.
bool selfClosing(const Span& s)
{
    return s.end == s.tagEnd;
}

// The parts of a new book, made with the XML writer.
QByteArray newPart(const std::function<void(QXmlStreamWriter&)>& body)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    body(w);
    w.writeEndDocument();
    return out;
}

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
        w.writeAttribute(QStringLiteral("workbookViewId"), QStringLiteral("0"));
        w.writeEndElement();
        w.writeEmptyElement(QStringLiteral("sheetFormatPr"));
        w.writeAttribute(QStringLiteral("defaultRowHeight"), QStringLiteral("15"));
        w.writeEmptyElement(QStringLiteral("sheetData"));
        w.writeEndElement();
    });
}

// The texts the pattern finds (its first capture) in a part's text, each
// as `rename` makes it; a text it leaves as it was keeps its bytes.
template <class Rename>
QString renamedTexts(QStringView xml, const QRegularExpression& pattern, Rename rename)
{
    QString out;
    out.reserve(xml.size() + 64);
    qsizetype last = 0;
    for (auto it = pattern.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString was = unescapeXml(m.captured(1));
        const QString now = rename(was);
        out += xml.mid(last, m.capturedStart(1) - last);
        out += now == was ? m.captured(1) : escapeXml(now);
        last = m.capturedEnd(1);
    }
    out += xml.mid(last);
    return out;
}

} // namespace

QByteArray detail::newStyles()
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

QByteArray detail::relationships(const std::vector<Relationship>& rels)
{
    return newPart([&rels](QXmlStreamWriter& w) {
        w.writeStartElement(QStringLiteral("Relationships"));
        w.writeDefaultNamespace(
            QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"));
        for (const Relationship& r : rels) {
            w.writeEmptyElement(QStringLiteral("Relationship"));
            w.writeAttribute(QStringLiteral("Id"), r.id);
            w.writeAttribute(QStringLiteral("Type"), r.type);
            w.writeAttribute(QStringLiteral("Target"), r.target);
        }
        w.writeEndElement();
    });
}

// --- Writing ------------------------------------------------------------------

int Workbook::Data::styleWithFormat(int style, const QString& code)
{
    int id = builtinIdFor(code);
    if (id < 0) {
        for (const auto& [k, v] : customFormats)
            if (v == code)
                id = k;
        if (id < 0) {
            id = std::max(164, customFormats.empty() ? 0 : customFormats.rbegin()->first + 1);
            customFormats[id] = code;
            formatsChanged = true;
            // A style may name the id without the book defining it.
            formatOfStyle.clear();
        }
    }
    const int base = style < 0 || size_t(style) >= xfFormat.size() ? 0 : style;
    if (xfFormat.empty())
        return -1;
    if (xfFormat[size_t(base)] == id)
        return base;
    const auto known = xfWithFormat.find({base, id});
    if (known != xfWithFormat.end())
        return known->second;
    const QString& raw = xfRaw[size_t(base)];
    const qsizetype tagEnd = raw.indexOf(QLatin1Char('>')) + 1;
    QString tag = withAttribute(raw.left(tagEnd), QStringLiteral("numFmtId"), QString::number(id));
    tag = withAttribute(tag, QStringLiteral("applyNumberFormat"), QStringLiteral("1"));
    xfRaw.push_back(tag + raw.mid(tagEnd));
    xfFormat.push_back(id);
    formatsChanged = true;
    const int made = int(xfRaw.size()) - 1;
    xfWithFormat[{base, id}] = made;
    return made;
}

Workbook::Data::StoredCell* Workbook::Data::writable(int sheet, int row, int column)
{
    if (sheet < 0 || size_t(sheet) >= sheets.size() || !sheets[size_t(sheet)].worksheet || row < 1 ||
        row > kWorkbookMaxRows || column < 1 || column > kWorkbookMaxColumns)
        return nullptr;
    Sheet& s = sheets[size_t(sheet)];
    StoredCell& c = s.cells[{row, column}];
    if (!c.value.formula.isEmpty()) {
        unshare(s, {row, column});
        dropCalcChain = true;
    }
    c.rawEnd = -1;
    c.value = WorkbookCell();
    s.cellsChanged = true;
    changed = true;
    return &c;
}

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
    const QString& p = data.prefix;
    std::vector<Edit> edits;
    if (sheet.cellsChanged) {
        const QString rowTag = qualified(p, QStringLiteral("row"));
        const QString cellTag = qualified(p, QStringLiteral("c"));
        const QString fTag = qualified(p, QStringLiteral("f"));
        const QString vTag = qualified(p, QStringLiteral("v"));
        const QString tTag = qualified(p, QStringLiteral("t"));
        const QString isTag = qualified(p, QStringLiteral("is"));
        // The room the cells take, counted before they are written, so that
        // a sheet of many thousand cells is made in one piece of memory.
        qsizetype room = 64;
        int lastRow = 0;
        for (const auto& [at, c] : sheet.cells) {
            if (at.first != lastRow) {
                room += 24 + 2 * rowTag.size();
                lastRow = at.first;
            }
            if (c.rawEnd >= 0)
                room += c.rawEnd - c.rawTagEnd + 64;
            else
                room += 56 + 2 * (cellTag.size() + vTag.size() + isTag.size() + tTag.size()) +
                        c.value.text.size() + c.value.formula.size();
        }
        for (const auto& [row, text] : sheet.rowAttrs)
            room += 24 + 2 * rowTag.size() + text.size();
        QString out;
        out.reserve(room);
        const auto element = [&out](const QString& tag, auto&& body) {
            out.append(QLatin1Char('<')).append(tag).append(QLatin1Char('>'));
            body();
            out.append(QLatin1String("</")).append(tag).append(QLatin1Char('>'));
        };
        out.append(QLatin1Char('<'))
            .append(qualified(p, QStringLiteral("sheetData")))
            .append(QLatin1Char('>'));
        auto cell = sheet.cells.begin();
        auto attrs = sheet.rowAttrs.begin();
        while (cell != sheet.cells.end() || attrs != sheet.rowAttrs.end()) {
            const int row = cell == sheet.cells.end()       ? attrs->first
                            : attrs == sheet.rowAttrs.end() ? cell->first.first
                                                            : std::min(cell->first.first, attrs->first);
            out.append(QLatin1Char('<')).append(rowTag).append(QLatin1String(" r=\""));
            appendInteger(out, row);
            out.append(QLatin1Char('"'));
            if (attrs != sheet.rowAttrs.end() && attrs->first == row)
                out.append((attrs++)->second);
            out.append(QLatin1Char('>'));
            for (; cell != sheet.cells.end() && cell->first.first == row; ++cell) {
                const StoredCell& c = cell->second;
                if (c.rawEnd >= 0) {
                    const qsizetype start = tagStart(xml, c.rawTagEnd);
                    out.append(QStringView(xml).mid(start, c.rawEnd - start));
                    continue;
                }
                const bool empty = c.value.type == WorkbookCell::Type::Empty && c.value.formula.isEmpty();
                if (empty && c.style < 0)
                    continue;
                out.append(QLatin1Char('<')).append(cellTag).append(QLatin1String(" r=\""));
                appendCellReference(out, row, cell->first.second);
                out.append(QLatin1Char('"'));
                if (c.style >= 0) {
                    out.append(QLatin1String(" s=\""));
                    appendInteger(out, c.style);
                    out.append(QLatin1Char('"'));
                }
                if (empty) {
                    out.append(QLatin1String("/>"));
                    continue;
                }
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
                    out.append(c.value.formula.isEmpty() ? QLatin1String(" t=\"inlineStr\"")
                                                         : QLatin1String(" t=\"str\""));
                    break;
                }
                out.append(QLatin1Char('>'));
                if (!c.value.formula.isEmpty())
                    element(fTag, [&] { appendEscaped(out, c.value.formula); });
                switch (c.value.type) {
                case WorkbookCell::Type::Empty:
                    break;
                case WorkbookCell::Type::Number:
                    element(vTag, [&] { appendNumberText(out, c.value.number); });
                    break;
                case WorkbookCell::Type::Boolean:
                    element(vTag, [&] { out.append(c.value.number ? QLatin1Char('1') : QLatin1Char('0')); });
                    break;
                case WorkbookCell::Type::Error:
                    element(vTag, [&] { appendEscaped(out, c.value.text); });
                    break;
                case WorkbookCell::Type::Text:
                    if (!c.value.formula.isEmpty()) {
                        element(vTag, [&] { appendEscaped(out, c.value.text); });
                    } else {
                        out.append(QLatin1Char('<')).append(isTag).append(QLatin1String("><")).append(tTag);
                        out.append(QLatin1String(" xml:space=\"preserve\">"));
                        appendEscaped(out, c.value.text);
                        out.append(QLatin1String("</"))
                            .append(tTag)
                            .append(QLatin1String("></"))
                            .append(isTag);
                        out.append(QLatin1Char('>'));
                    }
                    break;
                }
                out.append(QLatin1String("</")).append(cellTag).append(QLatin1Char('>'));
            }
            out.append(QLatin1String("</")).append(rowTag).append(QLatin1Char('>'));
        }
        out.append(QLatin1String("</"))
            .append(qualified(p, QStringLiteral("sheetData")))
            .append(QLatin1Char('>'));
        edits.push_back({data.start, data.end, out});
    }
    if (sheet.colsChanged) {
        QString out;
        if (!sheet.cols.empty()) {
            out += QLatin1Char('<') + qualified(p, QStringLiteral("cols")) + QLatin1Char('>');
            for (const ColRange& r : sheet.cols) {
                out += QLatin1Char('<') + qualified(p, QStringLiteral("col")) + QStringLiteral(" min=\"") +
                       QString::number(r.min) + QStringLiteral("\" max=\"") + QString::number(r.max) +
                       QLatin1Char('"');
                for (const auto& a : r.attrs)
                    out += QLatin1Char(' ') + a.first + QStringLiteral("=\"") + escapeXml(a.second) +
                           QLatin1Char('"');
                out += QStringLiteral("/>");
            }
            out += QStringLiteral("</") + qualified(p, QStringLiteral("cols")) + QLatin1Char('>');
        }
        const Span cols = at.value(QStringLiteral("cols"));
        if (cols.found())
            edits.push_back({cols.start, cols.end, out});
        else
            edits.push_back({data.start, data.start, out});
    }
    const Span view = at.value(QStringLiteral("sheetView"));
    if (sheet.viewChanged && view.found())
        edits.push_back({view.start, view.tagEnd,
                         withAttribute(startTagOf(xml, view), QStringLiteral("tabSelected"),
                                       sheet.tabSelected ? QStringLiteral("1") : QStringLiteral("0"))});
    return applyEdits(xml, std::move(edits));
}

QString Workbook::Data::workbookXml() const
{
    const QString xml = text(workbookPart);
    static const QStringList after = {QStringLiteral("oleSize"),        QStringLiteral("customWorkbookViews"),
                                      QStringLiteral("pivotCaches"),    QStringLiteral("smartTagPr"),
                                      QStringLiteral("smartTagTypes"),  QStringLiteral("webPublishing"),
                                      QStringLiteral("fileRecoveryPr"), QStringLiteral("webPublishObjects"),
                                      QStringLiteral("extLst")};
    QStringList names = after;
    names << QStringLiteral("workbook") << QStringLiteral("sheets") << QStringLiteral("definedNames")
          << QStringLiteral("calcPr") << QStringLiteral("bookViews") << QStringLiteral("workbookView");
    const QHash<QString, Span> at = findElements(xml, names);
    const Span root = at.value(QStringLiteral("workbook"));
    const Span sheetsSpan = at.value(QStringLiteral("sheets"));
    if (!root.found() || !sheetsSpan.found())
        return xml;
    const QString& p = root.prefix;
    std::vector<Edit> edits;
    if (sheetsChanged) {
        QString out = QLatin1Char('<') + qualified(p, QStringLiteral("sheets")) + QLatin1Char('>');
        for (const Sheet& s : sheets) {
            out += QLatin1Char('<') + qualified(p, QStringLiteral("sheet")) + QStringLiteral(" name=\"") +
                   escapeXml(s.name) + QLatin1Char('"');
            for (const auto& a : s.attrs)
                out += QLatin1Char(' ') + a.first + QStringLiteral("=\"") + escapeXml(a.second) +
                       QLatin1Char('"');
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
            edits.push_back(
                {sheetsSpan.start, sheetsSpan.start,
                 QStringLiteral("<%1><%2 activeTab=\"%3\"/></%1>")
                     .arg(qualified(p, QStringLiteral("bookViews")),
                          qualified(p, QStringLiteral("workbookView")), QString::number(activeTab))});
    }
    // The names that refer to a renamed sheet follow it.
    const Span definedNames = at.value(QStringLiteral("definedNames"));
    if (!sheetRenames.empty() && definedNames.found() && !selfClosing(definedNames)) {
        static const QRegularExpression name(QStringLiteral(R"(<(?:[\w.-]+:)?definedName\b[^>]*>([^<]*)<)"));
        edits.push_back({definedNames.tagEnd, definedNames.closeStart,
                         renamedTexts(QStringView(xml).mid(definedNames.tagEnd,
                                                           definedNames.closeStart - definedNames.tagEnd),
                                      name, [this](QString formula) {
                                          for (const auto& [from, to] : sheetRenames)
                                              formula = renameSheetInFormula(formula, from, to);
                                          return formula;
                                      })});
    }
    // A changed book is calculated afresh when it is opened.
    const Span calc = at.value(QStringLiteral("calcPr"));
    if (calc.found()) {
        edits.push_back(
            {calc.start, calc.tagEnd,
             withAttribute(startTagOf(xml, calc), QStringLiteral("fullCalcOnLoad"), QStringLiteral("1"))});
    } else {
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

QString Workbook::Data::titlesXml(const QString& part) const
{
    const QString xml = text(part);
    const Span titles =
        findElements(xml, {QStringLiteral("TitlesOfParts")}).value(QStringLiteral("TitlesOfParts"));
    if (!titles.found() || selfClosing(titles))
        return xml;
    // A sheet's title is its name; a name's title is "<sheet>!<name>".
    static const QRegularExpression title(QStringLiteral(R"(<(?:[\w.-]+:)?lpstr>([^<]*)<)"));
    const QString out = renamedTexts(
        QStringView(xml).mid(titles.tagEnd, titles.closeStart - titles.tagEnd), title, [this](QString text) {
            for (const auto& [from, to] : sheetRenames)
                text =
                    text.compare(from, Qt::CaseInsensitive) == 0 ? to : renameSheetInFormula(text, from, to);
            return text;
        });
    return applyEdits(xml, {{titles.tagEnd, titles.closeStart, out}});
}

QString Workbook::Data::stylesXml() const
{
    const QString xml = text(stylesPart);
    const QHash<QString, Span> at = findElements(
        xml, {QStringLiteral("styleSheet"), QStringLiteral("numFmts"), QStringLiteral("cellXfs")});
    const Span root = at.value(QStringLiteral("styleSheet"));
    const Span xfs = at.value(QStringLiteral("cellXfs"));
    if (!root.found() || !xfs.found() || selfClosing(xfs))
        return xml;
    const QString& p = root.prefix;
    std::vector<Edit> edits;
    QString formats;
    if (!customFormats.empty()) {
        formats = QStringLiteral("<%1 count=\"%2\">")
                      .arg(qualified(p, QStringLiteral("numFmts")), QString::number(customFormats.size()));
        for (const auto& [id, code] : customFormats)
            formats += QStringLiteral("<%1 numFmtId=\"%2\" formatCode=\"%3\"/>")
                           .arg(qualified(p, QStringLiteral("numFmt")), QString::number(id), escapeXml(code));
        formats += QStringLiteral("</") + qualified(p, QStringLiteral("numFmts")) + QLatin1Char('>');
    }
    const Span numFmts = at.value(QStringLiteral("numFmts"));
    if (numFmts.found())
        edits.push_back({numFmts.start, numFmts.end, formats});
    else
        edits.push_back({root.tagEnd, root.tagEnd, formats});
    QString added;
    for (size_t i = originalXfs; i < xfRaw.size(); ++i)
        added += xfRaw[i];
    edits.push_back({xfs.closeStart, xfs.closeStart, added});
    edits.push_back(
        {xfs.start, xfs.tagEnd,
         withAttribute(startTagOf(xml, xfs), QStringLiteral("count"), QString::number(xfRaw.size()))});
    return applyEdits(xml, std::move(edits));
}

Workbook Workbook::create()
{
    Workbook b;
    b.d = std::make_unique<Data>();
    Data& d = *b.d;
    d.put(QStringLiteral("[Content_Types].xml"), newPart([](QXmlStreamWriter& w) {
              w.writeStartElement(QStringLiteral("Types"));
              w.writeDefaultNamespace(
                  QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
              w.writeEmptyElement(QStringLiteral("Default"));
              w.writeAttribute(QStringLiteral("Extension"), QStringLiteral("rels"));
              w.writeAttribute(QStringLiteral("ContentType"),
                               QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
              w.writeEmptyElement(QStringLiteral("Default"));
              w.writeAttribute(QStringLiteral("Extension"), QStringLiteral("xml"));
              w.writeAttribute(QStringLiteral("ContentType"), QStringLiteral("application/xml"));
              const std::pair<const char*, QString> overrides[] = {
                  {"/xl/workbook.xml",
                   QStringLiteral(
                       "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml")},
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
    if (!d.parse(&error))
        b.d.reset();
    return b;
}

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
    int n = int(d->sheets.size()) + 1;
    QString part;
    do
        part = dirOf(d->workbookPart) + QStringLiteral("/worksheets/sheet%1.xml").arg(n++);
    while (d->has(part));
    d->put(part, newWorksheet(false));
    d->newSheetParts.push_back(part);
    int sheetId = 0;
    for (const auto& s : d->sheets)
        for (const auto& a : s.attrs)
            if (a.first == QLatin1String("sheetId"))
                sheetId = std::max(sheetId, a.second.toInt());
    Data::Sheet s;
    s.name = name;
    s.part = part;
    const QString rid = QStringLiteral("rIdKorvale%1").arg(d->newSheetParts.size());
    // The relationship id keeps the prefix the book's other sheets use.
    QString idName = QStringLiteral("r:id");
    for (const auto& a : d->sheets.front().attrs)
        if (a.first.endsWith(QLatin1String(":id")))
            idName = a.first;
    s.attrs = {{QStringLiteral("sheetId"), QString::number(sheetId + 1)}, {idName, rid}};
    WorkbookError ignored;
    d->parseSheet(s, &ignored);
    d->sheets.push_back(std::move(s));
    d->sheetsChanged = d->changed = true;
    return int(d->sheets.size()) - 1;
}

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
    if (!replace && QFileInfo::exists(path)) {
        e = cannot;
        return false;
    }
    // The parts as they go out; those not changed are the very bytes read.
    std::vector<std::pair<QString, QByteArray>> out;
    out.reserve(d->entries.size());
    for (const auto& entry : d->entries)
        out.emplace_back(entry.name, entry.data);
    auto replacePart = [&out](const QString& name, const QByteArray& data) {
        for (auto& p : out)
            if (p.first.compare(name, Qt::CaseInsensitive) == 0)
                p.second = data;
    };
    if (d->changed) {
        for (const auto& s : d->sheets)
            if (s.cellsChanged || s.colsChanged || s.viewChanged)
                replacePart(s.part, d->sheetXml(s).toUtf8());
        replacePart(d->workbookPart, d->workbookXml().toUtf8());
        if (d->formatsChanged)
            replacePart(d->stylesPart, d->stylesXml().toUtf8());
        // The book's title list (its properties) names the sheets as they are now.
        if (!d->sheetRenames.empty()) {
            QString properties = QStringLiteral("docProps/app.xml");
            WorkbookError ignored;
            for (const Relationship& r : d->readRels(QStringLiteral("_rels/.rels"), &ignored))
                if (r.type.endsWith(QLatin1String("/extended-properties")))
                    properties = r.target;
            if (d->has(properties))
                replacePart(properties, d->titlesXml(properties).toUtf8());
        }
        const bool dropChain = d->dropCalcChain;
        if (!d->newSheetParts.empty() || dropChain) {
            const QString relsPart = relsOf(d->workbookPart);
            QString rels = d->text(relsPart);
            QString types = d->text(QStringLiteral("[Content_Types].xml"));
            if (dropChain) {
                rels.remove(
                    QRegularExpression(QStringLiteral(R"(<(\w+:)?Relationship\b[^>]*/calcChain"[^>]*/>)")));
                types.remove(
                    QRegularExpression(QStringLiteral(R"(<(\w+:)?Override\b[^>]*calcChain\.xml"[^>]*/>)")));
                const QString chain = dirOf(d->workbookPart) + QStringLiteral("/calcChain.xml");
                out.erase(std::remove_if(out.begin(), out.end(),
                                         [&chain](const auto& p) {
                                             return p.first.compare(chain, Qt::CaseInsensitive) == 0;
                                         }),
                          out.end());
            }
            int k = 0;
            for (const QString& part : d->newSheetParts) {
                ++k;
                const QString target = QLatin1Char('/') + part;
                rels.insert(rels.lastIndexOf(QLatin1String("</")),
                            QStringLiteral("<Relationship Id=\"rIdKorvale%1\" Type=\"%2\" Target=\"%3\"/>")
                                .arg(QString::number(k), kWorksheetType, escapeXml(target)));
                types.insert(types.lastIndexOf(QLatin1String("</")),
                             QStringLiteral("<Override PartName=\"/%1\" ContentType=\"%2\"/>")
                                 .arg(escapeXml(part), kWorksheetContent));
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
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.korvale-XXXXXX.tmp"));
    if (!temp.open()) {
        e = cannot;
        return false;
    }
    const QString tempPath = temp.fileName();
    temp.close();
    if (!zipParts(tempPath, out)) {
        e = cannot;
        return false;
    }
    if (replace)
        QFile::remove(path);
    if (!QFile::rename(tempPath, path)) {
        e = cannot;
        return false;
    }
    temp.setAutoRemove(false);
    // The temporary file was private; the book is an ordinary file of the user's.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                    QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return true;
}

} // namespace workbook
