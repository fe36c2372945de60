#include "core/mainlink.h"
#include "core/request.h"
#include "core/transactions.h"
#include "forms/msgbox.h"
#include "support/dialoganswerer.h"
#include "support/recordinglink.h"
#include "support/serverfixture.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"

#include <QFile>
#include <QTest>

using namespace core;
using namespace forms;

namespace {

// A text of n characters that shows where each piece was cut.
QString sampleText(int n)
{
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzþæöð");
    QString t;
    t.reserve(n);
    for (int i = 0; i < n; ++i)
        t += letters.at(i % letters.size());
    return t;
}

QStringList requestTexts(const ScriptedServer& server, int number)
{
    QStringList out;
    for (const auto& r : server.received())
        if (r.number == number)
            out << r.text;
    return out;
}

} // namespace

class TestTransactions : public QObject {
    Q_OBJECT
private slots:
    // A begin while one is open sends nothing; the first commit closes it for
    // all. Each call picks its request from its own mode.
    void beginTwiceCommitOnce_data()
    {
        QTest::addColumn<int>("beginMode");
        QTest::addColumn<int>("commitMode");
        QTest::addColumn<QList<int>>("requests");
        QTest::newRow("mode 0") << 0 << 0 << QList<int>{501, 502};
        QTest::newRow("mode 1") << 1 << 1 << QList<int>{803, 804};
        QTest::newRow("begin 1, commit 0") << 1 << 0 << QList<int>{803, 502};
        QTest::newRow("other mode is 0") << 7 << 2 << QList<int>{501, 502};
    }

    void beginTwiceCommitOnce()
    {
        QFETCH(int, beginMode);
        QFETCH(int, commitMode);
        QFETCH(QList<int>, requests);
        ServerFixture fx;
        QVERIFY2(fx.client.isOpen(), qPrintable(fx.client.message()));
        QVERIFY(fx.server.script(
            QStringLiteral("request 501 \"\"\nrequest 502 \"\"\nrequest 803 \"\"\nrequest 804 \"\"\n")));

        QVERIFY(HefjaFaerslu(beginMode));
        QVERIFY(gbFaerslaOpin);
        QVERIFY(HefjaFaerslu(beginMode));
        QVERIFY(gbFaerslaOpin);
        QVERIFY(StadfestaFaerslu(commitMode));
        QVERIFY(!gbFaerslaOpin);
        QCOMPARE(fx.server.requestNumbers(), requests);
        for (const auto& r : fx.server.received())
            QCOMPARE(r.batch, 0);
    }

    // Commit and rollback close the transaction whether or not the server
    // took them; a refused begin leaves it closed.
    void outcomes_data()
    {
        QTest::addColumn<QString>("step"); // begin, commit, rollback
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<bool>("openAfter");
        QTest::newRow("begin accepted") << "begin"
                                        << "status 0" << true << true;
        QTest::newRow("begin refused") << "begin"
                                       << "error 239" << false << false;
        QTest::newRow("begin with a status") << "begin"
                                             << "status 1" << false << false;
        QTest::newRow("commit accepted") << "commit"
                                         << "status 0" << true << false;
        QTest::newRow("commit refused") << "commit"
                                        << "error 239" << false << false;
        QTest::newRow("rollback accepted") << "rollback"
                                           << "status 0" << true << false;
        QTest::newRow("rollback refused") << "rollback"
                                          << "error 239" << false << false;
    }

    void outcomes()
    {
        QFETCH(QString, step);
        QFETCH(QString, answer);
        QFETCH(bool, expected);
        QFETCH(bool, openAfter);
        const int number = step == QLatin1String("begin") ? 501 : step == QLatin1String("commit") ? 502 : 503;
        WindowFixture fx(answerTo(number, answer));
        if (answer.startsWith(QLatin1String("error")))
            fx.answerer.pushClick(Ok); // the sender's report
        gbFaerslaOpin = step != QLatin1String("begin");

        bool result = false;
        if (step == QLatin1String("begin"))
            result = HefjaFaerslu(0);
        else if (step == QLatin1String("commit"))
            result = StadfestaFaerslu(0);
        else
            result = HaettaVidFaerslu();
        QCOMPARE(result, expected);
        QCOMPARE(gbFaerslaOpin, openAfter);
        QCOMPARE(fx.server.requestLines(), QStringList{QString::number(number) + QLatin1Char(' ')});
        QCOMPARE(fx.answerer.unexpectedCount(), 0);
    }

