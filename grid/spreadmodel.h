#pragma once

#include "grid/rowtexts.h"
#include "grid/spreadrows.h"

#include <QAbstractTableModel>
#include <QAnyStringView>
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QVarLengthArray>

#include <climits>
#include <memory>
#include <span>
#include <vector>

namespace grid {

// The cells of a SpreadGrid: their texts (SpreadRows) and their formats,
// and the model the view shows them through.
//
// Rows and columns count from 1 as in the grid; row 0 is the column-header
// row and column 0 the row-header column. The view asks for the texts of the
// visible cells only.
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
        AttrBold,        // the text in bold type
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
    int rows() const { return m_texts.rows(); }
    int cols() const { return m_texts.cols(); }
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

    // --- Hidden rows held during a fill (see SpreadRows) -------------------------
    void holdHidden(int row, bool hidden) { m_texts.holdHidden(row, hidden); }
    int heldHidden(int row) const { return m_texts.heldHidden(row); }
    template <class Apply> void releaseHeld(Apply&& apply)
    {
        m_texts.releaseHeld(std::forward<Apply>(apply));
    }

    // --- Texts (see SpreadRows) ----------------------------------------------------
    QString text(int row, int col) const { return m_texts.text(row, col); }
    QAnyStringView cellView(int row, int col) const { return m_texts.cellView(row, col); }
    bool hasText(int row, int col) const { return m_texts.hasText(row, col); }
    bool headerTextSet(int row, int col) const { return m_texts.headerTextSet(row, col); }
    void setText(int row, int col, const QString& text) { m_texts.setText(row, col, text); }
    void setRowTexts(int row, const QStringList& texts, int firstCol)
    {
        m_texts.setRowTexts(row, texts, firstCol);
    }
    void setRowText(int row, const QString& text, QChar delimiter, int firstCol)
    {
        m_texts.setRowText(row, text, delimiter, firstCol);
    }
    void setRowFields(int row, const QString& text, QChar delimiter, std::span<const int> fieldOfColumn)
    {
        m_texts.setRowFields(row, text, delimiter, fieldOfColumn);
    }
    // The texts, the row's colours as a block over the whole row sets them,
    // and its runs of bold type and alignment as a block over their columns.
    void setRowTexts(int row, const RowTexts& texts);
    void clearTexts(int rowFirst, int rowLast, int colFirst, int colLast)
    {
        m_texts.clearTexts(rowFirst, rowLast, colFirst, colLast);
    }
    void squeezeRows() { m_texts.squeezeRows(); }
    // The texts' store checks its rules (SpreadRows::checkRules).
    bool checkRules() const { return m_texts.checkRules(); }
    int lastRowWithText() const { return m_texts.lastRowWithText(); }
    int lastColWithText() const { return m_texts.lastColWithText(); }
    qsizetype heldBytes() const { return m_texts.heldBytes(); }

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
    // The alignment headerData gives a section (its text alignment role);
    // -1 where it gives none and the header's own holds.
    int headerAlignment(int section, Qt::Orientation orientation) const;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Tells the view that the shown cells (or header sections) changed.
    void cellsChanged(int rowFirst, int colFirst, int rowLast, int colLast);
    void allChanged();

private:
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
    friend struct RowFormats;
    static constexpr int Unlimited = INT_MAX;
    static constexpr quint32 MaxStamp = (1u << 24) - 1;

    static Value defaultValue(Attr attr, bool header);
    // shownText for a cell of the kind `type`, as the caller already knows it.
    QString shownText(int row, int col, int type) const;
    QVariant brush(int role, int row, int col) const;
    static QFont cellFont(bool bold, bool italic);
    RowFormats& formatsOf(int row);
    void setRowColour(int row, Attr attr, quint32 stamp, Value value);
    // The stamp of a setting given with a row's texts (setRowTexts).
    quint32 fillStamp();
    // A colour a fill gives a whole row with its texts.
    void setFilledRowColour(int row, Attr attr, const QColor& colour);
    // A run of bold type or alignment a fill gives a row with its texts.
    void setFilledRun(int row, Attr attr, const RowTexts::Run& given);
    static void dropEmptyFormats(RowFormatsPtr& formats);
    template <class Level> static void addEntry(Level& level, const LevelEntry& entry);
    void clearCellEntries(Attr attr, int rowFirst, int rowLast, int colFirst, int colLast);
    void dropLevelEntries(Attr attr, int rowLimit, int colLimit);
    void setCellEntry(int row, int col, Attr attr, quint32 stamp, Value value);
    void spreadOverRows(int first, int last);
    void renumberStamps();
    void clampRowLimits(int rows);
    void clampColLimits(int cols);

    SpreadRows m_texts;  // and each row's own formats
    int m_announced = 0; // rows the view knows of
    std::vector<LevelEntry> m_sheet;
    std::vector<std::vector<LevelEntry>> m_colLevels; // by column, 0 the row-header column
    std::vector<QStringList> m_items;                 // the item lists of combo cells
    quint32 m_stamp = 0;                              // 24 bits: a cell entry keeps it beside its attribute
    // The stamp setRowTexts gave a row's colours and runs last (0: none):
    // while no other setting has taken a stamp since, the next row's share
    // it, as those settings never meet.
    quint32 m_filledStamp = 0;
};

// A row's own formats: its level entries and the entries of its cells.
struct RowFormats {
    SpreadModel::RowLevel level;
    std::vector<SpreadModel::CellEntry> cells;
};

} // namespace grid
