// The checks a part of a book passes before any reader parses it: its
// encoding (UTF-8, or UTF-16 made UTF-8) and the shape of its XML, looked
// at over its bytes, once for each part, whatever the part is named.
#include "workbook/bookdata.h"
#include "workbook/zipcontainer.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace workbook {

using namespace detail;

// Whether the reader may take the part's bytes as they are and read them as
// UTF-8: when their declaration names no encoding or UTF-8, and their first
// bytes could not pass for UTF-16 or UTF-32 (which the reader would guess
// from a "<" beside a zero byte). Any other part that passed the checks
// (one whose declaration names UTF-16 over bytes of UTF-8, or an encoding
// that reads plain ASCII as itself over plain ASCII) is given to the
// reader as the text its bytes make, so that it too is read as the UTF-8
// it is.
bool detail::readsAsUtf8(QByteArrayView b)
{
    if (b.startsWith("\xEF\xBB\xBF"))
        b = b.sliced(3);
    if (b.first(std::min<qsizetype>(4, b.size())).contains('\0'))
        return false;
    if (!b.startsWith("<?xml"))
        return true;
    const qsizetype close = b.indexOf("?>");
    const QByteArrayView declaration = b.first(close < 0 ? b.size() : close);
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return true;
    if (declaration.indexOf("encoding", at + 1) >= 0)
        return false;
    // The value as a spreadsheet writes it, quoted either way.
    const QByteArrayView value = declaration.sliced(at + 8);
    const QByteArrayView quoted = value.first(std::min<qsizetype>(8, value.size()));
    return quoted.compare("=\"UTF-8\"", Qt::CaseInsensitive) == 0 ||
           quoted.compare("='UTF-8'", Qt::CaseInsensitive) == 0;
}

// The part's bytes given to the new reader `x`, read as UTF-8. The bytes
// themselves where they may be: a part of megabytes is then not made into
// text and back into bytes before the reader takes it.
void detail::readPart(QXmlStreamReader& x, const QByteArray& bytes)
{
    if (readsAsUtf8(bytes))
        x.addData(bytes);
    else
        x.addData(QString::fromUtf8(bytes));
}

namespace {

WorkbookError declarationFault(const QString& part)
{
    return refused(QStringLiteral("Hlutinn %1 í vinnubókinni hefur skjalgerðarlýsingu (<!DOCTYPE>), "
                                  "sem vinnubók hefur aldrei")
                       .arg(part));
}

WorkbookError encodingFault(const QString& part)
{
    return refused(QStringLiteral("Hlutinn %1 í vinnubókinni er hvorki í UTF-8 né UTF-16").arg(part));
}

WorkbookError declaredEncodingFault(const QString& part, const QString& encoding)
{
    return refused(QStringLiteral("Hlutinn %1 í vinnubókinni er hvorki í UTF-8 né UTF-16: hann segist vera í %2")
                       .arg(part, encoding.left(40)));
}

// The value of a declaration's encoding, quoted either way.
const QRegularExpression& encodingPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(encoding\s*=\s*("[^"]*"|'[^']*'))"));
    return pattern;
}

// Where the part's declaration names its encoding: the value's place in
// the bytes, with its quotes; none when it names none.
std::optional<std::pair<qsizetype, qsizetype>> encodingPlace(QByteArrayView b)
{
    const qsizetype mark = b.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    b = b.sliced(mark);
    if (!b.startsWith("<?xml"))
        return std::nullopt;
    // No longer than the run of an instruction the reader takes.
    const QByteArrayView head = b.first(std::min<qsizetype>(b.size(), kMaxRunBytes));
    const qsizetype close = head.indexOf("?>");
    const QString declaration = QString::fromLatin1(close < 0 ? head : head.first(close));
    const QRegularExpressionMatch m = encodingPattern().match(declaration);
    if (!m.hasMatch())
        return std::nullopt;
    return std::pair(mark + m.capturedStart(1), m.capturedLength(1));
}

