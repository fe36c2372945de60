#include "grid/rowtexts.h"

#include <algorithm>
#include <type_traits>

namespace grid {

void RowTexts::start(int cols)
{
    m_line = {};
    m_bytes = QByteArray();
    m_text.resize(0); // keeps the storage of the last row
    m_spans.resize(std::max(cols, 0));
    std::fill(m_spans.begin(), m_spans.end(), Span{});
    m_open = 0;
    m_fore = m_back = QColor();
}

namespace {

// Each mapped column's span: its field's bounds from the row's field ends,
// without its leading and trailing blanks (when `trim`), as the field
// splitter gives it.
template <class Char, class Spans>
void fieldSpans(const Char* p, std::span<const qsizetype> ends, std::span<const int> fieldOfColumn, int cols,
                bool trim, Spans& spans)
{
    const int fields = int(ends.size());
    const int mapped = std::min(int(fieldOfColumn.size()), cols);
    for (int c = 0; c < mapped; ++c) {
        const int f = fieldOfColumn[size_t(c)];
        if (f < 1 || f > fields)
            continue;
        qsizetype b = f == 1 ? 0 : ends[size_t(f - 2)] + 1;
        qsizetype e = ends[size_t(f - 1)];
        while (trim && b < e && p[b] == Char(' '))
            ++b;
        while (trim && e > b && p[e - 1] == Char(' '))
            --e;
        if (e > b)
            spans[c] = {quint32(b), quint32(e - b)};
    }
}

} // namespace

void RowTexts::start(const core::ReplyRow& row, std::span<const int> fieldOfColumn, int cols)
{
    start(cols);
    if (row.hasPlainBytes()) {
        // The bytes are the text: kept as they are, shared with the reply.
        m_bytes = row.plainBytes();
        fieldSpans(m_bytes.constData(), row.fieldEnds(), fieldOfColumn, cols, row.blankAtFieldEdge(), m_spans);
        return;
    }
    const QString& line = row.line();
    m_line = line;
    fieldSpans(QStringView(line).utf16(), row.fieldEnds(), fieldOfColumn, cols, true, m_spans);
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
    const QAnyStringView text = at(s);
    qsizetype found = -1;
    text.visit([&](auto view) {
        if constexpr (std::is_same_v<decltype(view), QStringView> || std::is_same_v<decltype(view), QLatin1StringView>)
            found = view.indexOf(from);
    });
    if (found < 0)
        return;
    // Written anew after the rest: another column may show the same field.
    const Span moved{writeEnd(), s.size};
    m_text.reserve(m_text.size() + s.size); // a view of the written texts stays valid
    at(s).visit([&](auto view) {
        if constexpr (std::is_same_v<decltype(view), QStringView>) {
            m_text.append(view.utf16(), view.size());
        } else {
            for (const auto c : view)
                m_text.append(char16_t(uchar(c)));
        }
    });
    m_spans[col - 1] = moved;
    m_text[moved.begin - lineSize() + found] = to.unicode();
}

QAnyStringView RowTexts::at(Span s) const
{
    if (s.size == 0)
        return QStringView();
    const quint32 size = lineSize();
    if (s.begin >= size)
        return written().sliced(s.begin - size, s.size);
    if (fromBytes())
        return QLatin1StringView(m_bytes.constData() + s.begin, s.size);
    return m_line.sliced(s.begin, s.size);
}

QStringView RowTexts::cell(int col) const
{
    if (col < 1 || col > cols())
        return {};
    const QAnyStringView text = at(m_spans[col - 1]);
    // A column of a row's bytes has no text to view: cellView gives it.
    Q_ASSERT(text.empty() || !fromBytes() || m_spans[col - 1].begin >= lineSize());
    QStringView view;
    text.visit([&](auto v) {
        if constexpr (std::is_same_v<decltype(v), QStringView>)
            view = v;
    });
    return view;
}

QAnyStringView RowTexts::cellView(int col) const
{
    if (col < 1 || col > cols())
        return {};
    return at(m_spans[col - 1]);
}

} // namespace grid
