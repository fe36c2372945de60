#include "support/scriptedserver.h"

#include "connector/profile.h"

#include <QDir>
#include <QMetaObject>
#include <QTest>

ScriptedServer::ScriptedServer()
{
    m_server = new standin::Server(m_scenario);
    m_server->moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(m_server, [this] { m_port = m_server->listen(0); }, Qt::BlockingQueuedConnection);
}

ScriptedServer::~ScriptedServer()
{
    QMetaObject::invokeMethod(m_server, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

bool ScriptedServer::script(const QString& scenarioText)
{
    QString error;
    if (!m_scenario.parse(scenarioText, &error)) {
        qWarning("scenario: %s", qPrintable(error));
        return false;
    }
    return true;
}

void ScriptedServer::writeConnectorSettings(const QString& folder, const QStringList& services,
                                            int timeoutSeconds) const
{
    const QString file = QDir(folder).filePath(QStringLiteral("drangur.ini"));
    const QString section = QStringLiteral("Socket Drangur");
    connector::writeProfileString(file, section, QStringLiteral("Server"), QStringLiteral("127.0.0.1"));
    connector::writeProfileString(file, section, QStringLiteral("PortServer"), QString::number(m_port));
    for (const QString& s : services)
        connector::writeProfileString(file, section, s, QString::number(m_port));
    connector::writeProfileString(file, section, QStringLiteral("Timeout"), QString::number(timeoutSeconds));
}

QList<standin::ReceivedRequest> ScriptedServer::received() const
{
    return m_server->received();
}

QStringList ScriptedServer::requestLines() const
{
    QStringList out;
    for (const standin::ReceivedRequest& r : received())
        out << QStringLiteral("%1 %2").arg(r.number).arg(r.text);
    return out;
}

QList<int> ScriptedServer::requestNumbers() const
{
    QList<int> out;
    for (const standin::ReceivedRequest& r : received())
        out << r.number;
    return out;
}

void ScriptedServer::clearReceived()
{
    m_server->clearReceived();
}
