#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QComboBox;
class QListWidget;
class QTreeWidget;
class QWidget;

// The routines nearly every window runs on itself or on one of its
// controls: placing it over the main window, its display step, read-only
// display, closing the working-database windows, list search, the wait
// pointer and tree selection.
namespace forms {

// A grid as the window routines see it: a control whose cells they lock all
// at once when a window is shown for viewing only.
class LockableGrid {
public:
    virtual ~LockableGrid() = default;
    virtual void lockAllCells() = 0;
};

// How the routines treat a control. Most kinds follow from the widget's
// class; a window marks the few that its class does not tell apart.
enum class ControlKind {
    Frame,         // labels, menus, frames, panels, tabs: left alone
    CommandButton, // a plain command button (QPushButton)
    Button3D,      // a 3D command button (QToolButton, or a marked push button)
    EditField,     // number, date, masked and formatted fields (spin and date boxes, marked line edits)
    Choice,        // option buttons, combo boxes, text boxes (QLineEdit, QTextEdit) and marked images
    Grid,          // the spreadsheet grid
    Other,         // check boxes, lists, trees and everything else
};
ControlKind controlKind(const QWidget* control);
void setControlKind(QWidget* control, ControlKind kind);

// The controls of a window in their order on the window: frames, tab pages
// and panels are looked into, the parts of a control and other windows are not.
QList<QWidget*> windowControls(QWidget* window);

// Marks the window's back or cancel button; Escape on the window presses it.
void setCancelButton(QWidget* window, QAbstractButton* button);
// Escape in an open drop-down list or calendar closes that alone, in every
// window; the form frame turns this on for the program.
void keepEscapeForPopups();
bool isCancelButton(const QAbstractButton* button);
// For a dialog with no cancel key: Esc closes an open editor or list of
// its controls, and otherwise nothing (not the dialog).
void keepEscapeFromClosing(QWidget* window);
// Moves the focus to the button, marked as the keyboard marks it; Enter on
// the button then presses it.
void focusButton(QAbstractButton* button);
// Marks the button Return and Enter press on the window.
void setDefaultButton(QWidget* window, QAbstractButton* button);

// Places the window over the main window and gives it the main window's icon.
void MidjaGlugga(QWidget* window);
// The display step of loading or activation: restores a minimised window,
// gives it the main window's icon and places it.
void UpphafsstillaGlugga(QWidget* window);
// Sets the tab stop and the enabled state of the window's input controls.
void VirkjaStyringar(QWidget* window, bool virkt);
// Makes the window read-only: only its cancel button stays usable.
void LaesaGlugga(QWidget* window);
// Makes the loaded window of that form name read-only, for a window that an
// opener of another part of the client has just shown; nothing when no such
// window is loaded.
void lockLoadedWindow(const QString& formName);
// When a register window comes to the front while the client works in the
// working database, closes every working-database window, last loaded first.
void LokaUndirgluggum(QWidget* window);
// Selects the first item that begins with the text; nothing when none does.
void FinnaILista(QComboBox* listi, const QString& texti);
void FinnaILista(QListWidget* listi, const QString& texti);
// The hourglass and the default pointer, over a window or control, or over
// the whole screen when none is given.
void Stundaglas(QWidget* hlutur = nullptr);
void VenjulegurBendill(QWidget* hlutur = nullptr);

// The hourglass over a window while a command runs, down again on every
// path out of it; nothing to take down when the window went meanwhile.
class Bidbendill {
public:
    // Without a window the hourglass is the whole screen's, and goes again
    // with it.
    explicit Bidbendill(QWidget* w) : m_w(w), m_skjar(!w) { Stundaglas(w); }
    ~Bidbendill()
    {
        if (m_w || m_skjar)
            VenjulegurBendill(m_w);
    }
    Bidbendill(const Bidbendill&) = delete;
    Bidbendill& operator=(const Bidbendill&) = delete;

private:
    QPointer<QWidget> m_w;
    bool m_skjar = false;
};

// The role that holds a tree node's key (column 0).
constexpr int NodeKeyRole = Qt::UserRole + 1;
// Selects the node with the key and scrolls it into view; false when no
// node has the key (the selection then stays as it was).
bool VeljaHnutITre(QTreeWidget* tre, const QString& lykill);

} // namespace forms
