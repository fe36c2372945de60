// The sheet writer: a new book, and a book's changed sheets, formats and
// sheet list written into its parts, the parts it does not change kept as
// they were read, and the whole saved into its container.
#include "workbook/bookdata.h"
#include "workbook/parttext.h"
#include "workbook/zipcontainer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace workbook {

using namespace detail;

namespace {

// The bytes of a piece of a sheet's part as they are made, appended in
// place: a sheet's cells are written a few bytes at a time, and a call into
// the library for each would cost more than the bytes. The memory is kept
// from piece to piece.
class PieceBytes {
public:
    // Only the count goes back to zero. The vector keeps its size, so the next piece is written
    // over the old bytes without a new allocation.
    void clear() { m_size = 0; }
    qsizetype size() const { return m_size; }
    // The view points into m_data, so it holds only until the next room() that has to grow the
    // vector, or until the next piece overwrites the bytes.
    QByteArrayView view() const { return {m_data.data(), m_size}; }
    // Where `n` more bytes go; they count once grow() says so.
    char* room(qsizetype n)
    {
        // The vector at least doubles, so many small appends cost few moves: with 90 of 100 bytes
        // used, room(20) needs 110 and resizes to 200. Growing moves the bytes, so a pointer from
        // an earlier call must not be used after another call.
        if (m_size + n > qsizetype(m_data.size()))
            m_data.resize(size_t(std::max(2 * qsizetype(m_data.size()), m_size + n)));
        return m_data.data() + m_size;
    }
    // The second half of room(): the caller first writes into the room it asked for, then counts
    // just the bytes it used, which must not be more than it asked for.
    void grow(qsizetype n) { m_size += n; }
    // The bytes must not lie in this same buffer, since room() may move it before they are copied.
    PieceBytes& add(const char* bytes, qsizetype n)
    {
        std::memcpy(room(n), bytes, size_t(n));
        m_size += n;
        return *this;
    }
    PieceBytes& operator<<(char c)
    {
        *room(1) = c;
        ++m_size;
        return *this;
    }
    // The length of a literal is known when compiling: N counts the closing zero, so N - 1 leaves
    // it out.
    template <size_t N> PieceBytes& operator<<(const char (&text)[N]) { return add(text, qsizetype(N - 1)); }
    PieceBytes& operator<<(const QByteArray& bytes) { return add(bytes.constData(), bytes.size()); }

private:
    std::vector<char> m_data;
    qsizetype m_size = 0;
};

// The text added to UTF-8 bytes as XML's text or attribute value; the
// characters XML cannot hold are left out (see appendEscaped).
void appendEscapedUtf8(PieceBytes& out, QStringView s)
{
    // The length is in UTF-16 units, not characters; a character outside the first plane takes two
    // of them.
    const qsizetype n = s.size();
    const char16_t* p = s.utf16();
    // At most six bytes for a character ("&quot;"), three for one of UTF-8.
    char* const begin = out.room(6 * n);
    // Writes go through a bare pointer with no further checks, which the room for the worst case,
    // six bytes for each unit, makes possible.
    char* o = begin;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = p[i];
        if (u < 0x80) {
            switch (u) {
            case '&': std::memcpy(o, "&amp;", 5); o += 5; break;
            case '<': std::memcpy(o, "&lt;", 4); o += 4; break;
            case '>': std::memcpy(o, "&gt;", 4); o += 4; break;
            case '"': std::memcpy(o, "&quot;", 6); o += 6; break;
            // A bare carriage return would be turned into a line feed by an XML parser, so it is
            // written as a character reference, which survives reading.
            case '\r': std::memcpy(o, "&#13;", 5); o += 5; break;
            default:
                // Tab and line feed are the control characters below 0x20 that go through as they
                // are; the others are dropped without a sign to the caller.
                if (u >= 0x20 || u == '\t' || u == '\n')
                    *o++ = char(u);
            }
        } else if (u < 0x800) {
            *o++ = char(0xC0 | (u >> 6));
            *o++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            // Both halves are consumed here, hence the ++i. The pair D83D DE00 is U+1F600 and
            // becomes the four bytes F0 9F 98 80, well within the twelve reserved for two units.
            const char32_t c = QChar::surrogateToUcs4(u, p[++i]);
            *o++ = char(0xF0 | (c >> 18));
            *o++ = char(0x80 | ((c >> 12) & 0x3F));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
            *o++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isSurrogate(u) || u == 0xFFFE || u == 0xFFFF) {
            // Half a pair, or no character: XML cannot hold it.
        } else {
            *o++ = char(0xE0 | (u >> 12));
            *o++ = char(0x80 | ((u >> 6) & 0x3F));
            *o++ = char(0x80 | (u & 0x3F));
        }
    }
    // What was reserved but not used is simply not counted, so the next append starts right after
    // the last byte written.
    out.grow(o - begin);
}

// The shortest digits that read back as the same double, with a point whatever the locale: 0.1 is
// written as 0.1, not as a long row of digits. The longest such text is 24 characters, so 32 bytes
// are enough.
void appendNumberBytes(PieceBytes& out, double v)
{
    char* const at = out.room(32);
    const auto [end, fault] = std::to_chars(at, at + 32, v);
    out.grow(fault == std::errc() ? end - at : 0);
}

// A 64-bit integer takes at most 20 characters with its sign, so 24 bytes hold any value. If the
// conversion failed, nothing would be added.
void appendIntegerBytes(PieceBytes& out, qint64 n)
{
    char* const at = out.room(24);
    const auto [end, fault] = std::to_chars(at, at + 24, n);
    out.grow(fault == std::errc() ? end - at : 0);
}

// Columns count from 1 and are written as letters in base 26 without a zero digit, which is why 1
// is taken off before each division. Column 28 gives B, then (28 - 1) / 26 = 1 gives A; column 703
// gives AAA.
void appendCellReferenceBytes(PieceBytes& out, int row, int column)
{
    // The letters come out last first, so they are gathered here and then written backwards.
    char letters[4];
    int k = 0;
    for (int c = column; c > 0 && k < 4; c = (c - 1) / 26)
        letters[k++] = char('A' + (c - 1) % 26);
    while (k)
        out << letters[--k];
    appendIntegerBytes(out, row);
}

} // namespace

// --- Writing ------------------------------------------------------------------

