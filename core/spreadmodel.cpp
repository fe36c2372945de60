/*
 * Keeps a grid of texts and formats with header cells and presents it to Qt views as a table
 * model. Grid positions count from 1, with row 0 and column 0 as headers, while Qt indexes count
 * from 0, so the model methods shift by one. A row holds one string plus slices that mark each
 * column's part of it. Formats are stamped entries on the sheet, a column, a row or a cell,
 * written by applyFormat and resolved by effective, where the newest covering entry wins. Text and
 * format setters emit no signals; cellsChanged and allChanged tell the views.
 */
#include "core/spreadmodel.h"

#include "core/spreadcells.h"
#include "core/spreadgrid.h"

#include <QBrush>
#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <cstring>

namespace core {

namespace {

using Grid = SpreadGrid;

bool isBlank(QChar c)
{
    return c == u' ';
}

} // namespace

SpreadModel::SpreadModel(QObject* parent) : QAbstractTableModel(parent)
{
    // Element 0 of these three belongs to the headers, so they hold one element more than the grid
    // has rows or columns, and index 0 is valid even in an empty grid.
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
        // Views know the first m_announced rows, so a removal is signalled for those alone. With
        // 10 rows, 6 announced and a new count of 4, the signal covers Qt rows 4 to 5; with a new
        // count of 8 no signal is sent.
        if (rows < m_announced) {
            beginRemoveRows({}, rows, m_announced - 1);
            m_rows.resize(size_t(rows) + 1);
            m_announced = rows;
            endRemoveRows();
        } else {
            m_rows.resize(size_t(rows) + 1);
        }
        // The keys are collected first because removing entries during the iteration could
        // invalidate the iterator.
        QList<int> gone;
        for (auto it = m_rowHeaders.cbegin(); it != m_rowHeaders.cend(); ++it)
            if (it.key() > rows)
                gone.append(it.key());
        for (int r : gone)
            m_rowHeaders.remove(r);
        clampRowLimits(rows);
        return;
    }
    // Growth leaves m_announced as it is, so new rows can be filled before views see them. With
    // announce set, rows left pending by earlier calls are published too.
    m_rows.resize(size_t(rows) + 1);
    if (announce)
        announceRows();
}

// Returns the number of the new last row. Passing false for announce lets many rows be added and
// then published by one announceRows call.
int SpreadModel::appendRow(bool announce)
{
    m_rows.emplace_back();
    if (announce)
        announceRows();
    return rows();
}

void SpreadModel::announceRows()
{
    if (m_announced >= rows())
        return;
    // m_announced is a count and so also the Qt index of the first unannounced row: with 3 of 5
    // rows announced, the insert covers 3 to 4.
    beginInsertRows({}, m_announced, rows() - 1);
    m_announced = rows();
    endInsertRows();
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
            // The slice array is not shortened. Going from 5 columns to 3 leaves row.count at 5
            // with two blank slices, so ensureSlices has nothing to do for this row until there
            // are more than 5 columns.
            if (row.count > cols) {
                // Texts of the columns that go must not come back with new columns.
                std::fill(row.slices.get() + cols, row.slices.get() + row.count, Slice{});
                if (hasGarbage(row))
                    compact(row);
            }
            if (row.formats) {
                std::erase_if(row.formats->cells, [cols](const CellEntry& e) { return e.col > cols; });
                dropEmptyFormats(row);
            }
        }
        // Column entries and header flags go with their elements, while clampColLimits trims the
        // sheet and row entries that reach past the new last column.
        m_colLevels.resize(size_t(cols) + 1);
        m_headerSet.resize(size_t(cols) + 1);
        clampColLimits(cols);
        endRemoveColumns();
        return;
    }
    // Rows are not widened here. A row whose count is below m_cols reads as empty in the columns
    // it lacks until a write calls ensureSlices.
    beginInsertColumns({}, m_cols, cols - 1);
    m_cols = cols;
    m_colLevels.resize(size_t(cols) + 1);
    m_headerSet.resize(size_t(cols) + 1);
    endInsertColumns();
}

// --- Texts -------------------------------------------------------------------------

QStringView SpreadModel::textView(int row, int col) const
{
    // The view returned below points into the row's own string, so it must not be kept across a
    // write to that row. Column 0 gives an empty view because row headers are stored apart.
    if (row < 0 || row > rows() || col < 1 || col > m_cols)
        return {};
    const Row& r = m_rows[size_t(row)];
    if (col > r.count)
        return {};
    const Slice s = r.slices[size_t(col - 1)];
    return QStringView(r.text).sliced(s.begin, s.size);
}

QString SpreadModel::text(int row, int col) const
{
    if (col == 0)
        return row >= 1 ? m_rowHeaders.value(row) : QString();
    if (row < 0 || row > rows() || col < 1 || col > m_cols)
        return {};
    const Row& r = m_rows[size_t(row)];
    if (col > r.count)
        return {};
    const Slice s = r.slices[size_t(col - 1)];
    if (s.begin == 0 && qsizetype(s.size) == r.text.size())
        return r.text; // shared, not copied
    return QStringView(r.text).sliced(s.begin, s.size).toString();
}

