// The workbook's public face: a book opened or made, its sheets, its cells
// read as a spreadsheet shows them, and their values set.
#include "workbook/bookdata.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>

namespace workbook {

namespace detail {

namespace {

// The one place the report pointer is kept. It is handed out by reference so that
// setBrokenRuleReport can assign through it and ruleHolds can read it; while it is null, broken
// rules go to qWarning.
BrokenRuleReport& brokenRuleReport()
{
    static BrokenRuleReport report = nullptr;
    return report;
}

} // namespace

// Gives the condition back unchanged, so that a caller can test a rule and take its way out in the
// same expression. A broken rule is reported but stops nothing here: going on or giving up is left
// to the caller.
bool ruleHolds(bool holds, const char* rule, const char* where)
{
    if (holds)
        return true;
    const QString text = QStringLiteral("Regla vinnubókar brást: ") + QString::fromLatin1(rule);
    if (BrokenRuleReport report = brokenRuleReport())
        report(text, where);
    else
        qWarning("%s: %s", where, qPrintable(text));
    return false;
}

// The other error makers in this namespace go through here, so they share the code
// kWorkbookRefused. A file that cannot be opened gets kWorkbookFileError instead, in
// Workbook::open.
WorkbookError refused(const QString& text)
{
    return {kWorkbookRefused, text};
}

WorkbookError damaged(const QString& part)
{
    return refused(QStringLiteral("Vinnubókin er skemmd (%1)").arg(part));
}

WorkbookError tooManyParts()
{
    return refused(
        QStringLiteral("Vinnubókin hefur of marga hluta: fleiri en %1").arg(limitText(kMaxEntries)));
}

WorkbookError partTooLarge(const QString& part)
{
    return refused(QStringLiteral("Hlutinn %1 í vinnubókinni er of stór: stærri en %2")
                       .arg(part, byteLimitText(kMaxPartBytes)));
}

WorkbookError partsTooLarge()
{
    return refused(QStringLiteral("Vinnubókin er of stór: hlutar hennar eru samtals stærri en %1")
                       .arg(byteLimitText(kMaxTotalBytes)));
}

WorkbookError tooManySheets()
{
    return refused(
        QStringLiteral("Vinnubókin hefur of marga flipa: fleiri en %1").arg(limitText(kMaxSheets)));
}

WorkbookError tooManyCells()
{
    return refused(QStringLiteral("Vinnubókin hefur of mörg hólf: fleiri en %1").arg(limitText(kMaxCells)));
}

WorkbookError cellTextTooLong(int row, int column, const QString& sheet)
{
    return refused(QStringLiteral("Texti í hólfi %1 á flipanum %2 er of langur: lengri en %3 stafir")
                       .arg(Workbook::cellReference(row, column), sheet, limitText(kMaxTextLength)));
}

WorkbookError formulaTooLong(int row, int column, const QString& sheet)
{
    return refused(QStringLiteral("Formúla í hólfi %1 á flipanum %2 er of löng: lengri en %3 stafir")
                       .arg(Workbook::cellReference(row, column), sheet, limitText(kMaxFormulaLength)));
}

WorkbookError runTooLong(const QString& part)
{
    // The limit is kept in bytes; the shift by 10 turns it into whole KB for the message.
    return refused(QStringLiteral("Texti í hlutanum %1 í vinnubókinni er of langur: lengri en %2 KB")
                       .arg(part, limitText(kMaxRunBytes >> 10)));
}

WorkbookError formatTooLong(const QString& id, const QString& part)
{
    return refused(
        QStringLiteral("Talnasnið %1 í hlutanum %2 í vinnubókinni er of langt: lengra en %3 stafir")
            .arg(id, part, limitText(kMaxFormatLength)));
}

WorkbookError tooManyFormats(const QString& part, const QString& list)
{
    return refused(QStringLiteral("Hlutinn %1 í vinnubókinni hefur of mörg snið í listanum %2: fleiri en %3")
                       .arg(part, list, limitText(kMaxCellFormats)));
}

WorkbookError shownTextTooLong(int row, int column, const QString& sheet, const QString& code)
{
    // A code is named by its first letters: it may be 255 of them.
    const QString named = code.size() > 40 ? code.left(40) + QStringLiteral("…") : code;
    // The four values go into one call of arg, which fills the places in a single pass. In chained
    // calls, a "%1" inside a sheet's name or a format code, where percent signs are common, would
    // itself be taken for a place to fill.
    return refused(QStringLiteral("Texti sem hólf %1 á flipanum %2 sýnir með talnasniðinu „%3“ er of langur: "
                                  "lengri en %4 stafir")
                       .arg(Workbook::cellReference(row, column), sheet, named, limitText(kMaxTextLength)));
}

WorkbookError rangeTooLong(int firstRow, int firstColumn, int lastRow, int lastColumn, const QString& sheet)
{
    return refused(QStringLiteral("Svið %1:%2 á flipanum %3 er of stórt: texti þess yrði lengri en %4 stafir")
                       .arg(Workbook::cellReference(firstRow, firstColumn),
                            Workbook::cellReference(lastRow, lastColumn), sheet,
                            limitText(kWorkbookMostRangeLetters)));
}

WorkbookError outOfMemory()
{
    return refused(QStringLiteral("Vinnubókin var ekki lesin: ekki var nóg minni til að lesa hana"));
}

// Escapes text so that it can stand both between tags and inside a double-quoted attribute: a<b
// followed by a line feed becomes a&lt;b&#10;. Characters that XML 1.0 cannot hold even as
// references are dropped without notice.
void appendEscaped(QString& out, QStringView s)
{
    // Characters that may be copied as they stand. The rest are either written as references or
    // left out by the loop below, so a change here must be matched there.
    const auto plain = [](char16_t u) {
        return u >= 0x20 && u != '&' && u != '<' && u != '>' && u != '"' && u != 0xFFFE && u != 0xFFFF;
    };
    // Text with nothing to escape is appended whole, in one call instead of one per character.
    if (std::all_of(s.begin(), s.end(), [&plain](QChar c) { return plain(c.unicode()); })) {
        out.append(s);
        return;
    }
    // The tests for CR, LF and TAB must come before the one for codes under 0x20, which would
    // otherwise drop them along with the other control characters.
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u == '&')
            out += QLatin1String("&amp;");
        else if (u == '<')
            out += QLatin1String("&lt;");
        else if (u == '>')
            out += QLatin1String("&gt;");
        else if (u == '"')
            out += QLatin1String("&quot;");
        // Written as references, so that an attribute's value keeps them:
        // its line breaks and tabs would be read as blanks.
        else if (u == '\r')
            out += QLatin1String("&#13;");
        else if (u == '\n')
            out += QLatin1String("&#10;");
        else if (u == '\t')
            out += QLatin1String("&#9;");
        else if (u < 0x20)
            continue;
        else if (u == 0xFFFE || u == 0xFFFF)
            continue;
        else
            out += c;
    }
}

