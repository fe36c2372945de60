#include "forms/launcher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace forms {

namespace {

std::function<int(const LaunchRequest&)>& handler()
{
    static std::function<int(const LaunchRequest&)> h;
    return h;
}

QUrl toUrl(const QString& target)
{
    if (QFileInfo::exists(target))
        return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    return QUrl(target);
}

int realLaunch(const LaunchRequest& r)
{
    switch (r.kind) {
    case LaunchRequest::Kind::Open:
        return QDesktopServices::openUrl(toUrl(r.target)) ? 0 : -1;
    case LaunchRequest::Kind::Program:
        return QProcess::startDetached(r.target, r.arguments) ? 0 : -1;
    case LaunchRequest::Kind::ProgramWait: {
        QProcess p;
        p.start(r.target, r.arguments);
        if (!p.waitForStarted())
            return -1;
        // Keep the windows painted while the other program runs.
        while (p.state() != QProcess::NotRunning && !p.waitForFinished(100))
            QCoreApplication::processEvents();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    }
    return -1;
}

} // namespace

bool launch(const LaunchRequest& request)
{
    return (handler() ? handler()(request) : realLaunch(request)) == 0;
}

int launchAndWait(const QString& program, const QStringList& arguments)
{
    LaunchRequest r{LaunchRequest::Kind::ProgramWait, program, arguments};
    return handler() ? handler()(r) : realLaunch(r);
}

void setLaunchHandler(std::function<int(const LaunchRequest&)> h)
{
    handler() = std::move(h);
}

} // namespace forms
