#pragma once

#include <QEvent>
#include <QKeyEvent>

namespace forms {

// The key of an event of `type` pressed with no modifier but the keypad's;
// 0 for any other event, so that Shift+Esc or Ctrl+Enter keep their own use.
inline int plainKey(const QEvent* e, QEvent::Type type = QEvent::KeyPress)
{
    if (e->type() != type)
        return 0;
    const auto* key = static_cast<const QKeyEvent*>(e);
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier ? key->key() : 0;
}

} // namespace forms