int Workbook::Data::styleWithFormat(int style, const QString& code)
{
    // Finds the style that looks like the given one but has this number format, making the format
    // and the style only when the book has neither. The result is an index into xfRaw and
    // xfFormat, or -1 when the book has no styles at all. A negative id here means the code is not
    // a built-in one.
    int id = builtinIdFor(code);
    if (id < 0) {
        // A code the book already defines keeps its id. Should two ids have the same code, the
        // last one in the map is taken.
        for (const auto& [k, v] : customFormats)
            if (v == code)
                id = k;
        if (id < 0) {
            // One past the highest id in use, but never below 164: a highest id of 170 gives 171,
            // while a highest of 12, or an empty map, gives 164.
            id = std::max(164, customFormats.empty() ? 0 : customFormats.rbegin()->first + 1);
            customFormats[id] = code;
            formatsChanged = true;
            // A style may name the id without the book defining it.
            formatOfStyle.clear();
        }
    }
    // A style that is negative or past the end falls back to style 0 as the base.
    const int base = style < 0 || size_t(style) >= xfFormat.size() ? 0 : style;
    if (xfFormat.empty())
        return -1;
    // The base has the format already, so no new style is needed.
    if (xfFormat[size_t(base)] == id)
        return base;
    // Styles made earlier are remembered by base and format. Without this, formatting a thousand
    // cells alike would add a thousand identical styles.
    const auto known = xfWithFormat.find({base, id});
    if (known != xfWithFormat.end())
        return known->second;
    // This refers into xfRaw, which may move its strings when it grows, so it must not be used
    // after the push_back below. The new string is complete before the vector grows.
    const QString& raw = xfRaw[size_t(base)];
    // Just the start tag is changed; whatever the style has inside its element, after the first
    // closing bracket, is carried over as it stands.
    const qsizetype tagEnd = raw.indexOf(QLatin1Char('>')) + 1;
    QString tag = withAttribute(raw.left(tagEnd), QStringLiteral("numFmtId"), QString::number(id));
    // Marks the format as one the style applies itself, so that a reader does not pass it over in
    // favour of the parent style's.
    tag = withAttribute(tag, QStringLiteral("applyNumberFormat"), QStringLiteral("1"));
    xfRaw.push_back(tag + raw.mid(tagEnd));
    // xfRaw and xfFormat grow together: the same index must mean the same style in both.
    // stylesXml() later writes those from originalXfs on.
    xfFormat.push_back(id);
    formatsChanged = true;
    const int made = int(xfRaw.size()) - 1;
    xfWithFormat[{base, id}] = made;
    return made;
}

// Gives the cell to be filled in anew, made if it was not there and with its value emptied. Null
// comes back for a sheet index outside the book, a sheet that is no worksheet, or a row or column
// outside 1 to the limit. The map does not move its cells, so the pointer stays good while others
// are added.
Workbook::Data::StoredCell* Workbook::Data::writable(int sheet, int row, int column)
{
    if (sheet < 0 || size_t(sheet) >= sheets.size() || !sheets[size_t(sheet)].worksheet || row < 1 ||
        row > kWorkbookMaxRows || column < 1 || column > kWorkbookMaxColumns)
        return nullptr;
    Sheet& s = sheets[size_t(sheet)];
    // Cells are mostly written in order: each goes on at the end without a search.
    const std::pair at(row, column);
    // When the key is past the last one, the end is the exact hint and the insertion takes
    // constant time. Otherwise try_emplace finds the cell already there, or makes one.
    const auto it = s.cells.empty() || s.cells.crbegin()->first < at ? s.cells.emplace_hint(s.cells.end(), at, StoredCell())
                                                                     : s.cells.try_emplace(at).first;
    StoredCell& c = it->second;
    // Done while the cell still holds its old value; the lines below then part it from the bytes
    // it was read from and empty it.
    forgetFormula(s, at, c);
    c.change();
    c.value = WorkbookCell();
    // The sheet's own flag makes its list of cells be written anew, and the book's flag makes
    // save() look for changed sheets at all. Both are needed for the cell to reach the file.
    s.cellsChanged = true;
    changed = true;
    return &c;
}

// A worksheet's part as it is now, made in pieces in order: the bytes as
// read between the places that change, and the changed elements written
// into the piece as UTF-8. A piece is some tens of kilobytes; the zip
// container packs each as it comes, so that a sheet of a hundred thousand
// rows is never held whole.
class Workbook::Data::SheetPartWriter : public detail::PartPieces {
public:
    // The sheet and its bytes are held by reference, so the sheet must outlive the writer and stay
    // unchanged while pieces are made.
    explicit SheetPartWriter(const Sheet& sheet) : m_sheet(sheet), m_xml(sheet.xml), m_prefix(sheet.dataPrefix.toUtf8())
    {
        // The element names with their prefix are made once, since they are needed for every cell.
        // The order must be that of the fields of m_tags: row, cell, f, v, t, is.
        m_tags = {tag("row"), tag("c"), tag("f"), tag("v"), tag("t"), tag("is")};
        restart();
    }

    // False, when a rule of the sheet's data was broken (it was reported
    // where it was caught).
    bool holds() const { return !m_broken; }

    // Plans the part from its beginning, so the same bytes can be made more than once, first to be
    // counted and then to be stored. m_broken is not cleared: a writer that failed once keeps
    // failing.
    void restart() override
    {
        m_edit = 0;
        m_at = 0;
        m_inCells = false;
        m_edits.clear();
        const qsizetype size = m_xml.size();
        const Span& data = m_sheet.dataSpan;
        // The spans index straight into the part's bytes, so they are checked before use. The
        // columns and the view may be missing; the list of cells may not.
        if (!WORKBOOK_RULE(data.within(size)) ||
            !WORKBOOK_RULE(!m_sheet.colsSpan.found() || m_sheet.colsSpan.within(size)) ||
            !WORKBOOK_RULE(!m_sheet.viewSpan.found() || m_sheet.viewSpan.start < m_sheet.viewSpan.tagEnd)) {
            m_broken = true;
            return;
        }
        // The view's edit ends at tagEnd, so just its start tag is replaced and what the element
        // holds is copied as read.
        if (m_sheet.viewChanged && m_sheet.viewSpan.found())
            m_edits.push_back({m_sheet.viewSpan.start, m_sheet.viewSpan.tagEnd, View});
        // Without a list of columns in the part, the new one is an insertion of no width right
        // before the list of cells, where the format wants it.
        if (m_sheet.colsChanged)
            m_edits.push_back(m_sheet.colsSpan.found() ? Edit{m_sheet.colsSpan.start, m_sheet.colsSpan.end, Columns}
                                                       : Edit{data.start, data.start, Columns});
        if (m_sheet.cellsChanged)
            m_edits.push_back({data.start, data.end, Cells});
        // The pieces go out front to back, so the edits must be in order of place. With no columns
        // as read and the cells at 500 to 900, the edits are 500 to 500 and 500 to 900; the equal
        // starts are settled by the order of What, columns first.
        std::sort(m_edits.begin(), m_edits.end(), [](const Edit& a, const Edit& b) {
            return a.start != b.start ? a.start < b.start : a.what < b.what;
        });
        // Each edit must begin where the one before ended or later. Overlapping edits would write
        // some bytes twice or lose them, as m_at only moves forward.
        qsizetype at = 0;
        for (const Edit& e : m_edits) {
            if (!WORKBOOK_RULE(e.start >= at && e.end >= e.start && e.end <= size)) {
                m_broken = true;
                return;
            }
            at = e.end;
        }
    }

