#include "forms/openers.h"

#include <QTest>

using namespace forms;

class TestOpeners : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { clearOpeners(); }

    // A routine's opener gets the caller's arguments, and counts as filled
    // for the command that enables itself by it.
    void argumentsReachTheOpener()
    {
        QString land;
        QString part;
        int code = 0;
        QVERIFY(!hasOpener(QStringLiteral("OpnaX")));
        QVERIFY((!openWindowWith<QString, QString, int>(QStringLiteral("OpnaX"), QStringLiteral("100345"),
                                                        QStringLiteral("01"), 422)));
        setOpenerWith<QString, QString, int>(QStringLiteral("OpnaX"), [&](QString l, QString p, int c) {
            land = l;
            part = p;
            code = c;
        });
        QVERIFY(hasOpener(QStringLiteral("OpnaX")));
        QVERIFY((openWindowWith<QString, QString, int>(QStringLiteral("OpnaX"), QStringLiteral("100345"),
                                                       QStringLiteral("01"), 422)));
        QCOMPARE(land, QStringLiteral("100345"));
        QCOMPARE(part, QStringLiteral("01"));
        QCOMPARE(code, 422);
    }

    // A call with other argument types than the filler declared must not run
    // the opener with garbage; it reports that nothing was opened.
    void mismatchedTypesRunNothing()
    {
        int calls = 0;
        setOpenerWith<QString, int>(QStringLiteral("OpnaY"), [&](QString, int) { ++calls; });
        QVERIFY((!openWindowWith<QString, QString>(QStringLiteral("OpnaY"), QString(), QString())));
        QVERIFY(!openWindow(QStringLiteral("OpnaY")));
        QCOMPARE(calls, 0);
        setOpenerWith<QString, int>(QStringLiteral("OpnaY"), {});
        QVERIFY(!hasOpener(QStringLiteral("OpnaY")));
    }
};

QTEST_GUILESS_MAIN(TestOpeners)
#include "tst_openers.moc"
