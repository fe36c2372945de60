/*
 * Builds a spreadsheet-like grid on QTableWidget, addressed from 1, with row 0 and column 0 as the
 * headers and -1 for a whole row or column range. Callers set a current cell or block and then
 * read or set its text and format. A format is looked up in the cell, then its row or column, then
 * the sheet, then the defaults; drawing, editing and header items share that lookup. User edits
 * run from the delegate through userSetText, which emits Change. While ReDraw is off, cell changes
 * gather and reach the view in one go. Moves of the active cell ask LeaveCell first.
 */
#include "core/spreadgrid.h"

#include "core/gridprint.h"
#include "core/mainlink.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

#include <limits>

namespace core {

Q_LOGGING_CATEGORY(lcGrid, "korvale.grid")

QColor QBColor(int colour)
{
    // The index is made of bits: 1 is blue, 2 green, 4 red, and 8 the bright form, so 12 is bright
    // red. The exceptions are 7 and 8, the light and the dark grey.
    static const QRgb palette[16] = {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255),
    };
    // An invalid colour is what the formats read as "none set", so a wrong index falls back to the
    // palette colour instead of black.
    if (colour < 0 || colour > 15)
        return QColor();
    return QColor(palette[colour]);
}

// ---------------------------------------------------------------------------
// Formats

struct SpreadGrid::Format {
    // One bit per Attr tells which fields were set. A field without its bit means nothing: min
    // starts as 0 here, while an unset minimum is -1e15. Ask has() before get().
    quint32 mask = 0;
    bool lock = false;
    bool wrap = false;
    bool shadow = false;
    qint8 cellType = CellTypeEdit;
    qint8 hAlign = -1;
    qint8 vAlign = TypeVAlignCenter;
    qint8 decimals = 2;
    int maxLen = 0;
    QColor fore;
    QColor back;
    double min = 0;
    double max = 0;
    QStringList combo;

    bool has(Attr a) const { return mask & (1u << a); }
    void clear(Attr a)
    {
        // Dropping the bit is enough to make the setting fall through to the next level; the old
        // value may stay, and just the list is emptied.
        mask &= ~(1u << a);
        if (a == AttrCombo)
            combo.clear();
    }
    QVariant get(Attr a) const
    {
        switch (a) {
        case AttrLock:
            return lock;
        case AttrCellType:
            return int(cellType);
        case AttrFore:
            return fore;
        case AttrBack:
            return back;
        case AttrHAlign:
            return int(hAlign);
        case AttrVAlign:
            return int(vAlign);
        case AttrWrap:
            return wrap;
        case AttrShadow:
            return shadow;
        case AttrMaxLen:
            return maxLen;
        case AttrDecimals:
            return int(decimals);
        case AttrMin:
            return min;
        case AttrMax:
            return max;
        case AttrCombo:
            return combo;
        case AttrCount:
            break;
        }
        return QVariant();
    }
    void set(Attr a, const QVariant& v)
    {
        // The bit is set even for a value equal to the default, so unlocking a single cell holds
        // against a locked row.
        mask |= 1u << a;
        switch (a) {
        case AttrLock:
            lock = v.toBool();
            break;
        case AttrCellType:
            // Held in one signed byte, as the alignments are, so the codes must lie within -128 to
            // 127.
            cellType = qint8(v.toInt());
            break;
        case AttrFore:
            fore = v.value<QColor>();
            break;
        case AttrBack:
            back = v.value<QColor>();
            break;
        case AttrHAlign:
            hAlign = qint8(v.toInt());
            break;
        case AttrVAlign:
            vAlign = qint8(v.toInt());
            break;
        case AttrWrap:
            wrap = v.toBool();
            break;
        case AttrShadow:
            shadow = v.toBool();
            break;
        case AttrMaxLen:
            maxLen = v.toInt();
            break;
        case AttrDecimals:
            // Brought into 0 to 15: 20 becomes 15 and -1 becomes 0.
            decimals = qint8(qBound(0, v.toInt(), 15));
            break;
        case AttrMin:
            min = v.toDouble();
            break;
        case AttrMax:
            max = v.toDouble();
            break;
        case AttrCombo:
            combo = v.toStringList();
            break;
        case AttrCount:
            break;
        }
    }
};

// A whole row, a whole column or the sheet: each setting carries the time it
// was made, so that the later of a row's and a column's setting wins.
struct SpreadGrid::Level {
    Format f;
    // Taken from the grid's running m_stamp. An entry counts only while `f` has the same setting,
    // so clearing a setting need not touch its stamp.
    std::array<quint64, AttrCount> stamp{};
};

namespace {

// The last step of the lookup. A header differs from a cell in its type alone. The -1 for the
// horizontal alignment means "not chosen": cellAlignment and TypeHAlign then decide by header and
// cell type.
QVariant defaultValue(SpreadGrid::Attr a, bool header)
{
    switch (a) {
    case SpreadGrid::AttrLock:
        return false;
    case SpreadGrid::AttrCellType:
        return int(header ? SpreadGrid::CellTypeStaticText : SpreadGrid::CellTypeEdit);
    case SpreadGrid::AttrFore:
        return QColor();
    case SpreadGrid::AttrBack:
        return QColor();
    case SpreadGrid::AttrHAlign:
        return -1;
    case SpreadGrid::AttrVAlign:
        return int(SpreadGrid::TypeVAlignCenter);
    case SpreadGrid::AttrWrap:
        return false;
    case SpreadGrid::AttrShadow:
        return false;
    case SpreadGrid::AttrMaxLen:
        return 0;
    case SpreadGrid::AttrDecimals:
        return 2;
    case SpreadGrid::AttrMin:
        return -1e15;
    case SpreadGrid::AttrMax:
        return 1e15;
    case SpreadGrid::AttrCombo:
        return QStringList();
    case SpreadGrid::AttrCount:
        break;
    }
    return QVariant();
}

// "1.234,5" is read as 1234.5, but "1.234" has no comma and is read as 1.234. Two commas become
// two points and are refused. Empty text returns false and leaves `value` alone.
bool parseNumber(const QString& text, double& value)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    if (s.contains(QLatin1Char(','))) {
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    value = s.toDouble(&ok);
    return ok;
}

// Eight digits are read as year, month and day; "5.3.2024" is 5 March 2024. A day that does not
// exist, such as 31.2.2024, gives an invalid date, so callers test isValid().
QDate parseDate(const QString& text)
{
    const QString s = text.trimmed();
    if (s.size() == 8 && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); }))
        return QDate::fromString(s, QStringLiteral("yyyyMMdd"));
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})[.\\-/](\\d{1,2})[.\\-/](\\d{4})$"));
    const QRegularExpressionMatch m = re.match(s);
    if (!m.hasMatch())
        return QDate();
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

bool isNumberType(int type)
{
    return type == SpreadGrid::CellTypeFloat || type == SpreadGrid::CellTypeInteger;
}

