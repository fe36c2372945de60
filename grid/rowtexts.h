#pragma once

#include "core/reply.h"
#include "grid/bytecopy.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QColor>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <QUtf8StringView>
#include <QVarLengthArray>

#include <span>
#include <type_traits>

namespace grid {

// One grid row's column texts, handed to the grid as a fill builds them: a
// reply row's text (or its bytes, where they are its text), whose fields the
// columns show by a field map, and the texts the fill writes for other
// columns after it, with no string per field. SpreadGrid::setRowTexts
// copies each column's text into the row's block, and gives the row its
// colours and formats with them. A fill keeps one for all its rows, so the room for the
// written texts is allocated once.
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
    // is started from those bytes, as below.
    void start(const core::ReplyRow& row, std::span<const int> fieldOfColumn, int cols);
    // The same from a reply row's bytes where they are its text, one byte a
    // character (ReplyRow::hasPlainBytes), with the row's field ends
    // (ReplyRow::fieldEnds): no text is made of them. The bytes must stay as
    // they are until the row is stored. `trim` false: no field begins or
    // ends with a blank (ReplyRow::blankAtFieldEdge), so none is looked for.
    void start(QLatin1StringView bytes, std::span<const qsizetype> fieldEnds, std::span<const int> fieldOfColumn,
               int cols, bool trim = true);

    // Column col (from 1) gets `text`.
    void set(int col, QStringView text)
    {
        open(col) << text;
        m_open = 0;
    }
    void clear(int col);
    // Column col gets what is written after it, until the next open; a
    // column is written in one run.
    RowTexts& open(int col)
    {
        m_open = col >= 1 && col <= cols() ? col : 0;
        if (m_open)
            m_spans[col - 1] = {writeEnd(), 0};
        return *this;
    }
    RowTexts& operator<<(QStringView text)
    {
        if (m_open) {
            if (m_writtenBytes)
                appendNarrow(text);
            else
                m_text.append(text.utf16(), text.size());
            m_spans[m_open - 1].size += quint32(text.size());
        }
        return *this;
    }
    RowTexts& operator<<(QLatin1StringView text)
    {
        if (m_open) {
            if (m_writtenBytes) {
                copyBytes(bytesRoom(text.size()), text.data(), text.size());
            } else {
                const qsizetype at = m_text.size();
                m_text.resize(at + text.size());
                char16_t* out = m_text.data() + at;
                const char* in = text.data();
                for (qsizetype i = 0; i < text.size(); ++i)
                    out[i] = uchar(in[i]);
            }
            m_spans[m_open - 1].size += quint32(text.size());
        }
        return *this;
    }
    // A text of either width, as a fill reads a field (core::ReplyRow::field);
    // taken only as itself, so that a QString is not both a QStringView and one.
    template <class T>
        requires std::is_same_v<T, QAnyStringView>
    RowTexts& operator<<(const T& text)
    {
        // Here, not behind a call: a composed column writes a field or two
        // this way on every row.
        text.visit([this](auto v) {
            if constexpr (std::is_same_v<decltype(v), QUtf8StringView>)
                appendUtf8(v);
            else
                *this << v;
        });
        return *this;
    }
    RowTexts& operator<<(QChar c)
    {
        if (m_open) {
            if (m_writtenBytes && c.unicode() <= 0xff)
                *bytesRoom(1) = char(c.unicode());
            else
                appendWide(c.unicode());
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

    // Bold type, or a horizontal alignment (SpreadGrid::TypeHAlign...), given
    // to columns first..last of the row with its texts as a block over those
    // cells sets it, and kept in the row as its colours are; one run of each
    // a row. start() leaves none.
    struct Run {
        int first = 0; // from 1; 0: none
        int last = 0;
        int value = 0;
    };
    void setBold(int first, int last, bool bold = true) { m_bold = {first, last, bold ? 1 : 0}; }
    void setHAlign(int first, int last, int align) { m_hAlign = {first, last, align}; }
    const Run& bold() const { return m_bold; }
    const Run& hAlign() const { return m_hAlign; }

    int cols() const { return int(m_spans.size()); }
    // The reply row's text (empty for a row started from bytes) and the
    // texts written after it.
    QStringView line() const { return m_line; }
    // A row started from bytes: the row's bytes, one a character.
    bool fromBytes() const { return m_fromBytes; }
    QLatin1StringView lineBytes() const { return m_lineBytes; }
    // The written texts, as text, or (a row started from bytes, while every
    // written character fits in one) as bytes.
    bool writtenAsBytes() const { return m_writtenBytes; }
    QStringView written() const { return {m_text.constData(), m_text.size()}; }
    QLatin1StringView writtenBytes() const { return {m_bytes.constData(), m_bytesUsed}; }
    std::span<const Span> spans() const { return {m_spans.constData(), size_t(m_spans.size())}; }
    // A column's text, from the row's text or bytes or written.
    QAnyStringView view(int col) const;

private:
    void appendUtf8(QUtf8StringView text);
    // start() but for the columns' bounds, which the caller writes.
    void reset(int cols);
    QAnyStringView at(Span s) const;
    qsizetype lineSize() const { return m_fromBytes ? m_lineBytes.size() : m_line.size(); }
    qsizetype writtenSize() const { return m_writtenBytes ? m_bytesUsed : m_text.size(); }
    // Room for `n` more written bytes, counted as written. A composed column
    // writes a few bytes at a time, several times a row: the room is made
    // here, with no call, while the array has it.
    char* bytesRoom(qsizetype n)
    {
        if (n > m_bytes.size() - m_bytesUsed)
            growBytes(n);
        char* at = m_bytes.data() + m_bytesUsed;
        m_bytesUsed += n;
        return at;
    }
    void growBytes(qsizetype n);
    quint32 writeEnd() const { return quint32(lineSize() + writtenSize()); }
    // The written texts become text, one character a unit.
    void widenWritten();
    void appendNarrow(QStringView text);
    void appendWide(char16_t c)
    {
        if (m_writtenBytes)
            widenWritten();
        m_text.append(c);
    }

    QStringView m_line;
    QLatin1StringView m_lineBytes;
    bool m_fromBytes = false;
    bool m_writtenBytes = false;
    QVarLengthArray<char16_t, 256> m_text; // the written texts
    // The same while they are bytes: the first m_bytesUsed of m_bytes, which
    // is kept at its full size as the room to write in.
    QVarLengthArray<char, 256> m_bytes = QVarLengthArray<char, 256>(256);
    qsizetype m_bytesUsed = 0;
    QVarLengthArray<Span, 32> m_spans;
    int m_open = 0; // the column open() began, 0 when none
    QColor m_fore, m_back;
    Run m_bold, m_hAlign;
};

} // namespace grid
