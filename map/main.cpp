// korvale-map: the client's map view in a program of its own, so that the
// client itself never loads the web engine. The client starts it on first
// use and drives it over its standard streams (see mapprotocol.h); it ends
// when the client closes its input.
#include "map/mapprotocol.h"

#include <QApplication>
#include <QDateTime>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPointer>
#include <QSocketNotifier>
#include <QSslCertificate>
#include <QUrl>
#include <QWindow>
#include <QWebEngineCertificateError>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

// Authorities trusted for the map page besides those the web engine knows:
// KORVALE_MAP_CAFILE names a PEM file of them (the run command's local
// authority, whose stand-in serves the sample's map page).
QList<QSslCertificate> ownAuthorities()
{
    const QString file = qEnvironmentVariable("KORVALE_MAP_CAFILE");
    return file.isEmpty() ? QList<QSslCertificate>() : QSslCertificate::fromPath(file, QSsl::Pem);
}

// Whether `authority` signed `certificate`. Checked with the TLS library
// itself: Qt's own chain check reads the system's whole store of
// authorities on each call, which holds the page up for many seconds.
bool signedBy(const QSslCertificate& certificate, const QSslCertificate& authority)
{
    const auto x509 = [](const QSslCertificate& c) {
        const QByteArray der = c.toDer();
        const auto* at = reinterpret_cast<const unsigned char*>(der.constData());
        return std::unique_ptr<X509, decltype(&X509_free)>(d2i_X509(nullptr, &at, long(der.size())), X509_free);
    };
    const auto cert = x509(certificate), issuer = x509(authority);
    if (!cert || !issuer || X509_check_issued(issuer.get(), cert.get()) != X509_V_OK)
        return false;
    EVP_PKEY* key = X509_get0_pubkey(issuer.get());
    return key && X509_verify(cert.get(), key) == 1;
}

// Whether the certificate names `host` among its alternative names (an
// address or a host name, as the run command's certificate has them).
bool namesHost(const QSslCertificate& certificate, const QString& host)
{
    const auto names = certificate.subjectAlternativeNames();
    return std::any_of(names.cbegin(), names.cend(), [&host](const QString& name) {
        return name.compare(host, Qt::CaseInsensitive) == 0;
    });
}

// A certificate the web engine refused for its unknown authority is taken
// when it is for the page's host, in its valid time, and signed by one of
// those authorities, itself in its valid time; any other refusal stands.
bool issuedByOwnAuthority(const QWebEngineCertificateError& error, const QList<QSslCertificate>& authorities)
{
    if (error.type() != QWebEngineCertificateError::CertificateAuthorityInvalid)
        return false;
    const QList<QSslCertificate> chain = error.certificateChain();
    if (chain.isEmpty())
        return false;
    const QSslCertificate& leaf = chain.constFirst();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto valid = [&now](const QSslCertificate& c) { return c.effectiveDate() <= now && now < c.expiryDate(); };
    if (!valid(leaf) || !namesHost(leaf, error.url().host()))
        return false;
    return std::any_of(authorities.cbegin(), authorities.cend(),
                       [&](const QSslCertificate& ca) { return valid(ca) && signedBy(leaf, ca); });
}

// The short name of a load error's kind, as the client is told it.
QString domainName(QWebEngineLoadingInfo::ErrorDomain domain)
{
    switch (domain) {
    case QWebEngineLoadingInfo::DnsErrorDomain:
        return QStringLiteral("dns");
    case QWebEngineLoadingInfo::ConnectionErrorDomain:
        return QStringLiteral("connection");
    case QWebEngineLoadingInfo::CertificateErrorDomain:
        return QStringLiteral("certificate");
    case QWebEngineLoadingInfo::HttpErrorDomain:
        return QStringLiteral("http");
    case QWebEngineLoadingInfo::HttpStatusCodeDomain:
        return QStringLiteral("status");
    default:
        return QStringLiteral("other");
    }
}