// Tells a header set to an empty text from one that was not set; headerData shows the section
// number just for the latter.
bool SpreadModel::headerTextSet(int row, int col) const
{
    if (row == 0)
        return col >= 1 && col <= m_cols && m_headerSet[size_t(col)];
    return col == 0 && m_rowHeaders.contains(row);
}

// Must run before a slice is written. The added slices start out empty, and the old ones can be
// copied as they are because the row's string does not change.
void SpreadModel::ensureSlices(Row& row)
{
    if (row.count >= m_cols)
        return;
    auto grown = std::make_unique<Slice[]>(size_t(m_cols));
    if (row.count > 0)
        std::memcpy(grown.get(), row.slices.get(), sizeof(Slice) * size_t(row.count));
    row.slices = std::move(grown);
    row.count = m_cols;
}

// Dead characters are tolerated up to the live size plus 64, so that not every change costs a
// rewrite. With 10 live characters the string may reach 84, and 85 counts as garbage. A string
// with no live characters is garbage at any length.
bool SpreadModel::hasGarbage(const Row& row)
{
    qsizetype live = 0;
    for (int i = 0; i < row.count; ++i)
        live += row.slices[size_t(i)].size;
    return row.text.size() > 2 * live + 64 || (live == 0 && !row.text.isEmpty());
}

// Keeps only the characters some column still shows, in column order.
void SpreadModel::compact(Row& row)
{
    qsizetype live = 0;
    for (int i = 0; i < row.count; ++i)
        live += row.slices[size_t(i)].size;
    if (live == 0) {
        row.text = QString();
        return;
    }
    QString text;
    text.reserve(live);
    for (int i = 0; i < row.count; ++i) {
        Slice& s = row.slices[size_t(i)];
        // Slices that overlap, as setRowFields can make them, each get their own copy of the
        // characters here.
        const quint32 begin = quint32(text.size());
        text.append(QStringView(row.text).sliced(s.begin, s.size));
        // An empty slice must begin at 0: textView slices the string without checking the size,
        // and an old begin could lie past the end of the shorter string.
        s.begin = s.size ? begin : 0;
    }
    row.text = std::move(text);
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
    // The flag is set for an empty text too, so that a header can be shown blank instead of with
    // its number.
    if (row == 0)
        m_headerSet[size_t(col)] = true;
    Row& r = m_rows[size_t(row)];
    // A column without a slice already reads as empty, so no slice array is allocated for it.
    if (text.isEmpty() && col > r.count)
        return;
    ensureSlices(r);
    Slice& s = r.slices[size_t(col - 1)];
    // A first text adds no dead characters, so the garbage count is needed just for a replaced
    // one.
    const bool replaced = s.size > 0;
    if (text.isEmpty()) {
        s = {};
    } else if (r.text.isEmpty()) {
        r.text = text; // the caller's string, shared
        s = {0, quint32(text.size())};
    } else {
        // The new text goes to the end and the old characters stay behind as garbage. Replacing
        // "abc" by "xy" in a row string of 10 characters gives the slice {10, 2} and a string of
        // 12.
        s.begin = quint32(r.text.size());
        s.size = quint32(text.size());
        r.text.append(text);
    }
    if (replaced && hasGarbage(r))
        compact(r);
}

// Puts texts[i] into column firstCol + i and keeps the other columns. The row's string is rebuilt
// in column order, which leaves no garbage, so compact is not needed.
void SpreadModel::setRowTexts(int row, const QStringList& texts, int firstCol)
{
    if (row < 0 || row > rows() || m_cols == 0)
        return;
    // A firstCol below 1 drops leading texts instead of shifting them: with firstCol 0,
    // texts.at(1) lands in column 1. With firstCol 3 and two texts, last is 4 if there are that
    // many columns.
    const int first = std::max(firstCol, 1);
    const int last = std::min(firstCol + int(texts.size()) - 1, m_cols);
    if (last < first)
        return;
    if (row == 0)
        for (int c = first; c <= last; ++c)
            m_headerSet[size_t(c)] = true;
    Row& r = m_rows[size_t(row)];
    ensureSlices(r);
    // One string for the whole row, of exactly its size.
    qsizetype size = 0;
    for (int c = 1; c <= r.count; ++c)
        size += c >= first && c <= last ? texts.at(c - firstCol).size() : r.slices[size_t(c - 1)].size;
    QString text;
    text.reserve(size);
    for (int c = 1; c <= r.count; ++c) {
        Slice& s = r.slices[size_t(c - 1)];
        // The old slice has to be read before s is overwritten, and r.text must stay untouched
        // until the loop ends because later columns still take their pieces from it.
        const QStringView piece = c >= first && c <= last ? QStringView(texts.at(c - firstCol))
                                                          : QStringView(r.text).sliced(s.begin, s.size);
        s = {piece.isEmpty() ? 0 : quint32(text.size()), quint32(piece.size())};
        text.append(piece);
    }
    r.text = std::move(text);
}

