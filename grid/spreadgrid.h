#pragma once

#include "forms/windowroutines.h"
#include "grid/palette.h"

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QStringList>
#include <QTableView>

#include <span>
#include <vector>

namespace grid {

class SpreadModel;
class RowTexts;

// The spreadsheet grid of every list and editor window.
//
// It speaks the grid vocabulary the windows' algorithms are written in:
// rows and columns count from 1, row 0 is the column-header row and column 0
// the row-header column. Most properties act on the current cell (`Row`,
// `Col`) or, with `BlockMode` on, on the block `Row`..`Row2` x `Col`..`Col2`.
// A row or column of -1 means all rows or all columns: `Row` = -1 sets a
// property for whole columns (rows added later included), `Col` = -1 for
// whole rows, both for the whole sheet. A setting made later wins over an
// earlier one for the same cells.
//
// The usual block operation:
//     grid->setRow(1); grid->setCol(1); grid->setRow2(grid->MaxRows()); grid->setCol2(grid->MaxCols());
//     grid->setBlockMode(true); grid->setLock(true); grid->setBlockMode(false);
//
// Cell contents are kept as the text the window gave; the cell type decides
// how it is shown and what `Text` and `Value` return. The cells live in a
// compact model of the grid's own (one text per row, one byte a character
// where it fits; formats by sheet, column and row, with entries per cell
// only where a cell differs); the view underneath asks it for the visible
// cells only. Windows use the members below: the view's own API counts
// from 0 and knows nothing of locks or cell types, so do not fill or move
// the grid through it.
//
// Filling is fast when the window switches `ReDraw` off (or holds a Fill)
// while it fills: no repaint and no per-cell notification until the end.
// A list from a reply is filled a whole row at a time (`appendRowText`,
// `setRowText`): the row is kept whole, with no string per cell.
class SpreadGrid : public QTableView, public forms::LockableGrid {
    Q_OBJECT
public:
    // Locks every cell, for a window shown for viewing only.
    void lockAllCells() override;
    // Cell kinds (`CellType`), in the grid's numbering.
    enum CellTypes {
        CellTypeDate = 0,       // a date, shown dd.MM.yyyy, Value yyyyMMdd
        CellTypeEdit = 1,       // free text (the default)
        CellTypeFloat = 2,      // a decimal number, shown with a decimal comma
        CellTypeInteger = 3,    // a whole number
        CellTypePic = 4,        // text typed through the mask `TypePicMask`
        CellTypeStaticText = 5, // text that cannot be edited
        CellTypeButton = 7,     // a push button with the cell's text as caption (ButtonClicked)
        CellTypeComboBox = 8,   // a choice from the list `TypeComboBoxList`
        CellTypePicture = 9,    // the picture kept under the cell's text as key (setPicture)
        CellTypeCheckBox = 10,  // a tick box, Value "1" or "0"
    };
    // The order of a date cell's Value and of its limits: yyyyMMdd, or MMddyyyy.
    enum DateValueForms { DateValueYearFirst = 0, DateValueMonthFirst = 1 };
    enum HAligns { TypeHAlignLeft = 0, TypeHAlignRight = 1, TypeHAlignCenter = 2 };
    enum VAligns { TypeVAlignTop = 0, TypeVAlignCenter = 1, TypeVAlignBottom = 2 };
    enum Actions {
        ActionActiveCell = 0,  // make (Row, Col) the active cell (raises LeaveCell)
        ActionSelectBlock = 2, // select the block as if the user had
        ActionDeleteRow = 5,   // take the rows Row..Row2 (the block) or Row out; MaxRows shrinks
        ActionClearText = 12,  // clear the contents of the cell or block; formats stay
        ActionSort = 25,       // sort the block's rows by SortKey and SortKeyOrder
        ActionPrint = 32,      // print, as the print properties say
    };
    // What Enter does in a cell (EditEnterAction): stay, or move the active
    // cell as the arrow keys or Tab do; NextRow goes to column 1 of the next row.
    enum EditEnterActions {
        EditEnterActionNone = 0,
        EditEnterActionUp = 1,
        EditEnterActionDown = 2,
        EditEnterActionLeft = 3,
        EditEnterActionRight = 4,
        EditEnterActionNext = 5,
        EditEnterActionPrevious = 6,
        EditEnterActionSame = 7,
        EditEnterActionNextRow = 8,
    };
    enum SortKeyOrders { SortKeyOrderNone = 0, SortKeyOrderAscending = 1, SortKeyOrderDescending = 2 };
    // 0 and 1 select cells, 2 and above select whole rows; 1, 3, 4 and 5 allow no editing.
    enum OperationModes {
        OperationModeNormal = 0,
        OperationModeReadOnly = 1,
        OperationModeRow = 2,
        OperationModeSingle = 3,
        OperationModeMulti = 4,
        OperationModeExtended = 5,
    };
    enum PrintTypes { PrintTypeAll = 0, PrintTypeCellRange = 1 };

