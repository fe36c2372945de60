#include "core/mainlink.h"
#include "core/requests.h"
#include "forms/openerkeys.h"
#include "handover/frmAfhenda.h"
#include "handover/handoverprep.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "parcels/componentdeletion.h"
#include "parcels/frmEydaStofnhl.h"
#include "parcels/frmLand.h"
#include "parcels/frmStofn2.h"
#include "parcels/parceltests.h"
#include "records/recordvars.h"
#include "support/recordinglink.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmVMhl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using parcels::frmEydaStofnhl;

Q_DECLARE_METATYPE(Sent)

namespace {

const QString Landeign = QStringLiteral("213457\t4011236\tMelavegur 3b\tEinbýlishúsalóð\t310,0\tm²;0;15;L;");
const QString VRod = QStringLiteral("Þinglýst skjal\t411-K-004471\tLóðarleigusamningur\t\t\t;12;14;V;");
const QString Texti = QStringLiteral("213457;312;12;Röng skráning x;");
const QString EkkiHop =
    QStringLiteral("Það þarf að staðfesta hinar landeignirnar fyrst, áður en þessari er eytt");

// L213457 as the deletion window sees it: its rows (a "V" row makes the
// notice the only way), the reasons, who holds it and the right to register
// the deletion; a new parcel (712: 96) of three made from L100345 in series
// 88, whose size must then be corrected (546: 99).
struct Heimur {
    bool vRod = false;
    int handhafi = 0;
    bool rettur = false;
    int nytt = 96;
};

ServerScript heimur(const Heimur& h = {})
{
    ServerScript rows = on(667, QStringLiteral("213457;"))
                            .row(QStringLiteral("Landeign\tHeitisnr.\tHeiti\tNotkun\tStærð\tEining;0;7;H;"))
                            .row(Landeign);
    if (h.vRod)
        rows.row(VRod);
    ServerScript holder = on(520, QStringLiteral("213457;")).status(100);
    if (h.handhafi != 0)
        holder =
            on(520, QStringLiteral("213457;")).row(QString::number(h.handhafi) + QStringLiteral(";x;W;0;0;"));
    return rows +
           on(666, QStringLiteral("STOFNHL;E;"))
               .row(QStringLiteral("12:Röng skráning;1"))
               .row(QStringLiteral("14:Tvískráning;0"))
               .row(QStringLiteral("Annað;0")) +
           holder + on(291).row(QStringLiteral("Prufa Prófdóttir")) +
           on(114, QStringLiteral("312;KORVALE;STADFESTA_STOFNHLUTA;L;213457;")).status(h.rettur ? 1 : 0) +
           on(712, QStringLiteral("213457;")).status(h.nytt) +
           on(785, QStringLiteral("213457;"))
               .row(QStringLiteral("S;100345;88;Melavegur 3"))
               .row(QStringLiteral("N;213457;Melavegur 3b;310;óstaðfest;88"))
               .row(QStringLiteral("N;213458;Melavegur 3c;295;óstaðfest;88")) +
           on(546, QStringLiteral("100345;")).status(99) + on(665).status(0) + on(722).status(0) +
           on(720).status(0) + on(768).status(0) + on(109).status(0) + on(257).status(0) + on(685).status(0) +
           on(200, QStringLiteral("213457; ;L;")).row(QStringLiteral("Reykjavíkurborg")) +
           on(315).row(QStringLiteral("L;Lóð"));
}

// What the hand-over window reads and sends to confirm L213457 into the
// register, and what the register's windows read after it: the parcel is in
// the register already, in no group, with no errors, notices or pending
// actions; its remark comes filled in.
ServerScript stadfesting()
{
    return on(core::AthugaRettindiNotanda).status(0) + on(746).status(0) + on(193).status(0) +
           on(712, QStringLiteral("213457")).status(0) +
           on(256, QStringLiteral("213457;312;")).row(QStringLiteral("213457\tMelavegur 3b")) +
           on(311, QStringLiteral("213457;312;")).row(QStringLiteral(";ESK;;;0;0;;")) +
           on(311, QStringLiteral("213457;")).row(QStringLiteral(";ESK;;;0;0;;")) +
           on(762, QStringLiteral("213457;")).row(QStringLiteral("Staðfest")) +
           on(752, QString()).row(QStringLiteral("ESK;Eignaskiptayfirlýsing;23;1;")) +
           on(463).row(QStringLiteral("&&&&&&&")) + on(721).row(QStringLiteral("&&&")) + on(723).status(0) +
           on(732).status(0) + on(733).status(0) + on(427).status(1) + on(108).status(0) +
           on(738).status(0) +
           on(660, QStringLiteral("0;213457;"))
               .row(QStringLiteral("00;2;11;L;Lóð;01.03.2019;4011236;4011236;;;0;0;100;1;;0;0;L213457"));
}

// The user's choice in the window and the command, as the user makes them.
struct Val {
    QString skyring; // empty: none chosen
    QString nanar;
    QPushButton* frmEydaStofnhl::*hnappur = &frmEydaStofnhl::butEyda;
};

// What the window showed after the command.
struct Eftir {
    bool opinn = false;
    bool eyda = false;
};

// Opens the deletion of L213457 through its opener and, in the window,
// chooses, types and presses; `svor` message boxes are answered after it.
// The requests of the opening are left out of the log.
Eftir eyda(WindowFixture& fx, const Val& val, int svor = 0, const std::function<void()>& fyrir = {})
{
    Eftir eftir;
    fx.answerer.push([&](QDialog& d) {
        auto& w = dynamic_cast<frmEydaStofnhl&>(d);
        if (!val.skyring.isEmpty())
            w.cmbDelSkyr->setCurrentIndex(w.cmbDelSkyr->findText(val.skyring));
        type(w.txtNanar, val.nanar);
        if (fyrir)
            fyrir();
        fx.server.clearReceived();
        click(w.*val.hnappur);
        eftir.opinn = forms::isLoaded(&w);
        eftir.eyda = w.butEyda->isEnabled();
    });
    for (int i = 0; i < svor; ++i)
        fx.answerer.pushClick(Ok);
    core::gNotandanumer = 312;
    parcels::EydaStofnhluta(QStringLiteral("213457"), QStringLiteral("L213457"));
    return eftir;
}

QStringList texts(const WindowFixture& fx)
{
    QStringList out;
    for (const auto& s : fx.answerer.shown())
        if (s.form != QLatin1String("frmEydaStofnhl"))
            out << s.title + u'|' + s.text;
    return out;
}

// The status panel's texts, in order, while the test runs.
struct Panel : RecordingLink {
    Panel() { core::setMainWindowLink(this); }
    ~Panel() { core::setMainWindowLink(nullptr); }
    bool showed(const QString& texti) const { return events.contains(QStringLiteral("panel:") + texti); }
};

} // namespace

