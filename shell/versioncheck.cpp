/*
 * Asks the server about this client's version and acts on what it says. AthugaUtgafu sends the
 * text built by versionRequestText, takes a message and an address from the reply row and puts the
 * choice to the user. Depending on status and answer, it returns to the caller or ends the
 * program.
 */
#include "shell/versioncheck.h"

#include "core/endprogram.h"
#include "core/reply.h"
#include "forms/launcher.h"
#include "forms/msgbox.h"
#include "core/request.h"
#include "core/user.h"
#include "shell/requests.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

namespace shell {

namespace {

// Only web addresses are handed to the system: the address comes from the
// server, and anything else (a file, a program) must not be started from it.
bool isWebAddress(const QString& address)
{
    // Strict parsing makes a malformed address invalid instead of repairing it.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}
} // namespace

QString versionRequestText(const QString& vorukodi, int innskradNumer)
{
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return core::argText({vorukodi, KORVALE_VERSION_MAJOR, KORVALE_VERSION_MINOR, KORVALE_VERSION_PATCH,
                          forms::applicationTitle(), exe, QCoreApplication::applicationDirPath(), innskradNumer});
}

void AthugaUtgafu(const QString& vorukodi)
{
    const int status = core::KallaABeidni(KannaUtgafu, versionRequestText(vorukodi, core::gInnskradNumer), 1);
    if (status == 0 || status >= 100)
        return;
    QString row;
    core::LesaSvar(row, 1024);
    const QString message = core::SaekjaSvid(row, 1);
    const QString address = core::SaekjaSvid(row, 2);
    // Status -1 is the mandatory case: the second button reads Hætta and choosing it ends the
    // program below. With status 1 the same button reads Halda áfram and the client goes on.
    const int answer =
        forms::iMsgBox(message, forms::vbYesNo, QStringLiteral("Nýrri útgáfa til"), QStringLiteral("Sækja"),
                       status == -1 ? QStringLiteral("Hætta") : QStringLiteral("Halda áfram"));
    if (answer == forms::vbYes) {
        if (isWebAddress(address))
            forms::launch({forms::LaunchRequest::Kind::Open, address.trimmed(), {}});
        core::endProgram();
        return;
    }
    if (status == -1 && answer == forms::vbNo)
        core::endProgram();
}

} // namespace shell
