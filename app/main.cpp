#include "app/registerwindows.h"
#include "shell/startup.h"

#include <QApplication>

#ifdef KORVALE_FONTCONFIG_WARMUP
#include <fontconfig/fontconfig.h>

#include <thread>
#endif

namespace {

#ifdef KORVALE_FONTCONFIG_WARMUP
// The font configuration (some milliseconds of reading and parsing its files)
// loads on a thread of its own while the application connects to the
// display: the first text the start-up lays out then finds it loaded. The
// configuration is the library's own, so Qt's later call only uses it.
class FontConfigWarmUp {
public:
    FontConfigWarmUp() : m_thread([] { FcInit(); }) {}
    ~FontConfigWarmUp() { wait(); }
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    void wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};
#else
struct FontConfigWarmUp {
    void wait() {}
};
#endif

} // namespace

int main(int argc, char** argv)
{
    FontConfigWarmUp fonts;
    QApplication app(argc, argv);
    fonts.wait();
    app::registerAllWindows();
    return shell::runClient(app);
}