class TestFrmEydaStofnhl : public QObject {
    Q_OBJECT
private slots:
    void init() { forms::clearOpeners(); }
    void cleanup() { unloadAllWindows(); }

    // A new parcel of three: the origin's other parcels are listed, the
    // origin told, the parcel deleted and the origin's size reminded of.
    void deleteNewParcel()
    {
        WindowFixture fx(heimur());
        Panel panel;
        const Eftir eftir =
            eyda(fx, {.skyring = QStringLiteral("12:Röng skráning"), .nanar = QStringLiteral(" x ")}, 2);
        QVERIFY(fx.expectSent({{712, "213457;"},
                               {785, "213457;"},
                               {546, "100345;"},
                               {665, "213457;312;12;Röng skráning x;"},
                               {722, "100345;*;304;"}}));
        QCOMPARE(
            texts(fx),
            (QStringList{"Sería 88|Stofnaðar landeignir úr (100345 Melavegur 3)\r\n213457 Melavegur 3b\r\n"
                         "213458 Melavegur 3c\r\n",
                         "Korvale|Ath að laga stærð upprunalandeignar(100345)"}));
        QVERIFY(panel.showed(QStringLiteral("Færslu eytt")));
        QCOMPARE(records::gLandeignarhamur, records::LandeignEytt);
        QVERIFY(!eftir.opinn);
    }

