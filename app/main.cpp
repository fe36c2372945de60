#include "app/registerwindows.h"
#include "shell/startup.h"

#include <QApplication>
#include <QByteArray>
#include <QFontDatabase>
#include <QThread>

#ifdef KORVALE_FONTCONFIG_WARMUP
#include <fontconfig/fontconfig.h>
#endif
#ifdef KORVALE_SESSION_BUS_WARMUP
#include <QDBusConnection>
#endif

#include <cstring>
#include <thread>

namespace {

// A job of the start-up's own, run on a thread of its own while the
// application connects to the display; the start-up finds it done, or waits
// for it where it needs it.
class WarmUp {
public:
    WarmUp() = default;
    explicit WarmUp(void (*job)()) : m_thread(job) {}
    ~WarmUp() { wait(); }
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;

    void wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};

// The font configuration (some milliseconds of reading and parsing its
// files): the first text the start-up lays out then finds it loaded. The
// configuration is the library's own, so Qt's later call only uses it.
WarmUp fontConfiguration()
{
#ifdef KORVALE_FONTCONFIG_WARMUP
    return WarmUp([] { FcInit(); });
#else
    return WarmUp();
#endif
}

// Qt's list of the installed fonts, read through the font configuration once
// the application has its platform, while the main window is built: the
// first text the start-up lays out finds it read. Qt's font database is safe
// to use from any thread; a text laid out sooner waits at its lock.
WarmUp fontList()
{
    return WarmUp([] { (void)QFontDatabase::families(); });
}

#ifdef KORVALE_SESSION_BUS_WARMUP
// Whether the platform the application will run on speaks to assistive
// technology over the session bus: the X11 and Wayland platforms do, the
// offscreen and minimal ones do not.
bool platformUsesSessionBus(int argc, char** argv)
{
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            platform = argv[i + 1];
    platform = platform.trimmed();
    return platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
}
#endif

// The session bus. The first label the start-up builds asks whether
// assistive technology listens, and the platform's answer starts with the
// session bus: a connection (or, with no bus, a launcher run to look for one)
// that costs milliseconds. Opened here, it is the same connection Qt keeps
// for the rest of the run; the start-up finds it open, or waits at Qt's own
// lock while it opens.
WarmUp sessionBus(int argc, char** argv)
{
#ifdef KORVALE_SESSION_BUS_WARMUP
    if (platformUsesSessionBus(argc, argv)) {
        // Qt takes the first thread that uses it for its main thread: this
        // one, before the bus's thread starts, or the application would be
        // built outside Qt's main thread.
        (void)QThread::currentThread();
        return WarmUp([] { (void)QDBusConnection::sessionBus(); });
    }
#else
    (void)argc;
    (void)argv;
#endif
    return WarmUp();
}

} // namespace

int main(int argc, char** argv)
{
    WarmUp fonts = fontConfiguration();
    WarmUp bus = sessionBus(argc, argv);
    QApplication app(argc, argv);
    fonts.wait();
    WarmUp fontNames = fontList();
    app::registerAllWindows();
    return shell::runClient(app);
}
