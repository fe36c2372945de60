/*
 * Keeps the cell texts of a grid as one block of bytes per row, laid end to end in a few shared
 * arrays. A row's record holds the array's index and an offset, and its block is a table of
 * running column ends followed by the characters. Writers gather the row's cells as pieces, often
 * views into its old block, and storeCells writes a new block before it drops the old one; setText
 * first tries to grow the newest block where it lies. Dropped bytes stay as holes until their
 * array empties or packIfWasteful copies the live blocks together, so a cell view must not be kept
 * past a write.
 */
#include "grid/spreadrows.h"

#include "core/check.h"
#include "grid/bytecopy.h"
#include "grid/spreadmodel.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <type_traits>

namespace grid {

namespace {

// The first array is small, so that a grid of a few cells holds little;
// each next one twice the last, up to the largest. A block larger than a
// quarter of that gets an array of its own size.
constexpr qsizetype FirstArraySize = 1024;
constexpr qsizetype LargestArraySize = 64 * 1024;
// The arrays are packed once the bytes no row shows pass the ones rows show
// and this.
constexpr qsizetype PackSlack = 64 * 1024;

// Gathers the high byte of each character with no early exit; one character above 0xFF makes the
// result nonzero. An empty text counts as Latin-1.
bool isLatin1(QStringView text)
{
    char16_t high = 0; // not a bool: so the compiler vectorises the scan
    for (const QChar c : text)
        high |= c.unicode() & 0xff00;
    return high == 0;
}

} // namespace

// Goes by the encoding the view carries and takes over the piece made for it. A UTF-8 view leaves
// the piece as it was set up by default, and a report is made only when it holds text, so an empty
// view passes quietly.
SpreadRows::Piece::Piece(QAnyStringView v)
{
    v.visit([this](auto view) {
        if constexpr (std::is_same_v<decltype(view), QLatin1StringView>) {
            *this = Piece(view);
        } else if constexpr (std::is_same_v<decltype(view), QStringView>) {
            *this = Piece(view);
        } else if (!view.isEmpty()) {
            // No cell is kept or built as UTF-8: one that came so is not stored.
            core::reportBroken(51, QStringLiteral("Innri villa í töflu: texti í UTF-8"), KORVALE_WHERE);
        }
    });
}

// A delete needs the complete type to run its destructor; with it here, code that merely holds the
// pointer can do without that type.
void RowFormatsDeleter::operator()(RowFormats* formats) const
{
    delete formats;
}

// Entry 0 exists from the start: row 0 holds the texts of the column headers, so the list is one
// longer than the number of rows. m_headerSet likewise has one entry more than there are columns,
// which checkRules tests.
SpreadRows::SpreadRows()
{
    m_rows.resize(1);
    m_headerSet.resize(1);
}

SpreadRows::~SpreadRows() = default;

// Counts the arrays at their full size, with unused room and the holes of dropped blocks. The row
// header texts in m_rowHeaders are not in the sum.
qsizetype SpreadRows::heldBytes() const
{
    qsizetype arrays = 0;
    for (const TextArray& array : m_arrays)
        arrays += array.size;
    return m_rows.room() * qsizetype(sizeof(Row)) + arrays;
}

// --- Size --------------------------------------------------------------------------

void SpreadRows::setRows(int rows)
{
    // A fill adds its rows one at a time: this stays a short call.
    rows = std::max(rows, 0);
    if (rows >= this->rows()) {
        m_rows.resize(qsizetype(rows) + 1);
        return;
    }
    // The blocks must go before the rows do: dropBlock takes their bytes off the live counts, and
    // rows cut without it would leave arrays counting bytes that no row shows.
    for (int r = rows + 1; r <= this->rows(); ++r)
        dropBlock(m_rows[r]);
    m_rows.resize(qsizetype(rows) + 1);
    m_rows.squeeze();
    // The keys are gathered first because removing from a QHash while walking it would invalidate
    // the iterator.
    QList<int> gone;
    for (auto it = m_rowHeaders.cbegin(); it != m_rowHeaders.cend(); ++it)
        if (it.key() > rows)
            gone.append(it.key());
    for (int r : gone)
        m_rowHeaders.remove(r);
    packIfWasteful();
}

// More columns cost no rewriting: a block keeps the ends it was stored with, and cellOf reads a
// column past them as empty. Fewer columns mean that runs are cut and longer blocks are stored
// anew.
void SpreadRows::setCols(int cols)
{
    cols = std::max(cols, 0);
    const bool fewer = cols < m_cols;
    // Set before the rows are rewritten, since storeCells gives each block at least m_cols ends;
    // with the old number the blocks would stay as wide as before.
    m_cols = cols;
    m_headerSet.resize(size_t(cols) + 1);
    if (!fewer)
        return;
    // Texts and runs of the columns that go must not come back with new columns.
    QVarLengthArray<Piece, 32> pieces;
    for (Row& row : m_rows) {
        // Cut from 8 columns to 5, a run over 3 to 7 becomes 3 to 5, and a run over 6 to 8 is
        // cleared whole, stamp included, as checkRules wants of a run without a stamp.
        for (RowRun& run : row.runs)
            if (run.stamp && run.first > cols)
                run = {};
            else if (run.last > cols)
                run.last = quint16(cols);
        if (row.count <= quint32(cols))
            continue;
        pieces.resize(cols);
        for (int c = 1; c <= cols; ++c)
            pieces[c - 1] = pieceOf(row, c);
        storeCells(row, pieces);
    }
    packIfWasteful();
}

// The caller must give 1 <= first <= last <= rows(); the range is not checked here. Row headers
// below the gap move up with their rows: with rows 3 to 4 removed, the header of row 6 becomes
// that of row 4.
void SpreadRows::removeRows(int first, int last)
{
    const int gone = last - first + 1;
    for (int r = first; r <= last; ++r)
        dropBlock(m_rows[r]);
    m_rows.erase(first, last + 1);
    QHash<int, QString> headers;
    for (auto it = m_rowHeaders.cbegin(); it != m_rowHeaders.cend(); ++it)
        if (it.key() < first)
            headers.insert(it.key(), it.value());
        else if (it.key() > last)
            headers.insert(it.key() - gone, it.value());
    m_rowHeaders = std::move(headers);
    packIfWasteful();
}

// A row of rows() + 1 appends. No text moves, since the rows after it keep their array and offset
// and only their place in the list changes.
void SpreadRows::insertRow(int row)
{
    if (row < 1 || row > rows() + 1)
        return;
    m_rows.insert(row);
    // Built as a new hash because raising the keys in place could overwrite the next row's header
    // before it was moved. With a row inserted at 3, header 3 becomes 4 and header 2 stays.
    QHash<int, QString> headers;
    for (auto it = m_rowHeaders.cbegin(); it != m_rowHeaders.cend(); ++it)
        headers.insert(it.key() >= row ? it.key() + 1 : it.key(), it.value());
    m_rowHeaders.swap(headers);
}

// order[i] is the offset from first of the row that ends up at first + i: with first 2 and order
// 2, 0, 1, old row 4 comes to 2, row 2 to 3 and row 3 to 4. Each offset must occur once, or a row
// already moved from is taken again. The row headers stay at their numbers. All rows are taken out
// before any is put back, so none is overwritten unread.
void SpreadRows::reorder(int first, std::span<const int> order)
{
    std::vector<Row> moved(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        moved[i] = std::move(m_rows[first + order[i]]);
    for (size_t i = 0; i < order.size(); ++i)
        m_rows[first + qsizetype(i)] = std::move(moved[i]);
}

// The mark is kept as 0 or 1, and either counts as held, so m_anyHeld is set for false too;
// checkRules refuses a held row without it.
void SpreadRows::holdHidden(int row, bool hidden)
{
    if (row < 1 || row > rows())
        return;
    m_rows[row].held = hidden ? 1 : 0;
    m_anyHeld = true;
}

// Gives 1 for hidden and 0 for shown; a negative value means that nothing is held, and a row
// outside the grid gives the same.
int SpreadRows::heldHidden(int row) const
{
    return row >= 1 && row <= rows() ? m_rows[row].held : -1;
}

// --- Blocks --------------------------------------------------------------------------

const char* SpreadRows::blockOf(const Row& row) const
{
    // Null stands both for a row without text and for one whose array is gone; cellOf reads either
    // as an empty cell.
    if (row.array == NoArray)
        return nullptr;
    if (size_t(row.array) >= m_arrays.size() || !m_arrays[size_t(row.array)].bytes) {
        reportBrokenRule(QStringLiteral("merki raðar vísar ekki á fylki"));
        return nullptr;
    }
    return m_arrays[size_t(row.array)].bytes.get() + row.at;
}

// begin and end count characters, not bytes, so the cast comes before the addition: begin 3 is 6
// bytes in for a UTF-16 row and 3 for a Latin-1 one.
QAnyStringView SpreadRows::viewAt(const Row& row, const char* block, quint32 begin, quint32 end)
{
    const char* chars = block + endBytes(row);
    if (row.utf16)
        return QStringView(reinterpret_cast<const char16_t*>(chars) + begin, qsizetype(end - begin));
    return QLatin1StringView(chars + begin, qsizetype(end - begin));
}

QAnyStringView SpreadRows::cellOf(const Row& row, int col) const
{
    if (col < 1 || quint32(col) > row.count)
        return {};
    const char* block = blockOf(row);
    if (!block)
        return {};
    // Each entry is the end of its column's text, and a column begins where the one before it
    // ends. The texts "ab", "" and "cde" have the ends 2, 2, 5, so column 3 runs from 2 to 5 and
    // column 2 is empty.
    const quint32 begin = col == 1 ? 0 : endAt(row, block, quint32(col - 2));
    const quint32 end = endAt(row, block, quint32(col - 1));
    // A block whose ends do not rise within its texts would read past them.
    if (begin > end || end > charsOf(row, block)) {
        reportBrokenRule(QStringLiteral("endar dálka í röð rísa ekki"));
        return {};
    }
    return viewAt(row, block, begin, end);
}

// Hands out the next bytes of the current array, or starts a new one, and counts them as used and
// live at once; the caller must fill them and point a row at them. bytes has to be a multiple of
// four, because the next block begins where this one ends and checkRules wants each start on such
// a multiple.
char* SpreadRows::takeBlock(qsizetype bytes, qint32& array, quint32& at)
{
    if (m_current != NoArray) {
        TextArray& a = m_arrays[size_t(m_current)];
        if (a.size - a.used >= bytes) {
            array = m_current;
            at = quint32(a.used);
            a.used += bytes;
            a.live += bytes;
            m_usedBytes += bytes;
            m_liveBytes += bytes;
            return a.bytes.get() + at;
        }
    }
    // A new array: the next size, or the block's own size when it is large.
    const bool own = bytes > LargestArraySize / 4;
    TextArray fresh;
    if (own) {
        fresh.size = bytes;
    } else {
        // From 0 the sizes go 1024, 2048 and so on up to 65536. A block may be larger than its
        // turn's size and still not large enough for an array of its own: one of 5000 bytes at the
        // first turn gets an array of 5000, while the next turn still counts from 1024.
        m_nextArraySize = std::min(LargestArraySize, std::max(FirstArraySize, 2 * m_nextArraySize));
        fresh.size = std::max(m_nextArraySize, bytes);
    }
    fresh.bytes = std::make_unique_for_overwrite<char[]>(size_t(fresh.size));
    fresh.used = bytes;
    fresh.live = bytes;
    qint32 place = NoArray;
    // Rows name their array by index, so a given-up array leaves its slot in place for reuse;
    // erasing it would shift the indexes of the others. Growing the list moves only the owning
    // pointers, so pieces that look into older blocks stay valid.
    if (!m_freeArrays.empty()) {
        place = m_freeArrays.back();
        m_freeArrays.pop_back();
        m_arrays[size_t(place)] = std::move(fresh);
    } else {
        place = qint32(m_arrays.size());
        m_arrays.push_back(std::move(fresh));
    }
    // The array new blocks come from stays the one with room: a large
    // block's own array has none.
    if (!own) {
        const qint32 old = m_current;
        m_current = place;
        // dropBlock keeps the current array even when it is empty. Once another takes its place no
        // later drop would reach it, so it is given up here.
        if (old != NoArray && m_arrays[size_t(old)].live == 0) {
            m_usedBytes -= m_arrays[size_t(old)].used;
            m_arrays[size_t(old)] = {};
            m_freeArrays.push_back(old);
        }
    }
    m_usedBytes += bytes;
    m_liveBytes += bytes;
    array = place;
    at = 0;
    return m_arrays[size_t(place)].bytes.get();
}

// Gives up the row's text but leaves its runs and held mark alone. The size is read before the
// fields are reset, since it depends on them. While other blocks live in the array, the bytes stay
// in its used count as a hole.
void SpreadRows::dropBlock(Row& row)
{
    if (row.array != NoArray && blockOf(row)) {
        const qsizetype bytes = blockBytes(row);
        TextArray& a = m_arrays[size_t(row.array)];
        a.live -= bytes;
        m_liveBytes -= bytes;
        if (a.live == 0) {
            // No row's block lies in it any more: the array new blocks come
            // from is taken from its start again, any other goes.
            m_usedBytes -= a.used;
            if (row.array == m_current) {
                a.used = 0;
            } else {
                a = {};
                m_freeArrays.push_back(row.array);
            }
        }
    }
    row.array = NoArray;
    row.at = 0;
    row.count = 0;
    row.utf16 = false;
    row.wide = false;
}

// Measures the pieces, picks the narrowest form that holds them and writes a fresh block. pieceAt
// may be called three times for the same index, so it must answer the same each time, and what it
// points at must last until the copying is done.
template <class PieceAt> void SpreadRows::storeCells(Row& row, const size_t given, PieceAt&& pieceAt)
{
    size_t count = given;
    qsizetype chars = 0;
    bool anyWide = false; // some piece is kept two bytes a character
    for (size_t i = 0; i < given; ++i) {
        const Piece p = pieceAt(i);
        chars += p.size;
        anyWide = anyWide || (p.utf16 && p.size > 0);
    }
    bool utf16 = false;
    // A UTF-16 piece need not force two bytes a character: "Abc" from a QString is stored as
    // Latin-1. A single character above 0xFF anywhere makes the whole row UTF-16.
    if (anyWide)
        for (size_t i = 0; i < given && !utf16; ++i)
            if (const Piece p = pieceAt(i);
                p.utf16 && p.size > 0 &&
                !isLatin1(QStringView(static_cast<const char16_t*>(p.data), p.size))) {
                utf16 = true;
                break;
            }
    // A row whose cells are all empty holds no block at all; checkRules counts an empty block as
    // broken.
    if (chars == 0) {
        dropBlock(row);
        return;
    }
    // Room for every column of the grid: a cell written later after the
    // row's last one then grows the block where it lies.
    count = std::max(count, size_t(m_cols));
    // The ends count characters and the last one equals their total: 65535 still fits two bytes,
    // 65536 needs four.
    const bool wide = chars > 0xffff;
    const qsizetype bytes = blockBytes(qsizetype(count), chars, utf16, wide);
    qint32 array = NoArray;
    quint32 at = 0;
    char* block = takeBlock(bytes, array, at);
    // The texts start right after the ends: with 5 columns and two-byte ends, 10 bytes into the
    // block.
    char* out = block + qsizetype(count) * (wide ? 4 : 2);
    quint32 end = 0;
    size_t i = 0;
    if (!anyWide && !wide) {
        // A row of one byte a character, as nearly every row of a list is:
        // each piece copied as it is, with none of the checks below.
        auto* ends = reinterpret_cast<quint16*>(block);
        for (; i < given; ++i) {
            const Piece p = pieceAt(i);
            copyBytes(out + end, static_cast<const char*>(p.data), p.size);
            end += quint32(p.size);
            ends[i] = quint16(end);
        }
        // Columns after the given pieces repeat the last end and so read as empty. This leaves i
        // at count, and the general loop below has nothing left to do.
        for (; i < count; ++i)
            ends[i] = quint16(end);
    }
    for (; i < count; ++i) {
        if (i < given) {
            const Piece p = pieceAt(i);
            if (p.size > 0) {
                if (utf16) {
                    auto* o = reinterpret_cast<char16_t*>(out) + end;
                    if (p.utf16) {
                        std::memcpy(o, p.data, size_t(p.size) * 2);
                    } else {
                        // Read as unsigned: through a signed char, 0xE9 would widen to 0xFFE9
                        // instead of 0x00E9.
                        const auto* in = static_cast<const uchar*>(p.data);
                        for (qsizetype k = 0; k < p.size; ++k)
                            o[k] = in[k];
                    }
                } else if (p.utf16) {
                    const auto* in = static_cast<const char16_t*>(p.data);
                    char* o = out + end;
                    // Cutting to one byte loses nothing here, since the scan above found each
                    // UTF-16 piece to be Latin-1.
                    for (qsizetype k = 0; k < p.size; ++k)
                        o[k] = char(in[k]);
                } else {
                    copyBytes(out + end, static_cast<const char*>(p.data), p.size);
                }
                end += quint32(p.size);
            }
        }
        if (wide)
            reinterpret_cast<quint32*>(block)[i] = end;
        else
            reinterpret_cast<quint16*>(block)[i] = quint16(end);
    }
    // The old block goes only now: the pieces may have lain in it.
    dropBlock(row);
    row.array = array;
    row.at = at;
    row.count = quint32(count);
    row.utf16 = utf16;
    row.wide = wide;
}

void SpreadRows::storeCells(Row& row, std::span<const Piece> pieces)
{
    storeCells(row, pieces.size(), [pieces](size_t i) { return pieces[i]; });
}

void SpreadRows::setRowTexts(int row, const RowTexts& texts)
{
    if (row < 1 || row > rows() || m_cols == 0)
        return;
    Row& r = m_rows[row];
    const int built = std::min(texts.cols(), m_cols);
    // storeCells replaces the whole block, so the columns the row holds past the built ones must
    // be handed over too or they would be emptied.
    const int count = std::max(built, int(std::min(r.count, quint32(m_cols))));
    // Each column's piece straight from its span: the row's own text or
    // bytes, or the texts written after them; columns past the built ones
    // keep their texts.
    const auto lineSize = quint32(texts.fromBytes() ? texts.lineBytes().size() : texts.line().size());
    const char* line =
        texts.fromBytes() ? texts.lineBytes().data() : reinterpret_cast<const char*>(texts.line().utf16());
    const char* written = texts.writtenAsBytes() ? texts.writtenBytes().data()
                                                 : reinterpret_cast<const char*>(texts.written().utf16());
    const bool lineWide = !texts.fromBytes();
    const bool writtenWide = !texts.writtenAsBytes();
    const qsizetype lineUnit = lineWide ? 2 : 1, writtenUnit = writtenWide ? 2 : 1;
    const RowTexts::Span* spans = texts.spans().data();
    storeCells(r, size_t(count), [&](size_t c) {
        if (c >= size_t(built))
            return pieceOf(r, int(c) + 1);
        const RowTexts::Span s = spans[c];
        // Spans count characters through the line and then on through the written texts. With a
        // line of 20, a span that begins at 23 lies 3 characters into the written texts. The two
        // may differ in encoding, so each has its own unit size.
        const bool inLine = s.begin < lineSize;
        const char* from = inLine ? line + qsizetype(s.begin) * lineUnit
                                  : written + qsizetype(s.begin - lineSize) * writtenUnit;
        return Piece(from, s.size, inLine ? lineWide : writtenWide);
    });
    packIfWasteful();
}

// Adds a text to the end of the row's block without building a new one. Every test comes before
// the first write, so on false the row is unchanged and setText stores it the long way.
bool SpreadRows::appendInPlace(Row& row, int col, QStringView text)
{
    // Only the newest block, whose end is the end of what its array handed
    // out, may grow where it lies; and only by a cell after its last text.
    if (row.array == NoArray || row.array != m_current || quint32(col) > row.count)
        return false;
    TextArray& a = m_arrays[size_t(m_current)];
    const qsizetype old = blockBytes(row);
    // Any bytes handed out after this block belong to another row and would be overwritten.
    if (qsizetype(row.at) + old != a.used)
        return false;
    char* block = a.bytes.get() + row.at;
    const quint32 chars = charsOf(row, block);
    const quint32 begin = col == 1 ? 0 : endAt(row, block, quint32(col - 2));
    // With the ends 3, 7, 7, 7 column 3 begins at 7, the total, so it and column 4 are empty and
    // it may be filled. Column 2 begins at 3 and holds a text, so it may not.
    if (begin != chars)
        return false; // a column from this one on holds a text
    const bool latin1 = isLatin1(text);
    // A wider character would mean recoding the texts already there. The reverse is fine: Latin-1
    // text goes into a UTF-16 row as it is.
    if (!row.utf16 && !latin1)
        return false;
    const qsizetype grown = chars + text.size();
    // Past 65535 the ends need four bytes, and the longer table would push the texts along.
    if (!row.wide && grown > 0xffff)
        return false;
    const qsizetype bytes = blockBytes(row.count, grown, row.utf16, row.wide);
    if (qsizetype(row.at) + bytes > a.size)
        return false;
    char* out = block + endBytes(row);
    if (row.utf16) {
        std::memcpy(reinterpret_cast<char16_t*>(out) + chars, text.utf16(), size_t(text.size()) * 2);
    } else {
        char* o = out + chars;
        const char16_t* in = text.utf16();
        for (qsizetype k = 0; k < text.size(); ++k)
            o[k] = char(in[k]);
    }
    // Later columns take the new end as well and so stay empty: 4 characters put in column 3 turn
    // 3, 7, 7, 7 into 3, 7, 11, 11.
    for (quint32 i = quint32(col - 1); i < row.count; ++i) {
        if (row.wide)
            reinterpret_cast<quint32*>(block)[i] = quint32(grown);
        else
            reinterpret_cast<quint16*>(block)[i] = quint16(grown);
    }
    a.used += bytes - old;
    a.live += bytes - old;
    m_usedBytes += bytes - old;
    m_liveBytes += bytes - old;
    return true;
}

// Waste is what was handed out less what rows still show. With 10,000 live bytes it must pass
// 65,536, and with 100,000 it must pass 100,000, so a pack never copies more than it gets rid of.
// Packing frees the old arrays, so writers call this last, when their pieces are no longer needed.
void SpreadRows::packIfWasteful()
{
    if (m_usedBytes - m_liveBytes > std::max(m_liveBytes, PackSlack))
        pack();
}

// Starts again with no arrays and lets takeBlock lay the live blocks side by side and count them
// anew, which is why the totals go to zero first. The old arrays live on in a local until every
// row is copied.
void SpreadRows::pack()
{
    std::vector<TextArray> old = std::move(m_arrays);
    m_arrays.clear();
    m_freeArrays.clear();
    m_current = NoArray;
    m_nextArraySize = 0;
    m_usedBytes = 0;
    m_liveBytes = 0;
    for (Row& row : m_rows) {
        if (row.array == NoArray)
            continue;
        // Looked up in the old list, because blockOf would search m_arrays, which is being
        // refilled.
        const TextArray& from = old[size_t(row.array)];
        const char* block = from.bytes.get() + row.at;
        const qsizetype size = blockBytes(row.count, charsOf(row, block), row.utf16, row.wide);
        qint32 array = NoArray;
        quint32 at = 0;
        // The ends are relative to the block's own texts, so a plain copy is right at any place.
        std::memcpy(takeBlock(size, array, at), block, size_t(size));
        row.array = array;
        row.at = at;
    }
}

// Reports the first broken rule and then keeps quiet until checkRules resets the mark, so that
// reading a damaged row again and again gives one report.
void SpreadRows::reportBrokenRule(const QString& what) const
{
    if (m_reported)
        return;
    m_reported = true;
    core::reportBroken(51, QStringLiteral("Innri villa í töflu: ") + what, KORVALE_WHERE);
}

// Recounts from the rows what the arrays and totals claim, and stops at the first rule that does
// not hold.
bool SpreadRows::checkRules() const
{
    m_reported = false;
    const auto broken = [this](const QString& what) {
        reportBrokenRule(what);
        return false;
    };
    const auto atRow = [](int r) { return QStringLiteral(" (röð %1)").arg(r); };
    if (m_headerSet.size() != size_t(m_cols) + 1)
        return broken(QStringLiteral("dálkahausar eru ekki jafnmargir dálkum"));
    std::vector<qsizetype> live(m_arrays.size());
    // Each block by where it lies, to find two that overlap.
    std::vector<std::tuple<qint32, quint32, qsizetype>> blocks;
    bool held = false;
    for (int r = 0; r <= rows(); ++r) {
        const Row& row = m_rows[r];
        held = held || row.held >= 0;
        for (const RowRun& run : row.runs) {
            if (!run.stamp && (run.first != 0 || run.last != 0 || run.value != 0 || run.whole))
                return broken(QStringLiteral("snið raðar án tíma nær yfir dálka") + atRow(r));
            // Row 0 may have no runs, and a run marked whole must begin at column 1.
            if (run.stamp && (r == 0 || run.first < 1 || run.first > run.last || run.last > m_cols ||
                              (run.whole && run.first != 1)))
                return broken(QStringLiteral("snið raðar nær út fyrir dálka töflunnar") + atRow(r));
        }
        if (row.array == NoArray) {
            if (row.count != 0 || row.utf16 || row.wide)
                return broken(QStringLiteral("röð án texta segist hafa texta") + atRow(r));
            continue;
        }
        if (size_t(row.array) >= m_arrays.size() || !m_arrays[size_t(row.array)].bytes)
            return broken(QStringLiteral("merki raðar vísar ekki á fylki") + atRow(r));
        if (row.count == 0 || row.count > quint32(m_cols))
            return broken(QStringLiteral("röð hefur enda fleiri dálka en taflan") + atRow(r));
        const TextArray& array = m_arrays[size_t(row.array)];
        // The table of ends must lie within the handed-out bytes before it is read; the full block
        // can be tested only afterwards, as its size follows from the last end.
        if ((row.at & 3) != 0 || qsizetype(row.at) + endBytes(row) > array.used)
            return broken(QStringLiteral("blokk raðar liggur utan fylkis") + atRow(r));
        const char* block = array.bytes.get() + row.at;
        quint32 previous = 0;
        for (quint32 i = 0; i < row.count; ++i) {
            const quint32 end = endAt(row, block, i);
            if (end < previous)
                return broken(QStringLiteral("endar dálka í röð rísa ekki") + atRow(r));
            previous = end;
        }
        if (previous == 0)
            return broken(QStringLiteral("röð með tóma dálka heldur blokk") + atRow(r));
        if (row.wide != (previous > 0xffff))
            return broken(QStringLiteral("breidd enda passar ekki við lengd raðar") + atRow(r));
        const qsizetype bytes = blockBytes(row);
        if (qsizetype(row.at) + bytes > array.used)
            return broken(QStringLiteral("blokk raðar liggur utan fylkis") + atRow(r));
        live[size_t(row.array)] += bytes;
        blocks.emplace_back(row.array, row.at, bytes);
    }
    if (held && !m_anyHeld)
        return broken(QStringLiteral("falin röð bíður án merkis"));
    std::sort(blocks.begin(), blocks.end());
    // Sorted by array and offset, an overlap shows up between neighbours: a block of 24 bytes at 0
    // clashes with one at 20 but not with one at 24.
    for (size_t i = 1; i < blocks.size(); ++i) {
        const auto& [array, at, bytes] = blocks[i - 1];
        if (std::get<0>(blocks[i]) == array && qsizetype(std::get<1>(blocks[i])) < qsizetype(at) + bytes)
            return broken(QStringLiteral("tvær raðir deila blokk"));
    }
    qsizetype used = 0, liveAll = 0;
    for (size_t a = 0; a < m_arrays.size(); ++a) {
        const TextArray& array = m_arrays[a];
        if (!array.bytes) {
            if (array.used != 0 || array.live != 0 || live[a] != 0)
                return broken(QStringLiteral("fylki sem er farið telur bæti"));
            continue;
        }
        if (array.live != live[a])
            return broken(QStringLiteral("fylki telur ekki bæti raða sinna"));
        if (array.used > array.size || array.live > array.used)
            return broken(QStringLiteral("fylki telur fleiri bæti en það hefur"));
        // The current array alone may stand empty, waiting for new blocks.
        if (array.live == 0 && qint32(a) != m_current)
            return broken(QStringLiteral("fylki án raða er ekki gefið til baka"));
        used += array.used;
        liveAll += array.live;
    }
    if (used != m_usedBytes || liveAll != m_liveBytes)
        return broken(QStringLiteral("samtala bæta í fylkjum stemmir ekki"));
    for (auto it = m_rowHeaders.cbegin(); it != m_rowHeaders.cend(); ++it)
        if (it.key() < 1 || it.key() > rows())
            return broken(QStringLiteral("raðarhaus utan taflunnar"));
    return true;
}

// --- Texts -------------------------------------------------------------------------

QAnyStringView SpreadRows::cellView(int row, int col) const
{
    if (row < 0 || row > rows() || col < 1 || col > m_cols)
        return {};
    return cellOf(m_rows[row], col);
}

// Column 0 is read from the row headers, and the corner at row 0 gives an empty text. Unlike
// cellView this returns a copy, which outlasts later writes.
QString SpreadRows::text(int row, int col) const
{
    if (col == 0)
        return row >= 1 ? m_rowHeaders.value(row) : QString();
    return cellView(row, col).toString();
}

// Tells a header that was set, even to an empty text, from one never set; clearTexts empties a row
// header but keeps its entry, so it still counts as set.
bool SpreadRows::headerTextSet(int row, int col) const
{
    if (row == 0)
        return col >= 1 && col <= m_cols && m_headerSet[size_t(col)];
    return col == 0 && m_rowHeaders.contains(row);
}

void SpreadRows::setText(int row, int col, const QString& text)
{
    if (col == 0) {
        if (row >= 1 && row <= rows())
            m_rowHeaders.insert(row, text);
        return;
    }
    if (row < 0 || row > rows() || col < 1 || col > m_cols)
        return;
    if (row == 0)
        m_headerSet[size_t(col)] = true;
    Row& r = m_rows[row];
    // Tried first because filling a row from left to right meets its conditions. An empty text
    // adds nothing at the end and may have to remove an old one, so it goes on below.
    if (!text.isEmpty() && appendInPlace(r, col, text))
        return;
    if (cellOf(r, col).isEmpty() && text.isEmpty())
        return;
    // Reaches to the written column or the row's last stored one, whichever is further, so no
    // other cell is lost; storeCells adds the remaining columns as empty.
    QVarLengthArray<Piece, 32> pieces(qsizetype(std::max(quint32(col), r.count)));
    for (int c = 1; c <= int(pieces.size()); ++c)
        pieces[c - 1] = c == col ? Piece(QStringView(text)) : pieceOf(r, c);
    storeCells(r, pieces);
    packIfWasteful();
}

void SpreadRows::clearTexts(int rowFirst, int rowLast, int colFirst, int colLast)
{
    // Looks before it writes, because operator[] on a QHash would create an entry and so mark a
    // header as set that never was.
    if (colFirst <= 0)
        for (int r = std::max(rowFirst, 1); r <= rowLast; ++r)
            if (m_rowHeaders.contains(r))
                m_rowHeaders[r].clear();
    colFirst = std::max(colFirst, 1);
    colLast = std::min(colLast, m_cols);
    if (colFirst > colLast)
        return;
    QVarLengthArray<Piece, 32> pieces;
    for (int r = std::max(rowFirst, 0); r <= std::min(rowLast, rows()); ++r) {
        Row& row = m_rows[r];
        if (row.array == NoArray)
            continue;
        // Nothing would be left: with 6 stored columns, clearing 1 to 8 drops the block without
        // building pieces.
        if (colFirst == 1 && quint32(colLast) >= row.count) {
            dropBlock(row);
            continue;
        }
        pieces.resize(qsizetype(row.count));
        for (int c = 1; c <= int(row.count); ++c)
            pieces[c - 1] = c < colFirst || c > colLast ? pieceOf(row, c) : Piece();
        storeCells(row, pieces);
    }
    packIfWasteful();
}

void SpreadRows::squeezeRows()
{
    packIfWasteful();
}

// Row 0 is left out, so column headers alone give 0, as does a grid without texts.
int SpreadRows::lastRowWithText() const
{
    for (int r = rows(); r >= 1; --r)
        if (m_rows[r].array != NoArray) {
            const Row& row = m_rows[r];
            // Columns past the grid's may hold no text: setCols cut them.
            for (int c = 1; c <= std::min(int(row.count), m_cols); ++c)
                if (!cellOf(row, c).isEmpty())
                    return r;
        }
    return 0;
}

int SpreadRows::lastColWithText() const
{
    int last = 0;
    for (int r = 1; r <= rows() && last < m_cols; ++r) {
        const Row& row = m_rows[r];
        // Only columns past the best so far can change the answer: once column 4 is found, later
        // rows are searched down to 5, and the outer loop ends when the last column is reached.
        for (int c = std::min(int(row.count), m_cols); c > last; --c)
            if (!cellOf(row, c).isEmpty()) {
                last = c;
                break;
            }
    }
    return last;
}

} // namespace grid
