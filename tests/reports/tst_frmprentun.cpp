#include "forms/launcher.h"
#include "forms/openers.h"
#include "forms/twips.h"
#include "reports/frmPrentun.h"
#include "support/screens.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using reports::frmPrentun;

namespace {

const QString Sendur = QStringLiteral("Póstur hefur verið sendur");

// The letter's window as the printout leaves it, shown without waiting.
std::unique_ptr<frmPrentun> openLetter()
{
    auto w = std::make_unique<frmPrentun>();
    w->setWindowTitle(QStringLiteral("Prentun fasteignanúmera"));
    w->txtsub->setText(QStringLiteral("Úthlutun fasteignanúmera"));
    w->RTBox->setPlainText(QStringLiteral("Úthlutun fasteignanúmera\nF2012360       010101  Melavegur 3"));
    w->show();
    return w;
}

// Every hand-off to a program recorded and answered with `exitCode`.
struct Launches {
    explicit Launches(int exitCode)
    {
        forms::setLaunchHandler([this, exitCode](const forms::LaunchRequest& r) {
            requests << r;
            return exitCode;
        });
    }
    ~Launches() { forms::setLaunchHandler(nullptr); }
    QList<forms::LaunchRequest> requests;
};

} // namespace

class TestFrmPrentun : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { forms::clearOpeners(); }

    // "Póstu&r" shows the mail fields; "&Senda" and "&Outlook" hand the
    // recipient, the subject and the edited letter to the mail program.
    // "&Senda" then goes back to print mode with the recipient cleared, also
    // after a failed hand-off, which says in words why (no bare exit code);
    // "&Outlook" stays in mail mode.
    void mail_data()
    {
        QTest::addColumn<bool>("outlook");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("mailAfter");
        QTest::newRow("Senda") << false << 0 << Sendur << false;
        QTest::newRow("Outlook") << true << 0 << Sendur << true;
        const QString copy = QStringLiteral(" Bréfið má afrita úr glugganum í póst.");
        const QString none = QStringLiteral("Ekkert póstforrit er sett upp á tölvunni.") + copy;
        QTest::newRow("Senda, no mail program") << false << 3 << none << false;
        QTest::newRow("Outlook, no program to start") << true << -1 << none << true;
        QTest::newRow("Senda, not started") << false << -1 << none << false;
        QTest::newRow("Senda, refused") << false << 4 << QStringLiteral("Póstforritið tók ekki við póstinum")
                                        << false;
    }
    void mail()
    {
        QFETCH(bool, outlook);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(bool, mailAfter);
        WindowFixture fx;
        Launches launches(exitCode);
        auto w = openLetter();
        click(w->cmdMail);
        QCOMPARE(w->windowTitle(), QStringLiteral("Senda póst"));
        QVERIFY(w->FraPostur->isVisible() && w->cmdSenda->isVisible() && w->Command1->isVisible());
        QVERIFY(!w->cmdPrenta->isVisible() && !w->cmdMail->isVisible());
        QVERIFY(w->RTBox->geometry().top() > w->FraPostur->geometry().bottom());
        saveScreenshot(*w, QStringLiteral("frmPrentun-mail.png"));
        type(w->txtvidtakandi, QStringLiteral("umsokn@vkr.is"));
        w->RTBox->appendPlainText(QStringLiteral("Kveðja, Prufa"));
        fx.answerer.pushClick(Ok);
        click(outlook ? w->Command1 : w->cmdSenda);

        QCOMPARE(launches.requests.size(), 1);
        const forms::LaunchRequest& r = launches.requests.at(0);
        QCOMPARE(r.target, QStringLiteral("xdg-email"));
        QCOMPARE(r.arguments,
                 (QStringList{"--utf8", "--subject", "Úthlutun fasteignanúmera", "--body",
                              "Úthlutun fasteignanúmera\nF2012360       010101  Melavegur 3\nKveðja, Prufa",
                              "umsokn@vkr.is"}));
        QCOMPARE(fx.answerer.shown().at(0).text, message);
        QCOMPARE(w->postHamur(), mailAfter);
        QCOMPARE(w->windowTitle(),
                 mailAfter ? QStringLiteral("Senda póst") : QStringLiteral("Prentun fasteignanúmera"));
        QCOMPARE(w->txtvidtakandi->text().isEmpty(), !mailAfter);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(w->cmdPrenta->isVisible() && w->cmdMail->isVisible(), !mailAfter);
        // The letter stays in the window, to be copied.
        QVERIFY(w->RTBox->toPlainText().endsWith(QStringLiteral("Kveðja, Prufa")));
    }

    // No recipient: "&Senda" asks for one (OK to the field, Cancel stays),
    // "&Outlook" says one is missing; nothing is handed on.
    void noRecipient_data()
    {
        QTest::addColumn<bool>("outlook");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        const QString veljid =
            QStringLiteral("Vinsamlegast veljið viðtakanda. Ef ekki á að senda póst, ýtið þá á hætta");
        QTest::newRow("Senda, OK") << false << Ok << veljid;
        QTest::newRow("Senda, Cancel") << false << "&Hætta við" << veljid;
        QTest::newRow("Outlook") << true << Ok << "Það vantar viðtakanda";
    }
    void noRecipient()
    {
        QFETCH(bool, outlook);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        WindowFixture fx;
        Launches launches(0);
        auto w = openLetter();
        click(w->cmdMail);
        fx.answerer.pushClick(answer);
        click(outlook ? w->Command1 : w->cmdSenda);
        QCOMPARE(fx.answerer.shown().at(0).text, message);
        QVERIFY(launches.requests.isEmpty());
        QVERIFY(w->postHamur());
    }

    // "&Til baka" leaves mail mode, then closes; the window never shrinks
    // below 4000 twips either way.
    void backAndSize()
    {
        WindowFixture fx;
        auto w = openLetter();
        saveScreenshot(*w, QStringLiteral("frmPrentun.png"));
        QVERIFY(colourCount(w->grab().toImage(), 6) >= 6);
        click(w->cmdMail);
        type(w->txtvidtakandi, QStringLiteral("x@y.is"));
        click(w->cmdTilBaka);
        QVERIFY(!w->postHamur());
        QVERIFY(w->cmdPrenta->isVisible() && !w->FraPostur->isVisible());
        QVERIFY(w->txtvidtakandi->text().isEmpty());
        QCOMPARE(w->windowTitle(), QStringLiteral("Prentun fasteignanúmera"));
        w->resize(10, 10);
        QVERIFY(forms::pixelsToTwipsX(w->width(), w.get()) >= 3990);
        QVERIFY(forms::pixelsToTwipsY(w->height(), w.get()) >= 3990);
        click(w->cmdTilBaka);
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(TestFrmPrentun)
#include "tst_frmprentun.moc"
