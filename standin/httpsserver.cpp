/*
 * Serves scripted HTTP answers over TLS on the loopback address. serverTlsConfiguration turns the
 * PEM files into a configuration that listen installs; from then on Qt signals drive the work.
 * onConnection hooks up new sockets, and onData gathers their bytes in m_buffers until a whole
 * request has come, logs it, asks answer for the reply and sends it at once or after its delay.
 * The reply comes from m_handler, set by the caller directly or through answerFrom.
 */
#include "standin/httpsserver.h"

#include "standin/scenario.h"
#include "standin/server.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>

#include <cstdio>

namespace standin {

bool serverTlsConfiguration(const QString& certificateFile, const QString& keyFile, QSslConfiguration& configuration,
                            QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QList<QSslCertificate> chain = QSslCertificate::fromPath(certificateFile, QSsl::Pem);
    if (chain.isEmpty())
        return fail(QStringLiteral("no certificate in %1").arg(certificateFile));
    QFile f(keyFile);
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(keyFile));
    const QByteArray pem = f.readAll();
    QSslKey key;
    // QSslKey must be told the algorithm and is null when the file holds another kind, so the
    // kinds are tried in turn until one fits.
    for (QSsl::KeyAlgorithm algorithm : {QSsl::Ec, QSsl::Rsa, QSsl::Dsa}) {
        key = QSslKey(pem, algorithm, QSsl::Pem, QSsl::PrivateKey);
        if (!key.isNull())
            break;
    }
    if (key.isNull())
        return fail(QStringLiteral("no private key in %1").arg(keyFile));
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setProtocol(QSsl::TlsV1_2OrLater);
    conf.setPeerVerifyMode(QSslSocket::VerifyNone); // clients show no certificate
    conf.setLocalCertificateChain(chain);
    conf.setPrivateKey(key);
    // The caller's configuration is written here, after all checks, so a failure leaves it as it
    // was.
    configuration = conf;
    return true;
}

HttpsServer::HttpsServer(QObject* parent) : QObject(parent), m_server(new QSslServer(this))
{
    // A connection becomes pending once its handshake is done.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &HttpsServer::onConnection);
}

HttpsServer::~HttpsServer() = default;

quint16 HttpsServer::listen(const QSslConfiguration& tls, quint16 port)
{
    // Set before listening, so that the first handshake already finds the certificate and key.
    m_server->setSslConfiguration(tls);
    m_port = m_server->listen(QHostAddress::LocalHost, port) ? m_server->serverPort() : 0;
    return m_port;
}

void HttpsServer::answerFrom(Scenario& scenario)
{
    // The handler keeps a reference to the scenario, which must therefore outlive this server's
    // use of it. Setting it replaces a handler given before.
    m_handler = [&scenario](const HttpRequest& request) {
        QStringList changes;
        const std::optional<Answer> a = scenario.answerHttps(QString::fromLatin1(request.method),
                                                             QString::fromLatin1(request.path), &changes);
        for (const QString& line : changes)
            std::fprintf(stderr, "korvale-standin: %s\n", qPrintable(line));
        if (!a) {
            std::fprintf(stderr, "korvale-standin: unanswered https %s %s\n", request.method.constData(),
                         request.path.constData());
            return HttpReply{404, QByteArrayLiteral("{\"message\":\"Not found\"}")};
        }
        HttpReply reply;
        reply.status = a->httpStatus;
        reply.body = a->rows.join('\n').toUtf8();
        reply.delayMs = a->delayMs;
        reply.drop = a->drop;
        // A rule without a content type leaves HttpReply's default, application/json, in place.
        if (!a->contentType.isEmpty())
            reply.contentType = a->contentType;
        return reply;
    };
}

HttpReply HttpsServer::answer(const HttpRequest& request)
{
    return m_handler ? m_handler(request) : HttpReply{404, QByteArray()};
}

void HttpsServer::onConnection()
{
    // One signal may stand for several finished handshakes, so the queue is emptied.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // The buffers are keyed by socket address. An entry left behind could be taken up by a
            // later socket that gets the same address.
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void HttpsServer::onData(QTcpSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    // TLS data arrives in pieces of any size. Until the blank line that ends the headers is there,
    // the bytes stay in the buffer and the next readyRead looks again.
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    HttpRequest request;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // The 4 is the blank line's CR LF CR LF. With end at 60 and a Content-Length of 5, the request
    // is whole at 69 bytes; until then the headers are parsed afresh on each arrival. A missing
    // Content-Length counts as 0.
    if (length < 0 || buffer.size() < end + 4 + length)
        return;
    request.body = buffer.mid(end + 4, length);
    buffer.remove(0, end + 4 + length);
    log(request);

    const HttpReply reply = answer(request);
    if (reply.silent)
        return;
    // This may run long after onData has returned, so it holds its own copy of the reply and a
    // QPointer, which turns null if the client hung up and the socket was deleted meanwhile.
    const auto respond = [socket = QPointer<QTcpSocket>(socket), reply] {
        if (!socket)
            return;
        if (!reply.drop) {
            QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " Svar\r\nContent-Type: " +
                             reply.contentType + "\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
                             "\r\nConnection: close\r\n\r\n";
            out += reply.body;
            socket->write(out);
        }
        // Closes once the written bytes have gone out; for a dropped reply nothing was written,
        // and the client sees a bare close.
        socket->disconnectFromHost();
    };
    if (reply.delayMs > 0)
        QTimer::singleShot(reply.delayMs, this, respond);
    else
        respond();
}

namespace {

// The body of a request as the log writes it: the values of fields named
// like a secret, a password or a token (JSON or a form) written as "***".
QByteArray maskSecrets(const QByteArray& body)
{
    // JSON: "clientSecret":"...", "access_token": "...", "password":"..."
    static const QRegularExpression json(
        QStringLiteral("(\"[^\"]*(?:secret|password|token)[^\"]*\"\\s*:\\s*\")(?:[^\"\\\\]|\\\\.)*(\")"),
        QRegularExpression::CaseInsensitiveOption);
    // A form: client_secret=...&
    static const QRegularExpression form(QStringLiteral("((?:^|&)[^=&\"]*(?:secret|password|token)[^=&\"]*=)[^&]*"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Both patterns run on every body. The form pattern allows no quotes in a field name, which
    // keeps it off JSON names. client_secret=abc&x=1 becomes client_secret=***&x=1, and
    // {"token":"ab"} becomes {"token":"***"}.
    QString text = QString::fromUtf8(body);
    text.replace(json, QStringLiteral("\\1***\\2"));
    text.replace(form, QStringLiteral("\\1***"));
    return text.toUtf8();
}

} // namespace

void HttpsServer::setLogFile(const QString& path)
{
    m_logFile = path;
    makeLogPrivate(path);
}

void HttpsServer::log(const HttpRequest& request)
{
    if (m_logFile.isEmpty())
        return;
    // A token or a secret in the log would be one given away should the
    // file ever be read by another. What came is still seen.
    const QByteArray authorization = request.headers.value("authorization");
    // Without a bearer header the column stays empty but its tabs remain, so the body is still the
    // fifth column.
    const QString token = authorization.startsWith("Bearer ") ? QStringLiteral("***") : QString();
    appendToLogFile(m_logFile, QStringLiteral("https\t%1\t%2\t%3\t%4")
                                   .arg(QString::fromLatin1(request.method),
                                        escapeForLog(QString::fromLatin1(request.path)), token,
                                        escapeForLog(QString::fromUtf8(maskSecrets(request.body)))));
}

} // namespace standin