    // An empty piece with true means the part is done; false means a rule was broken. The piece
    // points into m_piece, so it must be used up before the next call.
    bool next(QByteArrayView* piece) override
    {
        *piece = {};
        m_piece.clear();
        // A failure halfway is kept in m_broken, so holds() tells of it and later calls fail at
        // once.
        if (m_broken || !fill()) {
            m_broken = true;
            return false;
        }
        *piece = m_piece.view();
        return true;
    }

private:
    // A piece is made up to this size, and past it by at most a row.
    static constexpr qsizetype kPiece = 64 * 1024;
    // The order counts: restart() sorts edits that start at the same place by it, and Columns must
    // come before Cells.
    enum What { View, Columns, Cells };
    // The bytes from start up to, but not including, end give way to what is written for this
    // edit; equal values mean an insertion.
    struct Edit {
        qsizetype start, end;
        What what;
    };

    // The next piece into m_piece; empty at the part's end.
    bool fill()
    {
        // Each turn does one step: some rows, a run of unchanged bytes, or one edit. The state
        // lives in members, so the next call goes on where this one stopped.
        while (m_piece.size() < kPiece) {
            if (m_inCells) {
                if (!writeRows())
                    return false;
                continue;
            }
            const bool edits = m_edit < m_edits.size();
            // Unchanged bytes reach up to the next edit, or to the part's end when no edit is
            // left.
            const qsizetype until = edits ? m_edits[m_edit].start : m_xml.size();
            if (m_at < until) {
                // A long unchanged run is cut to fit: 200,000 bytes leave as three pieces of
                // 65,536 and a last one of 3,392.
                const qsizetype n = std::min(until - m_at, kPiece - m_piece.size());
                m_piece.add(m_xml.constData() + m_at, n);
                m_at += n;
                continue;
            }
            // Everything is written. The piece may still hold bytes; the call after this one then
            // gives the empty piece that marks the end.
            if (!edits)
                break;
            const Edit& e = m_edits[m_edit];
            switch (e.what) {
            case View:
                // The tag is written with the flag set to 0 as well as 1, so a sheet that is no
                // longer selected says so.
                m_piece << withAttribute(QString::fromUtf8(m_xml.mid(e.start, e.end - e.start)),
                                         QStringLiteral("tabSelected"),
                                         m_sheet.tabSelected ? QStringLiteral("1") : QStringLiteral("0"))
                               .toUtf8();
                break;
            case Columns:
                writeColumns();
                break;
            case Cells:
                // The edit stays the current one while rows are being written over several pieces;
                // writeRows() moves on to the next edit when the list ends.
                startCells();
                continue;
            }
            ++m_edit;
            // The bytes the edit replaced are stepped over, so copying goes on after them.
            m_at = e.end;
        }
        return true;
    }

    // The name as the sheet itself writes it: with prefix x, row becomes x:row. A bare name in a
    // prefixed part would fall outside the namespace.
    QByteArray tag(const char* name) const { return m_prefix.isEmpty() ? QByteArray(name) : m_prefix + ':' + name; }

    // The body writes straight into m_piece between the two tags, so nothing is gathered in a
    // string of its own first.
    template <class Body>
    void element(const QByteArray& name, Body&& body)
    {
        m_piece << '<' << name << '>';
        body();
        m_piece << "</" << name << '>';
    }

    // The list of cells' start tag as written: the namespaces it declares
    // may be the ones its cells use.
    void startCells()
    {
        const Span& data = m_sheet.dataSpan;
        // The end tag follows in writeRows() even when there is not a single row, so the tag
        // written here must be left open.
        m_piece << openTag(m_xml.mid(data.start, data.tagEnd - data.start));
        // Cells and row attributes are two sorted maps, walked side by side from here by
        // writeRows().
        m_cell = m_sheet.cells.begin();
        m_attrs = m_sheet.rowAttrs.begin();
        m_inCells = true;
    }

    // Rows until the piece is full or the list ends; its end tag then.
    bool writeRows()
    {
        const auto cellsEnd = m_sheet.cells.end();
        const auto attrsEnd = m_sheet.rowAttrs.end();
        // The size is looked at only between rows, so a row is never split over two calls and
        // m_lastColumn need not survive one.
        while (m_piece.size() < kPiece && (m_cell != cellsEnd || m_attrs != attrsEnd)) {
            // The lower row of the two maps comes next. With cells in rows 2 and 5 and attributes
            // for rows 3 and 5, the rows written are 2, 3 and 5: row 3 with no cells, row 5 with
            // both.
            const int row = m_cell == cellsEnd    ? m_attrs->first
                            : m_attrs == attrsEnd ? m_cell->first.first
                                                  : std::min(m_cell->first.first, m_attrs->first);
            if (!WORKBOOK_RULE(row >= 1 && row <= kWorkbookMaxRows))
                return false;
            m_piece << '<' << m_tags.row << " r=\"";
            appendIntegerBytes(m_piece, row);
            m_piece << '"';
            // The text goes in unescaped right after the closing quote of r, so it has to be valid
            // attribute text that brings its own leading space.
            if (m_attrs != attrsEnd && m_attrs->first == row)
                m_piece << (m_attrs++)->second.toUtf8();
            m_piece << '>';
            // A cell without a reference is counted from the start of its own row, so the count
            // begins again at 0.
            m_lastColumn = 0;
            // The map is sorted by row and then column, so a row's cells lie together, left to
            // right. A row whose cells were all cleared still gets its element, only empty.
            for (; m_cell != cellsEnd && m_cell->first.first == row; ++m_cell)
                if (!writeCell(row, m_cell->first.second, m_cell->second))
                    return false;
            m_piece << "</" << m_tags.row << '>';
        }
        // Tested after the loop rather than in it, so a piece that fills up with the very last row
        // still gets the end tag, and an empty list does too.
        if (m_cell == cellsEnd && m_attrs == attrsEnd) {
            m_piece << "</" << tag("sheetData") << '>';
            m_inCells = false;
            // Copying goes on after the old list of cells, whose bytes have now been replaced
            // whole.
            m_at = m_edits[m_edit].end;
            ++m_edit;
        }
        return true;
    }

