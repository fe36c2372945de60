#pragma once

#include <QString>

class QWidget;

// What the core routines need of the main window: its status panel, its idle
// timer, its closing, its user panels, and the window itself. The main window installs itself
// here when it is built; until then (and in tests) a plain stand-in keeps the
// status text and closing the main window ends the program.
namespace core {

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;
    // The status panel `panBod`.
    virtual void setStatusText(const QString& text) = 0;
    virtual QString statusText() const = 0;
    // The idle timer `adgerdarleysi`.
    virtual void setIdleTimerEnabled(bool enabled) = 0;
    virtual bool idleTimerEnabled() const = 0;
    // Closes the main window, which runs its shut-down.
    virtual void closeMainWindow() = 0;
    // The main window, or nullptr when there is none.
    virtual QWidget* mainWidget() const = 0;
    // Shows a child window inside the main window (on its own when there is none).
    virtual void showChild(QWidget* window) = 0;
    // The captions of the user panels: `panVer` the signed-in user's number,
    // `panNot` the user's name, as the main window shows them; empty when
    // there is none.
    virtual QString userNumberText() const = 0;
    virtual QString userNameText() const = 0;
};

// Installs the link; nullptr restores the plain stand-in.
void setMainWindowLink(MainWindowLink* link);
MainWindowLink& mainWindowLink();

// The system beep. Counted, so tests can tell a beep from silence.
void beep();
int beepCount();
void resetBeepCount();

} // namespace core
