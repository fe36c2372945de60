/*
 * Answers framed requests on loopback ports, plain or over TLS, with what a Scenario holds. Bytes
 * from a socket are gathered until a frame is whole, then the frame is dispatched by its kind: an
 * open, a request or a close. What the server knows of one connection travels with its socket as
 * dynamic properties, while the received requests and the open count sit behind one mutex. TLS has
 * to be set up before a port is listened on, since each listener picks its kind when it is made.
 */
#include "standin/server.h"

#include "standin/httpsserver.h"

#include "connector/codepage.h"
#include "connector/shownrequest.h"
#include "connector/wire.h"

#include <QDateTime>
#include <QFile>
#include <QHostAddress>
#include <QMutexLocker>
#include <QPointer>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>

namespace standin {

namespace {
// Set only by an open frame, so a socket without it never opened a service and its loss is not
// logged.
const char* const ServiceProperty = "korvaleService";
const char* const UserProperty = "korvaleUser";
const char* const BufferProperty = "korvaleBuffer";
const char* const ClosedProperty = "korvaleClosed";

// The states an answer turned on or off, on standard error beside the
// unanswered requests: the request log keeps its format.
void reportStateChanges(const QStringList& changes)
{
    for (const QString& line : changes)
        std::fprintf(stderr, "korvale-standin: %s\n", qPrintable(line));
}
} // namespace

// The backslash has to go first: a tab turned into \t before that step would have its new
// backslash doubled and read back as a literal backslash and a t.
QString escapeForLog(QString s)
{
    return s.replace('\\', QLatin1String("\\\\"))
        .replace('\t', QLatin1String("\\t"))
        .replace('\n', QLatin1String("\\n"));
}

namespace {
constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

void makeLogPrivate(const QString& path)
{
    if (!path.isEmpty() && QFile::exists(path))
        QFile::setPermissions(path, OwnerOnly);
}

// The file is opened and closed for each line. The permissions passed to open() count only when
// that call creates the file, which is why an existing one needs makeLogPrivate().
void appendToLogFile(const QString& path, const QString& line)
{
    QFile f(path);
    if (f.open(QIODevice::Append | QIODevice::WriteOnly, OwnerOnly))
        f.write((line + u'\n').toUtf8());
}

Server::Server(Scenario& scenario, QObject* parent) : QObject(parent), m_scenario(scenario) {}

Server::~Server() = default;

bool Server::useTls(const QString& certificateFile, const QString& keyFile, QString* error)
{
    m_tls = serverTlsConfiguration(certificateFile, keyFile, m_tlsConfiguration, error);
    return m_tls;
}

// With port 0 the system picks a free port, so the number returned is read back from the listener
// and not taken from the argument.
quint16 Server::listen(quint16 port)
{
    QTcpServer* server = nullptr;
    if (m_tls) {
        auto* tls = new QSslServer(this);
        tls->setSslConfiguration(m_tlsConfiguration);
        server = tls;
    } else {
        server = new QTcpServer(this);
    }
    if (!server->listen(QHostAddress::LocalHost, port)) {
        delete server;
        return 0;
    }
    // A TLS connection becomes pending once its handshake is done.
    connect(server, &QTcpServer::pendingConnectionAvailable, this, [this, server] { onConnection(server); });
    m_servers.append(server);
    return server->serverPort();
}

void Server::setLogFile(const QString& path)
{
    m_logFile = path;
    makeLogPrivate(path);
}

QList<ReceivedRequest> Server::received() const
{
    QMutexLocker lock(&m_mutex);
    return m_received;
}

void Server::clearReceived()
{
    QMutexLocker lock(&m_mutex);
    m_received.clear();
}

int Server::openCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_opens;
}

void Server::onConnection(QTcpServer* server)
{
    // One signal may stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // A connection that went without a closing frame is logged too.
            if (!socket->property(ServiceProperty).isNull() && !socket->property(ClosedProperty).toBool())
                logConnection(socket, QStringLiteral("dropped"));
            // This runs inside the socket's own signal, often with onReadable() still on the stack
            // after an abort(), so the deletion waits for the event loop.
            socket->deleteLater();
        });
    }
}

