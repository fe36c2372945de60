#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Starting things outside the program: web addresses, files and other
// programs all go through launch(), which tests replace.
namespace forms {

struct LaunchRequest {
    enum class Kind {
        Open,         // an address or a file, by the desktop's handler
        Program,      // a program with its arguments, not waited for
        ProgramWait,  // a program with its arguments, waited for; the result is its exit code
    };
    Kind kind = Kind::Open;
    QString target;
    QStringList arguments;
};

// Returns true (exit code 0 for ProgramWait, see launchAndWait) when started.
bool launch(const LaunchRequest& request);
// Starts a program and waits for it; its exit code, or -1 when it could not start.
int launchAndWait(const QString& program, const QStringList& arguments);

// Tests: the handler gets every request; for ProgramWait its result is the
// exit code. An empty handler restores the real launcher.
void setLaunchHandler(std::function<int(const LaunchRequest&)> handler);

// Hands a file the program wrote or fetched to the desktop: to `program`
// when one is named and exists (a program a setting gives), otherwise to the
// desktop's own program for the file's type. When nothing opens it, one
// message names the file and the folder it was saved in; the file stays.
// True when a program took the file.
bool openProducedFile(const QString& path, const QString& program = QString());
// The message shown when nothing opens a produced file.
QString notOpenedText(const QString& path);

// Opens a web address in the desktop's browser. When nothing opens it, one
// message gives the whole address, for a browser the user starts. True
// when a program took the address.
bool openAddress(const QString& address);
// The message shown when nothing opens an address.
QString notOpenedAddressText(const QString& address);

} // namespace forms
