#include "grid/spreadmodel.h"

#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"

#include <QBrush>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

namespace grid {

namespace {

using Grid = SpreadGrid;

} // namespace

SpreadModel::SpreadModel(QObject* parent) : QAbstractTableModel(parent)
{
    m_rows.resize(1);
    m_colLevels.resize(1);
    m_headerSet.resize(1);
}

SpreadModel::~SpreadModel() = default;

// --- Size --------------------------------------------------------------------------

void SpreadModel::setRows(int rows, bool announce)
{
    rows = std::max(rows, 0);
    const int old = this->rows();
    if (rows < old) {
        std::erase_if(m_rowKeys, [rows](const std::pair<size_t, int>& k) { return k.second > rows; });
        for (int r = rows + 1; r <= old; ++r)
            m_slices.release(unitsOf(m_rows[size_t(r)]));
        if (rows < m_announced) {
            beginRemoveRows({}, rows, m_announced - 1);
            m_rows.resize(size_t(rows) + 1);
            m_announced = rows;
            endRemoveRows();
        } else {
            m_rows.resize(size_t(rows) + 1);
        }
        QList<int> gone;
        for (auto it = m_rowHeaders.cbegin(); it != m_rowHeaders.cend(); ++it)
            if (it.key() > rows)
                gone.append(it.key());
        for (int r : gone)
            m_rowHeaders.remove(r);
        clampRowLimits(rows);
        if (m_slices.wasteful())
            packSlices();
        return;
    }
    m_rows.resize(size_t(rows) + 1);
    if (announce)
        announceRows();
}

void SpreadModel::removeRow(int row)
{
    if (row < 1 || row > rows())
        return;
    // Formats given to a run of rows become each row's own, so they move up with it.
    spreadOverRows(row, rows());
    m_rowKeys.clear();
    m_slices.release(unitsOf(m_rows[size_t(row)]));
    const bool shown = row <= m_announced;
    if (shown)
        beginRemoveRows({}, row - 1, row - 1);
    m_rows.erase(m_rows.begin() + row);
    if (shown)
        --m_announced;
    QHash<int, QString> headers;
    for (auto it = m_rowHeaders.cbegin(); it != m_rowHeaders.cend(); ++it)
        if (it.key() != row)
            headers.insert(it.key() > row ? it.key() - 1 : it.key(), it.value());
    m_rowHeaders.swap(headers);
    clampRowLimits(rows());
    if (shown)
        endRemoveRows();
}

void SpreadModel::insertRow(int row)
{
    if (row < 1 || row > rows() + 1)
        return;
    // Formats given to a run of rows become each row's own, so they move down with it.
    spreadOverRows(row, rows() + 1);
    m_rowKeys.clear();
    const bool shown = row <= m_announced || m_announced == rows(); // the view knows of the rows around it
    if (shown)
        beginInsertRows({}, row - 1, row - 1);
    m_rows.insert(m_rows.begin() + row, Row());
    if (shown)
        ++m_announced;
    QHash<int, QString> headers;
    for (auto it = m_rowHeaders.cbegin(); it != m_rowHeaders.cend(); ++it)
        headers.insert(it.key() >= row ? it.key() + 1 : it.key(), it.value());
    m_rowHeaders.swap(headers);
    if (shown)
        endInsertRows();
}

int SpreadModel::appendRow(bool announce)
{
    m_rows.emplace_back();
    if (announce)
        announceRows();
    return rows();
}

void SpreadModel::deleteRows(int first, int count)
{
    first = std::max(first, 1);
    const int last = std::min(first + count - 1, rows());
    if (last < first)
        return;
    const int gone = last - first + 1;
    m_rowKeys.clear();
    for (int r = first; r <= last; ++r)
        m_slices.release(unitsOf(m_rows[size_t(r)]));
    const int seen = std::min(last, m_announced) - first + 1; // rows the view knows of
    if (seen > 0)
        beginRemoveRows({}, first - 1, first + seen - 2);
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
    if (seen > 0)
        m_announced -= seen;

    QHash<int, QString> headers;
    for (auto it = m_rowHeaders.cbegin(); it != m_rowHeaders.cend(); ++it)
        if (it.key() < first)
            headers.insert(it.key(), it.value());
        else if (it.key() > last)
            headers.insert(it.key() - gone, it.value());
    m_rowHeaders = std::move(headers);
    // Blocks that covered rows 1..R cover the same rows that are left.
    auto shift = [first, last, gone](std::vector<LevelEntry>& level) {
        for (LevelEntry& e : level)
            if (e.rowLimit != Unlimited && e.rowLimit >= first)
                e.rowLimit = e.rowLimit > last ? e.rowLimit - gone : first - 1;
        std::erase_if(level, [](const LevelEntry& e) { return e.rowLimit < 1; });
    };
    shift(m_sheet);
    for (auto& level : m_colLevels)
        shift(level);
    if (seen > 0)
        endRemoveRows();
    if (m_slices.wasteful())
        packSlices();
}

void SpreadModel::announceRows()
{
    if (m_announced >= rows())
        return;
    beginInsertRows({}, m_announced, rows() - 1);
    m_announced = rows();
    endInsertRows();
}

void SpreadModel::holdHidden(int row, bool hidden)
{
    if (row < 1 || row > rows())
        return;
    m_rows[size_t(row)].held = hidden ? 1 : 0;
    m_anyHeld = true;
}

int SpreadModel::heldHidden(int row) const
{
    return row >= 1 && row <= rows() ? m_rows[size_t(row)].held : -1;
}

void SpreadModel::noteRowKey(QStringView key, int row)
{
    if (row < 1 || row > rows())
        return;
    m_rowKeys.emplace_back(qHash(key), row);
}

int SpreadModel::rowOfKey(QStringView key) const
{
    const size_t hash = qHash(key);
    const auto it = std::find_if(m_rowKeys.begin(), m_rowKeys.end(),
                                 [hash](const std::pair<size_t, int>& k) { return k.first == hash; });
    return it != m_rowKeys.end() && it->second <= rows() ? it->second : 0;
}

void SpreadModel::setCols(int cols)
{
    cols = std::max(cols, 0);
    if (cols == m_cols)
        return;
    if (cols < m_cols) {
        beginRemoveColumns({}, cols, m_cols - 1);
        m_cols = cols;
        for (Row& row : m_rows) {
            if (row.count > cols) {
                // Texts of the columns that go must not come back with new columns.
                for (int c = cols; c < row.count; ++c)
                    putSlice(row, c, {});
                if (hasGarbage(row))
                    compact(row);
            }
            if (row.formats) {
                std::erase_if(row.formats->cells, [cols](const CellEntry& e) { return e.col > cols; });
                dropEmptyFormats(row);
            }
        }
        m_colLevels.resize(size_t(cols) + 1);
        m_headerSet.resize(size_t(cols) + 1);
        clampColLimits(cols);
        endRemoveColumns();
        return;
    }
    beginInsertColumns({}, m_cols, cols - 1);
    m_cols = cols;
    m_colLevels.resize(size_t(cols) + 1);
    m_headerSet.resize(size_t(cols) + 1);
    endInsertColumns();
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

void appendView(QString& out, QAnyStringView piece)
{
    piece.visit([&out](auto view) {
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>)
            out.append(QString::fromUtf8(view.data(), view.size()));
        else
            out.append(view);
    });
}

} // namespace

