#include "core/textroutines.h"
#include "core/user.h"
#include "forms/launcher.h"
#include "forms/windowregistry.h"
#include "grid/listview.h"
#include "https/frmskjalalisti.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "search/frmLeit.h"
#include "standin/scenario.h"
#include "support/gridhelpers.h"
#include "support/httpsserver.h"
#include "support/restfixture.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/useractions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// The sample world's answers, for what the client should have saved.
standin::Scenario& world()
{
    static standin::Scenario scenario;
    static const bool loaded = scenario.parse(sampleWorld());
    return loaded ? scenario : scenario;
}

// The electronic purchase contract of Melavegur 3 as the sample document
// service sends it.
QByteArray electronicPdf()
{
    const auto a = world().answerHttps(
        QStringLiteral("GET"),
        QStringLiteral("/client/thinglysingarkerfi/v1/district-commissioner/document/find-document?documentId=8f2e4c1a-3b7d-4e69-a5f0-1c9d2e7b6a35"));
    if (!a)
        return {};
    const QJsonObject reply = QJsonDocument::fromJson(a->rows.join('\n').toUtf8()).object();
    return QByteArray::fromBase64(reply.value(QLatin1String("data")).toObject().value(QLatin1String("documentBase64Encoded")).toString().toLatin1());
}

// The scanned deed 411-A-000512/1998 as the sample server sends it (895).
QByteArray scannedPdf()
{
    const auto a = world().answerRequest(895, QStringLiteral("411;A-000512/1998;"));
    return a ? QByteArray::fromBase64(a->rows.join(QString()).toLatin1()) : QByteArray();
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The sample client with the stand-in's identity and document services over
// HTTPS, answering from the sample world, and the files the client opens.
struct DocumentRoad {
    SampleClient client;
    TestCertificates certs{client.env.path(QStringLiteral("tls"))};
    HttpsTestServer https{certs.server()};
    QStringList launched;

    DocumentRoad()
    {
        https.answerFrom(world());
        resttest::setRest(QStringLiteral("Audkenningarthjonn"), https.host());
        resttest::setRest(QStringLiteral("Thinglysingarthjonn"), https.host());
        resttest::setRest(QStringLiteral("CAFile"), certs.caFile());
        forms::setLaunchHandler([this](const forms::LaunchRequest& r) {
            launched << r.target;
            return 0;
        });
    }
    ~DocumentRoad() { forms::setLaunchHandler({}); }

    bool ready() const { return certs.ok() && https.port() > 0; }

    // "Skoða þinglýst skjöl" on L100345 in `list`, then "Skoða skjal" on the
    // document `skjalnr`; the window, or nullptr.
    https::frmskjalalisti* openDocument(parcels::frmVLand& list, const QString& skjalnr)
    {
        const int row = parcelRow(*list.sprLand, QStringLiteral("100345"));
        if (row < 1)
            return nullptr;
        QTest::mouseClick(list.sprLand->viewport(), Qt::LeftButton, {},
                          cellCentre(*list.sprLand, row, parcels::colHeiti));
        if (!choosePopupItem(*client.mat, list, row, QStringLiteral("mnuskodaskonnud")))
            return nullptr;
        auto* w = forms::loadedInstance<https::frmskjalalisti>();
        if (!w || !w->isVisible())
            return nullptr;
        grid::ListItem* item = w->lstListi->Item(QStringLiteral("K") + skjalnr);
        if (!item)
            return nullptr;
        click(w->lstListi, w->lstListi->indexOfTopLevelItem(item));
        if (!w->cmdskoda->isVisible())
            return nullptr;
        click(w->cmdskoda);
        return w;
    }
};

} // namespace

