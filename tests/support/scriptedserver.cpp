#include "support/scriptedserver.h"

#include "connector/profile.h"

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

ScriptedServer::ScriptedServer()
{
    start(nullptr);
}

ScriptedServer::ScriptedServer(const ServerTls& tls)
{
    start(&tls);
}

// TLS is set up before the thread starts. When it fails, the early return leaves the thread not
// running, the port 0 and m_tls false.
void ScriptedServer::start(const ServerTls* tls)
{
    m_server = new standin::Server(m_scenario);
    if (tls) {
        QString error;
        if (!m_server->useTls(tls->certificateFile, tls->keyFile, &error)) {
            qWarning("scripted server: %s", qPrintable(error));
            return;
        }
        m_tls = true;
        m_caFile = tls->caFile;
    }
    m_server->moveToThread(&m_thread);
    m_thread.start();
    // Listening has to happen on the server's thread, so the call is queued there. It blocks until
    // the lambda is done, so m_port is set when the constructor returns.
    QMetaObject::invokeMethod(
        m_server,
        [this] {
            m_port = m_server->listen(0);
            // Every connection accepted, whether or not it is ever handed on.
            for (QTcpServer* listener : m_server->findChildren<QTcpServer*>(Qt::FindDirectChildrenOnly))
                QObject::connect(listener, &QTcpServer::newConnection, m_server,
                                 [this] { trackConnections(); });
        },
        Qt::BlockingQueuedConnection);
}

// newConnection does not say which socket came, so each signal walks all sockets under the server
// and takes up those without the mark. Two connections announced together are both counted, and
// the next signal finds nothing new.
void ScriptedServer::trackConnections()
{
    static const char* const Tracked = "scriptedServerTracked";
    for (QAbstractSocket* socket : m_server->findChildren<QAbstractSocket*>()) {
        if (socket->property(Tracked).toBool())
            continue;
        socket->setProperty(Tracked, true);
        {
            // The lock ends with this block because end() below takes the same mutex, which is not
            // recursive. Ports stay in the set, so a connection that has already ended still
            // counts as taken in.
            QMutexLocker lock(&m_connectionsMutex);
            m_peerPorts.insert(socket->peerPort());
            ++m_liveConnections;
        }
        // Both signals and the direct call can report the same end; the copies of the lambda share
        // this flag, so only the first one counts. One connection takes the count from 0 to 1 and
        // back to 0, where a second decrement would make it -1 and spoil the wait for 0. Only the
        // server's thread touches the flag, so it needs no lock.
        auto ended = std::make_shared<bool>(false);
        const auto end = [this, ended] {
            if (*ended)
                return;
            *ended = true;
            QMutexLocker lock(&m_connectionsMutex);
            --m_liveConnections;
        };
        QObject::connect(socket, &QAbstractSocket::disconnected, m_server, end);
        QObject::connect(socket, &QObject::destroyed, m_server, end);
        // A socket that closed before the handlers were attached sends no further disconnected
        // signal, so its end is counted here.
        if (socket->state() == QAbstractSocket::UnconnectedState)
            end();
    }
}

bool ScriptedServer::waitForConnectionsToEnd()
{
    // Connections are accepted in the order they were made: once the server
    // has taken in a connection of our own, it has taken in every earlier one.
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, m_port);
    if (!probe.waitForConnected(5000))
        return false;
    // The probe's local port is the peer port the server sees, which is how it is recognised in
    // m_peerPorts. It has to be read before abort(), which resets it.
    const quint16 mine = probe.localPort();
    if (!QTest::qWaitFor([&] {
            QMutexLocker lock(&m_connectionsMutex);
            return m_peerPorts.contains(mine);
        }))
        return false;
    // The probe is counted as live too; left open, it would keep the count above 0 and the wait
    // below would time out. QTest::qWaitFor keeps this thread's events running, so a client living
    // here can finish closing.
    probe.abort();
    return QTest::qWaitFor([&] {
        QMutexLocker lock(&m_connectionsMutex);
        return m_liveConnections == 0;
    });
}

