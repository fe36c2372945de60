/*
 * Finds Alt+letters that do more than one thing in a window, both live and on demand. An event
 * filter on the application catches windows and child windows as they show, gathers the captions
 * in reach at that moment and fails the running test on a letter used twice, unless the pair is
 * known. A separate search takes one window in all its states, page by page through its tab
 * controls. Both fill a map from letter to captions and turn it into lines with the same helper.
 * Leaving the watch out works only before it is installed.
 */
#include "support/mnemonicwatch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// Collisions the windows keep on purpose, by the window's class and the
// letter, with the reason.
struct KnownCollision {
    // Compared with the form's className(), which includes the namespace of a class that has one.
    const char* window;
    // Written as QKeySequence::toString() gives it, without the colon that follows it in a
    // collision line.
    const char* letter;
    const char* reason;
};

const KnownCollision kKnown[] = {
    {"QColorDialog", "Alt+B", "the toolkit's own colour dialog and its own translation"},
};

// The colon is part of the compared start, so "Alt+B" matches "Alt+B: &Blue, &Back" but not a
// longer key name that begins the same way.
bool isKnown(const QString& windowClass, const QString& collision)
{
    for (const KnownCollision& k : kKnown) {
        if (!*k.window)
            continue;
        if (windowClass == QLatin1String(k.window) && collision.startsWith(QLatin1String(k.letter) + u':'))
            return true;
    }
    return false;
}

// A caption without a marked letter gives an empty sequence and is dropped, and "&&" is only a
// literal ampersand. "&Save" and "&Send" both land under "Alt+S"; one caption added twice is kept
// twice, so it counts as a collision.
void addCaption(QMap<QString, QStringList>& letters, const QString& caption)
{
    if (const QKeySequence k = QKeySequence::mnemonic(caption); !k.isEmpty())
        letters[k.toString()] << caption;
}

// "Alt+X: caption, caption" for each letter that more than one caption uses.
QStringList collisionLines(const QMap<QString, QStringList>& letters)
{
    QStringList out;
    // QMap walks its keys in order, so the lines come out sorted by letter whatever order the
    // widgets were found in.
    for (auto i = letters.cbegin(); i != letters.cend(); ++i)
        if (i.value().size() > 1)
            out << i.key() + QStringLiteral(": ") + i.value().join(QStringLiteral(", "));
    return out;
}

// The captions of the controls a user reaches in `window`: visible within it,
// not inside a window of their own or the main window's child-window area.
void collect(const QWidget& window, const QWidget& w, QMap<QString, QStringList>& letters)
{
    for (QObject* o : w.children()) {
        auto* c = qobject_cast<QWidget*>(o);
        // Skipping a widget skips all that stands in it. The menu bar is left out because its
        // titles are added separately, and child windows in the area are checked at their own Show
        // event.
        if (!c || c->isWindow() || c->isHidden() || qobject_cast<QMdiArea*>(c) || qobject_cast<QMenuBar*>(c))
            continue;
        // The letter of a label works only through its buddy, so a label without one takes no
        // letter.
        if (auto* b = qobject_cast<QAbstractButton*>(c))
            addCaption(letters, b->text());
        else if (auto* l = qobject_cast<QLabel*>(c); l && l->buddy())
            addCaption(letters, l->text());
        else if (auto* bar = qobject_cast<QTabBar*>(c))
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i))
                    addCaption(letters, bar->tabText(i));
        collect(window, *c, letters);
    }
}

QStringList visibleMenuTitles(const QMenuBar* bar)
{
    QStringList t;
    if (bar)
        for (const QAction* a : bar->actions())
            if (a->isVisible())
                t << a->text();
    return t;
}

// Remembers what it has reported, so a window shown again does not repeat its collisions.
class MnemonicWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            // A child window inside an MDI area is no window of its own to isWindow(), hence the
            // second test.
            if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w))
                check(*w);
        }
        // False lets the event go on to the widget; the watch only looks.
        return false;
    }

private:
    void check(const QWidget& window)
    {
        const QWidget* form = &window;
        // The form inside names the report and is matched with the known collisions. The search
        // below still gets the outer window, whose type leads it to the main window's menus.
        if (auto* sub = qobject_cast<const QMdiSubWindow*>(&window); sub && sub->widget())
            form = sub->widget();
        const QString cls = QString::fromLatin1(form->metaObject()->className());
        for (const QString& c : windowMnemonicCollisions(window)) {
            if (isKnown(cls, c))
                continue;
            const QString message = cls + QStringLiteral(" (") + form->windowTitle() + QStringLiteral("): ") + c;
            // The title is part of the message, so the same form under another title is reported
            // again.
            if (m_reported.contains(message))
                continue;
            m_reported.insert(message);
            // Being set is enough, whatever the value. qFail() marks the running test as failed
            // but does not leave it, and the place it prints is this one, so the message has to
            // name the window.
            if (qEnvironmentVariableIsSet("KORVALE_MNEMONIC_REPORT"))
                qWarning("MNEMONIC %s", qPrintable(message));
            else
                QTest::qFail(qPrintable(QStringLiteral("An Alt+letter does two things in ") + message),
                             __FILE__, __LINE__);
        }
    }

    QSet<QString> m_reported;
};

} // namespace