// Everything else, such as an empty text, "0" or "2", counts as not ticked.
bool isTicked(const QString& raw)
{
    const QString s = raw.trimmed();
    return s == QLatin1String("1") || s == QLatin1String("-1") ||
           s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Every item of the grid is one of these: its own format lives with it, so it
// moves with its row. Header items also answer the header's alignment and
// colours from the grid's formats.
class SpreadItem : public QTableWidgetItem {
public:
    // The type number is what lets asSpreadItem cast without a dynamic check; no other item class
    // in the grid may use it.
    static constexpr int ItemType = QTableWidgetItem::UserType + 17;
    enum Header { NoHeader, ColumnHeader, RowHeader };

    SpreadItem() : QTableWidgetItem(ItemType) {}
    explicit SpreadItem(const QString& text) : QTableWidgetItem(text, ItemType) {}

    // QTableWidget clones the prototype when it makes an item itself, so without this such items
    // would be plain ones with no room for a format. The format is copied, not shared: changing
    // the copy leaves the original alone.
    QTableWidgetItem* clone() const override
    {
        auto* copy = new SpreadItem;
        static_cast<QTableWidgetItem&>(*copy) = *this;
        copy->header = header;
        copy->section = section;
        copy->grid = grid;
        if (fmt)
            copy->fmt = std::make_unique<SpreadGrid::Format>(*fmt);
        return copy;
    }

    // Header items work out alignment and colours from the grid's formats when asked, so a format
    // change needs no update of the items. Cell items, and header items not yet tied to a grid,
    // answer as plain items do.
    QVariant data(int role) const override
    {
        if (header == NoHeader || !grid)
            return QTableWidgetItem::data(role);
        const int row = header == ColumnHeader ? 0 : section + 1;
        const int col = header == ColumnHeader ? section + 1 : 0;
        switch (role) {
        case Qt::DisplayRole: {
            // A header without a text shows its number counted from 1. One whose text was set to
            // an empty string stays blank, because the stored value is still valid.
            const QVariant v = QTableWidgetItem::data(role);
            return v.isValid() ? v : QVariant(section + 1);
        }
        case Qt::TextAlignmentRole: {
            int align = int(grid->cellAlignment(row, col));
            if (grid->cellWordWrap(row, col))
                align |= Qt::TextWordWrap;
            return align;
        }
        case Qt::ForegroundRole: {
            const QColor c = grid->cellForeColor(row, col);
            return c.isValid() ? QVariant(QBrush(c)) : QVariant();
        }
        case Qt::BackgroundRole: {
            const QColor c = grid->cellBackColor(row, col);
            return c.isValid() ? QVariant(QBrush(c)) : QVariant();
        }
        default:
            return QTableWidgetItem::data(role);
        }
    }

    // Null until the cell gets a setting of its own; cellFormat hands this null on, and
    // effective() then looks at the row and column.
    std::unique_ptr<SpreadGrid::Format> fmt;
    Header header = NoHeader;
    // Counted from 0 and set once in ensureItem, with `header` and `grid`; data() adds 1 to reach
    // the grid's own numbering. The grid pointer is not owned.
    int section = 0;
    const SpreadGrid* grid = nullptr;
};

namespace {

SpreadItem* asSpreadItem(QTableWidgetItem* item)
{
    // Null for a missing item and for a plain QTableWidgetItem; ensureItem uses that to know when
    // it must make or replace one.
    return item && item->type() == SpreadItem::ItemType ? static_cast<SpreadItem*>(item) : nullptr;
}

} // namespace

// Refuses a move of the active cell that the window's LeaveCell cancels.
// The mouse and the keyboard ask before they change the selection; this
// catches every other move.
class SpreadSelectionModel : public QItemSelectionModel {
public:
    SpreadSelectionModel(SpreadGrid* grid, QAbstractItemModel* model)
        : QItemSelectionModel(model, grid), m_grid(grid)
    {
    }

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        const QModelIndex current = currentIndex();
        // The first cell to become active, and a move to no cell, are not asked about, as there is
        // no pair of cells to name in LeaveCell.
        if (index.isValid() && current.isValid() && index != current) {
            // A move already granted to the mouse or keyboard passes without a second LeaveCell.
            // The grant is used up at once, so the next move is asked about again.
            if (m_grid->m_moveApproved && m_grid->m_approvedMove == index)
                m_grid->m_moveApproved = false;
            else if (!m_grid->askLeaveCell(current, index))
                return;
        }
        QItemSelectionModel::setCurrentIndex(index, command);
    }

private:
    SpreadGrid* m_grid;
};

