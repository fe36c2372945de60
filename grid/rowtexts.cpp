#include "grid/rowtexts.h"

#include <algorithm>

namespace grid {

void RowTexts::start(int cols)
{
    m_text.resize(0); // keeps the storage of the last row
    m_spans.resize(std::max(cols, 0));
    std::fill(m_spans.begin(), m_spans.end(), Span{});
    m_open = 0;
}

void RowTexts::start(const core::ReplyRow& row, std::span<const int> fieldOfColumn, int cols)
{
    start(cols);
    const QString& line = row.line();
    m_text.append(QStringView(line)); // a copy: sharing the line would cost an allocation per row
    const int mapped = std::min(int(fieldOfColumn.size()), cols);
    for (int c = 0; c < mapped; ++c) {
        const int f = fieldOfColumn[size_t(c)];
        if (f < 1)
            continue;
        const QStringView v = row[f];
        if (!v.isEmpty())
            m_spans[c] = {quint32(v.data() - line.constData()), quint32(v.size())};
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
        m_spans[col - 1] = {quint32(m_text.size()), 0};
    return *this;
}

RowTexts& RowTexts::operator<<(QStringView text)
{
    if (m_open) {
        m_text.append(text);
        m_spans[m_open - 1].size += quint32(text.size());
    }
    return *this;
}

RowTexts& RowTexts::operator<<(QLatin1StringView text)
{
    if (m_open) {
        m_text.append(text);
        m_spans[m_open - 1].size += quint32(text.size());
    }
    return *this;
}

RowTexts& RowTexts::operator<<(QChar c)
{
    if (m_open) {
        m_text.append(c);
        ++m_spans[m_open - 1].size;
    }
    return *this;
}

void RowTexts::replaceFirst(int col, QChar from, QChar to)
{
    if (col < 1 || col > cols())
        return;
    const Span s = m_spans[col - 1];
    const qsizetype at = QStringView(m_text).sliced(s.begin, s.size).indexOf(from);
    if (at < 0)
        return;
    // Written anew after the rest: another column may show the same field.
    m_spans[col - 1] = {quint32(m_text.size()), s.size};
    m_text.reserve(m_text.size() + s.size); // the view below stays valid
    m_text.append(QStringView(m_text).sliced(s.begin, s.size));
    m_text[m_spans[col - 1].begin + at] = to;
}

QStringView RowTexts::cell(int col) const
{
    if (col < 1 || col > cols())
        return {};
    const Span s = m_spans[col - 1];
    return QStringView(m_text).sliced(s.begin, s.size);
}

} // namespace grid
