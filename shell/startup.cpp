#include "shell/startup.h"

#include "core/msgbox.h"

#include <QApplication>

namespace shell {

int runClient(QApplication& app)
{
    QApplication::setApplicationName(core::applicationTitle());
    QApplication::setOrganizationName(core::applicationTitle());
    // The main window and its start-up come with the shell; until then the
    // client only says so.
    core::iMsgBox(QStringLiteral("Korvale: aðalgluggi forritsins er ekki kominn í þessa útgáfu."), 64);
    Q_UNUSED(app);
    return 0;
}

} // namespace shell