    // A cell that was not changed is copied byte for byte from the part as read; a changed one is
    // made from its value. False means a broken rule, which ends the whole part.
    bool writeCell(int row, int column, const StoredCell& c)
    {
        if (!WORKBOOK_RULE(column >= 1 && column <= kWorkbookMaxColumns))
            return false;
        if (c.inPart()) {
            // The column is noted for the next cell while the one before is kept, to see whether
            // this cell is its neighbour.
            const int before = std::exchange(m_lastColumn, column);
            // The copy below uses a bare pointer, so the span must lie inside the part and begin
            // at a tag.
            if (!WORKBOOK_RULE(c.partStart >= 0 && c.partStart < c.partEnd && c.partEnd <= m_xml.size() &&
                               m_xml.at(c.partStart) == '<'))
                return false;
            const char* const bytes = m_xml.constData() + c.partStart;
            const qsizetype size = c.partEnd - c.partStart;
            // A cell without its reference is read as the one after the
            // cell written before it: when that is not its neighbour (a
            // cell between them was cleared), its reference goes in after
            // its name.
            if (c.referenced || column == before + 1) {
                m_piece.add(bytes, size);
                return true;
            }
            // Starts past the opening bracket and stops at the end of the name, with its prefix if
            // it has one. If A, B and C were read without references and B was cleared, C finds 1
            // in before instead of 2, and C1 is put in as its reference here.
            qsizetype name = 1;
            while (name < size && !std::strchr(" \t\r\n/>", bytes[name]))
                ++name;
            m_piece.add(bytes, name) << " r=\"";
            appendCellReferenceBytes(m_piece, row, column);
            m_piece << '"';
            m_piece.add(bytes + name, size - name);
            return true;
        }
        // A changed cell is no follower: it has a formula of its own, or none.
        if (!WORKBOOK_RULE(c.sharedFollower < 0))
            return false;
        // A cell that is not to be written leaves m_lastColumn alone, so a cell after it that
        // lacks a reference sees the gap and is given one.
        if (!c.written())
            return true;
        const bool empty = c.empty();
        m_lastColumn = column;
        m_piece << '<' << m_tags.cell << " r=\"";
        appendCellReferenceBytes(m_piece, row, column);
        m_piece << '"';
        // A negative style means the cell names none, and the attribute is left out.
        if (c.style >= 0) {
            m_piece << " s=\"";
            appendIntegerBytes(m_piece, c.style);
            m_piece << '"';
        }
        // An empty cell that still counts as written, such as one with just a style, is an element
        // without content.
        if (empty) {
            m_piece << "/>";
            return true;
        }
        // The type has to stand in the start tag, before the value. A number needs none, as it is
        // what a cell without a type holds.
        switch (c.value.type) {
        case WorkbookCell::Type::Empty:
        case WorkbookCell::Type::Number:
            break;
        case WorkbookCell::Type::Boolean:
            m_piece << " t=\"b\"";
            break;
        case WorkbookCell::Type::Error:
            m_piece << " t=\"e\"";
            break;
        case WorkbookCell::Type::Text:
            // Plain text is written inside the cell itself, so the book's table of shared strings
            // need not be touched. Text that a formula gave uses the type for formula results,
            // with its text in the value element.
            m_piece << (c.value.formula.isEmpty() ? " t=\"inlineStr\"" : " t=\"str\"");
            break;
        }
        m_piece << '>';
        writeValue(c.value);
        m_piece << "</" << m_tags.cell << '>';
        return true;
    }

    // A changed cell's formula and value, inside its element.
    void writeValue(const WorkbookCell& value)
    {
        // The formula goes before the value, the order the format asks for. A formula with an
        // empty value is written without a value element.
        if (!value.formula.isEmpty())
            element(m_tags.f, [&] { appendEscapedUtf8(m_piece, value.formula); });
        switch (value.type) {
        case WorkbookCell::Type::Empty:
            break;
        case WorkbookCell::Type::Number:
            element(m_tags.v, [&] { appendNumberBytes(m_piece, value.number); });
            break;
        case WorkbookCell::Type::Boolean:
            // The number field carries the truth value too: anything but zero is written as 1.
            element(m_tags.v, [&] { m_piece << (value.number ? '1' : '0'); });
            break;
        case WorkbookCell::Type::Error:
            element(m_tags.v, [&] { appendEscapedUtf8(m_piece, value.text); });
            break;
        case WorkbookCell::Type::Text:
            if (!value.formula.isEmpty()) {
                element(m_tags.v, [&] { appendEscapedUtf8(m_piece, value.text); });
            } else {
                // Without the space attribute a reader may drop blanks at the start and end of the
                // text.
                m_piece << '<' << m_tags.is << "><" << m_tags.t << " xml:space=\"preserve\">";
                appendEscapedUtf8(m_piece, value.text);
                m_piece << "</" << m_tags.t << "></" << m_tags.is << '>';
            }
            break;
        }
    }

    void writeColumns()
    {
        // With no columns left nothing is written, and as fill() still steps over the old list,
        // the list goes from the part altogether; an empty one would not be valid.
        if (m_sheet.cols.empty())
            return;
        const Span& cols = m_sheet.colsSpan;
        // The list's own start tag, when it had one, for the namespaces it declares.
        m_piece << (cols.found() ? openTag(m_xml.mid(cols.start, cols.tagEnd - cols.start)) : '<' + tag("cols") + '>');
        const QByteArray colTag = tag("col");
        for (const ColRange& r : m_sheet.cols) {
            m_piece << '<' << colTag << " min=\"";
            appendIntegerBytes(m_piece, r.min);
            m_piece << "\" max=\"";
            appendIntegerBytes(m_piece, r.max);
            m_piece << '"';
            // The names go in as they were read, prefix included, while the values are escaped
            // again on the way out.
            for (const auto& a : r.attrs) {
                m_piece << ' ' << a.first.toUtf8() << "=\"";
                appendEscapedUtf8(m_piece, a.second);
                m_piece << '"';
            }
            m_piece << "/>";
        }
        m_piece << "</" << tag("cols") << '>';
    }

