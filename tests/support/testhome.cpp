// Every test program runs with a home folder of its own in the build tree,
// emptied before anything in the program can read it: what a test leaves
// there never reaches the next run or another program, and nothing is read
// from or written into the home of whoever runs the tests. ctest names the
// folder for each test (tests/CMakeLists.txt), so that the programs it runs
// side by side never share one; a program started by hand takes the one
// named after itself.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace {

QString programName()
{
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return self.isEmpty() ? QStringLiteral("test") : QFileInfo(self).fileName();
}

bool makeFreshHome()
{
    const QString root = QDir::cleanPath(QStringLiteral(KORVALE_TEST_HOME_ROOT));
    QString home = QDir::cleanPath(qEnvironmentVariable("HOME"));
    // Only a folder under the tests' own root is ever emptied.
    if (!home.startsWith(root + u'/'))
        home = root + u'/' + programName();
    QDir(home).removeRecursively();
    QDir().mkpath(home);
    qputenv("HOME", QFile::encodeName(home));
    return true;
}

[[maybe_unused]] const bool freshHome = makeFreshHome();

} // namespace
