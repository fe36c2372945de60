/*
 * Turns a table of items into a menu whose actions are afterwards found and switched by object
 * name, so a name in the table must match the one the window's code asks for.
 */
#include "forms/localmenu.h"

#include <QAction>
#include <QMenu>

namespace forms {

QMenu* buildMenu(QWidget* owner, const char* name, const QString& title, std::span<const MenuItem> items)
{
    auto* menu = new QMenu(title, owner);
    menu->setObjectName(QString::fromUtf8(name));
    for (const MenuItem& item : items) {
        QAction* a = menu->addAction(QString::fromUtf8(item.caption));
        a->setObjectName(QString::fromUtf8(item.name));
        // A hidden item is still an action of the menu, so menuItem finds it and setMenuItems can
        // show it.
        a->setVisible(!item.hidden);
    }
    return menu;
}

QAction* menuItem(const QMenu* menu, const char* name)
{
    const QString wanted = QString::fromUtf8(name);
    for (QAction* a : menu->actions())
        if (a->objectName() == wanted)
            return a;
    return nullptr;
}

void setMenuItems(QMenu* menu, const std::function<MenuItemState(QStringView name)>& rule)
{
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        const MenuItemState state = rule(a->objectName());
        // The rule's answer replaces the table's hidden flag: a default MenuItemState shows and
        // enables the item.
        a->setVisible(state.visible);
        a->setEnabled(state.enabled);
    }
}

} // namespace forms