// Draws each cell by its kind and gives it the editor of its kind.
class SpreadDelegate : public QStyledItemDelegate {
public:
    explicit SpreadDelegate(SpreadGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class fills the option from the item first; text, alignment and colours are
        // then replaced by what the grid's formats say, so this call must stay first.
        QStyledItemDelegate::initStyleOption(option, index);
        const int row = index.row() + 1;
        const int col = index.column() + 1;
        const int type = m_grid->cellType(row, col);
        option->displayAlignment = m_grid->cellAlignment(row, col);
        // A check box cell shows its tick alone: the stored "0" or "1" is taken out of the text.
        if (type == SpreadGrid::CellTypeCheckBox) {
            option->features |= QStyleOptionViewItem::HasCheckIndicator;
            option->checkState = isTicked(m_grid->rawText(row, col)) ? Qt::Checked : Qt::Unchecked;
            option->text.clear();
        } else {
            option->text = m_grid->cellText(row, col);
        }
        if (m_grid->cellWordWrap(row, col))
            option->features |= QStyleOptionViewItem::WrapText;
        else
            option->features &= ~QStyleOptionViewItem::WrapText;
        const QColor fore = m_grid->cellForeColor(row, col);
        if (fore.isValid())
            option->palette.setColor(QPalette::Text, fore);
        const QColor back = m_grid->cellBackColor(row, col);
        // A background colour goes before the shadow. A shadowed cell without one takes the grid's
        // shadow colour, or the palette's button colour when none is set.
        if (back.isValid()) {
            option->backgroundBrush = back;
        } else if (m_grid->cellShadow(row, col)) {
            const QColor shadow = m_grid->ShadowColor();
            option->backgroundBrush = shadow.isValid() ? shadow : option->palette.color(QPalette::Button);
        }
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        const int row = index.row() + 1;
        const int col = index.column() + 1;
        const int type = m_grid->cellType(row, col);
        switch (type) {
        case SpreadGrid::CellTypeStaticText:
        case SpreadGrid::CellTypeCheckBox:
            // No editor opens for these kinds; a check box is switched in editorEvent instead.
            return nullptr;
        case SpreadGrid::CellTypeComboBox: {
            auto* box = new QComboBox(parent);
            box->addItems(m_grid->cellComboItems(row, col));
            // A choice is stored at once instead of when the box loses the focus. The casts are
            // needed because createEditor is const and the two signals are not.
            connect(box, &QComboBox::activated, this, [this, box] {
                emit const_cast<SpreadDelegate*>(this)->commitData(box);
                emit const_cast<SpreadDelegate*>(this)->closeEditor(box);
            });
            return box;
        }
        default:
            break;
        }
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        if (type == SpreadGrid::CellTypeFloat || type == SpreadGrid::CellTypeInteger) {
            const int places = type == SpreadGrid::CellTypeInteger ? 0 : m_grid->cellDecimals(row, col);
            // With 2 places "-12,34" and "12." can be typed but "12,345" cannot, and with 0 places
            // just digits and a leading minus. Thousands separators cannot be typed, and the
            // limits are checked later, in setModelData.
            const QString pattern = places > 0 ? QStringLiteral("^-?\\d*([.,]\\d{0,%1})?$").arg(places)
                                               : QStringLiteral("^-?\\d*$");
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), line));
        } else if (type == SpreadGrid::CellTypeDate) {
            line->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("^[0-9.\\-/]{0,10}$")), line));
        } else {
            // 0 means no limit.
            const int maxLen = m_grid->cellMaxEditLen(row, col);
            if (maxLen > 0)
                line->setMaxLength(maxLen);
        }
        return line;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const int row = index.row() + 1;
        const int col = index.column() + 1;
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // A stored text that is not in the list gives index -1, and the box opens with nothing
            // chosen.
            box->setCurrentIndex(box->findText(m_grid->rawText(row, col)));
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(m_grid->cellText(row, col));
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        const int row = index.row() + 1;
        const int col = index.column() + 1;
        const int type = m_grid->cellType(row, col);
        QString text;
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            text = box->currentText();
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            text = line->text();
            // Compares with the shown text, the same one setEditorData put in. Without this, a
            // stored "1,239" shown as "1,24" would lose its third decimal just by being opened.
            if (line->text() == m_grid->cellText(row, col))
                return; // opened and left without a change
            // Empty text skips the number and date checks, so the user can clear such a cell. The
            // limits themselves are allowed values, and a refused number leaves the old text in
            // the cell after a beep.
            if (isNumberType(type) && !text.trimmed().isEmpty()) {
                double v = 0;
                if (!parseNumber(text, v) || v < m_grid->cellNumberMin(row, col) ||
                    v > m_grid->cellNumberMax(row, col)) {
                    beep();
                    return;
                }
            } else if (type == SpreadGrid::CellTypeDate && !text.trimmed().isEmpty()) {
                const QDate d = parseDate(text);
                if (!d.isValid()) {
                    beep();
                    return;
                }
                // Dates are stored in one form however they were typed: "5.3.2024" becomes
                // "05.03.2024".
                text = d.toString(QStringLiteral("dd.MM.yyyy"));
            }
        } else {
            return;
        }
        m_grid->userSetText(row, col, text);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        const int row = index.row() + 1;
        const int col = index.column() + 1;
        // Returning false leaves the event to the view's normal handling, so clicks still select
        // locked check boxes.
        if (m_grid->cellType(row, col) != SpreadGrid::CellTypeCheckBox || !m_grid->cellEditable(row, col))
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() != Qt::LeftButton)
                return false;
            // The option passed in may lack the check mark feature, so it is filled again;
            // otherwise the style could not place the box that the click is tested against.
            QStyleOptionViewItem opt(option);
            initStyleOption(&opt, index);
            const QWidget* widget = option.widget;
            QStyle* style = widget ? widget->style() : QApplication::style();
            const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
            if (!box.contains(me->position().toPoint()))
                return false;
            // Press and double-click inside the box are taken but change nothing; the tick turns
            // on release. A double-click has two releases and so ends where it began.
            if (event->type() != QEvent::MouseButtonRelease)
                return true;
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Space && key != Qt::Key_Select)
                return false;
            break;
        }
        default:
            return false;
        }
        // Stored as "0" or "1" whatever form was there: "-1" becomes "0", and an empty cell
        // becomes "1".
        m_grid->userSetText(row, col,
                            isTicked(m_grid->rawText(row, col)) ? QStringLiteral("0") : QStringLiteral("1"));
        return true;
    }

private:
    SpreadGrid* m_grid;
};

// ---------------------------------------------------------------------------

SpreadGrid::SpreadGrid(QWidget* parent) : QTableWidget(parent)
{
    init(0, 0);
}

SpreadGrid::SpreadGrid(int maxRows, int maxCols, QWidget* parent) : QTableWidget(parent)
{
    init(maxRows, maxCols);
}

// Defined here because the members own Level objects, and Level is a complete type only in this
// source.
SpreadGrid::~SpreadGrid() = default;

void SpreadGrid::init(int maxRows, int maxCols)
{
    // Must come first: the format lookup reads m_sheet without testing it for null.
    m_sheet = std::make_unique<Level>();
    setItemPrototype(new SpreadItem);
    setItemDelegate(new SpreadDelegate(this));
    // Qt does not delete the selection model it gives up, so the old one is kept by hand and
    // deleted after the new one is in place.
    QItemSelectionModel* old = selectionModel();
    setSelectionModel(new SpreadSelectionModel(this, model()));
    delete old;
    setSortingEnabled(false);
    setWordWrap(false);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Entry 0 of the three lists belongs to the headers. A width of -1 there means that the row
    // header keeps its natural width.
    m_colWidth.assign(1, -1);
    m_colLevels.resize(1);
    m_rowLevels.resize(1);
    applyOperationMode();

    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { emit Click(i.column() + 1, i.row() + 1); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { emit DblClick(i.column() + 1, i.row() + 1); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) { emit Click(s + 1, 0); });
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int s) { emit DblClick(s + 1, 0); });
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int s) { emit Click(0, s + 1); });
    connect(verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int s) { emit DblClick(0, s + 1); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int s, int, int size) {
        // A width the user dragged is kept in character units.
        if (m_settingWidth || s + 1 >= int(m_colWidth.size()))
            return;
        const double unit = charUnitWidth();
        // With a unit of 8 pixels, a column dragged to 100 pixels is kept as 12.5.
        if (unit > 0)
            m_colWidth[s + 1] = size / unit;
    });

    // Comes last, as both calls resize the lists prepared above and setMaxCols sets section
    // widths.
    setMaxCols(maxCols);
    setMaxRows(maxRows);
}

// --- Size --------------------------------------------------------------------

void SpreadGrid::setMaxRows(int rows)
{
    rows = std::max(rows, 0);
    setRowCount(rows);
    // One more than the rows, since entry 0 is the column headings. Making the grid smaller drops
    // the settings of the rows cut off; they do not return when it grows again.
    m_rowLevels.resize(size_t(rows) + 1);
}