// Whether a part declared in `encoding` reads as the same letters here as
// in a reader that follows its declaration: UTF-8 and UTF-16 (whose bytes
// were made UTF-8) always; an encoding in which the letters of plain ASCII
// are themselves (ISO-8859, the Windows code pages) when its bytes are
// plain ASCII. UTF-7 is no such encoding: its "+" begins other letters.
bool readsAlike(const QString& encoding, QByteArrayView bytes)
{
    const QString e = encoding.trimmed().toLower();
    for (const char* own : {"utf-8", "utf8", "utf-16", "utf16", "utf-16le", "utf-16be"})
        if (e == QLatin1String(own))
            return true;
    bool asciiAlike = false;
    for (const char* family : {"iso-8859-", "iso8859-", "iso_8859-", "windows-125", "cp125"})
        asciiAlike = asciiAlike || e.startsWith(QLatin1String(family));
    for (const char* name : {"us-ascii", "ascii", "latin1", "latin-1", "iso-latin-1"})
        asciiAlike = asciiAlike || e == QLatin1String(name);
    return asciiAlike && std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

// The byte order of a part in UTF-16: by its byte order mark, or by the
// "<?" its declaration begins with. None for any other part.
std::optional<QStringConverter::Encoding> utf16Order(QByteArrayView b)
{
    if (b.startsWith("\xFE\xFF") || b.startsWith(QByteArrayView("\0<\0?", 4)))
        return QStringConverter::Utf16BE;
    // FF FE 00 00 marks UTF-32.
    if ((b.startsWith("\xFF\xFE") && !b.startsWith(QByteArrayView("\xFF\xFE\0\0", 4))) ||
        b.startsWith(QByteArrayView("<\0?\0", 4)))
        return QStringConverter::Utf16LE;
    return std::nullopt;
}

// A UTF-16 part made UTF-8, its declaration saying so, as the reader
// takes its parts and the writer keeps them; false for bytes that are no
// UTF-16.
bool madeUtf8(QByteArray& bytes, QStringConverter::Encoding order)
{
    QStringDecoder decoder(order);
    const qsizetype mark = bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xFF\xFE") ? 2 : 0;
    if ((bytes.size() - mark) % 2 != 0)
        return false;
    QString text = decoder.decode(QByteArrayView(bytes).sliced(mark));
    if (decoder.hasError() || !QStringView(text).isValidUtf16())
        return false;
    if (text.startsWith(QLatin1String("<?xml"))) {
        const qsizetype close = text.indexOf(QLatin1String("?>"));
        const QRegularExpressionMatch m = encodingPattern().match(QStringView(text).first(close < 0 ? 0 : close));
        if (m.hasMatch())
            text.replace(m.capturedStart(1), m.capturedLength(1), QStringLiteral("\"UTF-8\""));
    }
    bytes = text.toUtf8();
    return true;
}

} // namespace

WorkbookError detail::partShapeFault(const QString& part, QByteArrayView xml)
{
    PartShape shape(part);
    if (WorkbookError fault = shape.add(xml))
        return fault;
    return shape.finish();
}

WorkbookError PartShape::fail(WorkbookError fault)
{
    m_fault = std::move(fault);
    return m_fault;
}

// The first bytes of markup, "<" and what follows it, tell what it is: a
// comment, a section of characters, an instruction, an end tag, a start
// tag, or a document type declaration, which is refused. False while they
// cannot tell yet.
bool PartShape::markupDecided()
{
    const QByteArrayView head(m_head, m_headSize);
    const auto opens = [&head](QByteArrayView text) {
        return text.startsWith(head) && head.size() < text.size();
    };
    if (head.size() < 2 || opens("<!--") || opens("<![CDATA["))
        return false;
    m_closing = 0;
    if (head.startsWith("<!--")) {
        m_in = In::Comment;
    } else if (head.startsWith("<![CDATA[")) {
        m_in = In::Section;
    } else if (head.startsWith("<?")) {
        m_in = In::Instruction;
    } else if (head.startsWith("<!")) {
        // Only a document type declaration begins so; its entities are
        // what would expand past the limits.
        fail(declarationFault(m_part));
    } else if (head.startsWith("</")) {
        m_depth = std::max<qint64>(0, m_depth - 1);
        m_in = In::EndTag;
    } else {
        // A start tag: its bytes count from its "<".
        m_in = In::StartTag;
        m_tagBytes = 1;
        m_attributes = 0;
        m_quote = 0;
        m_last = '<';
        startTagByte(head.at(1));
    }
    return true;
}

// One more byte of a start tag: its attributes are counted by their "="
// outside the quoted values, and its bytes up to its ">" (a "<" ends it
// too, and begins the next markup). False at a fault.
bool PartShape::startTagByte(char c)
{
    if (++m_tagBytes > kMaxTagBytes + 1) {
        fail(refused(QStringLiteral("Merki í hlutanum %1 í vinnubókinni er of langt: lengra en %2 bæti")
                         .arg(m_part, limitText(kMaxTagBytes))));
        return false;
    }
    if (m_quote) {
        if (c == m_quote)
            m_quote = 0;
    } else if (c == '"' || c == '\'') {
        m_quote = c;
    } else if (c == '=') {
        if (++m_attributes > kMaxAttributes) {
            fail(refused(QStringLiteral("Merki í hlutanum %1 í vinnubókinni hefur of marga eiginleika: "
                                        "fleiri en %2")
                             .arg(m_part, limitText(kMaxAttributes))));
            return false;
        }
    } else if (c == '>') {
        m_in = In::Text;
        if (m_last != '/' && ++m_depth > kMaxDepth) {
            fail(refused(
                QStringLiteral("Einingar í hlutanum %1 í vinnubókinni liggja of djúpt hver í annarri: "
                               "dýpra en %2")
                    .arg(m_part, limitText(kMaxDepth))));
            return false;
        }
    } else if (c == '<') {
        m_in = In::Markup;
        m_head[0] = '<';
        m_headSize = 1;
    }
    m_last = c;
    return true;
}