    explicit SpreadGrid(QWidget* parent = nullptr);
    SpreadGrid(int maxRows, int maxCols, QWidget* parent = nullptr);
    ~SpreadGrid() override;

    // --- The current cell and block ---------------------------------------
    int Row() const { return m_row; }
    void setRow(int row) { m_row = row; }
    int Col() const { return m_col; }
    void setCol(int col) { m_col = col; }
    int Row2() const { return m_row2; }
    void setRow2(int row) { m_row2 = row; }
    int Col2() const { return m_col2; }
    void setCol2(int col) { m_col2 = col; }
    bool BlockMode() const { return m_blockMode; }
    void setBlockMode(bool on) { m_blockMode = on; }

    // --- Size ----------------------------------------------------------------
    int MaxRows() const;
    void setMaxRows(int rows);
    // Deletes one row; the rows below move up (MaxRows drops by one).
    void DeleteRow(int row);
    // Puts an empty, shown row in before `row` (MaxRows + 1: after the last);
    // the rows below move down with their formats and hidden state.
    void InsertRow(int row);
    // Copies the texts of every cell of row `from` into row `to` (the
    // formats of `to` stay), as a row copied and pasted whole.
    void CopyRow(int from, int to);
    int MaxCols() const;
    void setMaxCols(int cols);
    // The last row and column that hold any text (0 when none).
    int DataRowCnt() const;
    int DataColCnt() const;

    // --- Contents of the current cell (Row, Col) ---------------------------
    // The shown text: numbers with a decimal comma, dates dd.MM.yyyy, a
    // combo cell its chosen item, a check box "1" or "0". Row 0 is the
    // column header, column 0 the row header.
    QString Text() const;
    void setText(const QString& text);
    // The plain value: numbers with a decimal point, dates yyyyMMdd, a combo
    // cell the index of its chosen item (empty when none), a check box "1" or "0".
    QString Value() const;
    void setValue(const QString& value);
    // The same for a given cell, without moving Row and Col. Note the order:
    // column first, as in the grid's own methods.
    QString GetText(int col, int row) const;
    void SetText(int col, int row, const QString& text);
    // Fills one row from `firstCol` on, one text per column; other columns keep theirs.
    void setRowTexts(int row, const QStringList& texts, int firstCol = 1);
    // Fills one row from `firstCol` on with the fields of a reply row, each
    // as the field splitter gives it (without leading and trailing blanks);
    // columns past the last field are emptied, fields past the last column
    // left out. The row's text is kept as it came: no string per cell.
    void setRowText(int row, const QString& rowText, QChar delimiter = u';', int firstCol = 1);
    // The same with a field for each column: column c (from 1) gets field
    // fieldOfColumn[c - 1] (from 1) of the row; 0 leaves the column empty,
    // columns past the map keep their texts.
    void setRowText(int row, const QString& rowText, QChar delimiter, std::span<const int> fieldOfColumn);
    // Fills one row with texts built in place (RowTexts); columns past them keep theirs.
    void setRowTexts(int row, const RowTexts& texts);
    // Adds a row below the last one (MaxRows grows by one) and fills it as
    // setRowText does; returns the new row.
    int appendRowText(const QString& rowText, QChar delimiter = u';');

