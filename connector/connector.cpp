#include "connector/connector.h"

#include "connector/certificates.h"
#include "connector/codepage.h"
#include "connector/profile.h"
#include "connector/wire.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace connector {

namespace {

// The settings' defaults and bounds: whatever the file says, a wait stays
// within an hour and a reply within a hundred million rows.
constexpr double DefaultTimeoutSeconds = 30;
constexpr double DefaultReplyTimeoutSeconds = 600;
constexpr double DefaultMaxRows = 1000000;
constexpr double LongestWaitSeconds = 3600;
constexpr double MostRows = 100000000;
const QString Section = QStringLiteral("Socket Drangur");
// The socket takes in no more than this ahead of the reader, so a server
// that keeps sending while the program does something else fills the
// network's buffers, not the program's memory.
constexpr qint64 ReadBufferSize = 1 << 20;

QString droppedText()
{
    return QStringLiteral("Tenging við miðlara rofnaði");
}

QString lateText()
{
    return QStringLiteral("Miðlari svaraði ekki innan tímamarka");
}

QString malformedText()
{
    return QStringLiteral("Ógilt svar frá miðlara");
}

struct Connection {
    std::unique_ptr<QTcpSocket> socket;
    int timeoutMs = int(DefaultTimeoutSeconds * 1000);
    int replyTimeoutMs = int(DefaultReplyTimeoutSeconds * 1000);
    qint64 maxRows = qint64(DefaultMaxRows);
    quint32 sequence = 0; // of the request whose reply is being read
    // The reply being read: when it must be done, and how much of it counts
    // toward MaxRows (the rows the caller has had, and the batches of no
    // row that came after the first of them).
    QDeadlineTimer replyDeadline;
    qint64 rowsRead = 0;
    // At most one batch: its body, kept whole, and its rows as spans of it,
    // so reading a row copies it once and allocates nothing.
    QByteArray batch;
    std::vector<wire::RowSpan> rows;
    size_t nextRow = 0;
    bool replyDone = true; // no further batch of the current reply
    bool broken = false;
    QString brokenBecause; // every later call on the connection says this again

    bool hasRow() const { return nextRow < rows.size(); }
    void clearRows()
    {
        rows.clear();
        nextRow = 0;
    }
};

std::map<int16_t, Connection> g_connections;
int16_t g_lastHandle = 0;
QByteArray g_lastMessage;
// Whether g_lastMessage is the text the server sent with its last reply.
bool g_messageFromServer = false;

void setMessage(const QString& text)
{
    g_lastMessage = toCodePage(text);
    g_messageFromServer = false;
}

void copyOut(const char* value, qsizetype length, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    const int n = int(std::min<qsizetype>(length, size));
    std::memcpy(buffer, value, size_t(n));
    if (n < size)
        buffer[n] = '\0';
}

void copyOut(const QByteArray& value, char* buffer, int size)
{
    copyOut(value.constData(), value.size(), buffer, size);
}

void copyStatus(const QByteArray& status, char* out)
{
    if (!out)
        return;
    QByteArray s = status.left(StatusRecordSize);
    s.append(QByteArray(StatusRecordSize - s.size(), ' '));
    std::memcpy(out, s.constData(), StatusRecordSize);
}

void markBroken(Connection& c, const QString& why)
{
    c.broken = true;
    c.brokenBecause = why;
    c.clearRows();
    c.replyDone = true;
    setMessage(why);
    if (c.socket)
        c.socket->abort();
}

// Reads exactly n bytes into `out`, waiting no later than the deadline;
// `late` is the reason given when the deadline passes. The bytes are taken
// from the socket as they come, so the socket itself never needs to hold a
// whole frame.
bool readExactly(Connection& c, char* out, qsizetype n, const QDeadlineTimer& deadline, const QString& late)
{
    qsizetype got = 0;
    while (got < n) {
        if (c.socket->bytesAvailable() > 0) {
            const qint64 read = c.socket->read(out + got, n - got);
            if (read < 0) {
                markBroken(c, droppedText());
                return false;
            }
            got += qsizetype(read);
            continue;
        }
        if (c.socket->state() != QAbstractSocket::ConnectedState) {
            markBroken(c, droppedText());
            return false;
        }
        if (deadline.hasExpired() ||
            !c.socket->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())))) {
            if (c.socket->bytesAvailable() > 0)
                continue;
            markBroken(c, c.socket->state() != QAbstractSocket::ConnectedState ? droppedText() : late);
            return false;
        }
    }
    return true;
}

