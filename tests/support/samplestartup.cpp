/*
 * Feeds the sample scenario files to a scripted server and queues the login that goes with them.
 * The files are found through KORVALE_SOURCE_DIR, which must be set to the source folder.
 */
#include "support/samplestartup.h"

#include "connector/codepage.h"
#include "connector/connector.h"
#include "standin/scenario.h"
#include "support/dialoganswerer.h"
#include "support/scriptedserver.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <cstring>

// A file that cannot be opened gives an empty string, just as an empty file does.
QString sampleScenario(const QString& name)
{
    QFile f(qEnvironmentVariable("KORVALE_SOURCE_DIR") + QStringLiteral("/standin/sample/") + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString sampleWorld()
{
    // The files in the order the stand-in reads the folder.
    QString text;
    const QString folder = qEnvironmentVariable("KORVALE_SOURCE_DIR") + QStringLiteral("/standin/sample");
    // The added line end keeps a file's last line apart from the next file's first.
    for (const QString& file : standin::scenarioFiles({folder}))
        text += sampleScenario(QFileInfo(file).fileName()) + QLatin1Char('\n');
    return text;
}

bool loadSamplePorts(ScriptedServer& server)
{
    // arg() replaces both %1 with the same port.
    return server.script(
        QStringLiteral("request 777 \"RBkorvale\"\n row %1\nrequest 777 \"tRBkorvale\"\n row %1\n")
            .arg(server.port()));
}

bool loadSampleScenarios(ScriptedServer& server)
{
    for (const QString& f :
         {QStringLiteral("base.txt"), QStringLiteral("login.txt"), QStringLiteral("codes.txt")})
        if (!server.script(sampleScenario(f)))
            return false;
    return loadSamplePorts(server);
}

void pushSampleLogin(DialogAnswerer& answerer, const QString& user, const QString& password)
{
    // Runs later, when a dialog opens, so the name and password are captured by value.
    answerer.push([user, password](QDialog& d) {
        QLineEdit* name = d.findChild<QLineEdit*>(QStringLiteral("txtNotandi"));
        QLineEdit* pass = d.findChild<QLineEdit*>(QStringLiteral("txtPasswd"));
        QVERIFY(name && pass);
        QTest::keyClicks(name, user);
        QTest::keyClicks(pass, password);
        DialogAnswerer::click(d, QStringLiteral("Á&fram"));
    });
}

QString connectorMessage()
{
    char buf[80];
    connector::bodFR(buf, sizeof buf);
    // strnlen() stops at the buffer's end, should a message fill all 80 bytes without a closing
    // zero.
    return connector::fromCodePage(buf, qsizetype(strnlen(buf, sizeof buf)));
}
