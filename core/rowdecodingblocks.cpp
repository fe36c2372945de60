// The block path of the row decoding: sixteen bytes (or characters) at a
// time. It gives exactly what the plain reference in rowdecoding.cpp gives.
#include "core/rowdecodingpaths.h"

#if defined(KORVALE_ROW_BLOCKS)

#include <bit>

#include <emmintrin.h>

namespace core::rowpaths {

namespace {

// Notes the places the bits of `mask` stand for, from `at` on, as field ends.
inline void noteEnds(qsizetype* e, qsizetype& found, qsizetype at, unsigned mask)
{
    for (; mask; mask &= mask - 1)
        e[found++] = at + std::countr_zero(mask);
}

// Whether a field of a row begins or ends with a blank, found block by
// block from the blanks' and the delimiters' bits: a blank next to a
// delimiter, or at the row's start (or its end, which the row's last byte
// tells). The row's start counts as a delimiter before its first byte.
struct BlankEdges {
    bool found = false;
    quint32 delimiterLast = 1; // the last byte before the block is a delimiter (or the row's start)
    quint32 blankLast = 0;     // it is a blank
    // The `width` bytes after those added before.
    void add(quint32 blanks, quint32 delimiters, int width)
    {
        found = found || ((blanks & ((delimiters << 1) | delimiterLast)) |
                          (delimiters & ((blanks << 1) | blankLast))) != 0;
        delimiterLast = (delimiters >> (width - 1)) & 1;
        blankLast = (blanks >> (width - 1)) & 1;
    }
    // A block that overlaps the bytes before it: its own bits tell every pair.
    void addOverlapping(quint32 blanks, quint32 delimiters)
    {
        found = found || ((blanks & (delimiters << 1)) | (delimiters & (blanks << 1))) != 0;
    }
};

// Room for a delimiter at every place of a row of `limit` bytes and its
// end, so that noting one is a plain store; null without `ends`.
qsizetype* roomForEnds(FieldEnds* ends, qsizetype limit)
{
    if (!ends)
        return nullptr;
    ends->resize(limit + 1);
    return ends->data();
}

// Which of sixteen bytes of a row are a NUL, one of the code page's own
// (0x80-0x9F), the delimiter or a blank: one bit a byte.
struct ByteKinds {
    explicit ByteKinds(uchar d) : pattern(_mm_set1_epi8(char(d))) {}
    unsigned nul(__m128i v) const { return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero))); }
    unsigned codePage(__m128i v) const { return unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(v, firstPlain))); }
    unsigned delimiters(__m128i v) const { return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, pattern))); }
    unsigned blanks(__m128i v) const { return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blank))); }

    const __m128i zero = _mm_setzero_si128();
    // Read as signed, the bytes 0x80-0x9F are the ones below 0xA0 (-96).
    const __m128i firstPlain = _mm_set1_epi8(char(0xA0));
    const __m128i pattern;
    const __m128i blank = _mm_set1_epi8(' ');
};

} // namespace

// Most bytes stand for the character of the same number; the code page's own
// are the bytes 0x80-0x9F. A block is checked, widened and searched for the
// delimiter at once while none of its bytes is a NUL or one of those; a
// block that holds one goes byte by byte. A reader loop allocates nothing
// per row unless the caller keeps the previous row.
void blockText(QString& out, const char* bytes, qsizetype limit, FieldEnds* ends, char16_t delimiter)
{
    if (out.size() != limit)
        out.resize(limit);
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    const auto* in = reinterpret_cast<const uchar*>(bytes);
    qsizetype* e = roomForEnds(ends, limit);
    qsizetype found = 0;
    const uchar d = uchar(delimiter);
    // The row ends at `size` (a NUL, or the limit).
    const auto finish = [&](qsizetype size) {
        if (size != limit)
            out.resize(size);
        if (ends) {
            if (size > 0)
                e[found++] = size;
            ends->resize(found);
        }
    };
    // One byte; false at a NUL.
    const auto one = [&](qsizetype at) {
        if (in[at] == 0)
            return false;
        p[at] = character(in[at]);
        if (e && in[at] == d)
            e[found++] = at;
        return true;
    };
    qsizetype i = 0;
    const ByteKinds kinds(d);
    // The delimiters of a block are noted from its bytes: a byte that is
    // widened here stands for itself. `skip` leaves out the block's first
    // bytes, noted already.
    const auto plainBlock = [&](qsizetype at, unsigned skip) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
        if ((kinds.nul(v) | kinds.codePage(v)) != 0)
            return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + at), _mm_unpacklo_epi8(v, kinds.zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + at + 8), _mm_unpackhi_epi8(v, kinds.zero));
        if (e)
            noteEnds(e, found, at, kinds.delimiters(v) >> skip << skip);
        return true;
    };
    while (i + 16 <= limit) {
        if (plainBlock(i, 0)) {
            i += 16;
            continue;
        }
        for (const qsizetype end = i + 16; i < end; ++i)
            if (!one(i)) {
                finish(i);
                return;
            }
    }
    // The last few bytes as the last whole block of the row, overlapping
    // what is done already (those bytes widen to what they widened to).
    if (i < limit && limit >= 16 && plainBlock(limit - 16, unsigned(i - (limit - 16)))) {
        finish(limit);
        return;
    }
    for (; i < limit; ++i)
        if (!one(i)) {
            finish(i);
            return;
        }
    finish(limit);
}

