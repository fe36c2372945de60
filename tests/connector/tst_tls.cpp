/*
 * Opens connections through the connector's calls to a server on this machine, and checks when
 * they are encrypted, when they are refused and what message the caller gets. In most tests a
 * ScriptedServer is started first, its settings are written to drangur.ini, single entries are
 * then changed, and the login rule is loaded before the open. The open finds its server, port,
 * encryption and CA file through that settings file, so the order matters. An accepted connection
 * goes on to a login, while a refused one must leave the server without an open. The last test
 * runs the server as a separate program instead.
 */
#include "connector/codepage.h"
#include "connector/connector.h"
#include "connector/profile.h"
#include "support/samplestartup.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"

#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTest>

#include <cstring>

using namespace connector;

namespace {

const QString Section = QStringLiteral("Socket Drangur");


// Returns the handle: above 0 the service is open, at 0 or below the open failed and
// connectorMessage() has the reason. The default service name is also the settings key under which
// the last test stores the port.
int16_t openService(const char* service = "RBkorvale")
{
    char reply[10];
    char status[StatusRecordSize];
    // The record is filled with spaces to its full size and has no terminating zero, so it must
    // not be handled as a C string.
    std::memset(status, ' ', sizeof status);
    return opnaFR(0, service, "Gestir", reply, sizeof reply, status);
}

// Sends the login request and reads its rows.
QStringList login(int16_t h)
{
    // The length passed on counts code page bytes, here 13, and the array must live until the call
    // returns.
    const QByteArray text = toCodePage(QStringLiteral("prufa;prufa1;"));
    char status[StatusRecordSize];
    std::memset(status, ' ', sizeof status);
    // The failure text is returned as if it were a row, so that the caller's QCOMPARE prints the
    // reason instead of an empty list.
    if (beidniFR(h, 111, text.constData(), int32_t(text.size()), 40, status) <= 0)
        return {QStringLiteral("failed: ") + connectorMessage()};
    QStringList rows;
    char row[256];
    // Any result but 0 ends the loop, an error as well as the last row, so callers compare the
    // whole list. strnlen keeps the length within the buffer even if a row fills it without a
    // zero.
    while (lesaFR(h, row, sizeof row) == 0)
        rows << fromCodePage(row, qsizetype(strnlen(row, sizeof row)));
    return rows;
}

// The int16_t parameter matches the handles exactly, so a call here is not taken by the system's
// close(int) where that is declared too.
void close(int16_t h)
{
    char status[StatusRecordSize];
    std::memset(status, ' ', sizeof status);
    lokaFR(h, status);
}

// The rule answers only this request text with its one row. The ó's in the name show whether
// letters outside ASCII survive the way back.
const QString LoginRule = QStringLiteral("request 111 \"prufa;prufa1;\"\n  row 312;Prufa Prófdóttir;\n");

} // namespace

class TestTls : public QObject {
    Q_OBJECT
private slots:
    // The login over TLS: the password crosses encrypted, the reply comes
    // back whole, and the connection says it is encrypted. The server is
    // reached both by its address and by its name.
    void loginOverTls_data()
    {
        QTest::addColumn<QString>("host");
        QTest::newRow("address") << QStringLiteral("127.0.0.1");
        // The certificate is checked against the name in Server, so the one from certs.server()
        // must hold for both rows.
        QTest::newRow("host name") << QStringLiteral("localhost");
    }

    void loginOverTls()
    {
        QFETCH(QString, host);
        TestEnvironment env;
        TestCertificates certs(env.path(QStringLiteral("tls")));
        QVERIFY2(certs.ok(), qPrintable(certs.error()));
        ScriptedServer srv(certs.server());
        QVERIFY(srv.port() > 0);
        srv.writeConnectorSettings(env.folder());
        // This comes after writeConnectorSettings, so that the row's host is the one that stands
        // in the file.
        writeProfileString(env.path(QStringLiteral("drangur.ini")), Section, QStringLiteral("Server"), host);
        QVERIFY(srv.script(LoginRule));

        const int16_t h = openService();
        QVERIFY2(h > 0, qPrintable(connectorMessage()));
        QVERIFY(isEncrypted(h));
        QCOMPARE(login(h), QStringList{QStringLiteral("312;Prufa Prófdóttir;")});
        QCOMPARE(srv.requestLines(), QStringList{QStringLiteral("111 prufa;prufa1;")});
        close(h);
        // A closed handle must no longer count as encrypted, though it did a moment ago.
        QVERIFY(!isEncrypted(h));
    }

