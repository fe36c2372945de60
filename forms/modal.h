#pragma once

#include <functional>

class QDialog;
class QWidget;

// Every modal window of the program is shown through execModal(), so tests
// can see what was asked and answer it.
namespace forms {

int execModal(QDialog& dialog);

// True while a modal dialog shown over `window` through execModal, or over
// one of that dialog's own, is up: the window is out of front only for a
// question or a choice of its own.
bool ownModalUp(const QWidget* window);

// Tests install an interceptor: it gets the dialog already shown (not
// modal), acts on it as a user would, and the dialog's result is returned.
// An empty interceptor restores the normal modal loop.
void setModalInterceptor(std::function<void(QDialog&)> interceptor);

} // namespace forms
