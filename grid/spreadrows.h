#pragma once

#include "grid/rowtexts.h"

#include <QAnyStringView>
#include <QHash>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace grid {

// A row's own formats, which SpreadModel keeps; they move with their row.
struct RowFormats;
struct RowFormatsDeleter {
    void operator()(RowFormats* formats) const;
};
using RowFormatsPtr = std::unique_ptr<RowFormats, RowFormatsDeleter>;

// A text or background colour given to a whole row, which SpreadModel keeps
// in the row itself: a list that colours every row needs no formats of its
// own per row. It counts as a setting of the whole row made at `stamp`.
struct RowColour {
    quint32 stamp : 24 = 0; // 0: none given
    quint32 valid : 1 = 0;  // 0: the row was given no colour (which hides older settings)
    quint32 rgba = 0;
};

// Bold type or a horizontal alignment given to a run of a row's columns with
// its texts, which SpreadModel keeps in the row itself as it keeps a whole
// row's colour: a list that sets a format on a few cells of many rows needs
// no formats of its own per row. It counts as a setting of columns
// first..last of the row made at `stamp`, and lies within the grid's columns;
// one given over every column there was counts as the row's own setting
// (`whole`), as a block over them does.
struct RowRun {
    quint32 stamp : 24 = 0; // 0: none given (and nothing else)
    quint32 value : 7 = 0;
    quint32 whole : 1 = 0;
    quint16 first = 0; // from 1
    quint16 last = 0;
};

// Rows by number in blocks of a fixed size: the store grows without moving
// its rows, where a vector moves every row it holds each time it grows. The
// first block grows to its full size as a vector does, so that a grid of a
// few rows holds room for a few. A block's room is not written until a row
// is made in it: a fill writes each row once, as it adds it.
template <class T> class RowStore {
public:
    RowStore() = default;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;
    ~RowStore() { destroy(0, m_size); }

    qsizetype size() const { return m_size; }
    qsizetype room() const { return m_room; }
    T& operator[](qsizetype i) { return m_blocks[size_t(i >> Shift)][i & Mask].row; }
    const T& operator[](qsizetype i) const { return m_blocks[size_t(i >> Shift)][i & Mask].row; }

    // New rows are made empty; rows past `n` are dropped.
    void resize(qsizetype n)
    {
        if (n == m_size + 1 && n <= m_room) {
            new (&(*this)[m_size]) T();
            m_size = n;
            return;
        }
        resizeRoom(n);
    }
    // Gives back the blocks past the rows.
    void squeeze()
    {
        const size_t blocks = size_t(std::max<qsizetype>((m_size + Mask) >> Shift, 1));
        if (m_room > BlockSize && m_blocks.size() > blocks) {
            m_blocks.resize(blocks);
            m_room = qsizetype(blocks) << Shift;
        }
    }
    // An empty row at `at`; the rows from there move down by one.
    void insert(qsizetype at)
    {
        resize(m_size + 1);
        for (qsizetype i = m_size - 1; i > at; --i)
            (*this)[i] = std::move((*this)[i - 1]);
        (*this)[at] = T();
    }
    // Rows first..last - 1 go; the rows below move up.
    void erase(qsizetype first, qsizetype last)
    {
        const qsizetype gone = last - first;
        for (qsizetype i = first; i + gone < m_size; ++i)
            (*this)[i] = std::move((*this)[i + gone]);
        resize(m_size - gone);
    }

private:
    // Room for one row, made only when the row is.
    union Slot {
        Slot() {}
        ~Slot() {}
        T row;
    };

    void destroy(qsizetype first, qsizetype last)
    {
        for (qsizetype i = first; i < last; ++i)
            (*this)[i].~T();
    }

    // resize() past the room, below the rows, or by more than one row.
    Q_NEVER_INLINE void resizeRoom(qsizetype n)
    {
        if (n <= m_size) {
            destroy(n, m_size);
            m_size = n;
            return;
        }
        if (n > m_room && m_room < BlockSize) {
            // The first block grows, its rows moved.
            const qsizetype room = std::min(BlockSize, std::max({n, 2 * m_room, qsizetype(8)}));
            auto first = std::make_unique<Slot[]>(size_t(room));
            for (qsizetype i = 0; i < m_size; ++i) {
                new (&first[size_t(i)].row) T(std::move((*this)[i]));
                (*this)[i].~T();
            }
            if (m_blocks.empty())
                m_blocks.push_back(std::move(first));
            else
                m_blocks[0] = std::move(first);
            m_room = room;
        }
        while (m_room < n) {
            m_blocks.push_back(std::make_unique<Slot[]>(size_t(BlockSize)));
            m_room += BlockSize;
        }
        for (qsizetype i = m_size; i < n; ++i)
            new (&(*this)[i]) T();
        m_size = n;
    }

public:
    template <class Store, class Item> class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = qsizetype;
        using pointer = Item*;
        using reference = Item&;
        Iterator(Store* store, qsizetype i) : m_store(store), m_i(i) {}
        Item& operator*() const { return (*m_store)[m_i]; }
        Iterator& operator++()
        {
            ++m_i;
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_i == other.m_i; }

    private:
        Store* m_store;
        qsizetype m_i;
    };
    auto begin() { return Iterator<RowStore, T>(this, 0); }
    auto end() { return Iterator<RowStore, T>(this, m_size); }
    auto begin() const { return Iterator<const RowStore, const T>(this, 0); }
    auto end() const { return Iterator<const RowStore, const T>(this, m_size); }

