#include "grid/spreadrows.h"

#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace grid {

SpreadRows::SpreadRows()
{
    m_rows.resize(1);
    m_headerSet.resize(1);
}

SpreadRows::~SpreadRows() = default;

qsizetype SpreadRows::heldBytes() const
{
    // Each array the texts lie in counted once, and the one that takes the next texts.
    QSet<const QArrayData*> arrays;
    qsizetype texts = 0;
    const auto count = [&](const QByteArray& text) {
        const QArrayData* array = const_cast<QByteArray&>(text).data_ptr().d_ptr();
        if (array && !arrays.contains(array)) {
            arrays.insert(array);
            texts += array->constAllocatedCapacity();
        }
    };
    for (const Row& row : m_rows)
        count(row.text);
    count(m_texts.array());
    for (const QByteArray& array : m_kept)
        count(array);
    return m_rows.room() * qsizetype(sizeof(Row)) + m_slices.heldBytes() + texts;
}

// --- Size --------------------------------------------------------------------------

void SpreadRows::setRows(int rows)
{
    // A fill adds its rows one at a time: this stays a short call.
    rows = std::max(rows, 0);
    if (rows >= this->rows())
        m_rows.resize(qsizetype(rows) + 1);
    else
        dropRows(rows);
}

void SpreadRows::dropRows(int rows)
{
    const int old = this->rows();
    for (int r = rows + 1; r <= old; ++r) {
        dropSlices(m_rows[r]);
        replacing(m_rows[r]);
    }
    m_rows.resize(qsizetype(rows) + 1);
    m_rows.squeeze();
    // Sweeping reads the rows that stay: at once when fewer stay than go.
    sweepKept(rows <= old - rows);
    QList<int> gone;
    for (auto it = m_rowHeaders.cbegin(); it != m_rowHeaders.cend(); ++it)
        if (it.key() > rows)
            gone.append(it.key());
    for (int r : gone)
        m_rowHeaders.remove(r);
    if (m_slices.wasteful())
        packSlices();
}

void SpreadRows::setCols(int cols)
{
    cols = std::max(cols, 0);
    if (cols < m_cols)
        for (Row& row : m_rows)
            if (row.count > cols) {
                toSlices(row);
                // Texts of the columns that go must not come back with new columns.
                for (int c = cols; c < row.count; ++c)
                    putSlice(row, c, {});
                if (hasGarbage(row))
                    compact(row);
            }
    m_cols = cols;
    m_headerSet.resize(size_t(cols) + 1);
}

void SpreadRows::removeRows(int first, int last)
{
    const int gone = last - first + 1;
    m_grownMoved = true;
    for (int r = first; r <= last; ++r) {
        dropSlices(m_rows[r]);
        replacing(m_rows[r]);
    }
    m_rows.erase(first, last + 1);
    sweepKept();
    QHash<int, QString> headers;
    for (auto it = m_rowHeaders.cbegin(); it != m_rowHeaders.cend(); ++it)
        if (it.key() < first)
            headers.insert(it.key(), it.value());
        else if (it.key() > last)
            headers.insert(it.key() - gone, it.value());
    m_rowHeaders = std::move(headers);
    if (m_slices.wasteful())
        packSlices();
}

void SpreadRows::insertRow(int row)
{
    if (row < 1 || row > rows() + 1)
        return;
    m_grownMoved = true;
    m_rows.insert(row);
    QHash<int, QString> headers;
    for (auto it = m_rowHeaders.cbegin(); it != m_rowHeaders.cend(); ++it)
        headers.insert(it.key() >= row ? it.key() + 1 : it.key(), it.value());
    m_rowHeaders.swap(headers);
}

