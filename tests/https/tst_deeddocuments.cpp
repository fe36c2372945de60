#include "forms/launcher.h"
#include "https/colVillur.h"
#include "https/deeddocuments.h"
#include "https/tracefolders.h"
#include "support/restfixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace https;
using namespace resttest;

namespace {

const QByteArray Pdf = QByteArrayLiteral("%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n");
const QByteArray Guid = QByteArrayLiteral("3f2a9c1e-77b0-4d2e-9a51-0c1d2e3f4a5b");

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The document service of one registration: its list and its documents.
struct DocumentService {
    QByteArray list = "[{\"documentName\":\"Fylgiskjal\",\"documentFileGuid\":\"nei\"},"
                      "{\"documentName\":\"INNSENT SKJAL\",\"documentFileGuid\":\"" + Guid + "\"}]";
    QByteArray document = "{\"message\":\"ok\",\"data\":{\"documentBase64Encoded\":\"" + Pdf.toBase64() + "\"}}";
    int scannedStatus = 200;
    QByteArray scanned = "{\"$type\":\"Thinglysingar.Svör.SvarPDF, Thinglysingar\",\"PDF\":{\"$value\":\"" +
                         Pdf.toBase64() + "\"}}";

    HttpsTestServer::Reply operator()(const HttpsTestServer::Request& r, const HttpsTestServer::Reply& token) const
    {
        if (r.method == "POST")
            return token;
        if (r.path.contains("/registration/"))
            return {200, list};
        if (r.path.contains("/find-document"))
            return {200, document};
        return {scannedStatus, scanned};
    }
};

struct DocumentFixture : RestFixture {
    DocumentService service;
    QStringList launched;

    DocumentFixture()
    {
        https.setHandler([this](const HttpsTestServer::Request& r) { return service(r, token); });
        forms::setLaunchHandler([this](const forms::LaunchRequest& r) {
            launched << r.target;
            return 0;
        });
    }
    ~DocumentFixture() { forms::setLaunchHandler({}); }
};

} // namespace

class TestDeedDocuments : public QObject {
    Q_OBJECT
private slots:
    // An electronic document: the registration's list, its submitted
    // document, saved as a PDF beside the trace and opened.
    void electronicDocument()
    {
        DocumentFixture f;
        QVERIFY(f.ok());
        QString rafraent = QStringLiteral("1");
        SkodaSkjal(QStringLiteral("123/2024"), rafraent);
        QCOMPARE(rafraent, QStringLiteral("?documentId=") + QString::fromLatin1(Guid));
        QCOMPARE(f.https.received().size(), 3);
        QCOMPARE(f.https.received().at(1).path,
                 QByteArray("/client/thinglysingarkerfi/v1/district-commissioner/document/registration/123%2F2024"));
        QCOMPARE(f.https.received().at(2).path,
                 "/client/thinglysingarkerfi/v1/district-commissioner/document/find-document?documentId=" + Guid);
        QCOMPARE(f.https.received().at(2).headers.value("authorization"), "Bearer " + Token);
        QCOMPARE(f.launched.size(), 1);
        const QFileInfo pdf(f.launched.at(0));
        QCOMPARE(pdf.absolutePath(), rakningarmappa(QStringLiteral("REST_Get_PDF"), QDateTime::currentDateTime()));
        QVERIFY(pdf.fileName().startsWith(QStringLiteral("Skjal_") + QString::fromLatin1(Guid) + '_'));
        QVERIFY(pdf.fileName().endsWith(QStringLiteral(".PDF")));
        QCOMPARE(fileBytes(pdf.filePath()), Pdf);
        QCOMPARE(f.link.text, QString());
        QCOMPARE(f.dialogs.shown().size(), 0);
    }

    // A guid that would leave the trace folder stays in it, and the address
    // carries it percent-encoded.
    void hostileGuidStaysInFolder()
    {
        DocumentFixture f;
        QVERIFY(f.ok());
        const QString pdf = REST_Get_PDF(QStringLiteral("?documentId=../x"));
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(QFileInfo(pdf).absolutePath(), rakningarmappa(QStringLiteral("REST_Get_PDF"), QDateTime::currentDateTime()));
        QVERIFY(f.https.received().last().path.endsWith("documentId=..%2Fx"));
    }

    // The service's error reply: the panel, three entries and one box.
    void documentErrorReply()
    {
        DocumentFixture f;
        QVERIFY(f.ok());
        f.service.document = "{\"Code\":\"40\",\"message\":\"Ekki fannst\",\"Errors\":["
                             "{\"Code\":\"41\",\"Icelandicmessage\":\"Skjal vantar\",\"TrackingId\":\"t1\"},"
                             "{\"Code\":\"x\",\"Icelandicmessage\":\"Aftur\",\"TrackingId\":\"t2\"}]}";
        f.dialogs.push([](QDialog& d) { d.accept(); });
        QCOMPARE(REST_Get_PDF(QStringLiteral("?documentId=abc")), QString());
        QCOMPARE(gRestVillur().count(), 3);
        QCOMPARE(gRestVillur().Item(QStringLiteral("k0"))->Villubod, QStringLiteral("Villa við að sækja PDF: 40: Ekki fannst"));
        QCOMPARE(gRestVillur().Item(QStringLiteral("k1"))->Villubod, QStringLiteral("Villa: 41: Skjal vantarTrackID: t1"));
        QCOMPARE(gRestVillur().Item(QStringLiteral("k1"))->Villunumer, 41);
        QCOMPARE(gRestVillur().Item(QStringLiteral("k2"))->Villunumer, 0);
        QCOMPARE(f.dialogs.shown().size(), 1);
        QCOMPARE(f.dialogs.shown().at(0).text, QStringLiteral("Villa: "));
        QCOMPARE(f.link.text, QStringLiteral("Villa við að sækja PDF : 40: Ekki fannst"));
    }

    // Scanned copies: the address, the saved PDF, the service's message.
    void scannedDocument_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("box");
        QTest::newRow("PDF") << 200 << QByteArray() << ".PDF" << "";
        QTest::newRow("not a PDF reply") << 200 << QByteArray("{\"$type\":\"Annad\"}") << ".json" << "";
        QTest::newRow("not found") << 404 << QByteArray("{\"Skeyti\":\"Skjal finnst ekki\"}") << ""
                                   << "Skjal finnst ekki\r\nREST StatusCode: 404";
    }

    void scannedDocument()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, ending);
        QFETCH(QString, box);
        DocumentFixture f;
        QVERIFY(f.ok());
        f.service.scannedStatus = status;
        if (!reply.isEmpty())
            f.service.scanned = reply;
        if (!box.isEmpty())
            f.dialogs.push([](QDialog& d) { d.accept(); });
        const QString file = REST_Get_Skannad(QStringLiteral("Ab 12/3"), 3);
        QCOMPARE(f.https.received().last().path, QByteArray("/client/thinglysingarclient/Skonnun/Ab%2012%2F3/3"));
        QCOMPARE(file.isEmpty(), ending.isEmpty());
        if (!ending.isEmpty()) {
            QVERIFY(file.endsWith(ending));
            QVERIFY(QFileInfo(file).fileName().startsWith(QStringLiteral("Skjal_Ab_12_3_")));
        }
        if (ending == QLatin1StringView(".PDF"))
            QCOMPARE(fileBytes(file), Pdf);
        QCOMPARE(f.dialogs.shown().size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty())
            QVERIFY(f.dialogs.shown().at(0).text.contains(QStringLiteral("Skjal finnst ekki")));
    }
};

QTEST_MAIN(TestDeedDocuments)
#include "tst_deeddocuments.moc"