    // Two rows: the origin is all that is left of the series; it is not told.
    void originAlone()
    {
        WindowFixture fx(heimur() + on(785, QStringLiteral("213457;"))
                                        .row(QStringLiteral("S;100345;88;Melavegur 3"))
                                        .row(QStringLiteral("N;213457;Melavegur 3b;310;óstaðfest;88")));
        eyda(fx, {.skyring = QStringLiteral("12:Röng skráning"), .nanar = QStringLiteral("x")}, 2);
        QVERIFY(fx.expectSent({{712, "213457;"}, {785, "213457;"}, {665, "213457;312;12;Röng skráning x;"}}));
        QCOMPARE(fx.answerer.shown().last().title, QStringLiteral("Athugið"));
        QCOMPARE(fx.answerer.shown().last().text,
                 QStringLiteral(
                     "Núna er ekkert nema upprunalandeignin eftir í hópnum og því hægt að henda henni úr "
                     "vinnugrunni"));
    }

    // A refused deletion keeps the window and sends nothing after it.
    void deletionRefused()
    {
        WindowFixture fx(heimur() + on(665).error(692));
        Panel panel;
        const Eftir eftir =
            eyda(fx, {.skyring = QStringLiteral("12:Röng skráning"), .nanar = QStringLiteral("x")}, 2);
        QVERIFY(fx.expectSent({{712, "213457;"}, {785, "213457;"}, {546, "100345;"}, {665, Texti}}));
        QCOMPARE(texts(fx).size(), 2);
        QVERIFY(eftir.opinn);
        QVERIFY(panel.showed(QStringLiteral("Tókst ekki að eyða færslu, undirfærslur til")));
        QVERIFY(!panel.showed(QStringLiteral("Færslu eytt")));
        QCOMPARE(records::gLandeignarhamur, 0);
    }