void SpreadRows::reorder(int first, std::span<const int> order)
{
    m_grownMoved = true;
    std::vector<Row> moved(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        moved[i] = std::move(m_rows[first + order[i]]);
    for (size_t i = 0; i < order.size(); ++i)
        m_rows[first + qsizetype(i)] = std::move(moved[i]);
}

void SpreadRows::holdHidden(int row, bool hidden)
{
    if (row < 1 || row > rows())
        return;
    m_rows[row].held = hidden ? 1 : 0;
    m_anyHeld = true;
}

int SpreadRows::heldHidden(int row) const
{
    return row >= 1 && row <= rows() ? m_rows[row].held : -1;
}

// --- Texts -------------------------------------------------------------------------

namespace {

bool isLatin1(QStringView text)
{
    char16_t high = 0; // not a bool: so the compiler vectorises the scan
    for (QChar c : text)
        high |= c.unicode() & 0xff00;
    return high == 0;
}

// Writes `text` one byte a character into `out`, as long as every character
// fits in one; false (and `out` half written) when one does not.
bool narrowLatin1(char* out, QStringView text)
{
    const char16_t* in = text.utf16();
    char16_t high = 0; // one check at the end: so the compiler vectorises the loop
    for (qsizetype i = 0; i < text.size(); ++i) {
        high |= in[i] & 0xff00;
        out[i] = char(in[i]);
    }
    return high == 0;
}

} // namespace

void SpreadRows::appendView(QString& out, QAnyStringView piece)
{
    piece.visit([&out](auto view) {
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>)
            out.append(QString::fromUtf8(view.data(), view.size()));
        else
            out.append(view);
    });
}

QAnyStringView SpreadRows::viewOf(const Row& row, Slice s)
{
    if (row.utf16)
        return QStringView(reinterpret_cast<const char16_t*>(row.text.constData()) + s.begin, s.size);
    return QLatin1StringView(bytesAt(row, s.begin), s.size);
}

QAnyStringView SpreadRows::cellView(int row, int col) const
{
    if (row < 0 || row > rows() || col < 1 || col > m_cols)
        return {};
    const Row& r = m_rows[row];
    if (col > r.count)
        return {};
    return viewOf(r, sliceAt(r, col - 1));
}

bool SpreadRows::hasText(int row, int col) const
{
    if (row < 0 || row > rows() || col < 1 || col > m_cols)
        return false;
    const Row& r = m_rows[row];
    return col <= r.count && sliceAt(r, col - 1).size > 0;
}

QString SpreadRows::text(int row, int col) const
{
    if (col == 0)
        return row >= 1 ? m_rowHeaders.value(row) : QString();
    return cellView(row, col).toString();
}

bool SpreadRows::headerTextSet(int row, int col) const
{
    if (row == 0)
        return col >= 1 && col <= m_cols && m_headerSet[size_t(col)];
    return col == 0 && m_rowHeaders.contains(row);
}

quint32* SpreadRows::SliceStore::take(qsizetype units, bool empty)
{
    if (units > m_free) {
        // Each block twice the last, up to the largest: a grid of a few rows
        // holds a few slices, a list of thousands few blocks.
        m_lastSize = std::max(std::min(2 * m_lastSize, BlockSize), std::max(FirstBlockSize, units));
        m_blocks.push_back(std::make_unique_for_overwrite<quint32[]>(size_t(m_lastSize)));
        m_held += m_lastSize;
        m_free = m_lastSize;
    }
    quint32* slices = m_blocks.back().get() + (m_lastSize - m_free);
    if (empty)
        std::fill_n(slices, units, 0u); // empty columns
    m_free -= units;
    m_taken += units;
    return slices;
}

void SpreadRows::ensureSlices(Row& row)
{
    toSlices(row);
    if (row.count >= m_cols)
        return;
    const qsizetype old = unitsOf(row);
    quint32* grown = m_slices.take(qsizetype(m_cols) * (row.wide ? 2 : 1));
    if (old > 0) {
        std::memcpy(grown, row.slices, sizeof(quint32) * size_t(old));
        m_slices.release(old);
    }
    row.slices = grown;
    row.count = m_cols;
    if (m_slices.wasteful())
        packSlices();
}

