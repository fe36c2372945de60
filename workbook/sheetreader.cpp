// The sheet reader: a book's parts taken apart into sheets, cells, shared
// texts and styles, as the file holds them.
#include "workbook/bookdata.h"

#include <QDateTime>
#include <QDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>

namespace workbook {

using namespace detail;

namespace {

QString resolve(const QString& fromPart, const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    const QString dir = dirOf(fromPart);
    return QDir::cleanPath(dir.isEmpty() ? target : dir + QLatin1Char('/') + target);
}

// The text of the element the reader stands on, added to `out`: what
// readElementText() gives, without a string of its own for every cell.
// False as soon as `out` holds more than `limit` letters, so that no text
// is gathered past it.
bool appendElementText(QXmlStreamReader& x, QString& out, qint64 limit)
{
    for (;;) {
        switch (x.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            if (out.size() + x.text().size() > limit)
                return false;
            out.append(x.text());
            break;
        case QXmlStreamReader::EndElement:
            return true;
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::Comment:
            break;
        default:
            if (!x.hasError())
                x.raiseError(QStringLiteral("Expected character data."));
            return true;
        }
    }
}

// The element's attributes as written, but those named in `skip`, after the
// namespace declarations the element makes itself: an attribute whose
// prefix is declared on its own element keeps its declaration when the
// element is written again.
QList<QPair<QString, QString>> keptAttributes(const QXmlStreamReader& x, std::initializer_list<QLatin1String> skip)
{
    QList<QPair<QString, QString>> out;
    for (const QXmlStreamNamespaceDeclaration& d : x.namespaceDeclarations())
        out.append({d.prefix().isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + d.prefix().toString(),
                    d.namespaceUri().toString()});
    for (const QXmlStreamAttribute& a : x.attributes())
        if (std::find(skip.begin(), skip.end(), a.qualifiedName()) == skip.end())
            out.append({a.qualifiedName().toString(), a.value().toString()});
    return out;
}

// Byte places in a part's UTF-8 bytes for the reader's places, which count
// the UTF-16 units of the part's text after any byte order mark (the
// reader leaves the mark out). The reader's places only grow, so one walk
// over the bytes serves the whole part.
class BytePlaces {
public:
    explicit BytePlaces(const QByteArray& bytes) : m_bytes(bytes)
    {
        if (bytes.startsWith("\xEF\xBB\xBF"))
            m_byte = 3;
    }
    qsizetype at(qsizetype units)
    {
        const auto* p = reinterpret_cast<const uchar*>(m_bytes.constData());
        const qsizetype size = m_bytes.size();
        while (m_units < units && m_byte < size) {
            const uchar c = p[m_byte];
            const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            m_byte += length;
            m_units += length == 4 ? 2 : 1;
        }
        return std::min(m_byte, size);
    }
    // Where the tag that ends at byte `end` starts: a tag holds no other
    // "<" (an attribute value may not), so the last one before its end.
    qsizetype tagStart(qsizetype end) const { return m_bytes.lastIndexOf('<', end - 1); }

private:
    const QByteArray& m_bytes;
    qsizetype m_byte = 0, m_units = 0;
};

// The shared texts of a part in the plain form a spreadsheet writes them:
// after the declaration, the list's start tag "<sst ...>", then items of
// one text each, "<si><t>Melavegur</t></si>" (the text element perhaps
// keeping its blanks), with nothing between them but blanks, then the
// list's end. Taken straight from the bytes, for the general reader spends
// its time on every letter of a book's largest part. The declaration and
// the start tag go to the general reader, so that they are held to its
// rules. False, and nothing taken, at anything else (a reference, a
// carriage return, a run of formats, a comment, a text past the limit):
// the general reader then reads the part and says what is wrong with it.
bool plainSharedTexts(QByteArrayView bytes, QStringList* out)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    qsizetype at = bytes.indexOf("<sst");
    if (at < 0 || at + 4 >= bytes.size() || !(isBlank(bytes[at + 4]) || bytes[at + 4] == '>'))
        return false;
    // The start tag's end: the first ">" outside its quoted values.
    char quote = 0;
    for (at += 4; at < bytes.size() && (quote || bytes[at] != '>'); ++at)
        if (quote ? bytes[at] == quote : bytes[at] == '"' || bytes[at] == '\'')
            quote = quote ? 0 : bytes[at];
    if (at >= bytes.size())
        return false;
    const qsizetype headEnd = ++at;
    {
        QXmlStreamReader head;
        head.addData(bytes.first(headEnd).toByteArray() + "</sst>");
        while (!head.atEnd())
            head.readNext();
        if (head.hasError() || !readsAsUtf8(bytes))
            return false;
    }
    const auto skipBlanks = [&] {
        while (at < bytes.size() && isBlank(bytes[at]))
            ++at;
    };
    const auto take = [&](QByteArrayView text) {
        if (!bytes.sliced(at).startsWith(text))
            return false;
        at += text.size();
        return true;
    };
    QStringList texts;
    for (;;) {
        skipBlanks();
        if (take("</sst>"))
            break;
        if (!take("<si><t>") && !take("<si><t xml:space=\"preserve\">"))
            return false;
        const qsizetype from = at;
        for (; at < bytes.size() && bytes[at] != '<'; ++at) {
            const auto c = uchar(bytes[at]);
            // Letters the general reader turns into others or refuses.
            if ((c < 0x20 && c != '\t' && c != '\n') || c == '&' ||
                (c == '>' && at - from >= 2 && bytes[at - 1] == ']' && bytes[at - 2] == ']') ||
                (c == 0xEF && at + 2 < bytes.size() && uchar(bytes[at + 1]) == 0xBF &&
                 uchar(bytes[at + 2]) >= 0xBE))
                return false;
        }
        // Bytes that are no UTF-8 the general reader refuses; here they
        // would become replacement letters.
        const QByteArrayView raw = bytes.sliced(from, at - from);
        if (!raw.isValidUtf8())
            return false;
        QString text = QString::fromUtf8(raw);
        if (text.size() > kMaxTextLength || !take("</t></si>"))
            return false;
        texts.append(std::move(text));
    }
    skipBlanks();
    if (at != bytes.size())
        return false;
    *out = std::move(texts);
    return true;
}

// A cell's number. The plain form a spreadsheet writes ("-12.5", "1E-3")
// is read directly; anything else goes through the general reader.
double cellNumber(QStringView s, bool* ok)
{
    char plain[64];
    const qsizetype n = s.size();
    qsizetype i = 0;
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
        const auto [end, fault] = std::from_chars(plain, plain + n, v);
        if (fault == std::errc() && end == plain + n) {
            *ok = true;
            return v;
        }
    }
    return s.toDouble(ok);
}

} // namespace