void SpreadGrid::setMaxCols(int cols)
{
    cols = std::max(cols, 0);
    // Taken before the change, so that just the added columns are sized below; they start at 9
    // units, and the earlier ones keep their width.
    const int old = columnCount();
    setColumnCount(cols);
    m_colLevels.resize(size_t(cols) + 1);
    m_colWidth.resize(size_t(cols) + 1, 9.0);
    for (int c = old + 1; c <= cols; ++c)
        applyColWidth(c);
}

int SpreadGrid::DataRowCnt() const
{
    // Searches from the bottom and stops at the first row with a text, so empty rows between
    // filled ones are counted. With texts in rows 1 and 4 the answer is 4. A blank counts as text,
    // a format does not.
    for (int r = rowCount() - 1; r >= 0; --r)
        for (int c = 0; c < columnCount(); ++c)
            if (const QTableWidgetItem* it = item(r, c); it && !it->text().isEmpty())
                return r + 1;
    return 0;
}

int SpreadGrid::DataColCnt() const
{
    // The same search by columns, from the right.
    for (int c = columnCount() - 1; c >= 0; --c)
        for (int r = 0; r < rowCount(); ++r)
            if (const QTableWidgetItem* it = item(r, c); it && !it->text().isEmpty())
                return c + 1;
    return 0;
}

// --- Items and formats ---------------------------------------------------------

QTableWidgetItem* SpreadGrid::cellItem(int row, int col) const
{
    // Row 0 and column 0 lead to header items. The corner where they meet has no item, and -1
    // gives null as well.
    if (row < 0 || col < 0 || row > rowCount() || col > columnCount() || (row == 0 && col == 0))
        return nullptr;
    if (row == 0)
        return horizontalHeaderItem(col - 1);
    if (col == 0)
        return verticalHeaderItem(row - 1);
    return item(row - 1, col - 1);
}

QTableWidgetItem* SpreadGrid::ensureItem(int row, int col)
{
    // A plain item is replaced by a SpreadItem with the same contents, and Qt deletes the old one,
    // so a pointer got earlier from cellItem must not be used after this call.
    QTableWidgetItem* it = cellItem(row, col);
    if (asSpreadItem(it))
        return it;
    if (row < 0 || col < 0 || row > rowCount() || col > columnCount() || (row == 0 && col == 0))
        return nullptr;
    auto* created = new SpreadItem;
    if (it)
        static_cast<QTableWidgetItem&>(*created) = *it;
    if (row == 0 || col == 0) {
        created->header = row == 0 ? SpreadItem::ColumnHeader : SpreadItem::RowHeader;
        created->section = row == 0 ? col - 1 : row - 1;
        created->grid = this;
        if (row == 0)
            setHorizontalHeaderItem(col - 1, created);
        else
            setVerticalHeaderItem(row - 1, created);
        return created;
    }
    // A new item changes nothing the user sees yet, so the model stays silent, and the note below
    // makes the next notifyChanged tell the view once.
    const QSignalBlocker block(model());
    setItem(row - 1, col - 1, created);
    m_pendingNotify = true;
    return created;
}

SpreadGrid::Format* SpreadGrid::cellFormat(int row, int col) const
{
    SpreadItem* it = asSpreadItem(cellItem(row, col));
    return it ? it->fmt.get() : nullptr;
}

SpreadGrid::Format& SpreadGrid::ensureCellFormat(int row, int col)
{
    // The cell must lie in the grid and not be the corner, because ensureItem's null is not tested
    // here. applyFormat keeps to that through its spans and its own test for the corner.
    auto* it = static_cast<SpreadItem*>(ensureItem(row, col));
    if (!it->fmt)
        it->fmt = std::make_unique<Format>();
    return *it->fmt;
}

// The row, column or sheet setting that holds for a cell without its own.
const SpreadGrid::Format* SpreadGrid::levelFormatFor(Attr attr, int row, int col) const
{
    // Column headings follow row 0's settings and row headers column 0's. The sheet's settings do
    // not reach the headers.
    if (row == 0 || col == 0) {
        const Level* l = row == 0 ? m_rowLevels[0].get() : m_colLevels[0].get();
        return l && l->f.has(attr) ? &l->f : nullptr;
    }
    const Level* r = size_t(row) < m_rowLevels.size() ? m_rowLevels[size_t(row)].get() : nullptr;
    const Level* c = size_t(col) < m_colLevels.size() ? m_colLevels[size_t(col)].get() : nullptr;
    const bool byRow = r && r->f.has(attr);
    const bool byCol = c && c->f.has(attr);
    // If column 3 was set with stamp 5 and row 2 with stamp 8, cell (2, 3) follows the row.
    if (byRow && byCol)
        return r->stamp[attr] > c->stamp[attr] ? &r->f : &c->f;
    if (byRow)
        return &r->f;
    if (byCol)
        return &c->f;
    return m_sheet->f.has(attr) ? &m_sheet->f : nullptr;
}

QVariant SpreadGrid::current(Attr attr) const
{
    if (m_row != -1 && m_col != -1)
        return effective(attr, m_row, m_col);
    // Whole rows, whole columns or the sheet: what was set there.
    const Level* level = nullptr;
    if (m_row == -1 && m_col == -1)
        level = m_sheet.get();
    else if (m_row == -1)
        level = m_col >= 0 && size_t(m_col) < m_colLevels.size() ? m_colLevels[size_t(m_col)].get() : nullptr;
    else
        level = m_row >= 0 && size_t(m_row) < m_rowLevels.size() ? m_rowLevels[size_t(m_row)].get() : nullptr;
    if (level && level->f.has(attr))
        return level->f.get(attr);
    // Nothing set on the row or column: the sheet's setting holds there, except for the headers.
    if (m_sheet->f.has(attr) && m_row != 0 && m_col != 0)
        return m_sheet->f.get(attr);
    return defaultValue(attr, m_row == 0 || m_col == 0);
}

QVariant SpreadGrid::effective(Attr attr, int row, int col) const
{
    // The cell's own setting goes first whatever its age; this works because applyFormat takes it
    // away when a whole row, column or sheet is set later.
    if (const Format* f = cellFormat(row, col); f && f->has(attr))
        return f->get(attr);
    if (row >= 0 && col >= 0)
        if (const Format* f = levelFormatFor(attr, row, col))
            return f->get(attr);
    return defaultValue(attr, row == 0 || col == 0);
}

SpreadGrid::Span SpreadGrid::rowSpan() const
{
    // -1 stands for the data rows, without the headings; `all` lets applyFormat store one setting
    // for them instead of one per cell.
    if (m_row == -1)
        return {1, rowCount(), true};
    // A backward block or a row below -1 gives the empty span 1 to 0, so the callers' loops do
    // nothing. The end is cut to the grid: rows 3 to 20 in a grid of 10 give 3 to 10.
    const int last = m_blockMode ? m_row2 : m_row;
    if (m_row < 0 || last < m_row)
        return {1, 0, false};
    return {m_row, std::min(last, rowCount()), false};
}