// Splits a delimited line over the columns from firstCol on without copying the fields: the row
// takes the string as it is, and each slice marks one field inside it.
void SpreadModel::setRowText(int row, const QString& text, QChar delimiter, int firstCol)
{
    if (row < 1 || row > rows() || m_cols == 0 || firstCol < 1)
        return;
    Row& r = m_rows[size_t(row)];
    ensureSlices(r);
    // Columns before firstCol keep their texts: they are moved after the new row's text.
    bool keepOthers = false;
    for (int c = 1; c < firstCol && c <= r.count; ++c)
        keepOthers = keepOthers || r.slices[size_t(c - 1)].size > 0;
    QString kept;
    // r.text is replaced below, so the old string is held for the slices before firstCol, which
    // still refer to positions in it.
    if (keepOthers)
        kept = r.text;

    // One pass over the row: each field's bounds without its blanks.
    const char16_t d = delimiter.unicode();
    const auto* p = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    qsizetype i = 0;
    int col = firstCol;
    // Fields past the last column are not looked at.
    while (col <= m_cols) {
        // With ';' as the delimiter, "a; b ;c" gives the slices {0, 1}, {3, 1} and {6, 1}: the
        // blanks around b stay in the string but outside its slice.
        qsizetype b = i;
        while (i < n && p[i] != d)
            ++i;
        qsizetype e = i;
        while (b < e && isBlank(p[b]))
            ++b;
        while (e > b && isBlank(p[e - 1]))
            --e;
        r.slices[size_t(col - 1)] = {e > b ? quint32(b) : 0, quint32(e - b)};
        ++col;
        if (i >= n)
            break;
        // After a delimiter at the very end i equals n, so the next pass records an empty last
        // field and stops.
        ++i; // past the delimiter
    }
    // Columns without a field must be blanked, or their old slices would point into the new
    // string.
    for (; col <= m_cols; ++col)
        r.slices[size_t(col - 1)] = {};
    r.text = text;
    if (keepOthers) {
        for (int c = 1; c < firstCol; ++c) {
            Slice& s = r.slices[size_t(c - 1)];
            if (s.size == 0)
                continue;
            const QStringView piece = QStringView(kept).sliced(s.begin, s.size);
            s.begin = quint32(r.text.size());
            r.text.append(piece);
        }
    }
    // Delimiters, trimmed blanks and fields past the last column count as garbage, so a line with
    // a long unused tail is cut down here.
    if (hasGarbage(r))
        compact(r);
}

// For each column, fieldOfColumn gives a field number counted from 1, or 0 for none. With {3, 0,
// 1} and "a;b;c", column 1 shows "c", column 2 nothing and column 3 "a". Several columns may name
// the same field; their slices then cover the same characters.
void SpreadModel::setRowFields(int row, const QString& text, QChar delimiter, std::span<const int> fieldOfColumn)
{
    if (row < 1 || row > rows() || m_cols == 0)
        return;
    int wanted = 0;
    for (int f : fieldOfColumn)
        wanted = std::max(wanted, f);
    // The bounds of fields 1..wanted, found in one pass.
    QVarLengthArray<Slice, 64> fields;
    const char16_t d = delimiter.unicode();
    const auto* p = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Scanning ends at the highest field asked for, so the rest of a long line costs nothing here.
    while (int(fields.size()) < wanted) {
        qsizetype b = i;
        while (i < n && p[i] != d)
            ++i;
        qsizetype e = i;
        while (b < e && isBlank(p[b]))
            ++b;
        while (e > b && isBlank(p[e - 1]))
            --e;
        fields.append({e > b ? quint32(b) : 0, quint32(e - b)});
        if (i >= n)
            break;
        ++i;
    }
    Row& r = m_rows[size_t(row)];
    ensureSlices(r);
    for (int c = 1; c <= m_cols; ++c) {
        const int f = c <= int(fieldOfColumn.size()) ? fieldOfColumn[size_t(c - 1)] : 0;
        // Columns beyond the span and field numbers beyond the fields found become empty, so none
        // of the row's former texts survive.
        r.slices[size_t(c - 1)] = f >= 1 && f <= int(fields.size()) ? fields[f - 1] : Slice{};
    }
    r.text = text;
    if (hasGarbage(r))
        compact(r);
}

void SpreadModel::clearTexts(int rowFirst, int rowLast, int colFirst, int colLast)
{
    // Row header entries are emptied but not removed, so headerTextSet stays true and the header
    // shows blank. The m_headerSet flags of row 0 are kept in the same way.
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
        // When no column keeps its text, the string can be dropped without counting garbage.
        if (colFirst == 1 && colLast >= row.count) {
            row.text = QString();
            std::fill(row.slices.get(), row.slices.get() + row.count, Slice{});
            continue;
        }
        for (int c = colFirst; c <= std::min(colLast, row.count); ++c)
            row.slices[size_t(c - 1)] = {};
        if (hasGarbage(row))
            compact(row);
    }
}

