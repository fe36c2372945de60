#pragma once

#include "core/reply.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <span>

namespace grid {

// One grid row's column texts, handed to the grid as a fill builds them: a
// reply row's text, whose fields the columns show by a field map, and the
// texts the fill formats for other columns written after it, with no
// string per field. SpreadGrid::setRowTexts stores the reply row's text and
// the written texts as the row's storage in one allocation, as fillGrid
// stores a reply row, and the row's colours with them. A fill keeps one for
// all its rows, so the room for the written texts is allocated once.
class RowTexts {
public:
    // Where a column's text lies, in characters from the start of line(),
    // with written() following it.
    struct Span {
        quint32 begin = 0;
        quint32 size = 0;
    };

    // Starts a row of `cols` columns, all empty, without a reply row.
    void start(int cols);
    // Starts a row from a reply row: column c gets field fieldOfColumn[c - 1]
    // without its leading and trailing blanks (0: empty); columns past the
    // map are empty. The reply row must stay as it is until the row is stored.
    // A row read as bytes that are its text (core::ReplyRow::hasPlainBytes)
    // is taken as those bytes, with no text made from them.
    void start(const core::ReplyRow& row, std::span<const int> fieldOfColumn, int cols);

    // Column col (from 1) gets `text`.
    void set(int col, QStringView text);
    void clear(int col);
    // Column col gets what is written after it, until the next open; a
    // column is written in one run.
    RowTexts& open(int col);
    RowTexts& operator<<(QStringView text)
    {
        if (m_open) {
            m_text.append(text.utf16(), text.size());
            m_spans[m_open - 1].size += quint32(text.size());
        }
        return *this;
    }
    RowTexts& operator<<(QLatin1StringView text);
    RowTexts& operator<<(QChar c)
    {
        if (m_open) {
            m_text.append(c.unicode());
            ++m_spans[m_open - 1].size;
        }
        return *this;
    }
    // The first `from` of column col becomes `to` (a decimal point a comma).
    void replaceFirst(int col, QChar from, QChar to);

    // The row's text and background colours, given to the whole row with its
    // texts as a colour set on the row's block is; an invalid colour (as
    // start() leaves them) leaves the row's colour as it was.
    void setForeColor(const QColor& colour) { m_fore = colour; }
    void setBackColor(const QColor& colour) { m_back = colour; }
    const QColor& foreColor() const { return m_fore; }
    const QColor& backColor() const { return m_back; }

    int cols() const { return int(m_spans.size()); }
    // The reply row's text and the texts written after it. A row started
    // from bytes has its bytes in lineBytes() and no line().
    QStringView line() const { return m_line; }
    QLatin1StringView lineBytes() const { return {m_bytes.constData(), m_bytes.size()}; }
    bool fromBytes() const { return !m_bytes.isNull(); }
    QStringView written() const { return {m_text.constData(), m_text.size()}; }
    std::span<const Span> spans() const { return {m_spans.constData(), size_t(m_spans.size())}; }
    // Column col's text: a written column, or any column of a row started
    // from text; cellView gives any column of any row.
    QStringView cell(int col) const;
    QAnyStringView cellView(int col) const;

private:
    QAnyStringView at(Span s) const;
    quint32 lineSize() const { return quint32(fromBytes() ? m_bytes.size() : m_line.size()); }
    quint32 writeEnd() const { return quint32(lineSize() + m_text.size()); }

    QStringView m_line;
    QByteArray m_bytes; // the row's bytes, shared with the reply; null for a row of text
    QVarLengthArray<char16_t, 256> m_text; // the written texts
    QVarLengthArray<Span, 32> m_spans;
    int m_open = 0; // the column open() began, 0 when none
    QColor m_fore, m_back;
};

} // namespace grid
