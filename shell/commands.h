#pragma once

#include "forms/openerkeys.h"
#include "forms/popups.h"

#include <QString>

#include <span>

// The commands of the main window Mat in one table: the menu
// bar and the pop-up menus that other windows show, in display order. Mat
// builds its menus from it, enables each item from it and fills in the
// pop-up keys (forms/popups.h) through which the windows that show a pop-up
// set its items and may further allow or disallow one.
namespace shell {

class Mat;

struct Command {
    enum class Kind {
        Menu,      // a menu: in the menu bar (no parent) or a submenu of its parent
        Popup,     // a top-level menu that never shows in the menu bar; windows pop it up
        Item,      // a command: in its parent menu, or in the menu bar without one
        Separator, // a line in its parent menu
    };
    enum Flag : unsigned {
        NoFlags = 0,
        Hidden = 1,    // Visible false in the design
        Disabled = 2,  // a menu's Enabled false in the design
        Checkable = 4, // an item with a check mark, checked at the start
    };

    Kind kind;
    // Object name of the menu it sits in; nullptr: the menu bar, or none for a pop-up.
    const char* parent;
    // Object name, as the menu names it.
    const char* name;
    // Caption (UTF-8); "&" marks the access key.
    const char* caption;
    // Shortcut in portable text ("Ctrl+H"), or nullptr.
    const char* shortcut;
    // The opener the item needs: without it the item stays disabled. nullptr:
    // the item needs none.
    const forms::OpenerKey* opener;
    // What the item does; nullptr: it has no action and stays disabled.
    void (*run)(Mat&);
    unsigned flags = NoFlags;
};

// The whole table, in display order.
std::span<const Command> commands();
// The entry of an object name; nullptr when the table has none.
const Command* findCommand(QStringView name);
// Whether an item can act: it has an action and the opener it needs is
// filled in. The window's own rules come on top (forms::setPopupEnabled).
bool commandAvailable(const Command& command);
// The pop-up key of a menu or item; nullptr for those no window shows.
const forms::PopupKey* popupKey(const Command& command);

} // namespace shell
