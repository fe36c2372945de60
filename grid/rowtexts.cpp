#include "grid/rowtexts.h"

#include <algorithm>

namespace grid {

void RowTexts::start(int cols)
{
    m_line = {};
    m_text.resize(0); // keeps the storage of the last row
    m_spans.resize(std::max(cols, 0));
    std::fill(m_spans.begin(), m_spans.end(), Span{});
    m_open = 0;
    m_fore = m_back = QColor();
}

void RowTexts::start(const core::ReplyRow& row, std::span<const int> fieldOfColumn, int cols)
{
    start(cols);
    const QString& line = row.line();
    m_line = line;
    // Each field's bounds from the row's field ends, without its leading and
    // trailing blanks, as the field splitter gives it.
    const std::span<const qsizetype> ends = row.fieldEnds();
    const char16_t* p = QStringView(line).utf16();
    const int fields = int(ends.size());
    const int mapped = std::min(int(fieldOfColumn.size()), cols);
    for (int c = 0; c < mapped; ++c) {
        const int f = fieldOfColumn[size_t(c)];
        if (f < 1 || f > fields)
            continue;
        qsizetype b = f == 1 ? 0 : ends[size_t(f - 2)] + 1;
        qsizetype e = ends[size_t(f - 1)];
        while (b < e && p[b] == u' ')
            ++b;
        while (e > b && p[e - 1] == u' ')
            --e;
        if (e > b)
            m_spans[c] = {quint32(b), quint32(e - b)};
    }
}

void RowTexts::set(int col, QStringView text)
{
    open(col) << text;
    m_open = 0;
}

void RowTexts::clear(int col)
{
    if (col >= 1 && col <= cols())
        m_spans[col - 1] = {};
    if (m_open == col)
        m_open = 0;
}

RowTexts& RowTexts::open(int col)
{
    m_open = col >= 1 && col <= cols() ? col : 0;
    if (m_open)
        m_spans[col - 1] = {writeEnd(), 0};
    return *this;
}

RowTexts& RowTexts::operator<<(QLatin1StringView text)
{
    if (m_open) {
        for (const char c : text)
            m_text.append(char16_t(uchar(c)));
        m_spans[m_open - 1].size += quint32(text.size());
    }
    return *this;
}

void RowTexts::replaceFirst(int col, QChar from, QChar to)
{
    if (col < 1 || col > cols())
        return;
    const Span s = m_spans[col - 1];
    const qsizetype found = at(s).indexOf(from);
    if (found < 0)
        return;
    // Written anew after the rest: another column may show the same field.
    const Span moved{writeEnd(), s.size};
    m_text.reserve(m_text.size() + s.size); // a view of the written texts stays valid
    const QStringView text = at(s);
    m_text.append(text.utf16(), text.size());
    m_spans[col - 1] = moved;
    m_text[moved.begin - m_line.size() + found] = to.unicode();
}

QStringView RowTexts::at(Span s) const
{
    const auto lineSize = quint32(m_line.size());
    if (s.begin < lineSize)
        return m_line.sliced(s.begin, s.size);
    return written().sliced(s.begin - lineSize, s.size);
}

QStringView RowTexts::cell(int col) const
{
    if (col < 1 || col > cols())
        return {};
    return at(m_spans[col - 1]);
}

} // namespace grid
