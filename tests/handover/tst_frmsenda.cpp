#include "app/registerwindows.h"
#include "core/mainlink.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "handover/frmSenda.h"
#include "handover/handoverprep.h"
#include "handover/handovertests.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmVMhl.h"
#include "valuation/hubfixtures.h"

#include <QCoreApplication>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using handover::frmSenda;

namespace {

const QString Ja = QStringLiteral("&Já");
const QString SentText = QStringLiteral("Búið að flytja gögn");
const QString UpprunaBreytt = QStringLiteral("Búið að breyta uppruna");

// The requests sent, without the origin (520) the window reads each time it
// is activated and the user names (291) its fields show.
QStringList withoutLookups(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines)
        if (!l.startsWith(QStringLiteral("520 ")) && !l.startsWith(QStringLiteral("291 ")))
            out << l;
    return out;
}

// prufa (312) holds L100345 with herself as its origin; users 105 and 401
// may hold it; it is in no group. `rettindi` are further rights of prufa's.
QString sendingServer(const QString& rettindi = QString())
{
    ServerScript s = hub() +
                     onMatch(114, QStringLiteral("^(105|401|312);KORVALE;AFHENDA_QTA;L;100345;$")).status(1) +
                     on(520, QStringLiteral("100345;")).row(QStringLiteral("312;x;W;312;0;")) +
                     on(762, QStringLiteral("100345;")).row(QStringLiteral("Bílskúr stækkaður")) +
                     on(720).status(0) + onMatch(291, QStringLiteral("^105;")).row(QStringLiteral("Gestur")) +
                     onMatch(291, QStringLiteral("^401;")).row(QStringLiteral("Jón Jónsson")) +
                     onMatch(291, QStringLiteral("^312;")).row(QStringLiteral("Prufa Prófdóttir")) +
                     on(406).status(0) + on(875).status(0) + on(507).status(0);
    if (!rettindi.isEmpty())
        s += granted(rettindi);
    return s;
}

// The window of L100345 as the hub's "Senda á&fram" opens it.
frmSenda* openSending(WithMat& m)
{
    chooseSampleParcel();
    core::gNotandanafn = QStringLiteral("prufa");
    m.mat.findChild<QLabel*>(QStringLiteral("panVer"))->setText(QStringLiteral(" 312 "));
    m.mat.findChild<QLabel*>(QStringLiteral("panNot"))->setText(QStringLiteral("Prufa Prófdóttir"));
    QApplication::setActiveWindow(&m.mat);
    handover::UndirbuaSendingu(QStringLiteral("0000"), QStringLiteral("01"), QStringLiteral("100345"),
                               QStringLiteral("Melavegur 3"), 0, QStringLiteral("L100345"));
    frmSenda* w = forms::loadedInstance<frmSenda>();
    return w && w->isVisible() ? w : nullptr;
}

} // namespace

class TestFrmSenda : public QObject {
    Q_OBJECT
private slots:
    void init() { registerHandoverWindowsAlone(); }
    void cleanup() { unloadWindowsAndOpeners(); }

