#pragma once

#include "grid/rowtexts.h"

#include <QAbstractTableModel>
#include <QAnyStringView>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QStringList>
#include <QVarLengthArray>

#include <climits>
#include <memory>
#include <span>
#include <vector>

namespace grid {

// The cells of a SpreadGrid, kept compactly for lists of 100,000 rows.
//
// Rows and columns count from 1 as in the grid; row 0 is the column-header
// row and column 0 the row-header column. Each row keeps its texts in one
// array with the bounds of every column's text in it: a reply row is kept
// whole, and a cell's text becomes a string of its own only when it is
// asked for (the view asks for the visible cells only).
//
// Formats are kept per attribute at the sheet, column and row level, with
// an entry per cell only where a cell was given its own. Every entry
// carries the time it was made, and the newest entry that covers a cell
// wins. A level entry may cover only the rows (or columns) that existed
// when it was made: a block over all rows of a column stays one entry, and
// rows added later do not get it. A setting clears the older cell entries
// it covers, so that cells keep entries of their own only where they differ.
//
// The grid drives the model and tells the view of changes itself: the
// model's own setters are silent, except where the number of rows, columns
// or their order changes.
class SpreadModel : public QAbstractTableModel {
public:
    enum Attr : quint8 {
        AttrLock,
        AttrCellType,
        AttrFore,
        AttrBack,
        AttrHAlign,
        AttrVAlign,
        AttrWrap,
        AttrShadow,
        AttrMaxLen,
        AttrDecimals,
        AttrMin,
        AttrMax,
        AttrCombo,
        AttrSeparator, // thousands grouping of number cells
        AttrMask,      // the mask of a masked cell, as a one-item list
        AttrDateSep,   // the date separator's character; 0: "."
        AttrDateForm,  // SpreadGrid::DateValueForms
        AttrDateMin,   // yyyyMMdd as a number; 0: none
        AttrDateMax,
        AttrBold, // the text in bold type
        AttrButtonColor, // the face of a button cell; 0: the style's own
        AttrItalic,      // the text in italic type
        AttrCheckText,   // the caption beside a tick box, as a one-item list
        AttrCount
    };
    // A format value: a flag, a whole number, a decimal number, a colour or a
    // list of items (as its place in the model's list pool), by attribute.
    using Value = quint64;

    // A run of rows or columns as the grid's block gives it; `all` is the -1
    // form (every row or column, those added later included).
    struct Span {
        int first = 1;
        int last = 0;
        bool all = false;
    };

    // How one sort key orders.
    struct SortKey {
        int col = 0;
        bool descending = false;
    };

    explicit SpreadModel(QObject* parent = nullptr);
    ~SpreadModel() override;

    // --- Size --------------------------------------------------------------------
    int rows() const { return int(m_rows.size()) - 1; }
    int cols() const { return m_cols; }
    // Rows added while the grid does not repaint are told to the view in one
    // step by announceRows().
    void setRows(int rows, bool announce);
    int appendRow(bool announce);
    // Takes rows first..first + count - 1 out; the rows below move up with
    // their texts and formats, and the row count shrinks.
    void deleteRows(int first, int count);
    void announceRows();
    void setCols(int cols);
    // Takes one row out; the rows below move up with their formats.
    void removeRow(int row);
    // Puts an empty row in before `row` (rows() + 1: after the last); the
    // rows below move down with their formats. The new row has the
    // formats of its columns and of the sheet.
    void insertRow(int row);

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
            if (Row& row = m_rows[size_t(r)]; row.held >= 0) {
                const bool hidden = row.held > 0;
                row.held = -1;
                apply(r, hidden);
            }
    }

