#pragma once

#include "connector/profile.h"
#include "core/mainlink.h"
#include "core/portfetch.h"
#include "https/restcall.h"
#include "https/resttoken.h"
#include "support/dialoganswerer.h"
#include "support/httpsserver.h"
#include "support/recordinglink.h"
#include "support/serverfixture.h"

// The start of a test of the HTTPS services: the application server with the
// client credentials (request 904), a local HTTPS server playing both the
// token service and the document service, and the [REST] settings that
// point at it with the test authority's CA file.
namespace resttest {

inline const QByteArray Credentials = QByteArrayLiteral("{\"clientId\":\"korvale\",\"clientSecret\":\"leyndo-42\"");
inline const QByteArray Token = QByteArrayLiteral("eyJhbGciOiJIUzI1NiJ9.abc.def");

inline QString credentialsRule(const QByteArray& credentials = Credentials)
{
    return QStringLiteral("request 904 \"IdentityServer_Live\"\n  row %1\n").arg(QString::fromUtf8(credentials));
}

inline void setRest(const QString& key, const QString& value)
{
    connector::writeProfileString(core::FaWindowsMoppu() + QStringLiteral("matari.ini"), QStringLiteral("REST"), key,
                                  value);
}

// Everything a call needs: the application server with the credentials,
// the HTTPS server of both services and the settings that point at it.
struct RestFixture {
    ServerFixture fx{credentialsRule()};
    TestCertificates certs{fx.env.path(QStringLiteral("tls"))};
    HttpsTestServer https{certs.server()};
    RecordingLink link;
    DialogAnswerer dialogs;
    // What the document service answers.
    HttpsTestServer::Reply document{200, QByteArrayLiteral("{\"message\":\"OK\"}")};
    HttpsTestServer::Reply token{200, '"' + Token + '"'};

    RestFixture()
    {
        core::setMainWindowLink(&link);
        setRest(QStringLiteral("Audkenningarthjonn"), https.host());
        setRest(QStringLiteral("Thinglysingarthjonn"), https.host());
        setRest(QStringLiteral("CAFile"), certs.caFile());
        https.setHandler([this](const HttpsTestServer::Request& r) { return r.method == "POST" ? token : document; });
        https::restBid() = https::RestBid{2000, 500, 3000, 500};
    }
    ~RestFixture() { core::setMainWindowLink(nullptr); }

    bool ok() const { return fx.client.isOpen() && certs.ok() && https.port() > 0; }

    QString call(const QString& path = QStringLiteral("/v1/x"), QString* file = nullptr, qint16* status = nullptr)
    {
        QString url = path;
        QString name = file && !file->isEmpty() ? *file : QStringLiteral("Skjal_1.json");
        qint16 code = -1;
        const QString result = https::REST_Kall(https::REST_Stillingar_Rafraen(), url, QStringLiteral("REST_Get_PDF"), name, code);
        if (file)
            *file = name;
        if (status)
            *status = code;
        return result;
    }
};

} // namespace resttest
