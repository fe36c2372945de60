#include "standin/scenario.h"
#include "standin/server.h"
#include "support/testenv.h"

#include <QProcess>
#include <QTest>

#include "connector/codepage.h"
#include "connector/connector.h"
#include "connector/profile.h"

#include <cstring>

class TestScenario : public QObject {
    Q_OBJECT
private slots:
    void sequenceAnswersInTurnAndRepeatsTheLast()
    {
        standin::Scenario s;
        QVERIFY(s.parse(QStringLiteral("request 501 any\n"
                                       "  status 0\n"
                                       "then\n"
                                       "  error 239\n")));
        QCOMPARE(s.answerRequest(501, QString())->villukodi, QByteArray("0"));
        QCOMPARE(s.answerRequest(501, QString())->villukodi, QByteArray("239"));
        QCOMPARE(s.answerRequest(501, QString())->villukodi, QByteArray("239"));
        QVERIFY(!s.answerRequest(502, QString()));
    }

    void patternExactAndLaterRuleWins()
    {
        standin::Scenario s;
        QVERIFY(s.parse(QStringLiteral("request 111 match ^gudrun;\n row pattern\n"
                                       "request 111 \"gudrun;leyni;\"\n row exact\n"
                                       "request 113 any\n row first\n")));
        QVERIFY(s.parse(QStringLiteral("request 113 any\n row second\n")));
        QCOMPARE(s.answerRequest(111, QStringLiteral("gudrun;leyni;"))->rows, QStringList{QStringLiteral("exact")});
        QCOMPARE(s.answerRequest(111, QStringLiteral("gudrun;annad;"))->rows, QStringList{QStringLiteral("pattern")});
        QVERIFY(!s.answerRequest(111, QStringLiteral("jon;leyni;")));
        QCOMPARE(s.answerRequest(113, QString())->rows, QStringList{QStringLiteral("second")});
    }

    void rowsKeepTheirBlanksAndGeneratedRowsCount()
    {
        standin::Scenario s;
        QVERIFY(s.parse(QStringLiteral("request 1 any\n row  padded ;x\n row\n rows 3 n{n};\n")));
        QCOMPARE(s.answerRequest(1, QString())->rows,
                 (QStringList{QStringLiteral(" padded ;x"), QString(), QStringLiteral("n1;"), QStringLiteral("n2;"),
                              QStringLiteral("n3;")}));
    }

    void syntaxErrorsNameTheLineAndAddNothing()
    {
        standin::Scenario s;
        QString error;
        QVERIFY(!s.parse(QStringLiteral("request 1 any\n row a\nbogus 3\n"), &error));
        QCOMPARE(error, QStringLiteral("line 3: unknown keyword 'bogus'"));
        QVERIFY(!s.answerRequest(1, QString()));
        QVERIFY(!s.parse(QStringLiteral("row a\n"), &error));
        QVERIFY(!s.parse(QStringLiteral("request x any\n"), &error));
        QVERIFY(!s.parse(QStringLiteral("request 1 \"open\n"), &error));
        QVERIFY(!s.parse(QStringLiteral("request 1 match (\n"), &error));
        // A count that would exhaust the memory is refused before any row is made.
        QVERIFY(!s.parse(QStringLiteral("request 1 any\n rows 200000000 x\n"), &error));
        QCOMPARE(error, QStringLiteral("line 2: rows 200000000 is more than 10000000"));
        QVERIFY(!s.parse(QStringLiteral("request 1 any\n\n rows 10000001 x\n"), &error));
        QCOMPARE(error, QStringLiteral("line 3: rows 10000001 is more than 10000000"));
        QVERIFY(!s.answerRequest(1, QString()));
    }

    // The stand-in program itself: its request log has one line per request,
    // unanswered requests marked, and they get the unanswered error code.
    void standinProgramLogsRequests()
    {
        TestEnvironment env;
        const QString scenario = env.path(QStringLiteral("s.txt"));
        QFile f(scenario);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("# sample\nrequest 777 \"RBkorvale\"\n  row 5000\n");
        f.close();

        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();

        QProcess standin;
        const QString exe = qEnvironmentVariable("KORVALE_BUILD_DIR") + QStringLiteral("/standin/korvale-standin");
        standin.start(exe, {QStringLiteral("--scenario"), scenario, QStringLiteral("--listen"), QString::number(port),
                            QStringLiteral("--log"), env.path(QStringLiteral("requests.log"))});
        QVERIFY(standin.waitForReadyRead(10000));

        const QString ini = env.path(QStringLiteral("drangur.ini"));
        connector::writeProfileString(ini, QStringLiteral("Socket Drangur"), QStringLiteral("Server"), QStringLiteral("127.0.0.1"));
        connector::writeProfileString(ini, QStringLiteral("Socket Drangur"), QStringLiteral("PortServer"), QString::number(port));
        connector::writeProfileString(ini, QStringLiteral("Socket Drangur"), QStringLiteral("Encryption"), QStringLiteral("None"));
        char reply[10];
        char st[connector::StatusRecordSize];
        const int16_t h = connector::opnaFR(0, "PortServer", "Gestir", reply, sizeof reply, st);
        QVERIFY(h > 0);
        QVERIFY(connector::beidniFR(h, 777, "RBkorvale", 9, 1, st) > 0);
        QVERIFY(connector::beidniFR(h, 778, "a\tb;", 4, 40, st) > 0);
        QCOMPARE(QByteArray(st + 2, 8), QByteArray("9997    "));
        connector::lokaFR(h, st);
        standin.terminate();
        standin.waitForFinished(5000);

        QFile log(env.path(QStringLiteral("requests.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(log.readAll()),
                 QStringLiteral("777\tRBkorvale\t1\n778\ta\\tb;\t40\tUNANSWERED\n"));
    }

    // The sample scenario shipped for the run command must always parse.
    void sampleScenarioParses()
    {
        const QDir dir(qEnvironmentVariable("KORVALE_SOURCE_DIR") + QStringLiteral("/standin/sample"));
        const QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files);
        QVERIFY(!files.isEmpty());
        for (const QString& f : files) {
            standin::Scenario s;
            QString error;
            QVERIFY2(s.load(dir.filePath(f), &error), qPrintable(error));
        }
    }
};

QTEST_GUILESS_MAIN(TestScenario)
#include "tst_scenario.moc"