QString escapeXml(const QString& s)
{
    QString out;
    out.reserve(s.size() + 8);
    appendEscaped(out, s);
    return out;
}

// Where the tag that ends at `end` starts. The reader's offset before a
// token is not it: after text it has already taken the tag's "<", and
// before the first element it stands on the whitespace ahead of it. A tag
// holds no other "<" (an attribute value may not), so the last one before
// its end is its start.
qsizetype tagStart(QStringView text, qsizetype end)
{
    // The search begins at end - 1 and runs backwards: in "<a><b/>" with an end of 7 it starts at
    // index 6 and stops at 3, the start of the second tag. It gives -1 when no "<" is found.
    return text.lastIndexOf(QLatin1Char('<'), end - 1);
}

// The folder of a part without its closing slash: "xl/workbook.xml" gives "xl". A name with no
// slash gives an empty string, which relsOf takes as the top folder.
QString dirOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

// The name of the part that holds another part's relationships: "xl/workbook.xml" gives
// "xl/_rels/workbook.xml.rels". An empty name gives "_rels/.rels", the relationships of the
// package itself.
QString relsOf(const QString& part)
{
    const QString dir = dirOf(part);
    const QString file = part.mid(dir.isEmpty() ? 0 : dir.size() + 1);
    return (dir.isEmpty() ? QString() : dir + QLatin1Char('/')) + QStringLiteral("_rels/") + file +
           QStringLiteral(".rels");
}

// An XML boolean is matched exactly, case included. Anything else, also a missing attribute read
// as empty text, counts as false.
bool truthy(QStringView v)
{
    return v == QLatin1String("1") || v == QLatin1String("true");
}

void appendNumberText(QString& out, double v)
{
    // The shortest text that reads back as the same number.
    char text[32];
    // std::to_chars takes no notice of the locale, so the decimal sign is a point on every
    // machine. The longest shortest form of a double has 24 characters, so 32 are enough; should
    // it fail, nothing is appended.
    const auto [end, fault] = std::to_chars(text, text + sizeof text, v);
    out.append(QLatin1String(text, fault == std::errc() ? end - text : 0));
}

