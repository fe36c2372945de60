/*
 * Carries calls that count rows and columns from 1, with 0 for the headers, to the grid's model
 * and to the zero-based table view underneath. Properties find their target through rowSpan and
 * colSpan, which read the current position and the block mode, so a caller sets those before the
 * property. Text goes to the model first and then to cellsStored, which tells the view at once or,
 * with m_redraw off, just marks m_pendingNotify. Switching ReDraw on again settles that debt: held
 * rows are announced, the cells reported and the viewport repainted, in that order.
 */
#include "grid/spreadgrid.h"

#include "grid/gridprint.h"
#include "grid/spreadcells.h"
#include "grid/spreadmodel.h"

#include <QHeaderView>
#include <QLoggingCategory>
#include <QStyle>

namespace grid {

Q_LOGGING_CATEGORY(lcGrid, "korvale.grid")

using M = SpreadModel;

// Index 12, for example, is the first entry of the last palette line, qRgb(255, 0, 0). An index
// outside 0 to 15 gives an invalid QColor, which the grid's colour properties take as "not set".
QColor QBColor(int colour)
{
    static const QRgb palette[16] = {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255),
    };
    if (colour < 0 || colour > 15)
        return QColor();
    return QColor(palette[colour]);
}

// --- Size --------------------------------------------------------------------

int SpreadGrid::MaxRows() const
{
    return m_model->rows();
}

int SpreadGrid::MaxCols() const
{
    return m_model->cols();
}

void SpreadGrid::setMaxRows(int rows)
{
    // While the grid fills, new rows reach the view in one step at the end.
    m_model->setRows(rows, m_redraw);
}

void SpreadGrid::DeleteRow(int row)
{
    m_model->removeRow(row);
}

void SpreadGrid::InsertRow(int row)
{
    m_model->insertRow(row);
}

void SpreadGrid::CopyRow(int from, int to)
{
    // A row outside the grid, the header row or a copy onto itself is ignored without a warning.
    if (from < 1 || from > MaxRows() || to < 1 || to > MaxRows() || from == to)
        return;
    QStringList texts;
    texts.reserve(MaxCols());
    for (int c = 1; c <= MaxCols(); ++c)
        texts.append(m_model->text(from, c));
    setRowTexts(to, texts);
}

void SpreadGrid::setMaxCols(int cols)
{
    // A negative count must become 0 before the conversion to size_t below.
    cols = std::max(cols, 0);
    const int old = m_model->cols();
    m_model->setCols(cols);
    // One entry more than there are columns, because index 0 is the row header. Shrinking drops
    // the widths of the lost columns, so a column taken away and added again starts at 9 units.
    m_colWidth.resize(size_t(cols) + 1, 9.0);
    // Existing columns already have their size in the view; going from 5 to 8 columns applies 6, 7
    // and 8.
    for (int c = old + 1; c <= cols; ++c)
        applyColWidth(c);
}

int SpreadGrid::DataRowCnt() const
{
    return m_model->lastRowWithText();
}

int SpreadGrid::DataColCnt() const
{
    return m_model->lastColWithText();
}

// The order matters: hidden states held during a fill are applied to the view's rows, and the view
// has to know those rows first. The call names QTableView because the grid's own
// setRowHidden(bool) hides the base method.
void SpreadGrid::announceRows()
{
    m_model->announceRows();
    m_model->releaseHeld([this](int row, bool hidden) { QTableView::setRowHidden(row - 1, hidden); });
}

// --- The current cell and block ----------------------------------------------------

SpreadGrid::Span SpreadGrid::rowSpan() const
{
    // -1 covers all rows whether or not BlockMode is on. The flag `all` keeps it apart from a
    // block that merely runs from 1 to MaxRows.
    if (m_row == -1)
        return {1, MaxRows(), true};
    // Without BlockMode, Row2 is ignored and the span is one row. A negative Row or a Row2 above
    // Row gives 1 to 0, an empty span that loops pass over.
    const int last = m_blockMode ? m_row2 : m_row;
    if (m_row < 0 || last < m_row)
        return {1, 0, false};
    // The end is clipped but the start is not. With 10 rows, 8 to 12 becomes 8 to 10, while 12 to
    // 15 becomes 12 to 10, which is empty because first is greater than last; callers must test
    // for that. A first of 0 means the header row is included.
    return {m_row, std::min(last, MaxRows()), false};
}

