#include "grid/listview.h"

#include "forms/twips.h"

#include <QHeaderView>

#include <cmath>

namespace grid {

namespace {

// What a line keeps beside its texts, all on its first column.
enum Role {
    KeyRole = Qt::UserRole + 101,
    TagRole,
    ForeColorRole,
    BoldRole,
    GhostedRole,
};

// Every line of a list view is a ListItem; another kind put in through the
// tree's own calls is not one of its lines.
ListItem* asListItem(QTreeWidgetItem* item)
{
    return item && item->type() == QTreeWidgetItem::UserType ? static_cast<ListItem*>(item) : nullptr;
}

} // namespace

// --- ListItem ---------------------------------------------------------------

ListItem::ListItem() : QTreeWidgetItem(UserType) {}

QString ListItem::Key() const
{
    return QTreeWidgetItem::data(0, KeyRole).toString();
}

int ListItem::Index() const
{
    const QTreeWidget* view = treeWidget();
    return view ? view->indexOfTopLevelItem(const_cast<ListItem*>(this)) + 1 : 0;
}

QString ListItem::Tag() const
{
    return QTreeWidgetItem::data(0, TagRole).toString();
}

void ListItem::SetTag(const QString& tag)
{
    setData(0, TagRole, tag);
}

QColor ListItem::ForeColor() const
{
    return QTreeWidgetItem::data(0, ForeColorRole).value<QColor>();
}

void ListItem::SetForeColor(const QColor& colour)
{
    setData(0, ForeColorRole, colour);
    applyLook();
}

bool ListItem::Bold() const
{
    return QTreeWidgetItem::data(0, BoldRole).toBool();
}

void ListItem::SetBold(bool bold)
{
    setData(0, BoldRole, bold);
    applyLook();
}

bool ListItem::Ghosted() const
{
    return QTreeWidgetItem::data(0, GhostedRole).toBool();
}

void ListItem::SetGhosted(bool ghosted)
{
    setData(0, GhostedRole, ghosted);
    applyLook();
}

// Colour and weight go on every column of the line, those of the view and
// any further text the line holds.
void ListItem::applyLook()
{
    const QTreeWidget* view = treeWidget();
    const int columns = std::max(columnCount(), view ? view->columnCount() : 0);
    QVariant brush;
    if (Ghosted())
        brush = QBrush(view ? view->palette().color(QPalette::Disabled, QPalette::Text) : QColor(Qt::gray));
    else if (ForeColor().isValid())
        brush = QBrush(ForeColor());
    QVariant font;
    if (Bold()) {
        QFont bold = view ? view->font() : QFont();
        bold.setBold(true);
        font = bold;
    }
    for (int c = 0; c < columns; ++c) {
        setData(c, Qt::ForegroundRole, brush);
        setData(c, Qt::FontRole, font);
    }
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
    h.Width = int(std::lround(forms::pixelsToTwipsX(header()->sectionSize(column), this)));
    h.Index = index;
    h.Position = header()->visualIndex(column) + 1;
    h.Left = int(std::lround(forms::pixelsToTwipsX(header()->sectionPosition(column), this)));
    return h;
}

void ListView::SetColumnHeaderWidth(int index, int widthTwips)
{
    if (index >= 1 && index <= columnCount())
        header()->resizeSection(index - 1, forms::twipsToPixelsX(widthTwips, this));
}

ListItem* ListView::Add(const QString& key, const QString& text)
{
    auto* item = new ListItem();
    item->setText(0, text);
    addTopLevelItem(item);
    if (!key.isEmpty() && !Item(key)) {
        item->setData(0, KeyRole, key);
        m_keys.insert(key, QPersistentModelIndex(indexFromItem(item)));
    }
    return item;
}

ListItem* ListView::Item(int index) const
{
    if (index < 1 || index > topLevelItemCount())
        return nullptr;
    return asListItem(topLevelItem(index - 1));
}

ListItem* ListView::Item(const QString& key) const
{
    const auto found = m_keys.constFind(key);
    if (found == m_keys.constEnd() || !found->isValid())
        return nullptr;
    return asListItem(itemFromIndex(*found));
}

void ListView::Remove(int index)
{
    if (ListItem* item = Item(index)) {
        m_keys.remove(item->Key());
        delete item;
    }
}

void ListView::Clear()
{
    clear();
    m_keys.clear();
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
    setCurrentItem(item);
    item->setSelected(true);
}

} // namespace grid
