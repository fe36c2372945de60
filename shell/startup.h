#pragma once

#include <QString>
#include <QStringList>

class QApplication;

namespace shell {

class Mat;

// Starts the client: the main window's start-up, then its event loop. The
// windows are registered before (app::registerAllWindows).
int runClient(QApplication& app);

// The main window's load step: settings, splash, port fetch, connection,
// login, reference data, version check, report menu, keep-alive interval.
// True when the client is up; false when the start-up ended the program.
bool MDIForm_Load(Mat& mat, const QString& skipanalina);

// The command line split at blanks and tabs into at most `hamark` words, at
// positions 1 to n (position 0 stays empty).
QStringList SkiptaSkipanalinu(const QString& skipanalina, int hamark = 10);

// The user's decimal sign.
QString SaekjaTugatakn();

} // namespace shell