SpreadGrid::Span SpreadGrid::colSpan() const
{
    if (m_col == -1)
        return {1, MaxCols(), true};
    const int last = m_blockMode ? m_col2 : m_col;
    if (m_col < 0 || last < m_col)
        return {1, 0, false};
    return {m_col, std::min(last, MaxCols()), false};
}

bool SpreadGrid::insideGrid(int row, int col) const
{
    // Header cells count as inside, but the corner where both headers meet (0, 0) does not.
    return row >= 0 && col >= 0 && row <= MaxRows() && col <= MaxCols() && (row != 0 || col != 0);
}

// A real cell gives the format in effect there. With -1 in either position there is no single
// cell, so the setting stored at that column, row or sheet level is read instead.
quint64 SpreadGrid::current(int attr) const
{
    const auto a = M::Attr(attr);
    if (m_row != -1 && m_col != -1)
        return m_model->effective(a, m_row, m_col);
    return m_model->levelSetting(a, m_row, m_col);
}

void SpreadGrid::applyFormat(int attr, quint64 value)
{
    const Span rows = rowSpan();
    const Span cols = colSpan();
    m_model->applyFormat(M::Attr(attr), value, {rows.first, rows.last, rows.all},
                         {cols.first, cols.last, cols.all});
    // notifyChanged reports cells from row 1 and column 1 on, so a change that touches a header
    // has to repaint the headers here.
    if (rows.first <= 0 || cols.first <= 0) {
        horizontalHeader()->viewport()->update();
        verticalHeader()->viewport()->update();
    }
    // Set before the call: with ReDraw on, notifyChanged reports the cells only when this flag is
    // up.
    m_pendingNotify = true;
    notifyChanged();
}

void SpreadGrid::notifyChanged()
{
    if (!m_redraw) {
        m_pendingNotify = true;
        return;
    }
    // The view must hold the rows before it is told that cells in them changed.
    announceRows();
    // With no rows or no columns there is no valid range to report, but the flag is still cleared
    // below.
    if (m_pendingNotify && MaxRows() > 0 && MaxCols() > 0)
        m_model->cellsChanged(1, 1, MaxRows(), MaxCols());
    m_pendingNotify = false;
    viewport()->update();
}

// --- Contents ------------------------------------------------------------------------

QString SpreadGrid::rawText(int row, int col) const
{
    return m_model->text(row, col);
}

QString SpreadGrid::cellText(int row, int col) const
{
    return m_model->shownText(row, col);
}

void SpreadGrid::storeText(int row, int col, const QString& text)
{
    if (!insideGrid(row, col)) {
        qCWarning(lcGrid) << "cell outside the grid" << col << row << objectName();
        return;
    }
    m_model->setText(row, col, text);
    if (row == 0 || col == 0)
        m_model->cellsChanged(row, col, row, col); // header cells tell their header themselves
    else
        cellsStored(row, col, row, col);
}

// While the grid fills, no cell tells the view; ReDraw tells it once.
void SpreadGrid::cellsStored(int rowFirst, int colFirst, int rowLast, int colLast)
{
    // A fill keeps no list of changed ranges, just the one flag; notifyChanged therefore reports
    // the whole grid afterwards.
    if (m_redraw)
        m_model->cellsChanged(rowFirst, colFirst, rowLast, colLast);
    else
        m_pendingNotify = true;
}

QString SpreadGrid::Text() const
{
    return cellText(m_row, m_col);
}

// Writes the one cell at Row, Col; BlockMode and the block's far corner play no part.
void SpreadGrid::setText(const QString& text)
{
    SetText(m_col, m_row, text);
}

QString SpreadGrid::GetText(int col, int row) const
{
    return cellText(row, col);
}

void SpreadGrid::SetText(int col, int row, const QString& text)
{
    // Kept as given: the cell type reads it (a check box takes "1", "-1" and "True" as ticked).
    storeText(row, col, text);
}

