#include "standin/scenario.h"
#include "standin/server.h"
#include "support/testenv.h"

#include <QProcess>
#include <QRegularExpression>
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
    // unanswered requests marked, and they get the unanswered error code;
    // each open and close is logged with its time, service, user and port.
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
        const QStringList lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        const QString connection = QStringLiteral("^%1\t\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}\tPortServer\tGestir\t%2$");
        QVERIFY2(QRegularExpression(connection.arg(QStringLiteral("open")).arg(port)).match(lines[0]).hasMatch(),
                 qPrintable(lines[0]));
        QCOMPARE(lines.mid(1, 2),
                 (QStringList{QStringLiteral("777\tRBkorvale\t1"), QStringLiteral("778\ta\\tb;\t40\tUNANSWERED")}));
        QVERIFY2(QRegularExpression(connection.arg(QStringLiteral("close")).arg(port)).match(lines[3]).hasMatch(),
                 qPrintable(lines[3]));
    }

    // A rule that a later rule for the same request always beats is named;
    // rules a later one only partly covers are not.
    void shadowedRules_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QStringList>("shadowed");

        QTest::newRow("catch-all after a specific rule")
            << QStringLiteral("request 664 \"\"\n row a\nrequest 664 any\n row b\n")
            << QStringList{QStringLiteral("line 1: request 664 \"\" is never used: line 3 answers first")};
        QTest::newRow("same exact text twice")
            << QStringLiteral("request 1 \"x;\"\nrequest 2 \"x;\"\nrequest 1 \"x;\"\n")
            << QStringList{QStringLiteral("line 1: request 1 \"x;\" is never used: line 3 answers first")};
        QTest::newRow("pattern covering an exact text")
            << QStringLiteral("request 111 \"gudrun;leyni;\"\nrequest 111 match ^gudrun;\n")
            << QStringList{QStringLiteral("line 1: request 111 \"gudrun;leyni;\" is never used: line 2 answers first")};
        QTest::newRow("open of any service after one service")
            << QStringLiteral("open RBkorvale\n reply 5\nopen any\n reply 6\n")
            << QStringList{QStringLiteral("line 1: open RBkorvale any is never used: line 3 answers first")};
        QTest::newRow("specific after catch-all: both answer") << QStringLiteral("request 664 any\nrequest 664 \"\"\n")
                                                             << QStringList();
        QTest::newRow("pattern not covering the text")
            << QStringLiteral("request 111 \"jon;\"\nrequest 111 match ^gudrun;\n") << QStringList();
        QTest::newRow("other request numbers") << QStringLiteral("request 1 any\nrequest 2 any\n") << QStringList();
    }

    void shadowedRules()
    {
        QFETCH(QString, scenario);
        QFETCH(QStringList, shadowed);
        standin::Scenario s;
        QVERIFY(s.parse(scenario));
        QCOMPARE(s.shadowedRules(), shadowed);
    }

    // The program's --check: names the shadowed rule with its file and
    // line, and fails; a clean scenario passes.
    void standinCheck()
    {
        TestEnvironment env;
        const QString bad = env.path(QStringLiteral("bad.txt"));
        const QString good = env.path(QStringLiteral("good.txt"));
        for (const auto& [path, text] : {std::pair{bad, QByteArray("request 445 \";\"\n  row 3;\n\nrequest 445 any\n  row 0;\n")},
                                          std::pair{good, QByteArray("request 445 any\n  row 0;\n")}}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        const QString exe = qEnvironmentVariable("KORVALE_BUILD_DIR") + QStringLiteral("/standin/korvale-standin");
        QProcess check;
        check.start(exe, {QStringLiteral("--check"), bad});
        QVERIFY(check.waitForFinished(10000));
        QCOMPARE(check.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(check.readAllStandardOutput()),
                 bad + QStringLiteral(":1: request 445 \";\" is never used: ") + bad + QStringLiteral(":4 answers first\n"));
        check.start(exe, {QStringLiteral("--check"), good});
        QVERIFY(check.waitForFinished(10000));
        QCOMPARE(check.exitCode(), 0);
        QVERIFY(check.readAllStandardOutput().isEmpty());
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
