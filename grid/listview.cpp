#include "grid/listview.h"

#include "forms/twips.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace grid {

namespace {

// What a line keeps beside its texts, all on its first column.
enum Role {
    TagRole = Qt::UserRole + 102,
    ForeColorRole, // a sub-item's own text colour
    CheckedRole = TagRole + 4, // the check state last seen, so a change of it is told apart
};

// A header's Tag, on the header item.
constexpr int HeaderTagRole = Qt::UserRole + 110;
// A header's width in twips as the window or the user set it: what the list
// prints and exports by, whatever the screen shows of it.
constexpr int HeaderWidthRole = Qt::UserRole + 111;
// Set when the user dragged the column: fitting leaves it as the user left it.
constexpr int HeaderDraggedRole = Qt::UserRole + 112;

// The column's alignment, kept on the header item, goes on every text of
// the column without a value per line.
class ColumnAlignment : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto* view = static_cast<const QTreeWidget*>(parent());
        const QVariant a = view->headerItem()->data(index.column(), Qt::TextAlignmentRole);
        if (a.isValid())
            option->displayAlignment = Qt::Alignment(a.toInt()) | Qt::AlignVCenter;
    }
};

// Every line of a list view is a ListItem; another kind put in through the
// tree's own calls is not one of its lines.
ListItem* asListItem(QTreeWidgetItem* item)
{
    return item && item->type() == QTreeWidgetItem::UserType ? static_cast<ListItem*>(item) : nullptr;
}

const ListItem* asListItem(const QTreeWidgetItem* item)
{
    return item && item->type() == QTreeWidgetItem::UserType ? static_cast<const ListItem*>(item) : nullptr;
}

} // namespace

// --- ListItem ---------------------------------------------------------------

ListItem::ListItem() : QTreeWidgetItem(UserType) {}

ListItem::~ListItem()
{
    // Out of its list first, while it is still a whole line: the list lets
    // go of its key (the tree's own removal comes when the line is half gone).
    if (QTreeWidget* view = treeWidget(); view && !parent())
        view->takeTopLevelItem(view->indexOfTopLevelItem(this));
}

bool ListItem::Checked() const
{
    return checkState(0) == Qt::Checked;
}