void SpreadGrid::setRowTexts(int row, const QStringList& texts, int firstCol)
{
    if (texts.isEmpty())
        return;
    // With 5 columns, three texts from column 4 would end at 4 + 3 - 1 = 6, so they go cell by
    // cell: columns 4 and 5 are stored and 6 gives the warning. A firstCol of 0 also comes this
    // way and fills the row header first.
    if (row == 0 || firstCol < 1 || !insideGrid(row, firstCol) || firstCol + texts.size() - 1 > MaxCols()) {
        // Cell by cell: the header row, and the warning for cells outside the grid.
        for (int i = 0; i < texts.size(); ++i)
            SetText(firstCol + i, row, texts.at(i));
        return;
    }
    m_model->setRowTexts(row, texts, firstCol);
    cellsStored(row, firstCol, row, firstCol + int(texts.size()) - 1);
}

void SpreadGrid::setRowText(int row, const QString& rowText, QChar delimiter, int firstCol)
{
    if (row < 1 || !insideGrid(row, firstCol) || firstCol < 1) {
        qCWarning(lcGrid) << "row outside the grid" << firstCol << row << objectName();
        return;
    }
    m_model->setRowText(row, rowText, delimiter, firstCol);
    // Reported to the last column, not the last field, because columns past the fields are emptied
    // too.
    cellsStored(row, firstCol, row, MaxCols());
}

void SpreadGrid::setRowText(int row, const QString& rowText, QChar delimiter,
                            std::span<const int> fieldOfColumn)
{
    if (row < 1 || row > MaxRows()) {
        qCWarning(lcGrid) << "row outside the grid" << row << objectName();
        return;
    }
    m_model->setRowFields(row, rowText, delimiter, fieldOfColumn);
    cellsStored(row, 1, row, MaxCols());
}

void SpreadGrid::setRowTexts(int row, const RowTexts& texts)
{
    if (row < 1 || row > MaxRows()) {
        qCWarning(lcGrid) << "row outside the grid" << row << objectName();
        return;
    }
    m_model->setRowTexts(row, texts);
    cellsStored(row, 1, row, MaxCols());
}

int SpreadGrid::appendRowText(const QString& rowText, QChar delimiter)
{
    // m_redraw decides whether the view hears of the new row now or when announceRows runs. The
    // row number comes from the model, so it needs no range check.
    const int row = m_model->appendRow(m_redraw);
    m_model->setRowText(row, rowText, delimiter, 1);
    cellsStored(row, 1, row, MaxCols());
    return row;
}

QString SpreadGrid::Value() const
{
    return cellValue(m_row, m_col);
}

QString SpreadGrid::cellValue(int row, int col) const
{
    const QString raw = rawText(row, col);
    // Header cells hold plain captions and are returned as stored, without asking for a cell type.
    if (row <= 0 || col <= 0)
        return raw;
    switch (cellType(row, col)) {
    case CellTypeFloat:
    case CellTypeInteger: {
        double v = 0;
        // Text that does not read as a number is returned unchanged, so a caller may get something
        // other than a number from a number cell.
        if (!parseNumber(raw, v))
            return raw;
        // QString::number writes a decimal point whatever the locale: 12.5 with two decimals gives
        // "12.50".
        const int places = cellType(row, col) == CellTypeInteger ? 0 : cellDecimals(row, col);
        return QString::number(v, 'f', places);
    }
    case CellTypeDate: {
        // One setting governs both reading the stored text and writing the value: 5 March 2024
        // comes out as "03052024" with the month first, otherwise as "20240305".
        const bool monthFirst = m_model->monthFirst(row, col);
        const QDate d = parseDate(raw, monthFirst);
        if (!d.isValid())
            return raw;
        return d.toString(monthFirst ? QStringLiteral("MMddyyyy") : QStringLiteral("yyyyMMdd"));
    }
    case CellTypePic:
        return maskValue(raw, cellPicMask(row, col));
    case CellTypeComboBox: {
        if (raw.isEmpty())
            return QString();
        // A text that is not in the list gives "-1", unlike an empty cell, which gives an empty
        // value. When an item occurs twice, the position of the first is returned.
        return QString::number(cellComboItems(row, col).indexOf(raw));
    }
    case CellTypeCheckBox:
        return isTicked(raw) ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return raw;
    }
}

void SpreadGrid::setValue(const QString& value)
{
    setCellValue(m_row, m_col, value);
}

