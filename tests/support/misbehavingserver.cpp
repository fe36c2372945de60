#include "support/misbehavingserver.h"

#include "connector/profile.h"
#include "connector/wire.h"
#include "support/scriptedserver.h"

#include <QDir>
#include <QHash>
#include <QHostAddress>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

#include <atomic>
#include <memory>
#include <optional>

namespace {

// A flood writes while less than this waits in the socket: the client's
// reading sets the pace, and the proxy holds little of its own.
constexpr qint64 FloodAhead = 256 * 1024;

// A fault, or rows of the proxy's own in place of the stand-in's reply.
// A plain struct rather than a variant: GCC's optimiser reports a variant of
// these as maybe uninitialised in a Release build.
struct Misbehaviour {
    MisbehavingServer::Fault fault{};
    bool ownRows = false;
    QList<QByteArray> rows;
    // Own rows in these batches, the last one flagged.
    QList<QList<QByteArray>> batches;
};

QByteArray frame(const wire::Writer& w)
{
    QByteArray out;
    wire::appendFrame(out, w.body());
    return out;
}

// MisbehavingServer::floodRow(n) in the wire's code page, made without a
// detour through QString: a flood is as fast as the client can read.
QByteArray floodRowBytes(qint64 n)
{
    const QByteArray number = QByteArray::number(n);
    return number + QByteArrayLiteral(";00;R\xf6\xf0 ") + number;
}

QByteArray replyFrame(quint32 seq, bool hasRows)
{
    wire::Writer w(wire::Reply);
    w.u32(seq).i32(1).status(wire::makeStatus("0", "0", "")).bytes(QByteArray()).u8(hasRows ? 1 : 0);
    return frame(w);
}

} // namespace

// Lives on the server's thread: listens, pipes each client to the scripted
// server and answers the chosen requests itself.
class MisbehavingProxy : public QObject {
public:
    explicit MisbehavingProxy(quint16 behind) : m_behind(behind) {}

    quint16 listen()
    {
        auto* listener = new QTcpServer(this);
        if (!listener->listen(QHostAddress::LocalHost, 0))
            return 0;
        connect(listener, &QTcpServer::pendingConnectionAvailable, this, [this, listener] {
            while (QTcpSocket* client = listener->nextPendingConnection())
                serve(client);
        });
        return listener->serverPort();
    }

    void set(int request, const Misbehaviour& m)
    {
        QMutexLocker lock(&m_mutex);
        m_misbehaviours.insert(request, m);
    }

