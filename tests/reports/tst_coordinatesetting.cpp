/*
 * Tests the removal of a name's coordinate setting by reports::EydaHnitasetninguHeitis, which
 * sends request 416 and returns whether the removal succeeded. One table drives one test: each row
 * gives the development flag, the name number and the scripted answer, and then the expected
 * result, requests and message texts.
 */
#include "core/user.h"
#include "reports/coordinatesetting.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"

#include <QTest>

using reports::EydaHnitasetninguHeitis;

class TestCoordinateSetting : public QObject {
    Q_OBJECT
private slots:
    // The name number goes as it is; a refusal is said after the server's
    // own message, and the development server is never asked.
    void removal_data()
    {
        QTest::addColumn<bool>("throun");
        QTest::addColumn<QString>("numer");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("removed") << false << QStringLiteral("4011299") << QString(on(416).status(0)) << true
                                 << QStringList{QStringLiteral("416 4011299;")} << QStringList();
        // The request has two blanks after 416: one separates it from its parameter, the other
        // belongs to the untrimmed number.
        QTest::newRow("blanks kept") << false << QStringLiteral(" 40112 ") << QString(on(416).status(0))
                                     << true << QStringList{QStringLiteral("416  40112 ;")} << QStringList();
        QTest::newRow("empty number") << false << QString() << QString(on(416).status(0)) << true
                                      << QStringList{QStringLiteral("416 ;")} << QStringList();
        QTest::newRow("refused") << false << QStringLiteral("4011299") << QString(on(416).error(239)) << false
                                 << QStringList{QStringLiteral("416 4011299;")}
                                 << QStringList{QStringLiteral("sqlvilla 239"),
                                                QStringLiteral("Villa gat ekki eytt hnitasetningu")};
        // The scripted answer would be a success, so the false result comes from the flag alone.
        // This message ends in a blank, unlike the one for a refusal, and the comparison is exact.
        QTest::newRow("development server")
            << true << QStringLiteral("4011299") << QString(on(416).status(0)) << false << QStringList()
            << QStringList{QStringLiteral("Villa gat ekki eytt hnitasetningu ")};
    }
    void removal()
    {
        QFETCH(bool, throun);
        QFETCH(QString, numer);
        QFETCH(QString, answer);
        QFETCH(bool, removed);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, messages);
        WindowFixture fx(answer);
        // Set in every row, so that none inherits the flag from the row before.
        core::gbThrounarvel = throun;
        // One Ok for each expected message, queued before the call because the boxes are answered
        // while it runs.
        for (int i = 0; i < messages.size(); ++i)
            fx.answerer.pushClick(Ok);
        QCOMPARE(EydaHnitasetninguHeitis(numer), removed);
        QCOMPARE(fx.server.requestLines(), sent);
        // Checked only where a request is expected, as received() has no first entry otherwise.
        if (!sent.isEmpty())
            QCOMPARE(fx.server.received().at(0).batch, 1);
        QStringList shown;
        for (const DialogAnswerer::Shown& s : fx.answerer.shown())
            shown << s.text;
        QCOMPARE(shown, messages);
    }
};

QTEST_MAIN(TestCoordinateSetting)
#include "tst_coordinatesetting.moc"