// Looks at cells of body rows alone: header texts do not make a row count as used. The result 0
// means that no cell has text.
int SpreadModel::lastRowWithText() const
{
    for (int r = rows(); r >= 1; --r) {
        const Row& row = m_rows[size_t(r)];
        for (int c = 0; c < std::min(row.count, m_cols); ++c)
            if (row.slices[size_t(c)].size > 0)
                return r;
    }
    return 0;
}

int SpreadModel::lastColWithText() const
{
    int last = 0;
    for (int r = 1; r <= rows() && last < m_cols; ++r) {
        const Row& row = m_rows[size_t(r)];
        // Columns up to the best one so far cannot raise the result, so they are skipped, and the
        // outer loop ends once the last column is reached.
        for (int c = std::min(row.count, m_cols); c > last; --c)
            if (row.slices[size_t(c - 1)].size > 0) {
                last = c;
                break;
            }
    }
    return last;
}

// --- Format values -----------------------------------------------------------------

SpreadModel::Value SpreadModel::fromDouble(double v)
{
    // The bits are kept exactly, so a double comes back unchanged from the integer slot it shares
    // with the other kinds of value.
    return std::bit_cast<Value>(v);
}

double SpreadModel::toDouble(Value v)
{
    return std::bit_cast<double>(v);
}

// Bit 32 marks a valid colour. It keeps fully transparent black, whose rgba is 0, apart from no
// colour, which is stored as 0. Opaque black becomes 0x1ff000000.
SpreadModel::Value SpreadModel::fromColour(const QColor& c)
{
    return c.isValid() ? (Value(1) << 32) | Value(c.rgba()) : 0;
}

QColor SpreadModel::toColour(Value v)
{
    return (v >> 32) ? QColor::fromRgba(QRgb(v & 0xffffffffu)) : QColor();
}

// The value is the list's position in m_items counted from 1, with 0 for no items. Just the last
// eight lists are compared: with 20 stored, positions 20 down to 13. Format entries hold nothing
// but this number, so stored lists must not change position.
SpreadModel::Value SpreadModel::fromItems(const QStringList& items)
{
    if (items.isEmpty())
        return 0;
    // The same list set on many cells is kept once.
    for (size_t i = m_items.size(); i > 0 && i + 8 > m_items.size(); --i)
        if (m_items[i - 1] == items)
            return Value(i);
    m_items.push_back(items);
    return Value(m_items.size());
}

QStringList SpreadModel::toItems(Value v) const
{
    return v >= 1 && v <= m_items.size() ? m_items[size_t(v - 1)] : QStringList();
}

SpreadModel::Value SpreadModel::defaultValue(Attr attr, bool header)
{
    switch (attr) {
    case AttrCellType:
        return fromInt(header ? Grid::CellTypeStaticText : Grid::CellTypeEdit);
    case AttrHAlign:
        // A negative value means not set; alignment then chooses by header and cell type.
        return fromInt(-1);
    case AttrVAlign:
        return fromInt(Grid::TypeVAlignCenter);
    case AttrDecimals:
        return fromInt(2);
    case AttrMin:
        return fromDouble(-1e15);
    case AttrMax:
        return fromDouble(1e15);
    default:
        return 0; // off, none, no colour, no items
    }
}

// --- Format levels -------------------------------------------------------------------

SpreadModel::Value SpreadModel::effective(Attr attr, int row, int col) const
{
    const bool header = row == 0 || col == 0;
    if (row < 0 || col < 0 || row > rows() || col > m_cols || (row == 0 && col == 0))
        return defaultValue(attr, header);
    const Row& r = m_rows[size_t(row)];
    // Stamp 0 stands for the default. applyFormat gives out stamps from 1 up, so a matching entry
    // beats it.
    quint32 bestStamp = 0;
    Value best = defaultValue(attr, header);
    if (r.formats)
        for (const CellEntry& e : r.formats->cells)
            if (e.col == col && e.attr() == attr) {
                // setCellEntry keeps at most one entry per column and attribute in a row, so the
                // search can stop at the first match.
                bestStamp = e.stamp();
                best = e.value;
                break;
            }
    // Among the entries whose limits take in the cell, the highest stamp wins, whatever level it
    // is on. A column set with stamp 7 beats a row set with stamp 5; setting the row again with
    // stamp 8 turns that round.
    auto consider = [&](const std::vector<LevelEntry>& level) {
        for (const LevelEntry& e : level)
            if (e.attr == attr && e.rowLimit >= row && e.colLimit >= col && e.stamp > bestStamp) {
                bestStamp = e.stamp;
                best = e.value;
            }
    };
    // The header row and column have levels of their own; the sheet and the
    // other rows and columns do not reach them.
    if (row == 0) {
        if (r.formats)
            consider(r.formats->level);
    } else if (col == 0) {
        consider(m_colLevels[0]);
    } else {
        if (r.formats)
            consider(r.formats->level);
        consider(m_colLevels[size_t(col)]);
        consider(m_sheet);
    }
    return best;
}