// Bounds past 65,535 characters need slices of two units.
void SpreadRows::makeWide(Row& row)
{
    if (row.wide)
        return;
    toSlices(row);
    quint32* wide = m_slices.take(2 * qsizetype(row.count));
    for (int i = 0; i < row.count; ++i) {
        const Slice s = sliceAt(row, i);
        wide[2 * size_t(i)] = s.begin;
        wide[2 * size_t(i) + 1] = s.size;
    }
    m_slices.release(row.count);
    row.slices = wide;
    row.wide = true;
}

// Moves every row's slices into a fresh store, leaving out what is left behind.
void SpreadRows::packSlices()
{
    SliceStore packed;
    for (Row& row : m_rows) {
        const qsizetype units = unitsOf(row);
        if (units == 0)
            continue;
        quint32* moved = packed.take(units);
        std::memcpy(moved, row.slices, sizeof(quint32) * size_t(units));
        row.slices = moved;
    }
    m_slices = std::move(packed);
}

char* SpreadRows::TextSlab::room(qsizetype n)
{
    if (n + 1 > LargestSize / 4) {
        m_own = QByteArray(n, Qt::Uninitialized);
        return m_own.data();
    }
    m_own = QByteArray();
    if (m_slab.isNull() || m_used + n + 2 > m_size) {
        m_size = std::min(LargestSize, std::max(m_size == 0 ? FirstSize : 2 * m_size, n + 1));
        m_slab = QByteArray(m_size, Qt::Uninitialized);
        m_base = m_slab.data(); // not through data() later: that would copy a shared array
        m_used = 0;
        m_kept = false;
    }
    return m_base + m_used;
}

QByteArray SpreadRows::TextSlab::take(qsizetype n)
{
    if (!m_own.isNull()) {
        m_own.truncate(n);
        return std::move(m_own);
    }
    m_base[m_used + n] = '\0';
    const char* text = m_base + m_used;
    m_used += (n + 2) & ~qsizetype(1); // the next text at an even place: it may be two bytes a character
    return QByteArray::fromRawData(text, n);
}

QByteArray SpreadRows::slabText(qsizetype n)
{
    if (m_texts.unkept()) {
        m_kept.push_back(m_texts.array());
        m_keptBytes += m_texts.array().capacity();
        m_texts.setKept();
    }
    return m_texts.take(n);
}

// The row's characters become `text`: one byte each when they all fit.
void SpreadRows::assignText(Row& row, QStringView text)
{
    replacing(row);
    char* out = m_texts.room(text.size());
    row.utf16 = !narrowLatin1(out, text);
    if (row.utf16) {
        out = m_texts.room(text.size() * 2);
        if (!text.isEmpty())
            std::memcpy(out, text.utf16(), size_t(text.size()) * 2);
        row.text = slabText(text.size() * 2);
    } else {
        row.text = slabText(text.size());
    }
    row.grown = false;
    if (text.size() > 0xffff)
        makeWide(row);
}

SpreadRows::Piece SpreadRows::pieceOf(const Row& row, Slice s)
{
    if (row.utf16)
        return {row.text.constData() + 2 * qsizetype(s.begin), s.size, true};
    return {bytesAt(row, s.begin), s.size, false};
}

SpreadRows::Piece SpreadRows::pieceOf(QStringView text)
{
    return {text.utf16(), text.size(), true};
}