    std::atomic<qint64> floodRowsSent{0};

private:
    std::optional<Misbehaviour> misbehaviourFor(int request)
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_misbehaviours.constFind(request);
        return it == m_misbehaviours.constEnd() ? std::nullopt : std::optional<Misbehaviour>(*it);
    }

    void serve(QTcpSocket* client)
    {
        client->setParent(this);
        auto* upstream = new QTcpSocket(client);
        upstream->connectToHost(QHostAddress::LocalHost, m_behind);
        // Both ways whole frames only, so that a frame of the proxy's own never
        // lands in the middle of one of the scripted server's.
        auto buffer = std::make_shared<QByteArray>();
        auto fromBehind = std::make_shared<QByteArray>();
        connect(upstream, &QTcpSocket::readyRead, client, [client, upstream, fromBehind] {
            fromBehind->append(upstream->readAll());
            bool broken = false;
            while (const std::optional<QByteArray> body = wire::takeFrame(*fromBehind, broken)) {
                QByteArray out;
                wire::appendFrame(out, *body);
                client->write(out);
            }
        });
        connect(upstream, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QTcpSocket::readyRead, client, [this, client, upstream, buffer] {
            buffer->append(client->readAll());
            for (;;) {
                bool broken = false;
                const std::optional<QByteArray> body = wire::takeFrame(*buffer, broken);
                if (broken) {
                    client->abort();
                    return;
                }
                if (!body)
                    return;
                wire::Reader r(*body);
                if (r.kind() == wire::Request) {
                    const quint32 seq = r.u32();
                    const int number = r.i32();
                    const int batch = r.i32();
                    if (const std::optional<Misbehaviour> m = misbehaviourFor(number)) {
                        misbehave(client, seq, batch, *m);
                        continue;
                    }
                }
                QByteArray out;
                wire::appendFrame(out, *body);
                upstream->write(out);
            }
        });
    }

    void misbehave(QTcpSocket* client, quint32 seq, int batch, const Misbehaviour& m)
    {
        if (m.ownRows) {
            const QList<QList<QByteArray>>& batches = m.batches;
            QByteArray out = replyFrame(seq, !batches.isEmpty());
            for (qsizetype i = 0; i < batches.size(); ++i) {
                wire::Writer b(wire::Rows);
                b.u32(seq).u8(i + 1 == batches.size() ? 1 : 0).u32(quint32(batches.at(i).size()));
                for (const QByteArray& row : batches.at(i))
                    b.bytes(row);
                out += frame(b);
            }
            client->write(out);
            return;
        }
        switch (m.fault) {
        case MisbehavingServer::Fault::FloodRows:
            client->write(replyFrame(seq, true));
            flood(client, seq, std::max(1, batch));
            return;
        case MisbehavingServer::Fault::EmptyBatches:
            client->write(replyFrame(seq, true));
            flood(client, seq, 0);
            return;
        case MisbehavingServer::Fault::RowsThenEmptyBatches:
            client->write(replyFrame(seq, true));
            flood(client, seq, 3, 1);
            return;
        case MisbehavingServer::Fault::SparseRows:
            client->write(replyFrame(seq, true));
            flood(client, seq, 1, 0, 1000);
            return;
        case MisbehavingServer::Fault::StopMidRow: {
            wire::Writer b(wire::Rows);
            b.u32(seq).u8(1).u32(2).bytes("fyrsta;rod;").bytes("onnur;rod sem aldrei kemur oll;");
            const QByteArray whole = frame(b);
            // Up to the middle of the second row; then nothing more.
            client->write(replyFrame(seq, true) + whole.left(whole.size() - 12));
            return;
        }
        case MisbehavingServer::Fault::DropAfterRows: {
            wire::Writer b(wire::Rows);
            b.u32(seq).u8(0).u32(quint32(m.rows.size()));
            for (const QByteArray& row : m.rows)
                b.bytes(row);
            client->write(replyFrame(seq, true) + frame(b));
            client->flush();
            client->disconnectFromHost();
            return;
        }
        case MisbehavingServer::Fault::LengthPastData: {
            wire::Writer b(wire::Rows);
            b.u32(seq).u8(1).u32(2).bytes("fyrsta;rod;").u32(1000).u8('x');
            client->write(replyFrame(seq, true) + frame(b));
            return;
        }
        }
    }

    // Writes batches while the client keeps up, and goes on each time the
    // socket has written some of what waits; it stops with the connection.
    // Each batch holds `batch` rows: the first `withRows` batches (all of
    // them when below 0), and after those every `every`-th (none when 0).
    void flood(QTcpSocket* client, quint32 seq, int batch, qint64 withRows = -1, qint64 every = 0)
    {
        auto next = std::make_shared<qint64>(1);
        auto batches = std::make_shared<qint64>(0);
        const auto more = [this, client, seq, batch, withRows, every, next, batches] {
            while (client->state() == QAbstractSocket::ConnectedState &&
                   client->bytesToWrite() < FloodAhead) {
                const qint64 n = ++*batches;
                const bool full = withRows < 0 || n <= withRows ||
                                  (every > 0 && (n - std::max<qint64>(withRows, 0)) % every == 0);
                const int rows = full ? batch : 0;
                wire::Writer b(wire::Rows);
                b.u32(seq).u8(0).u32(quint32(rows));
                for (int i = 0; i < rows; ++i)
                    b.bytes(floodRowBytes((*next)++));
                client->write(frame(b));
                floodRowsSent += rows;
            }
        };
        connect(client, &QTcpSocket::bytesWritten, client, more);
        more();
    }

    quint16 m_behind;
    QMutex m_mutex;
    QHash<int, Misbehaviour> m_misbehaviours;
};

MisbehavingServer::MisbehavingServer(const ScriptedServer& behind) : m_behind(behind)
{
    m_proxy = new MisbehavingProxy(behind.port());
    m_proxy->moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(
        m_proxy, [this] { m_port = m_proxy->listen(); }, Qt::BlockingQueuedConnection);
}

MisbehavingServer::~MisbehavingServer()
{
    QMetaObject::invokeMethod(
        m_proxy, [this] { delete m_proxy; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void MisbehavingServer::misbehave(int request, Fault fault)
{
    m_proxy->set(request, Misbehaviour{.fault = fault});
}

void MisbehavingServer::answerWithRows(int request, const QList<QByteArray>& rows)
{
    answerInBatches(request, rows.isEmpty() ? QList<QList<QByteArray>>() : QList<QList<QByteArray>>{rows});
}

void MisbehavingServer::answerInBatches(int request, const QList<QList<QByteArray>>& batches)
{
    m_proxy->set(request, Misbehaviour{.ownRows = true, .batches = batches});
}

void MisbehavingServer::cutOffAfter(int request, const QList<QByteArray>& rows)
{
    m_proxy->set(request, Misbehaviour{.fault = Fault::DropAfterRows, .rows = rows});
}

void MisbehavingServer::writeConnectorSettings(const QString& folder, const QStringList& services,
                                               int timeoutSeconds) const
{
    m_behind.writeConnectorSettings(folder, services, timeoutSeconds);
    const QString file = QDir(folder).filePath(QStringLiteral("drangur.ini"));
    const QString section = QStringLiteral("Socket Drangur");
    for (const QString& key : QStringList{QStringLiteral("PortServer")} + services)
        connector::writeProfileString(file, section, key, QString::number(m_port));
}

qint64 MisbehavingServer::floodRowsSent() const
{
    return m_proxy->floodRowsSent;
}

QString MisbehavingServer::floodRow(qint64 n)
{
    return QStringLiteral("%1;00;Röð %1").arg(n);
}
