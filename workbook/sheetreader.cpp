// The sheet reader: a book's parts taken apart into sheets, cells, shared
// texts and styles, as the file holds them.
#include "workbook/bookdata.h"
#include "workbook/zipcontainer.h"

#include <QDateTime>
#include <QDir>
#include <QXmlStreamReader>

#include <charconv>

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
void appendElementText(QXmlStreamReader& x, QString& out)
{
    for (;;) {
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

WorkbookError tooManyCells()
{
    return refused(QStringLiteral("Vinnubókin hefur of mörg hólf: fleiri en %1").arg(limitText(kMaxCells)));
}

// `where` names the cell, with a blank before it.
WorkbookError tooLong(const QString& where)
{
    return refused(QStringLiteral("Texti í hólfi%1 er of langur: lengri en %2 stafir")
                       .arg(where, limitText(kMaxTextLength)));
}

} // namespace

bool Workbook::Data::readZip(const QByteArray& bytes, WorkbookError* error)
{
    std::vector<ZipPart> parts;
    if (!unzipParts(bytes, &parts, error))
        return false;
    entries.reserve(parts.size());
    // A name that comes twice is taken the first time.
    for (ZipPart& p : parts)
        if (!has(p.name)) {
            index.insert(p.name.toLower(), int(entries.size()));
            entries.push_back({p.name, std::move(p.data)});
        }
    return true;
}

std::vector<Relationship> Workbook::Data::readRels(const QString& part, WorkbookError* error) const
{
    std::vector<Relationship> out;
    QXmlStreamReader x(text(part));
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
            for (const QXmlStreamAttribute& attr : a) {
                if (attr.qualifiedName() == QLatin1String("name"))
                    s.name = attr.value().toString();
                else
                    s.attrs.append({attr.qualifiedName().toString(), attr.value().toString()});
                if (attr.name() == QLatin1String("id") && !attr.namespaceUri().isEmpty())
                    rid = attr.value().toString();
            }
            for (const Relationship& r : rels)
                if (r.id == rid) {
                    s.part = r.target;
                    s.worksheet = r.type.endsWith(QLatin1String("/worksheet"));
                }
            if (s.part.isEmpty() || !has(s.part)) {
                *error = damaged(workbookPart);
                return false;
            }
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
                xfStart = tagStart(xml, x.characterOffset());
                xfFormat.push_back(a.value(QLatin1String("numFmtId")).toInt());
            }
        } else if (t == QXmlStreamReader::EndElement) {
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
    if (countElements(entries[size_t(entryIndex(part))].data, 's', 'i') > kMaxCells) {
        *error = refused(
            QStringLiteral("Vinnubókin hefur of marga texta: fleiri en %1").arg(limitText(kMaxCells)));
        return false;
    }
    QXmlStreamReader x(text(part));
    QString current;
    bool inItem = false;
    int skipDepth = 0; // inside phonetic runs, which a cell does not show
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (x.name() == QLatin1String("si")) {
                inItem = true;
                current.clear();
            } else if (x.name() == QLatin1String("rPh") || skipDepth) {
                ++skipDepth;
            } else if (inItem && x.name() == QLatin1String("t")) {
                appendElementText(x, current);
                if (current.size() > kMaxTextLength) {
                    *error = tooLong(QString());
                    return false;
                }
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

bool Workbook::Data::parseSheet(Sheet& sheet, WorkbookError* error)
{
    const int entry = entryIndex(sheet.part);
    const QByteArray bytes = entry < 0 ? QByteArray() : entries[size_t(entry)].data;
    sheet.xml = bytes;
    if (!sheet.worksheet)
        return true;
    // The cells counted before the sheet is parsed, so that a sheet of
    // millions of cells costs no more than a look at its bytes.
    if (cellCount + countElements(bytes, 'c') > kMaxCells) {
        *error = tooManyCells();
        return false;
    }
    // Read as UTF-8 whatever encoding the part's declaration names, as every
    // other part is read and as the cells are written back in place: the
    // offsets count the characters of that text.
    QXmlStreamReader x(QString::fromUtf8(bytes));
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
            sheet.tabSelected = truthy(a.value(QLatin1String("tabSelected")));
            firstView = false;
        } else if (inCols && name == QLatin1String("col")) {
            ColRange r;
            r.min = a.value(QLatin1String("min")).toInt();
            r.max = a.value(QLatin1String("max")).toInt();
            if (r.min < 1 || r.max < r.min || r.max > kWorkbookMaxColumns) {
                *error = damaged(sheet.part);
                return false;
            }
            for (const QXmlStreamAttribute& attr : a)
                if (attr.qualifiedName() != QLatin1String("min") &&
                    attr.qualifiedName() != QLatin1String("max"))
                    r.attrs.append({attr.qualifiedName().toString(), attr.value().toString()});
            sheet.cols.push_back(std::move(r));
        } else if (inData && name == QLatin1String("row")) {
            const QStringView r = a.value(QLatin1String("r"));
            row = r.isEmpty() ? row + 1 : r.toInt();
            col = 0;
            if (row < 1 || row > kWorkbookMaxRows) {
                *error = refused(QStringLiteral("Lína %1 er utan við blaðið").arg(r.toString()));
                return false;
            }
            QString attrs;
            for (const QXmlStreamAttribute& attr : a)
                if (attr.qualifiedName() != QLatin1String("r") &&
                    attr.qualifiedName() != QLatin1String("spans"))
                    attrs += QLatin1Char(' ') + attr.qualifiedName().toString() + QStringLiteral("=\"") +
                             escapeXml(attr.value().toString()) + QLatin1Char('"');
            if (!attrs.isEmpty())
                sheet.rowAttrs[row] = attrs;
        } else if (inData && name == QLatin1String("c")) {
            const qsizetype tagEnd = x.characterOffset();
            if (row == 0)
                row = 1;
            const QStringView ref = a.value(QLatin1String("r"));
            if (ref.isEmpty()) {
                ++col;
            } else {
                int r = 0;
                if (!Workbook::parseCellReference(ref, &r, &col) || r != row) {
                    *error = refused(
                        QStringLiteral("Ógilt hólf %1 á flipanum %2").arg(ref.toString(), sheet.name));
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
            v.resize(0);
            bool hasV = false;
            // The cell's children, up to its end.
            while (!x.atEnd()) {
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
                    const QXmlStreamAttributes fa = x.attributes();
                    bool isShared = false;
                    const int si = fa.value(QLatin1String("si")).toInt(&isShared);
                    isShared = isShared && fa.value(QLatin1String("t")) == QLatin1String("shared");
                    c.value.formula = x.readElementText();
                    if (isShared) {
                        Sheet::SharedFormula& g = sheet.sharedFormulas[si];
                        if (!c.value.formula.isEmpty() && g.master.first == 0)
                            g.master = {row, col};
                        else if (c.value.formula.isEmpty())
                            g.followers.emplace_back(row, col);
                    }
                    if (c.value.formula.isEmpty())
                        c.value.formula = QStringLiteral(" "); // a shared formula's follower
                } else if (x.name() == QLatin1String("is")) {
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
            if (x.hasError())
                break;
            if (v.size() > kMaxTextLength) {
                *error = tooLong(
                    QStringLiteral(" %1 á flipanum %2").arg(Workbook::cellReference(row, col), sheet.name));
                return false;
            }
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int i = QStringView(v).trimmed().toInt(&ok);
                if (!ok || i < 0 || i >= shared.size()) {
                    *error = damaged(sheet.part);
                    return false;
                }
                c.value.type = WorkbookCell::Type::Text;
                c.value.text = shared.at(i);
            } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr")) {
                c.value.type = hasV ? WorkbookCell::Type::Text : WorkbookCell::Type::Empty;
                c.value.text = v;
            } else if (type == QLatin1String("b")) {
                c.value.type = hasV ? WorkbookCell::Type::Boolean : WorkbookCell::Type::Empty;
                c.value.number = truthy(QStringView(v).trimmed()) ? 1 : 0;
            } else if (type == QLatin1String("e")) {
                c.value.type = WorkbookCell::Type::Error;
                c.value.text = v;
            } else if (type == QLatin1String("d")) {
                const QDateTime dt = QDateTime::fromString(v.trimmed(), Qt::ISODate);
                if (dt.isValid()) {
                    c.value.type = WorkbookCell::Type::Number;
                    c.value.number = workbookDateSerial(dt, date1904);
                }
            } else if (hasV && !QStringView(v).trimmed().isEmpty()) {
                bool ok = false;
                c.value.number = cellNumber(QStringView(v).trimmed(), &ok);
                if (!ok) {
                    *error = damaged(sheet.part);
                    return false;
                }
                c.value.type = WorkbookCell::Type::Number;
            }
            c.rawTagEnd = tagEnd;
            c.rawEnd = x.characterOffset();
            if (++cellCount > kMaxCells) {
                *error = tooManyCells();
                return false;
            }
            // Cells come in order: each goes on at the end without a search.
            const std::pair at(row, col);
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
    for (const Relationship& r : readRels(QStringLiteral("_rels/.rels"), error))
        if (r.type.endsWith(QLatin1String("/officeDocument")))
            workbookPart = r.target;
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