// The key a press stands for when the client's window should have it: the
// access keys of its buttons (Alt and a letter or digit) and Escape. The
// view has the keyboard once the user clicks into the map, and the map
// page has no use for them.
QString keyForTheClient(const QKeyEvent& e)
{
    const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
    if (e.key() == Qt::Key_Escape && mods == Qt::NoModifier)
        return QStringLiteral("Escape");
    if (mods != Qt::AltModifier || e.key() <= 0 || e.key() > 0xffff)
        return QString();
    const QChar c(char16_t(e.key()));
    return c.isLetterOrNumber() ? QString(c) : QString();
}

// The view of one map window: made when the client opens a map and dropped
// when it hides it, so each lives in one window of the client. Each
// navigation gets a fresh page, so that nothing the previous page still
// reports (an aborted load, a late title) reaches the client.
class MapView : public QObject {
public:
    MapView() : m_ownAuthorities(ownAuthorities())
    {
        qApp->installEventFilter(this);
        connect(&m_input, &QSocketNotifier::activated, this, &MapView::readInput);
        tell(QJsonObject{{QStringLiteral("ev"), QStringLiteral("ready")},
                         {QStringLiteral("window"), QString::number(QCoreApplication::applicationPid())}});
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString key = keyForTheClient(*static_cast<QKeyEvent*>(event));
            if (!key.isEmpty()) {
                tell(QJsonObject{{QStringLiteral("ev"), QStringLiteral("key")}, {QStringLiteral("key"), key}});
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void readInput()
    {
        char chunk[4096];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            // The client has gone.
            m_input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        m_buffer.append(chunk, n);
        qsizetype end;
        while ((end = m_buffer.indexOf('\n')) >= 0) {
            const QJsonObject message = mapprotocol::parse(m_buffer.left(end));
            m_buffer.remove(0, end + 1);
            handle(message);
        }
    }

    void handle(const QJsonObject& m)
    {
        const QString verb = m.value(QStringLiteral("do")).toString();
        if (verb == QLatin1String("navigate")) {
            navigate(QUrl(m.value(QStringLiteral("url")).toString()));
        } else if (verb == QLatin1String("stop")) {
            if (m_view)
                m_view->stop();
        } else if (verb == QLatin1String("show")) {
            const int w = m.value(QStringLiteral("width")).toInt(800);
            const int h = m.value(QStringLiteral("height")).toInt(600);
            const quint64 parent = m.value(QStringLiteral("parent")).toString().toULongLong();
            QWebEngineView& v = view();
            // On its own the view is an ordinary window; inside the client's
            // window it has no frame.
            v.setWindowFlag(Qt::FramelessWindowHint, parent != 0);
            v.setWindowTitle(m.value(QStringLiteral("title")).toString());
            if (parent) {
                v.setAttribute(Qt::WA_NativeWindow);
                v.winId();
                m_parent.reset(QWindow::fromWinId(WId(parent)));
                v.windowHandle()->setParent(m_parent.get());
            }
            v.setGeometry(0, 0, qMax(1, w), qMax(1, h));
            v.show();
        } else if (verb == QLatin1String("hide")) {
            m_view.reset();
            m_parent.reset();
            // The client may now let its window go.
            tell(QJsonObject{{QStringLiteral("ev"), QStringLiteral("hidden")}});
        } else if (verb == QLatin1String("quit")) {
            QCoreApplication::quit();
        }
    }

    QWebEngineView& view()
    {
        if (!m_view) {
            m_view = std::make_unique<QWebEngineView>();
            m_view->resize(800, 600);
        }
        return *m_view;
    }

    void navigate(const QUrl& url)
    {
        QWebEngineView& v = view();
        auto* page = new QWebEnginePage(&v);
        // The client says in its own words why a page did not load; the web
        // engine's own error page would say it in English.
        page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        connect(page, &QWebEnginePage::loadStarted, this,
                [] { tell(QJsonObject{{QStringLiteral("ev"), QStringLiteral("started")}}); });
        // The end of a load with why it failed; loadFinished comes before
        // it, without the reason.
        connect(page, &QWebEnginePage::loadingChanged, this, [](const QWebEngineLoadingInfo& info) {
            if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
                return;
            const bool ok = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
            QJsonObject m{{QStringLiteral("ev"), QStringLiteral("loaded")}, {QStringLiteral("ok"), ok}};
            if (!ok) {
                m.insert(QStringLiteral("domain"), domainName(info.errorDomain()));
                m.insert(QStringLiteral("code"), info.errorCode());
                m.insert(QStringLiteral("url"), info.url().toString());
            }
            tell(m);
        });
        connect(page, &QWebEnginePage::titleChanged, this, [](const QString& title) {
            tell(QJsonObject{{QStringLiteral("ev"), QStringLiteral("title")}, {QStringLiteral("text"), title}});
        });
        connect(page, &QWebEnginePage::certificateError, this, [this](QWebEngineCertificateError error) {
            if (issuedByOwnAuthority(error, m_ownAuthorities))
                error.acceptCertificate();
            else
                error.rejectCertificate();
        });
        // The view deletes a page of its own when another takes its place;
        // the guard tells whether it did.
        QPointer<QWebEnginePage> old = v.page();
        if (old)
            old->disconnect(this);
        v.setPage(page);
        if (old && old->parent() == &v)
            old->deleteLater();
        page->load(url);
    }

    static void tell(const QJsonObject& message)
    {
        const QByteArray out = mapprotocol::line(message);
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        std::fflush(stdout);
    }

    const QList<QSslCertificate> m_ownAuthorities; // KORVALE_MAP_CAFILE's authorities
    std::unique_ptr<QWebEngineView> m_view;
    std::unique_ptr<QWindow> m_parent; // the client's window holding the view
    QSocketNotifier m_input{STDIN_FILENO, QSocketNotifier::Read};
    QByteArray m_buffer;
};

// The web engine refuses to run as root with its sandbox on, and says so
// only on the terminal: the client is told why before the program ends.
bool sandboxRefusesRoot(int argc, char** argv)
{
    if (::geteuid() != 0)
        return false;
    const QByteArray off = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    if (!off.isEmpty() && off != "0")
        return false;
    if (qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox"))
        return false;
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--no-sandbox") == 0)
            return false;
    return true;
}

// The web engine writes its start-up and its certificate checks on the
// error stream, which is the terminal the user started the client from.
// They are of use only when the client traces its work: the client then
// passes KORVALE_MAP_TRACE and writes the lines into its trace file.
// Otherwise only its fatal errors are written.
void quietEngineUnlessTraced()
{
    if (qEnvironmentVariableIntValue("KORVALE_MAP_TRACE") != 0)
        return;
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webengine*=false"));
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--log-level"))
        flags += " --log-level=3";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}

} // namespace

int main(int argc, char** argv)
{
    if (sandboxRefusesRoot(argc, argv)) {
        const QByteArray out = mapprotocol::line(QJsonObject{
            {QStringLiteral("ev"), QStringLiteral("failed")},
            {QStringLiteral("why"),
             QStringLiteral(
                 "Vefvél kortasjár keyrir ekki sem kerfisstjóri (root) nema sandkassi hennar sé "
                 "tekinn af: ræsið forritið með QTWEBENGINE_DISABLE_SANDBOX=1 eða sem annar notandi.")}});
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        std::fflush(stdout);
        return 1;
    }
    quietEngineUnlessTraced();
    // The web engine shares its drawing contexts with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvale-map"));
    QApplication::setQuitOnLastWindowClosed(false);
    auto view = std::make_unique<MapView>();
    const int code = app.exec();
    view.reset();
    return code;
}