private:
    static constexpr int Shift = 10;
    static constexpr qsizetype BlockSize = qsizetype(1) << Shift;
    static constexpr qsizetype Mask = BlockSize - 1;
    std::vector<std::unique_ptr<Slot[]>> m_blocks;
    qsizetype m_size = 0;
    qsizetype m_room = 0; // rows the blocks hold
};

struct SpreadRowsProbe;

// The texts of a SpreadGrid's cells, kept compactly for lists of 100,000
// rows, and what else moves with a row: its own formats and the hidden
// state held during a fill.
//
// Rows and columns count from 1 as in the grid; row 0 is the column-header
// row and column 0 the row-header column. A row keeps its cells' texts in
// one block: where each column's text ends, then the texts one after the
// other, one byte a character when every character of the row fits in one
// (as Icelandic texts do), two otherwise. The blocks of all rows lie end to
// end in the store's own arrays, and a row's mark names the array its block
// lies in: a fill makes no allocation per row, and an array goes once no
// row's block lies in it. A block is written whole when a row is filled or
// one of its cells changes; a cell written after the row's last one
// (a grid filled a cell at a time) grows the block where it lies when it
// is the newest one.
class SpreadRows {
public:
    SpreadRows();
    ~SpreadRows();
    SpreadRows(const SpreadRows&) = delete;
    SpreadRows& operator=(const SpreadRows&) = delete;

    // --- Size --------------------------------------------------------------------
    int rows() const { return int(m_rows.size()) - 1; }
    int cols() const { return m_cols; }
    // Adds empty rows, or drops the rows past `rows` with their texts.
    void setRows(int rows);
    // Columns past `cols` lose their texts and runs, so that new columns come
    // empty.
    void setCols(int cols);
    // Rows first..last (of the rows there are) go; the rows below move up.
    void removeRows(int first, int last);
    // An empty row before `row` (rows() + 1: after the last); the rows below move down.
    void insertRow(int row);
    // Rows first.. become the rows first + order[0], first + order[1], ...
    void reorder(int first, std::span<const int> order);

    // --- Hidden rows held during a fill --------------------------------------------
    // A row hidden or shown while the grid does not repaint is kept here and
    // told to the view once, when the fill ends: telling the view row by row
    // makes it rescan its hidden rows at every step. A held row moves with
    // its row when rows are sorted or deleted.
    void holdHidden(int row, bool hidden);
    // -1 when nothing is held for the row, else whether it is to be hidden.
    int heldHidden(int row) const;
    // Calls apply(row, hidden) for every held row, in order, and forgets them.
    template <class Apply> void releaseHeld(Apply&& apply)
    {
        if (!m_anyHeld)
            return;
        m_anyHeld = false;
        for (int r = 1; r <= rows(); ++r)
            if (Row& row = m_rows[r]; row.held >= 0) {
                const bool hidden = row.held > 0;
                row.held = -1;
                apply(r, hidden);
            }
    }