    // A certificate the client must not accept: the open fails with a text
    // that says why, and not even the open (the user name) reaches the
    // server. The client trusts only the test authority named in CAFile, or,
    // without CAFile, the system's store, which does not know it.
    void untrustedServerRefused_data()
    {
        // The certificate is chosen by name, because the rows are made before the test has an
        // environment to create certificates in.
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("withCaFile");
        QTest::addColumn<QString>("message");
        QTest::newRow("another authority")
            << QStringLiteral("otherAuthority") << true
            << QStringLiteral("Skilríki miðlara 127.0.0.1 eru ekki frá traustum útgefanda");
        QTest::newRow("another host name")
            << QStringLiteral("otherHost") << true
            << QStringLiteral("Skilríki miðlara eru gefin út á annað nafn en 127.0.0.1");
        QTest::newRow("expired") << QStringLiteral("expired") << true
                                 << QStringLiteral("Skilríki miðlara 127.0.0.1 eru útrunnin");
        QTest::newRow("no CA file, system store")
            << QStringLiteral("server") << false
            << QStringLiteral("Skilríki miðlara 127.0.0.1 eru ekki frá traustum útgefanda");
    }

    void untrustedServerRefused()
    {
        QFETCH(QString, which);
        QFETCH(bool, withCaFile);
        QFETCH(QString, message);
        TestEnvironment env;
        TestCertificates certs(env.path(QStringLiteral("tls")));
        QVERIFY2(certs.ok(), qPrintable(certs.error()));
        // A name that matches none of the three, such as "server", gets the good certificate; that
        // row is refused only for want of a CA file.
        ServerTls tls = which == QLatin1String("otherAuthority") ? certs.otherAuthority()
                        : which == QLatin1String("otherHost")    ? certs.otherHost()
                        : which == QLatin1String("expired")      ? certs.expired()
                                                                 : certs.server();
        // The path is cleared before the server is built from tls, so the settings it writes name
        // no CA file.
        if (!withCaFile)
            tls.caFile.clear();
        ScriptedServer srv(tls);
        QVERIFY(srv.port() > 0);
        srv.writeConnectorSettings(env.folder());
        QVERIFY(srv.script(LoginRule));

        const int16_t h = openService();
        QVERIFY(h <= 0);
        QCOMPARE(connectorMessage(), message);
        // isEncrypted is asked with the failed open's result, 0 or below, and must answer false
        // for it.
        QVERIFY(!isEncrypted(h));
        // Without this wait the counts below could be 0 merely because the server had not yet
        // handled the connection.
        QVERIFY(srv.waitForConnectionsToEnd());
        QCOMPARE(srv.openCount(), 0);
        QVERIFY(srv.received().isEmpty());
    }

    // Plain TCP when the settings say so: it works, and says it is not encrypted.
    void plainWhenSettingsSaySo()
    {
        TestEnvironment env;
        ScriptedServer srv;
        srv.writeConnectorSettings(env.folder());
        // Confirms that the settings ask for plain TCP by the word None, so the test does not pass
        // on a missing entry.
        QCOMPARE(
            readProfileString(env.path(QStringLiteral("drangur.ini")), Section, QStringLiteral("Encryption")),
            QStringLiteral("None"));
        QVERIFY(srv.script(LoginRule));
        const int16_t h = openService();
        QVERIFY2(h > 0, qPrintable(connectorMessage()));
        QVERIFY(!isEncrypted(h));
        QCOMPARE(login(h), QStringList{QStringLiteral("312;Prufa Prófdóttir;")});
        close(h);
    }