    // The run command's road: "Vinnugögn", Melavegur 3, "Matshlutar",
    // "&Vinnugrunnur", "Senda á&fram". The user list fills the recipient, a number below 100
    // is no user, and the work goes to Gestur with a remark made safe; the
    // group is named first, and the hub ends in the register view.
    void sendingOnTheSampleFiles()
    {
        SampleHub sample;
        QVERIFY(sample.open({QStringLiteral("takeover.txt")}));
        app::registerAllWindows();
        QApplication::setActiveWindow(&*sample.mat);
        valuation::frmVMhl* hub = sample.w;
        sample.answerer.pushClick(Ok); // the linked L100350 goes along
        click(hub->butVinnug);
        QVERIFY(hub->butSenda[0]->isVisible() && hub->butSenda[0]->isEnabled());
        sample.srv.clearReceived();
        click(hub->butSenda[0]);
        frmSenda* w = nullptr;
        QTRY_VERIFY((w = forms::loadedInstance<frmSenda>()) && w->isVisible());
        QVERIFY(sample.srv.requestLines().contains(QStringLiteral("762 100345;")));
        QCOMPARE(w->windowTitle(), QStringLiteral("Senda gögn áfram"));
        QCOMPARE(w->txtPLandnr->text(), QStringLiteral("L100345"));
        QCOMPARE(w->txtPHeiti->text(), QStringLiteral("Melavegur 3"));
        QCOMPARE(w->txtINotId->text(), QStringLiteral("312"));
        QCOMPARE(w->txtPNafnNot->text(), QStringLiteral("Prufa Prófdóttir"));
        QCOMPARE(w->txtIUppruni->text(), QStringLiteral("312"));
        QVERIFY(w->fpAth->toPlainText().startsWith(QStringLiteral("Bílskúr stækkaður")));
        QVERIFY(!w->chkuppruni->isVisible());
        QTRY_VERIFY(w->txtINyrNot->hasFocus());

        type(w->txtINyrNot, QStringLiteral("99"));
        QVERIFY(!w->butStadfesta->isEnabled());
        click(w->butLNot);
        QVERIFY(sample.srv.requestLines().contains(QStringLiteral("765 KORVALE;AFHENDA_QTA;L;100345;")));
        QVERIFY(w->lstNot->isVisible());
        QCOMPARE(w->lstNot->count(), 2);
        QCOMPARE(w->lstNot->item(0)->text(), QStringLiteral("105: Gestur"));
        QCOMPARE(w->lstNot->item(1)->text(), QStringLiteral("401: Jón Jónsson"));
        doubleClick(w->lstNot, 0);
        QCOMPARE(w->txtINyrNot->text(), QStringLiteral("105"));
        QVERIFY(w->butStadfesta->isEnabled());
        QCOMPARE(w->txtPNafnMott->text(), QStringLiteral("Gestur"));
        QVERIFY(!w->lstNot->isVisible());
        type(w->fpAth, QStringLiteral("a;b;c"));
        QCoreApplication::sendPostedEvents(); // the layout settles before the picture
        saveScreenshot(*sample.mat, QStringLiteral("frmSenda-road.png"));
        QVERIFY(colourCount(w->grab().toImage(), 6) >= 6);

        sample.srv.clearReceived();
        sample.answerer.pushClick(Ok); // the group goes along
        sample.answerer.pushClick(Ok); // sent
        click(w->butStadfesta);
        const QStringList sent = sample.srv.requestLines();
        QVERIFY2(inOrder(sent, {"114 105;KORVALE;AFHENDA_QTA;L;100345;", "720 100345;0;",
                                "114 312;KORVALE;SENDA_NOTENDA;L;0;", "507 312;100345;105;a b,c;"}),
                 qPrintable(sent.join(u'\n')));
        const auto& shown = sample.answerer.shown();
        QVERIFY(shown.size() >= 2);
        QCOMPARE(shown.at(shown.size() - 2).title, QStringLiteral("Hópvinnsla"));
        QVERIFY(shown.at(shown.size() - 2).text.contains(QStringLiteral("L100350")));
        QCOMPARE(shown.last().text, SentText);
        QTRY_VERIFY(!forms::loadedInstance<frmSenda>());
        QCOMPARE(sample.mat->findChild<QLabel*>(QStringLiteral("panBas"))->text(),
                 QStringLiteral("Matsgrunnur"));
        QCOMPARE(core::gVirkurGrunnur, 0);
        hub = forms::loadedInstance<valuation::frmVMhl>();
        QVERIFY(hub);
        QVERIFY(hub->butVinnug->isVisible() && hub->butVinnug->isEnabled());
        QVERIFY(!hub->butSenda[0]->isVisible());
        QVERIFY(!hub->butSenda[1]->isVisible());
        sample.verifyClean();
    }