    // --- Block text -------------------------------------------------------------
    // The block Row..Row2 x Col..Col2 (whether or not BlockMode is on; -1 for
    // all rows or columns) as text: cells separated by tabs, every row ended
    // by a carriage return. Clip gives and takes the shown texts, ClipValue
    // the values (a list cell the position of its item). Setting fills the
    // block from its first cell; rows may end with "\r", "\r\n" or "\n"; what
    // does not fit in the block is left out, and cells the text does not
    // reach keep theirs.
    QString Clip() const;
    void setClip(const QString& text);
    QString ClipValue() const;
    void setClipValue(const QString& text);

    // --- Cell formats (current cell or block) -----------------------------
    bool Lock() const;
    void setLock(bool locked);
    int CellType() const;
    void setCellType(int type);
    QColor ForeColor() const;
    void setForeColor(const QColor& colour);
    QColor BackColor() const;
    void setBackColor(const QColor& colour);
    int TypeHAlign() const;
    void setTypeHAlign(int align);
    int TypeTextAlignVert() const;
    void setTypeTextAlignVert(int align);
    bool TypeTextWordWrap() const;
    void setTypeTextWordWrap(bool wrap);
    // A static text cell drawn in the look of a header cell.
    bool TypeTextShadow() const;
    void setTypeTextShadow(bool shadow);
    // The text in bold type: a row the window wants to stand out.
    bool FontBold() const;
    void setFontBold(bool bold);
    // The text in italic type.
    bool FontItalic() const;
    void setFontItalic(bool italic);
    // The caption shown beside a tick box ("staðfest"); the box's Text and
    // Value stay "1" or "0".
    QString TypeCheckText() const;
    void setTypeCheckText(const QString& caption);
    // The face of a button cell (a row's button marked as done); invalid:
    // the style's own.
    QColor TypeButtonColor() const;
    void setTypeButtonColor(const QColor& colour);
    // Longest text an edit cell takes (0: no limit).
    int TypeMaxEditLen() const;
    void setTypeMaxEditLen(int length);
    // Decimals and limits of number cells (the limits hold for typing).
    int TypeNumberDecPlaces() const;
    void setTypeNumberDecPlaces(int places);
    double TypeNumberMin() const;
    void setTypeNumberMin(double min);
    double TypeNumberMax() const;
    void setTypeNumberMax(double max);

    // Number cells: the whole part grouped by thousands ("45.000.000").
    bool TypeNumberShowSep() const;
    void setTypeNumberShowSep(bool on);

    // Masked cells (CellTypePic). In the mask "9" and "#" take a digit, "X"
    // and "&" any character, "U" a letter (made upper-case); any other
    // character stands for itself. Typing refuses a character the mask does
    // not take there and puts the mask's own characters in by itself. Text
    // shows them ("0000-01"); Value leaves them out ("000001"). A cell may be
    // given either form.
    QString TypePicMask() const;
    void setTypePicMask(const QString& mask);

    // Date cells: the character between day, month and year as shown
    // (default "."); the order of Value and of the limits; the earliest and
    // latest date the user may type, as 8 digits in that order (the day may
    // be 00: "01001900" is any day from January 1900 on); empty: no limit.
    QString TypeDateSeparator() const;
    void setTypeDateSeparator(const QString& separator);
    int TypeDateValueForm() const;
    void setTypeDateValueForm(int form);
    QString TypeDateMin() const;
    void setTypeDateMin(const QString& value);
    QString TypeDateMax() const;
    void setTypeDateMax(const QString& value);