// The bytes are checked for a NUL and for the code page's own bytes and
// searched for the delimiter in one pass, where the reader holds them: a
// fill copies them once, into its own rows.
void blockBytes(RowBytes& out, const char* bytes, qsizetype limit, FieldEnds* ends, char delimiter,
                bool& plain)
{
    const auto* in = reinterpret_cast<const uchar*>(bytes);
    qsizetype* e = roomForEnds(ends, limit);
    qsizetype found = 0;
    bool high = false;
    BlankEdges blanks;
    const auto finish = [&](qsizetype size) {
        out.data = bytes;
        out.size = size;
        out.blankAtEdge = blanks.found || (size > 0 && in[size - 1] == ' ');
        if (ends) {
            if (size > 0)
                e[found++] = size;
            ends->resize(found);
        }
        plain = !high;
    };
    const auto d = uchar(delimiter);
    qsizetype i = 0;
    const ByteKinds kinds(d);
    // One block at `at` but its first `skip` bytes, done already; false when
    // the row ends at a NUL in it (then done up to there).
    const auto block = [&](qsizetype at, unsigned skip) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
        const unsigned nul = kinds.nul(v) >> skip << skip;
        // Only the bytes before the first NUL count.
        const unsigned before = nul ? (1u << std::countr_zero(nul)) - 1 : 0xffffu;
        const unsigned keep = before >> skip << skip;
        high = high || (kinds.codePage(v) & keep) != 0;
        const unsigned delimiters = kinds.delimiters(v);
        if (skip == 0)
            blanks.add(kinds.blanks(v) & before, delimiters & before, 16);
        else
            blanks.addOverlapping(kinds.blanks(v) & before, delimiters & before);
        if (e)
            noteEnds(e, found, at, delimiters & keep);
        if (nul) {
            finish(at + std::countr_zero(nul));
            return false;
        }
        return true;
    };
    for (; i + 16 <= limit; i += 16)
        if (!block(i, 0))
            return;
    // The last few bytes as the last whole block of the row.
    if (i < limit && limit >= 16) {
        if (block(limit - 16, unsigned(i - (limit - 16))))
            finish(limit);
        return;
    }
    for (; i < limit; ++i) {
        const uchar b = in[i];
        if (b == 0) {
            finish(i);
            return;
        }
        high = high || (b & 0xE0) == 0x80;
        blanks.add(b == ' ' ? 1 : 0, b == d ? 1 : 0, 1);
        if (e && b == d)
            e[found++] = i;
    }
    finish(limit);
}

// Sixteen characters at a time: each compares to the delimiter, and the two
// halves' results packed to bytes give one bit per character. The row's
// last characters are read as its last whole block, without the bits of
// what was read already.
void blockTextEnds(QStringView text, char16_t delimiter, FieldEnds& ends)
{
    const qsizetype size = text.size();
    if (size == 0) {
        ends.clear();
        return; // an empty row has no fields
    }
    const char16_t* p = text.utf16();
    // Room for a delimiter at every place and the row's end, so that noting
    // one is a plain store; a reader's row keeps the room from row to row.
    ends.resize(size + 1);
    qsizetype* e = ends.data();
    qsizetype found = 0;
    qsizetype i = 0;
    const __m128i pattern = _mm_set1_epi16(short(delimiter));
    const auto block = [&](qsizetype at, unsigned skip) {
        const __m128i a = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)), pattern);
        const __m128i b =
            _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at + 8)), pattern);
        noteEnds(e, found, at, unsigned(_mm_movemask_epi8(_mm_packs_epi16(a, b))) >> skip << skip);
    };
    for (; i + 16 <= size; i += 16)
        block(i, 0);
    if (i < size && size >= 16) {
        block(size - 16, unsigned(i - (size - 16)));
        i = size;
    }
    for (; i < size; ++i)
        if (p[i] == delimiter)
            e[found++] = i;
    e[found++] = size;
    ends.resize(found);
}

// Sixteen bytes at a time, one bit a byte that is the delimiter.
void blockByteEnds(const char* bytes, qsizetype size, char delimiter, FieldEnds& ends)
{
    if (size == 0) {
        ends.clear();
        return;
    }
    ends.resize(size + 1);
    qsizetype* e = ends.data();
    qsizetype found = 0;
    qsizetype i = 0;
    const __m128i pattern = _mm_set1_epi8(delimiter);
    for (; i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        noteEnds(e, found, i, unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, pattern))));
    }
    for (; i < size; ++i)
        if (bytes[i] == delimiter)
            e[found++] = i;
    e[found++] = size;
    ends.resize(found);
}

} // namespace core::rowpaths

#endif
