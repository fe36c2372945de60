#include "forms/windowregistry.h"

#include "core/endprogram.h"
#include "forms/activation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace forms {

namespace {

const char* const TagProperty = "Tag";
const char* const UnloadedProperty = "korvaleUnloaded";

int g_activationPauses = 0;
// Activate steps of child windows running now.
int g_stepsRunning = 0;

// The sub-windows that came to the front while a step ran.
std::vector<QPointer<QMdiSubWindow>>& uncoveredWindows()
{
    static std::vector<QPointer<QMdiSubWindow>> windows;
    return windows;
}

struct StepRun {
    StepRun() { ++g_stepsRunning; }
    ~StepRun() { --g_stepsRunning; }
    StepRun(const StepRun&) = delete;
    StepRun& operator=(const StepRun&) = delete;
};

std::vector<QPointer<QWidget>>& loaded()
{
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

void forget(const QObject* window)
{
    auto& list = loaded();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [window](const QPointer<QWidget>& p) { return !p || p.data() == window; }),
               list.end());
}

// Runs an activate step for one window: on WindowActivate for a window of
// its own, and through the sub-window once the window is placed in one.
// An unloaded window has no step to run: an activation queued for it while
// it was still up (a dialog over it closed) may arrive after it went.
class ActivationWatcher : public QObject {
public:
    ActivationWatcher(QWidget* window, std::function<void()> step)
        : QObject(window), m_window(window), m_step(std::move(step))
    {
        window->installEventFilter(this);
        hookSubWindow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window) {
            if (event->type() == QEvent::WindowActivate && m_window->isWindow() && wanted())
                m_step();
            else if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
                hookSubWindow();
        }
        return false;
    }

private:
    void hookSubWindow()
    {
        // The sub-window may not hold the window as its widget yet while it takes it in.
        auto* sub = qobject_cast<QMdiSubWindow*>(m_window->parentWidget());
        if (!sub || sub == m_hooked)
            return;
        m_hooked = sub;
        connect(sub, &QMdiSubWindow::aboutToActivate, this, [this, sub] {
            if (g_stepsRunning > 0) {
                // The windows the step closes bring others to the front as
                // they go, this one among them while it is still on its way
                // there: none of those is the user's doing, and none runs a
                // step (the list that closes the sub-windows would run its
                // row change twice, or wake under the search chosen).
                uncoveredWindows().emplace_back(sub);
                return;
            }
            if (!wanted())
                return;
            std::vector<QPointer<QMdiSubWindow>> uncovered;
            {
                const StepRun running;
                uncoveredWindows().clear();
                m_step();
                uncovered.swap(uncoveredWindows());
            }
            // The window the user chose is the one in front once the
            // windows its step closed have gone, also when the window
            // system brings one of those forward after the step has
            // returned; a window the user (or the program) brought there
            // since is left in front.
            takeFront();
            if (QMdiArea* area = sub->mdiArea())
                uncovered.emplace_back(area->currentSubWindow());
            QTimer::singleShot(0, this, [this, uncovered = std::move(uncovered)] {
                QMdiArea* area = m_hooked ? m_hooked->mdiArea() : nullptr;
                QMdiSubWindow* now = area ? area->currentSubWindow() : nullptr;
                if (!now || std::find(uncovered.begin(), uncovered.end(), now) != uncovered.end())
                    takeFront();
            });
        });
    }

    // Brings the window's sub-window back to the front quietly, when the
    // windows that went left another one there (or none).
    void takeFront()
    {
        QMdiSubWindow* sub = m_hooked;
        QMdiArea* area = sub ? sub->mdiArea() : nullptr;
        if (!area || area->currentSubWindow() == sub || !sub->isVisible() || !isLoaded(m_window))
            return;
        ActivationPause quiet;
        area->setActiveSubWindow(sub);
    }

    bool wanted() const { return !activationPaused() && isLoaded(m_window); }

    QWidget* m_window;
    std::function<void()> m_step;
    QPointer<QMdiSubWindow> m_hooked;
};

int g_deletionHolds = 0;

std::vector<QPointer<QObject>>& heldDeletions()
{
    static std::vector<QPointer<QObject>> held;
    return held;
}

// Deletes a held window when it is itself deleted later, from the event
// loop level its release was asked at: the code that was running when the
// last modal returned has returned too by then.
class HeldReaper : public QObject {
public:
    explicit HeldReaper(QObject* held) : m_held(held) {}
    ~HeldReaper() override { delete m_held.data(); }

private:
    QPointer<QObject> m_held;
};