    // --- The row's own formats, kept with it ---------------------------------------
    RowFormatsPtr& formats(int row) { return m_rows[row].formats; }
    const RowFormatsPtr& formats(int row) const { return m_rows[row].formats; }
    // The row's colours given to the whole row: 0 its text colour, 1 its background.
    RowColour& rowColour(int row, int which) { return m_rows[row].colours[which]; }
    const RowColour& rowColour(int row, int which) const { return m_rows[row].colours[which]; }
    // Calls f(colour) for every colour given to a whole row.
    template <class F> void forEachRowColour(F&& f)
    {
        for (Row& row : m_rows)
            for (RowColour& colour : row.colours)
                if (colour.stamp)
                    f(colour);
    }
    // The row's run of bold type (0) or of an alignment (1).
    RowRun& rowRun(int row, int which) { return m_rows[row].runs[which]; }
    const RowRun& rowRun(int row, int which) const { return m_rows[row].runs[which]; }
    // Calls f(run) for every run given to a row.
    template <class F> void forEachRowRun(F&& f)
    {
        for (Row& row : m_rows)
            for (RowRun& run : row.runs)
                if (run.stamp)
                    f(run);
    }
    // Calls f(formats) for the formats of every row that has some.
    template <class F> void forEachFormats(F&& f)
    {
        for (Row& row : m_rows)
            if (row.formats)
                f(row.formats);
    }

    // --- Texts -------------------------------------------------------------------
    // The stored text of a cell (headers included); empty outside the grid.
    QString text(int row, int col) const;
    QAnyStringView cellView(int row, int col) const; // rows from 0, columns from 1
    bool hasText(int row, int col) const { return !cellView(row, col).isEmpty(); }
    // A header cell that was never given a text shows its number.
    bool headerTextSet(int row, int col) const;
    void setText(int row, int col, const QString& text);
    // Columns firstCol, firstCol + 1, ... get the texts; other columns keep theirs.
    void setRowTexts(int row, const QStringList& texts, int firstCol);
    // Columns firstCol, firstCol + 1, ... get the fields of a row of text, as
    // the field splitter gives them (without leading and trailing blanks);
    // columns past the last field are emptied, fields past the last column
    // are left out.
    void setRowText(int row, const QString& text, QChar delimiter, int firstCol);
    // Column c (from 1) gets field fieldOfColumn[c - 1] (from 1) of the row;
    // 0 or a field the row does not have leaves the column empty. Columns
    // past the map keep their texts.
    void setRowFields(int row, const QString& text, QChar delimiter, std::span<const int> fieldOfColumn);
    // Columns 1.. get the texts of a row built in place; columns past them
    // keep theirs.
    void setRowTexts(int row, const RowTexts& texts);
    void clearTexts(int rowFirst, int rowLast, int colFirst, int colLast);
    // Gives back the room of arrays that hold more texts no row shows than
    // ones they show.
    void squeezeRows();
    // The last row and column that hold any text in rows and columns from 1 (0 when none).
    int lastRowWithText() const;
    int lastColWithText() const;

    // The bytes the rows' storage holds: the rows and the arrays their
    // blocks lie in.
    qsizetype heldBytes() const;

    // Checks every rule of the store (each row's mark names an array that
    // holds its block, no two blocks overlap, each array counts the bytes
    // its rows hold, the column ends of a block rise and end at its texts'
    // end, a row's runs lie within the columns); the first rule found
    // broken is reported through
    // core::reportBroken and false returned. Walks every row: for tests and
    // for the checks of a change made for them, not for every cell read.
    bool checkRules() const;

private:
    friend struct SpreadRowsProbe;

    // A row: its mark (the array its block lies in, or none when every
    // cell of it is empty) and where the block begins there, the columns
    // the block has an end for (the ones past them are empty), and how the
    // block is kept: two bytes a character or one, and its ends in 32 bits
    // (a row past 65,535 characters) or 16.
    struct Row {
        qint32 array = NoArray;
        quint32 at = 0;
        quint32 count = 0;
        bool utf16 : 1 = false;
        bool wide : 1 = false;
        qint8 held = -1; // holdHidden: -1 nothing held, 0 shown, 1 hidden
        RowFormatsPtr formats;
        RowColour colours[2]; // text, background
        RowRun runs[2];       // bold, horizontal alignment
    };
    static constexpr qint32 NoArray = -1;

