// The grid's editing and events: the delegate that draws and edits each
// cell by its kind, the guard on moves of the active cell (LeaveCell), the
// user's selection and the mouse and keyboard.
#include "core/mainlink.h"
#include "forms/formframe.h"
#include "grid/columnfit.h"
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "grid/spreadheader.h"
#include "grid/spreadmodel.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

namespace grid {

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
        if (index.isValid() && current.isValid() && index != current && !m_grid->m_rowsGoing) {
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

namespace {

// Typing into a masked cell: each character must be one its place in the
// mask takes; the mask's own characters are put in as the typing reaches
// them. What fits so far is accepted, so a cell may be left half filled.
class MaskValidator : public QValidator {
public:
    MaskValidator(const QString& mask, QObject* parent) : QValidator(parent), m_mask(mask) {}

    State validate(QString& input, int& pos) const override
    {
        QString out;
        int cursor = pos;
        qsizetype m = 0;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            while (m < m_mask.size() && !isMaskPlace(m_mask.at(m)) && c != m_mask.at(m)) {
                out += m_mask.at(m++);
                if (i < pos)
                    ++cursor;
            }
            if (m >= m_mask.size())
                return Invalid;
            const QChar mc = m_mask.at(m++);
            if (!isMaskPlace(mc)) {
                out += c; // the mask's own character, typed
                continue;
            }
            const QChar taken = maskTakes(mc, c);
            if (taken.isNull())
                return Invalid;
            out += taken;
        }
        input = out;
        pos = std::min(cursor, int(out.size()));
        return Acceptable;
    }

private:
    QString m_mask;
};

// Draws each cell by its kind (the model gives text, colours, alignment and
// the tick of a check box) and gives it the editor of its kind.
class SpreadDelegate : public QStyledItemDelegate {
public:
    explicit SpreadDelegate(SpreadGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const int row = index.row() + 1;
        const int col = index.column() + 1;
        if (m_grid->cellWordWrap(row, col))
            option->features |= QStyleOptionViewItem::WrapText;
        else
            option->features &= ~QStyleOptionViewItem::WrapText;
        if (option->backgroundBrush.style() == Qt::NoBrush && m_grid->cellShadow(row, col)) {
            const QColor shadow = m_grid->ShadowColor();
            option->backgroundBrush = shadow.isValid() ? shadow : option->palette.color(QPalette::Button);
        }
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row() + 1;
        const int col = index.column() + 1;
        const int type = m_grid->cellType(row, col);
        QStyledItemDelegate::paint(painter, option, index); // background, selection, text
        if (type == SpreadGrid::CellTypePicture) {
            const QPixmap picture = m_grid->picture(m_grid->rawText(row, col));
            if (picture.isNull())
                return;
            const QRect room = option.rect.adjusted(1, 1, -1, -1);
            QRect target(QPoint(), picture.size().scaled(room.size(), Qt::KeepAspectRatio));
            target.moveCenter(room.center());
            painter->save();
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawPixmap(target, picture);
            painter->restore();
        } else if (type == SpreadGrid::CellTypeButton) {
            QStyleOptionButton button;
            button.initFrom(option.widget);
            button.rect = option.rect.adjusted(1, 1, -1, -1);
            button.text = m_grid->cellText(row, col);
            if (const QColor face = m_grid->cellButtonColor(row, col); face.isValid())
                button.palette.setColor(QPalette::Button, face);
            button.state = QStyle::State_None;
            if (!m_grid->cellLocked(row, col))
                button.state |= QStyle::State_Enabled;
            button.state |= m_grid->buttonDown(row, col) ? QStyle::State_Sunken : QStyle::State_Raised;
            const QWidget* widget = option.widget;
            QStyle* style = widget ? widget->style() : QApplication::style();
            style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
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
        case SpreadGrid::CellTypePicture:
        case SpreadGrid::CellTypeButton:
            return nullptr;
        case SpreadGrid::CellTypeComboBox: {
            auto* box = new QComboBox(parent);
            box->addItems(m_grid->cellComboItems(row, col));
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
        // A key or paste the cell refuses gets the grid's beep; a text cell
        // refuses the request's separators besides.
        if (type == SpreadGrid::CellTypeFloat || type == SpreadGrid::CellTypeInteger) {
            const int places = type == SpreadGrid::CellTypeInteger ? 0 : m_grid->cellDecimals(row, col);
            const QString pattern = places > 0 ? QStringLiteral("^-?\\d*([.,]\\d{0,%1})?$").arg(places)
                                               : QStringLiteral("^-?\\d*$");
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), line));
        } else if (type == SpreadGrid::CellTypeDate) {
            line->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("^[0-9.\\-/]{0,10}$")), line));
        } else if (type == SpreadGrid::CellTypePic && !m_grid->cellPicMask(row, col).isEmpty()) {
            const QString mask = m_grid->cellPicMask(row, col);
            line->setValidator(new MaskValidator(mask, line));
            line->setMaxLength(int(mask.size()));
        } else {
            const int maxLen = m_grid->cellMaxEditLen(row, col);
            if (maxLen > 0)
                line->setMaxLength(maxLen);
            forms::refuseSeparators(line);
            return line;
        }
        forms::beepOnRefusedInput(line);
        return line;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const int row = index.row() + 1;
        const int col = index.column() + 1;
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            box->setCurrentIndex(box->findText(m_grid->rawText(row, col)));
            editor->setProperty(StartProperty, box->currentText());
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(editorText(row, col));
            editor->setProperty(StartProperty, line->text());
        }
    }

    // The text the editor starts from: the shown text, numbers without
    // their thousands groups (the editor takes no group signs).
    QString editorText(int row, int col) const
    {
        const int type = m_grid->cellType(row, col);
        double v = 0;
        if (isNumberType(type) && parseNumber(m_grid->rawText(row, col), v))
            return formatNumber(v, type == SpreadGrid::CellTypeInteger ? 0 : m_grid->cellDecimals(row, col),
                                false);
        return m_grid->cellText(row, col);
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        const int row = index.row() + 1;
        const int col = index.column() + 1;
        const int type = m_grid->cellType(row, col);
        QString text;
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // A text that is no item of the list stays until an item is chosen.
            if (box->currentIndex() < 0)
                return;
            text = box->currentText();
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            text = line->text();
            if (text == editorText(row, col))
                return; // opened and left without a change
            if (isNumberType(type) && !text.trimmed().isEmpty()) {
                double v = 0;
                if (!parseNumber(text, v) || v < m_grid->cellNumberMin(row, col) ||
                    v > m_grid->cellNumberMax(row, col)) {
                    core::beep();
                    return;
                }
            } else if (type == SpreadGrid::CellTypeDate && !text.trimmed().isEmpty()) {
                const QDate d = parseDate(text);
                const int key = d.year() * 10000 + d.month() * 100 + d.day();
                const int min = m_grid->cellDateMin(row, col), max = m_grid->cellDateMax(row, col);
                if (!d.isValid() || (min > 0 && key < min) || (max > 0 && key > max)) {
                    core::beep();
                    return;
                }
                text = d.toString(QStringLiteral("dd.MM.yyyy"));
            }
        } else {
            return;
        }
        m_grid->userSetText(row, col, text);
    }

    // Escape in a cell's editor: an edit the user changed is undone first,
    // and the window stays; an editor left as it opened is closed and the
    // key goes on to the window, whose Escape ("Til baka", or the cancel
    // button) closes it as from any other control.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            auto* editor = qobject_cast<QWidget*>(object);
            if (editor && !changedIn(editor)) {
                emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
                return false; // not taken: the window's Escape has it
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    // Whether the editor holds something other than what it opened with.
    static bool changedIn(QWidget* editor)
    {
        const QString start = editor->property(StartProperty).toString();
        if (auto* box = qobject_cast<QComboBox*>(editor))
            return box->currentText() != start;
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            return line->text() != start;
        return false;
    }

    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        const int row = index.row() + 1;
        const int col = index.column() + 1;
        if (m_grid->cellType(row, col) != SpreadGrid::CellTypeCheckBox || !m_grid->cellEditable(row, col))
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() != Qt::LeftButton)
                return false;
            QStyleOptionViewItem opt(option);
            initStyleOption(&opt, index);
            const QWidget* widget = option.widget;
            QStyle* style = widget ? widget->style() : QApplication::style();
            const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
            if (!box.contains(me->position().toPoint()))
                return false;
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
        m_grid->userSetText(row, col,
                            isTicked(m_grid->rawText(row, col)) ? QStringLiteral("0") : QStringLiteral("1"));
        // A tick box is a button of the grid too: the window hears of the
        // click after the box has its new value.
        emit m_grid->ButtonClicked(col, row);
        return true;
    }

