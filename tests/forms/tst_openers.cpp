#include "forms/openerkeys.h"

#include <QTest>

using namespace forms;

namespace {
// Keys of the test's own: the registry finds an opener by its key.
constexpr Opener<void(QString, QString, int)> OpnaX{"OpnaX"};
constexpr Opener<void()> OpnaY{"OpnaY"};
} // namespace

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
        QVERIFY(!hasOpener(OpnaX));
        QVERIFY(!open(OpnaX, QStringLiteral("100345"), QStringLiteral("01"), 422));
        setOpener(OpnaX, [&](QString l, QString p, int c) {
            land = l;
            part = p;
            code = c;
        });
        QVERIFY(hasOpener(OpnaX));
        QVERIFY(open(OpnaX, QStringLiteral("100345"), QStringLiteral("01"), 422));
        QCOMPARE(land, QStringLiteral("100345"));
        QCOMPARE(part, QStringLiteral("01"));
        QCOMPARE(code, 422);
    }

    // An empty function removes the opener; keys of the same name are still
    // different keys.
    void emptyFunctionRemoves()
    {
        int calls = 0;
        setOpener(OpnaY, [&] { ++calls; });
        QVERIFY(open(OpnaY));
        QCOMPARE(calls, 1);
        constexpr Opener<void()> AnnarY{"OpnaY"};
        QVERIFY(!hasOpener(AnnarY));
        setOpener(OpnaY, {});
        QVERIFY(!hasOpener(OpnaY));
        QVERIFY(!open(OpnaY));
        QCOMPARE(calls, 1);
    }

    // An opener may replace itself while it runs.
    void replacedWhileRunning()
    {
        QStringList ran;
        setOpener(OpnaY, [&] {
            ran << QStringLiteral("first");
            setOpener(OpnaY, [&] { ran << QStringLiteral("second"); });
            ran << QStringLiteral("still first");
        });
        QVERIFY(open(OpnaY));
        QVERIFY(open(OpnaY));
        QCOMPARE(ran, (QStringList{QStringLiteral("first"), QStringLiteral("still first"),
                                   QStringLiteral("second")}));
    }

    // The table's keys carry their readable names for tracing.
    void keysHaveTheirNames()
    {
        QCOMPARE(QLatin1String(keys::BreytaLandeign.name), QLatin1String("BreytaLandeign"));
        QCOMPARE(QLatin1String(keys::frmVMhl_butVinnug.name), QLatin1String("frmVMhl.butVinnug"));
        clearOpeners();
        QVERIFY(!hasOpener(keys::BreytaLandeign));
    }
};

QTEST_GUILESS_MAIN(TestOpeners)
#include "tst_openers.moc"
