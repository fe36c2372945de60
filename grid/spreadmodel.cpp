/*
 * Serves a grid's cells and header captions to Qt's views by role, and keeps the view in step when
 * rows or columns come, go or change order. Two row counts run side by side: rows(), what the
 * store holds, and m_announced, what rowCount() reports, which may lag behind but does not exceed
 * it. Changes the view can see are made between Qt's begin and end calls, with the store and
 * m_announced both updated before the end call. Looks are not stored per cell: data() and
 * headerData() resolve each attribute through effective(). Grid positions count from 1, with 0 for
 * the headers, while the view's indexes count from 0, so the conversions happen at this border.
 */
#include "grid/spreadmodel.h"

#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"

#include <QBrush>

#include <algorithm>

namespace grid {

namespace {

using Grid = SpreadGrid;

} // namespace

SpreadModel::SpreadModel(QObject* parent) : QAbstractTableModel(parent)
{
    // Column levels are indexed by column number with 0 for the row-header column, so the vector
    // holds cols() + 1 entries, one even when there are no columns.
    m_colLevels.resize(1);
}

SpreadModel::~SpreadModel() = default;

// --- Size --------------------------------------------------------------------------

void SpreadModel::setRows(int rows, bool announce)
{
    rows = std::max(rows, 0);
    // An equal count comes this way too, so asking for the present size with announce set still
    // tells the view of rows that were added quietly before.
    if (rows >= this->rows()) {
        m_texts.setRows(rows);
        if (announce)
            announceRows();
        return;
    }
    // Only rows the view has heard of may be reported as removed. With 100 rows of which 60 are
    // announced, shrinking to 80 tells the view nothing, and shrinking to 40 removes its rows 40
    // to 59.
    const bool seen = rows < m_announced;
    if (seen)
        beginRemoveRows({}, rows, m_announced - 1);
    m_texts.setRows(rows);
    if (seen) {
        // Views ask rowCount() again while endRemoveRows() runs, so the new count must be in place
        // before it.
        m_announced = rows;
        endRemoveRows();
    }
    clampRowLimits(rows);
}

void SpreadModel::removeRow(int row)
{
    if (row < 1 || row > rows())
        return;
    // Formats given to a run of rows become each row's own, so they move up with it.
    spreadOverRows(row, rows());
    const bool shown = row <= m_announced;
    if (shown)
        beginRemoveRows({}, row - 1, row - 1);
    m_texts.removeRows(row, row);
    if (shown)
        --m_announced;
    // The limits are settled before endRemoveRows(), as the view may ask for formats as soon as it
    // is called.
    clampRowLimits(rows());
    if (shown)
        endRemoveRows();
}

void SpreadModel::insertRow(int row)
{
    if (row < 1 || row > rows() + 1)
        return;
    // Formats given to a run of rows become each row's own, so they move down with it.
    spreadOverRows(row, rows() + 1);
    // A row put in among the unannounced ones stays unannounced. With 10 rows and 6 announced, an
    // insert at 8 is silent and announceRows() later reports view rows 6 to 10; with all 10
    // announced, an insert at 11 is reported at once.
    const bool shown = row <= m_announced || m_announced == rows(); // the view knows of the rows around it
    if (shown)
        beginInsertRows({}, row - 1, row - 1);
    m_texts.insertRow(row);
    if (shown)
        ++m_announced;
    if (shown)
        endInsertRows();
}

int SpreadModel::appendRow(bool announce)
{
    setRows(rows() + 1, announce);
    return rows();
}

void SpreadModel::deleteRows(int first, int count)
{
    first = std::max(first, 1);
    const int last = std::min(first + count - 1, rows());
    if (last < first)
        return;
    const int gone = last - first + 1;
    // With 10 rows and 5 announced, deleting 3 rows from row 4 gives last 6, gone 3 and seen 2:
    // the view loses its rows 3 and 4 and m_announced drops to 3. Zero or less means that the
    // block lies wholly past the announced rows.
    const int seen = std::min(last, m_announced) - first + 1; // rows the view knows of
    if (seen > 0)
        beginRemoveRows({}, first - 1, first + seen - 2);
    m_texts.removeRows(first, last);
    if (seen > 0)
        m_announced -= seen;
    // Blocks that covered rows 1..R cover the same rows that are left.
    auto shift = [first, last, gone](std::vector<LevelEntry>& level) {
        // With rows 4 to 6 deleted, a limit of 10 becomes 7, a limit of 5 or 6 becomes 3, and a
        // limit of 2 stays. Unlimited entries must keep their mark, as lowering it would turn them
        // into ordinary limits that later rows fall outside.
        for (LevelEntry& e : level)
            if (e.rowLimit != Unlimited && e.rowLimit >= first)
                e.rowLimit = e.rowLimit > last ? e.rowLimit - gone : first - 1;
        // A limit reaches 0 when the deletion starts at row 1 and takes every row the entry
        // covered.
        std::erase_if(level, [](const LevelEntry& e) { return e.rowLimit < 1; });
    };
    shift(m_sheet);
    for (auto& level : m_colLevels)
        shift(level);
    if (seen > 0)
        endRemoveRows();
}

void SpreadModel::announceRows()
{
    if (m_announced >= rows())
        return;
    // The rows are already in the store; only the count the view sees has to grow.
    beginInsertRows({}, m_announced, rows() - 1);
    m_announced = rows();
    endInsertRows();
}

void SpreadModel::setCols(int cols)
{
    cols = std::max(cols, 0);
    const int old = this->cols();
    if (cols == old)
        return;
    if (cols < old) {
        beginRemoveColumns({}, cols, old - 1);
        m_texts.setCols(cols);
        m_texts.forEachFormats([cols](RowFormatsPtr& formats) {
            // Entries beyond the last column must go, or a column added later under the same
            // number would take up the formats of the one removed.
            std::erase_if(formats->cells, [cols](const CellEntry& e) { return e.col > cols; });
            dropEmptyFormats(formats);
        });
        m_colLevels.resize(size_t(cols) + 1);
        clampColLimits(cols);
        endRemoveColumns();
        return;
    }
    beginInsertColumns({}, old, cols - 1);
    m_texts.setCols(cols);
    m_colLevels.resize(size_t(cols) + 1);
    endInsertColumns();
}

void SpreadModel::setRowTexts(int row, const RowTexts& texts)
{
    if (row < 1 || row > rows() || cols() == 0)
        return;
    m_texts.setRowTexts(row, texts);
    if (texts.foreColor().isValid())
        setFilledRowColour(row, AttrFore, texts.foreColor());
    if (texts.backColor().isValid())
        setFilledRowColour(row, AttrBack, texts.backColor());
    // Columns count from 1, so a run whose first column is 0 was not given.
    if (texts.bold().first > 0)
        setFilledRun(row, AttrBold, texts.bold());
    if (texts.hAlign().first > 0)
        setFilledRun(row, AttrHAlign, texts.hAlign());
}

// --- Sorting ---------------------------------------------------------------------------

namespace {

// A cell as a sort key: empty cells first, then numbers (or dates) by value,
// then other texts by their characters.
struct KeyCell {
    // 0 is an empty cell, 1 a number or date held in `number`, 2 any other text.
    int rank = 0;
    double number = 0;
    QAnyStringView text;
};

// Two empty cells fall through to the text comparison, where they compare equal.
int compareKeys(const KeyCell& a, const KeyCell& b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank ? -1 : 1;
    if (a.rank == 1)
        return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    return QAnyStringView::compare(a.text, b.text);
}

} // namespace

void SpreadModel::sortRows(int first, int last, const std::vector<SortKey>& keys)
{
    first = std::max(first, 1);
    last = std::min(last, rows());
    if (last <= first || keys.empty())
        return;
    const int count = last - first + 1;
    const size_t nKeys = keys.size();
    // Each key is read and parsed once here, not at every comparison. The table is flat: with 2
    // keys, the second key of the fourth row is at 3 * 2 + 1 = 7.
    std::vector<KeyCell> cells(size_t(count) * nKeys);
    for (int i = 0; i < count; ++i) {
        for (size_t k = 0; k < nKeys; ++k) {
            KeyCell& cell = cells[size_t(i) * nKeys + k];
            const int row = first + i;
            const int col = keys[k].col;
            cell.text = cellView(row, col);
            if (cell.text.isEmpty())
                continue;
            // Text is the starting assumption: a number or date cell whose content does not parse
            // keeps this rank and sorts among the texts.
            cell.rank = 2;
            const int type = cellType(row, col);
            if (isNumberType(type)) {
                if (parseNumber(cell.text.toString(), cell.number))
                    cell.rank = 1;
            } else if (type == Grid::CellTypeDate) {
                if (const QDate d = parseDate(cell.text.toString(), monthFirst(row, col)); d.isValid()) {
                    cell.number = double(d.toJulianDay());
                    cell.rank = 1;
                }
            }
        }
    }
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t k = 0; k < nKeys; ++k) {
            const int c = compareKeys(cells[size_t(a) * nKeys + k], cells[size_t(b) * nKeys + k]);
            // Descending turns the ranks round as well: texts come first, then numbers, and empty
            // cells last.
            if (c != 0)
                return keys[k].descending ? c > 0 : c < 0;
        }
        return false;
    });

    // Formats that cover a run of rows must belong to the rows themselves before the reorder, or
    // they would stay in place while the records move.
    spreadOverRows(first, last);
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The sort keys view their characters without owning them, so all comparing is finished before
    // the store is rearranged.
    m_texts.reorder(first, order);
    std::vector<int> newRow(static_cast<size_t>(count));
    // `order` gives the old offset for each new place; this is its inverse. Rows 5 to 7 with keys
    // 30, 10, 20 give order 1, 2, 0 and newRow 7, 5, 6, so an index on row 5 moves to row 7.
    for (int i = 0; i < count; ++i)
        newRow[size_t(order[size_t(i)])] = first + i;
    // The view's current cell, selection and hidden rows follow their records.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from) {
        const int row = index.row() + 1;
        to.append(row >= first && row <= last ? this->index(newRow[size_t(row - first)] - 1, index.column())
                                              : index);
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// --- QAbstractTableModel ---------------------------------------------------------------

