/*
 * Keeps one program-wide table from popup key to menu action, which the main window fills and
 * other windows act through. Each call looks its key up afresh, so a key without a live action
 * makes setters do nothing and queries return their fallback.
 */
#include "forms/popups.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QVariant>

namespace forms {

namespace {

struct Entry {
    QPointer<QAction> item;
    std::function<bool()> available;
};

// Keyed by the address of the PopupKey, not its name: two keys with equal names are separate
// entries.
QHash<const PopupKey*, Entry>& registry()
{
    static QHash<const PopupKey*, Entry> entries;
    return entries;
}

// A deleted action clears the QPointer, so its leftover entry counts as missing.
const Entry* entry(const PopupKey& key)
{
    const auto it = registry().constFind(&key);
    return it == registry().cend() || !it->item ? nullptr : &*it;
}

} // namespace

void setPopupItem(const PopupKey& key, QAction* item, std::function<bool()> available)
{
    registry().insert(&key, Entry{item, std::move(available)});
}

QAction* popupItem(const PopupKey& key)
{
    const Entry* e = entry(key);
    return e ? e->item.data() : nullptr;
}

QMenu* popupMenu(const PopupKey& key)
{
    QAction* a = popupItem(key);
    return a ? a->menu() : nullptr;
}

bool popUp(const PopupKey& menu, const QPoint& globalPos, std::function<void()> closed)
{
    QMenu* m = popupMenu(menu);
    if (!m)
        return false;
    // Connected before the menu shows, since popup() returns while the menu is still open;
    // single-shot keeps callbacks from piling up on the shared menu.
    if (closed)
        QObject::connect(m, &QMenu::aboutToHide, m, std::move(closed), Qt::SingleShotConnection);
    m->popup(globalPos);
    return true;
}

void setPopupVisible(const PopupKey& key, bool visible)
{
    if (QAction* a = popupItem(key))
        a->setVisible(visible);
}

void setPopupEnabled(const PopupKey& key, bool allowed)
{
    const Entry* e = entry(key);
    if (!e)
        return;
    e->item->setProperty(AllowedProperty, allowed);
    // With allowed true but available() false, the item stays disabled.
    e->item->setEnabled(allowed && (!e->available || e->available()));
}

bool popupEnabled(const PopupKey& key, bool otherwise)
{
    QAction* a = popupItem(key);
    return a ? a->isEnabled() : otherwise;
}

bool popupAvailable(const PopupKey& key)
{
    const Entry* e = entry(key);
    return e && (!e->available || e->available());
}

void setPopupText(const PopupKey& key, const QString& caption)
{
    if (QAction* a = popupItem(key))
        a->setText(caption);
}

} // namespace forms