    void deletionText_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("message");
        QTest::newRow("code and text") << "12:Röng skráning"
                                       << " x " << Texti << "";
        QTest::newRow("no details") << "14:Tvískráning"
                                    << ""
                                    << "213457;312;14;Tvískráning ;"
                                    << "";
        QTest::newRow("no code") << "Annað"
                                 << ""
                                 << "213457;312;99;Annað ;"
                                 << "";
        QTest::newRow("semicolon in details") << "14:Tvískráning"
                                              << "a;b"
                                              << "213457;312;14;Tvískráning a b;"
                                              << "";
        QTest::newRow("details of blanks") << "12:Röng skráning"
                                           << "   "
                                           << ""
                                           << "Vantar nánari skýringu";
        QTest::newRow("no reason") << ""
                                   << "x"
                                   << ""
                                   << "Vantar að velja skýringu";
    }

    // The deletion text of a parcel in the register (712 not 96), and the
    // reason checks that stop before anything is sent.
    void deletionText()
    {
        QFETCH(QString, reason);
        QFETCH(QString, details);
        QFETCH(QString, sent);
        QFETCH(QString, message);
        WindowFixture fx(heimur({.nytt = 0}));
        const Eftir eftir = eyda(fx, {.skyring = reason, .nanar = details}, message.isEmpty() ? 0 : 1);
        if (message.isEmpty()) {
            QVERIFY(fx.expectSent({{712, "213457;"}, {665, sent}}));
            QVERIFY(!eftir.opinn);
        } else {
            QVERIFY(fx.expectSent({}));
            QCOMPARE(texts(fx), QStringList{QStringLiteral("Korvale|") + message});
            QVERIFY(eftir.opinn);
        }
    }

    // Row 2 of the grid holds the land number; without it nothing is sent.
    void noLandNumber()
    {
        WindowFixture fx(heimur() + on(667, QStringLiteral("213457;"))
                                        .row(QStringLiteral("Landeign\tHeitisnr.\tHeiti\t\t\t;0;7;H;")));
        eyda(fx, {.skyring = QStringLiteral("14:Tvískráning")}, 1);
        QVERIFY(fx.expectSent({}));
        QCOMPARE(texts(fx), QStringList{QStringLiteral("Korvale|Fann ekki landeignanúmer")});
    }

    void confirmationOffer_data()
    {
        QTest::addColumn<bool>("opener");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("confirmed there") << true << int(handover::StadfestaIMerkjabok) << true;
        QTest::newRow("backed out of there") << true << int(handover::TilBaka) << false;
        QTest::newRow("no confirmation window") << false << -1 << true;
    }

    // The user's own parcel that is in the register is first offered for
    // confirmation in the hand-over window: confirmed there, the window
    // closes itself and the deletion goes on; backing out of it leaves the
    // parcel undeleted here.
    void confirmationOffer()
    {
        QFETCH(bool, opener);
        QFETCH(int, button);
        QFETCH(bool, deleted);
        WindowFixture fx(stadfesting() + heimur({.handhafi = 312, .nytt = 0}));
        if (opener)
            handover::registerHandoverWindows();
        // The hand-over window comes up modal once "&Eyða" is pressed.
        QStringList kall;
        const auto svara = [&] {
            fx.answerer.push([&](QDialog& d) {
                auto* a = qobject_cast<handover::frmAfhenda*>(&d);
                QVERIFY2(a, qPrintable(d.objectName()));
                kall << a->landnr() << a->txtPHeiti->text() << a->labSveit->text() << a->labSkyring->text()
                     << a->txtPLandnr->text();
                // The user enters the class, then presses the button.
                a->fpFlokkur->setText(QStringLiteral("ESK:Eignaskiptayfirlýsing"));
                click(a->Command1[button]);
            });
        };
        const Eftir eftir = eyda(fx, {.skyring = QStringLiteral("12:Röng skráning"), .nanar = QStringLiteral("x")},
                                 0, opener ? std::function<void()>(svara) : std::function<void()>());
        if (opener)
            QCOMPARE(kall, (QStringList{"213457", "Melavegur 3b", "Reykjavíkurborg", "Staðfesta í Merkjabók",
                                        "L213457"}));
        // The hand-over window's own reading as it opens for the parcel.
        const QStringList lestur = {"712 213457;",     "200 213457; ;L;", "256 213457;312;", "712 213457",
                                    "762 213457;",     "311 213457;",     "752 ",            "311 213457;312;"};
        const QStringList sent = fx.server.requestLines();
        if (!deleted) {
            QCOMPARE(sent, lestur);
            QVERIFY(eftir.opinn);
            QVERIFY(!eftir.eyda);
        } else if (opener) {
            // The confirmation and the register shown, then the deletion.
            QCOMPARE(sent.mid(0, lestur.size()), lestur);
            QCOMPARE(sent.mid(lestur.size()),
                     (QStringList{"463 213457;888;",
                                  "720 213457;1;",
                                  "723 213457;*;304;",
                                  "427 213457;",
                                  "463 213457;888;",
                                  "108 312;213457;ESK;",
                                  "463 213457;888;",
                                  "733 213457;312;;312;108;ESK;Staðfest;RAU;",
                                  "109 0",
                                  "114 312;KORVALE;BREYTA_MANNVIRKI;L;213457;",
                                  "660 0;213457;",
                                  "109 0",
                                  "665 " + Texti,
                                  "746 ",
                                  "315 TIMABIL;",
                                  "193 312;312;",
                                  "114 312;KORVALE;TEIKN;L;0;"}));
            QVERIFY(!eftir.opinn);
        } else {
            QVERIFY(fx.expectSent({{712, "213457;"}, {665, Texti}}));
            QVERIFY(!eftir.opinn);
        }
    }

    void notice_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<Sent>("registered");
        QTest::newRow("handed over") << false << Sent{257, "312;213457;0;Röng skráning x;SAL; ;"};
        QTest::newRow("registered") << true << Sent{685, Texti};
    }

    // The notice to the district commissioner, then the hand-over (without
    // the right) or the registered deletion; the parcel's windows close and
    // the client is back in the register copy.
    void notice()
    {
        QFETCH(bool, right);
        QFETCH(Sent, registered);
        WindowFixture fx(heimur({.vRod = true, .rettur = right}));
        Panel panel;
        const auto gluggar = [] {
            forms::instance<parcels::frmLand>();
            forms::instance<parcels::frmStofn2>();
            forms::instance<valuation::frmVMhl>();
        };
        const Eftir eftir = eyda(fx,
                                 {.skyring = QStringLiteral("12:Röng skráning"),
                                  .nanar = QStringLiteral("x"),
                                  .hnappur = &frmEydaStofnhl::butTilkSysl},
                                 0, gluggar);
        QVERIFY(fx.expectSent(
            {{720, "213457;0;"}, {768, Texti}, {109, "1"}, registered, {109, "0"}, {109, "0"}}));
        QVERIFY(!eftir.opinn);
        QVERIFY(!forms::loadedInstance<parcels::frmLand>());
        QVERIFY(!forms::loadedInstance<parcels::frmStofn2>());
        QVERIFY(!forms::loadedInstance<valuation::frmVMhl>());
        QCOMPARE(core::gVirkurGrunnur, 0);
        QCOMPARE(panel.showed(QStringLiteral("Færslu eytt")), right);
    }

    // A group whose other parcels are not all confirmed: told, and the window goes.
    void noticeInUnconfirmedGroup()
    {
        const QString hopur =
            QStringLiteral("213460;00;213457;00;prufa;21;Lóð;1;1;;;5;;;;4011237;4011236;L213460;L213457;;");
        WindowFixture fx(heimur({.vRod = true}) + on(720, QStringLiteral("213457;0;")).status(69).row(hopur) +
                         on(720, QStringLiteral("213457;1;")).status(69).row(hopur));
        const Eftir eftir = eyda(fx,
                                 {.skyring = QStringLiteral("12:Röng skráning"),
                                  .nanar = QStringLiteral("x"),
                                  .hnappur = &frmEydaStofnhl::butTilkSysl},
                                 2);
        QVERIFY(fx.expectSent({{720, "213457;0;"}, {720, "213457;1;"}}));
        QCOMPARE(fx.answerer.shown().at(1).title, QStringLiteral("Hópvinnsla"));
        QVERIFY(fx.answerer.shown().at(1).text.contains(QStringLiteral("L213460")));
        QCOMPARE(fx.answerer.shown().at(2).text, EkkiHop);
        QVERIFY(!eftir.opinn);
    }

    // An open server transaction keeps the window and sends nothing more.
    void noticeDuringTransaction()
    {
        WindowFixture fx(heimur({.vRod = true}));
        const Eftir eftir = eyda(fx,
                                 {.skyring = QStringLiteral("12:Röng skráning"),
                                  .nanar = QStringLiteral("x"),
                                  .hnappur = &frmEydaStofnhl::butTilkSysl},
                                 1, [] { core::gbFaerslaOpin = true; });
        QVERIFY(fx.expectSent({{720, "213457;0;"}}));
        QCOMPARE(texts(fx), QStringList{QStringLiteral(
                                "Korvale|Það er transaction í gangi.  Ekki hægt að halda áfram með þetta")});
        QVERIFY(eftir.opinn);
    }

    // A refused notice closes the window without switching the database.
    void noticeRefused()
    {
        WindowFixture fx(heimur({.vRod = true}) + on(768).error(692));
        Panel panel;
        const Eftir eftir = eyda(fx,
                                 {.skyring = QStringLiteral("12:Röng skráning"),
                                  .nanar = QStringLiteral("x"),
                                  .hnappur = &frmEydaStofnhl::butTilkSysl},
                                 1);
        QVERIFY(fx.expectSent({{720, "213457;0;"}, {768, Texti}}));
        QVERIFY(!eftir.opinn);
        QVERIFY(panel.showed(QStringLiteral("Tókst ekki að eyða færslu, undirfærslur til")));
    }
};

QTEST_MAIN(TestFrmEydaStofnhl)
#include "tst_frmeydastofnhl.moc"
