/*
 * Flattens a window's widget tree into a list, sorts the controls into kinds and acts on them by
 * kind: windowControls() and controlKind() feed both the enabling and the read-only routines.
 * Placement first asks subWindowOf(), so a child window is moved by its sub-window and another
 * window by its own frame, measured against the main window when there is one. Key handling is
 * added through event filters and shortcuts owned by the button, the window or the application, so
 * they end with their owner. What must be remembered about a control is kept as a dynamic property
 * on it.
 */
#include "forms/windowroutines.h"

#include "core/check.h"
#include "core/mainlink.h"
#include "core/transactions.h"
#include "forms/plainkey.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace forms {

namespace {

const char* const KindProperty = "korvaleControlKind";
const char* const CancelProperty = "Cancel";
// Holds the focus policy a control had before setTabStop() first took its tab stop away; not set
// until then.
const char* const TabPolicyProperty = "korvaleTabPolicy";

const QString NoObject = QStringLiteral("Hlutur er ekki til");

// Controls the routines act on as a whole; they are not looked into.
bool isLeafControl(const QWidget* w)
{
    // A marked control is a leaf whatever its class, so marking a panel also keeps
    // collectControls() from looking into it.
    if (w->property(KindProperty).isValid())
        return true;
    // A QScrollArea is also a QAbstractScrollArea, which counts as a leaf below. It has to be
    // ruled out first, or the controls inside it would never be collected.
    if (qobject_cast<const QScrollArea*>(w))
        return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QMenuBar*>(w) ||
           qobject_cast<const QMenu*>(w) || qobject_cast<const QToolBar*>(w) ||
           qobject_cast<const QStatusBar*>(w) || qobject_cast<const QProgressBar*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QSplitterHandle*>(w);
}

// Appends depth first, a container before what it holds, so a caller meets a frame before the
// controls on it.
void collectControls(QWidget* parent, QList<QWidget*>& out)
{
    // Tab pages and the contents of scroll areas sit in Qt's own inner widgets.
    if (auto* tabs = qobject_cast<QTabWidget*>(parent)) {
        // Qt names its inner page stack and tab bar with "qt_", which the general walk below
        // skips, so the pages have to be fetched by index. Pages that are not in front are
        // collected too.
        for (int i = 0; i < tabs->count(); ++i) {
            out.append(tabs->widget(i));
            collectControls(tabs->widget(i), out);
        }
        return;
    }
    if (auto* scroll = qobject_cast<QScrollArea*>(parent)) {
        if (QWidget* contents = scroll->widget()) {
            out.append(contents);
            collectControls(contents, out);
        }
        return;
    }
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Other windows, and the parts Qt builds inside its own widgets.
        if (!w || w->isWindow() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        out.append(w);
        if (!isLeafControl(w))
            collectControls(w, out);
    }
}

// The first switch-off saves the policy and later ones leave the saved value alone; otherwise a
// second switch-off would save the reduced policy and the tab stop could not come back. Switching
// on a control that was never switched off changes nothing.
void setTabStop(QWidget* w, bool on)
{
    const QVariant saved = w->property(TabPolicyProperty);
    if (!on) {
        if (!saved.isValid())
            w->setProperty(TabPolicyProperty, int(w->focusPolicy()));
        // Takes away Tab but keeps the mouse: StrongFocus (11) contains ClickFocus (2) and becomes
        // ClickFocus, while plain TabFocus (1) becomes NoFocus.
        w->setFocusPolicy((w->focusPolicy() & Qt::ClickFocus) ? Qt::ClickFocus : Qt::NoFocus);
    } else if (saved.isValid()) {
        w->setFocusPolicy(Qt::FocusPolicy(saved.toInt()));
    }
}

// Text in a read-only editor can still be selected and copied, so disabling is left for controls
// that have no read-only mode.
void setReadOnly(QWidget* w)
{
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        spin->setReadOnly(true);
    else if (auto* line = qobject_cast<QLineEdit*>(w))
        line->setReadOnly(true);
    else if (auto* text = qobject_cast<QTextEdit*>(w))
        text->setReadOnly(true);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setReadOnly(true);
    else
        w->setEnabled(false);
}

// Moves a window (or the sub-window of a child window) unless it is
// minimised or maximised.
bool canMove(const QWidget* w)
{
    return !(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
}

} // namespace

// The first match decides: the window's own mark, then the grid interface, then the widget class.
// A mark therefore overrides everything the class would say.
ControlKind controlKind(const QWidget* c)
{
    if (!c)
        return ControlKind::Other;
    const QVariant marked = c->property(KindProperty);
    if (marked.isValid())
        return ControlKind(marked.toInt());
    // LockableGrid is a plain interface without Qt's meta-object, so qobject_cast cannot find it.
    // It is tested before the classes because a grid may also derive from one of those.
    if (dynamic_cast<const LockableGrid*>(c))
        return ControlKind::Grid;
    if (qobject_cast<const QLabel*>(c) || qobject_cast<const QMenu*>(c) || qobject_cast<const QMenuBar*>(c) ||
        qobject_cast<const QTabBar*>(c) || qobject_cast<const QTabWidget*>(c) ||
        qobject_cast<const QGroupBox*>(c) || qobject_cast<const QSplitterHandle*>(c))
        return ControlKind::Frame;
    if (qobject_cast<const QToolButton*>(c))
        return ControlKind::Button3D;
    if (qobject_cast<const QPushButton*>(c))
        return ControlKind::CommandButton;
    if (qobject_cast<const QRadioButton*>(c) || qobject_cast<const QComboBox*>(c) ||
        qobject_cast<const QLineEdit*>(c) || qobject_cast<const QTextEdit*>(c) ||
        qobject_cast<const QPlainTextEdit*>(c))
        return ControlKind::Choice;
    if (qobject_cast<const QAbstractSpinBox*>(c))
        return ControlKind::EditField;
    // A widget class of the program's own that derives from none of the leaf classes also ends
    // here and is left alone by the routines, unless it is marked with setControlKind().
    if (!isLeafControl(c))
        return ControlKind::Frame; // frames, panels and tab pages
    return ControlKind::Other;
}

void setControlKind(QWidget* control, ControlKind kind)
{
    if (control)
        control->setProperty(KindProperty, int(kind));
}

// Hidden controls are included, and a null window gives an empty list.
QList<QWidget*> windowControls(QWidget* window)
{
    QList<QWidget*> out;
    if (window)
        collectControls(window, out);
    return out;
}

namespace {

// Shown in its window, or on a page of a tab set that another page hides:
// Escape goes back from every page.
bool onShownPage(const QWidget* control, const QWidget* window)
{
    // isHidden() tells whether the widget itself was hidden, not whether a parent was, so each
    // level is tested. A button on a rear tab page passes, because the page's parent is the stack;
    // a button in a hidden group box does not.
    for (const QWidget* w = control; w && w != window; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
    return window->isVisible();
}

// Esc while a drop-down list or a calendar is open belongs to it: no window's
// Esc (its cancel button) runs, and the list or calendar closes as Esc closes
// any pop-up. Without this the shortcut of the window's cancel button takes
// the key, or the list closes itself and passes the key on to its window.
class PopupKeepsEscape : public QObject {
public:
    using QObject::QObject;

protected:
    // Qt sends ShortcutOverride before it looks for a matching shortcut. Accepting it makes the
    // key arrive as an ordinary key press, which goes to the open pop-up.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (plainKey(e, QEvent::ShortcutOverride) != Qt::Key_Escape || !QApplication::activePopupWidget())
            return false;
        e->accept();
        return true;
    }
};

// A window with no cancel key: Esc that no control took closes nothing.
class EscapeClosesNothing : public QObject {
public:
    using QObject::QObject;

protected:
    // The filter sits on the window itself, so it sees a key press after the focused control has
    // passed it up, and stops it before QDialog would reject the dialog.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        return watched == parent() && plainKey(e) == Qt::Key_Escape;
    }
};

// Enter and Return on a button of a window that moves the focus to a button
// press the button that has the focus, as Space does.
class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const int key = plainKey(e);
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button && button->isEnabled())
            button->click();
        // Consumed even when the button is disabled, so the key does not travel on to a dialog and
        // press its default button.
        return true;
    }
};

} // namespace

