#pragma once

#include "support/scriptedserver.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

class QSslServer;
class QTcpSocket;

// A local HTTPS server for the tests of the HTTPS services: answers each
// request through a handler and records what it received. Runs on the test's
// own thread (the client yields to the event loop while it waits).
class HttpsTestServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };
    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = QByteArrayLiteral("application/json");
        bool silent = false; // never answers
    };
    using Handler = std::function<Reply(const Request&)>;

    explicit HttpsTestServer(const ServerTls& tls);
    ~HttpsTestServer() override;

    quint16 port() const { return m_port; }
    // "127.0.0.1:port"
    QString host() const;
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    const QList<Request>& received() const { return m_received; }
    void clearReceived() { m_received.clear(); }
    // Requests by method.
    int count(const QByteArray& method) const;

private:
    void onConnection();
    void onData(QTcpSocket* socket);

    QSslServer* m_server = nullptr;
    quint16 m_port = 0;
    Handler m_handler;
    QList<Request> m_received;
    QMap<QTcpSocket*, QByteArray> m_buffers;
};