// A read may end in the middle of a frame or bring several. The bytes left over from the last read
// go in front of the new ones, each whole frame is taken off and handled, and the incomplete rest
// is stored back on the socket.
void Server::onReadable(QTcpSocket* socket)
{
    QByteArray buffer = socket->property(BufferProperty).toByteArray() + socket->readAll();
    for (;;) {
        bool broken = false;
        const std::optional<QByteArray> body = wire::takeFrame(buffer, broken);
        if (broken) {
            socket->abort();
            return;
        }
        if (!body)
            break;
        handleFrame(socket, *body);
        // The frame may have aborted or closed the connection; frames that came after it are then
        // dropped unanswered.
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
    socket->setProperty(BufferProperty, buffer);
}

void Server::send(QTcpSocket* socket, const QByteArray& body)
{
    QByteArray out;
    wire::appendFrame(out, body);
    socket->write(out);
}

// Fields must be read in the order they were written, as the reader only moves forward. A frame of
// an unknown kind ends the connection.
void Server::handleFrame(QTcpSocket* socket, const QByteArray& body)
{
    wire::Reader r(body);
    switch (r.kind()) {
    case wire::Open: {
        {
            QMutexLocker lock(&m_mutex);
            ++m_opens;
        }
        const QString service = connector::fromCodePage(r.bytes());
        const QString user = connector::fromCodePage(r.bytes());
        // Both properties are set before logConnection(), which reads them from the socket.
        socket->setProperty(ServiceProperty, service);
        socket->setProperty(UserProperty, user);
        logConnection(socket, QStringLiteral("open"));
        QStringList changes;
        // An open that no rule answers gets a default Answer, whose result is 1: the connection is
        // accepted with an empty reply text.
        const Answer a = m_scenario.answerOpen(service, user, &changes).value_or(Answer());
        reportStateChanges(changes);
        if (a.drop) {
            socket->abort();
            return;
        }
        wire::Writer w(wire::Opened);
        w.i32(a.result)
            .bytes(connector::toCodePage(a.reply))
            .status(wire::makeStatus(a.stada, a.villukodi, a.gildi, a.vara))
            .bytes(connector::toCodePage(a.message));
        send(socket, w.body());
        return;
    }
    case wire::Request: {
        const quint32 seq = r.u32();
        const int number = r.i32();
        const int batch = r.i32();
        const QString text = connector::fromCodePage(r.bytes());
        // Checked once after the last field, so a request cut short is neither recorded nor
        // answered.
        if (!r.ok()) {
            socket->abort();
            return;
        }
        answerRequest(socket, seq, number, batch, text);
        return;
    }
    case wire::Close: {
        // Set before the disconnect, or the disconnected handler would log this orderly end as
        // "dropped" too.
        socket->setProperty(ClosedProperty, true);
        logConnection(socket, QStringLiteral("close"));
        send(socket, wire::Writer(wire::Closed).status(wire::makeStatus("0", "0", "")).body());
        // Pending bytes are still written before the socket closes, so the Closed frame gets out;
        // abort() would discard it.
        socket->disconnectFromHost();
        return;
    }
    default:
        socket->abort();
        return;
    }
}

void Server::answerRequest(QTcpSocket* socket, quint32 seq, int number, int batch, const QString& text)
{
    ReceivedRequest rec;
    rec.service = socket->property(ServiceProperty).toString();
    rec.number = number;
    rec.text = text;
    rec.batch = batch;
    QStringList changes;
    std::optional<Answer> found = m_scenario.answerRequest(number, text, &changes);
    rec.answered = found.has_value();
    // Recorded before anything is sent, so a client that has its reply can count on finding the
    // request in received().
    record(rec);
    reportStateChanges(changes);

    Answer a;
    if (found) {
        a = *found;
    } else {
        // The result stays at the default 1: the call itself succeeds, and the client learns of
        // the missing rule from the error code in the status and from the message.
        a.villukodi = QByteArray::number(UnansweredErrorCode);
        a.message = unansweredMessage(number);
        std::fprintf(stderr, "korvale-standin: unanswered request %d \"%s\"\n", number,
                     qPrintable(wire::shownRequestText(number, text)));
    }

    // Captures by value because a delayed answer runs after this function has returned.
    auto respond = [socket, seq, batch, a] {
        if (a.drop) {
            socket->abort();
            return;
        }
        // A failed call sends no rows even if its answer has them; the flag in the reply tells the
        // client whether row frames follow.
        const bool hasRows = a.result > 0 && !a.rows.isEmpty();
        wire::Writer w(wire::Reply);
        w.u32(seq)
            .i32(a.result)
            .status(wire::makeStatus(a.stada, a.villukodi, a.gildi, a.vara))
            .bytes(connector::toCodePage(a.message))
            .u8(hasRows ? 1 : 0);
        QByteArray out;
        wire::appendFrame(out, w.body());
        if (hasRows) {
            // A batch size of 0 or less gives one row per frame. With 5 rows and a batch of 2 the
            // frames hold 2, 2 and 1 rows, and only the third carries the last-batch mark.
            const qsizetype per = std::max(1, batch);
            for (qsizetype start = 0; start < a.rows.size(); start += per) {
                const qsizetype end = std::min(a.rows.size(), start + per);
                wire::Writer b(wire::Rows);
                b.u32(seq).u8(end == a.rows.size() ? 1 : 0).u32(quint32(end - start));
                for (qsizetype i = start; i < end; ++i)
                    b.bytes(i < a.encodedRows.size() ? a.encodedRows.at(i) : connector::toCodePage(a.rows.at(i)));
                wire::appendFrame(out, b.body());
            }
        }
        socket->write(out);
    };
    if (a.delayMs > 0) {
        // The client may be gone when the timer fires. The guard turns null once the socket is
        // deleted, and must be tested before respond(), which holds the bare pointer. Other
        // requests are served meanwhile, so replies can overtake one another; the sequence number
        // in each frame tells them apart.
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(a.delayMs, this, [guard, respond] {
            if (guard && guard->state() == QAbstractSocket::ConnectedState)
                respond();
        });
    } else {
        respond();
    }
}

void Server::appendToLog(const QString& line)
{
    if (!m_logFile.isEmpty())
        appendToLogFile(m_logFile, line);
}

// These lines begin with a word and request lines with a number, which keeps the two kinds apart
// in one file.
void Server::logConnection(QTcpSocket* socket, const QString& what)
{
    appendToLog(QStringLiteral("%1\t%2\t%3\t%4\t%5")
                    .arg(what, QDateTime::currentDateTime().toString(Qt::ISODateWithMs),
                         escapeForLog(socket->property(ServiceProperty).toString()),
                         escapeForLog(socket->property(UserProperty).toString()))
                    .arg(socket->localPort()));
}

// The list in memory keeps the text as it came; only the log line gets the shown form.
void Server::record(const ReceivedRequest& r)
{
    {
        // Held for the append alone, so writing the file does not hold up a thread calling
        // received().
        QMutexLocker lock(&m_mutex);
        m_received.append(r);
    }
    // A login's password is written as the client's trace writes it.
    QString line = QStringLiteral("%1\t%2\t%3")
                       .arg(r.number)
                       .arg(escapeForLog(wire::shownRequestText(r.number, r.text)))
                       .arg(r.batch);
    if (!r.answered)
        line += QLatin1String("\tUNANSWERED");
    appendToLog(line);
}

} // namespace standin
