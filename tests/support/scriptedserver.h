#pragma once

#include "standin/scenario.h"
#include "standin/server.h"

#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>

// What a TLS server needs and what its clients trust: the server's
// certificate and key, and the certificate authority file the client is
// pointed at (empty: the system's trust store).
struct ServerTls {
    QString certificateFile;
    QString keyFile;
    QString caFile;
};

// A scripted application server for tests: the stand-in's scenario engine and
// server, running on their own thread on a free loopback port, so that a test
// drives the real connector over real TCP, plain or TLS.
class ScriptedServer {
public:
    ScriptedServer();
    // Serves TLS with the given certificate; port() is 0 when it cannot.
    explicit ScriptedServer(const ServerTls& tls);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    quint16 port() const { return m_port; }

    // Adds rules in the scenario format; fails the test (returns false) on a
    // syntax error. Later rules win over earlier ones.
    bool script(const QString& scenarioText);

    // Writes drangur.ini into `folder` addressing this server for the port
    // service and every given service, with a short timeout, and its
    // encryption: "Encryption=None" for a plain server; TLS and the CA file
    // for a TLS one.
    void writeConnectorSettings(const QString& folder,
                                const QStringList& services = {QStringLiteral("RBkorvale")},
                                int timeoutSeconds = 5) const;

    QList<standin::ReceivedRequest> received() const;
    // "number text" for each request, in order.
    QStringList requestLines() const;
    // Only the request numbers, in order.
    QList<int> requestNumbers() const;
    // The texts of the requests numbered `number`, in order.
    QStringList texts(int number) const;
    void clearReceived();
    // How many connections got as far as asking to open a service.
    int openCount() const;
    // Waits until the server has taken in every connection made to it before
    // this call (plain or TLS, whether its handshake held or not) and seen
    // each one end, so that all a client sent on them has been read. False
    // when that does not happen within a few seconds.
    bool waitForConnectionsToEnd();

private:
    void start(const ServerTls* tls);
    // On the server's thread: notes the connections it has not seen before.
    void trackConnections();

    mutable QMutex m_connectionsMutex;
    QSet<quint16> m_peerPorts;
    int m_liveConnections = 0;

    standin::Scenario m_scenario;
    QThread m_thread;
    standin::Server* m_server = nullptr;
    quint16 m_port = 0;
    bool m_tls = false;
    QString m_caFile;
};

// Certificates made for one test with the openssl tool, in a folder of the
// test's own: an authority, server certificates it signed (for 127.0.0.1 and
// localhost, for another host name, one that has expired), and a second
// authority with a certificate of its own for 127.0.0.1. Each server's
// clients trust the first authority.
class TestCertificates {
public:
    explicit TestCertificates(const QString& folder);

    // False when the openssl tool failed; error() says how.
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    QString caFile() const { return m_folder + QStringLiteral("/ca.pem"); }
    ServerTls server() const { return serverWith(QStringLiteral("server.pem")); }
    ServerTls otherHost() const { return serverWith(QStringLiteral("otherhost.pem")); }
    ServerTls expired() const { return serverWith(QStringLiteral("expired.pem")); }
    ServerTls otherAuthority() const { return serverWith(QStringLiteral("otherca-server.pem")); }

private:
    ServerTls serverWith(const QString& certificate) const
    {
        return {m_folder + '/' + certificate, m_folder + QStringLiteral("/server.key"), caFile()};
    }
    bool openssl(const QStringList& arguments);

    QString m_folder;
    QString m_error;
};

// For the tests that start the stand-in program itself.
// The program, built beside the tests.
QString standinProgram();
// A loopback port that was free a moment ago.
quint16 freeLoopbackPort();
// Writes `text` into the file `path`; false when it cannot.
bool writeTextFile(const QString& path, const QByteArray& text);
