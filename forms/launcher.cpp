#include "forms/launcher.h"

#include "forms/msgbox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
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

// Whether the desktop names a program for a type ("application/pdf") or an
// address scheme ("x-scheme-handler/https"). The desktop's opener is
// started and left, so it cannot say afterwards that nothing took the file
// or address: its own registry is asked first where there is one.
bool desktopHasProgramFor(const QString& type)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return true; // no registry to ask: the opener decides
    QProcess p;
    p.start(query, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit)
        return true;
    return !p.readAllStandardOutput().trimmed().isEmpty();
#else
    Q_UNUSED(type);
    return true;
#endif
}

// What the desktop's registry knows the target by: a file by its type, an
// address by its scheme; empty for anything else.
QString desktopType(const QString& target)
{
    if (QFileInfo(target).isFile())
        return QMimeDatabase().mimeTypeForFile(target).name();
    const QUrl url(target);
    if (url.isValid() && url.scheme().size() > 1 && !url.isLocalFile())
        return QStringLiteral("x-scheme-handler/") + url.scheme().toLower();
    return QString();
}

int realLaunch(const LaunchRequest& r)
{
    switch (r.kind) {
    case LaunchRequest::Kind::Open: {
        const QString type = desktopType(r.target);
        if (!type.isEmpty() && !desktopHasProgramFor(type))
            return -1;
        return QDesktopServices::openUrl(toUrl(r.target)) ? 0 : -1;
    }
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

QString notOpenedText(const QString& path)
{
    const QFileInfo file(path);
    return QStringLiteral("Ekkert forrit opnar skrána %1.\nHún var vistuð í möppunni %2")
        .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
}

QString notOpenedAddressText(const QString& address)
{
    return QStringLiteral("Ekkert forrit opnar vefslóðina\n%1\nHana má opna í vafra.").arg(address);
}

bool openAddress(const QString& address)
{
    if (launch({LaunchRequest::Kind::Open, address, {}}))
        return true;
    iMsgBox(notOpenedAddressText(address), vbInformation);
    return false;
}

bool openProducedFile(const QString& path, const QString& program)
{
    const QFileInfo exe(program.trimmed());
    if (!program.trimmed().isEmpty() && exe.isFile() &&
        launch({LaunchRequest::Kind::Program, exe.absoluteFilePath(), {QDir::toNativeSeparators(path)}}))
        return true;
    if (launch({LaunchRequest::Kind::Open, path, {}}))
        return true;
    iMsgBox(notOpenedText(path), vbInformation);
    return false;
}

} // namespace forms
