#include "connector/codepage.h"
#include "connector/connector.h"
#include "connector/profile.h"
#include "support/misbehavingserver.h"
#include "support/samplestartup.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"

#include <QElapsedTimer>
#include <QTest>

#include <cstring>

using namespace connector;
using Fault = MisbehavingServer::Fault;

namespace {

const QString Section = QStringLiteral("Socket Drangur");

// A server that misbehaves on request 10 and answers the rest from its script.
struct HostileFixture {
    explicit HostileFixture(const QList<std::pair<QString, QString>>& settings = {}, int timeoutSeconds = 5)
    {
        hostile.writeConnectorSettings(env.folder(), {QStringLiteral("RBkorvale")}, timeoutSeconds);
        for (const auto& [key, value] : settings)
            writeProfileString(env.path(QStringLiteral("drangur.ini")), Section, key, value);
    }
    TestEnvironment env;
    ScriptedServer scripted;
    MisbehavingServer hostile{scripted};
};

int16_t open()
{
    char reply[10];
    char status[StatusRecordSize];
    std::memset(status, ' ', sizeof status);
    return opnaFR(0, "RBkorvale", "Gestir", reply, sizeof reply, status);
}

int16_t request(int16_t h, int number, int batch = 40)
{
    char status[StatusRecordSize];
    std::memset(status, ' ', sizeof status);
    return beidniFR(h, number, "", 0, batch, status);
}

void close(int16_t h)
{
    char status[StatusRecordSize];
    std::memset(status, ' ', sizeof status);
    lokaFR(h, status);
}

// Reads rows until the reader stops; returns how many and what it said last.
std::pair<qint64, int16_t> readThrough(int16_t h, QString* last = nullptr)
{
    char row[256];
    qint64 n = 0;
    int16_t result = 0;
    while ((result = lesaFR(h, row, sizeof row)) == 0) {
        ++n;
        if (last)
            *last = fromCodePage(row, qsizetype(strnlen(row, sizeof row)));
    }
    return {n, result};
}

} // namespace

class TestLimits : public QObject {
    Q_OBJECT
private slots:
    // A reply gets MaxRows rows and not one more: a reply of exactly that
    // many ends normally, a flood fails at the next row and the connection
    // is closed, saying why on every later call.
    void rowsOfOneReply_data()
    {
        QTest::addColumn<bool>("flood");
        QTest::addColumn<int>("batch");
        QTest::addColumn<qint64>("rows");
        QTest::addColumn<int>("end");
        QTest::newRow("exactly the limit") << false << 40 << qint64(1000) << 1;
        QTest::newRow("flood, batches of 40") << true << 40 << qint64(1000) << -1;
        QTest::newRow("flood, batches of 7") << true << 7 << qint64(1000) << -1;
        QTest::newRow("flood, one row a batch") << true << 1 << qint64(1000) << -1;
    }

    void rowsOfOneReply()
    {
        QFETCH(bool, flood);
        QFETCH(int, batch);
        QFETCH(qint64, rows);
        QFETCH(int, end);
        HostileFixture fx({{QStringLiteral("MaxRows"), QStringLiteral("1000")}});
        QVERIFY(fx.scripted.script(QStringLiteral("request 10 any\n rows 1000 {n};00;Röð {n}\n"
                                                  "request 11 any\n row eina\n")));
        if (flood)
            fx.hostile.misbehave(10, Fault::FloodRows);
        const int16_t h = open();
        QVERIFY2(h > 0, qPrintable(connectorMessage()));
        QVERIFY(request(h, 10, batch) > 0);
        QString last;
        const auto [n, result] = readThrough(h, &last);
        QCOMPARE(n, rows);
        QCOMPARE(int(result), end);
        QCOMPARE(last, MisbehavingServer::floodRow(1000));
        const int before = int(fx.scripted.received().size());
        if (end == 1) {
            QVERIFY(request(h, 11) > 0); // the connection goes on
        } else {
            const QString why = QStringLiteral("Svar miðlara of langt (fleiri en 1000 raðir).");
            QCOMPARE(connectorMessage(), why);
            QCOMPARE(int(request(h, 11)), 0);
            QCOMPARE(connectorMessage(), why);
            QCOMPARE(int(fx.scripted.received().size()), before);
        }
        close(h);
    }

