#include "core/endprogram.h"

#include "core/mainlink.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace core {

namespace {
std::function<void(int)>& handler()
{
    static std::function<void(int)> h;
    return h;
}
bool g_endRequested = false;
bool g_shutDownBegun = false;
std::function<bool()> g_unsavedEdits;
} // namespace

void endProgram(int exitCode)
{
    g_endRequested = true;
    if (handler()) {
        handler()(exitCode);
        return;
    }
    // The program ends at once, wherever it stands (inside a request or a
    // message box): no window is asked, nothing more is sent to the server.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void setEndProgramHandler(std::function<void(int)> h)
{
    handler() = std::move(h);
    g_endRequested = false;
    g_shutDownBegun = false;
}

void setUnsavedEditsCheck(std::function<bool()> check)
{
    g_unsavedEdits = std::move(check);
}

bool hasUnsavedEdits()
{
    return g_unsavedEdits && g_unsavedEdits();
}

bool endRequested()
{
    return g_endRequested;
}

void beginShutDown()
{
    g_shutDownBegun = true;
}

bool shutDownBegun()
{
    return g_shutDownBegun || g_endRequested;
}

namespace {

// Takes the window system's events that waited while a reply was read, as
// the box about to come would: the user's input to the windows it will
// block, and their close requests, go unanswered, but a close of the main
// window is kept.
class WaitingEvents : public QObject {
public:
    bool closeAsked = false;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (!e->spontaneous() || (!e->isInputEvent() && e->type() != QEvent::Close))
            return false;
        if (e->type() == QEvent::Close) {
            e->ignore();
            QWidget* main = mainWindowLink().mainWidget();
            closeAsked = closeAsked || (main && (watched == main || watched == main->windowHandle()));
        }
        return true;
    }
};

bool g_takingWaitingEvents = false;

} // namespace

CloseAskedDuringRead::CloseAskedDuringRead()
{
    if (g_takingWaitingEvents || !QCoreApplication::instance())
        return;
    g_takingWaitingEvents = true;
    WaitingEvents waiting;
    QCoreApplication::instance()->installEventFilter(&waiting);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::instance()->removeEventFilter(&waiting);
    g_takingWaitingEvents = false;
    m_closeAsked = waiting.closeAsked;
}

CloseAskedDuringRead::~CloseAskedDuringRead()
{
    if (!m_closeAsked)
        return;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (!endRequested())
            mainWindowLink().closeMainWindow();
    });
}

} // namespace core