    // One of the arrays the blocks lie in: written through `base` from its
    // start up to `used`; `live` counts the bytes of the blocks rows have in
    // it. An array no row has a block in goes, unless new blocks are taken
    // from it (then it is taken from its start again).
    struct TextArray {
        std::unique_ptr<char[]> bytes;
        qsizetype size = 0;
        qsizetype used = 0;
        qsizetype live = 0;
    };

    // A cell's text as a block is built from: characters of either width.
    struct Piece {
        const void* data = nullptr;
        qsizetype size = 0;
        bool utf16 = false;
        Piece() = default;
        Piece(const void* d, qsizetype n, bool wide) : data(d), size(n), utf16(wide) {}
        Piece(QLatin1StringView v) : data(v.data()), size(v.size()) {}
        Piece(QStringView v) : data(v.utf16()), size(v.size()), utf16(true) {}
        Piece(QAnyStringView v);
    };

    // The block's layout.
    static qsizetype endBytes(const Row& row) { return qsizetype(row.count) * (row.wide ? 4 : 2); }
    static qsizetype blockBytes(qsizetype count, qsizetype chars, bool utf16, bool wide)
    {
        return (count * (wide ? 4 : 2) + chars * (utf16 ? 2 : 1) + 3) & ~qsizetype(3);
    }
    qsizetype blockBytes(const Row& row) const { return blockBytes(row.count, charsOf(row), row.utf16, row.wide); }
    // The row's block; null for a row without one (and for a broken mark,
    // which is reported).
    const char* blockOf(const Row& row) const;
    char* blockOf(const Row& row) { return const_cast<char*>(std::as_const(*this).blockOf(row)); }
    // Where column i (from 0) of the row's block ends, in characters.
    static quint32 endAt(const Row& row, const char* block, quint32 i)
    {
        if (row.wide)
            return reinterpret_cast<const quint32*>(block)[i];
        return reinterpret_cast<const quint16*>(block)[i];
    }
    static quint32 charsOf(const Row& row, const char* block)
    {
        return row.count == 0 || !block ? 0 : endAt(row, block, row.count - 1);
    }
    quint32 charsOf(const Row& row) const { return charsOf(row, blockOf(row)); }
    // Column i's (from 0) text in the row's block.
    static QAnyStringView viewAt(const Row& row, const char* block, quint32 begin, quint32 end);
    QAnyStringView cellOf(const Row& row, int col) const;
    Piece pieceOf(const Row& row, int col) const { return Piece(cellOf(row, col)); }

    // The pieces become the row's block, piece i the text of column i + 1;
    // the block the row had goes. Pieces may lie in that block.
    void storeCells(Row& row, std::span<const Piece> pieces);
    // The same with piece i given by pieceAt(i), i below `count`: a row
    // built in place hands its columns' texts over with no list of pieces.
    template <class PieceAt> void storeCells(Row& row, size_t count, PieceAt&& pieceAt);
    // The cells of the row as they are, and `col` (from 1) as `text`, or
    // false when the row's newest block can take the text where it lies.
    bool appendInPlace(Row& row, int col, QStringView text);
    // Room for a block of `bytes` in the array new blocks are taken from,
    // or in a new one.
    char* takeBlock(qsizetype bytes, qint32& array, quint32& at);
    // The row's block goes; the row keeps no text.
    void dropBlock(Row& row);
    // Packs every block into new arrays, in row order, when the arrays hold
    // more bytes no row shows than ones they show.
    void packIfWasteful();
    void pack();
    // Reports a broken rule once (for checkRules and for a cell read that finds one).
    void reportBrokenRule(const QString& what) const;

    RowStore<Row> m_rows; // by row, 0 the column-header row
    std::vector<TextArray> m_arrays;
    std::vector<qint32> m_freeArrays; // places in m_arrays without an array
    qint32 m_current = NoArray;       // the array new blocks are taken from
    qsizetype m_nextArraySize = 0;
    qsizetype m_usedBytes = 0; // over all arrays
    qsizetype m_liveBytes = 0;
    int m_cols = 0;
    bool m_anyHeld = false; // some row holds a hidden state
    mutable bool m_reported = false;
    std::vector<bool> m_headerSet; // by column: the header cell was given a text
    QHash<int, QString> m_rowHeaders;
};

} // namespace grid