    // --- Rows found again by a key ------------------------------------------------
    // A fill notes a key for its rows (the first row noted for a key keeps
    // it); forgotten when rows are sorted or deleted, when texts are cleared,
    // and for rows cut off.
    void noteRowKey(QStringView key, int row);
    // The row noted for `key`, 0 when none. Keys are kept by their hash: the
    // caller checks the row's text.
    int rowOfKey(QStringView key) const;
    bool hasRowKeys() const { return !m_rowKeys.empty(); }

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
    // Columns 1.. get the texts of a row built in place; columns past them
    // keep theirs. The row keeps the reply row's whole text, as setRowFields does.
    void setRowTexts(int row, const RowTexts& texts);
    void clearTexts(int rowFirst, int rowLast, int colFirst, int colLast);
    // Gives back the room rows filled a cell at a time grew beyond their texts.
    void squeezeRows();
    // The last row and column that hold any text in rows and columns from 1 (0 when none).
    int lastRowWithText() const;
    int lastColWithText() const;

    // --- Formats -----------------------------------------------------------------
    Value effective(Attr attr, int row, int col) const;
    // What the -1 forms read: the setting of a whole column (row -1), a
    // whole row (column -1) or the sheet (both -1).
    Value levelSetting(Attr attr, int row, int col) const;
    void applyFormat(Attr attr, Value value, const Span& rows, const Span& cols);

    static Value fromBool(bool on) { return on ? 1 : 0; }
    static Value fromInt(int v) { return Value(quint32(v)); }
    static Value fromDouble(double v);
    static Value fromColour(const QColor& c);
    Value fromItems(const QStringList& items);
    static bool toBool(Value v) { return v != 0; }
    static int toInt(Value v) { return int(quint32(v)); }
    static double toDouble(Value v);
    static QColor toColour(Value v);
    QStringList toItems(Value v) const;

    // Shown text, kind and alignment of a cell, as the view and the printing show them.
    int cellType(int row, int col) const { return toInt(effective(AttrCellType, row, col)); }
    int cellDecimals(int row, int col) const { return toInt(effective(AttrDecimals, row, col)); }
    QString cellMask(int row, int col) const { return toItems(effective(AttrMask, row, col)).value(0); }
    bool monthFirst(int row, int col) const { return toInt(effective(AttrDateForm, row, col)) == 1; }
    QString shownText(int row, int col) const;
    Qt::Alignment alignment(int row, int col) const;

    // --- Sorting -------------------------------------------------------------------
    // Reorders rows first..last as whole records (texts and the row's own
    // formats move with it) by the keys; rows that compare equal keep their order.
    void sortRows(int first, int last, const std::vector<SortKey>& keys);

    // --- QAbstractTableModel ---------------------------------------------------------
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Tells the view that the shown cells (or header sections) changed.
    void cellsChanged(int rowFirst, int colFirst, int rowLast, int colLast);
    void allChanged();

private:
    // Where a column's text lies in its row's text, in characters.
    struct Slice {
        quint32 begin = 0;
        quint32 size = 0;
    };
    struct LevelEntry {
        Attr attr;
        quint32 stamp;
        int rowLimit; // covers rows 1..rowLimit
        int colLimit; // covers columns 1..colLimit
        Value value;
    };
    struct CellEntry {
        Value value;
        int col;
        quint32 stampAttr; // the stamp, and the attribute in the low byte
        Attr attr() const { return Attr(stampAttr & 0xff); }
        quint32 stamp() const { return stampAttr >> 8; }
    };
    // A row's own level entries: few, kept inside the row's formats, so that
    // a row given a colour costs one allocation.
    using RowLevel = QVarLengthArray<LevelEntry, 2>;
    struct RowFormats {
        RowLevel level;
        std::vector<CellEntry> cells;
    };
    // A row's texts: one byte a character when every character fits in one
    // (as Icelandic texts do), two otherwise; each column's slice in one
    // unit of 32 bits (16 for the start, 16 for the length), or in two
    // units once the row passes 65,535 characters.
    struct Row {
        QByteArray text;
        quint32* slices = nullptr; // in m_slices
        int count = 0;             // columns with a slice; columns past them are empty
        bool utf16 = false;
        bool wide = false;
        bool grown = false; // filled a cell at a time: room to spare until squeezed
        qint8 held = -1;    // holdHidden: -1 nothing held, 0 shown, 1 hidden
        std::unique_ptr<RowFormats> formats;
    };
    // The slices of all rows, in large blocks: no allocation per row. A row
    // that needs more slices gets new ones and leaves its old ones behind;
    // the store is packed again when most of it is left behind.
    class SliceStore {
    public:
        quint32* take(qsizetype units);
        void release(qsizetype units) { m_dead += units; }
        bool wasteful() const { return m_dead > BlockSize && m_dead > m_taken - m_dead; }
        void clear();

