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
#include <cstring>
#include <initializer_list>
#include <span>
#include <type_traits>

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

// A field of digits only, at most `most` of them, and its value; false for
// anything else, which the caller reads the long way. Most number fields of
// a list are such, and this runs for several fields of every row.
template <class View> inline bool digitsOnly(View s, qsizetype most, long long& value)
{
    const qsizetype size = s.size();
    if (size < 1 || size > most)
        return false;
    long long v = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned digit = unsigned(unitAt(s, i)) - u'0';
        if (digit > 9)
            return false;
        v = v * 10 + digit;
    }
    value = v;
    return true;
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

// A short text as a view of the kind `View`: its bytes or its characters.
template <class View> constexpr View literalView(const char* bytes, const char16_t* text)
{
    if constexpr (std::is_same_v<View, QLatin1StringView>)
        return QLatin1StringView(bytes);
    else
        return QStringView(text);
}

// Copies a few bytes in moves of fixed sizes, with no call for each piece
// as a copy of an unknown size makes; returns the end of the copy.
inline char* copyShort(char* out, const char* in, qsizetype n)
{
    for (; n >= 8; n -= 8, in += 8, out += 8)
        std::memcpy(out, in, 8);
    if (n & 4) {
        std::memcpy(out, in, 4);
        in += 4, out += 4;
    }
    if (n & 2) {
        std::memcpy(out, in, 2);
        in += 2, out += 2;
    }
    if (n & 1)
        *out++ = *in;
    return out;
}

// Column `col` gets the pieces joined. From a row of bytes the pieces are
// joined on the stack first, so the row's written texts grow once for the
// column rather than once a piece.
inline void writeJoined(grid::RowTexts& t, int col, std::initializer_list<QLatin1StringView> pieces)
{
    char joined[256];
    qsizetype n = 0;
    for (const QLatin1StringView piece : pieces)
        n += piece.size();
    t.open(col);
    if (n > qsizetype(sizeof joined)) {
        for (const QLatin1StringView piece : pieces)
            t << piece;
        return;
    }
    char* out = joined;
    for (const QLatin1StringView piece : pieces)
        out = copyShort(out, piece.data(), piece.size());
    t << QLatin1StringView(joined, n);
}
inline void writeJoined(grid::RowTexts& t, int col, std::initializer_list<QStringView> pieces)
{
    t.open(col);
    for (const QStringView piece : pieces)
        t << piece;
}

// Room on the stack for a column joined from a row's bytes: 256 bytes, and
// the overrun of a copy in blocks of sixteen.
constexpr qsizetype JoinedMax = 256;
using JoinRoom = std::array<char, JoinedMax + 16>;

// The bytes of fields `first` to `last` of a row (from 1), the delimiters
// between them included, copied into `room`, for a column that joins those
// fields with something else in the delimiters' places: when no field of the
// row needs trimming, the row has field `last` and they fit; else a null view.
inline QLatin1StringView copyFieldRun(const core::ByteFields& r, int first, int last, JoinRoom& room)
{
    const QLatin1StringView bytes = r.bytes();
    const std::span<const qsizetype> ends = r.ends();
    if (r.trim() || last > int(ends.size()))
        return {};
    const qsizetype begin = first == 1 ? 0 : ends[size_t(first - 2)] + 1;
    const qsizetype n = ends[size_t(last - 1)] - begin;
    if (n > JoinedMax)
        return {};
    const char* in = bytes.data() + begin;
    if (bytes.size() - begin >= ((n + 15) & ~qsizetype(15))) {
        // The row's bytes go on past the run: whole blocks, of a size the
        // compiler knows.
        for (qsizetype i = 0; i < n; i += 16)
            std::memcpy(room.data() + i, in + i, 16);
    } else {
        copyShort(room.data(), in, n);
    }
    return {room.data(), n};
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
    t.start(fields.bytes(), fields.ends(), fieldOfColumn, cols, fields.trim(), fields.array());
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
        return f(ByteFields(QLatin1StringView(row.plainBytesView()), row.fieldEnds(), row.blankAtFieldEdge(),
                            &row.plainBytesArray()));
    return f(TextFields(row));
}

} // namespace parcels
