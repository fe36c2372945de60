#pragma once

#include "core/reply.h"
#include "grid/rowtexts.h"
#include "grid/spreadgrid.h"

#include <QByteArray>
#include <QColor>
#include <QLatin1StringView>
#include <QStringView>
#include <QVarLengthArray>

#include <array>
#include <bit>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The fields of a parcel list row as the list fills read them: from the
// reply row's bytes where they are its text (one byte a character, so no
// text is made of them), else from its text. A fill writes one routine for
// the row, over either kind of fields.
namespace parcels {

// The character at `i` of a view of either kind.
inline char16_t unitAt(QStringView v, qsizetype i)
{
    return v.utf16()[i];
}
inline char16_t unitAt(QLatin1StringView v, qsizetype i)
{
    return uchar(v.data()[i]);
}

// A view without its leading and trailing blanks (blanks only, as the
// field splitter trims).
template <class View> View withoutBlanks(View v)
{
    qsizetype b = 0, e = v.size();
    while (b < e && unitAt(v, b) == u' ')
        ++b;
    while (e > b && unitAt(v, e - 1) == u' ')
        --e;
    return v.sliced(b, e - b);
}

// The view as text: itself, or its bytes widened into `room`.
using WideRoom = QVarLengthArray<char16_t, 64>;
inline QStringView asText(QStringView v, WideRoom&)
{
    return v;
}
inline QStringView asText(QLatin1StringView v, WideRoom& room)
{
    room.resize(v.size());
    for (qsizetype i = 0; i < v.size(); ++i)
        room[i] = uchar(v.data()[i]);
    return {room.constData(), room.size()};
}

// The palette colour of a number 0-15 (grid::QBColor), made once; an
// invalid colour for any other number. A colour made for every row of a
// list costs more than the row's texts.
inline const QColor& listColour(int n)
{
    static const std::array<QColor, 17> palette = [] {
        std::array<QColor, 17> p;
        for (int i = 0; i < 16; ++i)
            p[size_t(i)] = grid::QBColor(i);
        return p;
    }();
    return palette[n >= 0 && n <= 15 ? size_t(n) : 16];
}

using core::ByteFields;

// The fields of a reply row's text.
class TextFields {
public:
    using View = QStringView;

    explicit TextFields(const core::ReplyRow& row) : m_row(row) {}
    QStringView raw(int n) const { return m_row.raw(n); }
    QStringView operator[](int n) const { return m_row[n]; }
    const core::ReplyRow& row() const { return m_row; }

private:
    const core::ReplyRow& m_row;
};

// The ends of the fields of a row of bytes, as ReplyRow::fieldEnds gives
// them: the delimiters' places, then the row's end (an empty row has no fields).
inline void findFieldEnds(QLatin1StringView bytes, char delimiter, QVarLengthArray<qsizetype, 32>& ends)
{
    ends.clear();
    const qsizetype n = bytes.size();
    if (n == 0)
        return;
    const char* p = bytes.data();
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time, one bit a byte that is the delimiter.
    const __m128i pattern = _mm_set1_epi8(delimiter);
    for (; i + 16 <= n; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        for (unsigned m = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, pattern))); m; m &= m - 1)
            ends.append(i + std::countr_zero(m));
    }
#endif
    for (; i < n; ++i)
        if (p[i] == delimiter)
            ends.append(i);
    ends.append(n);
}

// Starts the row's texts from its fields (RowTexts::start), from the row's
// bytes or its text.
inline void startRow(grid::RowTexts& t, const ByteFields& fields, std::span<const int> fieldOfColumn, int cols)
{
    t.start(fields.bytes(), fields.ends(), fieldOfColumn, cols, fields.trim());
}
inline void startRow(grid::RowTexts& t, const TextFields& fields, std::span<const int> fieldOfColumn, int cols)
{
    t.start(fields.row(), fieldOfColumn, cols);
}

// Calls f(fields) with the row's fields: its bytes where they are its
// text, else its text.
template <class F> decltype(auto) withFields(const core::ReplyRow& row, F&& f)
{
    if (row.hasPlainBytes())
        return f(ByteFields(QLatin1StringView(row.plainBytesView()), row.fieldEnds(), row.blankAtFieldEdge()));
    return f(TextFields(row));
}

} // namespace parcels