// A window's own deletion (a sub-window closed with delete-on-close, a
// window deleted later) while a modal dialog is up: the window is forgotten
// as loaded and taken off the main window's area, and kept until the holds end.
class DeletionFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::DeferredDelete || g_deletionHolds == 0 || !isWindowObject(watched))
            return false;
        auto& held = heldDeletions();
        if (std::find(held.begin(), held.end(), watched) == held.end())
            held.emplace_back(watched);
        auto* widget = static_cast<QWidget*>(watched);
        auto& list = loaded();
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [widget](const QPointer<QWidget>& p) {
                                      if (p && p.data() != widget && !widget->isAncestorOf(p.data()))
                                          return false;
                                      if (p)
                                          p->setProperty(UnloadedProperty, true);
                                      return true;
                                  }),
                   list.end());
        // A sub-window that closed has already left its area's list; one
        // deleted while still in it leaves it here.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(widget))
            if (QMdiArea* area = sub->mdiArea(); area && area->subWindowList().contains(sub))
                area->removeSubWindow(sub);
        return true;
    }

private:
    static bool isWindowObject(const QObject* o)
    {
        return qobject_cast<const QMdiSubWindow*>(o) || (o->isWidgetType() && o->property(TagProperty).isValid());
    }
};

} // namespace

// The filter looks at the application's events only while a hold lives:
// every event of the program passes an application filter, the rows of a
// list filling outside any dialog too.
namespace {
QPointer<DeletionFilter>& deletionFilter()
{
    static QPointer<DeletionFilter> filter;
    return filter;
}
} // namespace

DeletionHold::DeletionHold()
{
    QPointer<DeletionFilter>& filter = deletionFilter();
    if (!filter && QCoreApplication::instance()) {
        filter = new DeletionFilter;
        filter->setParent(QCoreApplication::instance());
    }
    if (g_deletionHolds++ == 0 && filter)
        QCoreApplication::instance()->installEventFilter(filter);
}

DeletionHold::~DeletionHold()
{
    if (--g_deletionHolds > 0)
        return;
    if (QPointer<DeletionFilter>& filter = deletionFilter(); filter && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(filter);
    std::vector<QPointer<QObject>> held;
    held.swap(heldDeletions());
    for (const QPointer<QObject>& o : held)
        if (o)
            (new HeldReaper(o.data()))->deleteLater();
}

bool OpenerWatch::gone() const
{
    return !m_window || !isLoaded(m_window) || core::shutDownBegun();
}

ActivationPause::ActivationPause()
{
    ++g_activationPauses;
}

ActivationPause::~ActivationPause()
{
    --g_activationPauses;
}

bool activationPaused()
{
    // Once the shut-down has begun no window wakes again, also not one that
    // comes to the front after the main window's close has returned.
    return g_activationPauses > 0 || core::shutDownBegun();
}

void registerWindow(QWidget* window, const QString& tag)
{
    if (!window)
        return;
    window->setProperty(TagProperty, tag);
    if (isLoaded(window))
        return;
    window->setProperty(UnloadedProperty, QVariant());
    loaded().push_back(window);
    QObject::connect(window, &QObject::destroyed, [window] { forget(window); });
}

bool isLoaded(const QWidget* window)
{
    if (!window)
        return false;
    const auto& list = loaded();
    return std::any_of(list.begin(), list.end(),
                       [window](const QPointer<QWidget>& p) { return p.data() == window; });
}

bool wasUnloaded(const QWidget* window)
{
    return window && window->property(UnloadedProperty).toBool();
}

QList<QWidget*> loadedWindows()
{
    QList<QWidget*> result;
    for (const QPointer<QWidget>& p : loaded())
        if (p)
            result.append(p.data());
    return result;
}

QString windowTag(const QWidget* window)
{
    return window ? window->property(TagProperty).toString() : QString();
}

void setWindowTag(QWidget* window, const QString& tag)
{
    if (window)
        window->setProperty(TagProperty, tag);
}

bool unloadWindow(QWidget* window)
{
    if (!window)
        return false;
    QPointer<QWidget> guard(window);
    QMdiSubWindow* sub = subWindowOf(window);
    const bool closed = sub ? sub->close() : window->close();
    if (!closed)
        return false;
    if (guard) {
        guard->setProperty(UnloadedProperty, true);
        forget(guard.data());
    }
    return true;
}

QMdiSubWindow* subWindowOf(const QWidget* window)
{
    if (!window)
        return nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return sub->widget() == window ? sub : nullptr;
    return nullptr;
}

QWidget* activeChildWindow(const QWidget* mainWindow)
{
    const QMdiArea* area = mainWindow ? mainWindow->findChild<QMdiArea*>() : nullptr;
    if (!area)
        return nullptr;
    QMdiSubWindow* sub = area->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

void whenActivated(QWidget* window, std::function<void()> step)
{
    if (window && step)
        new ActivationWatcher(window, std::move(step));
}

} // namespace forms