ScriptedServer::~ScriptedServer()
{
    // The thread is not running when TLS setup failed; the server was then never moved to it and
    // is deleted directly.
    if (!m_thread.isRunning()) {
        delete m_server;
        return;
    }
    // The server must be destroyed on the thread it lives on, while the event loop still runs.
    // quit() and wait() follow because a QThread must not be destroyed while running.
    QMetaObject::invokeMethod(
        m_server, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

bool ScriptedServer::script(const QString& scenarioText)
{
    QString error;
    if (!m_scenario.parse(scenarioText, &error)) {
        qWarning("scenario: %s", qPrintable(error));
        return false;
    }
    return true;
}

// With port 40123 and the defaults, the section gets PortServer=40123, RBkorvale=40123, Timeout=5
// and Encryption=None.
void ScriptedServer::writeConnectorSettings(const QString& folder, const QStringList& services,
                                            int timeoutSeconds) const
{
    const QString file = QDir(folder).filePath(QStringLiteral("drangur.ini"));
    const QString section = QStringLiteral("Socket Drangur");
    connector::writeProfileString(file, section, QStringLiteral("Server"), QStringLiteral("127.0.0.1"));
    connector::writeProfileString(file, section, QStringLiteral("PortServer"), QString::number(m_port));
    for (const QString& s : services)
        connector::writeProfileString(file, section, s, QString::number(m_port));
    connector::writeProfileString(file, section, QStringLiteral("Timeout"), QString::number(timeoutSeconds));
    connector::writeProfileString(file, section, QStringLiteral("Encryption"),
                                  m_tls ? QStringLiteral("TLS") : QStringLiteral("None"));
    if (m_tls)
        connector::writeProfileString(file, section, QStringLiteral("CAFile"), m_caFile);
}

QList<standin::ReceivedRequest> ScriptedServer::received() const
{
    return m_server->received();
}

QStringList ScriptedServer::requestLines() const
{
    QStringList out;
    // The text is filled in last, so a percent sign and digit inside a request are not taken for a
    // placeholder.
    for (const standin::ReceivedRequest& r : received())
        out << QStringLiteral("%1 %2").arg(r.number).arg(r.text);
    return out;
}

QList<int> ScriptedServer::requestNumbers() const
{
    QList<int> out;
    for (const standin::ReceivedRequest& r : received())
        out << r.number;
    return out;
}

QStringList ScriptedServer::texts(int number) const
{
    QStringList out;
    for (const standin::ReceivedRequest& r : received())
        if (r.number == number)
            out << r.text;
    return out;
}

void ScriptedServer::clearReceived()
{
    m_server->clearReceived();
}

int ScriptedServer::openCount() const
{
    return m_server->openCount();
}

namespace {

// The openssl tool's settings for the test certificates, so that nothing of
// the machine's own openssl.cnf comes in.
const char* const OpensslConfig = R"(
[req]
distinguished_name = dn
[dn]
[authority]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
[server]
basicConstraints = critical,CA:FALSE
keyUsage = critical,digitalSignature,keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1,DNS:localhost
[otherhost]
basicConstraints = critical,CA:FALSE
keyUsage = critical,digitalSignature,keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = DNS:annar.korvale.example
)";

} // namespace

// The path is made absolute so that the file names handed out stay valid when the current
// directory changes. The outcome of the steps stays in m_error, which ok() reads.
TestCertificates::TestCertificates(const QString& folder) : m_folder(QDir(folder).absolutePath())
{
    QDir().mkpath(m_folder);
    QFile config(m_folder + QStringLiteral("/openssl.cnf"));
    if (!config.open(QIODevice::WriteOnly) || config.write(OpensslConfig) < 0) {
        m_error = QStringLiteral("cannot write %1").arg(config.fileName());
        return;
    }
    config.close();
    const QString cnf = config.fileName();
    const QStringList ecKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                               QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    const auto authority = [&](const QString& name, const QString& subject) {
        return openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-config"),
                                   cnf, QStringLiteral("-extensions"), QStringLiteral("authority")} +
                       ecKey +
                       QStringList{QStringLiteral("-keyout"), name + QStringLiteral(".key"),
                                   QStringLiteral("-out"), name + QStringLiteral(".pem"),
                                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                                   subject});
    };
    // The requests share one server.key, which genpkey must have written first; serverWith() can
    // therefore pair the same key file with each certificate.
    const auto request = [&](const QString& out, const QString& host) {
        return openssl({QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-config"), cnf,
                        QStringLiteral("-key"), QStringLiteral("server.key"), QStringLiteral("-subj"),
                        QStringLiteral("/CN=") + host, QStringLiteral("-out"), out});
    };
    // The extensions come from the named section of openssl.cnf, not from the request, so the
    // valid host names are chosen here. expired.pem and otherca-server.pem reuse server.csr and
    // the server section, so they fail on date or signer and not on host name.
    const auto sign = [&](const QString& out, const QString& csr, const QString& ca,
                          const QString& extensions, int serial, int days) {
        return openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), csr,
                        QStringLiteral("-CA"), ca + QStringLiteral(".pem"), QStringLiteral("-CAkey"),
                        ca + QStringLiteral(".key"), QStringLiteral("-set_serial"), QString::number(serial),
                        QStringLiteral("-days"), QString::number(days), QStringLiteral("-extfile"), cnf,
                        QStringLiteral("-extensions"), extensions, QStringLiteral("-out"), out});
    };
    // The first failure stops the rest. The name of the other host stands in
    // the common name as well, which the check also reads. "-days -1" makes a
    // certificate that expired a day ago.
    const bool made = authority(QStringLiteral("ca"), QStringLiteral("/CN=Korvale prufuvottunarstofa")) &&
                      authority(QStringLiteral("otherca"), QStringLiteral("/CN=Onnur vottunarstofa")) &&
                      openssl({QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("EC"),
                               QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                               QStringLiteral("-out"), QStringLiteral("server.key")}) &&
                      request(QStringLiteral("server.csr"), QStringLiteral("127.0.0.1")) &&
                      request(QStringLiteral("otherhost.csr"), QStringLiteral("annar.korvale.example")) &&
                      sign(QStringLiteral("server.pem"), QStringLiteral("server.csr"), QStringLiteral("ca"),
                           QStringLiteral("server"), 1, 2) &&
                      sign(QStringLiteral("otherhost.pem"), QStringLiteral("otherhost.csr"),
                           QStringLiteral("ca"), QStringLiteral("otherhost"), 2, 2) &&
                      sign(QStringLiteral("expired.pem"), QStringLiteral("server.csr"), QStringLiteral("ca"),
                           QStringLiteral("server"), 3, -1) &&
                      sign(QStringLiteral("otherca-server.pem"), QStringLiteral("server.csr"),
                           QStringLiteral("otherca"), QStringLiteral("server"), 4, 2);
    if (!made)
        qWarning("test certificates: %s", qPrintable(m_error));
}

bool TestCertificates::openssl(const QStringList& arguments)
{
    QProcess p;
    p.setWorkingDirectory(m_folder);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), arguments);
    // A program that cannot start or runs past 30 seconds fails the first check. A crash is
    // checked before the exit code, which means nothing then.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_error = QStringLiteral("openssl %1: %2 %3")
                      .arg(arguments.first(), p.errorString(), QString::fromLocal8Bit(p.readAll()));
        return false;
    }
    return true;
}

QString standinProgram()
{
    return qEnvironmentVariable("KORVALE_BUILD_DIR") + QStringLiteral("/standin/korvale-standin");
}

// The probe closes on return, so another process can take the port before the caller does. 0 means
// that listening failed.
quint16 freeLoopbackPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// Replaces what the file held; a short write counts as failure.
bool writeTextFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}