    // A batch that is not the last may hold no rows: the rows of the later
    // batches are read all the same, in order, and the reply ends at the
    // last batch, with the next request answered on the same connection.
    void emptyBatchesInsideAReply_data()
    {
        QTest::addColumn<QList<QList<QByteArray>>>("batches");
        QTest::addColumn<QStringList>("rows");
        const QStringList abc{"a;1;", "b;2;", "c;3;"};
        QTest::newRow("rows, empty, last rows") << QList<QList<QByteArray>>{{"a;1;", "b;2;"}, {}, {"c;3;"}} << abc;
        QTest::newRow("empty first") << QList<QList<QByteArray>>{{}, {"a;1;"}, {"b;2;", "c;3;"}} << abc;
        QTest::newRow("several empty in a row")
            << QList<QList<QByteArray>>{{"a;1;"}, {}, {}, {}, {"b;2;"}, {}, {"c;3;"}} << abc;
        QTest::newRow("empty last") << QList<QList<QByteArray>>{{"a;1;", "b;2;", "c;3;"}, {}} << abc;
        QTest::newRow("nothing but empty") << QList<QList<QByteArray>>{{}, {}, {}} << QStringList();
        QList<QList<QByteArray>> apart{{"a;1;"}};
        apart += QList<QList<QByteArray>>(2000);
        apart += QList<QList<QByteArray>>{{"b;2;"}};
        apart += QList<QList<QByteArray>>(2000);
        apart += QList<QList<QByteArray>>{{"c;3;"}, {}};
        QTest::newRow("thousands empty between rows") << apart << abc;
    }

    void emptyBatchesInsideAReply()
    {
        QFETCH(QList<QList<QByteArray>>, batches);
        QFETCH(QStringList, rows);
        HostileFixture fx;
        QVERIFY(fx.scripted.script(QStringLiteral("request 11 any\n row eina\n")));
        fx.hostile.answerInBatches(10, batches);
        const int16_t h = open();
        QVERIFY2(h > 0, qPrintable(connectorMessage()));
        QVERIFY(request(h, 10) > 0);
        char row[256];
        QStringList got;
        int16_t result = 0;
        while ((result = lesaFR(h, row, sizeof row)) == 0)
            got << fromCodePage(row, qsizetype(strnlen(row, sizeof row)));
        QCOMPARE(got, rows);
        QCOMPARE(int(result), 1);
        QVERIFY(request(h, 11) > 0);
        QCOMPARE(lesaFR(h, row, sizeof row), int16_t(0));
        QCOMPARE(QByteArray(row), QByteArray("eina"));
        QCOMPARE(lesaFR(h, row, sizeof row), int16_t(1));
        close(h);
    }

