#include "core/textroutines.h"
#include "workbook/workbook.h"
#include "forms/launcher.h"
#include "forms/workbookshow.h"
#include "https/colVillur.h"
#include "https/deeddocuments.h"
#include "https/tracefolders.h"
#include "support/restfixture.h"
#include "support/workbookfiles.h"

#include <QDir>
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
    int listStatus = 200;
    QByteArray list = "[{\"documentName\":\"Fylgiskjal\",\"documentFileGuid\":\"nei\"},"
                      "{\"documentName\":\"INNSENT SKJAL\",\"documentFileGuid\":\"" + Guid + "\"}]";
    QByteArray document = "{\"message\":\"ok\",\"data\":{\"documentBase64Encoded\":\"" + Pdf.toBase64() + "\"}}";
    bool documentSilent = false;
    int scannedStatus = 200;
    QByteArray scanned = "{\"$type\":\"Thinglysingar.Svör.SvarPDF, Thinglysingar\",\"PDF\":{\"$value\":\"" +
                         Pdf.toBase64() + "\"}}";

    HttpsTestServer::Reply operator()(const HttpsTestServer::Request& r, const HttpsTestServer::Reply& token) const
    {
        if (r.method == "POST")
            return token;
        if (r.path.contains("/registration/"))
            return {listStatus, list, listStatus == 200 ? QByteArrayLiteral("application/json") : "text/html"};
        if (r.path.contains("/find-document"))
            return {200, document, QByteArrayLiteral("application/json"), documentSilent};
        return {scannedStatus, scanned};
    }
};

// The documents written into a trace folder of today's.
QStringList pdfsIn(const QString& traceName)
{
    return QDir(rakningarmappa(traceName, QDateTime::currentDateTime())).entryList({QStringLiteral("*.PDF")});
}

