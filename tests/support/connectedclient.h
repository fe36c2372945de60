#pragma once

#include <QString>

#include <cstdint>

class MisbehavingServer;
class ScriptedServer;
class TestEnvironment;

// The client's working connection for a test: points the connector at the
// scripted server, opens the service as the start-up does and makes the handle
// the client's connection (core::gTengingarNumer). Closes it again at the end
// of the test, so no connection outlives its server. Declare it after the
// environment and the server.
class ConnectedClient {
public:
    ConnectedClient(ScriptedServer& server, const TestEnvironment& env,
                    const QString& service = QStringLiteral("RBkorvale"));
    // The same through a misbehaving server in front of a scripted one.
    ConnectedClient(const MisbehavingServer& server, const TestEnvironment& env,
                    const QString& service = QStringLiteral("RBkorvale"));
    ~ConnectedClient();
    ConnectedClient(const ConnectedClient&) = delete;
    ConnectedClient& operator=(const ConnectedClient&) = delete;

    bool isOpen() const { return m_handle > 0; }
    int16_t handle() const { return m_handle; }
    // The connector's last message, for a failed open.
    QString message() const { return m_message; }

private:
    void open(const QString& service);

    int16_t m_handle = 0;
    QString m_message;
};
