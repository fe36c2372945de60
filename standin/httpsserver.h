#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QSslConfiguration>
#include <QString>

#include <functional>

class QSslServer;
class QTcpSocket;

namespace standin {

class Scenario;

// One HTTP request as the HTTPS service received it.
struct HttpRequest {
    QByteArray method;
    QByteArray path;                      // with its query, as sent
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

// The answer to one request.
struct HttpReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = QByteArrayLiteral("application/json");
    bool silent = false; // never answers
    int delayMs = 0;     // waits this long before answering
    bool drop = false;   // closes the connection instead of answering
};

// Reads a PEM certificate (a chain, the server's own first) and its private
// key into a server's TLS configuration (TLS 1.2 or newer, no client
// certificates). False, with the reason in `error`, when they cannot be read.
bool serverTlsConfiguration(const QString& certificateFile, const QString& keyFile, QSslConfiguration& configuration,
                            QString* error = nullptr);

// A small HTTP/1.1 server over TLS on loopback: one request per connection,
// answered through a handler (or from a scenario's https rules) and closed.
// It plays the identity and document services for the run command and the
// tests; it runs on the thread it was made on.
class HttpsServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    explicit HttpsServer(QObject* parent = nullptr);
    ~HttpsServer() override;

    // Listens on 127.0.0.1:port (0 = any free port) with this TLS
    // configuration; returns the port, or 0.
    quint16 listen(const QSslConfiguration& tls, quint16 port = 0);
    quint16 port() const { return m_port; }

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Answers from the https rules of `scenario`; a request no rule answers
    // gets 404 and is reported on standard error.
    void answerFrom(Scenario& scenario);
    // Appends one line per request to this file: "https", the method, the
    // path, "***" when a bearer token came, and the body with its secrets
    // masked (maskSecrets), separated by tabs.
    void setLogFile(const QString& path);

protected:
    // The answer to one request; the handler's, 404 without one.
    virtual HttpReply answer(const HttpRequest& request);

private:
    void onConnection();
    void onData(QTcpSocket* socket);
    void log(const HttpRequest& request);

    QSslServer* m_server = nullptr;
    quint16 m_port = 0;
    Handler m_handler;
    QString m_logFile;
    QMap<QTcpSocket*, QByteArray> m_buffers;
};

} // namespace standin
