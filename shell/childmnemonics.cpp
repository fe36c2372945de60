#include "shell/childmnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcutEvent>
#include <QTabBar>

namespace shell {

namespace {

bool usable(const QWidget* w)
{
    return w->isVisible() && w->isEnabled();
}

// Acts on the window's own control for the mnemonic; false when it has none.
bool pressOwn(QWidget* window, const QKeySequence& key)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (usable(b) && QKeySequence::mnemonic(b->text()) == key) {
            if (b->focusPolicy() != Qt::NoFocus)
                b->setFocus(Qt::ShortcutFocusReason);
            b->animateClick();
            return true;
        }
    for (QTabBar* bar : window->findChildren<QTabBar*>())
        if (usable(bar))
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabEnabled(i) && QKeySequence::mnemonic(bar->tabText(i)) == key) {
                    bar->setCurrentIndex(i);
                    return true;
                }
    for (QLabel* l : window->findChildren<QLabel*>())
        if (usable(l) && l->buddy() && usable(l->buddy()) && QKeySequence::mnemonic(l->text()) == key) {
            l->buddy()->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    return false;
}

} // namespace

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