// The pieces laid end to end become the row's characters, written straight
// into its storage (one byte each when they all fit); piece i is the text of
// column i + 1.
void SpreadRows::storeCells(Row& row, std::span<const Piece> pieces)
{
    replacing(row);
    QVarLengthArray<Slice, 32> placed(qsizetype(pieces.size()));
    qsizetype total = 0;
    bool wide = false;
    for (const Piece& p : pieces) {
        total += p.size;
        if (!wide && p.utf16)
            wide = !isLatin1(QStringView(static_cast<const char16_t*>(p.data), p.size));
    }
    char* bytes = m_texts.room(total * (wide ? 2 : 1));
    qsizetype at = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        placed[i] = {quint32(at), quint32(p.size)};
        if (p.size == 0)
            continue; // an empty piece may have no characters at all (a null string)
        if (wide) {
            auto* out = reinterpret_cast<char16_t*>(bytes) + at;
            if (p.utf16) {
                std::memcpy(out, p.data, size_t(p.size) * 2);
            } else {
                const auto* in = static_cast<const uchar*>(p.data);
                for (qsizetype k = 0; k < p.size; ++k)
                    out[k] = in[k];
            }
        } else {
            char* out = bytes + at;
            if (p.utf16) {
                const auto* in = static_cast<const char16_t*>(p.data);
                for (qsizetype k = 0; k < p.size; ++k)
                    out[k] = char(in[k]);
            } else {
                std::memcpy(out, p.data, size_t(p.size));
            }
        }
        at += p.size;
    }
    row.text = slabText(total * (wide ? 2 : 1));
    row.utf16 = wide;
    row.grown = false;
    if (total > 0xffff)
        makeWide(row);
    for (size_t i = 0; i < pieces.size(); ++i)
        putSlice(row, int(i), placed[qsizetype(i)]);
}

void SpreadRows::storeText(Row& row, QStringView first, QStringView second)
{
    const qsizetype total = first.size() + second.size();
    char* bytes = m_texts.room(total);
    const bool latin1 = narrowLatin1(bytes, first) && narrowLatin1(bytes + first.size(), second);
    if (!latin1) {
        bytes = m_texts.room(total * 2);
        // An empty part may have no characters at all (a null view).
        if (!first.isEmpty())
            std::memcpy(bytes, first.utf16(), size_t(first.size()) * 2);
        if (!second.isEmpty())
            std::memcpy(bytes + first.size() * 2, second.utf16(), size_t(second.size()) * 2);
    }
    takeText(row, total, !latin1);
}

// The room's first `chars` characters (two bytes each when utf16) become the row's text.
void SpreadRows::takeText(Row& row, qsizetype chars, bool utf16)
{
    replacing(row);
    row.text = slabText(utf16 ? chars * 2 : chars);
    row.utf16 = utf16;
    row.grown = false;
    if (chars > 0xffff)
        makeWide(row);
}

void SpreadRows::storeBytes(Row& row, QLatin1StringView first, QLatin1StringView second)
{
    const qsizetype total = first.size() + second.size();
    char* bytes = m_texts.room(total);
    // An empty part may have no bytes at all (a null view).
    if (!first.isEmpty())
        std::memcpy(bytes, first.data(), size_t(first.size()));
    if (!second.isEmpty())
        std::memcpy(bytes + first.size(), second.data(), size_t(second.size()));
    takeText(row, total, false);
}

void SpreadRows::storeText(Row& row, QLatin1StringView first, QStringView second)
{
    const qsizetype total = first.size() + second.size();
    char* bytes = m_texts.room(total);
    if (!first.isEmpty())
        std::memcpy(bytes, first.data(), size_t(first.size()));
    const bool latin1 = narrowLatin1(bytes + first.size(), second);
    if (!latin1) {
        // A written text past Latin-1: the row's bytes become two a character.
        bytes = m_texts.room(total * 2);
        auto* out = reinterpret_cast<char16_t*>(bytes);
        for (qsizetype i = 0; i < first.size(); ++i)
            out[i] = uchar(first.data()[i]);
        std::memcpy(out + first.size(), second.utf16(), size_t(second.size()) * 2);
    }
    takeText(row, total, !latin1);
}