// The end of a comment, a section of characters or an instruction: text
// follows, a run of its own.
void PartShape::endRun()
{
    m_longestRun = std::max(m_longestRun, m_run);
    m_run = 0;
    m_in = In::Text;
}

WorkbookError PartShape::add(QByteArrayView bytes)
{
    if (m_fault)
        return m_fault;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        switch (m_in) {
        case In::Text: {
            const char* const from = p;
            p = static_cast<const char*>(std::memchr(p, '<', size_t(end - p)));
            m_run += (p ? p : end) - from;
            if (!p)
                return {};
            m_longestRun = std::max(m_longestRun, m_run);
            m_run = 0;
            m_in = In::Markup;
            m_head[0] = '<';
            m_headSize = 1;
            ++p;
            break;
        }
        case In::Markup:
            m_head[m_headSize++] = *p++;
            if (markupDecided() && m_fault)
                return m_fault;
            break;
        case In::Comment:
        case In::Section: {
            // Up to "-->" or "]]>": two of the mark, then ">".
            const char mark = m_in == In::Comment ? '-' : ']';
            const char c = *p++;
            ++m_run;
            if (c == '>' && m_closing == 2)
                endRun();
            else
                m_closing = c == mark ? std::min(m_closing + 1, 2) : 0;
            break;
        }
        case In::Instruction: {
            const char c = *p++;
            ++m_run;
            if (c == '>' && m_closing == 1)
                endRun();
            else
                m_closing = c == '?' ? 1 : 0;
            break;
        }
        case In::EndTag:
            p = static_cast<const char*>(std::memchr(p, '>', size_t(end - p)));
            if (!p)
                return {};
            ++p;
            m_in = In::Text;
            break;
        case In::StartTag:
            if (!startTagByte(*p++))
                return m_fault;
            break;
        }
    }
    return {};
}

WorkbookError PartShape::finish()
{
    if (m_fault)
        return m_fault;
    // Markup the part ends in: only "<!" and what could begin a comment or
    // a section is refused (as a declaration); anything else is left to
    // the parser, which says the part is damaged.
    if (m_in == In::Markup && m_headSize >= 2 && m_head[1] == '!')
        return fail(declarationFault(m_part));
    return {};
}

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

bool Workbook::Data::checkXml(Entry& e, WorkbookError* error)
{
    if (e.checked)
        return true;
    // A part is changed in place by its places in its UTF-8 bytes, and
    // written back as those bytes: one in UTF-16 is made UTF-8 first, and
    // one in any other encoding (or with a zero byte, which no XML holds)
    // is refused, for its letters would not be the ones it was written with.
    // So is one whose declaration names another encoding, whatever its
    // bytes, but where they read alike in both: a reader that follows the
    // declaration would show other letters than this one.
    const std::optional<QStringConverter::Encoding> order = utf16Order(e.data);
    if ((order && !madeUtf8(e.data, *order)) || !e.data.isValidUtf8() || e.data.contains('\0')) {
        *error = encodingFault(e.name);
        return false;
    }
    if (const auto place = encodingPlace(e.data)) {
        const QString declared = QString::fromLatin1(e.data.sliced(place->first + 1, place->second - 2));
        // The mark of UTF-8 before the declaration aside: plain ASCII after it reads alike.
        const QByteArrayView bytes(e.data);
        if (!readsAlike(declared, bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes)) {
            *error = declaredEncodingFault(e.name, declared);
            return false;
        }
        // Plain ASCII is UTF-8 as well: so declared, a cell written into
        // the part later is read back as the letter it is.
        if (!declared.startsWith(QLatin1String("utf"), Qt::CaseInsensitive))
            e.data.replace(place->first, place->second, "\"UTF-8\"");
    }
    PartShape shape(e.name);
    if ((*error = shape.add(e.data)) || (*error = shape.finish()))
        return false;
    e.longestRun = shape.longestRun();
    e.checked = true;
    return true;
}

const QByteArray* Workbook::Data::xmlPart(const QString& name, WorkbookError* error)
{
    static const QByteArray none;
    const int i = entryIndex(name);
    if (i < 0)
        return &none;
    Entry& e = entries[size_t(i)];
    if (!checkXml(e, error))
        return nullptr;
    if (e.longestRun > kMaxRunBytes) {
        *error = runTooLong(e.name);
        return nullptr;
    }
    e.parsed = true;
    return &e.data;
}

} // namespace workbook
