#pragma once

#include "grid/rowtexts.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>
#include <span>
#include <vector>

namespace core {
class ReplyRow;
}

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
    void clear()
    {
        resize(0);
        squeeze();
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

// The texts of a SpreadGrid's cells, kept compactly for lists of 100,000
// rows, and what else moves with a row: its own formats, the hidden state
// held during a fill, and the keys a fill notes for finding its rows again.
//
// Rows and columns count from 1 as in the grid; row 0 is the column-header
// row and column 0 the row-header column. Each row keeps its texts in one
// array with the bounds of every column's text in it: a reply row is kept
// whole (as the bytes it came in, where they are its text), and a cell's
// text becomes a string of its own only when it is asked for.
class SpreadRows {
public:
    SpreadRows();
    ~SpreadRows();

    // --- Size --------------------------------------------------------------------
    int rows() const { return int(m_rows.size()) - 1; }
    int cols() const { return m_cols; }
    // Adds empty rows, or drops the rows past `rows` with their texts.
    void setRows(int rows);
    // Columns past `cols` lose their texts, so that new columns come empty.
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
    bool hasText(int row, int col) const;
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
    // The same from a reply row: a row whose bytes are its text
    // (ReplyRow::plainBytes) is kept as those bytes, with no text made.
    void setRowFields(int row, const core::ReplyRow& line, std::span<const int> fieldOfColumn);
    // Columns 1.. get the texts of a row built in place; columns past them
    // keep theirs. The row keeps the reply row's whole text, as setRowFields does.
    void setRowTexts(int row, const RowTexts& texts);
    void clearTexts(int rowFirst, int rowLast, int colFirst, int colLast);
    // Gives back the room rows filled a cell at a time grew beyond their texts.
    void squeezeRows();
    // The last row and column that hold any text in rows and columns from 1 (0 when none).
    int lastRowWithText() const;
    int lastColWithText() const;

    // The bytes the rows' storage holds: the rows, the columns' bounds and
    // the arrays the texts are kept in (an array shared with other grids'
    // rows counted whole).
    qsizetype heldBytes() const;

private:
    // Where a column's text lies in its row's text, in characters.
    struct Slice {
        quint32 begin = 0;
        quint32 size = 0;
    };
    // A row's texts: one byte a character when every character fits in one
    // (as Icelandic texts do), two otherwise; each column's slice in one
    // unit of 32 bits (16 for the start, 16 for the length), or in two
    // units once the row passes 65,535 characters.
    //
    // A reply row kept whole whose fields need no trimming keeps, in place
    // of its columns' slices, where each of its fields ends (16 bits each,
    // two a unit), and its columns are read through the field map of the
    // fill (m_fieldMap): a fill writes a few bytes a row, not a slice a
    // column. Such a row becomes one of slices before any of its columns
    // changes (toSlices).
    //
    // A list row (setRowTexts of a row of bytes) keeps the reply's bytes
    // where the reader put them, as such a row does, and the texts the list
    // wrote for it after its slices, in the units that follow them; a slice
    // past the bytes lies in the written texts. It too becomes an ordinary
    // row, its bytes and written texts joined in one text, before any of its
    // columns changes (toSlices).
    struct Row {
        QByteArray text;
        quint32* slices = nullptr; // in m_slices
        int count = 0;             // columns with a slice; columns past them are empty
        bool utf16 : 1 = false;
        bool wide : 1 = false;
        bool grown : 1 = false;  // filled a cell at a time: room to spare until squeezed
        bool fields : 1 = false; // field ends in place of slices
        bool split : 1 = false;  // a list row: the written texts after the slices
        qint8 held = -1;         // holdHidden: -1 nothing held, 0 shown, 1 hidden
        quint16 ends = 0;        // a row of field ends: how many; a list row: the written bytes
        RowFormatsPtr formats;
        RowColour colours[2]; // text, background
    };
    // The slices of all rows, in blocks that grow with the grid: no
    // allocation per row. A row that needs more slices gets new ones and
    // leaves its old ones behind; the store is packed again when most of it
    // is left behind.
    class SliceStore {
    public:
        // Room for `units` slices, empty unless `empty` is false (the caller
        // writes every one of them).
        quint32* take(qsizetype units, bool empty = true);
        void release(qsizetype units) { m_dead += units; }
        bool wasteful() const { return m_dead > BlockSize && m_dead > m_taken - m_dead; }
        qsizetype heldBytes() const { return m_held * qsizetype(sizeof(quint32)); }

    private:
        static constexpr qsizetype FirstBlockSize = 256;
        static constexpr qsizetype BlockSize = 65536;
        std::vector<std::unique_ptr<quint32[]>> m_blocks;
        qsizetype m_lastSize = 0; // the last block's size
        qsizetype m_free = 0;     // units left in it
        qsizetype m_taken = 0;
        qsizetype m_dead = 0;
        qsizetype m_held = 0; // units in all blocks
    };
    // Rows' texts laid end to end in arrays that grow with the grid, a NUL
    // after each (as an array of its own would have one): a fill makes no
    // allocation per row. Each array is kept once with the arrays reply rows
    // came in (m_kept), and a row's text is a plain view of its part, so
    // that no row counts a share of it up and down; a row that is changed in
    // place is copied out first, as any view is. A long text gets an array
    // of its own.
    class TextSlab {
    public:
        // Room for `n` bytes, written through the pointer before take(n).
        char* room(qsizetype n);
        // The first `n` bytes of the room as a view, or as the long text's own array.
        QByteArray take(qsizetype n);
        const QByteArray& array() const { return m_slab; }
        // The next take() lies in an array not kept yet.
        bool unkept() const { return m_own.isNull() && !m_kept; }
        void setKept() { m_kept = true; }

    private:
        static constexpr qsizetype FirstSize = 1024;
        static constexpr qsizetype LargestSize = 64 * 1024;
        QByteArray m_slab;
        char* m_base = nullptr;
        qsizetype m_size = 0;
        qsizetype m_used = 0;
        QByteArray m_own;
        bool m_kept = false;
    };
    // A run of characters, one byte or two each.
    struct Piece {
        const void* data = nullptr;
        qsizetype size = 0;
        bool utf16 = false;
    };

    Slice sliceAt(const Row& row, int i) const
    {
        if (row.fields) {
            // Column i + 1 shows field m_fieldMap[i]: from the end of the one before it to its own.
            const auto f = quint32(m_fieldMap[size_t(i)]) - 1;
            if (f >= row.ends)
                return {};
            const quint32 end = endAt(row, f);
            const quint32 begin = f > 0 ? endAt(row, f - 1) + 1 : 0;
            return end > begin ? Slice{begin, end - begin} : Slice{};
        }
        if (row.wide)
            return {row.slices[2 * size_t(i)], row.slices[2 * size_t(i) + 1]};
        const quint32 u = row.slices[size_t(i)];
        return {u & 0xffff, u >> 16};
    }
    static quint32 endAt(const Row& row, quint32 f) { return (row.slices[f / 2] >> (16 * (f % 2))) & 0xffff; }
    // A list row's written texts, after its slices.
    static const char* writtenOf(const Row& row)
    {
        return reinterpret_cast<const char*>(row.slices + row.count);
    }
    static qsizetype writtenUnits(qsizetype bytes) { return (bytes + 3) / 4; }
    // Where the character at `begin` of a row of one byte a character lies.
    static const char* bytesAt(const Row& row, quint32 begin)
    {
        if (row.split && begin >= quint32(row.text.size()))
            return writtenOf(row) + (begin - quint32(row.text.size()));
        return row.text.constData() + begin;
    }
    static void putSlice(Row& row, int i, Slice s)
    {
        Q_ASSERT(!row.fields);
        if (s.size == 0)
            s.begin = 0;
        if (row.wide) {
            row.slices[2 * size_t(i)] = s.begin;
            row.slices[2 * size_t(i) + 1] = s.size;
        } else {
            row.slices[size_t(i)] = s.begin | (s.size << 16);
        }
    }
    static qsizetype charsOf(const Row& row)
    {
        return row.utf16 ? row.text.size() / 2 : row.text.size() + (row.split ? row.ends : 0);
    }
    static qsizetype unitsOf(const Row& row)
    {
        if (row.fields)
            return (qsizetype(row.ends) + 1) / 2;
        return qsizetype(row.count) * (row.wide ? 2 : 1) + (row.split ? writtenUnits(row.ends) : 0);
    }
    static QAnyStringView viewOf(const Row& row, Slice s);
    // Appends a cell's text of either width to a text being built.
    static void appendView(QString& out, QAnyStringView piece);
    static Piece pieceOf(const Row& row, Slice s);
    static Piece pieceOf(QStringView text);
    bool hasGarbage(const Row& row) const;
    static qsizetype narrowSlices(quint32* out, std::span<const qsizetype> ends, std::span<const int> fieldOfColumn);
    static bool isGarbage(qsizetype chars, qsizetype live);
    void ensureSlices(Row& row);
    // A row of field ends becomes one of slices, one for each column; a list
    // row's bytes and written texts become one text.
    void toSlices(Row& row);
    // Gives back a row's slices (and ends and written texts) when all its texts go.
    void dropSlices(Row& row);
    // The row of field ends goes with its ends; a list row's written texts
    // go: only for a row whose texts all go.
    void dropFields(Row& row);
    // The array a reply row's bytes lie in, kept once for all the rows in it.
    void keepArray(const QByteArray& array);
    // A list row kept as its reply's bytes where they lie in `array` and its
    // written texts; false when it is not worth keeping so.
    bool storeListRow(Row& row, const RowTexts& texts, int built, qsizetype shown);
    // Whether a reply row of `ends` fields, `chars` of them, can be kept as
    // its field ends under the map (which becomes the fill's map when no
    // row is kept so).
    bool takesFields(std::span<const int> fieldOfColumn, std::span<const qsizetype> ends, qsizetype chars);
    void makeWide(Row& row);
    void packSlices();
    void assignText(Row& row, QStringView text);
    // The pieces laid end to end become the row's characters; piece i is the text of column i + 1.
    void storeCells(Row& row, std::span<const Piece> pieces);
    // The row's characters become `first` followed by `second`, one byte each when they all fit.
    void storeText(Row& row, QStringView first, QStringView second);
    void storeText(Row& row, QLatin1StringView first, QStringView second);
    void storeBytes(Row& row, QLatin1StringView first, QLatin1StringView second);
    void takeText(Row& row, qsizetype chars, bool utf16);
    // m_texts.take(n), its array kept first.
    QByteArray slabText(qsizetype n);
    void storeRowTexts(Row& row, const RowTexts& texts, int built);
    void appendText(Row& row, QStringView text);
    void compact(Row& row);
    // A row's text kept in one of m_kept's arrays, not in a share of its own.
    static bool isKeptText(const Row& row)
    {
        const auto& d = const_cast<QByteArray&>(row.text).data_ptr();
        return !d.isMutable() && d.data() != nullptr;
    }
    // Some row's text may have left a kept array: a sweep may give it back.
    void textsReplaced()
    {
        if (!m_kept.empty())
            m_keptMayBeDead = true;
    }
    // The row's text is to leave the array it lies in.
    void replacing(const Row& row)
    {
        if (isKeptText(row))
            m_keptMayBeDead = true;
    }
    // Gives back the kept arrays no row's text lies in any more, once they
    // may be many.
    void sweepKept(bool always = false);
    // setRows() below the rows there are.
    Q_NEVER_INLINE void dropRows(int rows);

    RowStore<Row> m_rows; // by row, 0 the column-header row
    // Rows kept as their field ends read their columns through this map;
    // the fields 1..m_fieldsShown all show in some column.
    std::vector<int> m_fieldMap;
    qsizetype m_fieldsShown = 0;
    qsizetype m_fieldRows = 0; // rows kept as their field ends
    SliceStore m_slices;
    TextSlab m_texts;
    int m_cols = 0;
    bool m_anyHeld = false; // some row holds a hidden state
    // The arrays reply rows came in and the text slab's arrays, held once
    // for all rows whose text lies in them: a row then keeps its bytes as a
    // plain view (an array of no share of its own), so that a fill of
    // 100,000 rows counts no share per row up and down. An array goes in a
    // sweep once no row's text lies in it.
    std::vector<QByteArray> m_kept;
    const char* m_lastReplyArray = nullptr; // the reply array kept last
    static constexpr qsizetype KeptSweepSlack = 256 * 1024;
    qsizetype m_keptBytes = 0;      // the kept arrays' room
    qsizetype m_keptAfterSweep = 0; // the same after the last sweep
    bool m_keptMayBeDead = false;
    bool m_anyGrown = false; // some row was filled a cell at a time (Row::grown)
    // The rows that grew so, unless rows moved since (then every row is looked at).
    std::vector<int> m_grownRows;
    bool m_grownMoved = false;
    std::vector<bool> m_headerSet; // by column: the header cell was given a text
    QHash<int, QString> m_rowHeaders;
};

} // namespace grid