SpreadModel::Slice SpreadModel::sliceAt(const Row& row, int i)
{
    if (row.wide)
        return {row.slices[2 * size_t(i)], row.slices[2 * size_t(i) + 1]};
    const quint32 u = row.slices[size_t(i)];
    return {u & 0xffff, u >> 16};
}

void SpreadModel::putSlice(Row& row, int i, Slice s)
{
    if (s.size == 0)
        s.begin = 0;
    if (row.wide) {
        row.slices[2 * size_t(i)] = s.begin;
        row.slices[2 * size_t(i) + 1] = s.size;
    } else {
        row.slices[size_t(i)] = s.begin | (s.size << 16);
    }
}

qsizetype SpreadModel::charsOf(const Row& row)
{
    return row.utf16 ? row.text.size() / 2 : row.text.size();
}

QAnyStringView SpreadModel::viewOf(const Row& row, Slice s)
{
    if (row.utf16)
        return QStringView(reinterpret_cast<const char16_t*>(row.text.constData()) + s.begin, s.size);
    return QLatin1StringView(row.text.constData() + s.begin, s.size);
}

QAnyStringView SpreadModel::cellView(int row, int col) const
{
    if (row < 0 || row > rows() || col < 1 || col > m_cols)
        return {};
    const Row& r = m_rows[size_t(row)];
    if (col > r.count)
        return {};
    return viewOf(r, sliceAt(r, col - 1));
}

