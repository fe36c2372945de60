#pragma once

#include "standin/httpsserver.h"
#include "support/scriptedserver.h"

#include <QList>
#include <QString>

// The stand-in's HTTPS service for the tests of the HTTPS services, on a free
// port with the test's certificate: answers each request through a handler
// (or a scenario) and records what it received. Runs on the test's own
// thread (the client yields to the event loop while it waits).
class HttpsTestServer : public standin::HttpsServer {
    Q_OBJECT
public:
    using Request = standin::HttpRequest;
    using Reply = standin::HttpReply;

    explicit HttpsTestServer(const ServerTls& tls);

    // "127.0.0.1:port"
    QString host() const;
    const QList<Request>& received() const { return m_received; }
    void clearReceived() { m_received.clear(); }
    // Requests by method.
    int count(const QByteArray& method) const;

protected:
    Reply answer(const Request& request) override;

private:
    QList<Request> m_received;
};