// Owner read, write (and enter) only: nothing for the group or others.
int mode(const QString& path)
{
    return int(QFile::permissions(path)) & 0x7077;
}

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
        QCOMPARE(mode(pdf.filePath()), 0x6000);
        for (QString folder = pdf.absolutePath(); folder.startsWith(rakningarrot()); folder = Yfirmappa(folder))
            QCOMPARE(mode(folder), 0x7000);
        QCOMPARE(f.link.text, QString());
        QCOMPARE(f.dialogs.shown().size(), 0);
        // The trace keeps the exchange, not the document.
        const QString trace = pdf.filePath().chopped(4) + QStringLiteral(".json");
        QCOMPARE(mode(trace), 0x6000);
        QVERIFY(!fileBytes(trace).contains(Pdf.toBase64().left(40)));
        QVERIFY(fileBytes(trace).contains("\"message\":\"ok\""));
    }

    // Two fetches of documents whose identifiers make one file name, within
    // one second: each keeps its own trace and document.
    void sameNameTwiceKeepsBoth()
    {
        DocumentFixture f;
        QVERIFY(f.ok());
        QString first, second;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const QTime before = QTime::currentTime();
            first = REST_Get_PDF(QStringLiteral("?documentId=a/b"));
            second = REST_Get_PDF(QStringLiteral("?documentId=a_b"));
            if (before.second() == QTime::currentTime().second())
                break; // both in one second, as the fault needs
        }
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        QVERIFY(first != second);
        QCOMPARE(fileBytes(first), Pdf);
        QCOMPARE(fileBytes(second), Pdf);
    }

    // What went wrong, in one box, and no document written or opened.
    void failuresSaySo_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("said");
        QTest::newRow("cut JSON") << "cut JSON" << "barst ekki heilt";
        QTest::newRow("too deep") << "too deep" << "barst ekki heilt";
        QTest::newRow("HTML with 500") << "HTML" << "villusíðu (HTTP 500)";
        QTest::newRow("cut Base64") << "cut Base64" << "ekki heilt: Base64-texti þess er skorinn";
        QTest::newRow("empty Base64") << "empty Base64" << "Base64-textinn er tómur";
        QTest::newRow("no Base64") << "no Base64" << "Base64-textinn er tómur";
        QTest::newRow("too large") << "too large" << "stærra en";
        QTest::newRow("too slow") << "too slow" << "svaraði ekki innan 1 sekúndna";
        QTest::newRow("expired certificate") << "expired" << "skilríkið er útrunnið";
        QTest::newRow("wrong-host certificate") << "other host" << "skilríkið er gefið út á annað heiti en 127.0.0.1";
        QTest::newRow("unknown authority") << "other authority" << "útgefandi skilríkisins er óþekktur";
    }
    void failuresSaySo()
    {
        QFETCH(QString, fault);
        QFETCH(QString, said);
        DocumentFixture f;
        QVERIFY(f.ok());
        const QByteArray b64 = Pdf.toBase64();
        if (fault == QLatin1String("cut JSON"))
            f.service.list.chop(5);
        else if (fault == QLatin1String("too deep"))
            f.service.list = QByteArray(3000, '[') + QByteArray(3000, ']');
        else if (fault == QLatin1String("HTML")) {
            f.service.listStatus = 500;
            f.service.list = "<!DOCTYPE html><html><body>Villa</body></html>";
        } else if (fault == QLatin1String("cut Base64"))
            f.service.document = "{\"message\":\"OK\",\"data\":{\"documentBase64Encoded\":\"" +
                                 b64.left(b64.size() - 5) + "\"}}";
        else if (fault == QLatin1String("empty Base64"))
            f.service.document = "{\"message\":\"OK\",\"data\":{\"documentBase64Encoded\":\"\\r\\n\"}}";
        else if (fault == QLatin1String("no Base64"))
            f.service.document = "{\"message\":\"OK\",\"data\":{}}";
        else if (fault == QLatin1String("too large")) {
            restBid().svarHamark = 1000;
            f.service.document = "{\"message\":\"OK\",\"data\":{\"documentBase64Encoded\":\"" +
                                 QByteArray(4000, 'Q') + "\"}}";
        } else if (fault == QLatin1String("too slow")) {
            restBid().kall = 1000;
            f.service.documentSilent = true;
        }
        // A certificate fault is the document service's; the token comes.
        std::unique_ptr<HttpsTestServer> bad;
        if (fault == QLatin1String("expired"))
            bad = std::make_unique<HttpsTestServer>(f.certs.expired());
        else if (fault == QLatin1String("other host"))
            bad = std::make_unique<HttpsTestServer>(f.certs.otherHost());
        else if (fault == QLatin1String("other authority"))
            bad = std::make_unique<HttpsTestServer>(f.certs.otherAuthority());
        if (bad) {
            bad->setHandler([&f](const HttpsTestServer::Request& r) { return f.service(r, f.token); });
            setRest(QStringLiteral("Thinglysingarthjonn"), bad->host());
        }
        f.dialogs.push([](QDialog& d) { d.accept(); });
        QString rafraent = QStringLiteral("1");
        SkodaSkjal(QStringLiteral("123/2024"), rafraent);
        QCOMPARE(f.dialogs.shown().size(), 1);
        QVERIFY2(f.dialogs.shown().at(0).text.contains(said), qPrintable(f.dialogs.shown().at(0).text));
        QVERIFY(f.dialogs.shown().at(0).text.endsWith(QStringLiteral("Ekkert skjal var vistað.")));
        QCOMPARE(f.launched, QStringList());
        QCOMPARE(pdfsIn(QStringLiteral("REST_Get_PDF")), QStringList());
        if (bad)
            QCOMPARE(bad->count("GET"), 0);
    }

    // A document or a workbook that no program on the machine opens: one
    // message names the file and its folder, and the file stays where it is.
    void noProgramOpensIt_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fetched PDF") << "pdf";
        QTest::newRow("workbook") << "workbook";
    }
    void noProgramOpensIt()
    {
        QFETCH(QString, kind);
        DocumentFixture f;
        QVERIFY(f.ok());
        const QString downloads = f.fx.env.path(QStringLiteral("Niðurhal"));
        QDir().mkpath(downloads);
        core::userSettings()->setValue(testing::kDownloadsKey, downloads);
        int tried = 0;
        forms::setLaunchHandler([&tried](const forms::LaunchRequest&) {
            ++tried;
            return -1;
        });
        f.dialogs.push([](QDialog& d) { d.accept(); });
        QString file;
        if (kind == QLatin1String("pdf")) {
            QString rafraent = QStringLiteral("1");
            SkodaSkjal(QStringLiteral("123/2024"), rafraent);
            const QStringList pdfs = pdfsIn(QStringLiteral("REST_Get_PDF"));
            QCOMPARE(pdfs.size(), 1);
            file = rakningarmappa(QStringLiteral("REST_Get_PDF"), QDateTime::currentDateTime()) + '/' + pdfs.at(0);
            QCOMPARE(fileBytes(file), Pdf);
        } else {
            workbook::Workbook book = workbook::Workbook::create();
            QVERIFY(book.setText(0, 1, 1, QStringLiteral("Melavegur 3")));
            QVERIFY(!forms::showWorkbook(book, QStringLiteral("Eignir"), &file));
            QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("Eignir.xlsx"));
            QVERIFY(QFileInfo(file).size() > 0);
        }
        QCOMPARE(tried, 1);
        QCOMPARE(f.dialogs.shown().size(), 1);
        // A long path in the box may carry break points.
        const QString text = QString(f.dialogs.shown().at(0).text).remove(QChar(0x200B));
        QVERIFY2(text.contains(QFileInfo(file).fileName()), qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(QFileInfo(file).absolutePath())), qPrintable(text));
        QCOMPARE(text, forms::notOpenedText(file));
        QVERIFY(QFile::exists(file));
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
        QCOMPARE(f.dialogs.shown().at(0).text, QStringLiteral("Villa: 40: Ekki fannst\n41: Skjal vantar\nx: Aftur"));
        QCOMPARE(f.link.text, QStringLiteral("Villa við að sækja PDF : 40: Ekki fannst"));
    }

    // Only a document is written and opened: a reply whose member is a text
    // of whole Base64 groups holding a PDF. Anything else (a number where the
    // text should be, bytes of a web page, an array for the object, the
    // service's error) says what it was in one box, and nothing is written
    // or opened.
    void onlyAPdfIsOpened_data()
    {
        QTest::addColumn<QByteArray>("document"); // the reply to the document fetch
        QTest::addColumn<QString>("said");        // empty: the document opens
        const auto reply = [](const QByteArray& member) {
            return "{\"message\":\"OK\",\"data\":{\"documentBase64Encoded\":" + member + "}}";
        };
        QTest::newRow("good PDF") << reply('"' + Pdf.toBase64() + '"') << QString();
        QTest::newRow("good PDF in lines") << reply('"' + Pdf.toBase64().insert(16, "\\r\\n") + '"') << QString();
        QTest::newRow("a number") << reply("12345678") << "þar sem Base64-textinn á að vera er tala";
        QTest::newRow("an object") << reply("{\"a\":\"QUJD\"}") << "þar sem Base64-textinn á að vera er hlutur";
        QTest::newRow("HTML bytes") << reply('"' + QByteArray("<html><body>Villa</body></html>").toBase64() + '"')
                                    << "byrjar ekki á „%PDF-“";
        QTest::newRow("HTML as text") << reply("\"<html><body>Villa</body></html>\"")
                                      << "hefur stafinn „<“ (U+003C)";
        QTest::newRow("data an array") << QByteArray("{\"message\":\"OK\",\"data\":[1,2]}")
                                       << "þar sem gögnin eiga að vera er fylki";
        QTest::newRow("a top-level array") << QByteArray("[{\"message\":\"OK\"}]")
                                           << "ekki á réttu formi: fylki í stað hlutar";
        QTest::newRow("error with a message")
            << QByteArray("{\"Code\":\"404\",\"message\":\"Skjal finnst ekki\"}") << "Villa: 404: Skjal finnst ekki";
        QTest::newRow("error without a word") << QByteArray("{\"Status\":1}")
                                              << "Villa: skjalaþjónustan sendi ekkert skjal og engin skilaboð.";
    }
    void onlyAPdfIsOpened()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, said);
        DocumentFixture f;
        QVERIFY(f.ok());
        f.service.document = document;
        if (!said.isEmpty())
            f.dialogs.push([](QDialog& d) { d.accept(); });
        QString rafraent = QStringLiteral("1");
        SkodaSkjal(QStringLiteral("123/2024"), rafraent);
        const QStringList pdfs = pdfsIn(QStringLiteral("REST_Get_PDF"));
        if (said.isEmpty()) {
            QCOMPARE(f.dialogs.shown().size(), 0);
            QCOMPARE(pdfs.size(), 1);
            QCOMPARE(f.launched.size(), 1);
            QCOMPARE(fileBytes(f.launched.at(0)), Pdf);
            return;
        }
        QCOMPARE(f.dialogs.shown().size(), 1);
        QVERIFY2(f.dialogs.shown().at(0).text.contains(said), qPrintable(f.dialogs.shown().at(0).text));
        QCOMPARE(pdfs, QStringList());
        QCOMPARE(f.launched, QStringList());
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
