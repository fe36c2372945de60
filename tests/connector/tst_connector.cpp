/*
 * Drives the connector's calls against a scripted server on loopback and checks return codes,
 * status records, messages and buffer bounds. Each server test makes its own environment, has the
 * server write the connector's settings there, loads a script, and then opens a handle to send
 * requests and read rows. The settings must be in place before the open, because that is where the
 * connector finds the service's port. Small helpers wrap the raw calls with blank-filled status
 * records.
 */
#include "connector/codepage.h"
#include "connector/connector.h"
#include "connector/profile.h"
#include "support/samplestartup.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

#include <cstring>

using namespace connector;

namespace {


// The reply buffer holds 10 bytes and gets no NUL when the reply fills it, so its length is taken
// with strnlen and never by reading on to a terminator.
int16_t openService(const char* service, const char* user = "Gestir", QByteArray* replyOut = nullptr)
{
    char reply[10];
    char status[StatusRecordSize];
    std::memset(status, ' ', sizeof status);
    const int16_t h = opnaFR(0, service, user, reply, sizeof reply, status);
    if (replyOut)
        *replyOut = QByteArray(reply, qsizetype(strnlen(reply, sizeof reply)));
    return h;
}

// The length passed is that of the encoded bytes, not of the QString.
int16_t request(int16_t h, int number, const QString& text, int batch, QByteArray* status = nullptr)
{
    const QByteArray t = toCodePage(text);
    char st[StatusRecordSize];
    std::memset(st, ' ', sizeof st);
    const int16_t r = beidniFR(h, number, t.constData(), int32_t(t.size()), batch, st);
    if (status)
        *status = QByteArray(st, StatusRecordSize);
    return r;
}

// Stops at the first result other than 0, so the end of the rows (1) and a failure (below 0) look
// the same here; tests that care call lesaFR themselves.
QStringList readAll(int16_t h, int bufSize = 256)
{
    QStringList rows;
    QByteArray buf(bufSize, '\0');
    while (lesaFR(h, buf.data(), bufSize) == 0)
        rows << fromCodePage(buf.constData(), qsizetype(strnlen(buf.constData(), size_t(bufSize))));
    return rows;
}

} // namespace