    // The guard rolls back what it began when it goes, unless it was
    // committed, rolled back or handed on; a refused commit is rolled back
    // at once; a transaction already open when it began is not its own.
    void guard_data()
    {
        QTest::addColumn<bool>("alreadyOpen");
        QTest::addColumn<QString>("end"); // commit, refused commit, release or nothing
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<bool>("openAfter");
        QTest::newRow("left: rolled back") << false << "nothing" << QStringList{"803 ", "503 "} << false;
        QTest::newRow("committed") << false << "commit" << QStringList{"803 ", "804 "} << false;
        QTest::newRow("refused commit rolled back")
            << false << "refused commit" << QStringList{"803 ", "804 ", "503 "} << false;
        QTest::newRow("handed on") << false << "release" << QStringList{"803 "} << true;
        QTest::newRow("open before: not its own") << true << "nothing" << QStringList{} << true;
    }
    void guard()
    {
        QFETCH(bool, alreadyOpen);
        QFETCH(QString, end);
        QFETCH(QStringList, requests);
        QFETCH(bool, openAfter);
        WindowFixture fx(QStringLiteral("request 803 \"\"\nrequest 503 \"\"\n"));
        QVERIFY(fx.server.script(answerTo(804, end == QLatin1String("refused commit") ? QStringLiteral("error 239")
                                                                                      : QStringLiteral("status 0"))));
        if (end == QLatin1String("refused commit"))
            fx.answerer.pushClick(Ok); // the sender's report
        gbFaerslaOpin = alreadyOpen;
        {
            TransactionGuard faersla;
            QVERIFY(faersla.begin(1));
            if (end == QLatin1String("commit"))
                QVERIFY(faersla.commit(1));
            else if (end == QLatin1String("refused commit"))
                QVERIFY(!faersla.commit(1));
            else if (end == QLatin1String("release"))
                faersla.release();
        }
        QCOMPARE(fx.server.requestLines(), requests);
        QCOMPARE(gbFaerslaOpin, openAfter);
        QCOMPARE(fx.answerer.unexpectedCount(), 0);
        gbFaerslaOpin = false;
    }

    void databaseSwitch_data()
    {
        QTest::addColumn<int>("database");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("switched");
        QTest::addColumn<QString>("box"); // the switch's own message; empty: none
        QTest::newRow("result 0") << 1 << "status 0" << true << "";
        QTest::newRow("result 1 is success too") << 0 << "status 1" << true << "";
        QTest::newRow("result 5 fails")
            << 1 << "status 5" << false << "Villa: 5 ekki tókst að skipta á grunni, loka forriti";
        QTest::newRow("error 100 fails")
            << 1 << "error 100" << false << "Villa: 100 ekki tókst að skipta á grunni, loka forriti";
    }

