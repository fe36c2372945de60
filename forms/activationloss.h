#pragma once

class QEvent;
class QWidget;

namespace forms {

// For a dialog that goes away when the user turns to another window; called
// from its changeEvent. Notes in `wasActive` when `window` becomes the active
// window, and returns the window that took the activation from it once it
// had been active; nullptr for any other event, or while it is hidden.
QWidget* activationTakenBy(const QWidget* window, const QEvent* event, bool& wasActive);

} // namespace forms