void SpreadGrid::setCellValue(int row, int col, const QString& value)
{
    // The range is tested before the cell type is asked for. Header cells and cells outside the
    // grid fall through to SetText, which stores the caption or logs the warning.
    if (row >= 1 && col >= 1 && row <= MaxRows() && col <= MaxCols() &&
        cellType(row, col) == CellTypeComboBox) {
        // The position of the item; anything else empties the cell.
        bool ok = false;
        const int index = value.trimmed().toInt(&ok);
        const QStringList items = cellComboItems(row, col);
        // What is stored is the item's text, not its position. With three items, "2" stores the
        // third; "3", "-1" and "abc" empty the cell.
        storeText(row, col, ok && index >= 0 && index < items.size() ? items.at(index) : QString());
        return;
    }
    SetText(col, row, value);
}

// Compares stored texts, so committing an unchanged cell raises nothing. Change comes after the
// store, so a handler that reads the cell finds the new text.
void SpreadGrid::userSetText(int row, int col, const QString& text)
{
    if (rawText(row, col) == text)
        return;
    storeText(row, col, text);
    emit Change(col, row);
}

void SpreadGrid::clearText()
{
    const Span rows = rowSpan();
    const Span cols = colSpan();
    if (rows.first > rows.last || cols.first > cols.last)
        return;
    m_model->clearTexts(rows.first, rows.last, cols.first, cols.last);
    // notifyChanged leaves out row 0 and column 0, so a block that includes a header is reported
    // here. A position of -1 starts at 1 and leaves the headers' texts alone.
    if (rows.first == 0 || cols.first == 0)
        m_model->cellsChanged(rows.first, cols.first, rows.last, cols.last);
    m_pendingNotify = true;
    notifyChanged();
}

// --- Columns and rows -------------------------------------------------------------------

double SpreadGrid::charUnitWidth() const
{
    // The register's column widths were chosen for a screen font whose
    // character unit was wider than its digits: a location key "0000-01"
    // fills a column of 5.5. One unit is therefore a quarter wider than a digit.
    return 1.25 * QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0'));
}

// The cell's text margins on both sides and the grid line.
static int cellPadding(const QWidget* w)
{
    // With a style margin of 2 pixels this is 2 * (2 + 1) + 1 = 7.
    return 2 * (w->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1) + 1;
}

int SpreadGrid::widthInPixels(double width) const
{
    // Zero gets no padding either, otherwise a column of width 0 would still take up a few pixels.
    if (width <= 0)
        return 0;
    // With a digit 8 pixels wide, a unit is 10 pixels; 5.5 units and a padding of 7 make 55 + 7 =
    // 62.
    return qRound(width * charUnitWidth()) + cellPadding(this);
}

double SpreadGrid::widthInCharacters(int pixels) const
{
    const double unit = charUnitWidth();
    if (pixels <= 0 || unit <= 0)
        return 0;
    // Takes the padding off before dividing, so 62 pixels give 5.5 again. A column narrower than
    // its padding counts as 0.
    return std::max(pixels - cellPadding(this), 0) / unit;
}

void SpreadGrid::applyColWidth(int col)
{
    if (col < 0 || size_t(col) >= m_colWidth.size())
        return;
    const double width = m_colWidth[size_t(col)];
    // The row header is no section of the horizontal header, so its width is fixed on the vertical
    // header itself. A negative entry means no width was set, and the header keeps its own.
    if (col == 0) {
        if (width >= 0)
            verticalHeader()->setFixedWidth(widthInPixels(width));
        return;
    }
    // The header signals a resize from within resizeSection, so the flag is up exactly then and
    // marks the change as the grid's own, not the user's.
    m_settingWidth = true;
    horizontalHeader()->resizeSection(col - 1, widthInPixels(width));
    m_settingWidth = false;
}

double SpreadGrid::ColWidth(int col) const
{
    if (col < 0 || size_t(col) >= m_colWidth.size())
        return 0;
    // With no width set for the row header, the answer is measured from its present size on the
    // screen.
    if (col == 0 && m_colWidth[0] < 0)
        return widthInCharacters(verticalHeader()->width());
    return m_colWidth[size_t(col)];
}

void SpreadGrid::setColWidth(int col, double width)
{
    if (col < 0 || size_t(col) >= m_colWidth.size()) {
        qCWarning(lcGrid) << "column outside the grid" << col << objectName();
        return;
    }
    m_colWidth[size_t(col)] = std::max(width, 0.0);
    applyColWidth(col);
}

bool SpreadGrid::ColHidden() const
{
    if (m_col == 0)
        return !verticalHeader()->isVisible();
    return m_col >= 1 && m_col <= MaxCols() && isColumnHidden(m_col - 1);
}

