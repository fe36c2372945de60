#pragma once

#include "forms/launcher.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Workbook files in the tests: their zip entries read and written directly,
// and the second reader (python3's openpyxl) run as a child process.
namespace testing {

// The user's setting that names the download folder, where workbooks land.
inline const QString kDownloadsKey = QStringLiteral("Software/Microsoft/Windows/CurrentVersion/Explorer/User "
                                                    "Shell Folders/{374DE290-123F-4565-9164-39C4925E467B}");

// The download folder pointed at `folder` (made when missing), and every
// launch recorded instead of done, until it goes.
struct ShowingInto {
    explicit ShowingInto(const QString& folder);
    ~ShowingInto();
    ShowingInto(const ShowingInto&) = delete;
    ShowingInto& operator=(const ShowingInto&) = delete;
    QList<forms::LaunchRequest> launched;
};

// Every entry of a zip file by name; empty when it cannot be read.
QMap<QString, QByteArray> zipEntries(const QString& path);
QMap<QString, QByteArray> zipEntries(const QByteArray& data);
// A zip file of the entries, stored in the given order of names (the rest after).
QByteArray zipBytes(const QMap<QString, QByteArray>& entries);

// True when /usr/bin/python3 has openpyxl.
bool hasOpenpyxl();
// Runs a python3 script with the arguments; its standard output, or a null
// array (with the error text in `error`) when it failed.
QByteArray runPython(const QString& script, const QStringList& arguments, QString* error = nullptr);
// The same for a script of tests/support/workbooks/ by its file name.
QByteArray runPythonFile(const QString& name, const QStringList& arguments, QString* error = nullptr);

} // namespace testing
