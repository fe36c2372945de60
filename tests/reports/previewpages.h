#pragma once

#include "forms/windowregistry.h"
#include "reports/frmskyrslur.h"
#include "reports/printpreviewcontrol.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// What the tests of the reports on the preview window share: the preview's
// call log, its PDF read back and a page of it kept as a picture.

// The calls of that name the preview window's document has had; none
// without the window.
inline QList<reports::ControlCall> previewCalls(const QString& name)
{
    QList<reports::ControlCall> found;
    if (const reports::frmskyrslur* s = forms::loadedInstance<reports::frmskyrslur>())
        for (const reports::ControlCall& c : s->VSskyrsla->callLog())
            if (c.name == name)
                found.append(c);
    return found;
}

// The pages of a PDF as pdftotext reads them; none when it cannot.
inline QStringList pdfPageTexts(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Page `page` of a PDF as <name>.png in the build's screenshots folder.
inline bool savePdfPagePicture(const QString& pdf, int page, const QString& name)
{
    const QString folder = qEnvironmentVariable("KORVALE_BUILD_DIR") + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
             QString::number(page), QStringLiteral("-l"), QString::number(page),
             QStringLiteral("-singlefile"), pdf, folder + u'/' + name});
    return p.waitForFinished(30000) && p.exitCode() == 0;
}

// Points the user's documents folder at "Skjöl" in the test's own folder.
inline QString pointDocumentsFolder(const TestEnvironment& env)
{
    const QString folder = env.path(QStringLiteral("Skjöl"));
    QDir().mkpath(env.path(QStringLiteral("xdg-config")));
    QFile dirs(env.path(QStringLiteral("xdg-config/user-dirs.dirs")));
    if (dirs.open(QIODevice::WriteOnly | QIODevice::Truncate))
        dirs.write(QStringLiteral("XDG_DOCUMENTS_DIR=\"%1\"\n").arg(folder).toUtf8());
    return folder;
}
