// The settings files: any file content read for the connector's keys, each
// number setting kept within its bounds, and a port written into such a file
// read back as written (the port fetch writes into whatever file it finds).

#include "connector/profile.h"
#include "fuzzcheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray contents(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString section = QStringLiteral("Socket Drangur");
    for (const char* key : {"Timeout", "ReplyTimeout", "MaxRows"}) {
        const QString value = connector::profileValue(contents, section, QLatin1String(key));
        const double n = connector::numberSetting(value, 30, 1, 3600);
        FUZZ_CHECK(std::isfinite(n) && n >= 1 && n <= 3600);
    }
    connector::profileValue(contents, QStringLiteral("GRUNNUR"), QStringLiteral("LIVE"));
    connector::numberSetting(QString::fromLatin1(contents), 30, 1, 3600);

    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("drangur.ini"));
    QFile f(file);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contents) == contents.size());
    f.close();
    FUZZ_CHECK(
        connector::writeProfileString(file, section, QStringLiteral("RBkorvale"), QStringLiteral("47112")));
    FUZZ_CHECK(connector::readProfileString(file, section, QStringLiteral("RBkorvale")) ==
               QStringLiteral("47112"));
    // A value that would add a line of its own is never written.
    FUZZ_CHECK(!connector::writeProfileString(file, section, QStringLiteral("RBkorvale"),
                                              QStringLiteral("1\nCAFile=x")));
    return 0;
}