void SpreadRows::appendText(Row& row, QStringView text)
{
    replacing(row);
    if (!row.utf16 && !isLatin1(text)) {
        const QString wide = QString::fromLatin1(row.text);
        row.text = QByteArray(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2);
        row.utf16 = true;
    }
    if (row.utf16) {
        row.text.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    } else {
        const qsizetype at = row.text.size();
        row.text.resize(at + text.size());
        char* out = row.text.data() + at;
        for (qsizetype i = 0; i < text.size(); ++i)
            out[i] = char(text[i].unicode());
    }
    row.grown = row.text.capacity() > row.text.size();
    m_anyGrown = m_anyGrown || row.grown;
    if (charsOf(row) > 0xffff)
        makeWide(row);
}

void SpreadRows::squeezeRows()
{
    // A fill from whole rows grows none: its rows are not walked again, and
    // a header written a cell at a time does not walk them either.
    if (m_anyGrown) {
        m_anyGrown = false;
        const auto squeeze = [](Row& row) {
            if (row.grown) {
                row.text.squeeze();
                row.grown = false;
            }
        };
        if (m_grownMoved) {
            for (Row& row : m_rows)
                squeeze(row);
        } else {
            for (int r : m_grownRows)
                if (r <= rows())
                    squeeze(m_rows[r]);
        }
        m_grownRows.clear();
        m_grownMoved = false;
    }
    sweepKept();
}

void SpreadRows::sweepKept(bool always)
{
    if (m_kept.empty() || !m_keptMayBeDead)
        return;
    if (!always && m_keptBytes <= 2 * m_keptAfterSweep + KeptSweepSlack)
        return;
    m_keptMayBeDead = false;
    // The kept arrays by where they lie; a row's text lies in at most one.
    const auto place = [](const char* p) { return reinterpret_cast<quintptr>(p); };
    std::vector<std::pair<quintptr, size_t>> byPlace;
    byPlace.reserve(m_kept.size());
    for (size_t i = 0; i < m_kept.size(); ++i)
        byPlace.emplace_back(place(m_kept[i].constData()), i);
    std::sort(byPlace.begin(), byPlace.end());
    std::vector<bool> used(m_kept.size());
    // The slab's array takes the next texts.
    for (size_t i = 0; i < m_kept.size(); ++i)
        used[i] = m_kept[i].constData() == m_texts.array().constData();
    for (const Row& row : m_rows) {
        if (!isKeptText(row))
            continue;
        const quintptr p = place(row.text.constData());
        auto it = std::upper_bound(byPlace.begin(), byPlace.end(), std::pair{p, SIZE_MAX});
        if (it == byPlace.begin())
            continue;
        --it;
        const QByteArray& array = m_kept[it->second];
        if (p < place(array.constData()) + quintptr(array.size()))
            used[it->second] = true;
    }
    std::vector<QByteArray> kept;
    m_keptBytes = 0;
    for (size_t i = 0; i < m_kept.size(); ++i)
        if (used[i]) {
            m_keptBytes += m_kept[i].capacity();
            kept.push_back(std::move(m_kept[i]));
        }
    m_kept = std::move(kept);
    m_keptAfterSweep = m_keptBytes;
    m_lastReplyArray = nullptr;
}

bool SpreadRows::hasGarbage(const Row& row) const
{
    qsizetype live = 0;
    for (int i = 0; i < row.count; ++i)
        live += sliceAt(row, i).size;
    return isGarbage(charsOf(row), live);
}

// A row whose characters are mostly not shown is worth compacting.
bool SpreadRows::isGarbage(qsizetype chars, qsizetype live)
{
    return chars > 2 * live + 64 || (live == 0 && chars > 0);
}

