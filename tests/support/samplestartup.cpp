#include "support/samplestartup.h"

#include "connector/codepage.h"
#include "connector/connector.h"
#include "support/dialoganswerer.h"
#include "support/scriptedserver.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <cstring>

QString sampleScenario(const QString& name)
{
    QFile f(qEnvironmentVariable("KORVALE_SOURCE_DIR") + QStringLiteral("/standin/sample/") + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString sampleWorld()
{
    QString text;
    const QDir folder(qEnvironmentVariable("KORVALE_SOURCE_DIR") + QStringLiteral("/standin/sample"));
    for (const QString& file : folder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        text += sampleScenario(file) + QLatin1Char('\n');
    return text;
}

bool loadSampleScenarios(ScriptedServer& server)
{
    for (const QString& f :
         {QStringLiteral("base.txt"), QStringLiteral("login.txt"), QStringLiteral("codes.txt")})
        if (!server.script(sampleScenario(f)))
            return false;
    return server.script(
        QStringLiteral("request 777 \"RBkorvale\"\n row %1\nrequest 777 \"tRBkorvale\"\n row %1\n")
            .arg(server.port()));
}

void pushSampleLogin(DialogAnswerer& answerer, const QString& user, const QString& password)
{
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
    return connector::fromCodePage(buf, qsizetype(strnlen(buf, sizeof buf)));
}