// The filter is a child of the window: that is how it recognises the window it watches, and it is
// destroyed with it.
void keepEscapeFromClosing(QWidget* window)
{
    if (window)
        window->installEventFilter(new EscapeClosesNothing(window));
}

void focusButton(QAbstractButton* button)
{
    if (!button)
        return;
    // The form the button is on: a window of its own, or a child window
    // inside the main window.
    QWidget* form = button;
    // Ends at a top-level window or at the widget directly inside a sub-window. A widget without a
    // parent counts as a window, so the climb cannot run past the top.
    while (!form->isWindow() && !qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        form = form->parentWidget();
    // Every button of it, since Tab goes on from the one given.
    for (QPushButton* b : form->findChildren<QPushButton*>())
        if (!b->property("korvaleEnterPresses").toBool()) {
            // The mark keeps repeated calls from stacking filters on one button. Buttons created
            // later get theirs at the next call.
            b->setProperty("korvaleEnterPresses", true);
            b->installEventFilter(new EnterPresses(b));
        }
    // The style draws the focus mark only after a move by the keyboard.
    button->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    button->setFocus(Qt::TabFocusReason);
}

// Can be called any number of times: one filter is installed per application object. Before the
// application exists nothing happens, and a later call tries again; the QPointer clears itself
// when the application goes.
void keepEscapeForPopups()
{
    static QPointer<PopupKeepsEscape> filter;
    if (!filter && qApp) {
        filter = new PopupKeepsEscape(qApp);
        qApp->installEventFilter(filter);
    }
}

void setCancelButton(QWidget* window, QAbstractButton* button)
{
    if (!window || !button)
        return;
    keepEscapeForPopups();
    // LaesaGlugga() reads this property through isCancelButton() to keep the button usable in a
    // read-only window.
    button->setProperty(CancelProperty, true);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    // Limits the shortcut to focus inside this window, so Escape in one child window does not
    // press the button of another.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    // With the button as the receiver, the connection ends when the button is destroyed, so the
    // captured pointer is not used after that.
    QObject::connect(escape, &QShortcut::activated, button, [button, window] {
        if (button->isEnabled() && onShownPage(button, window))
            button->click();
    });
}

bool isCancelButton(const QAbstractButton* button)
{
    return button && button->property(CancelProperty).toBool();
}

void setDefaultButton(QWidget* window, QAbstractButton* button)
{
    if (!window || !button)
        return;
    if (auto* push = qobject_cast<QPushButton*>(button))
        push->setDefault(true);
    // Without this return a dialog would have two ways of pressing the button on the same key.
    if (qobject_cast<QDialog*>(window))
        return; // a dialog presses its default button itself
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(QKeySequence(key), window);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // Stricter than the cancel button: isVisible() is false on a tab page that is not in
        // front, so Return does not press a button the user cannot see.
        QObject::connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled() && button->isVisible())
                button->click();
        });
    }
}

