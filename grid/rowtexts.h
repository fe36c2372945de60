#pragma once

#include "core/reply.h"

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <span>

namespace grid {

// One grid row's column texts, built in one piece of storage: a reply row's
// fields taken by a field map, and the formatted columns written after them,
// with no string per field. A fill keeps one for all its rows, so the storage
// is allocated once; SpreadGrid::setRowTexts copies the columns' texts into
// the grid's row in one allocation.
class RowTexts {
public:
    // Where a column's text lies in text(), in characters.
    struct Span {
        quint32 begin = 0;
        quint32 size = 0;
    };

    // Starts a row of `cols` columns, all empty.
    void start(int cols);
    // Starts a row from a reply row: column c gets field fieldOfColumn[c - 1]
    // without its leading and trailing blanks (0: empty); columns past the
    // map are empty.
    void start(const core::ReplyRow& row, std::span<const int> fieldOfColumn, int cols);

    // Column col (from 1) gets `text`.
    void set(int col, QStringView text);
    void clear(int col);
    // Column col gets what is written after it, until the next open; a
    // column is written in one run.
    RowTexts& open(int col);
    RowTexts& operator<<(QStringView text);
    RowTexts& operator<<(QLatin1StringView text);
    RowTexts& operator<<(QChar c);
    // The first `from` of column col becomes `to` (a decimal point a comma).
    void replaceFirst(int col, QChar from, QChar to);

    int cols() const { return int(m_spans.size()); }
    QStringView text() const { return m_text; }
    std::span<const Span> spans() const { return {m_spans.constData(), size_t(m_spans.size())}; }
    QStringView cell(int col) const;

private:
    void grow(const Span& written);

    QString m_text;
    QVarLengthArray<Span, 32> m_spans;
    int m_open = 0; // the column open() began, 0 when none
};

} // namespace grid