    // A recipient still as it was filled sends nothing and says nothing; one
    // typed before the user went to another window and back is a new
    // recipient, and the work goes to him.
    void recipientComparedWithTheFill()
    {
        WindowFixture fx(sendingServer());
        WithMat m;
        frmSenda* w = openSending(m);
        QVERIFY(w);
        QVERIFY(w->butStadfesta->isEnabled()); // the origin 312 is a user
        fx.server.clearReceived();
        click(w->butStadfesta);
        QCOMPARE(withoutLookups(fx.server.requestLines()),
                 (QStringList{"114 312;KORVALE;AFHENDA_QTA;L;100345;", "720 100345;0;",
                              "114 312;KORVALE;SENDA_NOTENDA;L;0;"}));
        QVERIFY(forms::isLoaded(w));

        type(w->txtINyrNot, QStringLiteral("105"));
        auto* annar = new QWidget;
        forms::registerWindow(annar);
        core::mainWindowLink().showChild(annar);
        QMdiSubWindow* sub = forms::subWindowOf(w);
        QVERIFY(sub);
        sub->mdiArea()->setActiveSubWindow(forms::subWindowOf(annar));
        sub->mdiArea()->setActiveSubWindow(sub);
        fx.server.clearReceived();
        fx.answerer.pushClick(Ok);
        click(w->butStadfesta);
        QVERIFY(withoutLookups(fx.server.requestLines())
                    .contains(QStringLiteral("507 312;100345;105;Bílskúr stækkaður;")));
        QCOMPARE(fx.answerer.shown().last().text, SentText);
        QVERIFY(!forms::loadedInstance<frmSenda>());
    }

    // The remark: inline up to 255 characters, else stored first as a long
    // text and sent as "LANGUR"; a remark with a line break cannot go in a
    // request field and is stored the same way; a refused store sends nothing.
    void remarks_data()
    {
        QTest::addColumn<QString>("ath");
        QTest::addColumn<QString>("svar787");
        QTest::addColumn<QString>("svid");
        const QString x255(255, u'x');
        QTest::newRow("255 inline") << x255 << "status 0" << x255;
        QTest::newRow("256 stored") << QString(256, u'x') << "status 0"
                                    << "LANGUR";
        QTest::newRow("line break") << "a\nb"
                                    << "status 0"
                                    << "LANGUR";
        QTest::newRow("store refused") << QString(256, u'x') << "error 239" << QString();
    }
    void remarks()
    {
        QFETCH(QString, ath);
        QFETCH(QString, svar787);
        QFETCH(QString, svid);
        WindowFixture fx(sendingServer());
        QVERIFY(fx.server.script(answerTo(787, svar787)));
        WithMat m;
        frmSenda* w = openSending(m);
        QVERIFY(w);
        type(w->txtINyrNot, QStringLiteral("105"));
        w->fpAth->setPlainText(ath);
        if (!svid.isEmpty())
            fx.answerer.pushClick(Ok); // sent
        click(w->butStadfesta);
        const QStringList sent = fx.server.requestLines();
        QCOMPARE(sent.contains(QStringLiteral("507 312;100345;105;") + svid + u';'), !svid.isEmpty());
        QCOMPARE(sent.join(u'\n').contains(QStringLiteral("\n787 ")), svid == u"LANGUR" || svid.isEmpty());
        QCOMPARE(forms::isLoaded(w), svid.isEmpty());
    }

    // A send the server refused is told in the status bar and loses
    // nothing: the window stays with its fields; "Til &baka" closes it.
    void sendRefused()
    {
        WindowFixture fx(sendingServer() + on(507).error(239));
        WithMat m;
        frmSenda* w = openSending(m);
        QVERIFY(w);
        type(w->txtINyrNot, QStringLiteral("105"));
        fx.answerer.pushClick(Ok); // the server's error
        click(w->butStadfesta);
        QVERIFY(fx.server.requestLines().contains(QStringLiteral("507 312;100345;105;Bílskúr stækkaður;")));
        QVERIFY(core::mainWindowLink().statusText().contains(QStringLiteral("Gögn ekki send")));
        QVERIFY(forms::isLoaded(w));
        QCOMPARE(w->txtINyrNot->text(), QStringLiteral("105"));
        QCOMPARE(w->fpAth->toPlainText(), QStringLiteral("Bílskúr stækkaður"));
        click(w->butTilbaka);
        QVERIFY(!forms::loadedInstance<frmSenda>());
    }