// Answers what was set on a level as a whole, with -1 for all rows or all columns: (-1, -1) asks
// for the sheet, (-1, 3) for column 3 and (4, -1) for row 4. Limits and cell entries are not
// looked at, so the answer can differ from effective. A body row or column without a setting falls
// back to the sheet, a header to the default.
SpreadModel::Value SpreadModel::levelSetting(Attr attr, int row, int col) const
{
    auto newest = [attr](const std::vector<LevelEntry>& level) -> const LevelEntry* {
        const LevelEntry* best = nullptr;
        for (const LevelEntry& e : level)
            if (e.attr == attr && (!best || e.stamp > best->stamp))
                best = &e;
        return best;
    };
    const bool header = row == 0 || col == 0;
    const LevelEntry* found = nullptr;
    if (row == -1 && col == -1)
        found = newest(m_sheet);
    else if (row == -1 && col >= 0 && col <= m_cols)
        found = newest(m_colLevels[size_t(col)]);
    else if (col == -1 && row >= 0 && row <= rows() && m_rows[size_t(row)].formats)
        found = newest(m_rows[size_t(row)].formats->level);
    if (!found && !header)
        found = newest(m_sheet);
    return found ? found->value : defaultValue(attr, header);
}

// Creates the storage on first use, so call it just to write. Rows without formats hold a null
// pointer, and dropEmptyFormats brings a row back to that state.
SpreadModel::RowFormats& SpreadModel::formatsOf(int row)
{
    Row& r = m_rows[size_t(row)];
    if (!r.formats)
        r.formats = std::make_unique<RowFormats>();
    return *r.formats;
}

void SpreadModel::dropEmptyFormats(Row& row)
{
    if (row.formats && row.formats->level.empty() && row.formats->cells.empty())
        row.formats.reset();
}

// An entry drops the older ones of its attribute that it covers whole.
void SpreadModel::addEntry(std::vector<LevelEntry>& level, const LevelEntry& entry)
{
    // An older entry that reaches further has to stay. A new entry limited to 10 rows leaves an
    // older unlimited one in place, which still formats row 11; the reverse order drops the
    // limited one. The stamp test protects newer entries when spreadOverRows adds one with an old
    // stamp.
    std::erase_if(level, [&](const LevelEntry& e) {
        return e.attr == entry.attr && e.stamp < entry.stamp && e.rowLimit <= entry.rowLimit &&
               e.colLimit <= entry.colLimit;
    });
    level.push_back(entry);
}

void SpreadModel::clearCellEntries(Attr attr, int rowFirst, int rowLast, int colFirst, int colLast)
{
    for (int r = std::max(rowFirst, 0); r <= std::min(rowLast, rows()); ++r) {
        Row& row = m_rows[size_t(r)];
        if (!row.formats)
            continue;
        // Stamps are not compared, because applyFormat calls this with a stamp it has just given
        // out, which is newer than those stored.
        std::erase_if(row.formats->cells, [&](const CellEntry& e) {
            return e.attr() == attr && e.col >= colFirst && e.col <= colLast;
        });
        dropEmptyFormats(row);
    }
}

// Drops the row and column entries of an attribute that a new sheet entry
// covering rows 1..rowLimit and columns 1..colLimit makes void.
void SpreadModel::dropLevelEntries(Attr attr, int rowLimit, int colLimit)
{
    // Starting at 1 spares the header levels. An entry that reaches past the new one is kept for
    // columns added later: with a colLimit of 5, a row entry limited to 5 goes and an unlimited
    // one stays.
    for (int r = 1; r <= std::min(rowLimit, rows()); ++r) {
        Row& row = m_rows[size_t(r)];
        if (!row.formats)
            continue;
        std::erase_if(row.formats->level,
                      [&](const LevelEntry& e) { return e.attr == attr && e.colLimit <= colLimit; });
        dropEmptyFormats(row);
    }
    for (int c = 1; c <= std::min(colLimit, m_cols); ++c)
        std::erase_if(m_colLevels[size_t(c)],
                      [&](const LevelEntry& e) { return e.attr == attr && e.rowLimit <= rowLimit; });
}

void SpreadModel::setCellEntry(int row, int col, Attr attr, quint32 stamp, Value value)
{
    RowFormats& f = formatsOf(row);
    // The attribute takes the low 8 bits, which leaves 24 bits for the stamp.
    const quint32 stampAttr = (stamp << 8) | attr;
    for (CellEntry& e : f.cells)
        if (e.col == col && e.attr() == attr) {
            // spreadOverRows passes old stamps, and these must not overwrite a newer setting of
            // the cell.
            if (e.stamp() < stamp)
                e = {value, col, stampAttr};
            return;
        }
    f.cells.push_back({value, col, stampAttr});
}

