#pragma once

#include <QEvent>
#include <QFocusEvent>

namespace forms {

// Whether a focus change is the user's own move within the window. Another
// window coming to the front or going (a message box, a picker) and a list's
// pop-up only borrow the focus: the user comes back to the same field, so
// its leave or entry steps must not run for them.
inline bool focusMovedWithin(const QEvent* event)
{
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(event)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

// The user really left the field: its value is taken and checked now.
inline bool fieldLeft(const QEvent* event)
{
    return event->type() == QEvent::FocusOut && focusMovedWithin(event);
}

// The user really came into the field.
inline bool fieldEntered(const QEvent* event)
{
    return event->type() == QEvent::FocusIn && focusMovedWithin(event);
}

} // namespace forms