    private:
        static constexpr qsizetype BlockSize = 65536;
        std::vector<std::unique_ptr<quint32[]>> m_blocks;
        qsizetype m_lastSize = 0; // the last block's size
        qsizetype m_free = 0;     // units left in it
        qsizetype m_taken = 0;
        qsizetype m_dead = 0;
    };
    static constexpr int Unlimited = INT_MAX;
    static constexpr quint32 MaxStamp = (1u << 24) - 1;

    static Value defaultValue(Attr attr, bool header);
    QVariant brush(int role, int row, int col) const;
    static QFont cellFont(bool bold, bool italic);
    static Slice sliceAt(const Row& row, int i);
    static void putSlice(Row& row, int i, Slice s);
    static qsizetype charsOf(const Row& row);
    static qsizetype unitsOf(const Row& row);
    static QAnyStringView viewOf(const Row& row, Slice s);
    void ensureSlices(Row& row);
    void makeWide(Row& row);
    void packSlices();
    void assignText(Row& row, QStringView text);
    // A run of characters, one byte or two each.
    struct Piece {
        const void* data = nullptr;
        qsizetype size = 0;
        bool utf16 = false;
    };
    static Piece pieceOf(const Row& row, Slice s);
    static Piece pieceOf(QStringView text);
    void storeCells(Row& row, std::span<const Piece> pieces);
    // The row's characters become `first` followed by `second`, one byte each when they all fit.
    void storeText(Row& row, QStringView first, QStringView second);
    void storeRowTexts(Row& row, const RowTexts& texts, int built);
    void appendText(Row& row, QStringView text);
    void compact(Row& row);
    static bool hasGarbage(const Row& row);
    static bool isGarbage(qsizetype chars, qsizetype live);
    RowFormats& formatsOf(int row);
    void dropEmptyFormats(Row& row);
    template <class Level> static void addEntry(Level& level, const LevelEntry& entry);
    void clearCellEntries(Attr attr, int rowFirst, int rowLast, int colFirst, int colLast);
    void dropLevelEntries(Attr attr, int rowLimit, int colLimit);
    void setCellEntry(int row, int col, Attr attr, quint32 stamp, Value value);
    void spreadOverRows(int first, int last);
    void renumberStamps();
    void clampRowLimits(int rows);
    void clampColLimits(int cols);

    std::vector<Row> m_rows; // by row, 0 the column-header row
    SliceStore m_slices;
    int m_cols = 0;
    int m_announced = 0;           // rows the view knows of
    bool m_anyHeld = false;        // some row holds a hidden state
    // noteRowKey: the hash of a key and its row, in the order noted. A fill
    // only appends; a lookup reads the hashes end to end, which is cheaper
    // than a hash table's scattered writes for every row of every fill.
    std::vector<std::pair<size_t, int>> m_rowKeys;
    std::vector<bool> m_headerSet; // by column: the header cell was given a text
    QHash<int, QString> m_rowHeaders;
    std::vector<LevelEntry> m_sheet;
    std::vector<std::vector<LevelEntry>> m_colLevels; // by column, 0 the row-header column
    std::vector<QStringList> m_items;                 // the item lists of combo cells
    quint32 m_stamp = 0;                              // 24 bits: a cell entry keeps it beside its attribute
};

} // namespace grid