std::vector<Relationship> Workbook::Data::readRels(const QString& part, WorkbookError* error)
{
    std::vector<Relationship> out;
    const QByteArray* bytes = xmlPart(part, error);
    if (!bytes)
        return out;
    QXmlStreamReader x;
    readPart(x, *bytes);
    while (!x.atEnd()) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("Relationship")) {
            const auto a = x.attributes();
            if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                continue;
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

bool Workbook::Data::parseWorkbook(const std::vector<Relationship>& rels, WorkbookError* error)
{
    const QByteArray* bytes = xmlPart(workbookPart, error);
    if (!bytes)
        return false;
    QXmlStreamReader x;
    readPart(x, *bytes);
    // The book's sheets are the children of the root's list of sheets, and
    // nothing else of that name: the writer writes that list again, and a
    // "sheet" elsewhere (inside a name, say) would come back as one more.
    QStringList path; // the names of the elements the reader stands in
    QHash<int, QString> sheetOfPart; // each sheet's part, by its entry, and the sheet's name
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::EndElement) {
            path.removeLast();
            continue;
        }
        if (t != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = x.name();
        const QString parent = path.value(path.size() - 1);
        path.append(name.toString());
        const auto a = x.attributes();
        if (path.size() == 2 && name == QLatin1String("workbookPr")) {
            date1904 = truthy(a.value(QLatin1String("date1904")));
        } else if (path.size() == 3 && parent == QLatin1String("bookViews") &&
                   name == QLatin1String("workbookView")) {
            activeTab = a.value(QLatin1String("activeTab")).toInt();
        } else if (path.size() == 3 && parent == QLatin1String("sheets") && name == QLatin1String("sheet")) {
            if (qint64(sheets.size()) >= kMaxSheets) {
                *error = tooManySheets();
                return false;
            }
            Sheet s;
            QString rid;
            for (const QXmlStreamAttribute& attr : a) {
                if (attr.qualifiedName() == QLatin1String("name"))
                    s.name = attr.value().toString();
                if (attr.name() == QLatin1String("id") && !attr.namespaceUri().isEmpty())
                    rid = attr.value().toString();
            }
            if (s.name.size() > kMaxSheetNameLength) {
                *error = refused(
                    QStringLiteral("Nafn á flipa í hlutanum %1 í vinnubókinni er of langt: lengra en %2 "
                                   "stafur")
                        .arg(workbookPart, limitText(kMaxSheetNameLength)));
                return false;
            }
            s.attrs = keptAttributes(x, {QLatin1String("name")});
            for (const Relationship& r : rels)
                if (r.id == rid) {
                    s.part = r.target;
                    s.worksheet = r.type.endsWith(QLatin1String("/worksheet"));
                }
            if (s.part.isEmpty() || !has(s.part)) {
                *error = damaged(workbookPart);
                return false;
            }
            // Two sheets on one part would show each other's changes, and
            // a save would write the part twice.
            const auto other = sheetOfPart.constFind(entryIndex(s.part));
            if (other != sheetOfPart.cend()) {
                *error = refused(QStringLiteral("Vinnubókin er skemmd (%1): flipar %2 og %3 eru báðir á þeim hluta")
                                     .arg(s.part, *other, s.name));
                return false;
            }
            sheetOfPart.insert(entryIndex(s.part), s.name);
            sheets.push_back(std::move(s));
        }
    }
    if (x.hasError() || sheets.empty()) {
        *error = damaged(workbookPart);
        return false;
    }
    if (activeTab < 0 || size_t(activeTab) >= sheets.size())
        activeTab = 0;
    return true;
}