    // A reference, not a copy: it must stay valid from the constructor to the last piece.
    const Sheet& m_sheet;
    const QByteArray& m_xml;
    const QByteArray m_prefix; // the prefix the list of cells is written with
    // Filled in by position in the constructor, so a field added or moved here must be added or
    // moved there as well.
    struct {
        QByteArray row, cell, f, v, t, is;
    } m_tags;
    // The view that next() hands out points in here. The memory is used again for each piece, so a
    // big sheet needs room for little more than one piece.
    PieceBytes m_piece;
    std::vector<Edit> m_edits;
    size_t m_edit = 0;  // the next change to write
    qsizetype m_at = 0; // the part's bytes as read are written up to here
    bool m_inCells = false;
    int m_lastColumn = 0; // the column of the cell written last in the row
    std::map<std::pair<int, int>, StoredCell>::const_iterator m_cell;
    std::map<int, QString>::const_iterator m_attrs;
    // Once set it is never cleared, not even by restart().
    bool m_broken = false;
};

std::unique_ptr<detail::PartPieces> Workbook::Data::sheetPieces(const Sheet& sheet) const
{
    // The pieces read the sheet by reference, so the caller must keep the sheet in place for as
    // long as it uses them.
    return std::make_unique<SheetPartWriter>(sheet);
}