SpreadGrid::Span SpreadGrid::colSpan() const
{
    if (m_col == -1)
        return {1, columnCount(), true};
    const int last = m_blockMode ? m_col2 : m_col;
    if (m_col < 0 || last < m_col)
        return {1, 0, false};
    return {m_col, std::min(last, columnCount()), false};
}

void SpreadGrid::clearCellAttr(Attr attr, int rowFirst, int rowLast, int colFirst, int colLast)
{
    // Takes away the cells' own settings so that a newer row, column or sheet setting shows
    // through. Cells without a format are passed over and get no item.
    for (int r = rowFirst; r <= rowLast; ++r)
        for (int c = colFirst; c <= colLast; ++c)
            if (Format* f = cellFormat(r, c))
                f->clear(attr);
}

void SpreadGrid::applyFormat(Attr attr, const QVariant& value)
{
    const Span rows = rowSpan();
    const Span cols = colSpan();
    // One stamp for the whole call, so the rows or columns of a block count as set at the same
    // moment.
    const quint64 stamp = ++m_stamp;
    auto setLevel = [&](std::vector<std::unique_ptr<Level>>& levels, int i) {
        if (size_t(i) >= levels.size())
            return;
        if (!levels[size_t(i)])
            levels[size_t(i)] = std::make_unique<Level>();
        levels[size_t(i)]->f.set(attr, value);
        levels[size_t(i)]->stamp[attr] = stamp;
    };
    if (rows.all && cols.all) {
        m_sheet->f.set(attr, value);
        m_sheet->stamp[attr] = stamp;
        // Starts at 1: settings made for the headers outlive a setting of the sheet.
        for (size_t i = 1; i < m_rowLevels.size(); ++i)
            if (m_rowLevels[i])
                m_rowLevels[i]->f.clear(attr);
        for (size_t i = 1; i < m_colLevels.size(); ++i)
            if (m_colLevels[i])
                m_colLevels[i]->f.clear(attr);
        clearCellAttr(attr, 1, rowCount(), 1, columnCount());
    } else if (rows.all) {
        // Column 0 is allowed and means the row headers. Older row settings stay in place, as the
        // newer stamp of the column wins over them.
        for (int c = std::max(cols.first, 0); c <= cols.last; ++c) {
            setLevel(m_colLevels, c);
            clearCellAttr(attr, 1, rowCount(), c, c);
        }
    } else if (cols.all) {
        for (int r = std::max(rows.first, 0); r <= rows.last; ++r) {
            setLevel(m_rowLevels, r);
            clearCellAttr(attr, r, r, 1, columnCount());
        }
    } else {
        for (int r = rows.first; r <= rows.last; ++r)
            for (int c = cols.first; c <= cols.last; ++c)
                if (r != 0 || c != 0)
                    ensureCellFormat(r, c).set(attr, value);
    }
    // The headers draw in viewports of their own, which notifyChanged does not repaint.
    if (rows.first <= 0 || cols.first <= 0) {
        horizontalHeader()->viewport()->update();
        verticalHeader()->viewport()->update();
    }
    notifyChanged();
}

void SpreadGrid::notifyChanged()
{
    // With ReDraw off the change is just noted; setReDraw calls this again when it is switched on.
    if (!m_redraw) {
        m_pendingNotify = true;
        return;
    }
    // Sent when cells were changed with the model's signals blocked. One signal covers the whole
    // grid, and an empty grid has no index to name. A change of format alone needs just the
    // repaint below.
    if (m_pendingNotify && rowCount() > 0 && columnCount() > 0)
        emit model()->dataChanged(model()->index(0, 0), model()->index(rowCount() - 1, columnCount() - 1));
    m_pendingNotify = false;
    viewport()->update();
}

// --- Contents ------------------------------------------------------------------

QString SpreadGrid::rawText(int row, int col) const
{
    const QTableWidgetItem* it = cellItem(row, col);
    return it ? it->text() : QString();
}

void SpreadGrid::storeText(int row, int col, const QString& text)
{
    // Cells take this branch, headers the end of the method. A cell outside the grid is logged and
    // left out, so a row with too many fields does no harm to the rest.
    if (row >= 1 && col >= 1) {
        if (row > rowCount() || col > columnCount()) {
            qCWarning(lcGrid) << "cell outside the grid" << col << row << objectName();
            return;
        }
        QTableWidgetItem* it = item(row - 1, col - 1);
        if (m_redraw) {
            if (it)
                it->setText(text);
            else
                setItem(row - 1, col - 1, new SpreadItem(text));
            return;
        }
        // While the grid fills, no cell tells the view; ReDraw tells it once.
        const QSignalBlocker block(model());
        if (it)
            it->setText(text);
        else
            setItem(row - 1, col - 1, new SpreadItem(text));
        m_pendingNotify = true;
        return;
    }
    if (row < 0 || col < 0 || (row == 0 && col == 0) || row > rowCount() || col > columnCount()) {
        qCWarning(lcGrid) << "cell outside the grid" << col << row << objectName();
        return;
    }
    // Headers are written at once, also while ReDraw is off. The test above rules out the places
    // where ensureItem gives null.
    ensureItem(row, col)->setText(text);
}

QString SpreadGrid::cellText(int row, int col) const
{
    const QString raw = rawText(row, col);
    // Header texts are shown as stored, whatever type the column has.
    if (row == 0 || col == 0)
        return raw;
    switch (cellType(row, col)) {
    case CellTypeFloat:
    case CellTypeInteger: {
        double v = 0;
        // A text that is no number is shown as it stands instead of as 0.
        if (!parseNumber(raw, v))
            return raw;
        const int places = cellType(row, col) == CellTypeInteger ? 0 : cellDecimals(row, col);
        // With 2 decimals a stored "1234.5" shows as "1234,50". The stored text itself is not
        // rounded.
        return QString::number(v, 'f', places).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case CellTypeDate: {
        const QDate d = parseDate(raw);
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : raw;
    }
    case CellTypeCheckBox:
        return isTicked(raw) ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return raw;
    }
}

QString SpreadGrid::Text() const
{
    return cellText(m_row, m_col);
}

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
    for (int i = 0; i < texts.size(); ++i)
        SetText(firstCol + i, row, texts.at(i));
}