QString numberText(double v)
{
    QString out;
    appendNumberText(out, v);
    return out;
}

void appendCellReference(QString& out, int row, int column)
{
    // Room for the longest case: at most 4 letters, and 11 characters for an int with its sign.
    char16_t text[16];
    int n = 0;
    char16_t letters[4];
    int k = 0;
    // Column letters count in 26s without a zero, hence the c - 1 in both steps. Column 28 gives
    // 27 % 26 = 1, "B", then 27 / 26 = 1, which gives "A". The letters come out last first, and
    // the next loop turns them round to "AB".
    for (int c = column; c > 0 && k < 4; c = (c - 1) / 26)
        letters[k++] = char16_t(u'A' + (c - 1) % 26);
    while (k)
        text[n++] = letters[--k];
    char digits[12];
    const auto [end, fault] = std::to_chars(digits, digits + sizeof digits, row);
    for (const char* d = digits; fault == std::errc() && d < end; ++d)
        text[n++] = char16_t(*d);
    out.append(QStringView(text, n));
}

void appendInteger(QString& out, qint64 n)
{
    char digits[24];
    const auto [end, fault] = std::to_chars(digits, digits + sizeof digits, n);
    out.append(QLatin1String(digits, fault == std::errc() ? end - digits : 0));
}

// Limits are written with Icelandic digit grouping whatever the machine's own locale, to match the
// language of the messages they stand in.
QString limitText(qint64 limit)
{
    return QLocale(QLocale::Icelandic, QLocale::Iceland).toString(limit);
}

QString byteLimitText(qint64 bytes)
{
    return limitText(bytes >> 20) + QStringLiteral(" MB");
}

// Counts start tags named by one letter, or by two when `second` is not zero, with or without a
// namespace prefix. It scans bytes and does not parse, so a match inside a comment or CDATA counts
// too. End tags do not: the "/" after their "<" is no name character and cannot equal a letter
// sought.
qint64 countElements(QByteArrayView xml, char first, char second)
{
    const auto nameChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    };
    // The character after the name must end it; otherwise a search for "c" would also count "<col"
    // and "<cols".
    const auto ends = [](char c) {
        return c == ' ' || c == '/' || c == '>' || c == '\t' || c == '\n' || c == '\r';
    };
    qint64 n = 0;
    const char* p = xml.constData();
    const char* const end = p + xml.size();
    // The step past "<" leaves p at `end` at the furthest, where memchr is given a length of zero
    // and ends the loop.
    while ((p = static_cast<const char*>(std::memchr(p, '<', size_t(end - p))))) {
        const char* name = ++p;
        const char* q = p;
        while (q < end && nameChar(*q))
            ++q;
        // What came before the colon was a namespace prefix: in "<x:c r=" the name now starts at
        // "c".
        if (q < end && *q == ':')
            name = q + 1;
        // Three bytes cover the furthest read below: two letters of the name and the character
        // that ends it.
        if (end - name < 3 || name[0] != first)
            continue;
        const char* after = name + 1;
        if (second && *after++ != second)
            continue;
        if (ends(*after))
            ++n;
    }
    return n;
}

} // namespace detail

using namespace detail;

// Passing null brings back the default of writing broken rules with qWarning.
void setBrokenRuleReport(BrokenRuleReport report)
{
    brokenRuleReport() = report;
}

// Data has to be a complete type where the unique_ptr that owns it is destroyed or assigned, as it
// is here. A book that has been moved from holds no Data, so isValid is false for it.
Workbook::Workbook() = default;
Workbook::~Workbook() = default;
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;

// Reads a whole book from memory. The error is cleared first, so after a success it holds no old
// fault, and a local one stands in when the caller passes null. On failure the book comes back
// without Data, which is what isValid looks at.
Workbook Workbook::fromData(const QByteArray& data, WorkbookError* error)
{
    WorkbookError local;
    WorkbookError& e = error ? *error : local;
    e = WorkbookError();
    Workbook b;
    // Every book is held to limits well inside the machine's memory; should
    // one still find no memory to read into, or anything else throw, it is
    // refused as any other book the reader cannot take, on whichever thread
    // it is read: nothing in a book may end the program.
    try {
        b.d = std::make_unique<Data>();
        // parse runs only when readZip has succeeded. A book that fails in either is dropped
        // whole, so that no half-read one reaches the caller.
        if (!b.d->readZip(data, &e) || !b.d->parse(&e))
            b.d.reset();
    } catch (const std::bad_alloc&) {
        b.d.reset();
        e = outOfMemory();
    } catch (const std::length_error&) {
        // Containers throw length_error when asked for more than they can ever hold; to the user
        // that is the same as running out of memory.
        b.d.reset();
        e = outOfMemory();
    } catch (...) {
        b.d.reset();
        e = refused(QStringLiteral("Ekki tókst að lesa vinnubókina"));
    }
    return b;
}