// Reads one frame's body. The deadline holds even while data keeps coming:
// a server that never stops sending cannot keep a caller here past it.
bool readFrame(Connection& c, QByteArray& body, const QDeadlineTimer& deadline,
               const QString& late = lateText())
{
    if (deadline.hasExpired()) {
        markBroken(c, late);
        return false;
    }
    char head[4];
    if (!readExactly(c, head, 4, deadline, late))
        return false;
    const quint32 len = qFromBigEndian<quint32>(head);
    if (len == 0 || len > wire::MaxFrame) {
        markBroken(c, malformedText());
        return false;
    }
    // The frame's room is taken once and filled as the bytes come: a large
    // frame that arrives in many pieces is not copied again for each piece.
    // A new array, so rows still holding the last frame keep it untouched.
    body = QByteArray(qsizetype(len), Qt::Uninitialized);
    return readExactly(c, body.data(), qsizetype(len), deadline, late);
}

bool sendFrame(Connection& c, const wire::Writer& w, const QDeadlineTimer& deadline)
{
    QByteArray out;
    wire::appendFrame(out, w.body());
    if (c.socket->write(out) != out.size()) {
        markBroken(c, droppedText());
        return false;
    }
    while (c.socket->bytesToWrite() > 0) {
        if (deadline.hasExpired() ||
            !c.socket->waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime())))) {
            markBroken(c, c.socket->state() == QAbstractSocket::ConnectedState ? lateText() : droppedText());
            return false;
        }
    }
    return true;
}

// The connection the last call found: a reader asks for the same one for
// every row, and the map is searched again only when the handle changes.
// The map's elements stay where they are until erased.
struct Recent {
    int16_t handle = 0;
    Connection* connection = nullptr;
};
Recent g_recent;

// The connection on `handle` when it is the one the last call found.
inline Connection* recent(int16_t handle)
{
    return g_recent.handle == handle ? g_recent.connection : nullptr;
}

Connection* find(int16_t handle)
{
    Connection* c = recent(handle);
    if (!c) {
        auto it = g_connections.find(handle);
        if (it == g_connections.end()) {
            setMessage(QStringLiteral("Tenging %1 er ekki opin").arg(handle));
            return nullptr;
        }
        c = &it->second;
        g_recent = {handle, c};
    }
    if (c->broken) {
        setMessage(c->brokenBecause);
        return nullptr;
    }
    return c;
}

QString tooLongText(const Connection& c)
{
    return QStringLiteral("Svar miðlara of langt (fleiri en %1 raðir).").arg(c.maxRows);
}

QString tooSlowText(const Connection& c)
{
    return QStringLiteral("Svar miðlara tók of langan tíma (lengur en %1 sek.).")
        .arg(c.replyTimeoutMs / 1000);
}

// One wait on the current reply: it ends at the connection's timeout, or
// sooner when the reply's own limit comes first, with the reason to give.
struct ReplyWait {
    QDeadlineTimer deadline;
    QString late;
};

ReplyWait replyWait(const Connection& c)
{
    const QDeadlineTimer wait(c.timeoutMs);
    if (c.replyDeadline.deadlineNSecs() < wait.deadlineNSecs())
        return {c.replyDeadline, tooSlowText(c)};
    return {wait, lateText()};
}