int SpreadModel::rowCount(const QModelIndex& parent) const
{
    // The announced count, not rows(): Qt requires that the count changes only between begin and
    // end calls. A cell has no children, hence 0 under a valid parent.
    return parent.isValid() ? 0 : m_announced;
}

int SpreadModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cols();
}

QVariant SpreadModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row() + 1;
    const int col = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
        switch (const int type = cellType(row, col)) {
        case Grid::CellTypeCheckBox: { // its caption beside the box, if it has one
            const QString caption = toItems(effective(AttrCheckText, row, col)).value(0);
            return caption.isEmpty() ? QVariant() : QVariant(caption);
        }
        case Grid::CellTypePicture: // the delegate draws the picture
        case Grid::CellTypeButton:  // and the button
            return {};
        default:
            return shownText(row, col, type);
        }
    case Qt::EditRole:
        // The editor gets the stored text, while the display role gives it as shownText() forms it
        // for the cell's type.
        return text(row, col);
    case Qt::CheckStateRole:
        // An invalid value, unlike Qt::Unchecked, keeps a delegate from drawing a tick box in
        // other cells.
        if (cellType(row, col) != Grid::CellTypeCheckBox)
            return {};
        return isTicked(text(row, col)) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return int(alignment(row, col));
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
        return brush(role, row, col);
    case Qt::FontRole: {
        const bool bold = toBool(effective(AttrBold, row, col));
        const bool italic = toBool(effective(AttrItalic, row, col));
        return bold || italic ? QVariant(cellFont(bold, italic)) : QVariant();
    }
    default:
        return {};
    }
}