// One call uses one stamp for all the entries it makes and picks the coarsest level that fits, so
// formatting the whole sheet costs one entry. The upper ends of the spans are not clamped here, so
// the caller must keep them inside the grid.
void SpreadModel::applyFormat(Attr attr, Value value, const Span& rowSpan, const Span& colSpan)
{
    if (m_stamp >= MaxStamp)
        renumberStamps();
    const quint32 stamp = ++m_stamp;
    const int nRows = rows();
    if (rowSpan.all && colSpan.all) {
        // Unlimited limits make the entry cover rows and columns added later as well.
        addEntry(m_sheet, {attr, stamp, Unlimited, Unlimited, value});
        dropLevelEntries(attr, Unlimited, Unlimited);
        clearCellEntries(attr, 1, nRows, 1, m_cols);
        return;
    }
    if (rowSpan.all) {
        // Column 0 is allowed and stands for the row headers. Clearing starts at row 1, so cell
        // entries of the header row are left alone.
        for (int c = std::max(colSpan.first, 0); c <= colSpan.last; ++c) {
            addEntry(m_colLevels[size_t(c)], {attr, stamp, Unlimited, Unlimited, value});
            clearCellEntries(attr, 1, nRows, c, c);
        }
        return;
    }
    if (colSpan.all) {
        for (int r = std::max(rowSpan.first, 0); r <= rowSpan.last; ++r) {
            addEntry(formatsOf(r).level, {attr, stamp, Unlimited, Unlimited, value});
            clearCellEntries(attr, r, r, 1, m_cols);
        }
        return;
    }
    if (rowSpan.first > rowSpan.last || colSpan.first > colSpan.last)
        return;
    // A block over every row or every column there is: kept as a level entry
    // that covers exactly those rows or columns, not as one entry per cell.
    const bool allRows = rowSpan.first == 1 && rowSpan.last == nRows;
    const bool allCols = colSpan.first == 1 && colSpan.last == m_cols;
    if (allRows && allCols) {
        // With 10 rows and 5 columns the limits are 10 and 5. A row 11 added later fails the limit
        // test in effective and does not take this format.
        addEntry(m_sheet, {attr, stamp, nRows, m_cols, value});
        dropLevelEntries(attr, nRows, m_cols);
        clearCellEntries(attr, 1, nRows, 1, m_cols);
        return;
    }
    if (allRows && colSpan.first >= 1) {
        for (int c = colSpan.first; c <= colSpan.last; ++c)
            addEntry(m_colLevels[size_t(c)], {attr, stamp, nRows, Unlimited, value});
        clearCellEntries(attr, 1, nRows, colSpan.first, colSpan.last);
        return;
    }
    if (allCols && rowSpan.first >= 1) {
        for (int r = rowSpan.first; r <= rowSpan.last; ++r) {
            // Row entries are made with an unlimited rowLimit in every branch, so they stay right
            // when sortRows moves the row that holds them.
            addEntry(formatsOf(r).level, {attr, stamp, Unlimited, m_cols, value});
            clearCellEntries(attr, r, r, 1, m_cols);
        }
        return;
    }
    // Blocks that cover part of the grid, or that mix header and body cells, become one entry per
    // cell. The corner cell (0, 0) gets none, and effective answers it with the default.
    for (int r = rowSpan.first; r <= rowSpan.last; ++r)
        for (int c = colSpan.first; c <= colSpan.last; ++c)
            if (r != 0 || c != 0)
                setCellEntry(r, c, attr, stamp, value);
}

// Before rows first..last change places: entries that cover rows 1..R with
// R inside that run do not stay with the rows they covered, so they are
// handed to those rows themselves (with their stamps, so nothing changes
// until the rows move).
void SpreadModel::spreadOverRows(int first, int last)
{
    // Entries that end before first cover none of the moving rows, and those that reach last cover
    // them all, so both can stay. For rows 3 to 10 and a rowLimit of 6, rows 3 to 6 get entries of
    // their own and the limit drops to 2.
    auto partly = [first, last](const LevelEntry& e) { return e.rowLimit >= first && e.rowLimit < last; };
    std::vector<LevelEntry> spread;
    for (const LevelEntry& e : m_sheet)
        if (partly(e))
            spread.push_back(e);
    for (const LevelEntry& e : spread)
        for (int r = first; r <= e.rowLimit; ++r)
            addEntry(formatsOf(r).level, {e.attr, e.stamp, Unlimited, e.colLimit, e.value});
    for (LevelEntry& e : m_sheet)
        if (partly(e))
            e.rowLimit = first - 1;
    // When first is 1 the shortened limit is 0, and such an entry covers no row.
    std::erase_if(m_sheet, [](const LevelEntry& e) { return e.rowLimit < 1; });

    // Column 0 needs no pass, because applyFormat makes its entries with an unlimited rowLimit.
    for (int c = 1; c <= m_cols; ++c) {
        std::vector<LevelEntry>& level = m_colLevels[size_t(c)];
        for (LevelEntry& e : level) {
            if (!partly(e))
                continue;
            for (int r = first; r <= e.rowLimit; ++r)
                setCellEntry(r, c, e.attr, e.stamp, e.value);
            e.rowLimit = first - 1;
        }
        std::erase_if(level, [](const LevelEntry& e) { return e.rowLimit < 1; });
    }
}