    // Combo cells: the items, separated by tabs.
    QString TypeComboBoxList() const;
    void setTypeComboBoxList(const QString& tabSeparatedItems);
    int TypeComboBoxCount() const;
    // The items of the current cell's list, read once.
    QStringList TypeComboBoxItems() const;
    // The item that TypeComboBoxString reads and writes (-1: writing appends).
    int TypeComboBoxIndex() const { return m_comboIndex; }
    void setTypeComboBoxIndex(int index) { m_comboIndex = index; }
    QString TypeComboBoxString() const;
    void setTypeComboBoxString(const QString& item);
    // The chosen item of the current cell; -1 when none. Setting an index
    // outside the list returns false and changes nothing.
    int TypeComboBoxCurSel() const;
    bool setTypeComboBoxCurSel(int index);

    // --- Columns and rows ----------------------------------------------------
    // Width in character units of the grid's font (the width of "0"); column 0
    // is the row-header column. A width of 0 leaves the column without room.
    double ColWidth(int col) const;
    void setColWidth(int col, double width);
    // Hidden columns (Col or the block's columns) and rows (Row or the block's rows).
    bool ColHidden() const;
    void setColHidden(bool hidden);
    bool RowHidden() const;
    void setRowHidden(bool hidden);
    bool DisplayRowHeaders() const;
    void setDisplayRowHeaders(bool show);
    bool DisplayColHeaders() const;
    void setDisplayColHeaders(bool show);
    // Sorting (ActionSort): key n (from 1) is a column and its order; keys
    // are used from 1 up to the first without a column or an order. Number
    // and date cells compare by value, other cells by their text, empty
    // cells first. Rows move as whole records, with their own formats and
    // hidden state; rows that compare equal keep their order.
    int SortKey(int index) const;
    void setSortKey(int index, int col);
    int SortKeyOrder(int index) const;
    void setSortKeyOrder(int index, int order);
    // The colour of the header cells; invalid: the style's own.
    QColor ShadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor& colour);

    // --- Pictures ---------------------------------------------------------------
    // The pictures that picture cells show, by key. A picture cell keeps the
    // key as its text (Text, Value and sorting read the key) and shows the
    // picture centred, scaled to the cell with its proportions kept; a key
    // without a picture shows nothing.
    void setPicture(const QString& key, const QPixmap& picture);
    QPixmap picture(const QString& key) const { return m_pictures.value(key); }
    void clearPictures();

    // --- Where the mouse is --------------------------------------------------------
    // The cell under the point (x, y) in the grid's own coordinates, headers
    // included (a viewport point: viewport()->mapTo(grid, p)): row 0 is the
    // column-header row, column 0 the row-header column; -1 where the point
    // is past the last row or column or outside the grid. False when either is -1.
    bool GetCellFromScreenCoord(int& col, int& row, int x, int y) const;

    // --- Actions -------------------------------------------------------------
    // Runs one of the Actions on the current cell or block. False when it
    // failed: an unknown action, or a print that could not be made (the
    // reason in lastError()).
    bool setAction(int action);
    QString lastError() const { return m_lastError; }

    // --- The active cell and the user's selection --------------------------
    // The active cell is the one the user's cursor is on (the view's current
    // cell); it moves only through the user, SetActiveCell or
    // ActionActiveCell, always asking LeaveCell first. The current cell (Row,
    // Col) is only where the properties read and write: moving it moves
    // nothing on the screen, and the user's moves do not change it.
    int ActiveRow() const;
    int ActiveCol() const;
    // Moves the active cell; LeaveCell is raised first and may refuse (false).
    // A grid that holds cells always has an active cell: row 1, column 1
    // until the user or the window moves it, and again after a fill took
    // every row away. A fill moves it without LeaveCell: the user left
    // nothing, and the rows a window checks as the user enters them are
    // checked by the window's fill itself.
    bool SetActiveCell(int col, int row);
    int OperationMode() const { return m_operationMode; }
    void setOperationMode(int mode);
    // What Enter does (EditEnterActions); EditEnterActionNone by default.
    int EditEnterAction() const { return m_enterAction; }
    void setEditEnterAction(int action) { m_enterAction = action; }
    // Whether the active cell's editor is open. Switching it on opens the
    // editor when the cell may be edited; off stores what was typed and closes it.
    bool EditMode() const;
    void setEditMode(bool on);
    // A block is selected when the user's selection holds more than the
    // active cell (in the row modes: more than one row).
    bool IsBlockSelected() const;
    // The selected block; the active cell when nothing is selected.
    int SelBlockRow() const;
    int SelBlockRow2() const;
    int SelBlockCol() const;
    int SelBlockCol2() const;

