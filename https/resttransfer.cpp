/*
 * Wraps Qt's asynchronous network access in calls a sequential caller can use: Execute starts a
 * request, bida runs the event loop until it ends or time is up, and the status, headers and body
 * are then read from the reply held in m_reply. An address refused at the start is recorded in
 * m_error, a network failure is read from the reply itself, and the signal handlers note a refused
 * certificate or an oversized reply in m_bilun. Cancel and the next Execute drop the reply, so its
 * contents must be read before either.
 */
#include "https/resttransfer.h"

#include "connector/certificates.h"
#include "https/resttoken.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>

namespace https {

namespace {

// The reason of a refused certificate as the user reads it.
QString skilrikjaTexti(const QSslError& villa, const QString& hysill)
{
    // Asked before the switch, so an error it accepts gets this text even where the default would
    // give Qt's own.
    if (connector::unknownIssuer(villa.error()))
        return QStringLiteral("útgefandi skilríkisins er óþekktur");
    switch (villa.error()) {
    case QSslError::CertificateExpired:
        return QStringLiteral("skilríkið er útrunnið");
    case QSslError::CertificateNotYetValid:
        return QStringLiteral("skilríkið er ekki enn gilt");
    case QSslError::HostNameMismatch:
        return QStringLiteral("skilríkið er gefið út á annað heiti en %1").arg(hysill);
    case QSslError::CertificateRevoked:
        return QStringLiteral("skilríkið hefur verið afturkallað");
    default:
        return villa.errorString();
    }
}

} // namespace

RestFlutningur& RestFlutningur::instance()
{
    static RestFlutningur control;
    return control;
}

QNetworkAccessManager& RestFlutningur::manager()
{
    // Made on first use because the network manager needs the application object, which also owns
    // it until reset deletes it.
    if (!m_manager)
        m_manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *m_manager;
}

void RestFlutningur::reset()
{
    // The reply goes first, since the manager owns its replies and deletes them with itself.
    Cancel();
    delete m_manager;
    m_manager = nullptr;
}

void RestFlutningur::Execute(const QString& url, const QString& method, const QByteArray& body,
                             const QList<QByteArray>& headers)
{
    Cancel();
    // The outcome of the previous request is cleared here and not in Cancel, so a caller can still
    // ask for bilun(), hysill() and skilrikjaAstaeda() after cancelling.
    m_error = 0;
    m_errorText.clear();
    m_bilun = Bilun::Engin;
    m_skilriki.clear();
    QNetworkRequest request{QUrl(url, QUrl::StrictMode)};
    m_hysill = request.url().host();
    // With no reply made, StillExecuting() is false and bida returns at once; ResponseCode() then
    // gives the error set here.
    if (!request.url().isValid() || request.url().host().isEmpty()) {
        m_error = int(QNetworkReply::HostNotFoundError);
        m_errorText = QStringLiteral("Ógild slóð: ") + url;
        return;
    }
    // A redirect thus ends as an ordinary reply, with its 3xx status in httpStatus().
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    for (const QByteArray& line : headers) {
        // Split at the first colon, so later ones stay in the value. A line without a colon, or
        // with nothing before it, is left out.
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.setRawHeader(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QString caFile = restStilling(QStringLiteral("CAFile"));
    // This replaces the default list of authorities instead of adding to it.
    if (!caFile.isEmpty())
        tls.setCaCertificates(QSslCertificate::fromPath(caFile, QSsl::Pem));
    request.setSslConfiguration(tls);
    m_reply = manager().sendCustomRequest(request, method.toLatin1(), body);
    QNetworkReply* reply = m_reply.data();
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [this, reply](const QList<QSslError>& villur) {
        // The handler only notes the first reason; as it does not ask Qt to ignore the errors, the
        // transfer fails. The comparison keeps a replaced reply from writing into the state of the
        // current one.
        if (reply == m_reply.data() && !villur.isEmpty()) {
            m_bilun = Bilun::Skilriki;
            m_skilriki = skilrikjaTexti(villur.first(), m_hysill);
        }
    });
    // A reply past the limit is dropped as soon as it is known to be: by its
    // announced length, or by what has come.
    const auto ofStort = [this, reply](qint64 komid) {
        // A reply of exactly the limit is taken; with the default 64 * 1024 * 1024, 67108864 bytes
        // pass and 67108865 do not.
        if (reply != m_reply.data() || komid <= restBid().svarHamark)
            return;
        // Set before abort(), which emits its signals before it returns, so the reason is already
        // there for whoever hears them.
        m_bilun = Bilun::OfStort;
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, ofStort] {
        const QVariant lengd = reply->header(QNetworkRequest::ContentLengthHeader);
        if (lengd.isValid())
            ofStort(lengd.toLongLong());
    });
    // Covers a reply that announces no length, by counting the bytes as they come.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [ofStort](qint64 komid, qint64) { ofStort(komid); });
}

void RestFlutningur::Cancel()
{
    if (QNetworkReply* reply = m_reply.data()) {
        // The order matters: abort() emits signals at once, so the reply is first let go and
        // disconnected. deleteLater() is used because Cancel may run inside one of the reply's own
        // signals.
        m_reply.clear();
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
    }
}

bool RestFlutningur::StillExecuting() const
{
    return m_reply && m_reply->isRunning();
}

int RestFlutningur::ResponseCode() const
{
    // Also 0 while the transfer is running, so 0 means something only once StillExecuting() is
    // false.
    if (m_error != 0 || !m_reply || m_reply->isRunning() || m_reply->error() == QNetworkReply::NoError)
        return m_error;
    // Qt reports a 404 as an error, but a status line came, so the result is 0; a refused
    // connection has no status and gives Qt's error number.
    return httpStatus() > 0 ? 0 : int(m_reply->error());
}

QString RestFlutningur::ResponseInfo() const
{
    if (ResponseCode() == 0)
        return QString();
    return m_reply ? m_reply->errorString() : m_errorText;
}

int RestFlutningur::httpStatus() const
{
    return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

QString RestFlutningur::GetHeader() const
{
    if (!m_reply || httpStatus() == 0)
        return QString();
    // The version is fixed text, not the one the server spoke.
    QString text = QStringLiteral("HTTP/1.1 %1 %2\r\n")
                       .arg(httpStatus())
                       .arg(QString::fromLatin1(
                           m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray()));
    for (const auto& [name, value] : m_reply->rawHeaderPairs())
        text += QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromLatin1(value) + QStringLiteral("\r\n");
    return text;
}

QByteArray RestFlutningur::GetChunk(int size)
{
    // Reading consumes the bytes and does not wait, so while the transfer runs an empty result may
    // only mean that nothing more has come yet.
    return m_reply ? m_reply->read(size) : QByteArray();
}

void RestFlutningur::bida(int ms)
{
    const QDeadlineTimer deadline(ms);
    // Other events are handled meanwhile, so code run by them may call Execute or Cancel; the loop
    // follows whichever reply is current. A transfer that outlasts the wait is left running.
    while (StillExecuting() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

} // namespace https