QString Workbook::Data::workbookXml() const
{
    const QString xml = text(workbookPart);
    // The elements that may follow calcPr in the book's part. The format fixes the order of the
    // elements, so a new calcPr must go before the first of these that is present.
    static const QStringList after = {QStringLiteral("oleSize"),        QStringLiteral("customWorkbookViews"),
                                      QStringLiteral("pivotCaches"),    QStringLiteral("smartTagPr"),
                                      QStringLiteral("smartTagTypes"),  QStringLiteral("webPublishing"),
                                      QStringLiteral("fileRecoveryPr"), QStringLiteral("webPublishObjects"),
                                      QStringLiteral("extLst")};
    // Each name goes with the depth it is looked for at: the root is 1, its children 2, and the
    // view inside bookViews 3. An element of the same name elsewhere is thus not taken for it.
    QList<std::pair<QString, int>> names;
    for (const QString& n : after)
        names.append({n, 2});
    names.append({{QStringLiteral("workbook"), 1},
                  {QStringLiteral("sheets"), 2},
                  {QStringLiteral("definedNames"), 2},
                  {QStringLiteral("calcPr"), 2},
                  {QStringLiteral("bookViews"), 2},
                  {QStringLiteral("workbookView"), 3}});
    const QHash<QString, TextSpan> at = findElements(xml, names);
    const TextSpan root = at.value(QStringLiteral("workbook"));
    const TextSpan sheetsSpan = at.value(QStringLiteral("sheets"));
    // Without a root or a list of sheets there is nothing to fasten the changes to, and the text
    // goes back as read.
    if (!root.found() || !sheetsSpan.found())
        return xml;
    const QString& p = root.prefix;
    std::vector<Edit> edits;
    if (sheetsChanged) {
        // The list's start tag as written: the namespaces it declares may be
        // the ones its sheets' attributes use.
        QString out = openTag(startTagOf(xml, sheetsSpan));
        const QString sp = sheetsSpan.prefix;
        // The whole list is made from the sheets held in memory, in their order, which is the
        // order of the tabs. The name is written apart from the other attributes.
        for (const Sheet& s : sheets) {
            out += QLatin1Char('<') + qualified(sp, QStringLiteral("sheet")) + QStringLiteral(" name=\"") +
                   escapeXml(s.name) + QLatin1Char('"');
            for (const auto& a : s.attrs)
                out += QLatin1Char(' ') + a.first + QStringLiteral("=\"") + escapeXml(a.second) +
                       QLatin1Char('"');
            out += QStringLiteral("/>");
        }
        out += QStringLiteral("</") + qualified(sp, QStringLiteral("sheets")) + QLatin1Char('>');
        edits.push_back({sheetsSpan.start, sheetsSpan.end, out});
    }
    // Three cases: a view that exists gets the attribute; a book with no bookViews gets one just
    // before its sheets; a bookViews without a view inside is left as it is.
    if (activeChanged) {
        const TextSpan view = at.value(QStringLiteral("workbookView"));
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
    const TextSpan definedNames = at.value(QStringLiteral("definedNames"));
    if (!sheetRenames.empty() && definedNames.found() && !definedNames.selfClosing()) {
        // The group takes the text from the end of the start tag up to the next tag, so the name's
        // attributes stay out of reach of the renaming.
        static const QRegularExpression name(QStringLiteral(R"(<(?:[\w.-]+:)?definedName\b[^>]*>([^<]*)<)"));
        edits.push_back({definedNames.tagEnd, definedNames.closeStart,
                         renamedTexts(QStringView(xml).mid(definedNames.tagEnd,
                                                           definedNames.closeStart - definedNames.tagEnd),
                                      name, [this](QString formula) {
                                          // Each rename works on the result of the one before, so
                                          // with A to B followed by B to C, a formula that named A
                                          // ends up naming C.
                                          for (const auto& [from, to] : sheetRenames)
                                              formula = renameSheetInFormula(formula, from, to);
                                          return formula;
                                      })});
    }
    // A changed book is calculated afresh when it is opened.
    const TextSpan calc = at.value(QStringLiteral("calcPr"));
    if (calc.found()) {
        edits.push_back(
            {calc.start, calc.tagEnd,
             withAttribute(startTagOf(xml, calc), QStringLiteral("fullCalcOnLoad"), QStringLiteral("1"))});
    } else {
        // The place starts at the root's end tag and moves forward to the earliest of the later
        // elements. With definedNames followed by pivotCaches and extLst, calcPr goes in before
        // pivotCaches.
        qsizetype where = root.closeStart;
        for (const QString& n : after)
            if (at.value(n).found())
                where = std::min(where, at.value(n).start);
        edits.push_back({where, where,
                         QLatin1Char('<') + qualified(p, QStringLiteral("calcPr")) +
                             QStringLiteral(" fullCalcOnLoad=\"1\"/>")});
    }
    // The edits all give places in the text as read, so they must be applied together; applying
    // one first would shift the places of the rest.
    return applyEdits(xml, std::move(edits));
}

QString Workbook::Data::titlesXml(const QString& part) const
{
    const QString xml = text(part);
    const TextSpan titles =
        findElements(xml, {{QStringLiteral("TitlesOfParts"), 2}}).value(QStringLiteral("TitlesOfParts"));
    // No list of titles, or one without content, leaves nothing to rename.
    if (!titles.found() || titles.selfClosing())
        return xml;
    // A sheet's title is its name; a name's title is "<sheet>!<name>".
    static const QRegularExpression title(QStringLiteral(R"(<(?:[\w.-]+:)?lpstr>([^<]*)<)"));
    const QString out = renamedTexts(
        QStringView(xml).mid(titles.tagEnd, titles.closeStart - titles.tagEnd), title, [this](QString text) {
            // A title that is the old name, in whatever case, is replaced outright. Other titles
            // are treated as formulas, so that with Sheet1 renamed to Costs, Sheet1!Total comes to
            // name Costs. The number of titles does not change, so the counts around them still
            // hold.
            for (const auto& [from, to] : sheetRenames)
                text =
                    text.compare(from, Qt::CaseInsensitive) == 0 ? to : renameSheetInFormula(text, from, to);
            return text;
        });
    return applyEdits(xml, {{titles.tagEnd, titles.closeStart, out}});
}

QString Workbook::Data::stylesXml() const
{
    // The styles read with the book stay as their own bytes; the list of number formats is made
    // anew from customFormats, and the styles made since are put after the old ones.
    const QString xml = text(stylesPart);
    const QHash<QString, TextSpan> at =
        findElements(xml, {{QStringLiteral("styleSheet"), 1}, {QStringLiteral("numFmts"), 2}, {QStringLiteral("cellXfs"), 2}});
    const TextSpan root = at.value(QStringLiteral("styleSheet"));
    const TextSpan xfs = at.value(QStringLiteral("cellXfs"));
    if (!root.found() || !xfs.found() || xfs.selfClosing())
        return xml;
    const QString& p = root.prefix;
    std::vector<Edit> edits;
    QString formats;
    if (!customFormats.empty()) {
        formats = QStringLiteral("<%1 count=\"%2\">")
                      .arg(qualified(p, QStringLiteral("numFmts")), QString::number(customFormats.size()));
        // All three values go in with a single arg() call, which does not look for places in text
        // it has just put in. With chained calls, a percent sign and digit within a format code
        // could be taken for a place.
        for (const auto& [id, code] : customFormats)
            formats += QStringLiteral("<%1 numFmtId=\"%2\" formatCode=\"%3\"/>")
                           .arg(qualified(p, QStringLiteral("numFmt")), QString::number(id), escapeXml(code));
        formats += QStringLiteral("</") + qualified(p, QStringLiteral("numFmts")) + QLatin1Char('>');
    }
    const TextSpan numFmts = at.value(QStringLiteral("numFmts"));
    // The old list is replaced whole, which also removes it when no custom formats exist. A new
    // one goes right after the root's start tag, since the format wants it first.
    if (numFmts.found())
        edits.push_back({numFmts.start, numFmts.end, formats});
    else
        edits.push_back({root.tagEnd, root.tagEnd, formats});
    QString added;
    // Cells name a style by its place in the list, so new ones may only be added at the end. With
    // five read and two made, the new ones are 5 and 6, and the count becomes 7.
    for (size_t i = originalXfs; i < xfRaw.size(); ++i)
        added += xfRaw[i];
    edits.push_back({xfs.closeStart, xfs.closeStart, added});
    // A separate edit of the start tag alone; it ends at tagEnd and so does not meet the insertion
    // before the end tag.
    edits.push_back(
        {xfs.start, xfs.tagEnd,
         withAttribute(startTagOf(xml, xfs), QStringLiteral("count"), QString::number(xfRaw.size()))});
    return applyEdits(xml, std::move(edits));
}

// Writes the smallest set of parts that makes a book with one sheet, then reads them with the same
// parser a file goes through, so a new book and an opened one have the same state behind them.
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
              // These parts need types of their own; without an override they would fall under the
              // general type given above for the xml extension.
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
    // The package's entry point: a reader finds the book's main part through this relationship,
    // not by its path.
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
              // The id must match the worksheet's relationship in workbook.xml.rels, put below, as
              // that is the sole link from the sheet's name to its part.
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
    // When the parts cannot be read, the book is left without data: addSheet() then gives -1 and
    // save() refuses.
    if (!d.parse(&error))
        b.d.reset();
    return b;
}

// Gives the new sheet's index, which is the last one, or -1 when the book has no data or the name
// is refused. Only a refused name sets the error. The new part is put into the book at once, while
// its relationship and content type are written in save().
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
    // The number starts after the count of sheets but may be taken, as parts need not be numbered
    // in step: with three sheets and a sheet4.xml already there, the new part is sheet5.xml.
    int n = int(d->sheets.size()) + 1;
    QString part;
    do
        part = dirOf(d->workbookPart) + QStringLiteral("/worksheets/sheet%1.xml").arg(n++);
    while (d->has(part));
    d->put(part, newWorksheet(false));
    // The relationship's id is one the book does not use yet: a book saved
    // with sheets added holds their ids, and a second id alike would give
    // two sheets one part.
    const QString rels = d->text(relsOf(d->workbookPart));
    QString rid;
    for (int k = 1;; ++k) {
        rid = QStringLiteral("rIdKorvale%1").arg(k);
        // The quotes are part of what is searched for, so an id ending in 1 is not found inside
        // one ending in 12. Sheets added since the book was read are looked up apart, because
        // their relationships are not in the text until it is saved.
        const bool taken = rels.contains(QLatin1Char('"') + rid + QLatin1Char('"')) ||
                           std::any_of(d->newSheetParts.begin(), d->newSheetParts.end(),
                                       [&rid](const auto& p) { return p.second == rid; });
        if (!taken)
            break;
    }
    d->newSheetParts.emplace_back(part, rid);
    // Sheet ids must differ within the book, so the new one is one above the highest. With ids 1,
    // 4 and 2 it becomes 5; an id that is no number counts as 0.
    int sheetId = 0;
    for (const auto& s : d->sheets)
        for (const auto& a : s.attrs)
            if (a.first == QLatin1String("sheetId"))
                sheetId = std::max(sheetId, a.second.toInt());
    Data::Sheet s;
    s.name = name;
    s.part = part;
    // The relationship id keeps the prefix the book's other sheets use.
    QString idName = QStringLiteral("r:id");
    // The book must have at least one sheet here, since the first one shows which prefix is used.
    for (const auto& a : d->sheets.front().attrs)
        if (a.first.endsWith(QLatin1String(":id")))
            idName = a.first;
    s.attrs = {{QStringLiteral("sheetId"), QString::number(sheetId + 1)}, {idName, rid}};
    // A prefix the first sheet declared on itself is declared on the new one too.
    const QString declaration = QStringLiteral("xmlns:") + idName.section(QLatin1Char(':'), 0, 0);
    for (const auto& a : d->sheets.front().attrs)
        if (a.first == declaration)
            s.attrs.prepend(a);
    WorkbookError ignored;
    // Reads the part just put in, so the new sheet knows where its list of cells lies and can be
    // written to like the others. The error is dropped because the part was made here.
    d->parseSheet(s, &ignored);
    d->sheets.push_back(std::move(s));
    d->sheetsChanged = d->changed = true;
    return int(d->sheets.size()) - 1;
}