    // The first column shown in the scrolling area (as far as the columns
    // after it let the grid scroll); setting it scrolls the grid sideways.
    int LeftCol() const;
    void setLeftCol(int col);
    // The first row in view (as far as the rows after it let the grid
    // scroll); setting it scrolls the grid up or down.
    int TopRow() const;
    void setTopRow(int row);

    // With it on, the focus leaving the grid for another control of its
    // window raises LeaveCell with NewRow -1 (NewCol the active column), so
    // that a changed row is stored; a picker, box or pop-up the grid opens
    // (another window) raises nothing. Cancel puts the focus back. Off by default.
    bool LeaveCellOnFocusOut() const { return m_leaveOnFocusOut; }
    void setLeaveCellOnFocusOut(bool on) { m_leaveOnFocusOut = on; }
    // Leaves the grid now as the focus going to another control would: what
    // was typed into the open cell is stored in it, then LeaveCell with
    // NewRow -1. The focus going afterwards (its window closing) raises no
    // second LeaveCell, until the grid has had the focus again or
    // keepFocusLeave() is called. False when LeaveCell cancelled.
    bool leaveGrid();
    // The grid stays after all (its window's close was refused): the focus
    // leaving it is a leave again.
    void keepFocusLeave() { m_leftGrid = false; }
    bool leftGrid() const { return m_leftGrid; }

    // With it on, the right mouse button over a cell makes that cell the
    // active one and drags its row (the mime type rowDragFormat(), the row
    // number as text) instead of raising RightClick; releasing the button
    // anywhere but on a drop target that takes rows does nothing. Off by default.
    bool RowDrag() const { return m_rowDrag; }
    void setRowDrag(bool on) { m_rowDrag = on; }
    static QString rowDragFormat();

    // --- Repainting ------------------------------------------------------------
    // Off while a window fills the grid: nothing is repainted or relaid out
    // per cell; switching it on again shows everything at once.
    bool ReDraw() const { return m_redraw; }
    void setReDraw(bool on);

    // Holds ReDraw off for its lifetime.
    class Fill {
    public:
        explicit Fill(SpreadGrid& grid) : m_grid(grid), m_was(grid.ReDraw()) { m_grid.setReDraw(false); }
        ~Fill()
        {
            if (m_was)
                m_grid.setReDraw(true);
        }
        Fill(const Fill&) = delete;
        Fill& operator=(const Fill&) = delete;

    private:
        SpreadGrid& m_grid;
        bool m_was;
    };

