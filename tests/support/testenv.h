#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// The clean start of every test: a temporary folder that is the current
// folder, the configuration folder and the home of the per-user settings; the
// ending of the program intercepted and counted.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();

    QString folder() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // How often the program was told to end since the start (or reset()).
    int endCount() const { return m_endCount; }
    void resetEndCount() { m_endCount = 0; }

private:
    QTemporaryDir m_dir;
    QString m_oldCurrent;
    int m_endCount = 0;
};

// The home folder pointed at `folder` (not made) until this goes: the
// platform's download, documents and home folders are all under it.
class HomeAt {
public:
    explicit HomeAt(const QString& folder);
    ~HomeAt();
    HomeAt(const HomeAt&) = delete;
    HomeAt& operator=(const HomeAt&) = delete;

private:
    QByteArray m_old;
};