void SpreadGrid::setColHidden(bool hidden)
{
    const Span cols = colSpan();
    for (int c = std::max(cols.first, 0); c <= cols.last; ++c) {
        if (c == 0)
            verticalHeader()->setVisible(!hidden);
        else
            setColumnHidden(c - 1, hidden);
    }
}

bool SpreadGrid::RowHidden() const
{
    if (m_row == 0)
        return !horizontalHeader()->isVisible();
    if (m_row < 1 || m_row > MaxRows())
        return false;
    // During a fill the view lags behind, so a state held by the model takes precedence; a
    // negative answer means none is held for this row.
    if (const int held = m_model->heldHidden(m_row); held >= 0)
        return held > 0;
    return isRowHidden(m_row - 1);
}

void SpreadGrid::setRowHidden(bool hidden)
{
    // While the grid fills, the model holds the rows and the view hears of
    // them once, at the end.
    if (m_redraw)
        announceRows();
    const Span rows = rowSpan();
    for (int r = std::max(rows.first, 0); r <= rows.last; ++r) {
        if (r == 0)
            horizontalHeader()->setVisible(!hidden);
        else if (!m_redraw)
            m_model->holdHidden(r, hidden);
        else
            QTableView::setRowHidden(r - 1, hidden);
    }
}

bool SpreadGrid::DisplayRowHeaders() const
{
    return !verticalHeader()->isHidden();
}

void SpreadGrid::setDisplayRowHeaders(bool show)
{
    verticalHeader()->setVisible(show);
}

bool SpreadGrid::DisplayColHeaders() const
{
    return !horizontalHeader()->isHidden();
}

void SpreadGrid::setDisplayColHeaders(bool show)
{
    horizontalHeader()->setVisible(show);
}

void SpreadGrid::setShadowColor(const QColor& colour)
{
    m_shadowColor = colour;
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
        // Starts from the grid's palette each time, so an invalid colour removes an earlier one.
        QPalette p = palette();
        if (colour.isValid()) {
            p.setColor(QPalette::Button, colour);
            p.setColor(QPalette::Window, colour);
        }
        h->setPalette(p);
    }
    viewport()->update();
}

int SpreadGrid::SortKey(int index) const
{
    return index >= 1 && size_t(index) <= m_sortKeys.size() ? m_sortKeys[size_t(index - 1)].first : 0;
}

// Setting key 3 first creates keys 1 and 2 without a column, and sortBlock stops at such a key, so
// they must be filled before key 3 counts. The pointer holds only until the keys grow again.
std::pair<int, int>* SpreadGrid::sortKeyAt(int index)
{
    if (index < 1)
        return nullptr;
    if (m_sortKeys.size() < size_t(index))
        m_sortKeys.resize(size_t(index), {0, SortKeyOrderNone});
    return &m_sortKeys[size_t(index - 1)];
}

void SpreadGrid::setSortKey(int index, int col)
{
    if (auto* key = sortKeyAt(index))
        key->first = col;
}

int SpreadGrid::SortKeyOrder(int index) const
{
    return index >= 1 && size_t(index) <= m_sortKeys.size() ? m_sortKeys[size_t(index - 1)].second
                                                            : int(SortKeyOrderNone);
}

void SpreadGrid::setSortKeyOrder(int index, int order)
{
    if (auto* key = sortKeyAt(index))
        key->second = order;
}

// The rows of the block (all rows with Row -1) move as whole records.
bool SpreadGrid::sortBlock()
{
    std::vector<SpreadModel::SortKey> keys;
    // The first key without a valid column or order ends the list, even when usable keys follow
    // it.
    for (const auto& [col, order] : m_sortKeys) {
        if (col < 1 || col > MaxCols() || (order != SortKeyOrderAscending && order != SortKeyOrderDescending))
            break;
        keys.push_back({col, order == SortKeyOrderDescending});
    }
    const bool was = m_blockMode;
    // Switched on briefly so that rowSpan takes Row2 into account whatever BlockMode says, then
    // put back as it was.
    m_blockMode = true;
    const Span rows = rowSpan();
    m_blockMode = was;
    if (keys.empty() || rows.first > rows.last)
        return true;
    // Typed text has to be stored while its row is still in its old place; after the sort it could
    // land in another record. The view then learns of held rows before they move.
    commitOpenEditor();
    announceRows();
    m_model->sortRows(std::max(rows.first, 1), rows.last, keys);
    return true;
}

