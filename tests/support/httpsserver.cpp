/*
 * Serves HTTPS with the test's certificate and key, and keeps a copy of each request before the
 * base class answers it.
 */
#include "support/httpsserver.h"

HttpsTestServer::HttpsTestServer(const ServerTls& tls)
{
    QSslConfiguration config;
    // Without a usable TLS configuration the server does not listen.
    if (standin::serverTlsConfiguration(tls.certificateFile, tls.keyFile, config))
        listen(config);
}

QString HttpsTestServer::host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

int HttpsTestServer::count(const QByteArray& method) const
{
    int n = 0;
    for (const Request& r : m_received)
        n += r.method == method ? 1 : 0;
    return n;
}

HttpsTestServer::Reply HttpsTestServer::answer(const Request& request)
{
    m_received << request;
    return standin::HttpsServer::answer(request);
}
