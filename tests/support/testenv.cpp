/*
 * Gives a test its own folder for the current directory, settings and caches, and brings the
 * program's shared state to its start-up values before and after. HomeAt points HOME elsewhere for
 * as long as it lives.
 */
#include "support/testenv.h"

#include "core/endprogram.h"
#include "support/mnemonicwatch.h"
#include "support/sharedstate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

TestEnvironment::TestEnvironment()
{
    m_oldCurrent = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    qputenv("KORVALE_CONFIG_DIR", m_dir.path().toUtf8());
    qputenv("KORVALE_PROGRAM_DIR", m_dir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("xdg-config")).toUtf8());
    qputenv("XDG_CACHE_HOME", m_dir.filePath(QStringLiteral("xdg-cache")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_dir.filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       m_dir.filePath(QStringLiteral("settings")));
    QCoreApplication::setApplicationName(QStringLiteral("Korvale"));
    QCoreApplication::setOrganizationName(QStringLiteral("Korvale"));
    core::setEndProgramHandler([this](int) { ++m_endCount; });
    resetSharedState();
    installMnemonicWatch();
}

TestEnvironment::~TestEnvironment()
{
    // The handler captures this object, so it has to be removed before the object goes.
    core::setEndProgramHandler({});
    resetSharedState();
    // Members are destroyed after this body, so the process has left m_dir's folder by then.
    QDir::setCurrent(m_oldCurrent);
}

HomeAt::HomeAt(const QString& folder) : m_old(qgetenv("HOME"))
{
    qputenv("HOME", QFile::encodeName(folder));
}

HomeAt::~HomeAt()
{
    qputenv("HOME", m_old);
}