// Takes in the next batch of the current reply within `wait`, skipping what
// is left of replies the caller stopped reading.
bool fetchBatch(Connection& c, const ReplyWait& wait)
{
    for (;;) {
        QByteArray body;
        if (!readFrame(c, body, wait.deadline, wait.late))
            return false;
        wire::Reader r(body);
        if (r.kind() != wire::Rows) {
            markBroken(c, malformedText());
            return false;
        }
        const quint32 seq = r.u32();
        const bool last = r.u8() != 0;
        const quint32 count = r.u32();
        if (seq != c.sequence)
            continue; // a batch of an earlier reply
        if (!r.ok()) {
            markBroken(c, malformedText());
            return false;
        }
        // The rows are noted as spans of the body, not copied.
        c.batch = std::move(body);
        c.clearRows();
        if (!wire::rowSpans(c.batch, count, c.rows)) {
            markBroken(c, malformedText());
            return false;
        }
        c.replyDone = last;
        return true;
    }
}

// What the start of a connection needs from the settings file besides the
// address: whether to encrypt, and the authorities to trust (none listed: the
// system's trust store).
struct Encryption {
    bool tls = true;
    QList<QSslCertificate> authorities;
};

// Reads "Encryption" and "CAFile". Anything but an explicit "None" means TLS,
// so a mistyped value never sends the password in the clear.
bool readEncryption(const QString& ini, Encryption& out)
{
    const QString mode = readProfileString(ini, Section, QStringLiteral("Encryption"));
    if (mode.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0) {
        out.tls = false;
        return true;
    }
    if (!mode.isEmpty() && mode.compare(QLatin1String("TLS"), Qt::CaseInsensitive) != 0) {
        setMessage(QStringLiteral("Óþekkt dulkóðun í drangur.ini: Encryption=%1").arg(mode));
        return false;
    }
    if (!QSslSocket::supportsSsl()) {
        setMessage(QStringLiteral("Dulkóðun (TLS) er ekki tiltæk á þessari vél"));
        return false;
    }
    const QString caFile = readProfileString(ini, Section, QStringLiteral("CAFile"));
    if (!caFile.isEmpty()) {
        // A relative path is taken from the settings file's folder.
        const QString path = QFileInfo(ini).absoluteDir().absoluteFilePath(caFile);
        out.authorities = QSslCertificate::fromPath(path, QSsl::Pem);
        if (out.authorities.isEmpty()) {
            setMessage(QStringLiteral("CAFile í drangur.ini er ekki læsileg skilríkjaskrá: %1").arg(caFile));
            return false;
        }
    }
    return true;
}

// The user's reading of a failed certificate check. When several checks fail,
// the most basic one is named: whom the certificate comes from, then when it
// is valid, then whom it is for.
QString certificateFailure(const QList<QSslError>& errors, const QString& host)
{
    enum Rank { Other, Name, NotYet, Expired, Revoked, Untrusted };
    Rank worst = Other;
    for (const QSslError& e : errors) {
        Rank r = unknownIssuer(e.error()) ? Untrusted : Other;
        switch (e.error()) {
        case QSslError::CertificateRejected:
        case QSslError::InvalidCaCertificate:
            r = Untrusted;
            break;
        case QSslError::CertificateRevoked:
            r = Revoked;
            break;
        case QSslError::CertificateExpired:
            r = Expired;
            break;
        case QSslError::CertificateNotYetValid:
            r = NotYet;
            break;
        case QSslError::HostNameMismatch:
            r = Name;
            break;
        default:
            break;
        }
        worst = std::max(worst, r);
    }
    switch (worst) {
    case Untrusted:
        return QStringLiteral("Skilríki miðlara %1 eru ekki frá traustum útgefanda").arg(host);
    case Revoked:
        return QStringLiteral("Skilríki miðlara %1 hafa verið afturkölluð").arg(host);
    case Expired:
        return QStringLiteral("Skilríki miðlara %1 eru útrunnin").arg(host);
    case NotYet:
        return QStringLiteral("Skilríki miðlara %1 eru ekki enn gild").arg(host);
    case Name:
        return QStringLiteral("Skilríki miðlara eru gefin út á annað nafn en %1").arg(host);
    case Other:
        break;
    }
    return QStringLiteral("Skilríki miðlara %1 stóðust ekki sannprófun").arg(host);
}

