#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QString>

namespace bench {

// The source tree the build was configured from, as the configuration wrote
// it beside the bench programs. Read when the program runs, not compiled in:
// a path in a compile would make a second checkout's compiles differ from the
// first's, and the compiler cache would serve it nothing.
inline QString sourceDir()
{
    QFile f(QCoreApplication::applicationDirPath() + QStringLiteral("/source-dir.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}

} // namespace bench