// Keeps only the characters some column still shows, in column order.
void SpreadRows::compact(Row& row)
{
    toSlices(row);
    bool empty = true;
    for (int i = 0; empty && i < row.count; ++i)
        empty = sliceAt(row, i).size == 0;
    if (empty) {
        // Nothing shown: the row keeps no characters (a cleared list).
        for (int i = 0; i < row.count; ++i)
            putSlice(row, i, {});
        row.text = QByteArray();
        row.utf16 = false;
        row.grown = false;
        return;
    }
    QString text;
    std::vector<Slice> slices(size_t(row.count));
    for (int i = 0; i < row.count; ++i) {
        const Slice s = sliceAt(row, i);
        slices[size_t(i)] = {quint32(text.size()), s.size};
        appendView(text, viewOf(row, s));
    }
    assignText(row, text);
    for (int i = 0; i < row.count; ++i)
        putSlice(row, i, slices[size_t(i)]);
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
    if (text.isEmpty() && col > r.count)
        return;
    ensureSlices(r);
    const bool replaced = sliceAt(r, col - 1).size > 0;
    if (text.isEmpty()) {
        putSlice(r, col - 1, {});
    } else {
        const auto at = quint32(charsOf(r));
        const bool grown = r.grown;
        appendText(r, text);
        if (r.grown && !grown)
            m_grownRows.push_back(row);
        putSlice(r, col - 1, {at, quint32(text.size())});
    }
    if (replaced && hasGarbage(r))
        compact(r);
}

void SpreadRows::setRowTexts(int row, const QStringList& texts, int firstCol)
{
    if (row < 0 || row > rows() || m_cols == 0)
        return;
    const int first = std::max(firstCol, 1);
    const int last = std::min(firstCol + int(texts.size()) - 1, m_cols);
    if (last < first)
        return;
    if (row == 0)
        for (int c = first; c <= last; ++c)
            m_headerSet[size_t(c)] = true;
    Row& r = m_rows[row];
    ensureSlices(r);
    QVarLengthArray<Piece, 32> pieces(r.count);
    for (int c = 1; c <= r.count; ++c)
        pieces[c - 1] =
            c >= first && c <= last ? pieceOf(texts.at(c - firstCol)) : pieceOf(r, sliceAt(r, c - 1));
    storeCells(r, pieces);
}

void SpreadRows::setRowTexts(int row, const RowTexts& texts)
{
    if (row < 1 || row > rows() || m_cols == 0)
        return;
    Row& r = m_rows[row];
    const int built = std::min(texts.cols(), m_cols);
    bool keepOthers = false;
    for (int c = built + 1; c <= r.count; ++c)
        keepOthers = keepOthers || sliceAt(r, c - 1).size > 0;
    qsizetype shown = 0;
    for (const RowTexts::Span& sp : texts.spans().first(size_t(built)))
        shown += sp.size;
    // A row of bytes whose columns show less than half of them (a reply of
    // many fields, few of them shown) keeps only what they show.
    const bool showsLittle = texts.fromBytes() && shown * 2 < texts.lineBytes().size();
    if (keepOthers || showsLittle) {
        // Columns past the built ones keep their texts: each column's text
        // is stored on its own; so do the columns that show a small share
        // of a row's bytes.
        ensureSlices(r);
        QVarLengthArray<Piece, 32> pieces(r.count);
        for (int c = 1; c <= r.count; ++c) {
            if (c > built) {
                pieces[c - 1] = pieceOf(r, sliceAt(r, c - 1));
                continue;
            }
            texts.view(c).visit([&](auto v) {
                pieces[c - 1] = {v.data(), v.size(), std::is_same_v<decltype(v), QStringView>};
            });
        }
        storeCells(r, pieces);
        return;
    }
    if (storeListRow(r, texts, built, shown))
        return;
    // Every column's slice is written: the built ones below, the others empty.
    dropSlices(r);
    r.slices = m_slices.take(m_cols, false);
    r.count = m_cols;
    std::fill(r.slices + built, r.slices + m_cols, 0u);
    storeRowTexts(r, texts, built);
    if (m_slices.wasteful())
        packSlices();
}

