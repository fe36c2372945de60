#include "forms/activationloss.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace forms {

QWidget* activationTakenBy(const QWidget* window, const QEvent* event, bool& wasActive)
{
    if (event->type() != QEvent::ActivationChange || !window->isVisible())
        return nullptr;
    // Only a window that had the focus can lose it.
    if (window->isActiveWindow()) {
        wasActive = true;
        return nullptr;
    }
    return wasActive ? QApplication::activeWindow() : nullptr;
}

} // namespace forms