    // The origin, for a user who may change it on the parcel and on all the
    // records of one origin.
    void origin_data()
    {
        QTest::addColumn<bool>("hakad");
        QTest::addColumn<QString>("uppruni");
        QTest::addColumn<QString>("mottakandi");
        QTest::addColumn<QStringList>("svor");
        QTest::addColumn<QStringList>("textar");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<bool>("opinn");
        const QStringList rettindi{"114 105;KORVALE;AFHENDA_QTA;L;100345;", "720 100345;0;",
                                   "114 312;KORVALE;SENDA_NOTENDA;L;0;"};
        QTest::newRow("ticked, origin unchanged")
            << true << QString() << "105" << QStringList{Ok}
            << QStringList{"Hakað við að breyta uppruna en uppruna hefur ekki verið breytt"} << rettindi
            << true;
        QTest::newRow("ticked, new origin and recipient")
            << true << "401"
            << "105" << QStringList{Ja, Ok}
            << QStringList{"Færa allt sem er í vinnugrunni og upprunnið hjá 312 í vinnugrunn hjá 105 og í "
                           "uppruna hjá 401",
                           UpprunaBreytt}
            << (rettindi + QStringList{"875 312;312;401;105;"}) << true;
        QTest::newRow("not ticked, new origin, recipient unchanged")
            << false << "401" << QString() << QStringList{Ok} << QStringList{UpprunaBreytt}
            << QStringList{"114 401;KORVALE;AFHENDA_QTA;L;100345;", "720 100345;0;",
                           "114 312;KORVALE;SENDA_NOTENDA;L;0;", "406 312;401;100345;"}
            << false;
    }
    void origin()
    {
        QFETCH(bool, hakad);
        QFETCH(QString, uppruni);
        QFETCH(QString, mottakandi);
        QFETCH(QStringList, svor);
        QFETCH(QStringList, textar);
        QFETCH(QStringList, sent);
        QFETCH(bool, opinn);
        WindowFixture fx(sendingServer(QStringLiteral("(SENDA_NOTENDA|BREYTAUPPRUNA)")));
        WithMat m;
        frmSenda* w = openSending(m);
        QVERIFY(w);
        QVERIFY(w->chkuppruni->isVisible());
        QVERIFY(w->ButUnot->isVisible() && w->txtIUppruni->isEnabled());
        if (!uppruni.isEmpty())
            type(w->txtIUppruni, uppruni);
        if (!mottakandi.isEmpty())
            type(w->txtINyrNot, mottakandi);
        if (hakad)
            click(w->chkuppruni);
        fx.server.clearReceived();
        for (const QString& svar : svor)
            fx.answerer.pushClick(svar);
        click(w->butStadfesta);
        QStringList synt;
        for (const auto& s : fx.answerer.shown())
            synt << s.text;
        QCOMPARE(synt, textar);
        const QStringList lines = withoutLookups(fx.server.requestLines());
        QCOMPARE(lines.mid(0, sent.size()), sent);
        QVERIFY(!lines.join(u'\n').contains(QStringLiteral("507 ")));
        QCOMPARE(forms::isLoaded(w), opinn);
        if (hakad && uppruni.isEmpty()) {
            QCOMPARE(fx.answerer.shown().last().icon, 3);
            QTRY_VERIFY(w->txtIUppruni->hasFocus());
        }
    }

    // An origin the user typed stays after a look at the valuation-part
    // window: the origin is read again on each activation, but the field
    // keeps what the user put there, and that is the origin sent.
    void typedOriginOutlivesAnotherWindow()
    {
        WindowFixture fx(sendingServer(QStringLiteral("SENDA_NOTENDA")));
        WithMat m;
        valuation::frmVMhl& hub = openHub(1);
        frmSenda* w = openSending(m);
        QVERIFY(w);
        QCOMPARE(w->txtIUppruni->text(), QStringLiteral("312"));
        type(w->txtIUppruni, QStringLiteral("401"));
        QCOMPARE(w->txtPNafnUpp->text(), QStringLiteral("Jón Jónsson"));

        QMdiSubWindow* sub = forms::subWindowOf(w);
        QMdiSubWindow* hubSub = forms::subWindowOf(&hub);
        QVERIFY(sub && hubSub);
        fx.server.clearReceived();
        sub->mdiArea()->setActiveSubWindow(hubSub);
        QTRY_VERIFY(sub->mdiArea()->activeSubWindow() == hubSub);
        sub->mdiArea()->setActiveSubWindow(sub);
        QTRY_VERIFY(sub->mdiArea()->activeSubWindow() == sub);
        // The origin was read again as the window came back ...
        QVERIFY(fx.server.requestLines().contains(QStringLiteral("520 100345;")));
        // ... and the typed one is still there.
        QCOMPARE(w->txtIUppruni->text(), QStringLiteral("401"));
        QCOMPARE(w->txtPNafnUpp->text(), QStringLiteral("Jón Jónsson"));

        fx.server.clearReceived();
        fx.answerer.pushClick(Ok); // the origin changed
        click(w->butStadfesta);
        QCOMPARE(withoutLookups(fx.server.requestLines()).mid(0, 4),
                 (QStringList{"114 401;KORVALE;AFHENDA_QTA;L;100345;", "720 100345;0;",
                              "114 312;KORVALE;SENDA_NOTENDA;L;0;", "406 312;401;100345;"}));
        QCOMPARE(fx.answerer.shown().last().text, UpprunaBreytt);
        QTRY_VERIFY(!forms::loadedInstance<frmSenda>());
    }