    // --- Printing (ActionPrint) ------------------------------------------------
    // The text of the print progress box.
    QString PrintAbortMsg() const { return m_print.abortMsg; }
    void setPrintAbortMsg(const QString& text) { m_print.abortMsg = text; }
    // PrintTypeCellRange prints the block (Row, Col)-(Row2, Col2); PrintTypeAll the whole grid.
    int PrintType() const { return m_print.type; }
    void setPrintType(int type) { m_print.type = type; }
    bool PrintShadows() const { return m_print.shadows; }
    void setPrintShadows(bool on) { m_print.shadows = on; }
    bool PrintBorder() const { return m_print.border; }
    void setPrintBorder(bool on) { m_print.border = on; }
    bool PrintGrid() const { return m_print.grid; }
    void setPrintGrid(bool on) { m_print.grid = on; }
    // Left margin in twips.
    int PrintMarginLeft() const { return m_print.marginLeft; }
    void setPrintMarginLeft(int twips) { m_print.marginLeft = twips; }
    // Page header and footer in the print codes (see gridprint.h).
    QString PrintHeader() const { return m_print.header; }
    void setPrintHeader(const QString& codes) { m_print.header = codes; }
    QString PrintFooter() const { return m_print.footer; }
    void setPrintFooter(const QString& codes) { m_print.footer = codes; }
    // Print only up to the last row and column that hold data.
    bool PrintUseDataMax() const { return m_print.useDataMax; }
    void setPrintUseDataMax(bool on) { m_print.useDataMax = on; }

