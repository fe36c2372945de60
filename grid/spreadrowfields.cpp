#include "grid/spreadrows.h"

#include <QVarLengthArray>

#include <algorithm>

// A row's cells set at once: from texts or from a delimited text; each
// becomes the row's block in one write. (A row built in place is stored by
// spreadrows.cpp, beside the block writer it hands its texts to.)

namespace grid {

namespace {

// The bounds of the fields of a row, each without its leading and trailing
// blanks, found in one pass; at most `max` fields.
template <class Out> void splitFields(QStringView text, QChar delimiter, int max, Out&& out)
{
    const char16_t d = delimiter.unicode();
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (int field = 0; field < max; ++field) {
        qsizetype b = i;
        while (i < n && p[i] != d)
            ++i;
        qsizetype e = i;
        while (b < e && p[b] == u' ')
            ++b;
        while (e > b && p[e - 1] == u' ')
            --e;
        out(field, text.sliced(b, e - b));
        if (i >= n)
            return;
        ++i; // past the delimiter
    }
}

} // namespace

void SpreadRows::setRowTexts(int row, const QStringList& texts, int firstCol)
{
    if (row < 0 || row > rows() || m_cols == 0)
        return;
    const int first = std::max(firstCol, 1);
    const int last = std::min(firstCol + int(texts.size()) - 1, m_cols);
    if (last < first)
        return;
    if (row == 0)
        for (int c = first; c <= last; ++c)
            m_headerSet[size_t(c)] = true;
    Row& r = m_rows[row];
    QVarLengthArray<Piece, 32> pieces(m_cols);
    for (int c = 1; c <= m_cols; ++c)
        pieces[c - 1] = c >= first && c <= last ? Piece(QStringView(texts.at(c - firstCol))) : pieceOf(r, c);
    storeCells(r, pieces);
    packIfWasteful();
}

void SpreadRows::setRowText(int row, const QString& text, QChar delimiter, int firstCol)
{
    if (row < 1 || row > rows() || m_cols == 0 || firstCol < 1 || firstCol > m_cols)
        return;
    Row& r = m_rows[row];
    // Columns before firstCol keep their texts; those past the fields are emptied.
    QVarLengthArray<Piece, 32> pieces(m_cols);
    for (int c = 1; c < firstCol; ++c)
        pieces[c - 1] = pieceOf(r, c);
    splitFields(text, delimiter, m_cols - firstCol + 1,
                [&](int field, QStringView cell) { pieces[firstCol - 1 + field] = Piece(cell); });
    storeCells(r, pieces);
    packIfWasteful();
}

void SpreadRows::setRowFields(int row, const QString& text, QChar delimiter, std::span<const int> fieldOfColumn)
{
    if (row < 1 || row > rows() || m_cols == 0)
        return;
    const int mapped = std::min(int(fieldOfColumn.size()), m_cols);
    int wanted = 0;
    for (int c = 0; c < mapped; ++c)
        wanted = std::max(wanted, fieldOfColumn[size_t(c)]);
    QVarLengthArray<QStringView, 64> fields;
    splitFields(text, delimiter, wanted, [&](int, QStringView cell) { fields.append(cell); });
    Row& r = m_rows[row];
    // Columns past the map keep their texts.
    QVarLengthArray<Piece, 32> pieces(m_cols);
    for (int c = 1; c <= m_cols; ++c) {
        if (c > mapped) {
            pieces[c - 1] = pieceOf(r, c);
            continue;
        }
        const int f = fieldOfColumn[size_t(c - 1)];
        if (f >= 1 && f <= int(fields.size()))
            pieces[c - 1] = Piece(fields[f - 1]);
    }
    storeCells(r, pieces);
    packIfWasteful();
}

} // namespace grid
