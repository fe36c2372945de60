#include "core/check.h"
#include "core/request.h"
#include "support/dialoganswerer.h"
#include "support/testenv.h"

#include <QFile>
#include <QTest>

using namespace core;

class TestCheck : public QObject {
    Q_OBJECT
private slots:
    // The report names the file and line of the caller, not of the routine,
    // and reaches the user as the error box.
    void reportTracesWhereAndShowsTheBox()
    {
        TestEnvironment env;
        DialogAnswerer answerer;
        answerer.push([](QDialog& d) { d.accept(); });
        gbRakning = true;
        const int line = __LINE__ + 1;
        reportBroken(91, QStringLiteral("Hlutur er ekki til"), KORVALE_WHERE);

        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.shown()[0].text, QStringLiteral("Villa: 91 Hlutur er ekki til"));
        QFile trace(traceFilePath());
        QVERIFY(trace.open(QIODevice::ReadOnly));
        const QString traced = QString::fromUtf8(trace.readAll());
        const QString where = QStringLiteral("tst_check.cpp:%1: Hlutur er ekki til ").arg(line);
        QVERIFY2(traced.contains(where), qPrintable(traced));
    }

    // The first character the code page cannot carry, whole; none for the
    // Icelandic letters and the code page's own characters.
    void uncarriedCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("character");
        QTest::newRow("plain") << QStringLiteral("Melavegur 3a;\t1") << QString();
        QTest::newRow("Icelandic letters") << QStringLiteral("áðéíóúýþæöÁÐÉÍÓÚÝÞÆÖ") << QString();
        QTest::newRow("the code page's own")
            << QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ ¡«»°±µ×÷") << QString();
        QTest::newRow("o with double acute") << QStringLiteral("Kőrösi€") << QStringLiteral("ő");
        QTest::newRow("c with caron") << QStringLiteral("Čapek") << QStringLiteral("Č");
        QTest::newRow("l with stroke") << QStringLiteral("Łódź") << QStringLiteral("Ł");
        QTest::newRow("CJK") << QStringLiteral("Hús 東京") << QStringLiteral("東");
        QTest::newRow("emoji, whole") << QStringLiteral("Þak \U0001F600 gott") << QStringLiteral("\U0001F600");
        QTest::newRow("a control the code page uses otherwise") << QStringLiteral("a\u0081b") << QStringLiteral("\u0081");
        QTest::newRow("the first of several") << QStringLiteral("ab東ő") << QStringLiteral("東");
    }
    void uncarriedCharacter()
    {
        QFETCH(QString, text);
        QFETCH(QString, character);
        QCOMPARE(core::uncarriedCharacter(text), character);
    }
};

QTEST_MAIN(TestCheck)
#include "tst_check.moc"