    // Settings that do not ask for plain TCP in so many words never get it:
    // an empty Encryption means TLS (and a plain server then fails the
    // handshake); an unknown value or an unreadable CA file stops the open
    // before anything is sent.
    void settingsThatDoNotGivePlainText_data()
    {
        QTest::addColumn<QString>("encryption");
        QTest::addColumn<QString>("caFile");
        QTest::addColumn<QString>("message");
        // The port is known only once the server runs, so %1 holds its place until the comparison.
        QTest::newRow("Encryption left empty")
            << QString() << QString()
            << QStringLiteral("Dulkóðuð tenging við miðlara 127.0.0.1 (port %1) mistókst");
        QTest::newRow("unknown value") << QStringLiteral("Nei") << QString()
                                       << QStringLiteral("Óþekkt dulkóðun í drangur.ini: Encryption=Nei");
        QTest::newRow("missing CA file")
            << QStringLiteral("tls") << QStringLiteral("engin.pem")
            << QStringLiteral("CAFile í drangur.ini er ekki læsileg skilríkjaskrá: engin.pem");
        // The settings file itself serves as a file that can be read but holds no certificate.
        // "TLS" here and "tls" above must both be accepted, or the message would be about
        // Encryption.
        QTest::newRow("CA file without certificates")
            << QStringLiteral("TLS") << QStringLiteral("drangur.ini")
            << QStringLiteral("CAFile í drangur.ini er ekki læsileg skilríkjaskrá: drangur.ini");
    }

    void settingsThatDoNotGivePlainText()
    {
        QFETCH(QString, encryption);
        QFETCH(QString, caFile);
        QFETCH(QString, message);
        TestEnvironment env;
        ScriptedServer srv;
        srv.writeConnectorSettings(env.folder());
        const QString ini = env.path(QStringLiteral("drangur.ini"));
        // The server has no certificate, so its settings say None; this write replaces that, in
        // the first row with an empty value.
        QVERIFY(writeProfileString(ini, Section, QStringLiteral("Encryption"), encryption));
        if (!caFile.isEmpty())
            QVERIFY(writeProfileString(ini, Section, QStringLiteral("CAFile"), caFile));
        QVERIFY(srv.script(LoginRule));

        QVERIFY(openService() <= 0);
        // Only the message with %1 gets the port; arg() on a text without a place marker would log
        // a warning.
        QCOMPARE(connectorMessage(), message.contains(QLatin1String("%1")) ? message.arg(srv.port()) : message);
        QVERIFY(srv.waitForConnectionsToEnd());
        QCOMPARE(srv.openCount(), 0);
    }

    // The stand-in program serves TLS with the certificate on its command line.
    void standinProgramServesTls()
    {
        TestEnvironment env;
        TestCertificates certs(env.path(QStringLiteral("tls")));
        QVERIFY2(certs.ok(), qPrintable(certs.error()));
        const QString scenario = env.path(QStringLiteral("s.txt"));
        QVERIFY(writeTextFile(scenario, LoginRule.toUtf8()));
        const quint16 port = freeLoopbackPort();
        QVERIFY(port > 0);

        QProcess standin;
        standin.start(standinProgram(),
                      {QStringLiteral("--scenario"), scenario, QStringLiteral("--listen"),
                       QString::number(port), QStringLiteral("--cert"), certs.server().certificateFile,
                       QStringLiteral("--key"), certs.server().keyFile});
        // The program's first output is the sign to go on; opening right after start() could come
        // before it listens.
        QVERIFY(standin.waitForReadyRead(10000));
        QVERIFY(standin.readAll().contains("(TLS)"));

        const QString ini = env.path(QStringLiteral("drangur.ini"));
        writeProfileString(ini, Section, QStringLiteral("Server"), QStringLiteral("127.0.0.1"));
        // The port is stored under the service name that openService() asks for.
        writeProfileString(ini, Section, QStringLiteral("RBkorvale"), QString::number(port));
        writeProfileString(ini, Section, QStringLiteral("CAFile"),
                           QStringLiteral("tls/ca.pem")); // relative to the file
        const int16_t h = openService();
        QVERIFY2(h > 0, qPrintable(connectorMessage()));
        QVERIFY(isEncrypted(h));
        QCOMPARE(login(h), QStringList{QStringLiteral("312;Prufa Prófdóttir;")});
        close(h);
        standin.terminate();
        // The first program must have ended before the next one is given the same port.
        QVERIFY(standin.waitForFinished(5000));

        // Half a certificate is refused at once.
        QProcess half;
        half.start(standin.program(),
                   {QStringLiteral("--scenario"), scenario, QStringLiteral("--listen"), QString::number(port),
                    QStringLiteral("--cert"), certs.server().certificateFile});
        // A program that started serving in spite of the missing key would not end by itself, and
        // the wait would fail after ten seconds.
        QVERIFY(half.waitForFinished(10000));
        QCOMPARE(half.exitCode(), 2);
    }
};

// Runs the tests with a QCoreApplication, which gives sockets and processes their event handling
// without needing a display.
QTEST_GUILESS_MAIN(TestTls)
#include "tst_tls.moc"