// Only the weight and the slant are given: the view's own font supplies the rest.
QFont SpreadModel::cellFont(bool bold, bool italic)
{
    QFont font;
    // The setters are called only for true: setBold(false) would count as a set attribute and
    // override a bold font of the view.
    if (bold)
        font.setBold(true);
    if (italic)
        font.setItalic(true);
    return font;
}

// The text or background colour of a cell as the view takes it; none when not set.
QVariant SpreadModel::brush(int role, int row, int col) const
{
    const QColor c = toColour(effective(role == Qt::ForegroundRole ? AttrFore : AttrBack, row, col));
    return c.isValid() ? QVariant(QBrush(c)) : QVariant();
}

QVariant SpreadModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const int row = orientation == Qt::Horizontal ? 0 : section + 1;
    const int col = orientation == Qt::Horizontal ? section + 1 : 0;
    switch (role) {
    case Qt::DisplayRole:
        // An uncaptioned section gives its number as an int, 1 for section 0.
        return headerTextSet(row, col) ? QVariant(text(row, col)) : QVariant(section + 1);
    case Qt::TextAlignmentRole: {
        const int align = headerAlignment(section, orientation);
        return align < 0 ? QVariant() : QVariant(align);
    }
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
        return brush(role, row, col);
    default:
        return {};
    }
}

// SpreadHeader also uses this result in the key of its kept sizes, so anything about alignment or
// wrapping that alters a caption's size has to show in the number returned.
int SpreadModel::headerAlignment(int section, Qt::Orientation orientation) const
{
    const int row = orientation == Qt::Horizontal ? 0 : section + 1;
    const int col = orientation == Qt::Horizontal ? section + 1 : 0;
    // A header cell nobody gave a text or an alignment keeps the header's own.
    const bool wrap = toBool(effective(AttrWrap, row, col));
    if (!headerTextSet(row, col) && !wrap && toInt(effective(AttrHAlign, row, col)) < 0)
        return -1;
    return int(alignment(row, col)) | (wrap ? int(Qt::TextWordWrap) : 0);
}

Qt::ItemFlags SpreadModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Whether a cell may be edited the grid decides when an edit begins.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// Takes grid positions, clips them to what the view knows and splits them into up to three
// signals. With 4 rows announced and 10 columns, the block from row 0, column 2 to row 5, column 3
// reports header sections 1 to 2 and the cells from (0, 1) to (3, 2).
void SpreadModel::cellsChanged(int rowFirst, int colFirst, int rowLast, int colLast)
{
    if (rowFirst <= 0 && colLast >= 1 && colFirst <= cols())
        emit headerDataChanged(Qt::Horizontal, std::max(colFirst, 1) - 1, std::min(colLast, cols()) - 1);
    if (colFirst <= 0 && rowLast >= 1 && m_announced > 0)
        emit headerDataChanged(Qt::Vertical, std::max(rowFirst, 1) - 1, std::min(rowLast, m_announced) - 1);
    const int r1 = std::max(rowFirst, 1), r2 = std::min(rowLast, m_announced);
    const int c1 = std::max(colFirst, 1), c2 = std::min(colLast, cols());
    if (r1 <= r2 && c1 <= c2)
        emit dataChanged(index(r1 - 1, c1 - 1), index(r2 - 1, c2 - 1));
}

void SpreadModel::allChanged()
{
    // Starting at 0, 0 takes in both headers along with the cells.
    cellsChanged(0, 0, m_announced, cols());
}

} // namespace grid