private:
    // The editor's text as it opened.
    static constexpr const char* StartProperty = "korvaleEditStart";
    SpreadGrid* m_grid;
};

} // namespace

// ---------------------------------------------------------------------------

SpreadGrid::SpreadGrid(QWidget* parent) : QTableView(parent)
{
    init(0, 0);
}

SpreadGrid::SpreadGrid(int maxRows, int maxCols, QWidget* parent) : QTableView(parent)
{
    init(maxRows, maxCols);
}

SpreadGrid::~SpreadGrid() = default;

void SpreadGrid::init(int maxRows, int maxCols)
{
    setHorizontalHeader(new SpreadHeader(Qt::Horizontal, this));
    setVerticalHeader(new SpreadHeader(Qt::Vertical, this));
    m_model = new SpreadModel(this);
    setModel(m_model);
    setItemDelegate(new SpreadDelegate(this));
    QItemSelectionModel* old = selectionModel();
    setSelectionModel(new SpreadSelectionModel(this, m_model));
    delete old;
    setSortingEnabled(false);
    setWordWrap(false);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_colWidth.assign(1, -1);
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
        if (m_settingWidth || columnFitResizing(this) || s + 1 >= int(m_colWidth.size()))
            return;
        m_colWidth[s + 1] = widthInCharacters(size);
    });

    connect(m_model, &QAbstractItemModel::columnsInserted, this, [this] { keepActiveCell(); });

    setMaxCols(maxCols);
    setMaxRows(maxRows);
    attachColumnFit(this);
}