    // Batches of no rows without end hold the reader one wait and no more,
    // from the reply's start or after its last row, and end it with the
    // timeout's text, as a server that sends nothing does; the reply's own
    // time (a minute here) is far off. The row limit is out of reach.
    void endlessEmptyBatches_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<qint64>("rows");
        QTest::newRow("from the start") << int(Fault::EmptyBatches) << qint64(0);
        QTest::newRow("after rows") << int(Fault::RowsThenEmptyBatches) << qint64(3);
    }

    void endlessEmptyBatches()
    {
        QFETCH(int, fault);
        QFETCH(qint64, rows);
        HostileFixture fx({{QStringLiteral("ReplyTimeout"), QStringLiteral("60")},
                           {QStringLiteral("MaxRows"), QStringLiteral("100000000")}},
                          3);
        QVERIFY(fx.scripted.script(QStringLiteral("request 11 any\n row eina\n")));
        fx.hostile.misbehave(10, Fault(fault));
        const int16_t h = open();
        QVERIFY2(h > 0, qPrintable(connectorMessage()));
        QElapsedTimer t;
        t.start();
        QVERIFY(request(h, 10) > 0);
        QString last;
        const auto [n, result] = readThrough(h, &last);
        // Generous for a run under the sanitizers on a busy machine.
        QVERIFY2(t.elapsed() < 30000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(n, rows);
        if (rows > 0)
            QCOMPARE(last, MisbehavingServer::floodRow(rows));
        QCOMPARE(int(result), -1);
        const QString why = QStringLiteral("Miðlari svaraði ekki innan tímamarka");
        QCOMPARE(connectorMessage(), why);
        QCOMPARE(int(request(h, 11)), 0);
        QCOMPARE(connectorMessage(), why);
        close(h);
    }

    // Once a reply has brought a row, each batch of none that follows counts
    // toward MaxRows as a row does: a row now and then between floods of
    // empty batches ends the reply at the limit, not at its time.
    void emptyBatchesCountTowardTheLimit()
    {
        HostileFixture fx({{QStringLiteral("MaxRows"), QStringLiteral("1000")}});
        fx.hostile.misbehave(10, Fault::SparseRows);
        const int16_t h = open();
        QVERIFY2(h > 0, qPrintable(connectorMessage()));
        QVERIFY(request(h, 10) > 0);
        QString last;
        const auto [n, result] = readThrough(h, &last);
        // The first row, then 999 empty batches; the next row is one past.
        QCOMPARE(n, qint64(1));
        QCOMPARE(last, MisbehavingServer::floodRow(1));
        QCOMPARE(int(result), -1);
        QCOMPARE(connectorMessage(), QStringLiteral("Svar miðlara of langt (fleiri en 1000 raðir)."));
        close(h);
    }

    // A reply that keeps coming fails once it has taken ReplyTimeout, even
    // though every batch comes well within the timeout of one wait: rows
    // without end, or batches of no rows without end.
    void replyTakingTooLong_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("rows") << int(Fault::FloodRows);
        QTest::newRow("empty batches") << int(Fault::EmptyBatches);
    }

    void replyTakingTooLong()
    {
        QFETCH(int, fault);
        HostileFixture fx({{QStringLiteral("ReplyTimeout"), QStringLiteral("3")},
                           {QStringLiteral("MaxRows"), QStringLiteral("100000000")}});
        fx.hostile.misbehave(10, Fault(fault));
        const int16_t h = open();
        QVERIFY(h > 0);
        QElapsedTimer t;
        t.start();
        QVERIFY(request(h, 10) > 0);
        const auto [n, result] = readThrough(h);
        QCOMPARE(int(result), -1);
        QVERIFY2(t.elapsed() >= 2900 && t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(n > 0, Fault(fault) == Fault::FloodRows);
        QCOMPARE(connectorMessage(), QStringLiteral("Svar miðlara tók of langan tíma (lengur en 3 sek.)."));
        close(h);
    }

    // A batch the server never finishes, and one whose row runs past its end.
    void brokenBatches_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("stops mid-row")
            << int(Fault::StopMidRow) << QStringLiteral("Miðlari svaraði ekki innan tímamarka");
        QTest::newRow("length past the data")
            << int(Fault::LengthPastData) << QStringLiteral("Ógilt svar frá miðlara");
    }

    void brokenBatches()
    {
        QFETCH(int, fault);
        QFETCH(QString, message);
        HostileFixture fx({}, 2);
        fx.hostile.misbehave(10, Fault(fault));
        const int16_t h = open();
        QVERIFY(h > 0);
        QVERIFY(request(h, 10) > 0);
        QElapsedTimer t;
        t.start();
        const auto [n, result] = readThrough(h);
        QCOMPARE(n, qint64(0));
        QCOMPARE(int(result), -1);
        QVERIFY2(t.elapsed() < 8000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(connectorMessage(), message);
        close(h);
    }

    // Closing while the server still pours out a reply keeps to the close's
    // own two seconds.
    void closeWhileFlooded()
    {
        HostileFixture fx;
        fx.hostile.misbehave(10, Fault::FloodRows);
        const int16_t h = open();
        QVERIFY(h > 0);
        QVERIFY(request(h, 10) > 0);
        char row[256];
        QCOMPARE(lesaFR(h, row, sizeof row), int16_t(0));
        QElapsedTimer t;
        t.start();
        close(h);
        QVERIFY2(t.elapsed() < 4000, qPrintable(QString::number(t.elapsed())));
    }

    // A caller that stops reading a flood and lets the program run does not
    // take the rest in: the connector holds little beyond the batch it reads,
    // and the server is held back by the network. The next request skips
    // what came of the flood and gets its own answer.
    void unreadFloodStaysOutside()
    {
        HostileFixture fx;
        QVERIFY(fx.scripted.script(QStringLiteral("request 11 any\n row eina\n")));
        fx.hostile.misbehave(10, Fault::FloodRows);
        const int16_t h = open();
        QVERIFY(h > 0);
        QVERIFY(request(h, 10, 1000) > 0);
        char row[256];
        QCOMPARE(lesaFR(h, row, sizeof row), int16_t(0));
        // The flood comes to a stop once the buffers on the way are full. A
        // row is some 20 bytes on the wire: an unbounded reader would never
        // stop taking them in.
        QElapsedTimer t;
        t.start();
        qint64 sent = fx.hostile.floodRowsSent();
        for (;;) {
            // A flood that stops sends nothing more: no event marks it, so
            // the count is read again after a while.
            QTest::qWait(250);
            const qint64 before = sent;
            sent = fx.hostile.floodRowsSent();
            if (sent - before < 1000)
                break;
            QVERIFY2(t.elapsed() < 15000, qPrintable(QStringLiteral("still flooding: %1 rows").arg(sent)));
        }
        QVERIFY2(sent < 2000000, qPrintable(QString::number(sent)));
        QVERIFY(request(h, 11) > 0);
        QCOMPARE(lesaFR(h, row, sizeof row), int16_t(0));
        QCOMPARE(QByteArray(row), QByteArray("eina"));
        close(h);
    }

    // Settings that are no sane number: not a number, not finite or not
    // above 0 is the default; any other value is kept within bounds.
    void numberSettings_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("1e10") << "1e10" << 3600.0;
        QTest::newRow("inf") << "inf" << 30.0;
        QTest::newRow("nan") << "nan" << 30.0;
        QTest::newRow("-5") << "-5" << 30.0;
        QTest::newRow("0") << "0" << 30.0;
        QTest::newRow("abc") << "abc" << 30.0;
        QTest::newRow("empty") << "" << 30.0;
        QTest::newRow("0.0001") << "0.0001" << 1.0;
        QTest::newRow("decimal comma") << "2,5" << 2.5;
        QTest::newRow("blanks") << " 45 " << 45.0;
    }

    void numberSettings()
    {
        QFETCH(QString, value);
        QFETCH(double, expected);
        QCOMPARE(numberSetting(value, 30, 1, 3600), expected);
    }

    // The connection waits the clamped time, whatever the file says: a
    // request answered after 1.5 seconds comes through, unless the timeout
    // was clamped to 1 second; none of them turns into a wait of a moment.
    void timeoutValuesOnTheWire_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("waitsAtLeast");
        QTest::addColumn<int>("waitsLessThan"); // 0: the request is answered
        QTest::newRow("1e10") << "1e10" << 1500 << 1400 << 0;
        QTest::newRow("inf") << "inf" << 1500 << 1400 << 0;
        QTest::newRow("-5") << "-5" << 1500 << 1400 << 0;
        QTest::newRow("abc") << "abc" << 1500 << 1400 << 0;
        QTest::newRow("0.0001") << "0.0001" << 4000 << 900 << 3500;
    }

    void timeoutValuesOnTheWire()
    {
        QFETCH(QString, value);
        QFETCH(int, delay);
        QFETCH(int, waitsAtLeast);
        QFETCH(int, waitsLessThan);
        TestEnvironment env;
        ScriptedServer server;
        server.writeConnectorSettings(env.folder());
        QVERIFY(writeProfileString(env.path(QStringLiteral("drangur.ini")), Section,
                                   QStringLiteral("Timeout"), value));
        QVERIFY(server.script(QStringLiteral("request 42 any\n delay %1\n").arg(delay)));
        const int16_t h = open();
        QVERIFY2(h > 0, qPrintable(connectorMessage()));
        QElapsedTimer t;
        t.start();
        const bool answered = request(h, 42) > 0;
        const qint64 waited = t.elapsed();
        QCOMPARE(answered, waitsLessThan == 0);
        QVERIFY2(waited >= waitsAtLeast, qPrintable(QString::number(waited)));
        if (waitsLessThan > 0)
            QVERIFY2(waited < waitsLessThan, qPrintable(QString::number(waited)));
        close(h);
    }
};

QTEST_GUILESS_MAIN(TestLimits)
#include "tst_limits.moc"
