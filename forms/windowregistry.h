#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QMdiSubWindow;

// The loaded windows of the program, in the order they were loaded, with
// the Tag each window carries, for the window routines that find a loaded
// window by its kind or its Tag. A window (child window or dialog) registers itself in its
// constructor and is loaded until it is destroyed or unloaded:
//
//     frmLeit::frmLeit(QWidget* parent) : QWidget(parent)
//     {
//         forms::registerWindow(this, QStringLiteral("g"));
//         ...
//     }
//
// Single-instance windows are reached through forms::instance<W>(), which
// loads the window on first use and again after it was unloaded; windows
// made per use are created with new (or on the stack) as usual.
namespace forms {

// Registers a window as loaded (at the end of the load order) with a Tag.
// Registering again only sets the Tag.
void registerWindow(QWidget* window, const QString& tag = QString());
// True while the window is loaded.
bool isLoaded(const QWidget* window);
// True for a window whose unload has run (and that was not loaded again):
// it is never shown again. The code that shows a window after a modal
// returns shows a window loaded anew in its place, or nothing.
bool wasUnloaded(const QWidget* window);
// The loaded windows, first loaded first.
QList<QWidget*> loadedWindows();

// The window's Tag: register windows "g...", working-database windows "vg".
QString windowTag(const QWidget* window);
void setWindowTag(QWidget* window, const QString& tag);

// Unloads a window: runs its close step (a child window closes its
// sub-window in the main window) and, when the window let itself be
// closed, takes it out of the loaded windows. False when it refused.
bool unloadWindow(QWidget* window);

// The sub-window of the main window that holds a child window; nullptr for
// a window of its own.
QMdiSubWindow* subWindowOf(const QWidget* window);
// The active child window of the main window (the current one of its window
// area); nullptr when it has none.
QWidget* activeChildWindow(const QWidget* mainWindow);

// While one lives (every modal dialog holds one while it is up), no window
// is destroyed: a window closed under a modal (a search's activation closing
// the working-database windows, a refused switch closing the program) is
// unloaded and taken off the main window, but the window and its code stay
// until the last modal has returned, so the code that opened the modal
// returns into a window that is gone, not into freed memory.
class DeletionHold {
public:
    DeletionHold();
    ~DeletionHold();
    DeletionHold(const DeletionHold&) = delete;
    DeletionHold& operator=(const DeletionHold&) = delete;
};

// Watches the window a modal dialog is opened from: once the dialog has
// returned, gone() says whether the window was unloaded meanwhile (or the
// program is closing), and the caller then does nothing more for it.
class OpenerWatch {
public:
    explicit OpenerWatch(const QWidget* window) : m_window(window) {}
    bool gone() const;

private:
    QPointer<const QWidget> m_window;
};

// Runs `step` each time the window is activated: a window of its own when it
// becomes the active window, a child window when its sub-window does. Used
// for the windows' activate steps.
void whenActivated(QWidget* window, std::function<void()> step);

// The one instance of a single-instance window.
template <class W> W& instance()
{
    static QPointer<W> current;
    if (current && !isLoaded(current)) {
        // Unloaded but not yet destroyed: the next use starts from a new one.
        current->deleteLater();
        current.clear();
    }
    if (!current)
        current = new W();
    return *current;
}

// The single instance when it is loaded, else nullptr (without loading it).
template <class W> W* loadedInstance()
{
    for (QWidget* w : loadedWindows())
        if (W* typed = qobject_cast<W*>(w))
            return typed;
    return nullptr;
}

} // namespace forms