void ListItem::SetChecked(bool checked)
{
    // The program's own setting is no tick of the user's.
    const QSignalBlocker quiet(treeWidget());
    setData(0, CheckedRole, checked);
    setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

QString ListItem::Key() const
{
    if (m_keyPending)
        if (const auto* view = qobject_cast<const ListView*>(treeWidget()))
            view->takeKeys();
    // A line in no list keeps its key as a letter and a number.
    if (m_keyLetter != 0)
        return ListView::NumberedKey(m_keyLetter, m_keyNumber);
    return m_key;
}

void ListItem::writeKey()
{
    if (m_keyLetter == 0)
        return;
    m_key = ListView::NumberedKey(m_keyLetter, m_keyNumber);
    m_keyLetter = 0;
}

int ListItem::Index() const
{
    const QTreeWidget* view = treeWidget();
    return view ? view->indexOfTopLevelItem(const_cast<ListItem*>(this)) + 1 : 0;
}

QString ListItem::Tag() const
{
    return m_tag;
}

void ListItem::SetTag(const QString& tag)
{
    m_tag = tag;
}

QColor ListItem::ForeColor() const
{
    return m_foreColor;
}

void ListItem::SetForeColor(const QColor& colour)
{
    m_foreColor = colour;
    lookChanged();
}

bool ListItem::Bold() const
{
    return m_bold;
}

void ListItem::SetBold(bool bold)
{
    m_bold = bold;
    lookChanged();
}

bool ListItem::Ghosted() const
{
    return m_ghosted;
}

void ListItem::SetGhosted(bool ghosted)
{
    m_ghosted = ghosted;
    lookChanged();
}

QString ListItem::SubItemTag(int n) const
{
    return QTreeWidgetItem::data(n, TagRole).toString();
}

void ListItem::SetSubItemTag(int n, const QString& tag)
{
    setData(n, TagRole, tag);
}

QColor ListItem::SubItemForeColor(int n) const
{
    return QTreeWidgetItem::data(n, ForeColorRole).value<QColor>();
}

void ListItem::SetSubItemForeColor(int n, const QColor& colour)
{
    setData(n, ForeColorRole, colour);
}

void ListItem::lookChanged()
{
    if (treeWidget())
        emitDataChanged();
}

// Colour and weight are those of the whole line on every column, a long
// fill of bold or coloured lines so keeps no value per column; a
// sub-item's own colour comes first, and dimming before both.
QVariant ListItem::data(int column, int role) const
{
    if (role == Qt::ForegroundRole) {
        const QTreeWidget* view = treeWidget();
        if (m_ghosted)
            return QBrush(view ? view->palette().color(QPalette::Disabled, QPalette::Text) : QColor(Qt::gray));
        if (column > 0) {
            const QColor own = SubItemForeColor(column);
            if (own.isValid())
                return QBrush(own);
        }
        if (m_foreColor.isValid())
            return QBrush(m_foreColor);
    } else if (role == TagRole && column == 0) {
        return m_tag;
    } else if (role == Qt::FontRole && m_bold) {
        const QTreeWidget* view = treeWidget();
        QFont bold = view ? view->font() : QFont();
        bold.setBold(true);
        return bold;
    }
    return QTreeWidgetItem::data(column, role);
}

// --- ListView ---------------------------------------------------------------

ListView::ListView(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(0);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // A column can be dragged shut, as the user hides one.
    header()->setMinimumSectionSize(0);
    // A heading answers a click: windows that sort do so on ColumnClick.
    header()->setSectionsClickable(true);
    setItemDelegate(new ColumnAlignment(this));
    connect(header(), &QHeaderView::sectionClicked, this,
            [this](int column) { emit ColumnClick(column + 1); });
    // A column the user drags wider, narrower or shut is printed so.
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (m_sizing || column >= columnCount())
            return;
        headerItem()->setData(column, HeaderWidthRole, int(std::lround(forms::pixelsToTwipsX(size, this))));
        headerItem()->setData(column, HeaderDraggedRole, true);
    });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* changed, int column) {
        ListItem* item = asListItem(changed);
        if (!m_checkboxes || !item || column != 0 || !(item->flags() & Qt::ItemIsUserCheckable))
            return;
        const bool checked = item->Checked();
        if (item->data(0, CheckedRole).toBool() == checked)
            return;
        item->setData(0, CheckedRole, checked);
        emit ItemCheck(item);
    });
    // A line leaving the list by any road (Remove, the tree's own calls, its
    // deletion) takes its key with it.
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (parent.isValid())
                    return;
                takeKeys();
                for (int row = first; row <= last; ++row) {
                    ListItem* item = asListItem(topLevelItem(row));
                    if (!item || item->m_key.isEmpty())
                        continue;
                    const auto held = m_keys.find(item->m_key);
                    if (held != m_keys.end() && *held == item)
                        m_keys.erase(held);
                }
            });
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_keys.clear();
        m_newKeys.clear();
    });
    // The measured widths hold while lines are only added at the end, or
    // all of them go; texts that change or lines that move or go make them
    // be measured again when next asked for.
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first) {
        if (!parent.isValid() && first < m_measured)
            forgetContentWidths();
    });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent) {
        if (!parent.isValid())
            forgetContentWidths();
    });
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex&, const QList<int>& roles) {
                if (topLeft.parent().isValid() || topLeft.row() >= m_measured)
                    return;
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole) ||
                    roles.contains(Qt::FontRole))
                    forgetContentWidths();
            });
    connect(model(), &QAbstractItemModel::layoutChanged, this, [this] {
        if (m_measured < topLevelItemCount())
            forgetContentWidths();
    });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { forgetContentWidths(); });
    connect(model(), &QAbstractItemModel::columnsInserted, this, [this] { forgetContentWidths(); });
    connect(model(), &QAbstractItemModel::columnsRemoved, this, [this] { forgetContentWidths(); });
}

