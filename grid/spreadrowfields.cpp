#include "grid/spreadrows.h"

#include "core/reply.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

// A row's cells set at once: from a delimited text, or from a reply row's
// fields through the fill's map of columns to fields.

namespace grid {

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

void SpreadRows::setRowText(int row, const QString& text, QChar delimiter, int firstCol)
{
    if (row < 1 || row > rows() || m_cols == 0 || firstCol < 1 || firstCol > m_cols)
        return;
    Row& r = m_rows[row];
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

void SpreadRows::setRowFields(int row, const QString& text, QChar delimiter,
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
    Row& r = m_rows[row];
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

// Column c's slice (16 bits its start, 16 its length) is field
// fieldOfColumn[c] (from 1) of a row shorter than 65,536 characters whose
// fields need no trimming, by the row's field ends; the characters shown.
// One pass with no branch but the loop's: this runs for every column of
// every row a reply fills.
qsizetype SpreadRows::narrowSlices(quint32* out, std::span<const qsizetype> ends,
                                   std::span<const int> fieldOfColumn)
{
    const qsizetype* e = ends.data();
    const auto fields = quint32(ends.size());
    quint32 live = 0;
    for (size_t c = 0; c < fieldOfColumn.size(); ++c) {
        const quint32 f = quint32(fieldOfColumn[c]) - 1; // from 0; a column with no field wraps past every field
        const bool there = f < fields;
        const quint32 end = there ? quint32(e[f]) : 0;
        const quint32 previous = there && f > 0 ? quint32(e[f - 1]) + 1 : 0;
        const quint32 size = end - previous;
        live += size;
        out[c] = size ? previous | (size << 16) : 0;
    }
    return live;
}

bool SpreadRows::takesFields(std::span<const int> fieldOfColumn, std::span<const qsizetype> ends, qsizetype chars)
{
    if (fieldOfColumn.empty() || ends.empty() || ends.size() > 0xffff)
        return false;
    if (!std::equal(fieldOfColumn.begin(), fieldOfColumn.end(), m_fieldMap.begin(), m_fieldMap.end())) {
        if (m_fieldRows > 0)
            return false; // rows read through the map there is
        m_fieldMap.assign(fieldOfColumn.begin(), fieldOfColumn.end());
        m_fieldsShown = 0;
        while (std::find(m_fieldMap.begin(), m_fieldMap.end(), int(m_fieldsShown) + 1) != m_fieldMap.end())
            ++m_fieldsShown;
    }
    // The characters of fields 1..k, which the columns show: no fewer than
    // the columns show in all, so a row not worth compacting by them is not.
    const qsizetype k = std::min(m_fieldsShown, qsizetype(ends.size()));
    return k > 0 && !isGarbage(chars, ends[size_t(k - 1)] - (k - 1));
}

void SpreadRows::toSlices(Row& row)
{
    if (row.split) {
        // The bytes and the written texts joined: the slices stay as they are.
        const QLatin1StringView line(row.text.constData(), row.text.size());
        const QLatin1StringView written(writtenOf(row), row.ends);
        const qsizetype units = writtenUnits(row.ends);
        row.split = false;
        row.ends = 0;
        storeBytes(row, line, written);
        m_slices.release(units);
        if (m_slices.wasteful())
            packSlices();
        return;
    }
    if (!row.fields)
        return;
    quint32* slices = m_slices.take(m_cols);
    for (int i = 0; i < row.count; ++i)
        if (const Slice s = sliceAt(row, i); s.size > 0)
            slices[i] = s.begin | (s.size << 16);
    m_slices.release(unitsOf(row));
    row.fields = false;
    row.ends = 0;
    row.slices = slices;
    row.count = m_cols;
    --m_fieldRows;
    if (m_slices.wasteful())
        packSlices();
}

void SpreadRows::dropFields(Row& row)
{
    if (row.split) {
        m_slices.release(writtenUnits(row.ends));
        row.split = false;
        row.ends = 0;
        return;
    }
    if (!row.fields)
        return;
    m_slices.release(unitsOf(row));
    row.fields = false;
    row.ends = 0;
    row.slices = nullptr;
    row.count = 0;
    --m_fieldRows;
}

void SpreadRows::dropSlices(Row& row)
{
    dropFields(row);
    m_slices.release(unitsOf(row));
    row.slices = nullptr;
    row.count = 0;
    row.wide = false;
}

void SpreadRows::keepArray(const QByteArray& array)
{
    if (m_lastReplyArray == array.constData())
        return;
    m_kept.push_back(array);
    m_keptBytes += array.capacity();
    m_lastReplyArray = array.constData();
}

void SpreadRows::setRowFields(int row, const core::ReplyRow& line, std::span<const int> fieldOfColumn)
{
    if (!line.hasPlainBytes() || row < 1 || row > rows() || m_cols == 0)
        return setRowFields(row, line.line(), line.delimiter(), fieldOfColumn);
    const int mapped = std::min(int(fieldOfColumn.size()), m_cols);
    Row& r = m_rows[row];
    const QByteArrayView bytes = line.plainBytesView();
    const std::span<const qsizetype> ends = line.fieldEnds();
    const bool trim = line.blankAtFieldEdge();
    const bool fresh = r.count == 0 && !r.wide && bytes.size() <= 0xffff;
    const bool asFields = fresh && !trim && takesFields(fieldOfColumn.first(size_t(mapped)), ends, bytes.size());
    if (asFields) {
        // A new row kept as its field ends, 16 bits each.
        const auto n = quint32(ends.size());
        r.slices = m_slices.take((n + 1) / 2, false);
        for (quint32 i = 0; i + 1 < n; i += 2)
            r.slices[i / 2] = quint32(ends[i]) | (quint32(ends[i + 1]) << 16);
        if (n % 2)
            r.slices[n / 2] = quint32(ends[n - 1]);
        r.fields = true;
        r.ends = quint16(n);
        r.count = mapped;
        ++m_fieldRows;
    } else if (fresh) {
        // A new row: every column's slice is written below.
        r.slices = m_slices.take(m_cols, false);
        r.count = m_cols;
        std::fill(r.slices + mapped, r.slices + m_cols, 0u);
    } else {
        ensureSlices(r);
        // Columns past the map keep their texts, after the row's own: as text.
        for (int c = mapped + 1; c <= m_cols; ++c)
            if (sliceAt(r, c - 1).size > 0)
                return setRowFields(row, line.line(), line.delimiter(), fieldOfColumn);
        if (isKeptText(r))
            m_keptMayBeDead = true;
    }
    // The bytes stay where the reader put them: the array that holds them
    // is kept once, for all the rows in it.
    const QByteArray& array = line.plainBytesArray();
    if (bytes.isEmpty()) {
        r.text = QByteArray();
    } else if (array.isNull()) {
        r.text = line.plainBytes();
    } else {
        keepArray(array);
        r.text = QByteArray::fromRawData(bytes.data(), bytes.size());
    }
    r.utf16 = false;
    r.grown = false;
    if (asFields)
        return; // takesFields found it worth keeping whole
    if (r.text.size() > 0xffff)
        makeWide(r);
    // Each field without its leading and trailing blanks, as the splitter gives it.
    qsizetype live = 0;
    if (!r.wide && !trim) {
        live = narrowSlices(r.slices, ends, fieldOfColumn.first(size_t(mapped)));
    } else {
        const char* p = bytes.data();
        for (int c = 1; c <= mapped; ++c) {
            const auto [b, e] = core::fieldBounds(p, ends, fieldOfColumn[size_t(c - 1)], trim);
            const Slice s{quint32(b), quint32(e - b)};
            live += s.size;
            putSlice(r, c - 1, s);
        }
    }
    if (isGarbage(r.text.size(), live))
        compact(r);
}

} // namespace grid
