#pragma once

#include <QString>

#include <functional>
#include <span>

class QAction;
class QMenu;
class QWidget;

// A window's own pop-up menu, described once by a table the window keeps:
//
//     const forms::MenuItem Valmynd[] = {
//         {"mnuBreytaBstig", "Breyta byggingarstigi"},
//         {.name = "mnuBeidni", .caption = "Beiðni um breytt matsstig", .hidden = true},
//     };
//     mnuval = forms::buildMenu(this, "mnuval", QStringLiteral("Bstig"), Valmynd);
//
// and set by one enable function of the window (setMenuItems) before it
// pops up. The shared pop-ups of the main window go through forms/popups.h.
namespace forms {

struct MenuItem {
    const char* name;    // object name
    const char* caption; // UTF-8; "&" marks the access key
    bool hidden = false; // hidden until the window's enable function shows it
};

// The menu, a child of `owner`, with the items of the table in order.
QMenu* buildMenu(QWidget* owner, const char* name, const QString& title, std::span<const MenuItem> items);
// The item of a menu built so; nullptr when it has none of that name.
QAction* menuItem(const QMenu* menu, const char* name);

struct MenuItemState {
    bool visible = true;
    bool enabled = true;
};
// Gives every item of the menu the state the window's rule names for it.
void setMenuItems(QMenu* menu, const std::function<MenuItemState(QStringView name)>& rule);

} // namespace forms