// --- The active cell and the selection ----------------------------------------------

int SpreadGrid::ActiveRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 1;
}

int SpreadGrid::ActiveCol() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + 1 : 1;
}

bool SpreadGrid::SetActiveCell(int col, int row)
{
    if (row < 1 || col < 1 || row > MaxRows() || col > MaxCols())
        return false;
    announceRows();
    const QModelIndex target = model()->index(row - 1, col - 1);
    if (currentIndex() == target)
        return true;
    setCurrentIndex(target);
    if (currentIndex() != target)
        return false;
    // A grid not on the screen is scrolled to its active cell by the view
    // when it shows; scrolling now would lay out every row and measure the
    // headers for a layout the showing does again.
    if (isVisible())
        scrollTo(target);
    return true;
}

// The view forgets its current cell when every row goes, and a new grid has
// none: the cell the grid's user starts from is (1, 1), with nothing left.
// Once, when the rows reach the view, not a step per row.
void SpreadGrid::keepActiveCell()
{
    if (currentIndex().isValid() || m_model->rowCount() == 0 || m_model->columnCount() == 0)
        return;
    // The rows went, and the view's scroll range with them: nothing to scroll to.
    const bool scroll = hasAutoScroll();
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(m_model->index(0, 0), QItemSelectionModel::NoUpdate);
    setAutoScroll(scroll);
}

void SpreadGrid::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QTableView::rowsInserted(parent, start, end);
    keepActiveCell();
}

void SpreadGrid::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // A row-selecting view moves the active cell off rows that go; that is
    // the fill's doing, not the user leaving a row.
    m_rowsGoing = true;
    QTableView::rowsAboutToBeRemoved(parent, start, end);
    m_rowsGoing = false;
}

bool SpreadGrid::askLeaveCell(const QModelIndex& from, const QModelIndex& to)
{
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
        block = block.isNull() ? r : block.united(r);
    }
    return block;
}

bool SpreadGrid::IsBlockSelected() const
{
    const QRect block = selectedBlock();
    if (block.isNull())
        return false;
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

// --- Events ---------------------------------------------------------------------------

bool SpreadGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (index.isValid() && !cellEditable(index.row() + 1, index.column() + 1))
        return false;
    const bool was = state() == EditingState;
    const QString before = index.isValid() ? rawText(index.row() + 1, index.column() + 1) : QString();
    const bool opened = QTableView::edit(index, trigger, event);
    if (opened && !was && state() == EditingState) {
        m_editing = index;
        m_editStartText = before;
        emit EditModeChanged(index.column() + 1, index.row() + 1, true, false);
    }
    return opened;
}

void SpreadGrid::commitOpenEditor()
{
    if (state() != EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QModelIndex SpreadGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableView::moveCursor(cursorAction, modifiers);
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        if (const int past = pastEnd(cursorAction, current, next)) {
            // What the user typed belongs to the row the window stores now.
            commitOpenEditor();
            m_advanced = true;
            emit Advance(past > 0);
            // The window may have moved the active cell on (to a new row it
            // stored); the key then leaves it there.
            return currentIndex();
        }
    }
    if (!next.isValid() || !current.isValid() || next == current)
        return next;
    // The edited cell is stored (Change) before the move is asked for.
    commitOpenEditor();
    if (!askLeaveCell(current, next)) {
        m_refused = true;
        return current;
    }
    m_approvedMove = next;
    m_moveApproved = true;
    return next;
}