// --- Pictures ---------------------------------------------------------------------------------

void SpreadGrid::setPicture(const QString& key, const QPixmap& picture)
{
    if (picture.isNull())
        m_pictures.remove(key);
    else
        m_pictures.insert(key, picture);
    viewport()->update();
}

void SpreadGrid::clearPictures()
{
    m_pictures.clear();
    viewport()->update();
}

// --- Actions --------------------------------------------------------------------------------

bool SpreadGrid::setAction(int action)
{
    // Cleared first, so a reason left by an earlier action is not taken for this one's.
    m_lastError.clear();
    switch (action) {
    case ActionActiveCell:
        return SetActiveCell(m_col, m_row);
    case ActionSelectBlock: {
        // The selection is built from model indexes, so rows still held back by a fill must be
        // announced first.
        announceRows();
        const Span rows = rowSpan();
        const Span cols = colSpan();
        const int r1 = std::max(rows.first, 1), c1 = std::max(cols.first, 1);
        // A block without ordinary cells is no error: the user's selection stays as it is.
        if (r1 > rows.last || c1 > cols.last)
            return true;
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
        if (m_operationMode >= OperationModeRow)
            flags |= QItemSelectionModel::Rows; // the row modes select whole rows
        selectionModel()->select(
            QItemSelection(model()->index(r1 - 1, c1 - 1), model()->index(rows.last - 1, cols.last - 1)),
            flags);
        return true;
    }
    case ActionClearText:
        clearText();
        return true;
    case ActionDeleteRow: {
        const Span rows = rowSpan();
        // Row -1 deletes nothing here, nor does a block that starts at the header row; both still
        // count as success.
        if (rows.all || rows.first < 1 || rows.first > rows.last)
            return true;
        commitOpenEditor();
        announceRows();
        // The second argument is a count: rows 3 to 5 give 5 - 3 + 1 = 3.
        m_model->deleteRows(rows.first, rows.last - rows.first + 1);
        return true;
    }
    case ActionSort:
        return sortBlock();
    case ActionPrint: {
        announceRows();
        GridPrintBlock block;
        if (m_print.type == PrintTypeCellRange) {
            // The print range is the block of Row, Col, Row2 and Col2 whether or not BlockMode is on.
            const bool was = m_blockMode;
            m_blockMode = true;
            const Span rows = rowSpan();
            const Span cols = colSpan();
            m_blockMode = was;
            block = {std::max(rows.first, 1), std::max(cols.first, 1), rows.last, cols.last};
        } else {
            block = {1, 1, MaxRows(), MaxCols()};
        }
        // Can only shrink the block: with text down to row 40, a block ending at row 100 ends at
        // 40. A grid without text gives 0, which leaves the block empty.
        if (m_print.useDataMax) {
            block.row2 = std::min(block.row2, DataRowCnt());
            block.col2 = std::min(block.col2, DataColCnt());
        }
        return printGrid(*this, block, &m_lastError);
    }
    default:
        break;
    }
    m_lastError = QStringLiteral("Óþekkt aðgerð %1").arg(action);
    return false;
}

// --- Repainting ---------------------------------------------------------------------------------

void SpreadGrid::setReDraw(bool on)
{
    // A repeated call does nothing, so a Fill opened inside another finds ReDraw off already and
    // leaves it to the outer one to switch it on.
    if (on == m_redraw)
        return;
    // Must change before notifyChanged runs, which returns early while it is false.
    m_redraw = on;
    if (!on) {
        setUpdatesEnabled(false);
        return;
    }
    m_model->squeezeRows();
    notifyChanged();
    // Comes last, so the view paints once, after the rows and cells have been brought up to date.
    setUpdatesEnabled(true);
}

// Uses the grid's own position, so afterwards Row, Col, Row2 and Col2 span the whole grid and
// BlockMode is off, whatever they were before. BlockMode has to be on for setLock, or just cell
// (1, 1) would be meant.
void SpreadGrid::lockAllCells()
{
    setOperationMode(OperationModeNormal);
    setRow(1);
    setRow2(MaxRows());
    setCol(1);
    setCol2(MaxCols());
    setBlockMode(true);
    setLock(true);
    setBlockMode(false);
}

} // namespace grid