bool SpreadRows::storeListRow(Row& r, const RowTexts& texts, int built, qsizetype shown)
{
    if (!texts.fromBytes() || !texts.writtenAsBytes())
        return false;
    const QLatin1StringView line = texts.lineBytes();
    const QLatin1StringView written = texts.writtenBytes();
    const qsizetype chars = line.size() + written.size();
    if (chars > 0xffff || isGarbage(chars, shown))
        return false;
    const QByteArray* array = texts.bytesArray();
    if (!array)
        return false;
    dropSlices(r);
    replacing(r);
    // The columns' bounds as they are, and the written texts after them.
    quint32* slices = m_slices.take(m_cols + writtenUnits(written.size()), false);
    const RowTexts::Span* spans = texts.spans().data();
    for (int c = 0; c < built; ++c) {
        const RowTexts::Span s = spans[c];
        slices[c] = s.size ? s.begin | (s.size << 16) : 0;
    }
    std::fill(slices + built, slices + m_cols, 0u);
    if (!written.isEmpty())
        std::memcpy(slices + m_cols, written.data(), size_t(written.size()));
    keepArray(*array);
    r.text = QByteArray::fromRawData(line.data(), line.size());
    r.slices = slices;
    r.count = m_cols;
    r.utf16 = false;
    r.grown = false;
    r.split = true;
    r.ends = quint16(written.size());
    if (m_slices.wasteful())
        packSlices();
    return true;
}

void SpreadRows::storeRowTexts(Row& r, const RowTexts& texts, int built)
{
    // The reply row's text and the written texts become the row's storage as
    // they are, and the columns' bounds in them its slices.
    if (texts.fromBytes() && texts.writtenAsBytes())
        storeBytes(r, texts.lineBytes(), texts.writtenBytes());
    else if (texts.fromBytes())
        storeText(r, texts.lineBytes(), texts.written());
    else
        storeText(r, texts.line(), texts.written());
    const std::span<const RowTexts::Span> spans = texts.spans();
    qsizetype live = 0;
    for (int c = 0; c < built; ++c) {
        const RowTexts::Span s = spans[size_t(c)];
        putSlice(r, c, {s.begin, s.size});
        live += s.size;
    }
    if (isGarbage(charsOf(r), live))
        compact(r);
}

void SpreadRows::clearTexts(int rowFirst, int rowLast, int colFirst, int colLast)
{
    textsReplaced();
    if (colFirst <= 0)
        for (int r = std::max(rowFirst, 1); r <= rowLast; ++r)
            if (m_rowHeaders.contains(r))
                m_rowHeaders[r].clear();
    colFirst = std::max(colFirst, 1);
    colLast = std::min(colLast, m_cols);
    if (colFirst > colLast)
        return;
    for (int r = std::max(rowFirst, 0); r <= std::min(rowLast, rows()); ++r) {
        Row& row = m_rows[r];
        if (row.count == 0)
            continue;
        if (colFirst == 1 && colLast >= row.count) {
            // Every text of the row goes: none of its characters are kept.
            dropFields(row);
            std::fill_n(row.slices, unitsOf(row), 0u);
            row.text = QByteArray();
            row.utf16 = false;
            row.grown = false;
            continue;
        }
        toSlices(row);
        for (int c = colFirst; c <= std::min(colLast, row.count); ++c)
            putSlice(row, c - 1, {});
        if (hasGarbage(row))
            compact(row);
    }
    // Every row emptied: the sweep reads no more than the clearing did.
    sweepKept(rowFirst <= 1 && rowLast >= rows() && colFirst == 1 && colLast == m_cols);
}

int SpreadRows::lastRowWithText() const
{
    for (int r = rows(); r >= 1; --r) {
        const Row& row = m_rows[r];
        for (int c = 0; c < std::min(row.count, m_cols); ++c)
            if (sliceAt(row, c).size > 0)
                return r;
    }
    return 0;
}

int SpreadRows::lastColWithText() const
{
    int last = 0;
    for (int r = 1; r <= rows() && last < m_cols; ++r) {
        const Row& row = m_rows[r];
        for (int c = std::min(row.count, m_cols); c > last; --c)
            if (sliceAt(row, c - 1).size > 0) {
                last = c;
                break;
            }
    }
    return last;
}

} // namespace grid