bool SpreadModel::hasText(int row, int col) const
{
    if (row < 0 || row > rows() || col < 1 || col > m_cols)
        return false;
    const Row& r = m_rows[size_t(row)];
    return col <= r.count && sliceAt(r, col - 1).size > 0;
}

QString SpreadModel::text(int row, int col) const
{
    if (col == 0)
        return row >= 1 ? m_rowHeaders.value(row) : QString();
    return cellView(row, col).toString();
}

bool SpreadModel::headerTextSet(int row, int col) const
{
    if (row == 0)
        return col >= 1 && col <= m_cols && m_headerSet[size_t(col)];
    return col == 0 && m_rowHeaders.contains(row);
}

quint32* SpreadModel::SliceStore::take(qsizetype units)
{
    if (units > m_free) {
        m_lastSize = std::max(BlockSize, units);
        m_blocks.push_back(std::make_unique<quint32[]>(size_t(m_lastSize))); // zeroed: empty columns
        m_free = m_lastSize;
    }
    quint32* slices = m_blocks.back().get() + (m_lastSize - m_free);
    m_free -= units;
    m_taken += units;
    return slices;
}

void SpreadModel::SliceStore::clear()
{
    m_blocks.clear();
    m_lastSize = m_free = m_taken = m_dead = 0;
}

qsizetype SpreadModel::unitsOf(const Row& row)
{
    return qsizetype(row.count) * (row.wide ? 2 : 1);
}