// Controls come first and menu titles after them: "&Save" in a child window and a menu "&Search"
// give "Alt+S: &Save, &Search".
QStringList windowMnemonicCollisions(const QWidget& window)
{
    QMap<QString, QStringList> letters;
    collect(window, window, letters);
    if (auto* main = qobject_cast<const QMainWindow*>(&window))
        for (const QString& t : visibleMenuTitles(main->menuBar()))
            addCaption(letters, t);
    // A child window of the main window shares the keyboard with its menus.
    if (qobject_cast<const QMdiSubWindow*>(&window))
        if (auto* main = qobject_cast<QMainWindow*>(window.window()))
            for (const QString& t : visibleMenuTitles(main->menuBar()))
                addCaption(letters, t);
    return collisionLines(letters);
}

QStringList mnemonicCollisions(const QWidget& window, const QStringList& taken)
{
    QStringList out;
    const auto addLines = [&out](const QMap<QString, QStringList>& letters) {
        // One collision can turn up in several rounds, so a line is added once; the same letter
        // with other captions is a line of its own.
        for (const QString& line : collisionLines(letters))
            if (!out.contains(line))
                out << line;
    };

    // Every button and tab of the window at once, with the letters taken.
    QMap<QString, QStringList> all;
    for (const QString& t : taken)
        addCaption(all, t);
    // findChildren() goes through all levels, hidden widgets too, so two buttons on different
    // pages collide here.
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
        addCaption(all, b->text());
    for (const QTabBar* bar : window.findChildren<QTabBar*>())
        for (int i = 0; i < bar->count(); ++i)
            addCaption(all, bar->tabText(i));
    addLines(all);

    // Page by page: what stands on one page of a tab control, the tabs'
    // captions and what stands off the pages.
    QList<const QWidget*> pages{nullptr};
    QStringList tabCaptions;
    for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i) {
            pages << tabs->widget(i);
            tabCaptions << tabs->tabText(i);
        }
    // The page a widget stands on, or null when it is off the pages. QTabWidget keeps its pages in
    // an inner stack, so the tab control is the grandparent of a page; with nested tab controls
    // the innermost page wins.
    const auto pageOf = [&window](const QWidget* w) -> const QWidget* {
        for (const QWidget* p = w; p && p != &window; p = p->parentWidget()) {
            const QWidget* stack = p->parentWidget();
            if (auto* tabs = qobject_cast<const QTabWidget*>(stack ? stack->parentWidget() : nullptr);
                tabs && tabs->indexOf(const_cast<QWidget*>(p)) >= 0)
                return p;
        }
        return nullptr;
    };
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // The first round has a null page and takes only what stands off the pages, so a window
    // without tabs is checked as well. Two tab pages make three rounds.
    for (const QWidget* page : pages) {
        QMap<QString, QStringList> used;
        for (const QString& t : taken)
            addCaption(used, t);
        for (const QString& caption : tabCaptions)
            addCaption(used, caption);
        for (const QWidget* w : widgets) {
            const QWidget* on = pageOf(w);
            if (on && on != page)
                continue;
            if (auto* b = qobject_cast<const QAbstractButton*>(w))
                addCaption(used, b->text());
            else if (auto* l = qobject_cast<const QLabel*>(w); l && l->buddy())
                addCaption(used, l->text());
            else if (auto* g = qobject_cast<const QGroupBox*>(w))
                addCaption(used, g->title());
        }
        addLines(used);
    }
    return out;
}

QStringList menuTitles(const QMenuBar& bar)
{
    QStringList t;
    for (const QAction* a : bar.actions())
        t << a->text();
    return t;
}

namespace {
bool g_watchLeftOut = false;
}

void leaveOutMnemonicWatch()
{
    g_watchLeftOut = true;
}

void installMnemonicWatch()
{
    static MnemonicWatch* watch = nullptr;
    // A call before there is a QApplication does nothing and leaves the way open for a later one;
    // after the first installation further calls do nothing.
    if (g_watchLeftOut || watch || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // The application is the parent and so owns the watch.
    watch = new MnemonicWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}
