/*
 * Names, creates and prunes the dated folders that hold the traces. rakningarmappa builds a path
 * under rakningarrot, BuaTilMoppu creates it, and HreinsaRestLogg rebuilds the same year and month
 * names from the date to delete old ones through EydaMoppu.
 */
#include "https/tracefolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace https {

QString rakningarrot()
{
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (cache.isEmpty())
        cache = QDir::homePath() + QStringLiteral("/.cache");
    return QDir::cleanPath(cache + QStringLiteral("/korvale-rest"));
}

QString rakningarmappa(const QString& heiti, const QDateTime& hvenaer)
{
    // Month and day have two digits; HreinsaRestLogg pads its names the same way and would miss
    // the folders otherwise.
    return rakningarrot() + hvenaer.toString(QStringLiteral("/yyyy/MM/dd/")) + heiti;
}

QString Yfirmappa(const QString& slod)
{
    const qsizetype at = std::max(slod.lastIndexOf('/'), slod.lastIndexOf('\\'));
    // "a/b\c" gives "a/b"; "/x" gives an empty text, which ends the recursion in BuaTilMoppu.
    return at < 0 ? QString() : slod.left(at);
}

void BuaTilMoppu(const QString& mappa)
{
    if (mappa.isEmpty() || QFileInfo(mappa).isDir())
        return;
    // The traces and documents are the user's own: only the owner enters.
    constexpr QFileDevice::Permissions eigandi =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QDir dir;
    // The folder itself is tried first; only if that fails is the parent made and the folder tried
    // again.
    if (dir.mkdir(mappa, eigandi))
        return;
    const QString parent = Yfirmappa(mappa);
    if (parent.isEmpty() || parent == mappa)
        return;
    BuaTilMoppu(parent);
    dir.mkdir(mappa, eigandi);
}

bool EydaMoppu(const QString& mappa)
{
    QDir dir(mappa);
    if (!dir.exists())
        return false;
    // Collect first, delete after.
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& e : entries) {
        if (e.isDir()) {
            // The result can be ignored: a subfolder that remains makes the rmdir below fail.
            EydaMoppu(e.absoluteFilePath());
        } else {
            QFile f(e.absoluteFilePath());
            f.setPermissions(f.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
            if (!f.remove())
                return false;
        }
    }
    QFile::setPermissions(mappa, QFile::permissions(mappa) | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                     QFileDevice::ReadOwner);
    return QDir().rmdir(mappa);
}

void HreinsaRestLogg(const QDate& idag)
{
    const QString root = rakningarrot();
    int Y = idag.year();
    int D = 0; // the last year deleted whole; none yet
    bool deletedYear = false;
    // Months of year Y go one by one, an earlier year whole. From March 2024, n = -2 deletes
    // 2024/01 and n = -3 reaches December 2023 and deletes all of 2023.
    for (int n = -2; n >= -36; --n) {
        const QDate d = idag.addMonths(n);
        if (deletedYear && d.year() == D)
            continue;
        const QString year = root + QStringLiteral("/%1").arg(d.year(), 4, 10, QLatin1Char('0'));
        const QString month = year + QStringLiteral("/%1").arg(d.month(), 2, 10, QLatin1Char('0'));
        if (d.year() == Y) {
            EydaMoppu(month);
            continue;
        }
        if (n <= -3 || d.month() == 12) {
            EydaMoppu(year);
            D = d.year();
            deletedYear = true;
            continue;
        }
        // Reached only from January, when n = -2 is November: December is last month and must
        // stay, so that year becomes Y and goes month by month.
        Y = d.year();
        EydaMoppu(month);
    }
}

} // namespace https