    // --- For the delegate and the printing -------------------------------
    // The shown text and format of any cell, by 1-based row and column.
    QString cellText(int row, int col) const;
    int cellType(int row, int col) const;
    bool cellLocked(int row, int col) const;
    Qt::Alignment cellAlignment(int row, int col) const;
    QColor cellForeColor(int row, int col) const; // invalid when not set
    QColor cellBackColor(int row, int col) const; // invalid when not set
    bool cellWordWrap(int row, int col) const;
    bool cellShadow(int row, int col) const;
    bool cellBold(int row, int col) const;
    bool cellItalic(int row, int col) const;
    QString cellCheckText(int row, int col) const;
    QColor cellButtonColor(int row, int col) const; // invalid when not set
    QStringList cellComboItems(int row, int col) const;
    QString cellPicMask(int row, int col) const;
    // The date limits of a cell as yyyyMMdd numbers; 0 where there is none.
    int cellDateMin(int row, int col) const;
    int cellDateMax(int row, int col) const;
    int cellDecimals(int row, int col) const;
    int cellMaxEditLen(int row, int col) const;
    double cellNumberMin(int row, int col) const;
    double cellNumberMax(int row, int col) const;
    bool cellEditable(int row, int col) const;
    // A button cell the mouse holds down.
    bool buttonDown(int row, int col) const;
    QString rawText(int row, int col) const;
    // Value and setValue of any cell, by 1-based row and column.
    QString cellValue(int row, int col) const;
    void setCellValue(int row, int col, const QString& value);
    // Stores a text the user typed or picked; raises Change when it differs.
    void userSetText(int row, int col, const QString& text);
    // One character unit of ColWidth in pixels: 1.25 times the width of "0"
    // in the grid's font.
    double charUnitWidth() const;
    // A column of `width` characters in pixels: the characters, and the cell's
    // text margins and grid line around them, so that a location key
    // "0000-01" shows whole in a column of 5.5. 0 stays 0.
    int widthInPixels(double width) const;
    // The reverse, for a width the user dragged.
    double widthInCharacters(int pixels) const;

signals:
    // The user changed a cell's contents.
    void Change(int Col, int Row);
    // The active cell is about to move from (Col, Row) to (NewCol, NewRow);
    // setting Cancel keeps it where it is.
    void LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel);
    // A click or double click on a cell; Row 0 is the header row, Col 0 the row header.
    void Click(int Col, int Row);
    void DblClick(int Col, int Row);
    // The user pressed the button of a button cell (mouse or space bar), or
    // ticked or unticked a tick box (raised after its Change).
    void ButtonClicked(int Col, int Row);
    // The right mouse button went down over the cell (Col, Row), -1 past the
    // last row or column; the active cell does not move. globalPos is where
    // a pop-up menu goes.
    void RightClick(int Col, int Row, const QPoint& globalPos);
    // The raw mouse over the grid, with the cell under the pointer as
    // GetCellFromScreenCoord gives it (Row 0 the header row, -1 past the
    // last row or column or outside the grid), for windows whose mouse work
    // is their own. MouseDown comes before the grid acts on the press,
    // MouseUp after it has acted on the release; MouseMove comes while a
    // button is held. globalPos is where a pop-up menu goes.
    void MouseDown(Qt::MouseButton Button, int Col, int Row, const QPoint& globalPos);
    void MouseMove(Qt::MouseButtons Buttons, int Col, int Row);
    void MouseUp(Qt::MouseButton Button, int Col, int Row, const QPoint& globalPos);
    // The user tried to move past the last cell (AdvanceNext: Tab in the last
    // cell, Down or Enter on the last row) or before the first one (Shift+Tab
    // in the first cell, Up on row 1). The active cell stays where it is,
    // unless the window moves it while it handles the event.
    void Advance(bool AdvanceNext);
    // The editor of the cell opened (on) or closed; ChangeMade when the
    // cell's text is not what it was when the editor opened.
    void EditModeChanged(int Col, int Row, bool on, bool ChangeMade);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    friend class SpreadSelectionModel;
    struct Span {
        int first;
        int last;
        bool all;
    };

    void init(int maxRows, int maxCols);
    Span rowSpan() const;
    Span colSpan() const;
    quint64 current(int attr) const; // at Row, Col; -1 reads the column, row or sheet setting
    void applyFormat(int attr, quint64 value);
    void storeText(int row, int col, const QString& text);
    void cellsStored(int rowFirst, int colFirst, int rowLast, int colLast);
    bool insideGrid(int row, int col) const;
    void notifyChanged();
    void announceRows();
    void applyColWidth(int col);
    void clearText();
    bool sortBlock();
    std::pair<int, int>* sortKeyAt(int index); // grows the keys to `index`; null below 1
    void commitOpenEditor();
    bool askLeaveCell(const QModelIndex& from, const QModelIndex& to);
    void keepActiveCell();
    int pastEnd(CursorAction action, const QModelIndex& from, const QModelIndex& to) const;
    void moveActive(CursorAction action, bool editNext);
    void enterMove();
    QRect clipBlock() const; // 1-based, empty when the block holds no cell
    QString clipText(bool values) const;
    void setClipText(const QString& text, bool values);
    void applyOperationMode();
    QRect selectedBlock() const; // 1-based, empty when nothing is selected

    SpreadModel* m_model = nullptr;
    int m_row = 1, m_col = 1, m_row2 = 1, m_col2 = 1;
    bool m_blockMode = false;
    bool m_redraw = true;
    bool m_pendingNotify = false;
    int m_comboIndex = -1;
    int m_operationMode = OperationModeNormal;
    QColor m_shadowColor;
    QString m_lastError;
    std::vector<double> m_colWidth; // by column, 0 the row header
    bool m_settingWidth = false;
    std::vector<std::pair<int, int>> m_sortKeys; // column and order, by key from 1
    QHash<QString, QPixmap> m_pictures;
    QPersistentModelIndex m_pressedButton; // a button cell held down by the mouse
    QPersistentModelIndex m_editing;       // the cell whose editor is open
    QString m_editStartText;               // its text when the editor opened
    int m_enterAction = EditEnterActionNone;
    bool m_advanced = false; // the last key move raised Advance
    bool m_refused = false;  // or was refused by LeaveCell
    QPersistentModelIndex m_approvedMove;
    bool m_moveApproved = false;
    bool m_rowsGoing = false; // rows are being taken out: the active cell moves without a leave
    bool m_leaveOnFocusOut = false;
    bool m_leftGrid = false; // left by leaveGrid() and not focused since
    bool m_rowDrag = false;
    void dragRow(const QModelIndex& cell);
    std::pair<int, int> cellAtViewport(const QPoint& pos) const; // column and row

    struct PrintSettings {
        QString abortMsg;
        int type = PrintTypeAll;
        bool shadows = true;
        bool border = true;
        bool grid = true;
        int marginLeft = 720;
        QString header;
        QString footer;
        bool useDataMax = true;
    } m_print;
};

} // namespace grid
