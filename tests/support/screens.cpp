#include "support/screens.h"

#include "forms/windowregistry.h"
#include "app/registerwindows.h"
#include "shell/startup.h"
#include "support/samplestartup.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QSet>
#include <QWidget>

WithMat::WithMat()
{
    mat.shutDownOnClose = false;
    mat.show();
}

WithMat::~WithMat()
{
    for (QWidget* w : forms::loadedWindows())
        if (w != &mat)
            forms::unloadWindow(w);
}

SampleClient::~SampleClient()
{
    for (QWidget* w : forms::loadedWindows())
        if (!mat || w != &*mat)
            forms::unloadWindow(w);
}

bool SampleClient::start()
{
    srv.writeConnectorSettings(env.folder());
    if (!srv.script(sampleWorld()) || !loadSampleScenarios(srv))
        return false;
    // Every window, as the program registers them.
    app::registerAllWindows();
    pushSampleLogin(answerer);
    mat.emplace();
    mat->shutDownOnClose = false;
    mat->resize(1300, 760);
    return shell::MDIForm_Load(*mat, QString());
}

bool SampleClient::allAnswered() const
{
    for (const standin::ReceivedRequest& r : srv.received())
        if (!r.answered) {
            qWarning("unanswered: %d %s", r.number, qPrintable(r.text));
            return false;
        }
    return true;
}

int colourCount(const QImage& image, int enough)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            seen.insert(image.pixel(x, y));
            if (seen.size() >= enough)
                return int(seen.size());
        }
    return int(seen.size());
}

void saveScreenshot(QWidget& w, const QString& name)
{
    // What the user sees once the program is idle: the column fit and the
    // other work a window leaves for the event loop are done first.
    QCoreApplication::processEvents();
    const QString folder = qEnvironmentVariable("KORVALE_BUILD_DIR") + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    w.grab().save(folder + QLatin1Char('/') + name);
}