ListView::~ListView()
{
    // The tree's own teardown removes the lines after this list's keys are gone.
    model()->disconnect(this);
}

void ListView::SetCheckboxes(bool on)
{
    m_checkboxes = on;
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (ListItem* item = asListItem(topLevelItem(i))) {
            if (on) {
                giveCheckbox(item);
            } else {
                item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
                item->setData(0, Qt::CheckStateRole, QVariant());
            }
        }
}

void ListView::giveCheckbox(ListItem* item) const
{
    if (!m_checkboxes)
        return;
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    if (!item->data(0, Qt::CheckStateRole).isValid())
        item->SetChecked(false);
}

void ListView::mousePressEvent(QMouseEvent* event)
{
    QTreeWidget::mousePressEvent(event);
    emit MouseDown(event->button(), event->position().toPoint());
}

void ListView::ClearColumnHeaders()
{
    setColumnCount(0);
}

QString ListView::ColumnHeaderTag(int index) const
{
    return index >= 1 && index <= columnCount() ? headerItem()->data(index - 1, HeaderTagRole).toString()
                                                : QString();
}

void ListView::SetColumnHeaderTag(int index, const QString& tag)
{
    if (index >= 1 && index <= columnCount())
        headerItem()->setData(index - 1, HeaderTagRole, tag);
}

Qt::Alignment ListView::ColumnHeaderAlignment(int index) const
{
    if (index < 1 || index > columnCount())
        return Qt::AlignLeft;
    const QVariant a = headerItem()->data(index - 1, Qt::TextAlignmentRole);
    return a.isValid() ? Qt::Alignment(a.toInt()) & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
}

void ListView::SetColumnHeaderAlignment(int index, Qt::Alignment alignment)
{
    if (index < 1 || index > columnCount())
        return;
    headerItem()->setData(index - 1, Qt::TextAlignmentRole, int(alignment | Qt::AlignVCenter));
    viewport()->update();
}

void ListView::AddColumnHeader(const QString& text, int widthTwips)
{
    const int column = columnCount();
    setColumnCount(column + 1);
    headerItem()->setText(column, text);
    SetColumnHeaderWidth(column + 1, widthTwips);
}

ColumnHeader ListView::ColumnHeaderAt(int index) const
{
    ColumnHeader h;
    if (index < 1 || index > columnCount())
        return h;
    const int column = index - 1;
    h.Text = headerItem()->text(column);
    h.Width = twipsOf(column);
    h.Index = index;
    h.Position = header()->visualIndex(column) + 1;
    for (int c = 0; c < columnCount(); ++c)
        if (header()->visualIndex(c) < header()->visualIndex(column))
            h.Left += twipsOf(c);
    return h;
}

int ListView::twipsOf(int column) const
{
    const QVariant twips = headerItem()->data(column, HeaderWidthRole);
    return twips.isValid() ? twips.toInt()
                           : int(std::lround(forms::pixelsToTwipsX(header()->sectionSize(column), this)));
}

void ListView::SetColumnHeaderWidth(int index, int widthTwips)
{
    if (index < 1 || index > columnCount())
        return;
    headerItem()->setData(index - 1, HeaderWidthRole, widthTwips);
    headerItem()->setData(index - 1, HeaderDraggedRole, QVariant());
    const QScopedValueRollback<bool> sizing(m_sizing, true);
    header()->resizeSection(index - 1, forms::twipsToPixelsX(widthTwips, this));
}

void ListView::measureLines() const
{
    const int n = columnCount();
    const int lines = topLevelItemCount();
    if (m_widthsStale || m_widths.columns() != n || m_widths.font() != font() || m_measured > lines) {
        m_widths.reset(font(), n);
        m_measured = 0;
        m_widthsStale = false;
    }
    for (; m_measured < lines; ++m_measured) {
        const QTreeWidgetItem* line = topLevelItem(m_measured);
        const ListItem* item = asListItem(line);
        const bool bold = item && item->m_bold;
        for (int c = 0; c < n; ++c)
            m_widths.add(c, line->text(c), bold);
    }
}

