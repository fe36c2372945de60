#include "shell/childmnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QTabBar>

#include <vector>

namespace shell {

namespace {

bool usable(const QWidget* w)
{
    return w->isVisible() && w->isEnabled();
}

// A control of the window that answers the mnemonic: a button, a tab, or a
// label's buddy.
struct Target {
    QAbstractButton* button = nullptr;
    QTabBar* bar = nullptr;
    int tab = -1;
    QWidget* buddy = nullptr;

    bool hasFocus() const
    {
        if (button)
            return button->hasFocus();
        if (bar)
            return bar->hasFocus() && bar->currentIndex() == tab;
        return buddy->hasFocus();
    }
    // What the mnemonic does when it is the window's only one.
    void act() const
    {
        if (button) {
            if (button->focusPolicy() != Qt::NoFocus)
                button->setFocus(Qt::ShortcutFocusReason);
            button->animateClick();
        } else if (bar) {
            bar->setCurrentIndex(tab);
        } else {
            buddy->setFocus(Qt::ShortcutFocusReason);
        }
    }
    // What it does when other controls share it: the focus goes there, and
    // a button is not pressed.
    void reach() const
    {
        if (button)
            button->setFocus(Qt::ShortcutFocusReason);
        else
            act();
    }
};

std::vector<Target> targets(QWidget* window, const QKeySequence& key)
{
    std::vector<Target> found;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (usable(b) && QKeySequence::mnemonic(b->text()) == key)
            found.push_back({.button = b});
    for (QTabBar* bar : window->findChildren<QTabBar*>())
        if (usable(bar))
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabEnabled(i) && QKeySequence::mnemonic(bar->tabText(i)) == key)
                    found.push_back({.bar = bar, .tab = i});
    for (QLabel* l : window->findChildren<QLabel*>())
        if (usable(l) && l->buddy() && usable(l->buddy()) && QKeySequence::mnemonic(l->text()) == key)
            found.push_back({.buddy = l->buddy()});
    return found;
}

// Acts on the window's own control for the mnemonic; false when it has none.
// A mnemonic that several controls share moves the focus from one to the
// next and presses no button: "&Eyða" beside "&Eigendur" is never pressed
// by a user on the way to the owners.
bool pressOwn(QWidget* window, const QKeySequence& key)
{
    const std::vector<Target> found = targets(window, key);
    if (found.empty())
        return false;
    if (found.size() == 1) {
        found.front().act();
        return true;
    }
    size_t next = 0;
    for (size_t i = 0; i < found.size(); ++i)
        if (found[i].hasFocus())
            next = (i + 1) % found.size();
    found[next].reach();
    return true;
}

// The entry of the menu bar that answers the mnemonic; nullptr when none
// shown and enabled does.
QAction* menuBarEntry(const QWidget* mainWindow, const QKeySequence& key)
{
    const auto* main = qobject_cast<const QMainWindow*>(mainWindow);
    const auto* bar = main ? qobject_cast<const QMenuBar*>(main->menuWidget()) : nullptr;
    if (!bar || !bar->isVisible())
        return nullptr;
    for (QAction* a : bar->actions())
        if (a->isVisible() && a->isEnabled() && !a->isSeparator() && QKeySequence::mnemonic(a->text()) == key)
            return a;
    return nullptr;
}

} // namespace

void openMenuBarEntry(QAction* entry)
{
    if (!entry)
        return;
    if (entry->menu())
        for (QObject* o : entry->associatedObjects())
            if (auto* bar = qobject_cast<QMenuBar*>(o)) {
                bar->setActiveAction(entry);
                return;
            }
    entry->trigger();
}

ChildMnemonics::ChildMnemonics(QMdiArea* area) : QObject(area), m_area(area)
{
    qApp->installEventFilter(this);
}

bool ChildMnemonics::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::Shortcut)
        return false;
    const auto* se = static_cast<QShortcutEvent*>(e);
    const QKeySequence& key = se->key();
    if (key.count() != 1 || key[0].keyboardModifiers() != Qt::AltModifier)
        return false;
    if (QApplication::activeWindow() != m_area->window())
        return false;
    if (QAction* entry = menuBarEntry(m_area->window(), key)) {
        openMenuBarEntry(entry);
        return true;
    }
    QMdiSubWindow* sub = m_area->activeSubWindow();
    QWidget* child = sub ? sub->widget() : nullptr;
    QWidget* focus = QApplication::focusWidget();
    if (!child || !focus || !sub->isAncestorOf(focus))
        return false;
    // A control of the window that Qt picked without a rival handles it itself.
    if (!se->isAmbiguous() && watched->isWidgetType() && child->isAncestorOf(static_cast<QWidget*>(watched)))
        return false;
    return pressOwn(child, key);
}

} // namespace shell