// Reads a book from disk. Every failure gives an invalid book, and its message, if one is asked
// for, names the file.
Workbook Workbook::open(const QString& path, WorkbookError* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = {kWorkbookFileError,
                      QStringLiteral("Ekki tókst að lesa %1").arg(QDir::toNativeSeparators(path))};
        return Workbook();
    }
    // The size is checked before readAll, so that a file over the limit is never brought into
    // memory.
    if (f.size() > kMaxTotalBytes) {
        if (error)
            *error = refused(QStringLiteral("Vinnubókin %1 er of stór: stærri en %2")
                                 .arg(QDir::toNativeSeparators(path), byteLimitText(kMaxTotalBytes)));
        return Workbook();
    }
    Workbook b;
    // readAll runs before fromData is entered, so a failed allocation there is outside the try in
    // that method and has to be caught here.
    try {
        b = fromData(f.readAll(), error);
    } catch (const std::bad_alloc&) {
        if (error)
            *error = outOfMemory();
    } catch (const std::length_error&) {
        if (error)
            *error = outOfMemory();
    }
    // fromData sees only bytes and cannot name the file, so the path is added here. The early
    // returns above have already put it in their own messages.
    if (!b.isValid() && error)
        error->description += QStringLiteral(": ") + QDir::toNativeSeparators(path);
    return b;
}