QString SpreadGrid::Value() const
{
    // Where Text gives what the user sees, this gives a form for storing: "1234,5" becomes
    // "1234.50" with a point, a date becomes yyyyMMdd, and a combo box gives the index of its
    // text.
    const QString raw = rawText(m_row, m_col);
    if (m_row <= 0 || m_col <= 0)
        return raw;
    switch (cellType(m_row, m_col)) {
    case CellTypeFloat:
    case CellTypeInteger: {
        double v = 0;
        if (!parseNumber(raw, v))
            return raw;
        const int places = cellType(m_row, m_col) == CellTypeInteger ? 0 : cellDecimals(m_row, m_col);
        return QString::number(v, 'f', places);
    }
    case CellTypeDate: {
        const QDate d = parseDate(raw);
        return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : raw;
    }
    case CellTypeComboBox: {
        if (raw.isEmpty())
            return QString();
        // A text that is not in the list gives "-1", an empty cell the empty string.
        return QString::number(cellComboItems(m_row, m_col).indexOf(raw));
    }
    case CellTypeCheckBox:
        return isTicked(raw) ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return raw;
    }
}

void SpreadGrid::setValue(const QString& value)
{
    // A combo box takes an index here, not a text: with the items "A" and "B", "1" stores "B". An
    // index outside the list, or a text that is no number, empties the cell.
    if (m_row >= 1 && m_col >= 1 && m_row <= rowCount() && m_col <= columnCount() &&
        cellType(m_row, m_col) == CellTypeComboBox) {
        bool ok = false;
        const int index = value.trimmed().toInt(&ok);
        const QStringList items = cellComboItems(m_row, m_col);
        storeText(m_row, m_col, ok && index >= 0 && index < items.size() ? items.at(index) : QString());
        return;
    }
    SetText(m_col, m_row, value);
}

void SpreadGrid::userSetText(int row, int col, const QString& text)
{
    // Change tells of edits by the user that really altered the text; texts set by the program go
    // straight to storeText and do not emit it.
    if (rawText(row, col) == text)
        return;
    storeText(row, col, text);
    emit Change(col, row);
}

void SpreadGrid::clearText()
{
    // A span for -1 starts at 1, so headers are emptied just when Row or Col is 0. Formats stay as
    // they are.
    const Span rows = rowSpan();
    const Span cols = colSpan();
    // Header cells tell their header themselves.
    if (rows.first == 0)
        for (int c = std::max(cols.first, 1); c <= cols.last; ++c)
            if (QTableWidgetItem* it = cellItem(0, c))
                it->setText(QString());
    if (cols.first == 0)
        for (int r = std::max(rows.first, 1); r <= rows.last; ++r)
            if (QTableWidgetItem* it = cellItem(r, 0))
                it->setText(QString());
    {
        // The model is silent during the loop and the view is told once below, so emptying a large
        // block does not signal cell by cell.
        const QSignalBlocker block(model());
        for (int r = std::max(rows.first, 1); r <= rows.last; ++r)
            for (int c = std::max(cols.first, 1); c <= cols.last; ++c)
                if (QTableWidgetItem* it = item(r - 1, c - 1); it && !it->text().isEmpty())
                    it->setText(QString());
    }
    m_pendingNotify = true;
    notifyChanged();
}

// --- Formats of the current cell or block --------------------------------------

bool SpreadGrid::Lock() const
{
    return current(AttrLock).toBool();
}

void SpreadGrid::setLock(bool locked)
{
    applyFormat(AttrLock, locked);
}

int SpreadGrid::CellType() const
{
    return current(AttrCellType).toInt();
}

void SpreadGrid::setCellType(int type)
{
    applyFormat(AttrCellType, type);
}

QColor SpreadGrid::ForeColor() const
{
    const QColor c = current(AttrFore).value<QColor>();
    // A cell without a colour answers with the one it is drawn in, so the caller gets a usable
    // colour.
    return c.isValid() ? c : palette().color(QPalette::Text);
}

void SpreadGrid::setForeColor(const QColor& colour)
{
    applyFormat(AttrFore, colour);
}

QColor SpreadGrid::BackColor() const
{
    const QColor c = current(AttrBack).value<QColor>();
    return c.isValid() ? c : palette().color(QPalette::Base);
}

void SpreadGrid::setBackColor(const QColor& colour)
{
    applyFormat(AttrBack, colour);
}

int SpreadGrid::TypeHAlign() const
{
    // A negative value means that no alignment was chosen: headers are then centred, number cells
    // go right and the rest left, as cellAlignment does for drawing.
    const int a = current(AttrHAlign).toInt();
    if (a >= 0)
        return a;
    if (m_row == 0 || m_col == 0)
        return TypeHAlignCenter;
    return isNumberType(CellType()) ? TypeHAlignRight : TypeHAlignLeft;
}

void SpreadGrid::setTypeHAlign(int align)
{
    applyFormat(AttrHAlign, align);
}

int SpreadGrid::TypeTextAlignVert() const
{
    return current(AttrVAlign).toInt();
}

void SpreadGrid::setTypeTextAlignVert(int align)
{
    applyFormat(AttrVAlign, align);
}

bool SpreadGrid::TypeTextWordWrap() const
{
    return current(AttrWrap).toBool();
}

void SpreadGrid::setTypeTextWordWrap(bool wrap)
{
    applyFormat(AttrWrap, wrap);
}

bool SpreadGrid::TypeTextShadow() const
{
    return current(AttrShadow).toBool();
}

void SpreadGrid::setTypeTextShadow(bool shadow)
{
    applyFormat(AttrShadow, shadow);
}

int SpreadGrid::TypeMaxEditLen() const
{
    return current(AttrMaxLen).toInt();
}

void SpreadGrid::setTypeMaxEditLen(int length)
{
    applyFormat(AttrMaxLen, length);
}

int SpreadGrid::TypeNumberDecPlaces() const
{
    return current(AttrDecimals).toInt();
}

void SpreadGrid::setTypeNumberDecPlaces(int places)
{
    applyFormat(AttrDecimals, places);
}

double SpreadGrid::TypeNumberMin() const
{
    return current(AttrMin).toDouble();
}

void SpreadGrid::setTypeNumberMin(double min)
{
    applyFormat(AttrMin, min);
}

double SpreadGrid::TypeNumberMax() const
{
    return current(AttrMax).toDouble();
}

void SpreadGrid::setTypeNumberMax(double max)
{
    applyFormat(AttrMax, max);
}

QString SpreadGrid::TypeComboBoxList() const
{
    return current(AttrCombo).toStringList().join(QLatin1Char('\t'));
}

void SpreadGrid::setTypeComboBoxList(const QString& tabSeparatedItems)
{
    // Splitting an empty string would give one empty item, so it is turned into an empty list
    // here.
    applyFormat(AttrCombo,
                tabSeparatedItems.isEmpty() ? QStringList() : tabSeparatedItems.split(QLatin1Char('\t')));
}

int SpreadGrid::TypeComboBoxCount() const
{
    return int(current(AttrCombo).toStringList().size());
}

QString SpreadGrid::TypeComboBoxString() const
{
    // An index outside the list gives an empty string.
    return current(AttrCombo).toStringList().value(m_comboIndex);
}