// Finds the first content over the limits before anything is written; an empty error means none
// was found. Only what was changed is looked at.
WorkbookError Workbook::Data::spreadsheetFault() const
{
    for (const Sheet& s : sheets) {
        if (!s.cellsChanged)
            continue;
        // The cells as read were within the limits when they were read.
        for (const auto& [at, c] : s.cells) {
            if (c.inPart())
                continue;
            if (c.value.text.size() > kMaxTextLength)
                return cellTextTooLong(at.first, at.second, s.name);
            if (c.value.formula.size() > kMaxFormulaLength)
                return formulaTooLong(at.first, at.second, s.name);
        }
    }
    // The count covers the styles read with the book as well as those made since, but it is
    // checked only if formats were added.
    if (formatsChanged && qint64(xfRaw.size()) > kMaxCellFormats)
        return tooManyFormats(stylesPart, QStringLiteral("cellXfs"));
    if (formatsChanged)
        for (const auto& [id, code] : customFormats)
            if (code.size() > kMaxFormatLength)
                return formatTooLong(QString::number(id), stylesPart);
    return {};
}

// Counts the cell elements the sheet's part will have once written, without making the part.
qint64 Workbook::Data::cellElements(const Sheet& sheet) const
{
    const QByteArrayView xml(sheet.xml);
    if (!sheet.cellsChanged || !sheet.dataSpan.within(xml.size()))
        return countElements(xml, 'c');
    // Outside the list of cells the part is as read; inside it, each cell
    // written anew is one, and a cell kept as read counts as its bytes do.
    qint64 n = countElements(xml.first(sheet.dataSpan.start), 'c') +
               countElements(xml.sliced(sheet.dataSpan.end), 'c');
    // Of ten cells read, with one changed, one cleared and one new cell added, eight are counted
    // from their bytes and two as written anew, ten in all; the cleared one adds nothing.
    for (const auto& [at, c] : sheet.cells)
        if (c.inPart() && c.partStart >= 0 && c.partStart <= c.partEnd && c.partEnd <= xml.size())
            n += countElements(xml.sliced(c.partStart, c.partEnd - c.partStart), 'c');
        else if (c.written())
            ++n;
    return n;
}

// Holds the finished parts to the limits the program's own reader has, so that a book it saves for
// itself can be opened again. The checks that only count come before those that go through the
// bytes.
WorkbookError Workbook::Data::readBackFault(const std::vector<OutPart>& out) const
{
    if (qint64(out.size()) > kMaxEntries)
        return tooManyParts();
    if (qint64(sheets.size()) > kMaxSheets)
        return tooManySheets();
    qint64 total = 0;
    for (const OutPart& p : out) {
        // A part made in pieces has no bytes here; its size is the one save() measured.
        const qint64 size = p.pieces ? p.size : p.data.size();
        if (size > kMaxPartBytes)
            return partTooLarge(p.name);
        if ((total += size) > kMaxTotalBytes)
            return partsTooLarge();
        // The parts the reader looks over; one made in pieces was looked
        // over as it was made.
        const int entry = entryIndex(p.name);
        // A part counts as XML by its ending, or because it was checked as such when the book was
        // read, whatever its name.
        const bool xml = p.name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) ||
                         p.name.endsWith(QLatin1String(".rels"), Qt::CaseInsensitive) ||
                         (entry >= 0 && entries[size_t(entry)].checked);
        if (xml && !p.pieces) {
            PartShape shape(p.name);
            // finish() is asked only when add() found nothing, so the first fault is the one
            // reported.
            if (WorkbookError fault = shape.add(p.data); fault || (fault = shape.finish()))
                return fault;
            if (entry >= 0 && entries[size_t(entry)].parsed && shape.longestRun() > kMaxRunBytes)
                return runTooLong(p.name);
        }
    }
    // The limit is for the book as a whole, so the sum runs on from sheet to sheet and stops at
    // the first one that passes it.
    qint64 cells = 0;
    for (const Sheet& s : sheets)
        if (s.worksheet && (cells += cellElements(s)) > kMaxCells)
            return tooManyCells();
    return {};
}