bool Workbook::isValid() const
{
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

// Names are compared without regard to case, as spreadsheet programs do. The answer is -1 both for
// an unknown name and for a book that was not read.
int Workbook::sheetIndex(const QString& name) const
{
    if (d)
        for (size_t i = 0; i < d->sheets.size(); ++i)
            if (d->sheets[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
    return -1;
}

// Gives the reason a name cannot be used, or an empty string when it can. `exceptSheet` is the
// sheet being renamed: without it, changing "Data" to "DATA" would be refused as a clash with
// itself.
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

// Makes a caption fit the character and length rules of sheetNameFault: "Sala 1/2" becomes "Sala
// 1_2". Whether another sheet already has the name is not looked at, so the caller must still
// check that.
QString Workbook::sheetNameFrom(const QString& caption, const QString& fallback)
{
    static const QRegularExpression bad(QStringLiteral(R"([\[\]:*?/\\])"));
    QString name = caption;
    name.replace(bad, QStringLiteral("_"));
    name = name.left(31);
    if (name.startsWith(QLatin1Char('\'')))
        name[0] = QLatin1Char('_');
    // Tested after the cut to 31 characters, since the cut can leave an apostrophe from the middle
    // of the caption at the end.
    if (name.endsWith(QLatin1Char('\'')))
        name[name.size() - 1] = QLatin1Char('_');
    // This goes at most one call deeper: the second call has an empty fallback, so a fallback that
    // is blank too ends in "Sheet1".
    if (name.trimmed().isEmpty())
        return fallback.isEmpty() ? QStringLiteral("Sheet1") : sheetNameFrom(fallback, QString());
    return name;
}

// A sheet number out of range gives false and leaves `error` as it was; only a fault in the name
// fills it.
bool Workbook::renameSheet(int sheet, const QString& name, WorkbookError* error)
{
    if (!d || sheet < 0 || size_t(sheet) >= d->sheets.size())
        return false;
    const QString fault = sheetNameFault(name, sheet);
    if (!fault.isEmpty()) {
        if (error)
            *error = refused(fault);
        return false;
    }
    // Formulas, names and the title list follow the sheet, as in a spreadsheet program.
    const QString old = d->sheets[size_t(sheet)].name;
    // The old name is copied first, because the references are found by it. The comparison heeds
    // case, so a change of case alone is carried into the references as well.
    if (old != name)
        d->renameReferences(old, name);
    d->sheets[size_t(sheet)].name = name;
    d->sheetsChanged = d->changed = true;
    return true;
}

int Workbook::activeSheet() const
{
    return d ? d->activeTab : -1;
}

void Workbook::setActiveSheet(int sheet)
{
    if (!d || sheet < 0 || size_t(sheet) >= d->sheets.size())
        return;
    d->activeTab = sheet;
    d->activeChanged = d->changed = true;
    // Leaves exactly one tab selected. Spreadsheet programs treat several selected tabs as a group
    // and apply edits to all of them. Only sheets whose mark really changes are touched, and only
    // worksheets get their view marked as changed.
    for (size_t i = 0; i < d->sheets.size(); ++i) {
        Data::Sheet& s = d->sheets[i];
        if (s.tabSelected != (int(i) == sheet)) {
            s.tabSelected = int(i) == sheet;
            s.viewChanged = s.worksheet;
        }
    }
}

// A cell that is not stored and a sheet number out of range both read as an empty cell; no error
// is raised for either.
WorkbookCell Workbook::cell(int sheet, int row, int column) const
{
    if (!d || sheet < 0 || size_t(sheet) >= d->sheets.size())
        return WorkbookCell();
    const Data::Sheet& s = d->sheets[size_t(sheet)];
    const auto it = s.cells.find({row, column});
    return it == s.cells.end() ? WorkbookCell() : d->publicCell(s, it->first, it->second);
}

QString Workbook::numberFormat(int sheet, int row, int column) const
{
    if (!d || sheet < 0 || size_t(sheet) >= d->sheets.size())
        return QStringLiteral("General");
    const auto& cells = d->sheets[size_t(sheet)].cells;
    const auto it = cells.find({row, column});
    // A cell that is not stored has no style, so the code is asked for with -1, the same mark of
    // no style that clearContents tests for.
    return d->formatCode(it == cells.end() ? -1 : it->second.style);
}

WorkbookNumberCell Workbook::numberCell(int sheet, int row, int column) const
{
    if (!d || sheet < 0 || size_t(sheet) >= d->sheets.size())
        return {};
    const auto& cells = d->sheets[size_t(sheet)].cells;
    const auto it = cells.find({row, column});
    return it == cells.end() ? WorkbookNumberCell() : d->numberCell(it->second);
}

// `shows` is worked out only for numbers; for every other type it keeps its default, while type
// and number are copied as stored.
WorkbookNumberCell Workbook::Data::numberCell(const StoredCell& stored) const
{
    const WorkbookCell& c = stored.value;
    WorkbookNumberCell out{c.type, c.number};
    if (c.type == WorkbookCell::Type::Number)
        out.shows = format(stored.style).shows(c.number);
    return out;
}

// The text a cell shows under its number format, used by both displayText and rangeText. It is
// false only when the text would pass kMaxTextLength, and `out` is then empty, so callers must
// look at the result to tell that from an empty cell.
bool Workbook::Data::shownText(const StoredCell& stored, bool percentSign, QString* out) const
{
    const WorkbookCell& c = stored.value;
    switch (c.type) {
    case WorkbookCell::Type::Empty:
        out->clear();
        return true;
    case WorkbookCell::Type::Number:
        *out = format(stored.style).number(c.number, date1904, percentSign);
        break;
    case WorkbookCell::Type::Text: {
        // Counted before it is made: "@" written 255 times over a text of
        // 32,767 letters would be eight million of them.
        const WorkbookFormat& f = format(stored.style);
        if (f.textLength(c.text.size()) > kMaxTextLength) {
            out->clear();
            return false;
        }
        *out = f.text(c.text);
        return true;
    }
    case WorkbookCell::Type::Boolean:
        *out = c.number ? QStringLiteral("SATT") : QStringLiteral("ÓSATT");
        break;
    case WorkbookCell::Type::Error:
        *out = c.text;
        break;
    }
    // A number's text is made by a code of some hundred letters at most,
    // but the program's own codes have no such bound.
    if (out->size() > kMaxTextLength) {
        out->clear();
        return false;
    }
    return true;
}

// An empty answer has two meanings: nothing to show, with `error` clear, or a text too long to
// show, with `error` filled in.
QString Workbook::displayText(int sheet, int row, int column, WorkbookError* error) const
{
    if (error)
        *error = WorkbookError();
    if (!d || sheet < 0 || size_t(sheet) >= d->sheets.size())
        return QString();
    const Data::Sheet& s = d->sheets[size_t(sheet)];
    const auto it = s.cells.find({row, column});
    QString shown;
    if (it != s.cells.end() && !d->shownText(it->second, true, &shown) && error)
        *error = shownTextTooLong(row, column, s.name, d->formatCode(it->second.style));
    return shown;
}

namespace {

// A cell's text on one line of a range: TAB, CR, LF and CR LF become a
// blank. One pass over the text, whatever it holds.
void appendOneLine(QString& out, QStringView text)
{
    // `from` is the start of the stretch not yet copied. For "a", CR, LF, "b" the loop stops at 1,
    // copies "a" and a blank, skips the LF and sets `from` to 3, so that the last line adds "b".
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\t' && c != u'\n' && c != u'\r')
            continue;
        out.append(text.sliced(from, i - from));
        out.append(QLatin1Char(' '));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        from = i + 1;
    }
    out.append(text.sliced(from));
}

} // namespace

// Gives a range as text, TAB between cells and CR LF after each row, the last one too. `cells`,
// when given, receives one entry per position, row by row, with a default one where nothing is
// stored. If the range is refused, both the text and `cells` come back empty.
QString Workbook::rangeText(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn,
                            PercentSign percent, WorkbookError* error,
                            std::vector<WorkbookNumberCell>* cells) const
{
    if (error)
        *error = WorkbookError();
    if (cells)
        cells->clear();
    if (lastRow < firstRow)
        return QString();
    const bool percentSign = percent == PercentSign::Shown;
    // A sheet that does not exist is read as one without cells, so the answer keeps its TABs and
    // line ends. The calls through `d` below are made only for a cell that was found, so never
    // when `d` is null.
    static const Data::Sheet none;
    const Data::Sheet& s = d && sheet >= 0 && size_t(sheet) < d->sheets.size() ? d->sheets[size_t(sheet)] : none;
    const auto refuse = [error, cells](WorkbookError fault) {
        if (error)
            *error = std::move(fault);
        if (cells)
            cells->clear();
        return QString();
    };
    // The answer's TABs and line ends, counted before anything is built;
    // then each cell's text before it is added, so that no answer grows
    // past the limit (a text only shortens on one line).
    const qint64 rows = qint64(lastRow) - firstRow + 1, columns = std::max<qint64>(0, qint64(lastColumn) - firstColumn + 1);
    // A row has one TAB fewer than it has columns, plus two characters of line end, which makes
    // columns + 1. Three rows of four columns need 3 * 5 = 15: nine TABs and six for the line
    // ends.
    const qint64 separators = rows * (columns + 1);
    if (separators > kWorkbookMostRangeLetters)
        return refuse(rangeTooLong(firstRow, firstColumn, lastRow, lastColumn, s.name));
    qint64 texts = 0;
    QString out, shown;
    // Reserved only after the check above, which also bounds rows * columns; a huge range would
    // otherwise ask for its memory before being refused.
    if (cells)
        cells->reserve(size_t(rows * columns));
    for (int r = firstRow; r <= lastRow; ++r) {
        // The row's cells lie together, in the order of their columns.
        auto cell = s.cells.lower_bound({r, firstColumn});
        for (int c = firstColumn; c <= lastColumn; ++c) {
            if (c > firstColumn)
                out += QLatin1Char('\t');
            // The iterator waits until the column counter reaches its cell. With cells in B and D
            // and a range from A to D, it stands on B while A is written, moves on to D, and waits
            // there through C. At the end of a row it may already be on a later row, hence the
            // test of both numbers.
            if (cell == s.cells.end() || cell->first != std::pair(r, c)) {
                if (cells)
                    cells->emplace_back();
                continue;
            }
            const Data::StoredCell& stored = (cell++)->second;
            if (cells)
                cells->push_back(d->numberCell(stored));
            if (!d->shownText(stored, percentSign, &shown))
                return refuse(shownTextTooLong(r, c, s.name, d->formatCode(stored.style)));
            if ((texts += shown.size()) + separators > kWorkbookMostRangeLetters)
                return refuse(rangeTooLong(firstRow, firstColumn, lastRow, lastColumn, s.name));
            appendOneLine(out, shown);
        }
        out += QLatin1String("\r\n");
    }
    return out;
}

// The smallest rectangle round the cells that are not empty: B2 and A5 give A2:B5. Stored cells
// that count as empty do not widen it.
WorkbookRange Workbook::usedRange(int sheet) const
{
    WorkbookRange r;
    if (!d || sheet < 0 || size_t(sheet) >= d->sheets.size())
        return r;
    for (const auto& [at, c] : d->sheets[size_t(sheet)].cells) {
        if (c.empty())
            continue;
        // Rows start at 1, so a last row of 0 means that no cell has been taken in yet, and it is
        // also what a caller sees for an empty sheet.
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
    // Only the first range that holds the column is asked. A column outside every range is not
    // hidden.
    for (const auto& r : d->sheets[size_t(sheet)].cols)
        if (column >= r.min && column <= r.max)
            return truthy(r.value(QStringLiteral("hidden")));
    return false;
}

// The width in characters as the sheet records it. 0 also means that no width is recorded, so it
// cannot be told apart from a recorded width of zero.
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

bool Workbook::setText(int sheet, int row, int column, const QString& text)
{
    Data::StoredCell* c = d ? d->writable(sheet, row, column) : nullptr;
    if (!c)
        return false;
    // An empty text turns the cell into an empty one but does not remove it, and its style is left
    // alone here.
    c->value.type = text.isEmpty() ? WorkbookCell::Type::Empty : WorkbookCell::Type::Text;
    c->value.text = text;
    return true;
}

bool Workbook::setNumber(int sheet, int row, int column, double value, const QString& format)
{
    // Infinity and NaN are turned away before the cell is asked for, so a refused value leaves the
    // sheet as it was.
    if (!std::isfinite(value))
        return false;
    Data::StoredCell* c = d ? d->writable(sheet, row, column) : nullptr;
    if (!c)
        return false;
    c->value.type = WorkbookCell::Type::Number;
    c->value.number = value;
    // An empty format keeps the cell's present style; otherwise the new style is asked for with
    // the present one passed along.
    if (!format.isEmpty())
        c->style = d->styleWithFormat(c->style, format);
    return true;
}

bool Workbook::setDate(int sheet, int row, int column, const QDateTime& value, const QString& format)
{
    // An invalid date never reaches the conversion. The serial number depends on the book's date
    // system: the same day is 1462 lower in a 1904 book than in a 1900 one.
    return value.isValid() &&
           setNumber(sheet, row, column, workbookDateSerial(value, uses1904Dates()), format);
}

bool Workbook::setFormula(int sheet, int row, int column, const QString& formula, const QString& format)
{
    Data::StoredCell* c = d ? d->writable(sheet, row, column) : nullptr;
    if (!c)
        return false;
    // Formulas are kept without the leading "=", as the file format writes them: "=A1+B1" is
    // stored as "A1+B1". No result is worked out here.
    c->value.formula = formula.startsWith(QLatin1Char('=')) ? formula.mid(1) : formula;
    if (!format.isEmpty())
        c->style = d->styleWithFormat(c->style, format);
    return true;
}

// Empties the values and formulas in a range but keeps cells that have a style. It is true for any
// range within the sheet's bounds, even if no cell is stored there; a range that is reversed or
// out of bounds changes nothing.
bool Workbook::clearContents(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    if (!d || sheet < 0 || size_t(sheet) >= d->sheets.size() || firstRow < 1 || firstColumn < 1 ||
        lastRow > kWorkbookMaxRows || lastColumn > kWorkbookMaxColumns || firstRow > lastRow ||
        firstColumn > lastColumn)
        return false;
    Data::Sheet& s = d->sheets[size_t(sheet)];
    // Cells are ordered by row, then column, so the walk can jump over those outside the range
    // instead of visiting them. When clearing B2:C3, a cell in A2 sends it to B2 or the next one
    // stored, and a cell in D2 sends it on to B3 or later.
    for (auto it = s.cells.lower_bound({firstRow, firstColumn});
         it != s.cells.end() && it->first.first <= lastRow;) {
        if (it->first.second < firstColumn) {
            it = s.cells.lower_bound({it->first.first, firstColumn});
            continue;
        }
        if (it->first.second > lastColumn) {
            it = s.cells.lower_bound({it->first.first + 1, firstColumn});
            continue;
        }
        // Must come before the value is replaced, since the next line wipes the formula the cell
        // still holds.
        d->forgetFormula(s, it->first, it->second);
        it->second.value = WorkbookCell();
        it->second.change();
        s.cellsChanged = d->changed = true;
        // A cell without a format of its own need not stay.
        it = it->second.style < 0 ? s.cells.erase(it) : std::next(it);
    }
    return true;
}

// The column ranges split so that `column` has a range of its own.
Workbook::Data::ColRange& Workbook::Data::ownRange(std::vector<ColRange>& cols, int column)
{
    for (size_t i = 0; i < cols.size(); ++i) {
        auto& r = cols[i];
        if (column < r.min || column > r.max)
            continue;
        if (r.min == column && r.max == column)
            return r;
        // The copies take along every attribute, so the neighbours keep their width and hidden
        // mark. Splitting 2-6 at column 4 gives 2-3, 4-4 and 5-6; at column 2 there is no part
        // before, only 2-2 and 3-6.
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
        // From here on `r` no longer refers to a valid range, which is why the copies were made
        // first and the result is looked up by index. The reference returned is likewise good only
        // until the list changes again.
        cols.erase(cols.begin() + qsizetype(i));
        cols.insert(cols.begin() + qsizetype(i), parts.begin(), parts.end());
        return cols[i + (before.min <= before.max ? 1 : 0)];
    }
    // No range holds the column, so a new one without attributes goes in ahead of the first that
    // starts after it, which keeps the list in column order.
    Workbook::Data::ColRange r;
    r.min = r.max = column;
    const auto at =
        std::find_if(cols.begin(), cols.end(), [column](const auto& c) { return c.min > column; });
    return *cols.insert(at, r);
}

void Workbook::setColumnWidth(int sheet, int column, double characters)
{
    if (!d || sheet < 0 || size_t(sheet) >= d->sheets.size() || column < 1 || column > kWorkbookMaxColumns ||
        !d->sheets[size_t(sheet)].worksheet)
        return;
    Data::Sheet& s = d->sheets[size_t(sheet)];
    auto& r = Data::ownRange(s.cols, column);
    // The width goes to this column alone, as ownRange has cut it off from its neighbours.
    // Negative widths become 0, and customWidth marks the width as set rather than default.
    r.set(QStringLiteral("width"), numberText(std::max(0.0, characters)));
    r.set(QStringLiteral("customWidth"), QStringLiteral("1"));
    s.colsChanged = d->changed = true;
}

void Workbook::setColumnHidden(int sheet, int column, bool hidden)
{
    if (!d || sheet < 0 || size_t(sheet) >= d->sheets.size() || column < 1 || column > kWorkbookMaxColumns ||
        !d->sheets[size_t(sheet)].worksheet)
        return;
    Data::Sheet& s = d->sheets[size_t(sheet)];
    auto& r = Data::ownRange(s.cols, column);
    if (hidden) {
        // A width already recorded is kept, so that the column has its former size when it is
        // shown again.
        if (r.value(QStringLiteral("width")).isEmpty()) {
            r.set(QStringLiteral("width"), QStringLiteral("0"));
            r.set(QStringLiteral("customWidth"), QStringLiteral("1"));
        }
        r.set(QStringLiteral("hidden"), QStringLiteral("1"));
    } else {
        // The attribute is taken out rather than set to "0"; columnHidden reads a missing one as
        // not hidden.
        r.remove(QStringLiteral("hidden"));
    }
    s.colsChanged = d->changed = true;
}

bool Workbook::parseCellReference(const QString& ref, int* row, int* column)
{
    return parseCellReference(QStringView(ref), row, column);
}

// Reads references such as "B12" or "$b$12", both as row 12, column 2; the dollar signs are passed
// over. The whole text must be one reference, and `row` and `column` are written only on success,
// so a caller's values survive a failure.
bool Workbook::parseCellReference(QStringView ref, int* row, int* column)
{
    qsizetype i = 0;
    const qsizetype n = ref.size();
    if (i < n && ref.at(i) == QLatin1Char('$'))
        ++i;
    qint64 c = 0;
    int letters = 0;
    for (; i < n && ref.at(i).isLetter() && ref.at(i).unicode() < 128; ++i, ++letters) {
        // Reads the letters as digits from 1 to 26: for "AB", A gives 1 and B gives 1 * 26 + 2 =
        // 28.
        c = c * 26 + (ref.at(i).toUpper().unicode() - 'A' + 1);
        // `letters` counts those taken before this one, so it is the fourth letter that is
        // refused. The digits below are held to eight in the same way, which keeps both sums small
        // however long the text is.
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
    // Anything left over, such as the ":" of a range, fails here, as do row 0 and positions beyond
    // the sheet's last row or column.
    if (i != n || digits == 0 || r < 1 || r > kWorkbookMaxRows || c < 1 || c > kWorkbookMaxColumns)
        return false;
    *row = int(r);
    *column = int(c);
    return true;
}

// The reverse of parseCellReference: row 12, column 28 gives "AB12". The numbers are not checked,
// and a column below 1 gives no letters, only the row.
QString Workbook::cellReference(int row, int column)
{
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}
} // namespace workbook
