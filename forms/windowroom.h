#pragma once

class QWidget;

namespace forms {

// Widens a window by up to `pixels` so that what it shows fits, as far as
// the room around it allows: a child window within the main window's area,
// a window of its own within its screen. A window that would then leave
// that room on the right is moved left; a window of fixed size keeps a
// fixed size, the wider one. Never narrows a window, nor one that is
// minimised or maximised. Returns the pixels it grew by.
int widenWindow(QWidget* window, int pixels);

} // namespace forms
