#pragma once

#include <functional>

class QKeyEvent;
class QWidget;

namespace search {

// The form's key preview: `handler` sees every key press meant for the form
// or one of its controls before the control does, and returns true when it
// used the key (the control then never gets it).
void setKeyPreview(QWidget* form, std::function<bool(QKeyEvent* e)> handler);

} // namespace search