// Stamps are numbered again from 1 in their order before they run out.
void SpreadModel::renumberStamps()
{
    std::vector<quint32> used;
    auto collect = [&used](const std::vector<LevelEntry>& level) {
        for (const LevelEntry& e : level)
            used.push_back(e.stamp);
    };
    collect(m_sheet);
    for (const auto& level : m_colLevels)
        collect(level);
    for (const Row& row : m_rows) {
        if (!row.formats)
            continue;
        collect(row.formats->level);
        for (const CellEntry& e : row.formats->cells)
            used.push_back(e.stamp());
    }
    // Equal stamps stay equal and the order is kept: 5, 9, 9 and 40 become 1, 2, 2 and 3, and
    // m_stamp continues from 3. So the same entry wins in effective as before.
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    auto renumber = [&used](quint32 stamp) {
        return quint32(std::lower_bound(used.begin(), used.end(), stamp) - used.begin()) + 1;
    };
    auto apply = [&](std::vector<LevelEntry>& level) {
        for (LevelEntry& e : level)
            e.stamp = renumber(e.stamp);
    };
    apply(m_sheet);
    for (auto& level : m_colLevels)
        apply(level);
    for (Row& row : m_rows) {
        if (!row.formats)
            continue;
        apply(row.formats->level);
        for (CellEntry& e : row.formats->cells)
            e.stampAttr = (renumber(e.stamp()) << 8) | e.attr();
    }
    m_stamp = quint32(used.size());
}

// Entries that covered rows that are gone must not cover rows added later.
void SpreadModel::clampRowLimits(int rows)
{
    // Without this, going from 10 rows to 6 and back to 10 would let an entry limited to 10 format
    // the new rows 7 to 10. Unlimited entries are meant to reach them and are left alone.
    auto clamp = [rows](std::vector<LevelEntry>& level) {
        for (LevelEntry& e : level)
            if (e.rowLimit != Unlimited && e.rowLimit > rows)
                e.rowLimit = rows;
    };
    clamp(m_sheet);
    for (auto& level : m_colLevels)
        clamp(level);
}

void SpreadModel::clampColLimits(int cols)
{
    auto clamp = [cols](std::vector<LevelEntry>& level) {
        for (LevelEntry& e : level)
            if (e.colLimit != Unlimited && e.colLimit > cols)
                e.colLimit = cols;
    };
    // Column levels are left out because their entries are made with an unlimited colLimit.
    clamp(m_sheet);
    for (Row& row : m_rows)
        if (row.formats)
            clamp(row.formats->level);
}

// --- Shown text ----------------------------------------------------------------------