// Connects, and with TLS completes the handshake with the server's
// certificate checked against the trusted authorities and the host name.
// Nothing of ours is sent before this succeeds.
std::unique_ptr<QTcpSocket> connectTo(const QString& host, int port, const Encryption& enc,
                                      const QDeadlineTimer& deadline)
{
    const auto remaining = [&deadline] { return int(std::max<qint64>(1, deadline.remainingTime())); };
    const QString noContact =
        QStringLiteral("Fékk ekki samband við miðlara %1 (port %2)").arg(host).arg(port);
    if (!enc.tls) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->setProxy(QNetworkProxy::NoProxy);
        socket->setReadBufferSize(ReadBufferSize);
        socket->connectToHost(host, quint16(port));
        if (!socket->waitForConnected(remaining())) {
            setMessage(noContact);
            return nullptr;
        }
        return socket;
    }
    auto socket = std::make_unique<QSslSocket>();
    socket->setProxy(QNetworkProxy::NoProxy);
    socket->setReadBufferSize(ReadBufferSize);
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setProtocol(QSsl::TlsV1_2OrLater);
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!enc.authorities.isEmpty())
        conf.setCaCertificates(enc.authorities); // these only, not the system's as well
    socket->setSslConfiguration(conf);
    socket->connectToHostEncrypted(host, quint16(port)); // the host name is the name checked
    if (!socket->waitForConnected(remaining())) {
        setMessage(noContact);
        return nullptr;
    }
    if (!socket->waitForEncrypted(remaining())) {
        const QList<QSslError> errors = socket->sslHandshakeErrors();
        if (!errors.isEmpty())
            setMessage(certificateFailure(errors, host));
        else if (deadline.hasExpired())
            setMessage(QStringLiteral("Miðlari svaraði ekki innan tímamarka"));
        else
            setMessage(
                QStringLiteral("Dulkóðuð tenging við miðlara %1 (port %2) mistókst").arg(host).arg(port));
        socket->abort();
        return nullptr;
    }
    return socket;
}

int16_t nextHandle()
{
    for (int i = 0; i < 32767; ++i) {
        g_lastHandle = int16_t(g_lastHandle >= 32767 ? 1 : g_lastHandle + 1);
        if (!g_connections.count(g_lastHandle))
            return g_lastHandle;
    }
    return 0;
}

} // namespace

int16_t opnaFR(int32_t /*windowHandle*/, const char* service, const char* user, char* reply, int replySize,
               char* status)
{
    copyOut(QByteArray(), reply, replySize);
    const QString serviceName = service ? fromCodePage(service, qsizetype(std::strlen(service))) : QString();
    const QString userName = user ? fromCodePage(user, qsizetype(std::strlen(user))) : QString();

    const QString ini = connectorSettingsFile();
    if (ini.isEmpty()) {
        setMessage(QStringLiteral("Stillingaskráin drangur.ini fannst ekki"));
        return 0;
    }
    const QString host = readProfileString(ini, Section, QStringLiteral("Server"));
    bool portOk = false;
    const int port = readProfileString(ini, Section, serviceName).toInt(&portOk);
    if (host.isEmpty()) {
        setMessage(QStringLiteral("Vantar miðlara (Server) í drangur.ini"));
        return 0;
    }
    if (!portOk || port <= 0 || port > 65535) {
        setMessage(QStringLiteral("Vantar port þjónustunnar %1 í drangur.ini").arg(serviceName));
        return 0;
    }
    Encryption encryption;
    if (!readEncryption(ini, encryption))
        return 0;

    // The limits: whatever the file says, each stays a sane number.
    const auto setting = [&ini](const char* key, double fallback, double low, double high) {
        return numberSetting(readProfileString(ini, Section, QLatin1String(key)), fallback, low, high);
    };
    Connection c;
    c.timeoutMs = int(std::lround(setting("Timeout", DefaultTimeoutSeconds, 1, LongestWaitSeconds) * 1000));
    c.replyTimeoutMs =
        int(std::lround(setting("ReplyTimeout", DefaultReplyTimeoutSeconds, 1, LongestWaitSeconds) * 1000));
    c.maxRows = qint64(setting("MaxRows", DefaultMaxRows, 1, MostRows));
    const QDeadlineTimer deadline(c.timeoutMs);
    c.socket = connectTo(host, port, encryption, deadline);
    if (!c.socket)
        return 0;
    if (!sendFrame(c, wire::Writer(wire::Open).bytes(toCodePage(serviceName)).bytes(toCodePage(userName)),
                   deadline))
        return 0;
    QByteArray body;
    if (!readFrame(c, body, deadline))
        return 0;
    wire::Reader r(body);
    const wire::Kind kind = r.kind();
    const qint32 result = r.i32();
    const QByteArray replyText = r.bytes();
    const QByteArray st = r.status();
    const QByteArray message = r.bytes();
    if (kind != wire::Opened || !r.ok()) {
        setMessage(malformedText());
        return 0;
    }
    copyStatus(st, status);
    copyOut(replyText, reply, replySize);
    if (result <= 0) {
        g_lastMessage = message.isEmpty() ? toCodePage(QStringLiteral("Miðlari hafnaði tengingu")) : message;
        g_messageFromServer = !message.isEmpty();
        return int16_t(result < -32768 ? -1 : result);
    }
    const int16_t handle = nextHandle();
    if (handle <= 0) {
        setMessage(QStringLiteral("Of margar tengingar opnar"));
        return 0;
    }
    g_lastMessage.clear();
    g_messageFromServer = false;
    g_connections.emplace(handle, std::move(c));
    return handle;
}