void SpreadGrid::setTypeComboBoxString(const QString& item)
{
    // The list is read from the current cell, changed and stored again, so with a block the cells
    // all get the first cell's list. With "A" and "B", index 1 replaces "B", and index 2 adds a
    // third item.
    QStringList items = current(AttrCombo).toStringList();
    if (m_comboIndex < 0 || m_comboIndex >= items.size())
        items.append(item);
    else
        items[m_comboIndex] = item;
    applyFormat(AttrCombo, items);
}

int SpreadGrid::TypeComboBoxCurSel() const
{
    const QString raw = rawText(m_row, m_col);
    if (raw.isEmpty())
        return -1;
    return int(current(AttrCombo).toStringList().indexOf(raw));
}

bool SpreadGrid::setTypeComboBoxCurSel(int index)
{
    // Needs one real cell, so -1 and the headers are refused. Index -1 is allowed and empties the
    // cell; Change is not emitted.
    if (m_row < 1 || m_col < 1 || m_row > rowCount() || m_col > columnCount())
        return false;
    const QStringList items = current(AttrCombo).toStringList();
    if (index < -1 || index >= items.size())
        return false;
    storeText(m_row, m_col, index == -1 ? QString() : items.at(index));
    return true;
}

// --- Per-cell reading for the delegate and the printing ---------------------------

int SpreadGrid::cellType(int row, int col) const
{
    return effective(AttrCellType, row, col).toInt();
}

bool SpreadGrid::cellLocked(int row, int col) const
{
    return effective(AttrLock, row, col).toBool();
}

Qt::Alignment SpreadGrid::cellAlignment(int row, int col) const
{
    // Mirrors TypeHAlign for a cell given by row and column, and adds the vertical part, where an
    // unknown value counts as centred.
    int h = effective(AttrHAlign, row, col).toInt();
    if (h < 0)
        h = (row == 0 || col == 0) ? TypeHAlignCenter
                                   : (isNumberType(cellType(row, col)) ? TypeHAlignRight : TypeHAlignLeft);
    Qt::Alignment a = h == TypeHAlignRight    ? Qt::AlignRight
                      : h == TypeHAlignCenter ? Qt::AlignHCenter
                                              : Qt::AlignLeft;
    const int v = effective(AttrVAlign, row, col).toInt();
    a |= v == TypeVAlignTop ? Qt::AlignTop : v == TypeVAlignBottom ? Qt::AlignBottom : Qt::AlignVCenter;
    return a;
}

QColor SpreadGrid::cellForeColor(int row, int col) const
{
    return effective(AttrFore, row, col).value<QColor>();
}

QColor SpreadGrid::cellBackColor(int row, int col) const
{
    return effective(AttrBack, row, col).value<QColor>();
}

bool SpreadGrid::cellWordWrap(int row, int col) const
{
    return effective(AttrWrap, row, col).toBool();
}

bool SpreadGrid::cellShadow(int row, int col) const
{
    return effective(AttrShadow, row, col).toBool();
}

QStringList SpreadGrid::cellComboItems(int row, int col) const
{
    return effective(AttrCombo, row, col).toStringList();
}

int SpreadGrid::cellDecimals(int row, int col) const
{
    return effective(AttrDecimals, row, col).toInt();
}

int SpreadGrid::cellMaxEditLen(int row, int col) const
{
    return effective(AttrMaxLen, row, col).toInt();
}

double SpreadGrid::cellNumberMin(int row, int col) const
{
    return effective(AttrMin, row, col).toDouble();
}

double SpreadGrid::cellNumberMax(int row, int col) const
{
    return effective(AttrMax, row, col).toDouble();
}

bool SpreadGrid::cellEditable(int row, int col) const
{
    // Cells can be edited in the normal and the row mode alone; the other modes are for choosing
    // rows. edit() and the check box handling both ask here.
    if (m_operationMode != OperationModeNormal && m_operationMode != OperationModeRow)
        return false;
    if (row < 1 || col < 1 || row > rowCount() || col > columnCount())
        return false;
    return cellType(row, col) != CellTypeStaticText && !cellLocked(row, col);
}

// --- Columns and rows ---------------------------------------------------------------

double SpreadGrid::charUnitWidth() const
{
    // Column widths are counted in zeros of the grid's font, so a change of font changes their
    // pixels; see changeEvent.
    return QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0'));
}

void SpreadGrid::applyColWidth(int col)
{
    if (col < 0 || size_t(col) >= m_colWidth.size())
        return;
    const double width = m_colWidth[size_t(col)];
    if (col == 0) {
        if (width >= 0)
            verticalHeader()->setFixedWidth(qRound(width * charUnitWidth()));
        return;
    }
    // Tells the sectionResized handler that this is no drag. With 7 pixels to a unit, 9.3 units
    // become 65 pixels, which would otherwise be read back as about 9.29.
    m_settingWidth = true;
    horizontalHeader()->resizeSection(col - 1, qRound(width * charUnitWidth()));
    m_settingWidth = false;
}

double SpreadGrid::ColWidth(int col) const
{
    if (col < 0 || size_t(col) >= m_colWidth.size())
        return 0;
    // Without a width of its own the row header is measured as it stands now.
    if (col == 0 && m_colWidth[0] < 0)
        return verticalHeader()->width() / charUnitWidth();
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
    return m_col >= 1 && m_col <= columnCount() && isColumnHidden(m_col - 1);
}

void SpreadGrid::setColHidden(bool hidden)
{
    const Span cols = colSpan();
    // Hiding column 0 hides the row header; the data columns are counted from 0 in Qt, hence the
    // -1.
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
    return m_row >= 1 && m_row <= rowCount() && isRowHidden(m_row - 1);
}

void SpreadGrid::setRowHidden(bool hidden)
{
    const Span rows = rowSpan();
    for (int r = std::max(rows.first, 0); r <= rows.last; ++r) {
        if (r == 0)
            horizontalHeader()->setVisible(!hidden);
        else
            QTableWidget::setRowHidden(r - 1, hidden);
    }
}

bool SpreadGrid::DisplayRowHeaders() const
{
    // isHidden tells what was set, also while the grid itself is not on the screen.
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
        // Starts from the grid's palette, so an invalid colour gives the headers back their normal
        // look.
        QPalette p = palette();
        if (colour.isValid()) {
            p.setColor(QPalette::Button, colour);
            p.setColor(QPalette::Window, colour);
        }
        h->setPalette(p);
    }
    viewport()->update();
}

// --- Actions ------------------------------------------------------------------------