void MidjaGlugga(QWidget* window)
{
    if (!window) {
        core::reportBroken(91, NoObject, KORVALE_WHERE);
        return;
    }
    QWidget* main = core::mainWindowLink().mainWidget();
    if (QMdiSubWindow* sub = subWindowOf(window)) {
        // A minimised or maximised child window keeps its place and its icon.
        if (!canMove(sub))
            return;
        // With neither a main window nor an area this stays an invalid size of -1 by -1. Both
        // offsets then come out negative and the limit at the move puts the window at 0, 0.
        QSize outer = main ? main->frameGeometry().size() : QSize();
        if (!main && sub->mdiArea())
            outer = sub->mdiArea()->viewport()->size();
        int top = (outer.height() - sub->height()) / 2;
        if (main)
            top -= twipsToPixelsY(800, sub);
        // A sub-window 900 wide in a width of 800 gives -50 here, which the move below raises to
        // 0.
        const int left = (outer.width() - sub->width()) / 2;
        // Never above or left of the window area: its title bar would be out of reach.
        sub->move(std::max(left, 0), std::max(top, 0));
        if (main)
            sub->setWindowIcon(main->windowIcon());
    } else if (canMove(window)) {
        // Frame geometry includes the title bar and borders, which move() also counts from for a
        // top-level window.
        const QRect own = window->frameGeometry();
        QRect over;
        if (main) {
            over = main->frameGeometry();
        } else {
            const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
            over = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), own.size());
        }
        // With the area's top at 100 and height 900, a window 500 high goes to 300. One 1000 high
        // starts at 100, so its title bar stays within reach.
        const int top =
            over.height() < own.height() ? over.top() : over.top() + (over.height() - own.height()) / 2;
        const int left =
            over.width() < own.width() ? over.left() : over.left() + (over.width() - own.width()) / 2;
        window->move(left, top);
    }
    if (main)
        window->setWindowIcon(main->windowIcon());
}

void UpphafsstillaGlugga(QWidget* window)
{
    if (!window)
        return;
    QWidget* target = subWindowOf(window);
    if (!target)
        target = window;
    // Has to come before MidjaGlugga(), which leaves a minimised window where it is. A window not
    // yet visible only has its state changed, since showNormal() would show it too early.
    if (target->windowState() & Qt::WindowMinimized) {
        if (target->isVisible())
            target->showNormal();
        else
            target->setWindowState(Qt::WindowNoState);
    }
    // Set here as well because MidjaGlugga() returns before its icon step for a maximised child
    // window.
    if (QWidget* main = core::mainWindowLink().mainWidget())
        window->setWindowIcon(main->windowIcon());
    MidjaGlugga(window);
}

void VirkjaStyringar(QWidget* window, bool virkt)
{
    if (!window) {
        core::reportBroken(91, NoObject, KORVALE_WHERE);
        return;
    }
    for (QWidget* c : windowControls(window)) {
        // Disabling a container in Qt disables all it holds, so frames are passed over; otherwise
        // the command buttons on them would go dead too.
        const ControlKind kind = controlKind(c);
        if (kind == ControlKind::Frame || kind == ControlKind::CommandButton)
            continue;
        setTabStop(c, virkt);
        c->setEnabled(virkt);
    }
}