int16_t beidniFR(int16_t handle, int32_t request, const char* text, int32_t length, int32_t batch,
                 char* status)
{
    Connection* c = find(handle);
    if (!c) {
        copyStatus(QByteArray(), status);
        return 0;
    }
    const QByteArray argument = (text && length > 0) ? QByteArray(text, length) : QByteArray();
    const QByteArray sentStatus = status ? QByteArray(status, StatusRecordSize) : QByteArray();
    // Every call fills the status record: a failed one leaves it blank, so no
    // error code of an earlier request can pass for this one's.
    copyStatus(QByteArray(), status);

    c->clearRows();
    c->replyDone = true;
    c->rowsRead = 0;
    const quint32 seq = ++c->sequence;
    c->replyDeadline = QDeadlineTimer(c->replyTimeoutMs);
    const ReplyWait wait = replyWait(*c);
    wire::Writer w(wire::Request);
    w.u32(seq).i32(request).i32(batch).bytes(argument).status(sentStatus);
    if (!sendFrame(*c, w, wait.deadline))
        return 0;

    for (;;) {
        QByteArray body;
        if (!readFrame(*c, body, wait.deadline, wait.late))
            return 0;
        wire::Reader r(body);
        const wire::Kind kind = r.kind();
        const quint32 replySeq = r.u32();
        if (kind == wire::Rows && replySeq != seq)
            continue; // what was left of an earlier reply
        if (kind != wire::Reply || replySeq != seq) {
            markBroken(*c, malformedText());
            return 0;
        }
        const qint32 result = r.i32();
        const QByteArray st = r.status();
        const QByteArray message = r.bytes();
        const bool hasRows = r.u8() != 0;
        if (!r.ok()) {
            markBroken(*c, malformedText());
            return 0;
        }
        copyStatus(st, status);
        c->replyDone = !hasRows;
        if (result <= 0) {
            g_lastMessage = message.isEmpty() ? toCodePage(QStringLiteral("Beiðni mistókst")) : message;
            g_messageFromServer = !message.isEmpty();
            c->replyDone = true;
            return int16_t(result < -32768 ? -1 : result);
        }
        if (!message.isEmpty()) {
            g_lastMessage = message;
            g_messageFromServer = true;
        }
        return int16_t(std::min<qint32>(result, 32767));
    }
}

