#include "connector/codepage.h"
#include "core/check.h"
#include "core/request.h"
#include "core/requests.h"
#include "core/transactions.h"
#include "support/dialoganswerer.h"
#include "support/serverscript.h"
#include "support/testenv.h"
#include "support/windowfixture.h"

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
        CheckedAnswerer answerer;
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

    // Letters written decomposed (as text from documents and other systems
    // often comes) pass as the letters they are, and go to the server as
    // the code page's own; a character that does not show is named by its
    // code, so that the message says which it is.
    void decomposedAndInvisible_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: the text passes
        QTest::addColumn<QByteArray>("wire"); // the text as sent, when it passes
        QTest::newRow("e and acute") << QStringLiteral("Cafe\u0301 Þo\u0301r") << QString()
                                     << QByteArray("Caf\xE9 \xDE\xF3r");
        QTest::newRow("capital A and ring") << QStringLiteral("A\u030Alborg") << QString() << QByteArray("\xC5lborg");
        QTest::newRow("o and diaeresis, and the code page's own") << QStringLiteral("o\u0308 € “") << QString()
                                                                   << QByteArray("\xF6 \x80 \x93");
        QTest::newRow("the Angstrom sign, whose letter the code page has")
            << QStringLiteral("\u212B") << QString() << QByteArray("\xC5");
        QTest::newRow("o and double acute: a letter the code page has not")
            << QStringLiteral("Ko\u030Bro\u0308si") << QStringLiteral("Stafurinn ő er ekki leyfður") << QByteArray();
        QTest::newRow("an accent alone") << QStringLiteral("\u0301a") << QStringLiteral("Stafurinn U+0301 er ekki leyfður")
                                         << QByteArray();
        QTest::newRow("zero-width joiner") << QStringLiteral("Mela\u200Dvegur")
                                           << QStringLiteral("Stafurinn U+200D er ekki leyfður") << QByteArray();
        QTest::newRow("right-to-left mark") << QStringLiteral("3\u200F") << QStringLiteral("Stafurinn U+200F er ekki leyfður")
                                            << QByteArray();
        QTest::newRow("line separator") << QStringLiteral("a\u2028b") << QStringLiteral("Stafurinn U+2028 er ekki leyfður")
                                        << QByteArray();
        QTest::newRow("a C1 control") << QStringLiteral("a\u0085b") << QStringLiteral("Stafurinn U+0085 er ekki leyfður")
                                      << QByteArray();
        QTest::newRow("em space") << QStringLiteral("a\u2003b") << QStringLiteral("Stafurinn U+2003 er ekki leyfður")
                                  << QByteArray();
        QTest::newRow("a format character outside the basic plane")
            << QStringLiteral("a\U000E0041") << QStringLiteral("Stafurinn U+E0041 er ekki leyfður") << QByteArray();
        QTest::newRow("half a surrogate pair") << QStringLiteral("a") + QChar(0xD800)
                                               << QStringLiteral("Stafurinn U+D800 er ekki leyfður") << QByteArray();
        QTest::newRow("a letter that shows is shown") << QStringLiteral("Łódź") << QStringLiteral("Stafurinn Ł er ekki leyfður")
                                                      << QByteArray();
    }
    void decomposedAndInvisible()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QByteArray, wire);
        const QString character = core::uncarriedCharacter(text);
        QCOMPARE(character.isEmpty() ? QString() : uncarriedMessage(character), message);
        if (message.isEmpty())
            QCOMPARE(connector::toCodePage(wireText(text)), wire);
    }

    // A request whose text carries decomposed letters is sent with the code
    // page's letters, a long text's length counted as they go.
    void decomposedRequestSentComposed()
    {
        WindowFixture fx(on(301).status(0) + on(SkrifaLangtTexta).status(0));
        QVERIFY(fx.client.isOpen());
        QCOMPARE(KallaABeidni(301, QStringLiteral("Se\u0301ra;"), 0), 0);
        QCOMPARE(fx.server.texts(301), QStringList{QStringLiteral("Séra;")});
        QVERIFY(skrifalangan(QStringLiteral("Þo\u0301rður")));
        QCOMPARE(fx.server.texts(SkrifaLangtTexta), QStringList{QStringLiteral("1;6;Þórður;")});
    }
};

QTEST_MAIN(TestCheck)
#include "tst_check.moc"