class TestConnector : public QObject {
    Q_OBJECT
private slots:
    // Follows one request through its whole life: open, request, read to the end, close, and the
    // refusal of the closed handle.
    void portRequestIsSentExactlyOnce()
    {
        TestEnvironment env;
        ScriptedServer server;
        server.writeConnectorSettings(env.folder());
        QVERIFY(server.script(QStringLiteral("request 777 \"RBkorvale\"\n  row 47112\n")));

        const int16_t h = openService("PortServer");
        QVERIFY2(h > 0, qPrintable(connectorMessage()));
        QByteArray status;
        QVERIFY(request(h, 777, QStringLiteral("RBkorvale"), 1, &status) > 0);
        // The record is 26 blank-padded characters: "0" and a blank for the status, "0" and seven
        // blanks for the error code, then two empty fields of 8.
        QCOMPARE(status, QByteArray("0 0") + QByteArray(23, ' '));
        char row[20];
        QCOMPARE(lesaFR(h, row, sizeof row), int16_t(0));
        QCOMPARE(QByteArray(row), QByteArray("47112"));
        // The only row is read, so the next call reports the end with 1 and not an error.
        QCOMPARE(lesaFR(h, row, sizeof row), int16_t(1));
        char st[StatusRecordSize];
        lokaFR(h, st);

        const auto got = server.received();
        // Reading and closing must not reach the server as requests, nor may the request be sent
        // twice.
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].service, QStringLiteral("PortServer"));
        QCOMPARE(got[0].number, 777);
        QCOMPARE(got[0].text, QStringLiteral("RBkorvale"));
        QCOMPARE(got[0].batch, 1);
        // A closed handle is refused afterwards.
        QCOMPARE(request(h, 1, QString(), 0), int16_t(0));
    }

    // The connector never writes past the caller's buffer: a long row is cut
    // and left without its NUL, and the byte after the buffer stays as it was.
    void longRowIsCutAtTheBuffer()
    {
        TestEnvironment env;
        ScriptedServer server;
        server.writeConnectorSettings(env.folder());
        QVERIFY(server.script(QStringLiteral("request 5 any\n row 0123456789ABCDEFGHIJ\n row short\n")));
        const int16_t h = openService("RBkorvale");
        QVERIFY(h > 0);
        QVERIFY(request(h, 5, QString(), 0) > 0);
        char buf[11];
        // The array has 11 bytes but the connector is told 10, so the last '#' shows any write
        // past the limit.
        std::memset(buf, '#', sizeof buf);
        QCOMPARE(lesaFR(h, buf, 10), int16_t(0));
        QCOMPARE(QByteArray(buf, 10), QByteArray("0123456789"));
        QCOMPARE(buf[10], '#');
        // The ten characters cut from the first row are gone: the next read starts at the next
        // row, not at "ABCDEFGHIJ".
        QCOMPARE(lesaFR(h, buf, 10), int16_t(0));
        QCOMPARE(QByteArray(buf), QByteArray("short"));

        // The message buffer is bounded too.
        char msg[8];
        // A request on the closed handle leaves a message longer than the buffer. Unlike a row,
        // the cut message keeps its NUL inside the limit: at index 6 of 7, with index 7 untouched.
        std::memset(msg, '#', sizeof msg);
        lokaFR(h, nullptr);
        QCOMPARE(request(h, 5, QString(), 0), int16_t(0));
        bodFR(msg, 7);
        QCOMPARE(msg[7], '#');
        QCOMPARE(msg[6], '\0');
    }

    void openAgainstClosedPortFails()
    {
        TestEnvironment env;
        // The probe takes a free port and gives it up at the end of its scope, which leaves a
        // number that was just shown to be free.
        quint16 freePort = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            freePort = probe.serverPort();
        }
        ScriptedServer server;
        // Written first, as the service's port is then replaced in the same settings file.
        server.writeConnectorSettings(env.folder());
        // Point the service at a port nobody listens on.
        QVERIFY(connector::writeProfileString(env.path(QStringLiteral("drangur.ini")), QStringLiteral("Socket Drangur"),
                                              QStringLiteral("RBkorvale"), QString::number(freePort)));
        QVERIFY(openService("RBkorvale") <= 0);
        QVERIFY2(connectorMessage().startsWith(QStringLiteral("Fékk ekki samband við miðlara")), qPrintable(connectorMessage()));

        // A service with no port in the settings file fails with its own text.
        QVERIFY(openService("Ekkert") <= 0);
        QCOMPARE(connectorMessage(), QStringLiteral("Vantar port þjónustunnar Ekkert í drangur.ini"));
    }

    void silentServerFailsWithinTheTimeout()
    {
        TestEnvironment env;
        ScriptedServer server;
        // The connector waits 1 second while the script delays its answer by 5. A call that
        // returns within 3 seconds has therefore given up on its own and not waited for the reply.
        server.writeConnectorSettings(env.folder(), {QStringLiteral("RBkorvale")}, 1);
        QVERIFY(server.script(QStringLiteral("request 42 any\n delay 5000\n")));
        const int16_t h = openService("RBkorvale");
        QVERIFY(h > 0);
        QElapsedTimer t;
        t.start();
        QVERIFY(request(h, 42, QStringLiteral("x;"), 0) <= 0);
        QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(connectorMessage(), QStringLiteral("Miðlari svaraði ekki innan tímamarka"));
        // The connection is spent: the next call fails at once.
        QVERIFY(request(h, 42, QStringLiteral("x;"), 0) <= 0);
        char row[256];
        // Below 0 is a failure; a 1 here would pass the lost reply off as one that merely ended.
        QVERIFY(lesaFR(h, row, sizeof row) < 0);
    }

    // A connection cut by the server has its own message, distinct from the one for a timeout.
    void droppedConnectionFails()
    {
        TestEnvironment env;
        ScriptedServer server;
        server.writeConnectorSettings(env.folder());
        QVERIFY(server.script(QStringLiteral("request 43 any\n drop\n")));
        const int16_t h = openService("RBkorvale");
        QVERIFY(h > 0);
        QVERIFY(request(h, 43, QString(), 0) <= 0);
        QCOMPARE(connectorMessage(), QStringLiteral("Tenging við miðlara rofnaði"));
    }

    // Large replies stream in batches; a caller that stops reading early does
    // not confuse the next request's reply.
    void batchesStreamAndUnreadRowsAreSkipped()
    {
        TestEnvironment env;
        ScriptedServer server;
        server.writeConnectorSettings(env.folder());
        QVERIFY(server.script(QStringLiteral("request 10 any\n rows 1000 röð {n};Þórshöfn;\n"
                                             "request 11 any\n row eina\n")));
        const int16_t h = openService("RBkorvale");
        QVERIFY(h > 0);
        // 1000 rows at 40 a batch come in 25 frames, and must read as one unbroken list.
        QVERIFY(request(h, 10, QString(), 40) > 0);
        const QStringList rows = readAll(h);
        QCOMPARE(rows.size(), 1000);
        QCOMPARE(rows.first(), QStringLiteral("röð 1;Þórshöfn;"));
        QCOMPARE(rows.last(), QStringLiteral("röð 1000;Þórshöfn;"));

        QVERIFY(request(h, 10, QString(), 40) > 0);
        // One row of the second reply is read and 999 are left. The next request has to discard
        // them, or "eina" would come after leftover rows.
        char row[256];
        QCOMPARE(lesaFR(h, row, sizeof row), int16_t(0));
        QVERIFY(request(h, 11, QString(), 0) > 0);
        QCOMPARE(readAll(h), QStringList{QStringLiteral("eina")});
    }

    // An error in the status record does not make the call fail: the result stays above 0 and the
    // caller must look at the fields, found at offsets 0 (2 wide), 2 (8 wide) and 10 (8 wide).
    void statusRecordCarriesErrorAndValue()
    {
        TestEnvironment env;
        ScriptedServer server;
        server.writeConnectorSettings(env.folder());
        QVERIFY(server.script(QStringLiteral("request 12 \"a;b;\"\n status 1\n error 239\n value 77\n")));
        const int16_t h = openService("RBkorvale");
        QByteArray status;
        QVERIFY(request(h, 12, QStringLiteral("a;b;"), 0, &status) > 0);
        QCOMPARE(status.mid(0, 2), QByteArray("1 "));
        QCOMPARE(status.mid(2, 8), QByteArray("239     "));
        QCOMPARE(status.mid(10, 8), QByteArray("77      "));
    }

    void openReplyAndRefusal()
    {
        TestEnvironment env;
        ScriptedServer server;
        server.writeConnectorSettings(env.folder());
        // Both rules match "bannadur", and the one added last wins, so that user is refused while
        // "gudrun" falls through to the first rule.
        QVERIFY(server.script(QStringLiteral("open RBkorvale any\n reply 1234567890123\n"
                                             "open RBkorvale \"bannadur\"\n refuse Aðgangi hafnað\n")));
        QByteArray reply;
        QVERIFY(openService("RBkorvale", "gudrun", &reply) > 0);
        // The 13 digits are cut to the 10 bytes that openService offers.
        QCOMPARE(reply, QByteArray("1234567890"));
        QVERIFY(openService("RBkorvale", "bannadur") <= 0);
        QCOMPARE(connectorMessage(), QStringLiteral("Aðgangi hafnað"));
    }

    void codePageRoundTrip()
    {
        const QString s = QStringLiteral("Þórður Ægisson, Öxarfirði – ð");
        // Equal sizes mean one byte per character. The en dash matters here: ISO 8859-1 has no
        // place for it, so a plain Latin-1 conversion would fail the round trip.
        QCOMPARE(toCodePage(s).size(), s.size());
        QCOMPARE(fromCodePage(toCodePage(s)), s);
        QCOMPARE(toCodePage(QStringLiteral("ð")), QByteArray("\xF0"));
    }
};

// Runs on a QCoreApplication, which gives the sockets an event loop without needing a display.
QTEST_GUILESS_MAIN(TestConnector)
#include "tst_connector.moc"