void LaesaGlugga(QWidget* window)
{
    if (!window)
        return;
    for (QWidget* c : windowControls(window)) {
        switch (controlKind(c)) {
        case ControlKind::EditField:
            // Spin boxes and marked line edits stay enabled, while an unmarked line edit is a
            // Choice and is disabled.
            setReadOnly(c);
            break;
        case ControlKind::Choice:
            c->setEnabled(false);
            break;
        case ControlKind::CommandButton:
        case ControlKind::Button3D:
            // A control marked as a button that is not a QAbstractButton casts to null, which
            // isCancelButton() answers with false, so it is disabled.
            c->setEnabled(isCancelButton(qobject_cast<QAbstractButton*>(c)));
            break;
        case ControlKind::Grid:
            if (auto* grid = dynamic_cast<LockableGrid*>(c))
                grid->lockAllCells();
            break;
        case ControlKind::Frame:
        case ControlKind::Other:
            break;
        }
    }
}

// Goes by the object name and locks all loaded windows that bear it, not just the first.
void lockLoadedWindow(const QString& formName)
{
    for (QWidget* w : loadedWindows())
        if (w->objectName() == formName)
            LaesaGlugga(w);
}

void LokaUndirgluggum(QWidget* window)
{
    if (!windowTag(window).startsWith(QLatin1Char('g')) || core::gVirkurGrunnur != 1)
        return;
    QWidget* main = core::mainWindowLink().mainWidget();
    const QList<QWidget*> windows = loadedWindows();
    // Unloading can destroy windows while the loop runs. The list of guarded pointers keeps its
    // positions, and an entry whose window was destroyed reads as null.
    QList<QPointer<QWidget>> order;
    for (QWidget* w : windows)
        order.append(w);
    // The index is signed, so an empty list starts at -1 and the loop ends after entry 0.
    for (qsizetype i = order.size() - 1; i >= 0; --i) {
        QWidget* w = order.at(i);
        // A window's own unload step may already have closed others.
        if (!w || w == main || !isLoaded(w))
            continue;
        // A window that refuses to unload stays, and the loop goes on to the next.
        if (windowTag(w) == QLatin1String("vg"))
            unloadWindow(w);
    }
}

void FinnaILista(QComboBox* listi, const QString& texti)
{
    if (!listi) {
        core::reportBroken(91, NoObject, KORVALE_WHERE);
        return;
    }
    // Cleared first, so a text that is empty or not found leaves nothing selected. The empty text
    // needs its own return, because every item begins with it and the first would be chosen.
    listi->setCurrentIndex(-1);
    if (texti.isEmpty())
        return;
    for (int i = 0; i < listi->count(); ++i) {
        // Case counts, and the first match wins: "Re" among "Blue", "Red" and "Redder" selects
        // index 1.
        if (listi->itemText(i).startsWith(texti)) {
            listi->setCurrentIndex(i);
            return;
        }
    }
}

void FinnaILista(QListWidget* listi, const QString& texti)
{
    if (!listi) {
        core::reportBroken(91, NoObject, KORVALE_WHERE);
        return;
    }
    listi->setCurrentRow(-1);
    // The current row and the selection are separate in Qt, so rows selected in a
    // multiple-selection list are cleared by a call of their own.
    listi->clearSelection();
    if (texti.isEmpty())
        return;
    for (int i = 0; i < listi->count(); ++i) {
        if (listi->item(i)->text().startsWith(texti)) {
            listi->setCurrentRow(i);
            return;
        }
    }
}

void Stundaglas(QWidget* hlutur)
{
    if (hlutur) {
        hlutur->setCursor(Qt::WaitCursor);
        return;
    }
    // Override cursors form a stack. Replacing the top one keeps repeated calls from making it
    // deeper.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void VenjulegurBendill(QWidget* hlutur)
{
    if (hlutur) {
        hlutur->unsetCursor();
        return;
    }
    // Empties the whole stack, so one call brings back the normal pointer however many overrides
    // were set, including those set by other code.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

bool VeljaHnutITre(QTreeWidget* tre, const QString& lykill)
{
    if (!tre)
        return false;
    for (QTreeWidgetItemIterator it(tre); *it; ++it) {
        QTreeWidgetItem* node = *it;
        // A node without a key reads as an empty text, so an empty lykill matches the first such
        // node.
        if (node->data(0, NodeKeyRole).toString() != lykill)
            continue;
        tre->setCurrentItem(node);
        node->setSelected(true);
        // Also expands collapsed parents of the node.
        tre->scrollToItem(node);
        return true;
    }
    return false;
}

} // namespace forms
