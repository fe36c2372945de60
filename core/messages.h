#pragma once

#include <QString>

#include <functional>

// How the request layer speaks to the user. It has no windows of its own:
// the form layer installs the program's message box and the system box at
// start-up, and until then (and in tests of the layer alone) a message is
// only traced and answered as its default button would answer it.
namespace core {

// Answers of a box in the system's numbering.
enum MsgBoxAnswer { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The parts of a box's style, added together: one button set, one icon and
// one default button, e.g. vbYesNo + vbQuestion + vbDefaultButton2 (260).
enum MsgBoxStyle {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16, // the stop picture: errors
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

struct MessageHandlers {
    // The program's own box: text, style, title; returns the answer.
    std::function<int(const QString& text, int style, const QString& title)> box;
    // The system's box with one OK button; `name` is its object name.
    std::function<void(const QString& text, const QString& name)> systemBox;
};

// Installs the handlers; empty ones restore the traced default.
void setMessageHandlers(MessageHandlers handlers);

// Shows a message through the installed box and returns the answer.
int message(const QString& text, int style = vbOKOnly, const QString& title = QString());
// Shows a message in the system's box.
void systemMessage(const QString& text, const QString& name);

} // namespace core