QString SpreadModel::shownText(int row, int col) const
{
    if (row == 0 || col == 0)
        return text(row, col);
    const int type = cellType(row, col);
    switch (type) {
    case Grid::CellTypeFloat:
    case Grid::CellTypeInteger: {
        const QStringView raw = textView(row, col);
        double v = 0;
        // Text that is not a number is shown as it was stored instead of being hidden or turned
        // into 0.
        if (!parseNumber(raw, v))
            return raw.toString();
        const int places = type == Grid::CellTypeInteger ? 0 : cellDecimals(row, col);
        // The 'f' format writes a point and no group separators, so 1234.5 with two places is
        // shown as "1234,50".
        return QString::number(v, 'f', places).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case Grid::CellTypeDate: {
        const QStringView raw = textView(row, col);
        const QDate d = parseDate(raw);
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : raw.toString();
    }
    case Grid::CellTypeCheckBox:
        return isTicked(textView(row, col)) ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return text(row, col);
    }
}

Qt::Alignment SpreadModel::alignment(int row, int col) const
{
    int h = toInt(effective(AttrHAlign, row, col));
    if (h < 0)
        h = (row == 0 || col == 0) ? Grid::TypeHAlignCenter
                                   : (isNumberType(cellType(row, col)) ? Grid::TypeHAlignRight
                                                                       : Grid::TypeHAlignLeft);
    Qt::Alignment a = h == Grid::TypeHAlignRight    ? Qt::AlignRight
                      : h == Grid::TypeHAlignCenter ? Qt::AlignHCenter
                                                    : Qt::AlignLeft;
    const int v = toInt(effective(AttrVAlign, row, col));
    a |= v == Grid::TypeVAlignTop ? Qt::AlignTop : v == Grid::TypeVAlignBottom ? Qt::AlignBottom : Qt::AlignVCenter;
    return a;
}

// --- Sorting ---------------------------------------------------------------------------

namespace {

// A cell as a sort key: empty cells first, then numbers (or dates) by value,
// then other texts by their characters.
struct KeyCell {
    // 0 is an empty cell, 1 a number or date, 2 another text. The number has a meaning at rank 1
    // alone.
    int rank = 0;
    double number = 0;
    QStringView text;
};

int compareKeys(const KeyCell& a, const KeyCell& b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank ? -1 : 1;
    if (a.rank == 1)
        return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    // Two empty cells also get here and compare as equal.
    return a.text.compare(b.text);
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
    // The keys are read once up front, so the comparison does no parsing. The views in them point
    // into the rows' strings and must not be used after the rows have moved.
    std::vector<KeyCell> cells(size_t(count) * nKeys);
    for (int i = 0; i < count; ++i) {
        for (size_t k = 0; k < nKeys; ++k) {
            KeyCell& cell = cells[size_t(i) * nKeys + k];
            const int row = first + i;
            const int col = keys[k].col;
            cell.text = textView(row, col);
            if (cell.text.isEmpty())
                continue;
            // A number or date cell whose text cannot be parsed stays at rank 2 and so sorts as
            // text, after the real values when ascending.
            cell.rank = 2;
            const int type = cellType(row, col);
            if (isNumberType(type)) {
                if (parseNumber(cell.text, cell.number))
                    cell.rank = 1;
            } else if (type == Grid::CellTypeDate) {
                if (const QDate d = parseDate(cell.text); d.isValid()) {
                    cell.number = double(d.toJulianDay());
                    cell.rank = 1;
                }
            }
        }
    }
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = i;
    // Rows with equal keys keep their order. Descending turns the ranks round too, so empty cells
    // then come last.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t k = 0; k < nKeys; ++k) {
            const int c = compareKeys(cells[size_t(a) * nKeys + k], cells[size_t(b) * nKeys + k]);
            if (c != 0)
                return keys[k].descending ? c > 0 : c < 0;
        }
        return false;
    });

    // This has to happen while the limits still match the old row numbers.
    spreadOverRows(first, last);
    // Views may create persistent indexes in answer to this signal, so it must come before the
    // rows move and before the index list is read.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Row> moved(static_cast<size_t>(count));
    // A Row carries its texts, slices and formats along. Header texts in m_rowHeaders are keyed by
    // row number and stay where they are.
    for (int i = 0; i < count; ++i)
        moved[size_t(i)] = std::move(m_rows[size_t(first + order[size_t(i)])]);
    std::vector<int> newRow(static_cast<size_t>(count));
    // order maps a new position to an old one, and newRow is its inverse. If rows 3, 4, 5 hold b,
    // c, a, order is {2, 0, 1}: row 3 takes the old row 5, and newRow becomes {4, 5, 3}.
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
    // Rows not yet announced are left out, so the count agrees with the insert signals sent so
    // far. A valid parent gives 0 because cells of a table have no children.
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
        // The box itself comes from CheckStateRole; returning the "1" or "0" of shownText would
        // put that text beside it.
        if (cellType(row, col) == Grid::CellTypeCheckBox)
            return {};
        return shownText(row, col);
    case Qt::EditRole:
        // An editor gets the stored text, not the rounded or reformatted one, so editing does not
        // lose digits.
        return text(row, col);
    case Qt::CheckStateRole:
        if (cellType(row, col) != Grid::CellTypeCheckBox)
            return {};
        return isTicked(textView(row, col)) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return int(alignment(row, col));
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        const QColor c = toColour(effective(role == Qt::ForegroundRole ? AttrFore : AttrBack, row, col));
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    default:
        return {};
    }
}

QVariant SpreadModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections map to row 0 or column 0, so headers use the same text and format lookups as cells.
    const int row = orientation == Qt::Horizontal ? 0 : section + 1;
    const int col = orientation == Qt::Horizontal ? section + 1 : 0;
    switch (role) {
    case Qt::DisplayRole:
        return headerTextSet(row, col) ? QVariant(text(row, col)) : QVariant(section + 1);
    case Qt::TextAlignmentRole: {
        int align = int(alignment(row, col));
        if (toBool(effective(AttrWrap, row, col)))
            align |= Qt::TextWordWrap;
        return align;
    }
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        const QColor c = toColour(effective(role == Qt::ForegroundRole ? AttrFore : AttrBack, row, col));
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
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

// Takes grid numbers, with 0 for a header, and turns them into Qt signals. In a large enough grid,
// (0, 2, 5, 4) reports horizontal sections 1 to 3 and the cells in Qt rows 0 to 4, columns 1 to 3.
void SpreadModel::cellsChanged(int rowFirst, int colFirst, int rowLast, int colLast)
{
    if (rowFirst <= 0 && colLast >= 1 && colFirst <= m_cols)
        emit headerDataChanged(Qt::Horizontal, std::max(colFirst, 1) - 1, std::min(colLast, m_cols) - 1);
    if (colFirst <= 0 && rowLast >= 1 && m_announced > 0)
        emit headerDataChanged(Qt::Vertical, std::max(rowFirst, 1) - 1, std::min(rowLast, m_announced) - 1);
    // Unannounced rows are cut off because index() has no valid index for them. A range made up of
    // headers alone leaves nothing here, and dataChanged is not sent.
    const int r1 = std::max(rowFirst, 1), r2 = std::min(rowLast, m_announced);
    const int c1 = std::max(colFirst, 1), c2 = std::min(colLast, m_cols);
    if (r1 <= r2 && c1 <= c2)
        emit dataChanged(index(r1 - 1, c1 - 1), index(r2 - 1, c2 - 1));
}

void SpreadModel::allChanged()
{
    // Starting from 0 takes in both headers as well as the cells.
    cellsChanged(0, 0, m_announced, m_cols);
}

} // namespace core