bool Workbook::save(const QString& path, WorkbookError* error, bool replace, ReadBy readBy)
{
    WorkbookError local;
    WorkbookError& e = error ? *error : local;
    // The error is cleared first, so one left from an earlier call is not taken for a fault of
    // this one.
    e = WorkbookError();
    const QString shown = QDir::toNativeSeparators(path);
    const WorkbookError cannot{kWorkbookFileError, QStringLiteral("Ekki tókst að skrifa %1").arg(shown)};
    if (!d) {
        e = refused(QStringLiteral("Engin vinnubók til að skrifa"));
        return false;
    }
    // Asked before any work is done, so a file that may not be replaced costs no time.
    if (!replace && QFileInfo::exists(path)) {
        e = cannot;
        return false;
    }
    const auto notWritten = [&e](const WorkbookError& why) {
        e = refused(QStringLiteral("Vinnubókin var ekki skrifuð: ") + why.description);
        return false;
    };
    if (const WorkbookError why = d->spreadsheetFault())
        return notWritten(why);
    const bool readBack = readBy == ReadBy::Program;
    // The parts as they go out; those not changed are the very bytes read.
    std::vector<OutPart> out;
    out.reserve(d->entries.size());
    // QByteArray shares its data, so this copies no bytes. A part that is not replaced further
    // down goes out just as it was read.
    for (const auto& entry : d->entries)
        out.push_back({entry.name, entry.data});
    // Part names are compared without regard to case, as the package format does. A name that is
    // not among the parts changes nothing: no part is added here.
    auto replacePart = [&out](const QString& name, const QByteArray& data) {
        for (auto& p : out)
            if (p.name.compare(name, Qt::CaseInsensitive) == 0) {
                p.data = data;
                p.pieces = nullptr;
            }
    };
    // A changed sheet goes into the container as it is made; its size is
    // counted first, which also finds a broken rule before any file is
    // written.
    std::vector<std::unique_ptr<PartPieces>> made;
    // A book without changes skips all of this and goes out with the parts it was read with.
    if (d->changed) {
        for (const auto& s : d->sheets)
            if (s.cellsChanged || s.colsChanged || s.viewChanged) {
                std::unique_ptr<PartPieces> pieces = d->sheetPieces(s);
                // A copy the program reads back is held to the shape the
                // reader asks of the part, a piece at a time.
                PartShape shape(s.part);
                // Set from inside the callback below, which answers false as soon as a piece
                // breaks the shape.
                WorkbookError shapeFault;
                std::function<bool(QByteArrayView)> look;
                if (readBack)
                    look = [&](QByteArrayView piece) { return !(shapeFault = shape.add(piece)); };
                const qint64 size = measureParts(*pieces, look);
                if (readBack && !shapeFault && size >= 0)
                    shapeFault = shape.finish();
                if (readBack && !shapeFault && shape.longestRun() > kMaxRunBytes)
                    shapeFault = runTooLong(s.part);
                // Asked before the size, so that a fault in the shape is told by its own message
                // and not as an inner error.
                if (shapeFault)
                    return notWritten(shapeFault);
                if (size < 0) {
                    e = refused(QStringLiteral("Vinnubókin var ekki skrifuð: innri villa í flipanum %1").arg(s.name));
                    return false;
                }
                for (auto& p : out)
                    if (p.name.compare(s.part, Qt::CaseInsensitive) == 0) {
                        // The bytes as read give way to the pieces; from here on the part's size
                        // is in its size field, not in its data.
                        p.data.clear();
                        p.pieces = pieces.get();
                        p.size = size;
                    }
                made.push_back(std::move(pieces));
            }
        // Done for any change, not only one to the list of sheets, since the book's part also has
        // to ask for a fresh calculation.
        replacePart(d->workbookPart, d->workbookXml().toUtf8());
        if (d->formatsChanged)
            replacePart(d->stylesPart, d->stylesXml().toUtf8());
        // The book's title list (its properties) names the sheets as they are now.
        if (!d->sheetRenames.empty()) {
            // The usual place, used if the package's relationships do not name another.
            QString properties = QStringLiteral("docProps/app.xml");
            WorkbookError ignored;
            for (const Relationship& r : d->readRels(QStringLiteral("_rels/.rels"), &ignored))
                if (r.type.endsWith(QLatin1String("/extended-properties")))
                    properties = r.target;
            if (d->has(properties))
                replacePart(properties, d->titlesXml(properties).toUtf8());
        }
        // The calculation chain lists the cells with formulas, and one that no longer fits the
        // cells would make the book faulty. It has to go from three places together: the
        // relationships, the content types and the parts.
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
                                         [&chain](const OutPart& p) {
                                             return p.name.compare(chain, Qt::CaseInsensitive) == 0;
                                         }),
                          out.end());
            }
            for (const auto& [part, rid] : d->newSheetParts) {
                // The leading slash makes the target count from the package's root instead of from
                // the folder of the book's part.
                const QString target = QLatin1Char('/') + part;
                // The last closing tag is the root's, so the new relationship goes in as its last
                // child.
                rels.insert(rels.lastIndexOf(QLatin1String("</")),
                            QStringLiteral("<Relationship Id=\"%1\" Type=\"%2\" Target=\"%3\"/>")
                                .arg(rid, kWorksheetType, escapeXml(target)));
                types.insert(types.lastIndexOf(QLatin1String("</")),
                             QStringLiteral("<Override PartName=\"/%1\" ContentType=\"%2\"/>")
                                 .arg(escapeXml(part), kWorksheetContent));
            }
            replacePart(relsPart, rels.toUtf8());
            replacePart(QStringLiteral("[Content_Types].xml"), types.toUtf8());
        }
    }
    // The parts are complete by now and no file has been made yet, so a book that fails here
    // leaves the disk untouched.
    if (readBack)
        if (const WorkbookError why = d->readBackFault(out))
            return notWritten(why);

    // Written beside the book and renamed into place, so a failed write
    // leaves no half book behind and nothing is written over.
    const QFileInfo target(path);
    // The temporary file is in the book's own folder, so that the rename stays within one file
    // system and need not copy the bytes.
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.korvale-XXXXXX.tmp"));
    if (!temp.open()) {
        // Said with the system's reason: a missing folder is not made here.
        e = cannot;
        e.description += QStringLiteral(" (") + temp.errorString() + u')';
        return false;
    }
    // Just the name is wanted: the file is closed so that zipParts() can open it by its path. The
    // object still removes it when it goes out of scope, so each early return below leaves nothing
    // behind.
    const QString tempPath = temp.fileName();
    temp.close();
    if (!zipParts(tempPath, out)) {
        e = cannot;
        return false;
    }
    // The reader takes no file larger than the parts may be together.
    if (readBack && QFileInfo(tempPath).size() > kMaxTotalBytes)
        return notWritten(refused(
            QStringLiteral("Vinnubókin er of stór: stærri en %1").arg(byteLimitText(kMaxTotalBytes))));
    if (replace)
        QFile::remove(path);
    if (!QFile::rename(tempPath, path)) {
        e = cannot;
        return false;
    }
    // Left on until the rename has succeeded; from then on no file is left for the object to clear
    // away.
    temp.setAutoRemove(false);
    // The temporary file was private; the book is an ordinary file of the user's.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                    QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return true;
}

} // namespace workbook