namespace {

// False one past the limit: the reply is cut off there and the connection
// closed, as after any reply it cannot trust.
bool countTowardLimit(Connection& c)
{
    if (c.rowsRead >= c.maxRows) {
        markBroken(c, tooLongText(c));
        return false;
    }
    return true;
}

// Hands out the next row of the batch in hand.
inline int16_t takeRow(Connection& c, const char*& row, int32_t& size)
{
    ++c.rowsRead;
    const wire::RowSpan s = c.rows[c.nextRow++];
    row = c.batch.constData() + s.at;
    size = int32_t(s.size);
    return 0;
}

// A row read when the batch in hand has none left, or the row limit is
// reached, or the connection is not the last one used.
Q_NEVER_INLINE int16_t readRowTheLongWay(int16_t handle, const char*& row, int32_t& size)
{
    Connection* c = find(handle);
    if (!c)
        return -1;
    // A batch that is not the last may hold no rows: the reply goes on in
    // the next one, so only the last batch ends it. The next row is one
    // wait, however many batches come in it: a server that sends batches
    // of none without end is a server that sends no row.
    std::optional<ReplyWait> wait;
    while (!c->hasRow()) {
        if (c->replyDone)
            return 1;
        if (!wait)
            wait = replyWait(*c);
        if (!fetchBatch(*c, *wait))
            return -1;
        // Once the reply has brought a row, a batch of none that does not
        // end it counts toward the limit as a row: rows far apart between
        // floods of empty batches do not hold the reply open until its
        // time is up.
        if (!c->hasRow() && !c->replyDone && c->rowsRead > 0) {
            if (!countTowardLimit(*c))
                return -1;
            ++c->rowsRead;
        }
    }
    if (!countTowardLimit(*c))
        return -1;
    return takeRow(*c, row, size);
}

} // namespace

int16_t lesaRodFR(int16_t handle, const char*& row, int32_t& size)
{
    row = nullptr;
    size = 0;
    // Nearly every row is the next of the batch in hand: it is taken without
    // a search for the connection or a call.
    Connection* c = recent(handle);
    if (c && !c->broken && c->hasRow() && c->rowsRead < c->maxRows) [[likely]]
        return takeRow(*c, row, size);
    return readRowTheLongWay(handle, row, size);
}

int16_t lesaRodFR(int16_t handle, const char*& row, int32_t& size, QByteArray& rows)
{
    const int16_t result = lesaRodFR(handle, row, size);
    // A row read is one of the batch of the connection last found.
    if (result == 0 && g_recent.connection && rows.constData() != g_recent.connection->batch.constData())
        rows = g_recent.connection->batch;
    return result;
}

int16_t lesaFR(int16_t handle, char* row, int rowSize)
{
    const char* bytes = nullptr;
    int32_t size = 0;
    const int16_t result = lesaRodFR(handle, bytes, size);
    if (result == 0)
        copyOut(bytes, size, row, rowSize);
    return result;
}

bool lastMessageFromServer()
{
    return g_messageFromServer;
}

void bodFR(char* message, int messageSize)
{
    copyOut(g_lastMessage, message, messageSize);
    if (message && messageSize > 0 && g_lastMessage.size() >= messageSize)
        message[messageSize - 1] = '\0';
}

bool isEncrypted(int16_t handle)
{
    const auto it = g_connections.find(handle);
    if (it == g_connections.end() || it->second.broken)
        return false;
    const auto* ssl = qobject_cast<const QSslSocket*>(it->second.socket.get());
    return ssl && ssl->isEncrypted();
}

void lokaFR(int16_t handle, char* status)
{
    auto it = g_connections.find(handle);
    if (it == g_connections.end())
        return;
    Connection& c = it->second;
    if (!c.broken && c.socket->state() == QAbstractSocket::ConnectedState) {
        const QDeadlineTimer deadline(std::min(c.timeoutMs, 2000));
        const QByteArray sentStatus = status ? QByteArray(status, StatusRecordSize) : QByteArray();
        if (sendFrame(c, wire::Writer(wire::Close).status(sentStatus), deadline)) {
            QByteArray body;
            while (readFrame(c, body, deadline)) {
                wire::Reader r(body);
                if (r.kind() == wire::Closed) {
                    copyStatus(r.status(), status);
                    break;
                }
            }
        }
    }
    if (c.socket)
        c.socket->abort();
    if (g_recent.handle == handle)
        g_recent = {};
    g_connections.erase(it);
}

} // namespace connector