class TestDocumentRoads : public QObject {
    Q_OBJECT
private slots:
    // As prufa: "Vinnugögn", the right button on Melavegur 3, "Skoða
    // þinglýst skjöl", the electronic purchase contract 123/2024 and "Skoða
    // skjal": the token from the identity service, the document's file id and
    // the PDF from the document service, each with the token, saved and
    // opened.
    void electronicDocument()
    {
        DocumentRoad road;
        QVERIFY2(road.ready(), qPrintable(road.certs.error()));
        QVERIFY(road.client.start());
        int row = 0;
        parcels::frmVLand* list = workingParcels(row);
        QVERIFY(list);
        https::frmskjalalisti* w = road.openDocument(*list, QStringLiteral("123/2024"));
        QVERIFY(w);

        QTRY_COMPARE(road.launched.size(), 1);
        const QFileInfo file(road.launched.at(0));
        QVERIFY2(file.fileName().startsWith(QStringLiteral("Skjal_8f2e4c1a-3b7d-4e69-a5f0-1c9d2e7b6a35_")) &&
                     file.fileName().endsWith(QStringLiteral(".PDF")),
                 qPrintable(file.fileName()));
        const QByteArray expected = electronicPdf();
        QVERIFY(expected.startsWith("%PDF-"));
        QCOMPARE(contents(file.filePath()), expected);

        QStringList calls;
        for (const HttpsTestServer::Request& r : road.https.received())
            calls << QString::fromLatin1(r.method + ' ' + r.path + ' ' + r.headers.value("authorization"));
        const QString bearer =
            QStringLiteral("Bearer eyJhbGciOiJIUzI1NiJ9.eyJzY29wZSI6InN5bmlzaG9ybiJ9.c3luaXNob3JuLXRva2Vu");
        QCOMPARE(calls, (QStringList{
                            QStringLiteral("POST /TokenSvc/Token/ClientToken "),
                            QStringLiteral("GET /client/thinglysingarkerfi/v1/district-commissioner/document/registration/123%2F2024 ") + bearer,
                            QStringLiteral("GET /client/thinglysingarkerfi/v1/district-commissioner/document/find-document?documentId="
                                           "8f2e4c1a-3b7d-4e69-a5f0-1c9d2e7b6a35 ") +
                                bearer}));
        QVERIFY(road.client.srv.requestLines().contains(QStringLiteral("904 IdentityServer_Live")));
        saveScreenshot(*road.client.mat, QStringLiteral("documents-electronic.png"));
    }

    // As the building officer jona: "Auðkenni" L100345 in the search window,
    // the right button on it, "Skoða þinglýst skjöl", the scanned deed
    // 411-A-000512/1998 and "Skoða skjal": the copy from the server (895)
    // saved as Korv_skjal<n>.pdf and opened, no HTTPS call.
    void scannedCopyAsBuildingOfficer()
    {
        DocumentRoad road;
        QVERIFY(road.ready());
        QVERIFY(road.client.start(QStringLiteral("jona"), QStringLiteral("jona1")));
        QVERIFY(core::gbByggingarfulltruar);
        search::frmLeit& leit = forms::instance<search::frmLeit>();
        type(leit.txtPLandnr, QStringLiteral("L100345"));
        press(leit.txtPLandnr, Qt::Key_Return);
        parcels::frmVLand* list = nullptr;
        QTRY_VERIFY((list = forms::loadedInstance<parcels::frmVLand>()) &&
                    parcelRow(*list->sprLand, QStringLiteral("100345")) > 0);
        https::frmskjalalisti* w = road.openDocument(*list, QStringLiteral("411-A-000512/1998"));
        QVERIFY(w);

        QTRY_COMPARE(road.launched.size(), 1);
        const QFileInfo file(road.launched.at(0));
        QVERIFY2(file.fileName().startsWith(QStringLiteral("Korv_skjal")), qPrintable(file.fileName()));
        QCOMPARE(QFileInfo(file.absolutePath()).canonicalFilePath(),
                 QFileInfo(core::SaekjaNidurhalsmoppu()).canonicalFilePath());
        QCOMPARE(contents(file.filePath()), scannedPdf());
        QVERIFY(road.client.srv.requestLines().contains(QStringLiteral("895 411;A-000512/1998;")));
        QVERIFY(road.https.received().isEmpty());
        saveScreenshot(*road.client.mat, QStringLiteral("documents-scanned-jona.png"));

        // "Til baka": the copy goes with the window.
        click(w->cmdTilBaka);
        QVERIFY(!QFile::exists(file.filePath()));
        QCOMPARE(QDir(file.absolutePath()).entryList({QStringLiteral("Korv_skjal*")}), QStringList());
    }
};

QTEST_MAIN(TestDocumentRoads)
#include "tst_documentroads.moc"