void SpreadGrid::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState &&
        m_enterAction != EditEnterActionNone && m_enterAction != EditEnterActionSame) {
        event->accept();
        enterMove();
        return;
    }
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && current.isValid() &&
        state() != EditingState && cellType(current.row() + 1, current.column() + 1) == CellTypeButton) {
        event->accept();
        if (!cellLocked(current.row() + 1, current.column() + 1))
            emit ButtonClicked(current.column() + 1, current.row() + 1);
        return;
    }
    m_advanced = false;
    m_refused = false;
    QTableView::keyPressEvent(event);
    m_moveApproved = false;
    if (m_advanced || m_refused)
        event->accept(); // the key stays with the grid: Tab does not go on to the next control
}

bool SpreadGrid::buttonDown(int row, int col) const
{
    return m_pressedButton.isValid() && m_pressedButton.row() == row - 1 &&
           m_pressedButton.column() == col - 1;
}

std::pair<int, int> SpreadGrid::cellAtViewport(const QPoint& pos) const
{
    const QPoint p = viewport()->mapTo(this, pos);
    int col = -1;
    int row = -1;
    GetCellFromScreenCoord(col, row, p.x(), p.y());
    return {col, row};
}

void SpreadGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::NoButton) {
        const auto [col, row] = cellAtViewport(event->position().toPoint());
        emit MouseMove(event->buttons(), col, row);
    }
    // The right button is the window's own: the view selects nothing with it.
    if (event->buttons() & Qt::RightButton) {
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void SpreadGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const QPersistentModelIndex pressed = m_pressedButton;
    m_pressedButton = QPersistentModelIndex();
    if (pressed.isValid())
        viewport()->update(visualRect(pressed));
    QTableView::mouseReleaseEvent(event);
    // A button is clicked when the mouse is let go over the cell it went down on.
    if (pressed.isValid() && event->button() == Qt::LeftButton &&
        indexAt(event->position().toPoint()) == pressed)
        emit ButtonClicked(pressed.column() + 1, pressed.row() + 1);
    const auto [col, row] = cellAtViewport(event->position().toPoint());
    emit MouseUp(event->button(), col, row, event->globalPosition().toPoint());
}

bool SpreadGrid::GetCellFromScreenCoord(int& col, int& row, int x, int y) const
{
    col = -1;
    row = -1;
    if (!rect().contains(x, y))
        return false;
    const QRect view = viewport()->geometry();
    const QHeaderView* rowHeader = verticalHeader();
    const QHeaderView* colHeader = horizontalHeader();
    if (!rowHeader->isHidden() && rowHeader->geometry().left() <= x && x <= rowHeader->geometry().right())
        col = 0;
    else if (const int c = columnAt(x - view.left()); view.left() <= x && x <= view.right() && c >= 0)
        col = c + 1;
    if (!colHeader->isHidden() && colHeader->geometry().top() <= y && y <= colHeader->geometry().bottom())
        row = 0;
    else if (const int r = rowAt(y - view.top()); view.top() <= y && y <= view.bottom() && r >= 0)
        row = r + 1;
    return col >= 0 && row >= 0;
}

void SpreadGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex target = indexAt(event->position().toPoint());
    {
        const auto [col, row] = cellAtViewport(event->position().toPoint());
        emit MouseDown(event->button(), col, row, event->globalPosition().toPoint());
    }
    if (event->button() == Qt::RightButton && m_rowDrag && target.isValid()) {
        event->accept();
        dragRow(target);
        return;
    }
    if (event->button() == Qt::RightButton) {
        // The window decides what a right click selects.
        event->accept();
        emit RightClick(target.isValid() ? target.column() + 1 : -1, target.isValid() ? target.row() + 1 : -1,
                        event->globalPosition().toPoint());
        return;
    }
    const QModelIndex current = currentIndex();
    if (target.isValid() && current.isValid() && target != current) {
        // The edited cell is stored (Change) before the move is asked for.
        commitOpenEditor();
        if (!askLeaveCell(current, target)) {
            event->accept();
            return;
        }
        m_approvedMove = target;
        m_moveApproved = true;
    }
    QTableView::mousePressEvent(event);
    m_moveApproved = false;
    if (event->button() == Qt::LeftButton && target.isValid() && currentIndex() == target &&
        cellType(target.row() + 1, target.column() + 1) == CellTypeButton &&
        !cellLocked(target.row() + 1, target.column() + 1)) {
        m_pressedButton = target;
        viewport()->update(visualRect(target));
    }
}

void SpreadGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
        for (int c = 0; c < int(m_colWidth.size()); ++c)
            applyColWidth(c);
    }
}

} // namespace grid