std::vector<int> ListView::contentWidths() const
{
    measureLines();
    const int n = columnCount();
    std::vector<int> widths(size_t(n), 0);
    for (int c = 0; c < n; ++c)
        if (const int text = m_widths.width(c); text > 0)
            widths[size_t(c)] = text + cellMargins(c);
    return widths;
}

int ListView::cellMargins(int column) const
{
    // A cell of one character, less the character.
    QStyleOptionViewItem cell;
    initViewItemOption(&cell);
    cell.features |= QStyleOptionViewItem::HasDisplay;
    if (column == 0 && m_checkboxes)
        cell.features |= QStyleOptionViewItem::HasCheckIndicator;
    cell.text = QStringLiteral("0");
    const int shown = style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), this).width();
    // One pixel over for a text's fraction of a pixel.
    return std::max(0, shown - cell.fontMetrics.horizontalAdvance(cell.text)) + 1;
}

std::vector<int> ListView::wholeWidths() const
{
    const int n = columnCount();
    const std::vector<int> texts = contentWidths();
    std::vector<int> whole(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) {
        const int set = forms::twipsToPixelsX(twipsOf(c), this);
        const bool keep = set == 0 || headerItem()->data(c, HeaderDraggedRole).toBool();
        whole[size_t(c)] = keep ? set : std::max({set, header()->sectionSizeHint(c), texts[size_t(c)]});
    }
    return whole;
}

int ListView::scrollBarToCome() const
{
    const int lines = topLevelItemCount();
    if (lines == 0 || verticalScrollBar()->isVisible() || verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return 0;
    const long height = long(lines) * std::max(1, sizeHintForRow(0));
    return height > viewport()->height() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)
                                         : 0;
}

int ListView::widthForColumns() const
{
    const std::vector<int> whole = wholeWidths();
    int sum = 0;
    for (int w : whole)
        sum += w;
    const int bar = verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : scrollBarToCome();
    return sum + 2 * frameWidth() + bar;
}