void SpreadModel::ensureSlices(Row& row)
{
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
void SpreadModel::makeWide(Row& row)
{
    if (row.wide)
        return;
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
void SpreadModel::packSlices()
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

// The row's characters become `text`: one byte each when they all fit.
void SpreadModel::assignText(Row& row, QStringView text)
{
    row.utf16 = !isLatin1(text);
    if (row.utf16)
        row.text = QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    else
        row.text = text.toLatin1();
    row.grown = false;
    if (text.size() > 0xffff)
        makeWide(row);
}

SpreadModel::Piece SpreadModel::pieceOf(const Row& row, Slice s)
{
    if (row.utf16)
        return {row.text.constData() + 2 * qsizetype(s.begin), s.size, true};
    return {row.text.constData() + s.begin, s.size, false};
}

SpreadModel::Piece SpreadModel::pieceOf(QStringView text)
{
    return {text.utf16(), text.size(), true};
}

// The pieces laid end to end become the row's characters, written straight
// into its storage (one byte each when they all fit); piece i is the text of
// column i + 1.
void SpreadModel::storeCells(Row& row, std::span<const Piece> pieces)
{
    QVarLengthArray<Slice, 32> placed(qsizetype(pieces.size()));
    qsizetype total = 0;
    bool wide = false;
    for (const Piece& p : pieces) {
        total += p.size;
        if (!wide && p.utf16)
            wide = !isLatin1(QStringView(static_cast<const char16_t*>(p.data), p.size));
    }
    QByteArray bytes(total * (wide ? 2 : 1), Qt::Uninitialized);
    qsizetype at = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        placed[i] = {quint32(at), quint32(p.size)};
        if (p.size == 0)
            continue; // an empty piece may have no characters at all (a null string)
        if (wide) {
            auto* out = reinterpret_cast<char16_t*>(bytes.data()) + at;
            if (p.utf16) {
                std::memcpy(out, p.data, size_t(p.size) * 2);
            } else {
                const auto* in = static_cast<const uchar*>(p.data);
                for (qsizetype k = 0; k < p.size; ++k)
                    out[k] = in[k];
            }
        } else {
            char* out = bytes.data() + at;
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
    row.text = std::move(bytes);
    row.utf16 = wide;
    row.grown = false;
    if (total > 0xffff)
        makeWide(row);
    for (size_t i = 0; i < pieces.size(); ++i)
        putSlice(row, int(i), placed[qsizetype(i)]);
}

void SpreadModel::storeText(Row& row, QStringView first, QStringView second)
{
    const qsizetype total = first.size() + second.size();
    QByteArray bytes(total, Qt::Uninitialized);
    const bool latin1 =
        narrowLatin1(bytes.data(), first) && narrowLatin1(bytes.data() + first.size(), second);
    if (!latin1) {
        bytes = QByteArray(total * 2, Qt::Uninitialized);
        // An empty part may have no characters at all (a null view).
        if (!first.isEmpty())
            std::memcpy(bytes.data(), first.utf16(), size_t(first.size()) * 2);
        if (!second.isEmpty())
            std::memcpy(bytes.data() + first.size() * 2, second.utf16(), size_t(second.size()) * 2);
    }
    row.text = std::move(bytes);
    row.utf16 = !latin1;
    row.grown = false;
    if (total > 0xffff)
        makeWide(row);
}

void SpreadModel::appendText(Row& row, QStringView text)
{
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
    if (charsOf(row) > 0xffff)
        makeWide(row);
}

void SpreadModel::squeezeRows()
{
    for (Row& row : m_rows)
        if (row.grown) {
            row.text.squeeze();
            row.grown = false;
        }
}

bool SpreadModel::hasGarbage(const Row& row)
{
    qsizetype live = 0;
    for (int i = 0; i < row.count; ++i)
        live += sliceAt(row, i).size;
    return isGarbage(charsOf(row), live);
}

// A row whose characters are mostly not shown is worth compacting.
bool SpreadModel::isGarbage(qsizetype chars, qsizetype live)
{
    return chars > 2 * live + 64 || (live == 0 && chars > 0);
}

// Keeps only the characters some column still shows, in column order.
void SpreadModel::compact(Row& row)
{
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

void SpreadModel::setText(int row, int col, const QString& text)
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
    Row& r = m_rows[size_t(row)];
    if (text.isEmpty() && col > r.count)
        return;
    ensureSlices(r);
    const bool replaced = sliceAt(r, col - 1).size > 0;
    if (text.isEmpty()) {
        putSlice(r, col - 1, {});
    } else {
        const auto at = quint32(charsOf(r));
        appendText(r, text);
        putSlice(r, col - 1, {at, quint32(text.size())});
    }
    if (replaced && hasGarbage(r))
        compact(r);
}

void SpreadModel::setRowTexts(int row, const QStringList& texts, int firstCol)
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
    Row& r = m_rows[size_t(row)];
    ensureSlices(r);
    QVarLengthArray<Piece, 32> pieces(r.count);
    for (int c = 1; c <= r.count; ++c)
        pieces[c - 1] = c >= first && c <= last ? pieceOf(texts.at(c - firstCol)) : pieceOf(r, sliceAt(r, c - 1));
    storeCells(r, pieces);
}

void SpreadModel::setRowTexts(int row, const RowTexts& texts)
{
    if (row < 1 || row > rows() || m_cols == 0)
        return;
    Row& r = m_rows[size_t(row)];
    ensureSlices(r);
    const int built = std::min(texts.cols(), m_cols);
    bool keepOthers = false;
    for (int c = built + 1; c <= r.count; ++c)
        keepOthers = keepOthers || sliceAt(r, c - 1).size > 0;
    if (keepOthers) {
        // Columns past the built ones keep their texts: each column's text
        // is stored on its own.
        QVarLengthArray<Piece, 32> pieces(r.count);
        for (int c = 1; c <= r.count; ++c)
            pieces[c - 1] = c <= built ? pieceOf(texts.cell(c)) : pieceOf(r, sliceAt(r, c - 1));
        storeCells(r, pieces);
    } else {
        storeRowTexts(r, texts, built);
    }
    // The row's colours, as a block over the whole row sets them.
    const Span whole{1, m_cols, true};
    if (texts.foreColor().isValid())
        applyFormat(AttrFore, fromColour(texts.foreColor()), {row, row, false}, whole);
    if (texts.backColor().isValid())
        applyFormat(AttrBack, fromColour(texts.backColor()), {row, row, false}, whole);
}

void SpreadModel::storeRowTexts(Row& r, const RowTexts& texts, int built)
{
    // The reply row's text and the written texts become the row's storage as
    // they are, and the columns' bounds in them its slices.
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

// The bounds of the fields of a row, each without its leading and trailing
// blanks, found in one pass; at most `max` fields.
template <class Out> static void splitFields(QStringView text, QChar delimiter, int max, Out&& out)
{
    const char16_t d = delimiter.unicode();
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (int field = 0; field < max; ++field) {
        qsizetype b = i;
        while (i < n && p[i] != d)
            ++i;
        qsizetype e = i;
        while (b < e && p[b] == u' ')
            ++b;
        while (e > b && p[e - 1] == u' ')
            --e;
        out(field, quint32(b), quint32(e - b));
        if (i >= n)
            return;
        ++i; // past the delimiter
    }
}

void SpreadModel::setRowText(int row, const QString& text, QChar delimiter, int firstCol)
{
    if (row < 1 || row > rows() || m_cols == 0 || firstCol < 1 || firstCol > m_cols)
        return;
    Row& r = m_rows[size_t(row)];
    ensureSlices(r);
    // Columns before firstCol keep their texts, after the row's own.
    bool keepOthers = false;
    for (int c = 1; c < firstCol; ++c)
        keepOthers = keepOthers || sliceAt(r, c - 1).size > 0;
    QString all;
    if (keepOthers) {
        all = text;
        std::vector<Slice> kept(size_t(firstCol - 1));
        for (int c = 1; c < firstCol; ++c) {
            const Slice s = sliceAt(r, c - 1);
            kept[size_t(c - 1)] = {s.size ? quint32(all.size()) : 0, s.size};
            appendView(all, viewOf(r, s));
        }
        assignText(r, all);
        for (int c = 1; c < firstCol; ++c)
            putSlice(r, c - 1, kept[size_t(c - 1)]);
    } else {
        assignText(r, text);
    }
    int filled = 0;
    splitFields(text, delimiter, m_cols - firstCol + 1, [&](int field, quint32 begin, quint32 size) {
        putSlice(r, firstCol - 1 + field, {begin, size});
        filled = field + 1;
    });
    for (int c = firstCol + filled; c <= m_cols; ++c)
        putSlice(r, c - 1, {});
    if (hasGarbage(r))
        compact(r);
}

void SpreadModel::setRowFields(int row, const QString& text, QChar delimiter,
                               std::span<const int> fieldOfColumn)
{
    if (row < 1 || row > rows() || m_cols == 0)
        return;
    const int mapped = std::min(int(fieldOfColumn.size()), m_cols);
    int wanted = 0;
    for (int c = 0; c < mapped; ++c)
        wanted = std::max(wanted, fieldOfColumn[size_t(c)]);
    QVarLengthArray<Slice, 64> fields;
    splitFields(text, delimiter, wanted, [&](int, quint32 begin, quint32 size) {
        fields.append({begin, size});
    });
    Row& r = m_rows[size_t(row)];
    ensureSlices(r);
    // Columns past the map keep their texts, after the row's own.
    bool keepOthers = false;
    for (int c = mapped + 1; c <= m_cols; ++c)
        keepOthers = keepOthers || sliceAt(r, c - 1).size > 0;
    if (keepOthers) {
        QString all = text;
        std::vector<Slice> kept;
        for (int c = mapped + 1; c <= m_cols; ++c) {
            const Slice s = sliceAt(r, c - 1);
            kept.push_back({s.size ? quint32(all.size()) : 0, s.size});
            appendView(all, viewOf(r, s));
        }
        assignText(r, all);
        for (int c = mapped + 1; c <= m_cols; ++c)
            putSlice(r, c - 1, kept[size_t(c - mapped - 1)]);
    } else {
        assignText(r, text);
    }
    for (int c = 1; c <= mapped; ++c) {
        const int f = fieldOfColumn[size_t(c - 1)];
        putSlice(r, c - 1, f >= 1 && f <= int(fields.size()) ? fields[f - 1] : Slice{});
    }
    if (hasGarbage(r))
        compact(r);
}

void SpreadModel::clearTexts(int rowFirst, int rowLast, int colFirst, int colLast)
{
    m_rowKeys.clear();
    if (colFirst <= 0)
        for (int r = std::max(rowFirst, 1); r <= rowLast; ++r)
            if (m_rowHeaders.contains(r))
                m_rowHeaders[r].clear();
    colFirst = std::max(colFirst, 1);
    colLast = std::min(colLast, m_cols);
    if (colFirst > colLast)
        return;
    for (int r = std::max(rowFirst, 0); r <= std::min(rowLast, rows()); ++r) {
        Row& row = m_rows[size_t(r)];
        if (row.count == 0)
            continue;
        if (colFirst == 1 && colLast >= row.count) {
            // Every text of the row goes: none of its characters are kept.
            std::fill_n(row.slices, unitsOf(row), 0u);
            row.text = QByteArray();
            row.utf16 = false;
            row.grown = false;
            continue;
        }
        for (int c = colFirst; c <= std::min(colLast, row.count); ++c)
            putSlice(row, c - 1, {});
        if (hasGarbage(row))
            compact(row);
    }
}

int SpreadModel::lastRowWithText() const
{
    for (int r = rows(); r >= 1; --r) {
        const Row& row = m_rows[size_t(r)];
        for (int c = 0; c < std::min(row.count, m_cols); ++c)
            if (sliceAt(row, c).size > 0)
                return r;
    }
    return 0;
}

int SpreadModel::lastColWithText() const
{
    int last = 0;
    for (int r = 1; r <= rows() && last < m_cols; ++r) {
        const Row& row = m_rows[size_t(r)];
        for (int c = std::min(row.count, m_cols); c > last; --c)
            if (sliceAt(row, c - 1).size > 0) {
                last = c;
                break;
            }
    }
    return last;
}

// --- Sorting ---------------------------------------------------------------------------

namespace {

// A cell as a sort key: empty cells first, then numbers (or dates) by value,
// then other texts by their characters.
struct KeyCell {
    int rank = 0;
    double number = 0;
    QAnyStringView text;
};

int compareKeys(const KeyCell& a, const KeyCell& b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank ? -1 : 1;
    if (a.rank == 1)
        return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    return QAnyStringView::compare(a.text, b.text);
}

} // namespace

void SpreadModel::sortRows(int first, int last, const std::vector<SortKey>& keys)
{
    first = std::max(first, 1);
    last = std::min(last, rows());
    if (last <= first || keys.empty())
        return;
    const int count = last - first + 1;
    const size_t nKeys = keys.size();
    std::vector<KeyCell> cells(size_t(count) * nKeys);
    for (int i = 0; i < count; ++i) {
        for (size_t k = 0; k < nKeys; ++k) {
            KeyCell& cell = cells[size_t(i) * nKeys + k];
            const int row = first + i;
            const int col = keys[k].col;
            cell.text = cellView(row, col);
            if (cell.text.isEmpty())
                continue;
            cell.rank = 2;
            const int type = cellType(row, col);
            if (isNumberType(type)) {
                if (parseNumber(cell.text.toString(), cell.number))
                    cell.rank = 1;
            } else if (type == Grid::CellTypeDate) {
                if (const QDate d = parseDate(cell.text.toString(), monthFirst(row, col)); d.isValid()) {
                    cell.number = double(d.toJulianDay());
                    cell.rank = 1;
                }
            }
        }
    }
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t k = 0; k < nKeys; ++k) {
            const int c = compareKeys(cells[size_t(a) * nKeys + k], cells[size_t(b) * nKeys + k]);
            if (c != 0)
                return keys[k].descending ? c > 0 : c < 0;
        }
        return false;
    });

    spreadOverRows(first, last);
    m_rowKeys.clear();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Row> moved(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        moved[size_t(i)] = std::move(m_rows[size_t(first + order[size_t(i)])]);
    std::vector<int> newRow(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        m_rows[size_t(first + i)] = std::move(moved[size_t(i)]);
        newRow[size_t(order[size_t(i)])] = first + i;
    }
    // The view's current cell, selection and hidden rows follow their records.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from) {
        const int row = index.row() + 1;
        to.append(row >= first && row <= last ? this->index(newRow[size_t(row - first)] - 1, index.column())
                                              : index);
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// --- QAbstractTableModel ---------------------------------------------------------------

int SpreadModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_announced;
}

int SpreadModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant SpreadModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row() + 1;
    const int col = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
        switch (cellType(row, col)) {
        case Grid::CellTypeCheckBox: { // its caption beside the box, if it has one
            const QString caption = toItems(effective(AttrCheckText, row, col)).value(0);
            return caption.isEmpty() ? QVariant() : QVariant(caption);
        }
        case Grid::CellTypePicture: // the delegate draws the picture
        case Grid::CellTypeButton:  // and the button
            return {};
        default:
            return shownText(row, col);
        }
    case Qt::EditRole:
        return text(row, col);
    case Qt::CheckStateRole:
        if (cellType(row, col) != Grid::CellTypeCheckBox)
            return {};
        return isTicked(text(row, col)) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return int(alignment(row, col));
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
        return brush(role, row, col);
    case Qt::FontRole:
    {
        const bool bold = toBool(effective(AttrBold, row, col));
        const bool italic = toBool(effective(AttrItalic, row, col));
        return bold || italic ? QVariant(cellFont(bold, italic)) : QVariant();
    }
    default:
        return {};
    }
}

