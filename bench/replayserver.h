#pragma once

#include "connector/codepage.h"
#include "connector/connector.h"
#include "connector/profile.h"
#include "connector/wire.h"
#include "core/request.h"
#include "support/testenv.h"

#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// A server that costs the client nothing: it answers each request with reply
// bytes prepared before the timing starts, so that what a reading client
// spends is its own. The scripted server makes each reply as it is asked
// and on a thread of its own, and its work would hide the client's.
namespace bench {

// The bytes of one exchange as the connector and the server frame them, and
// where the reply carries the request's sequence number.
struct Payload {
    QByteArray request;
    QByteArray reply;
    std::vector<qsizetype> sequenceAt;
};

// Request `beidni` with `text`, answered by `rows` (code-page bytes) in
// batches of `batch`.
inline Payload payloadFor(int beidni, const QString& text, const std::vector<QByteArray>& rows, int batch)
{
    Payload p;
    wire::Writer req(wire::Request);
    req.u32(1).i32(beidni).i32(batch).bytes(connector::toCodePage(text)).status(QByteArray());
    wire::appendFrame(p.request, req.body());

    const auto frame = [&p](const wire::Writer& w) {
        p.sequenceAt.push_back(p.reply.size() + 4 + 1); // length, kind, then the sequence
        wire::appendFrame(p.reply, w.body());
    };
    const int count = int(rows.size());
    wire::Writer rep(wire::Reply);
    rep.u32(1).i32(1).status(wire::makeStatus("0", "0", "")).bytes(QByteArray()).u8(count > 0 ? 1 : 0);
    frame(rep);
    for (int start = 0; start < count; start += batch) {
        const int end = std::min(count, start + batch);
        wire::Writer b(wire::Rows);
        b.u32(1).u8(end == count ? 1 : 0).u32(quint32(end - start));
        for (int i = start; i < end; ++i)
            b.bytes(rows[size_t(i)]);
        frame(b);
    }
    return p;
}

// One request as a window sends it: its number, text and row batch.
struct Asked {
    int number = 0;
    QString text;
    int batch = 0;
};

// Reads one frame's body from a blocking socket; false when it does not come.
inline bool readFrame(QTcpSocket& socket, QByteArray& body)
{
    const auto exactly = [&socket](char* out, qsizetype n) {
        qsizetype got = 0;
        while (got < n) {
            if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(30000))
                return false;
            const qint64 read = socket.read(out + got, n - got);
            if (read < 0)
                return false;
            got += qsizetype(read);
        }
        return true;
    };
    char head[4];
    if (!exactly(head, 4))
        return false;
    body.resize(qsizetype(qFromBigEndian<quint32>(head)));
    return exactly(body.data(), body.size());
}

// The answer of the server on the other end of `socket` to one request, as
// the bytes it sent; empty when it did not come whole.
inline std::optional<Payload> askOnce(QTcpSocket& socket, const Asked& asked, quint32 sequence)
{
    Payload p;
    wire::Writer req(wire::Request);
    req.u32(sequence)
        .i32(asked.number)
        .i32(asked.batch)
        .bytes(connector::toCodePage(asked.text))
        .status(QByteArray());
    wire::appendFrame(p.request, req.body());
    socket.write(p.request);
    bool last = false;
    while (!last) {
        QByteArray body;
        if (!readFrame(socket, body))
            return std::nullopt;
        wire::Reader r(body);
        const wire::Kind kind = r.kind();
        r.u32();
        if (kind == wire::Reply) {
            r.i32(), r.status(), r.bytes();
            last = r.u8() == 0;
        } else if (kind == wire::Rows) {
            last = r.u8() != 0;
        } else {
            return std::nullopt;
        }
        p.sequenceAt.push_back(p.reply.size() + 4 + 1); // length, kind, then the sequence
        wire::appendFrame(p.reply, body);
    }
    return p;
}

// A server's answer to each request, asked once over a socket of its own and
// kept as the bytes it sent, for a replay server to send again: both sides
// of a comparison then read what the server sends, and neither waits for
// the server to make it. Empty when an answer did not come whole.
inline std::map<int, Payload> recordAnswers(quint16 port, const std::vector<Asked>& requests)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return {};
    std::map<int, Payload> answers;
    quint32 sequence = 0;
    for (const Asked& asked : requests) {
        std::optional<Payload> p = askOnce(socket, asked, ++sequence);
        if (!p)
            return {};
        answers[asked.number] = std::move(*p);
    }
    return answers;
}

