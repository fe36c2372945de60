#include "grid/rowtexts.h"

#include <algorithm>
#include <type_traits>

namespace grid {

void RowTexts::start(int cols)
{
    reset(cols);
    std::fill(m_spans.begin(), m_spans.end(), Span{});
}

void RowTexts::reset(int cols)
{
    m_line = {};
    m_lineBytes = {};
    m_fromBytes = false;
    m_writtenBytes = false;
    m_text.resize(0); // keeps the storage of the last row
    m_bytesUsed = 0;
    m_spans.resize(std::max(cols, 0));
    m_open = 0;
    // Each from a colour of its own: copying one just written, field by
    // field, into the other stalls on every row.
    m_fore = QColor();
    m_back = QColor();
    m_bold = {};
    m_hAlign = {};
}

namespace {

// Column c gets the bounds of field fieldOfColumn[c] in the row's
// characters `p`, without its leading and trailing blanks, as the field
// splitter gives it.
// Every column of `spans` is written: the mapped ones with their fields,
// the others empty.
template <class Char>
void placeFields(const Char* p, std::span<const qsizetype> ends, std::span<const int> fieldOfColumn,
                 std::span<RowTexts::Span> spans, bool trim = true)
{
    const size_t mapped = std::min(fieldOfColumn.size(), spans.size());
    std::fill(spans.begin() + qsizetype(mapped), spans.end(), RowTexts::Span{});
    if (!trim && !ends.empty()) {
        // No field to trim: each column's bounds straight from the field
        // ends, in one pass with no branch but the loop's (this runs for
        // every column of every row of a list). A column with no field
        // reads the first field's end and keeps none of it.
        const qsizetype* e = ends.data();
        const auto fields = quint32(ends.size());
        for (size_t c = 0; c < mapped; ++c) {
            const quint32 f = quint32(fieldOfColumn[c]) - 1; // from 0; no field wraps past every field
            const quint32 there = f < fields ? ~0u : 0u;
            const quint32 at = f & there;
            const quint32 end = quint32(e[at]) & there;
            const quint32 after = at > 0 ? ~0u : 0u;
            const quint32 begin = (quint32(e[(at - 1) & after]) + 1) & there & after;
            const quint32 size = end - begin;
            spans[c] = {size ? begin : 0, size};
        }
        return;
    }
    for (size_t c = 0; c < mapped; ++c) {
        const auto [b, e] = core::fieldBounds(p, ends, fieldOfColumn[c], trim);
        spans[c] = e > b ? RowTexts::Span{quint32(b), quint32(e - b)} : RowTexts::Span{};
    }
}

} // namespace

void RowTexts::start(const core::ReplyRow& row, std::span<const int> fieldOfColumn, int cols)
{
    if (row.hasPlainBytes()) {
        // The bytes are the text: taken as they are, with no text made of them.
        start(QLatin1StringView(row.plainBytesView()), row.fieldEnds(), fieldOfColumn, cols, row.blankAtFieldEdge());
        return;
    }
    reset(cols);
    const QString& line = row.line();
    m_line = line;
    placeFields(QStringView(line).utf16(), row.fieldEnds(), fieldOfColumn, {m_spans.data(), size_t(m_spans.size())});
}

void RowTexts::start(QLatin1StringView bytes, std::span<const qsizetype> fieldEnds,
                     std::span<const int> fieldOfColumn, int cols, bool trim)
{
    reset(cols);
    m_lineBytes = bytes;
    m_fromBytes = true;
    m_writtenBytes = true;
    placeFields(bytes.data(), fieldEnds, fieldOfColumn, {m_spans.data(), size_t(m_spans.size())}, trim);
}

void RowTexts::appendUtf8(QUtf8StringView text)
{
    *this << QStringView(QString::fromUtf8(text.data(), text.size()));
}

void RowTexts::widenWritten()
{
    m_text.resize(m_bytesUsed);
    for (qsizetype i = 0; i < m_bytesUsed; ++i)
        m_text[i] = uchar(m_bytes[i]);
    m_bytesUsed = 0;
    m_writtenBytes = false;
}

void RowTexts::appendNarrow(QStringView text)
{
    const qsizetype at = m_bytesUsed;
    char* out = bytesRoom(text.size());
    const char16_t* in = text.utf16();
    char16_t high = 0; // one check at the end: so the compiler vectorises the loop
    for (qsizetype i = 0; i < text.size(); ++i) {
        high |= in[i] & 0xff00;
        out[i] = char(in[i]);
    }
    if (high) {
        m_bytesUsed = at;
        widenWritten();
        m_text.append(text.utf16(), text.size());
    }
}

void RowTexts::growBytes(qsizetype n)
{
    m_bytes.resize(std::max(m_bytes.size() * 2, m_bytesUsed + n));
}

void RowTexts::clear(int col)
{
    if (col >= 1 && col <= cols())
        m_spans[col - 1] = {};
    if (m_open == col)
        m_open = 0;
}

void RowTexts::replaceFirst(int col, QChar from, QChar to)
{
    if (col < 1 || col > cols())
        return;
    const Span s = m_spans[col - 1];
    const QAnyStringView text = at(s);
    qsizetype found = -1;
    text.visit([&](auto v) {
        if constexpr (!std::is_same_v<decltype(v), QUtf8StringView>) {
            for (qsizetype i = 0; i < v.size() && found < 0; ++i)
                if (QChar(v[i]) == from)
                    found = i;
        }
    });
    if (found < 0)
        return;
    // Written anew after the rest: another column may show the same field.
    const Span moved{writeEnd(), s.size};
    if (s.begin < lineSize()) {
        text.visit([&](auto v) {
            if constexpr (std::is_same_v<decltype(v), QStringView>)
                m_text.append(v.utf16(), v.size());
            else if constexpr (std::is_same_v<decltype(v), QLatin1StringView>) {
                if (m_writtenBytes)
                    std::copy_n(v.data(), v.size(), bytesRoom(v.size()));
                else
                    for (const char c : v)
                        m_text.append(char16_t(uchar(c)));
            }
        });
    } else if (m_writtenBytes) {
        // Copied from where it lies once the room is made: making it may
        // move the written bytes.
        const qsizetype from = s.begin - lineSize();
        char* to = bytesRoom(s.size);
        std::copy_n(m_bytes.constData() + from, s.size, to);
    } else {
        m_text.reserve(m_text.size() + s.size);
        const QStringView written = this->written().sliced(s.begin - lineSize(), s.size);
        m_text.append(written.utf16(), written.size());
    }
    m_spans[col - 1] = moved;
    const qsizetype at = moved.begin - lineSize() + found;
    if (m_writtenBytes && to.unicode() <= 0xff) {
        m_bytes[at] = char(to.unicode());
    } else {
        if (m_writtenBytes)
            widenWritten();
        m_text[at] = to.unicode();
    }
}

QAnyStringView RowTexts::at(Span s) const
{
    const auto lineSize = quint32(this->lineSize());
    if (s.begin < lineSize) {
        if (m_fromBytes)
            return m_lineBytes.sliced(s.begin, s.size);
        return m_line.sliced(s.begin, s.size);
    }
    if (m_writtenBytes)
        return writtenBytes().sliced(s.begin - lineSize, s.size);
    return written().sliced(s.begin - lineSize, s.size);
}

QAnyStringView RowTexts::view(int col) const
{
    if (col < 1 || col > cols())
        return {};
    return at(m_spans[col - 1]);
}

} // namespace grid