bool Workbook::Data::parseStyles(WorkbookError* error)
{
    const QByteArray* bytes = xmlPart(stylesPart, error);
    if (!bytes)
        return false;
    const QString xml = QString::fromUtf8(*bytes);
    QXmlStreamReader x(xml);
    bool inCellXfs = false;
    qsizetype xfStart = -1;
    // The entries of each list (and the lists themselves), counted as they
    // come: a book of millions of formats is refused at the first past
    // what a spreadsheet holds, before it costs the rest of its reading.
    int depth = 0;
    qint64 entries = 0, lists = 0;
    QString list;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 2) {
                list = x.name().toString();
                entries = 0;
            }
            if ((depth == 2 && ++lists > kMaxCellFormats) || (depth == 3 && ++entries > kMaxCellFormats)) {
                *error = tooManyFormats(stylesPart, depth == 2 ? QStringLiteral("styleSheet") : list);
                return false;
            }
            const auto a = x.attributes();
            if (x.name() == QLatin1String("numFmt")) {
                const QStringView code = a.value(QLatin1String("formatCode"));
                if (code.size() > kMaxFormatLength) {
                    *error =
                        formatTooLong(a.value(QLatin1String("numFmtId")).left(10).toString(), stylesPart);
                    return false;
                }
                customFormats[a.value(QLatin1String("numFmtId")).toInt()] = code.toString();
            } else if (x.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && x.name() == QLatin1String("xf") && xfStart < 0) {
                xfStart = tagStart(xml, x.characterOffset());
                xfFormat.push_back(a.value(QLatin1String("numFmtId")).toInt());
            }
        } else if (t == QXmlStreamReader::EndElement) {
            --depth;
            if (x.name() == QLatin1String("cellXfs"))
                inCellXfs = false;
            else if (inCellXfs && x.name() == QLatin1String("xf") && xfStart >= 0) {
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

bool Workbook::Data::parseShared(const QString& part, WorkbookError* error)
{
    const QByteArray* checked = xmlPart(part, error);
    if (!checked)
        return false;
    const QByteArray& bytes = *checked;
    const qint64 texts = countElements(bytes, 's', 'i');
    if (texts > kMaxCells) {
        *error = refused(
            QStringLiteral("Vinnubókin hefur of marga texta: fleiri en %1").arg(limitText(kMaxCells)));
        return false;
    }
    shared.reserve(texts);
    if (plainSharedTexts(bytes, &shared))
        return true;
    QXmlStreamReader x;
    readPart(x, bytes);
    QString current;
    bool inItem = false;
    qint64 item = 0;
    int skipDepth = 0; // inside phonetic runs, which a cell does not show
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (x.name() == QLatin1String("si")) {
                inItem = true;
                ++item;
                current.clear();
            } else if (x.name() == QLatin1String("rPh") || skipDepth) {
                ++skipDepth;
            } else if (inItem && x.name() == QLatin1String("t") &&
                       !appendElementText(x, current, kMaxTextLength)) {
                *error = refused(
                    QStringLiteral("Texti nr. %1 í hlutanum %2 í vinnubókinni er of langur: lengri en "
                                   "%3 stafir")
                        .arg(limitText(item), part, limitText(kMaxTextLength)));
                return false;
            }
        } else if (t == QXmlStreamReader::EndElement) {
            if (skipDepth)
                --skipDepth;
            else if (x.name() == QLatin1String("si")) {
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

// One worksheet's part read into its sheet: the places of the lists the
// writer changes, and every cell of the list of cells.
class Workbook::Data::SheetParser {
public:
    SheetParser(Data& book, Sheet& sheet, WorkbookError* error)
        : m_book(book), m_sheet(sheet), m_error(error), m_places(sheet.xml)
    {
    }

    bool parse()
    {
        const QByteArray& bytes = m_sheet.xml;
        // The cells counted before the sheet is parsed, so that a sheet of
        // millions of cells costs no more than a look at its bytes.
        if (m_book.cellCount + countElements(bytes, 'c') > kMaxCells) {
            *m_error = tooManyCells();
            return false;
        }
        // Read as UTF-8 whatever encoding the part's declaration names, as
        // every other part is read; the places the reader gives count the
        // units of its text, and are kept as places in the bytes.
        readPart(m_x, bytes);
        while (!m_x.atEnd()) {
            const auto t = m_x.readNext();
            if (t == QXmlStreamReader::EndElement)
                endElement();
            else if (t == QXmlStreamReader::StartElement && !startElement())
                return false;
        }
        return finish();
    }

private:
    // The worksheet's own children are at depth 2, its rows at 3 and their
    // cells at 4; a row or cell elsewhere is no cell of the sheet.
    bool inCellList() const { return m_dataCount == 1; }

    // Where the start tag just read begins and ends.
    Span spanHere()
    {
        Span s;
        s.tagEnd = m_places.at(m_x.characterOffset());
        s.start = m_places.tagStart(s.tagEnd);
        return s;
    }

    // The end of a list closes its span.
    void closeSpan(Span& s)
    {
        s.end = m_places.at(m_x.characterOffset());
        s.closeStart = s.end == s.tagEnd ? s.end : m_places.tagStart(s.end);
    }

    void endElement()
    {
        if (m_depth == 2 && m_x.name() == QLatin1String("sheetData"))
            closeSpan(m_sheet.dataSpan);
        else if (m_depth == 2 && m_x.name() == QLatin1String("cols") && m_sheet.colsSpan.end < 0)
            closeSpan(m_sheet.colsSpan);
        --m_depth;
    }

    bool startElement()
    {
        ++m_depth;
        const QXmlStreamAttributes a = m_x.attributes();
        const QStringView name = m_x.name();
        if (m_depth == 2 && name == QLatin1String("sheetData")) {
            if (++m_dataCount == 1) {
                m_sheet.dataSpan = spanHere();
                m_sheet.dataPrefix = m_x.prefix().toString();
            }
        } else if (m_depth == 2 && name == QLatin1String("cols")) {
            if (!m_sheet.colsSpan.found())
                m_sheet.colsSpan = spanHere();
        } else if (m_depth == 3 && name == QLatin1String("sheetView") && !m_sheet.viewSpan.found()) {
            m_sheet.viewSpan = spanHere();
            m_sheet.viewSpan.end = m_sheet.viewSpan.closeStart = m_sheet.viewSpan.tagEnd;
            m_sheet.tabSelected = truthy(a.value(QLatin1String("tabSelected")));
        } else if (m_depth == 3 && name == QLatin1String("col") && m_sheet.colsSpan.found() &&
                   m_sheet.colsSpan.end < 0) {
            return readColumn(a);
        } else if (m_depth == 3 && inCellList() && name == QLatin1String("row")) {
            return readRow(a);
        } else if (m_depth == 4 && inCellList() && name == QLatin1String("c")) {
            return readCell(a);
        } else if (m_depth >= 3 && inCellList() && m_sheet.dataSpan.end < 0) {
            // Anything else in the list of cells is no cell.
            m_x.skipCurrentElement();
            --m_depth;
        }
        return true;
    }

    bool readColumn(const QXmlStreamAttributes& a)
    {
        ColRange r;
        r.min = a.value(QLatin1String("min")).toInt();
        r.max = a.value(QLatin1String("max")).toInt();
        if (r.min < 1 || r.max < r.min || r.max > kWorkbookMaxColumns) {
            *m_error = damaged(m_sheet.part);
            return false;
        }
        r.attrs = keptAttributes(m_x, {QLatin1String("min"), QLatin1String("max")});
        m_sheet.cols.push_back(std::move(r));
        return true;
    }

    bool readRow(const QXmlStreamAttributes& a)
    {
        const QStringView r = a.value(QLatin1String("r"));
        m_row = r.isEmpty() ? m_row + 1 : r.toInt();
        m_col = 0;
        if (m_row < 1 || m_row > kWorkbookMaxRows) {
            *m_error = refused(QStringLiteral("Lína %1 er utan við blaðið").arg(r.toString()));
            return false;
        }
        QString attrs;
        for (const auto& [attr, value] : keptAttributes(m_x, {QLatin1String("r"), QLatin1String("spans")}))
            attrs += QLatin1Char(' ') + attr + QStringLiteral("=\"") + escapeXml(value) + QLatin1Char('"');
        if (!attrs.isEmpty())
            m_sheet.rowAttrs[m_row] = attrs;
        return true;
    }

    // A cell's place: its reference when it has one, else the next column.
    bool placeCell(const QXmlStreamAttributes& a)
    {
        if (m_row == 0)
            m_row = 1;
        const QStringView ref = a.value(QLatin1String("r"));
        if (ref.isEmpty()) {
            ++m_col;
        } else {
            int r = 0;
            if (!Workbook::parseCellReference(ref, &r, &m_col) || r != m_row) {
                *m_error = refused(QStringLiteral("Ógilt hólf %1 á flipanum %2").arg(ref.toString(), m_sheet.name));
                return false;
            }
        }
        if (m_col < 1 || m_col > kWorkbookMaxColumns) {
            *m_error = refused(QStringLiteral("Dálkur utan við blaðið á flipanum %1").arg(m_sheet.name));
            return false;
        }
        return true;
    }

    bool tooLongCell()
    {
        *m_error = cellTextTooLong(m_row, m_col, m_sheet.name);
        return false;
    }

    bool readCell(const QXmlStreamAttributes& a)
    {
        const qsizetype tagEnd = m_places.at(m_x.characterOffset());
        if (!placeCell(a))
            return false;
        StoredCell c;
        c.referenced = !a.value(QLatin1String("r")).isEmpty();
        const QStringView s = a.value(QLatin1String("s"));
        c.style = s.isEmpty() ? -1 : s.toInt();
        bool hasV = false;
        if (!readCellChildren(c, hasV))
            return false;
        // A damaged part ends the reading; the end says so.
        if (m_x.hasError())
            return true;
        if (m_v.size() > kMaxTextLength)
            return tooLongCell();
        if (!cellValue(c, a.value(QLatin1String("t")), hasV))
            return false;
        c.held = StoredCell::Held::InPart;
        c.partStart = m_places.tagStart(tagEnd);
        c.partEnd = m_places.at(m_x.characterOffset());
        --m_depth; // the cell's end was read with it
        if (++m_book.cellCount > kMaxCells) {
            *m_error = tooManyCells();
            return false;
        }
        // Cells come in order: each goes on at the end without a search.
        const std::pair at(m_row, m_col);
        if (m_sheet.cells.empty() || m_sheet.cells.crbegin()->first < at)
            m_sheet.cells.emplace_hint(m_sheet.cells.end(), at, std::move(c));
        else
            m_sheet.cells[at] = std::move(c);
        return true;
    }

    // The cell's children, up to its end: its value into m_v, its formula
    // into `c`.
    bool readCellChildren(StoredCell& c, bool& hasV)
    {
        m_v.resize(0);
        while (!m_x.atEnd()) {
            const auto t = m_x.readNext();
            if (t == QXmlStreamReader::EndElement && m_x.name() == QLatin1String("c"))
                break;
            if (t != QXmlStreamReader::StartElement)
                continue;
            if (m_x.name() == QLatin1String("v")) {
                m_v.resize(0);
                if (!appendElementText(m_x, m_v, kMaxTextLength))
                    return tooLongCell();
                hasV = true;
            } else if (m_x.name() == QLatin1String("f")) {
                if (!readFormula(c))
                    return false;
            } else if (m_x.name() == QLatin1String("is")) {
                if (!readInlineText())
                    return tooLongCell();
                hasV = true;
            } else {
                m_x.skipCurrentElement();
            }
        }
        return true;
    }

    bool readFormula(StoredCell& c)
    {
        const QXmlStreamAttributes fa = m_x.attributes();
        bool isShared = false;
        const int si = fa.value(QLatin1String("si")).toInt(&isShared);
        isShared = isShared && fa.value(QLatin1String("t")) == QLatin1String("shared");
        c.value.formula.clear();
        if (!appendElementText(m_x, c.value.formula, kMaxFormulaLength)) {
            *m_error = formulaTooLong(m_row, m_col, m_sheet.name);
            return false;
        }
        if (!isShared)
            return true;
        Sheet::SharedFormula& g = m_sheet.sharedFormulas[si];
        if (!c.value.formula.isEmpty() && g.master.first == 0) {
            g.master = {m_row, m_col};
            g.formula = c.value.formula;
        } else if (c.value.formula.isEmpty()) {
            g.followers.emplace_back(m_row, m_col);
            c.sharedFollower = si;
        }
        return true;
    }

    // An inline text's runs into m_v, without the phonetic runs a cell does
    // not show. False when the text is too long.
    bool readInlineText()
    {
        int inner = 1, skip = 0;
        while (inner > 0 && !m_x.atEnd()) {
            const auto t = m_x.readNext();
            if (t == QXmlStreamReader::StartElement) {
                if (m_x.name() == QLatin1String("rPh") || skip) {
                    ++skip;
                    ++inner;
                } else if (m_x.name() == QLatin1String("t")) {
                    if (!appendElementText(m_x, m_v, kMaxTextLength))
                        return false;
                } else {
                    ++inner;
                }
            } else if (t == QXmlStreamReader::EndElement) {
                if (skip)
                    --skip;
                --inner;
            }
        }
        return true;
    }

    // The cell's value by its type.
    bool cellValue(StoredCell& c, QStringView type, bool hasV)
    {
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int i = QStringView(m_v).trimmed().toInt(&ok);
            if (!ok || i < 0 || i >= m_book.shared.size()) {
                *m_error = damaged(m_sheet.part);
                return false;
            }
            c.value.type = WorkbookCell::Type::Text;
            c.value.text = m_book.shared.at(i);
        } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr")) {
            c.value.type = hasV ? WorkbookCell::Type::Text : WorkbookCell::Type::Empty;
            c.value.text = m_v;
        } else if (type == QLatin1String("b")) {
            c.value.type = hasV ? WorkbookCell::Type::Boolean : WorkbookCell::Type::Empty;
            c.value.number = truthy(QStringView(m_v).trimmed()) ? 1 : 0;
        } else if (type == QLatin1String("e")) {
            c.value.type = WorkbookCell::Type::Error;
            c.value.text = m_v;
        } else if (type == QLatin1String("d")) {
            const QDateTime dt = QDateTime::fromString(m_v.trimmed(), Qt::ISODate);
            if (dt.isValid()) {
                c.value.type = WorkbookCell::Type::Number;
                c.value.number = workbookDateSerial(dt, m_book.date1904);
            }
        } else if (hasV && !QStringView(m_v).trimmed().isEmpty()) {
            bool ok = false;
            c.value.number = cellNumber(QStringView(m_v).trimmed(), &ok);
            if (!ok) {
                *m_error = damaged(m_sheet.part);
                return false;
            }
            // "inf" and "nan" read as numbers, but no spreadsheet holds
            // them, and no number format could show them.
            if (!std::isfinite(c.value.number)) {
                *m_error = refused(QStringLiteral("Hólf %1 á flipanum %2 hefur ekki tölu heldur %3")
                                       .arg(Workbook::cellReference(m_row, m_col), m_sheet.name,
                                            QStringView(m_v).trimmed().left(20).toString()));
                return false;
            }
            c.value.type = WorkbookCell::Type::Number;
        }
        return true;
    }

    bool finish()
    {
        // A worksheet holds its cells in one list; without it (or with two)
        // the cells written could not go where a spreadsheet looks for them.
        if (m_x.hasError() || m_dataCount != 1 || !WORKBOOK_RULE(m_sheet.dataSpan.within(m_sheet.xml.size()))) {
            *m_error = damaged(m_sheet.part);
            return false;
        }
        // A follower of a formula no cell holds keeps no formula.
        for (auto g = m_sheet.sharedFormulas.begin(); g != m_sheet.sharedFormulas.end();) {
            if (g->second.master.first != 0) {
                ++g;
                continue;
            }
            for (const auto& f : g->second.followers)
                m_sheet.cells[f].sharedFollower = -1;
            g = m_sheet.sharedFormulas.erase(g);
        }
        return true;
    }

    Data& m_book;
    Sheet& m_sheet;
    WorkbookError* m_error;
    BytePlaces m_places;
    QXmlStreamReader m_x;
    int m_depth = 0, m_row = 0, m_col = 0, m_dataCount = 0;
    QString m_v; // a cell's value, its room kept from cell to cell
};

bool Workbook::Data::parseSheet(Sheet& sheet, WorkbookError* error)
{
    if (!sheet.worksheet) {
        const int entry = entryIndex(sheet.part);
        sheet.xml = entry < 0 ? QByteArray() : entries[size_t(entry)].data;
        return true;
    }
    const QByteArray* bytes = xmlPart(sheet.part, error);
    if (!bytes)
        return false;
    sheet.xml = *bytes;
    return SheetParser(*this, sheet, error).parse();
}

bool Workbook::Data::parse(WorkbookError* error)
{
    // The parts named as XML are each looked over before any is parsed: a
    // part whose shape is past the limits refuses the book before it costs
    // the parser's time. Every other part the reader parses, whatever its
    // name, is looked over where it is parsed (xmlPart).
    for (Entry& e : entries)
        if ((e.name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) ||
             e.name.endsWith(QLatin1String(".rels"), Qt::CaseInsensitive)) &&
            !checkXml(e, error))
            return false;
    // The package's own relationships name the workbook part, and the
    // properties whose title list the writer changes with a sheet's name.
    workbookPart = QStringLiteral("xl/workbook.xml");
    for (const Relationship& r : readRels(QStringLiteral("_rels/.rels"), error))
        if (r.type.endsWith(QLatin1String("/officeDocument")))
            workbookPart = r.target;
        else if (r.type.endsWith(QLatin1String("/extended-properties")) && !*error &&
                 !xmlPart(r.target, error))
            return false;
    if (*error)
        return false;
    if (!has(workbookPart)) {
        *error = refused(QStringLiteral("Skráin er ekki vinnubók"));
        return false;
    }
    const std::vector<Relationship> rels = readRels(relsOf(workbookPart), error);
    if (*error)
        return false;
    for (const Relationship& r : rels) {
        if (r.type.endsWith(QLatin1String("/styles")) && has(r.target))
            stylesPart = r.target;
        else if (r.type.endsWith(QLatin1String("/sharedStrings")) && has(r.target) &&
                 !parseShared(r.target, error))
            return false;
    }
    if (!parseWorkbook(rels, error))
        return false;
    if (stylesPart.isEmpty()) {
        // A book without formats gets the plain ones the first time it needs them.
        stylesPart = dirOf(workbookPart) + QStringLiteral("/styles.xml");
        put(stylesPart, newStyles());
        std::vector<Relationship> all = rels;
        all.push_back({QStringLiteral("rIdKorvaleStyles"), kStylesType, stylesPart});
        for (Relationship& r : all)
            r.target.prepend(QLatin1Char('/'));
        put(relsOf(workbookPart), relationships(all));
        QString types = text(QStringLiteral("[Content_Types].xml"));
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

} // namespace workbook