    // The recipient (or the origin, without one) must be allowed to hold
    // the parcel; a number no user can have is refused without asking.
    void recipientRefused_data()
    {
        QTest::addColumn<QString>("uppruni");
        QTest::addColumn<QString>("mottakandi");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("texti");
        QTest::newRow("no right") << QString() << "327"
                                  << QStringList{"114 327;KORVALE;AFHENDA_QTA;L;100345;"}
                                  << "Notandi Fannst ekki ekki með vinnugrunnsréttindi fyrir landeignina";
        QTest::newRow("beyond a user number")
            << QString() << "40000" << QStringList{}
            << "Notandi Fannst ekki ekki með vinnugrunnsréttindi fyrir landeignina";
        QTest::newRow("origin without recipient")
            << "327" << QString() << QStringList{"114 327;KORVALE;AFHENDA_QTA;L;100345;"}
            << "Notandi Fannst ekki ekki með vinnugrunnsréttindi fyrir landeignina";
    }
    void recipientRefused()
    {
        QFETCH(QString, uppruni);
        QFETCH(QString, mottakandi);
        QFETCH(QStringList, sent);
        QFETCH(QString, texti);
        WindowFixture fx(sendingServer(QStringLiteral("SENDA_NOTENDA")) + on(291).status(100));
        WithMat m;
        frmSenda* w = openSending(m);
        QVERIFY(w);
        if (!uppruni.isEmpty())
            type(w->txtIUppruni, uppruni);
        if (!mottakandi.isEmpty())
            type(w->txtINyrNot, mottakandi);
        fx.server.clearReceived();
        fx.answerer.pushClick(Ok);
        click(w->butStadfesta);
        QCOMPARE(fx.answerer.shown().last().text, texti);
        QCOMPARE(withoutLookups(fx.server.requestLines()), sent);
        QVERIFY(forms::isLoaded(w));
    }

    // "&Afhenda" goes to the agency's hand-over with the municipality's name;
    // another user's work viewed is sent in that user's name.
    void agencyAndAnotherUsersWork()
    {
        WindowFixture fx(sendingServer() + on(200).row(QStringLiteral("Reykjavíkurborg")));
        WithMat m;
        QStringList kall;
        forms::setOpener(
            forms::keys::StillaAfhendingu,
            [&kall](QString landnr, QString heiti, QString sveitarfelag, int tegund, QString birt) {
                kall << landnr << heiti << sveitarfelag << QString::number(tegund) << birt;
            });
        handover::UndirbuaSendingu(QStringLiteral("0000"), QStringLiteral("01"), QStringLiteral("100345"),
                                   QStringLiteral("Melavegur 3"), 1, QStringLiteral("L100345"));
        QCOMPARE(kall, (QStringList{"100345", "Melavegur 3", "Reykjavíkurborg", "2", "L100345"}));
        QVERIFY(!forms::loadedInstance<frmSenda>());

        valuation::frmVMhl& hub = openHub(1);
        forms::setWindowTag(hub.butSenda[0], QStringLiteral("401"));
        frmSenda* w = openSending(m);
        QVERIFY(w);
        QCOMPARE(w->txtINotId->text(), QStringLiteral("401"));
        QCOMPARE(w->txtPNafnNot->text(), QStringLiteral("Jón Jónsson"));
        // Esc goes back as "Til &baka" does: nothing sent.
        fx.server.clearReceived();
        QTest::keyClick(w->txtINyrNot, Qt::Key_Escape);
        QTRY_VERIFY(!forms::loadedInstance<frmSenda>());
        QCOMPARE(withoutLookups(fx.server.requestLines()), QStringList());
    }
};

QTEST_MAIN(TestFrmSenda)
#include "tst_frmsenda.moc"
