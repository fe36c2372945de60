#pragma once

#include "standin/scenario.h"
#include "standin/server.h"

#include <QString>
#include <QStringList>
#include <QThread>

// A scripted application server for tests: the stand-in's scenario engine and
// server, running on their own thread on a free loopback port, so that a test
// drives the real connector over real TCP.
class ScriptedServer {
public:
    ScriptedServer();
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    quint16 port() const { return m_port; }

    // Adds rules in the scenario format; fails the test (returns false) on a
    // syntax error. Later rules win over earlier ones.
    bool script(const QString& scenarioText);

    // Writes drangur.ini into `folder` addressing this server for the port
    // service and every given service, with a short timeout.
    void writeConnectorSettings(const QString& folder, const QStringList& services = {QStringLiteral("RBkorvale")},
                                int timeoutSeconds = 5) const;

    QList<standin::ReceivedRequest> received() const;
    // "number text" for each request, in order.
    QStringList requestLines() const;
    // Only the request numbers, in order.
    QList<int> requestNumbers() const;
    void clearReceived();

private:
    standin::Scenario m_scenario;
    QThread m_thread;
    standin::Server* m_server = nullptr;
    quint16 m_port = 0;
};