void ListView::FitColumnsToContents()
{
    const int n = columnCount();
    if (n == 0)
        return;
    // Each column between its set width and what its heading and texts need.
    std::vector<int> width = wholeWidths();
    std::vector<int> least(static_cast<size_t>(n));
    long total = 0;
    for (int c = 0; c < n; ++c) {
        least[size_t(c)] = std::min(width[size_t(c)], forms::twipsToPixelsX(twipsOf(c), this));
        total += width[size_t(c)];
    }
    const int room = viewport()->width() - scrollBarToCome();
    if (total > room) {
        // The widest give way one by one, each down to half its width.
        std::vector<int> order(static_cast<size_t>(n));
        for (int c = 0; c < n; ++c)
            order[size_t(c)] = c;
        std::stable_sort(order.begin(), order.end(),
                         [&width](int a, int b) { return width[size_t(a)] > width[size_t(b)]; });
        for (int c : order) {
            if (total <= room)
                break;
            const int half = std::max(least[size_t(c)], width[size_t(c)] / 2);
            const int give = int(std::min<long>(total - room, width[size_t(c)] - half));
            width[size_t(c)] -= give;
            total -= give;
        }
        // Where that is not enough, every column up to one cap, the largest
        // cap that fits.
        if (total > room) {
            const auto widthAt = [&](int k) {
                long sum = 0;
                for (int c = 0; c < n; ++c)
                    sum += std::max(least[size_t(c)], std::min(width[size_t(c)], k));
                return sum;
            };
            int lo = 0;
            int hi = *std::max_element(width.begin(), width.end());
            while (lo < hi) {
                const int mid = lo + (hi - lo + 1) / 2;
                if (widthAt(mid) <= room)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            for (int c = 0; c < n; ++c)
                width[size_t(c)] = std::max(least[size_t(c)], std::min(width[size_t(c)], lo));
        }
    }
    const QScopedValueRollback<bool> sizing(m_sizing, true);
    for (int c = 0; c < n; ++c)
        header()->resizeSection(c, width[size_t(c)]);
}

ListItem* ListView::Add(const QString& key, const QString& text)
{
    ListItem* item = MakeItem(key, text);
    giveCheckbox(item);
    addTopLevelItem(item);
    addKey(item);
    return item;
}

ListItem* ListView::MakeItem(const QString& key, const QString& text)
{
    auto* item = new ListItem();
    item->setText(0, text);
    item->m_key = key;
    return item;
}

ListItem* ListView::MakeItem(char letter, qsizetype number, const QString& text)
{
    ListItem* item = MakeItem(QString(), text);
    item->m_keyLetter = letter;
    item->m_keyNumber = number;
    return item;
}

QString ListView::NumberedKey(char letter, qsizetype number)
{
    char key[24] = {letter};
    const char* end = std::to_chars(key + 1, key + sizeof key, number).ptr;
    return QString::fromLatin1(key, end - key);
}

void ListView::AddItems(const QList<ListItem*>& items)
{
    QList<QTreeWidgetItem*> lines;
    lines.reserve(items.size());
    for (ListItem* item : items) {
        giveCheckbox(item);
        lines.append(item);
    }
    addTopLevelItems(lines);
    for (ListItem* item : items)
        addKey(item);
}

TextColumnWidths ListView::NewLineTexts() const
{
    TextColumnWidths noted;
    noted.reset(font(), columnCount());
    return noted;
}

void ListView::AddItems(const QList<ListItem*>& items, const TextColumnWidths& noted)
{
    measureLines();
    const bool measured = m_measured == topLevelItemCount();
    AddItems(items);
    // Bold lines are shown in another face than the one noted.
    const bool plain = std::none_of(items.begin(), items.end(), [](const ListItem* i) { return i->m_bold; });
    if (measured && plain && m_measured + items.size() == topLevelItemCount() && m_widths.addAll(noted))
        m_measured = topLevelItemCount();
}

void ListView::addKey(ListItem* item)
{
    if (!item->hasKey())
        return;
    item->m_keyPending = true;
    m_newKeys.push_back(item);
}

void ListView::takeKeys() const
{
    // One look-up a key: the place made for a key not held is filled at once.
    m_keys.reserve(m_keys.size() + qsizetype(m_newKeys.size()));
    for (ListItem* item : m_newKeys) {
        item->m_keyPending = false;
        item->writeKey();
        ListItem*& held = m_keys[item->m_key];
        if (!held)
            held = item;
        else if (held != item)
            item->m_key.clear();
    }
    m_newKeys.clear();
}

ListItem* ListView::Item(int index) const
{
    if (index < 1 || index > topLevelItemCount())
        return nullptr;
    return asListItem(topLevelItem(index - 1));
}

ListItem* ListView::Item(const QString& key) const
{
    takeKeys();
    return m_keys.value(key);
}

void ListView::Remove(int index)
{
    delete Item(index);
}

void ListView::Clear()
{
    clear();
}

void ListView::SortByColumn(int index, Qt::SortOrder order)
{
    if (index >= 1 && index <= columnCount())
        sortItems(index - 1, order);
}

ListItem* ListView::SelectedItem() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : asListItem(selected.constFirst());
}

void ListView::SetSelectedItem(ListItem* item)
{
    if (!item) {
        clearSelection();
        return;
    }
    // A hidden list's current line is drawn around the whole row only once
    // the list shows, and the list lays its lines out then: marking it now
    // would lay out every line twice. The view scrolls to its current line
    // as it shows.
    const bool wholeRow = allColumnsShowFocus();
    if (!isVisible())
        setAllColumnsShowFocus(false);
    setCurrentItem(item);
    setAllColumnsShowFocus(wholeRow);
    item->setSelected(true);
}

} // namespace grid