bool SpreadGrid::setAction(int action)
{
    // Cleared first, so the error text belongs to the latest action.
    m_lastError.clear();
    switch (action) {
    case ActionActiveCell:
        return SetActiveCell(m_col, m_row);
    case ActionSelectBlock: {
        const Span rows = rowSpan();
        const Span cols = colSpan();
        // Headers cannot be selected, so the block starts at 1 at least. A block with nothing left
        // in it counts as done and leaves the selection alone.
        const int r1 = std::max(rows.first, 1), c1 = std::max(cols.first, 1);
        if (r1 > rows.last || c1 > cols.last)
            return true;
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
        // Relies on the modes that select whole rows being numbered from OperationModeRow upwards,
        // as IsBlockSelected does.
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
    case ActionPrint: {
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
            block = {1, 1, rowCount(), columnCount()};
        }
        // Cuts the block at the last row and column with a text: rows 1 to 100 with texts down to
        // 12 print as 1 to 12. In a grid without texts both ends become 0.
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

// --- The active cell and the selection --------------------------------------------

int SpreadGrid::ActiveRow() const
{
    const QModelIndex i = currentIndex();
    // Without an active cell the answer is 1, even if the grid has no rows.
    return i.isValid() ? i.row() + 1 : 1;
}

int SpreadGrid::ActiveCol() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + 1 : 1;
}

bool SpreadGrid::SetActiveCell(int col, int row)
{
    if (row < 1 || col < 1 || row > rowCount() || col > columnCount())
        return false;
    const QModelIndex target = model()->index(row - 1, col - 1);
    if (currentIndex() == target)
        return true;
    setCurrentIndex(target);
    // The call above passes through SpreadSelectionModel, where a LeaveCell handler can refuse the
    // move, so the active cell is read again to learn whether it went through.
    if (currentIndex() != target)
        return false;
    scrollTo(target);
    return true;
}

bool SpreadGrid::askLeaveCell(const QModelIndex& from, const QModelIndex& to)
{
    // Starts as false, so a move goes through when nobody handles LeaveCell. It is read right
    // after the signal, so a handler has to be connected directly.
    bool cancel = false;
    emit LeaveCell(from.column() + 1, from.row() + 1, to.column() + 1, to.row() + 1, cancel);
    return !cancel;
}

void SpreadGrid::setOperationMode(int mode)
{
    m_operationMode = mode;
    applyOperationMode();
}

void SpreadGrid::applyOperationMode()
{
    switch (m_operationMode) {
    case OperationModeRow:
    case OperationModeSingle:
        setSelectionBehavior(SelectRows);
        setSelectionMode(SingleSelection);
        break;
    case OperationModeMulti:
        setSelectionBehavior(SelectRows);
        setSelectionMode(MultiSelection);
        break;
    case OperationModeExtended:
        setSelectionBehavior(SelectRows);
        setSelectionMode(ExtendedSelection);
        break;
    // The normal mode and unknown values select single cells and blocks of them.
    default:
        setSelectionBehavior(SelectItems);
        setSelectionMode(ExtendedSelection);
        break;
    }
}

QRect SpreadGrid::selectedBlock() const
{
    const QItemSelection selection = selectionModel()->selection();
    QRect block;
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid())
            continue;
        const QRect r(QPoint(range.left() + 1, range.top() + 1),
                      QPoint(range.right() + 1, range.bottom() + 1));
        // Gives the smallest block around the whole selection, counted from 1: with rows 2 and 5
        // selected it reaches from 2 to 5, including the rows between that are not selected.
        block = block.isNull() ? r : block.united(r);
    }
    return block;
}

bool SpreadGrid::IsBlockSelected() const
{
    const QRect block = selectedBlock();
    if (block.isNull())
        return false;
    // In the row modes one selected row is several cells wide but still one choice, so the height
    // alone decides.
    if (m_operationMode >= OperationModeRow)
        return block.height() > 1;
    return block.width() * block.height() > 1;
}

int SpreadGrid::SelBlockRow() const
{
    const QRect b = selectedBlock();
    return b.isNull() ? ActiveRow() : b.top();
}

int SpreadGrid::SelBlockRow2() const
{
    const QRect b = selectedBlock();
    return b.isNull() ? ActiveRow() : b.bottom();
}

int SpreadGrid::SelBlockCol() const
{
    const QRect b = selectedBlock();
    return b.isNull() ? ActiveCol() : b.left();
}

int SpreadGrid::SelBlockCol2() const
{
    const QRect b = selectedBlock();
    return b.isNull() ? ActiveCol() : b.right();
}

// --- Repainting -----------------------------------------------------------------------

void SpreadGrid::setReDraw(bool on)
{
    // Calls do not nest: after two calls with false, one with true switches drawing on again.
    if (on == m_redraw)
        return;
    m_redraw = on;
    if (!on) {
        setUpdatesEnabled(false);
        return;
    }
    // m_redraw must already be true here, or notifyChanged would just note the change again. The
    // view learns of it before painting is allowed, so it draws the finished contents.
    notifyChanged();
    setUpdatesEnabled(true);
}

// --- Events ---------------------------------------------------------------------------

bool SpreadGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Keys, double-clicks and check box clicks come through here, so a locked cell is stopped at
    // one place.
    if (index.isValid() && !cellEditable(index.row() + 1, index.column() + 1))
        return false;
    return QTableWidget::edit(index, trigger, event);
}

void SpreadGrid::commitOpenEditor()
{
    if (state() != EditingState)
        return;
    // Storing runs through the delegate's setModelData and so checks the text and emits Change.
    // The editor closes without moving on, as the caller handles the move.
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QModelIndex SpreadGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableWidget::moveCursor(cursorAction, modifiers);
    const QModelIndex current = currentIndex();
    if (!next.isValid() || !current.isValid() || next == current)
        return next;
    // Giving back the current cell makes a refused key do nothing, before the selection has
    // changed.
    if (!askLeaveCell(current, next))
        return current;
    // Remembered for SpreadSelectionModel, which lets this one target pass without asking again.
    m_approvedMove = next;
    m_moveApproved = true;
    return next;
}

void SpreadGrid::keyPressEvent(QKeyEvent* event)
{
    QTableWidget::keyPressEvent(event);
    // A grant that the key did not use must not live on, or a later move to that cell would pass
    // without LeaveCell.
    m_moveApproved = false;
}

void SpreadGrid::mousePressEvent(QMouseEvent* event)
{
    // A click beside the cells, or on the active one, is no move and goes straight to the base
    // class.
    const QModelIndex target = indexAt(event->position().toPoint());
    const QModelIndex current = currentIndex();
    if (target.isValid() && current.isValid() && target != current) {
        // The edited cell is stored (Change) before the move is asked for.
        commitOpenEditor();
        // A refused click is taken here and not passed on, so neither the selection nor the active
        // cell changes.
        if (!askLeaveCell(current, target)) {
            event->accept();
            return;
        }
        m_approvedMove = target;
        m_moveApproved = true;
    }
    QTableWidget::mousePressEvent(event);
    // Ends the grant with the click, as keyPressEvent does with the key.
    m_moveApproved = false;
}

void SpreadGrid::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Row height and column widths both follow the font. The stored widths in character units
        // stay the same and are turned into pixels again.
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
        for (int c = 0; c < int(m_colWidth.size()); ++c)
            applyColWidth(c);
    }
}

} // namespace core
