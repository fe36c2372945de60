/*
 * Runs the REST call against a local HTTPS server and checks what was sent, what came back, what
 * was traced and what the user saw. A call gets its credentials through request 904, exchanges
 * them for a token by POST and then sends the GET with that token; a failure at one step keeps the
 * later ones from happening. RestFixture holds the scripted replies, the recorded panel events and
 * the dialog answers, so a test sets its replies before it calls. Tokens stay cached per scope
 * between calls, which is why many checks count POSTs.
 */
#include "connector/profile.h"
#include "core/mainlink.h"
#include "core/portfetch.h"
#include "https/restcall.h"
#include "https/resttoken.h"
#include "https/tracefolders.h"
#include "support/dialoganswerer.h"
#include "support/restfixture.h"
#include "support/recordinglink.h"
#include "support/serverfixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace https;
using namespace resttest;

namespace {

// Splits a trace file into its lines. The file is opened without text mode, so the CR LF pairs
// survive on every platform and can be split on. An unreadable file gives an empty list, which
// fails the caller's count.
QStringList traceLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    // The line end after the last line leaves an empty piece behind; dropping it makes the size
    // equal the number of lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class TestRestCall : public QObject {
    Q_OBJECT
private slots:
    void encoders_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Á is U+00C1, two bytes in UTF-8, hence %C3%81; the slash is encoded too, so it cannot
        // split the path.
        QTest::newRow("address, accented capital") << "KodaISlod" << QStringLiteral("Á b/1") << "%C3%81%20b%2F1";
        QTest::newRow("address keeps plus and minus") << "KodaISlod" << "a+b-c" << "a+b-c";
        // The two encoders differ on the plus sign: the address encoder above leaves it, this one
        // turns it into %2B.
        QTest::newRow("character encoder, plus") << "KodaStafUtf8" << "a+b" << "a%2Bb";
        QTest::newRow("character encoder, three bytes") << "KodaStafUtf8" << QStringLiteral("€9") << "%E2%82%AC9";
        QTest::newRow("status line 200") << "REST_Stodukodi" << "HTTP/1.1 200 OK\r\nA: b" << "200";
        QTest::newRow("status line 204") << "REST_Stodukodi" << "HTTP/1.1 204 No Content" << "204";
        // A header without a readable number gives 0, the same value a failed call reports as its
        // status.
        QTest::newRow("status empty") << "REST_Stodukodi" << "" << "0";
        QTest::newRow("status not a number") << "REST_Stodukodi" << "HTTP/1.1 OK" << "0";
        // Replacing the slash is enough to keep this name inside its folder. A name made only of
        // dots has no slash to replace, so in the next row the dots themselves become underscores.
        QTest::newRow("file name leaving its folder") << "oruggtSkraarnafn" << "../x" << ".._x";
        QTest::newRow("file name of dots") << "oruggtSkraarnafn" << ".." << "__";
        QTest::newRow("file name kept") << "oruggtSkraarnafn" << "Skjal_a-1.json" << "Skjal_a-1.json";
    }

    void encoders()
    {
        QFETCH(QString, routine);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QString result;
        if (routine == QLatin1StringView("KodaISlod"))
            result = KodaISlod(input);
        else if (routine == QLatin1StringView("KodaStafUtf8"))
            result = KodaStafUtf8(input);
        else if (routine == QLatin1StringView("REST_Stodukodi"))
            result = QString::number(REST_Stodukodi(input));
        else
            result = oruggtSkraarnafn(input);
        QCOMPARE(result, expected);
    }

    // A call over TLS: the credentials from request 904 go out once in the
    // token request with both headers, the token comes back in the GET, the
    // trace holds the whole exchange and no secret, and the panel ends empty.
    void callWithToken()
    {
        RestFixture f;
        QVERIFY(f.ok());
        f.document.body = QByteArrayLiteral("{\"message\":\"OK\",\"texti\":\"Þinglýst\"}");
        QString file;
        // Starts at a value no reply gives, so a call that never sets the status is noticed.
        qint16 status = -1;
        QCOMPARE(f.call(QStringLiteral("/v1/district-commissioner/document/registration/123%2F2024"), &file, &status),
                 QStringLiteral("{\"message\":\"OK\",\"texti\":\"Þinglýst\"}"));
        QCOMPARE(status, qint16(200));
        QCOMPARE(f.fx.server.requestLines(), QStringList{QStringLiteral("904 IdentityServer_Live")});
        QCOMPARE(f.https.received().size(), 2);
        const HttpsTestServer::Request& post = f.https.received().at(0);
        QCOMPARE(post.method, QByteArray("POST"));
        QCOMPARE(post.path, QByteArray("/TokenSvc/Token/ClientToken"));
        // The credentials text has no closing brace: the scope member and the brace are appended
        // to it to complete the JSON body.
        QCOMPARE(post.body, Credentials + ",\"scope\":\"rafraenarThinglysingar.syslumenn\"}");
        QCOMPARE(post.headers.value("accept"), QByteArray("application/json"));
        QCOMPARE(post.headers.value("content-type"), QByteArray("application/json-patch+json"));
        const HttpsTestServer::Request& get = f.https.received().at(1);
        QCOMPARE(get.method, QByteArray("GET"));
        // The %2F in the registration number must arrive as it was sent; decoded, it would split
        // the number into two path segments.
        QCOMPARE(get.path, QByteArray("/client/thinglysingarkerfi/v1/district-commissioner/document/registration/123%2F2024"));
        QCOMPARE(get.headers.value("authorization"), "Bearer " + Token);

        QVERIFY(file.startsWith(rakningarmappa(QStringLiteral("REST_Get_PDF"), QDateTime::currentDateTime()) + '/'));
        const QStringList lines = traceLines(file);
        // The lines are checked by position, counted from 0, so a line added to the trace moves
        // the numbers below as well as this total.
        QCOMPARE(lines.size(), 36);
        QCOMPARE(lines.at(1), QStringLiteral("Grunnur: IdentityServer_Live"));
        QCOMPARE(lines.at(17), QStringLiteral("GetStatusCode: 200"));
        QCOMPARE(lines.at(24), QStringLiteral("5"));
        QCOMPARE(lines.at(32), QStringLiteral("-- REST_Kall           --"));
        QCOMPARE(lines.at(34), QStringLiteral("{\"message\":\"OK\",\"texti\":\"Þinglýst\"}"));
        const QString all = lines.join('\n');
        // The whole exchange is traced, yet neither the token nor the client's secret may appear
        // on any line.
        QVERIFY(!all.contains(QString::fromLatin1(Token)));
        QVERIFY(!all.contains(QStringLiteral("leyndo-42")));
        // The panel text is checked twice: the events show it was set during the wait, and the
        // final text shows it was cleared afterwards.
        QVERIFY(f.link.events.contains(QStringLiteral("panel:REST biða")));
        QCOMPARE(f.link.text, QString());

        // The same scope again: the cached token, no new request 904 or POST.
        QVERIFY(!f.call().isEmpty());
        QCOMPARE(f.https.count("POST"), 1);
        QCOMPARE(f.fx.server.requestLines().size(), 1);
        // The other configuration has a scope of its own.
        QString url = QStringLiteral("/Skonnun/1/3");
        QString name = QStringLiteral("Skjal_1.json");
        qint16 code = 0;
        REST_Kall(REST_Stillingar_Skonnun(), url, QStringLiteral("REST_Get_Skannad"), name, code);
        // The cache is kept by scope, so this first call with another scope needs a second POST
        // even though the first token is still fresh.
        QCOMPARE(f.https.count("POST"), 2);
        QVERIFY(f.https.received().last().path.startsWith("/client/thinglysingarclient/Skonnun/"));
        QCOMPARE(f.dialogs.shown().size(), 0);
    }

    // A token is reused for under 10 clock hours: fetched at 09:59 it serves
    // at 18:59; at 19:00 a new one is fetched.
    void tokenAgesByClockHours()
    {
        RestFixture f;
        QVERIFY(f.ok());
        QDateTime now(QDate(2026, 3, 2), QTime(9, 59));
        // The lambda reads now by reference, so each setTime below moves the clock that the token
        // cache sees.
        setRestKlukka([&now] { return now; });
        QVERIFY(!f.call().isEmpty());
        // Only the hour figures count: 18 - 9 = 9 is under 10, so the token still serves. At 19:00
        // the difference is 19 - 9 = 10 and a new one is fetched, though only 9 hours and 1 minute
        // have passed.
        now.setTime(QTime(18, 59, 59));
        QVERIFY(!f.call().isEmpty());
        QCOMPARE(f.https.count("POST"), 1);
        now.setTime(QTime(19, 0));
        QVERIFY(!f.call().isEmpty());
        QCOMPARE(f.https.count("POST"), 2);
    }

    // The token request's failures: no token, nothing cached, no GET; the
    // user is told why. A proper token afterwards is fetched again.
    void tokenFailures_data()
    {
        // "panel" is a text that must appear at some point, "box" the message box if there is one,
        // "posts" the token requests sent and "cached" the tokens held after the call.
        QTest::addColumn<QByteArray>("credentials");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("posts");
        QTest::addColumn<int>("cached");
        // Credentials without a secret are stopped before the token request, so no POST is
        // expected.
        QTest::newRow("no secret") << QByteArray("{\"clientId\":\"korvale\"") << 200 << QByteArray() << false
                                   << "Villa við að sækja JWT tóken (Grunnurinn)" << "" << 0 << 0;
        QTest::newRow("error page") << Credentials << 500 << QByteArray("Villa í þjónustu") << false
                                    << "IDS tóken vantar" << "" << 1 << 0;
        QTest::newRow("empty JSON string") << Credentials << 200 << QByteArray("\"\"") << false << "IDS tóken vantar"
                                           << "" << 1 << 0;
        // The token is the JSON string without its quotes. Five characters are too few to send,
        // but the token is cached all the same; the six of "abcdef" further down are enough.
        QTest::newRow("five characters") << Credentials << 200 << QByteArray("\"abcde\"") << false
                                         << "IDS tóken vantar" << "" << 1 << 1;
        QTest::newRow("silent service") << Credentials << 200 << QByteArray() << true << "IDS tóken vantar"
                                        << "Sambandsleysi við ID server" << 1 << 0;
    }

    void tokenFailures()
    {
        QFETCH(QByteArray, credentials);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, silent);
        QFETCH(QString, panel);
        QFETCH(QString, box);
        QFETCH(int, posts);
        QFETCH(int, cached);
        RestFixture f;
        QVERIFY(f.ok());
        QVERIFY(f.fx.server.script(credentialsRule(credentials)));
        f.token = {status, reply, QByteArrayLiteral("text/plain"), silent};
        // An answer is queued only where a box is expected.
        if (!box.isEmpty())
            f.dialogs.push([](QDialog& d) { d.accept(); });
        qint16 code = -1;
        QString file;
        QCOMPARE(f.call(QStringLiteral("/v1/x"), &file, &code), QString());
        QCOMPARE(code, qint16(0));
        QCOMPARE(f.https.count("POST"), posts);
        QCOMPARE(f.https.count("GET"), 0);
        QVERIFY2(f.link.events.contains(QStringLiteral("panel:") + panel), qPrintable(f.link.events.join('|')));
        // Whatever the cause, this text stays on the panel after the failure; it is not cleared as
        // it is after a successful call.
        QCOMPARE(f.link.text, QStringLiteral("IDS tóken vantar"));
        QCOMPARE(gRestTokenar().count(), cached);
        QCOMPARE(f.dialogs.shown().size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty())
            QCOMPARE(f.dialogs.shown().at(0).text, box);

        if (cached) {
            // A token too short to send stays refused while it lives.
            QCOMPARE(f.call(), QString());
            // The count is unchanged: the short token is taken from the cache and refused again,
            // without asking the token service for another.
            QCOMPARE(f.https.count("POST"), posts);
            QCOMPARE(f.https.count("GET"), 0);
            return;
        }
        // Nothing was cached: a proper token is fetched on the next call.
        QVERIFY(f.fx.server.script(credentialsRule()));
        f.token = {200, "\"abcdef\""};
        QVERIFY(!f.call().isEmpty());
        // Exactly one more POST shows that the failed attempt left nothing in the cache that would
        // stand in for a new token.
        QCOMPARE(f.https.count("POST"), posts + 1);
        QCOMPARE(f.https.received().last().headers.value("authorization"), QByteArray("Bearer abcdef"));
    }

    // Request 904 refused: its box, then the check of the credentials.
    void credentialsRefused()
    {
        RestFixture f;
        QVERIFY(f.ok());
        QVERIFY(f.fx.server.script(QStringLiteral("request 904 \"IdentityServer_Live\"\n  error 239\n")));
        // Three answers are queued because the refusal can raise more than one box; the check
        // below looks for its text among all those shown.
        for (int i = 0; i < 3; ++i)
            f.dialogs.push([](QDialog& d) { d.reject(); });
        QCOMPARE(f.call(), QString());
        // Without credentials neither the token service nor the document service is contacted.
        QCOMPARE(f.https.received().size(), 0);
        QStringList texts;
        for (const DialogAnswerer::Shown& s : f.dialogs.shown())
            texts << s.text + '/' + s.buttons.join(',');
        QVERIFY2(texts.contains(QStringLiteral("Villa við að sækja Token/REST_Saekja_Leyndo (token)")),
                 qPrintable(texts.join('|')));
        QVERIFY(f.link.events.contains(QStringLiteral("panel:Villa við að sækja JWT tóken (Grunnurinn)")));
    }

    // A server whose certificate another authority signed gets nothing.
    void otherAuthorityRefused()
    {
        RestFixture f;
        QVERIFY(f.ok());
        // This server runs like the usual one but with a certificate from an authority the client
        // does not accept. Both service addresses point to it, so no part of the call can reach
        // the accepted server.
        HttpsTestServer other(f.certs.otherAuthority());
        setRest(QStringLiteral("Audkenningarthjonn"), other.host());
        setRest(QStringLiteral("Thinglysingarthjonn"), other.host());
        f.dialogs.push([](QDialog& d) { d.accept(); });
        QCOMPARE(f.call(), QString());
        // The certificate is judged during the TLS handshake, before any request is written, so
        // neither credentials nor token have left the client.
        QCOMPARE(other.received().size(), 0);
    }

    // How the runner reads replies.
    void replies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("traceEnd");
        QTest::addColumn<QString>("panelSeen");
        QTest::newRow("two full chunks") << QByteArray(31744, 'a') << false << 200 << QString(31744, 'a') << ".json"
                                         << "REST lesa 31744";
        // A page starting with this doctype is not passed on: the caller gets VILLA, and the trace
        // file ends in .html instead of .json.
        QTest::newRow("html page") << QByteArray("<!DOCTYPE html><p>villa</p>") << false << 200 << "VILLA" << ".html"
                                   << "REST komið";
        // The doctype is matched by case, so in lower case the page counts as an ordinary reply
        // and is returned unchanged.
        QTest::newRow("lower-case doctype") << QByteArray("<!doctype html>") << false << 200 << "<!doctype html>"
                                            << ".json" << "REST komið";
        // An error status does not discard the body: the caller receives both the text and the
        // 404.
        QTest::newRow("error status is read") << QByteArray("{\"Skeyti\":\"Finnst ekki\"}") << false << 404
                                              << "{\"Skeyti\":\"Finnst ekki\"}" << ".json" << "REST komið";
        // No reply arrives within the wait, so the status is 0 and the text empty.
        QTest::newRow("stall past the wait") << QByteArray() << true << 0 << "" << ".json" << "REST biða";
    }

    void replies()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, silent);
        QFETCH(int, status);
        QFETCH(QString, expected);
        QFETCH(QString, traceEnd);
        QFETCH(QString, panelSeen);
        RestFixture f;
        QVERIFY(f.ok());
        f.document = {status, body, QByteArrayLiteral("text/html"), silent};
        // Sets the wait for a call, which the stalled row has to run out before it returns.
        restBid().kall = 1000;
        // The name goes in with a step out of its folder and is changed by the call; the checks
        // below expect the final path inside the trace folder, with the ending that suits the
        // reply.
        QString file = QStringLiteral("../Skjal_x.json");
        qint16 code = -1;
        QCOMPARE(f.call(QStringLiteral("/v1/x"), &file, &code), expected);
        QCOMPARE(code, qint16(status));
        QVERIFY(file.endsWith(traceEnd));
        QCOMPARE(QFileInfo(file).absolutePath(),
                 rakningarmappa(QStringLiteral("REST_Get_PDF"), QDateTime::currentDateTime()));
        // The trace is written in every row, the stalled call included.
        QVERIFY(QFile::exists(file));
        QVERIFY2(f.link.events.contains(QStringLiteral("panel:") + panelSeen), qPrintable(f.link.events.join('|')));
    }
};

// The failure cases raise dialogs, so the tests need a full application and not just a core one.
QTEST_MAIN(TestRestCall)
#include "tst_restcall.moc"