// A loopback server on its own thread that answers every request frame with
// the prepared reply of its request number (only the sequence number put
// in) and an open or a close with a plain acceptance. It does no other work.
// Given the port of the server the replies were recorded from, it asks that
// server a request it has no reply for, and keeps the answer for the next
// time; without, such a request goes unanswered.
class ReplayServer : public QObject {
public:
    explicit ReplayServer(std::map<int, Payload> payloads, quint16 recordedFrom = 0)
        : m_payloads(std::move(payloads)), m_recordedFrom(recordedFrom)
    {
    }

    quint16 listen()
    {
        auto* server = new QTcpServer(this);
        server->listen(QHostAddress::LocalHost, 0);
        connect(server, &QTcpServer::newConnection, this, [this, server] {
            while (QTcpSocket* s = server->nextPendingConnection()) {
                s->setParent(this);
                auto buffer = std::make_shared<QByteArray>();
                connect(s, &QTcpSocket::readyRead, this, [this, s, buffer] { onReadable(s, *buffer); });
            }
        });
        return server->serverPort();
    }

private:
    void onReadable(QTcpSocket* s, QByteArray& buffer)
    {
        buffer += s->readAll();
        bool broken = false;
        while (const std::optional<QByteArray> body = wire::takeFrame(buffer, broken)) {
            wire::Reader r(*body);
            switch (r.kind()) {
            case wire::Request: {
                const quint32 seq = r.u32();
                Asked asked;
                asked.number = r.i32();
                asked.batch = r.i32();
                asked.text = connector::fromCodePage(r.bytes());
                auto it = m_payloads.find(asked.number);
                if (it == m_payloads.end() && m_recordedFrom != 0) {
                    if (!m_source) {
                        m_source = new QTcpSocket(this);
                        m_source->connectToHost(QHostAddress::LocalHost, m_recordedFrom);
                        m_source->waitForConnected(5000);
                    }
                    if (std::optional<Payload> p = askOnce(*m_source, asked, ++m_sourceSequence))
                        it = m_payloads.emplace(asked.number, std::move(*p)).first;
                }
                if (it == m_payloads.end())
                    break;
                Payload& p = it->second;
                for (qsizetype at : p.sequenceAt)
                    qToBigEndian<quint32>(seq, p.reply.data() + at);
                s->write(p.reply);
                break;
            }
            case wire::Open: {
                QByteArray out;
                wire::appendFrame(out, wire::Writer(wire::Opened)
                                           .i32(1)
                                           .bytes(QByteArray())
                                           .status(wire::makeStatus("0", "0", ""))
                                           .bytes(QByteArray())
                                           .body());
                s->write(out);
                break;
            }
            case wire::Close: {
                QByteArray out;
                wire::appendFrame(out,
                                  wire::Writer(wire::Closed).status(wire::makeStatus("0", "0", "")).body());
                s->write(out);
                break;
            }
            default:
                break;
            }
        }
    }

    std::map<int, Payload> m_payloads;
    quint16 m_recordedFrom = 0;
    QTcpSocket* m_source = nullptr;
    quint32 m_sourceSequence = 0;
};

// The replay server on its thread and the connector's connection to it,
// opened as service `service` through the environment's drangur.ini.
// Declare it after the environment.
class ReplayConnection {
public:
    ReplayConnection(const TestEnvironment& env, std::map<int, Payload> payloads,
                     const QString& service = QStringLiteral("Endurvarp"), quint16 recordedFrom = 0)
    {
        m_server = new ReplayServer(std::move(payloads), recordedFrom);
        m_server->moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            m_server, [this] { m_port = m_server->listen(); }, Qt::BlockingQueuedConnection);
        connector::writeProfileString(env.path(QStringLiteral("drangur.ini")),
                                      QStringLiteral("Socket Drangur"), service, QString::number(m_port));
        char reply[10];
        char status[connector::StatusRecordSize];
        std::memset(status, ' ', sizeof status);
        m_handle =
            connector::opnaFR(0, service.toLatin1().constData(), "Gestir", reply, sizeof reply, status);
    }

    ~ReplayConnection()
    {
        if (m_handle > 0) {
            char status[connector::StatusRecordSize];
            connector::lokaFR(m_handle, status);
        }
        QMetaObject::invokeMethod(
            m_server, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    ReplayConnection(const ReplayConnection&) = delete;
    ReplayConnection& operator=(const ReplayConnection&) = delete;

    quint16 port() const { return m_port; }
    // The connector's handle, made the client's connection.
    int16_t use() const
    {
        core::gTengingarNumer = m_handle;
        return m_handle;
    }
    bool isOpen() const { return m_handle > 0; }

private:
    QThread m_thread;
    ReplayServer* m_server = nullptr;
    quint16 m_port = 0;
    int16_t m_handle = 0;
};

} // namespace bench