// Only the weight and the slant are given: the view's own font supplies the rest.
QFont SpreadModel::cellFont(bool bold, bool italic)
{
    QFont font;
    if (bold)
        font.setBold(true);
    if (italic)
        font.setItalic(true);
    return font;
}

// The text or background colour of a cell as the view takes it; none when not set.
QVariant SpreadModel::brush(int role, int row, int col) const
{
    const QColor c = toColour(effective(role == Qt::ForegroundRole ? AttrFore : AttrBack, row, col));
    return c.isValid() ? QVariant(QBrush(c)) : QVariant();
}

QVariant SpreadModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const int row = orientation == Qt::Horizontal ? 0 : section + 1;
    const int col = orientation == Qt::Horizontal ? section + 1 : 0;
    switch (role) {
    case Qt::DisplayRole:
        return headerTextSet(row, col) ? QVariant(text(row, col)) : QVariant(section + 1);
    case Qt::TextAlignmentRole: {
        // A header cell nobody gave a text or an alignment keeps the header's own.
        const bool wrap = toBool(effective(AttrWrap, row, col));
        if (!headerTextSet(row, col) && !wrap && toInt(effective(AttrHAlign, row, col)) < 0)
            return {};
        return int(alignment(row, col)) | (wrap ? int(Qt::TextWordWrap) : 0);
    }
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
        return brush(role, row, col);
    default:
        return {};
    }
}

Qt::ItemFlags SpreadModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Whether a cell may be edited the grid decides when an edit begins.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void SpreadModel::cellsChanged(int rowFirst, int colFirst, int rowLast, int colLast)
{
    if (rowFirst <= 0 && colLast >= 1 && colFirst <= m_cols)
        emit headerDataChanged(Qt::Horizontal, std::max(colFirst, 1) - 1, std::min(colLast, m_cols) - 1);
    if (colFirst <= 0 && rowLast >= 1 && m_announced > 0)
        emit headerDataChanged(Qt::Vertical, std::max(rowFirst, 1) - 1, std::min(rowLast, m_announced) - 1);
    const int r1 = std::max(rowFirst, 1), r2 = std::min(rowLast, m_announced);
    const int c1 = std::max(colFirst, 1), c2 = std::min(colLast, m_cols);
    if (r1 <= r2 && c1 <= c2)
        emit dataChanged(index(r1 - 1, c1 - 1), index(r2 - 1, c2 - 1));
}

void SpreadModel::allChanged()
{
    cellsChanged(0, 0, m_announced, m_cols);
}

} // namespace grid