    void databaseSwitch()
    {
        QFETCH(int, database);
        QFETCH(QString, answer);
        QFETCH(bool, switched);
        QFETCH(QString, box);
        WindowFixture fx(answerTo(109, answer));
        RecordingLink link;
        setMainWindowLink(&link);
        if (!box.isEmpty())
            fx.answerer.pushClick(Ok);
        gVirkurGrunnur = 1 - database;
        gSkrifheimild = 0;

        SkiptaUmGrunn(database);
        setMainWindowLink(nullptr);
        const auto got = fx.server.received();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].text, QString::number(database));
        QCOMPARE(got[0].batch, 0);
        QCOMPARE(gSkrifheimild, 1);
        QCOMPARE(gVirkurGrunnur, switched ? database : 1 - database);
        QCOMPARE(fx.answerer.shown().size(), box.isEmpty() ? 0 : 1);
        QCOMPARE(link.events.contains(QStringLiteral("close")), !box.isEmpty());
        if (!box.isEmpty()) {
            QCOMPARE(fx.answerer.shown()[0].text, box);
            QCOMPARE(fx.answerer.shown()[0].icon, 4);
            QCOMPARE(fx.answerer.shown()[0].title, applicationTitle());
            QCOMPARE(link.events.last(), QStringLiteral("close")); // after the message
        }
    }

    // Pieces of 250 characters, flagged 1 then 0; a text that fits is one
    // request closed by ";".
    void longText_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<bool>("bare");
        const QString t250 = sampleText(250), t251 = sampleText(251), t600 = sampleText(600);
        QTest::newRow("empty") << 0 << QStringList{QStringLiteral("1;0;;")} << false;
        QTest::newRow("250 in one") << 250 << QStringList{QStringLiteral("1;250;") + t250 + ';'} << false;
        QTest::newRow("251 in two") << 251
                                    << QStringList{QStringLiteral("1;250;") + t251.left(250),
                                                   QStringLiteral("0;1;") + t251.right(1)} << false;
        QTest::newRow("600 in three") << 600
                                      << QStringList{QStringLiteral("1;250;") + t600.left(250),
                                                     QStringLiteral("0;250;") + t600.mid(250, 250),
                                                     QStringLiteral("0;100;") + t600.right(100)} << false;
        // The caller's choice of a bare single send changes that send only.
        QTest::newRow("31 bare") << 31 << QStringList{QStringLiteral("1;31;") + sampleText(31)} << true;
        QTest::newRow("600 bare in three") << 600
                                           << QStringList{QStringLiteral("1;250;") + t600.left(250),
                                                          QStringLiteral("0;250;") + t600.mid(250, 250),
                                                          QStringLiteral("0;100;") + t600.right(100)}
                                           << true;
    }

    void longText()
    {
        QFETCH(int, length);
        QFETCH(QStringList, requests);
        QFETCH(bool, bare);
        ServerFixture fx;
        QVERIFY(fx.client.isOpen());
        QVERIFY(fx.server.script(answerTo(787, QStringLiteral("status 0"))));
        RecordingLink link(QStringLiteral("gamalt"));
        setMainWindowLink(&link);
        gAdgerdarleysisMinutur = 4;
        gbRakning = true;

        QVERIFY(skrifalangan(sampleText(length), bare ? StakaSending::AnSemikommu : StakaSending::MedSemikommu));
        setMainWindowLink(nullptr);
        QCOMPARE(requestTexts(fx.server, 787), requests);
        for (const auto& r : fx.server.received())
            QCOMPARE(r.batch, 0);
        // Straight to the connector: the panel and the idle count stay, the
        // idle timer is off around each piece only.
        QCOMPARE(link.text, QStringLiteral("gamalt"));
        QCOMPARE(gAdgerdarleysisMinutur, 4);
        QStringList toggles;
        for (int i = 0; i < requests.size(); ++i)
            toggles << QStringLiteral("idle off") << QStringLiteral("idle on");
        QCOMPARE(link.events, toggles);

        QFile f(traceFilePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString trace = QString::fromUtf8(f.readAll());
        QVERIFY(trace.startsWith(QStringLiteral("skrifalangan %1").arg(length)));
        QVERIFY(!trace.contains(QStringLiteral("Kalla á beiðni")));
        QCOMPARE(trace.count(QStringLiteral("\nsendi niður ")), requests.size() > 1 ? requests.size() : 0);
        if (requests.size() > 1)
            QVERIFY(trace.contains(QStringLiteral("\nsendi niður ") + requests.last()));
    }

    // The length is not a 16-bit count: a text past 32767 characters is
    // still cut into pieces of 250 with its true length.
    void veryLongText()
    {
        ServerFixture fx;
        QVERIFY(fx.client.isOpen());
        QVERIFY(fx.server.script(answerTo(787, QStringLiteral("status 0"))));
        const QString text = sampleText(33001);
        QVERIFY(skrifalangan(text));
        const QStringList got = requestTexts(fx.server, 787);
        QCOMPARE(got.size(), 133);
        QCOMPARE(got.first(), QStringLiteral("1;250;") + text.left(250));
        QCOMPARE(got.last(), QStringLiteral("0;1;") + text.right(1));
        QString joined;
        for (const QString& piece : got)
            joined += piece.section(QLatin1Char(';'), 2);
        QCOMPARE(joined, text);
    }

    // A refused piece stops the upload; the caller gets false and no message.
    void refusedPiece_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("sent");
        QTest::newRow("single refused") << 10 << "error 239" << 1;
        QTest::newRow("second of three refused") << 600 << "error 0\nthen\nerror 239\nthen\nerror 0" << 2;
        QTest::newRow("last of three refused") << 600 << "error 0\nthen\nerror 0\nthen\nerror 239" << 3;
    }

    void refusedPiece()
    {
        QFETCH(int, length);
        QFETCH(QString, answer);
        QFETCH(int, sent);
        WindowFixture fx(answerTo(787, answer));
        QVERIFY(!skrifalangan(sampleText(length)));
        QCOMPARE(requestTexts(fx.server, 787).size(), sent);
        QCOMPARE(fx.answerer.shown().size(), 0);
        QCOMPARE(beepCount(), 0);
        QCOMPARE(fx.env.endCount(), 0);
    }

    // The connector failing on a piece: an open transaction is rolled back,
    // the code field is shown as it stood after the failed piece, and the
    // program ends.
    void connectorFailure_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QList<int>>("requests");
        QTest::addColumn<QString>("box");
        QTest::newRow("single, transaction open")
            << 10 << "fail\nerror 7" << true << QList<int>{501, 787, 503} << "VILLA7       ";
        QTest::newRow("single, no transaction")
            << 10 << "fail" << false << QList<int>{787} << "VILLA0       ";
        QTest::newRow("second piece, transaction open")
            << 600 << "status 0\nthen\nfail\nerror 7" << true << QList<int>{501, 787, 787, 503}
            << " villa 7       ";
    }

    void connectorFailure()
    {
        QFETCH(int, length);
        QFETCH(QString, answer);
        QFETCH(bool, open);
        QFETCH(QList<int>, requests);
        QFETCH(QString, box);
        WindowFixture fx(answerTo(501, QStringLiteral("status 0")) +
                         answerTo(503, QStringLiteral("status 0")) + answerTo(787, answer));
        if (open)
            QVERIFY(HefjaFaerslu(0));
        fx.answerer.pushClick(Ok);

        QVERIFY(!skrifalangan(sampleText(length)));
        QCOMPARE(fx.server.requestNumbers(), requests);
        QVERIFY(!gbFaerslaOpin);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown()[0].title, QStringLiteral("Villuskilaboð"));
        QCOMPARE(fx.answerer.shown()[0].text, box);
        QCOMPARE(fx.answerer.shown()[0].icon, 1);
        QCOMPARE(fx.env.endCount(), 1);
    }

    // A dropped connection leaves the status record blank, so the message
    // carries no code of an earlier call.
    void droppedConnectionShowsABlankCode()
    {
        WindowFixture fx(answerTo(5, QStringLiteral("error 239")) + answerTo(787, QStringLiteral("drop")));
        fx.answerer.pushClick(Ok);
        fx.answerer.pushClick(Ok);
        QCOMPARE(KallaABeidni(5, QString(), 0), 239);
        QVERIFY(!skrifalangan(QStringLiteral("texti")));
        QCOMPARE(fx.answerer.shown().size(), 2);
        QCOMPARE(fx.answerer.shown()[1].text, QStringLiteral("VILLA") + QString(8, QLatin1Char(' ')));
        QCOMPARE(fx.env.endCount(), 1);
    }
};

QTEST_MAIN(TestTransactions)
#include "tst_transactions.moc"
