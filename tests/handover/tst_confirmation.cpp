#include "app/registerwindows.h"
#include "core/mainlink.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "grid/listview.h"
#include "handover/confirmation.h"
#include "handover/frmAfhenda.h"
#include "handover/frmFlokkar.h"
#include "handover/frmVilla.h"
#include "handover/handoverprep.h"
#include "handover/handovertests.h"
#include "properties/frmTengi.h"
#include "records/parcelstatus.h"
#include "support/recordinglink.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmVMhl.h"
#include "valuation/hubfixtures.h"

#include <QCoreApplication>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

using handover::frmAfhenda;

namespace {

const QString Eign = QStringLiteral("ESK:Eignaskiptayfirlýsing");
const QString Stadfest = QStringLiteral("Lóð staðfest");

// A row of group 17 for a member on its from side: "0" confirmed, "1" not.
QString hopRod(const QString& landnr, const QString& stada)
{
    return landnr + QStringLiteral(";01;100345;01;prufa;17;Einbýlishús;") + stada +
           QStringLiteral(";1;;;1;;;;;;L") + landnr + QStringLiteral(";L100345;;");
}

// L100345 in group 17 with the members given; every check clean, no
// notices, no pending action unless a test adds one, and every step of the
// road accepted unless a test refuses it.
QString hopur(const QStringList& radir)
{
    ServerScript s = hub() + on(463).row(QStringLiteral("&&&&&&&")) + on(721).row(QStringLiteral("&&&")) +
                     on(723).status(0) + on(722).status(0) + on(732).status(0) + on(733).status(0) +
                     on(427).status(1) + on(803).status(0) + on(804).status(0) + on(503).status(0) +
                     on(108).status(0) + on(738).status(0) +
                     on(311, QStringLiteral("100350;")).row(QStringLiteral(";SAL;;;0;17;;")) +
                     on(311, QStringLiteral("100351;")).row(QStringLiteral(";BYG;;;0;17;;"));
    ServerScript hop = on(720, QStringLiteral("100345;1;")).status(69);
    for (const QString& r : radir)
        hop.row(r);
    hop.row(QStringLiteral("&&&"));
    return s + hop;
}

// The dialog as the set-up leaves it for the confirmation of L100345.
frmAfhenda& fylla(const QString& flokkur, const QString& ath)
{
    core::gNotandanumer = 312;
    core::gNotandanafn = QStringLiteral("prufa");
    frmAfhenda& w = forms::instance<frmAfhenda>();
    w.txtPLandnr->setText(QStringLiteral("L100345"));
    w.setLandnr(QStringLiteral("100345"));
    w.txtPHeiti->setText(QStringLiteral("Melavegur 3"));
    w.txtINotId->setText(QStringLiteral("312"));
    w.fpFlokkur->setText(flokkur);
    w.fpAth->setPlainText(ath);
    w.synaHnapp(handover::StadfestaIMerkjabok, true);
    return w;
}

// Shows the filled dialog modal and clicks "&Staðfesta í Merkjabók" in it,
// with the answers `svor` queued for the boxes the road brings. True when the dialog stayed open (closed here
// then); `opinn` looks at it before.
bool smella(WindowFixture& fx, const QStringList& svor = {}, const QString& flokkur = Eign,
            const QString& ath = Stadfest, const std::function<void(frmAfhenda&)>& opinn = {})
{
    frmAfhenda& w = fylla(flokkur, ath);
    bool varOpinn = false;
    fx.answerer.push([&](QDialog& d) {
        auto& a = dynamic_cast<frmAfhenda&>(d);
        for (const QString& svar : svor)
            fx.answerer.pushClick(svar);
        click(a.Command1[handover::StadfestaIMerkjabok]);
        if (forms::isLoaded(&a)) {
            varOpinn = true;
            if (opinn)
                opinn(a);
            forms::closeForm(&a, QDialog::Rejected);
            forms::unloadWindow(&a);
        }
    });
    forms::execModal(w);
    return varOpinn;
}

QStringList linur(const WindowFixture& fx)
{
    return fx.server.requestLines();
}

} // namespace

class TestConfirmation : public QObject {
    Q_OBJECT
private slots:
    void init() { registerHandoverWindowsAlone(); }
    void cleanup()
    {
        unloadWindowsAndOpeners();
        core::resetTransactionState();
    }

    // The run command's road on Hagamelur 50: its connection records'
    // "Staðfesta", the check list's "&Staðfesta í merkjabók", a remark, and
    // "&Staðfesta í Merkjabók". The parcel in no group is confirmed without
    // a transaction, the register is shown, and the parcel is free.
    void confirmingOnTheSampleFiles()
    {
        SampleClient client;
        QVERIFY(client.start());
        // The rules of the run command's later files that the test's login
        // files would override.
        QVERIFY(client.srv.script(sampleScenario(QStringLiteral("takeover.txt"))));
        app::registerAllWindows();
        QApplication::setActiveWindow(&*client.mat);
        properties::frmTengi* t = openConnectionRecords(client, QStringLiteral("100390"));
        QVERIFY(t);
        client.answerer.push([](QDialog& d) {
            auto& f = dynamic_cast<handover::frmFlokkar&>(d);
            f.Flokkview->setCurrentItem(f.hnutur(QStringLiteral("BYG")));
            click(f.OKButton);
        });
        click(t->butStadfesting);
        handover::frmVilla* v = nullptr;
        QTRY_VERIFY((v = forms::loadedInstance<handover::frmVilla>()) && v->isVisible());
        QStringList sent;
        bool opinn = false;
        client.answerer.push([&](QDialog& d) {
            auto& a = dynamic_cast<frmAfhenda&>(d);
            QCOMPARE(a.fpFlokkur->text(), QStringLiteral("BYG:Breytt byggingarstig"));
            type(a.fpAth, Stadfest);
            client.srv.clearReceived();
            click(a.Command1[handover::StadfestaIMerkjabok]);
            sent = client.srv.requestLines();
            opinn = forms::isLoaded(&a) && a.isVisible();
            QCoreApplication::sendPostedEvents(); // the layout settles before the picture
            saveScreenshot(*client.mat, QStringLiteral("confirmation-road.png"));
            click(a.Command1[handover::TilBaka]);
        });
        click(v->butBod[2]);
        QCOMPARE(sent, (QStringList{"463 100390;888;", "720 100390;1;", "723 100390;*;304;", "427 100390;",
                                    "463 100390;888;", "108 312;100390;BYG;", "463 100390;888;",
                                    "733 100390;312;;312;108;BYG;Lóð staðfest;RAU;", "109 0",
                                    // the valuation-part list's own rights check
                                    "114 312;KORVALE;BREYTA_MANNVIRKI;L;100390;", "660 0;100390;", "109 0"}));
        QVERIFY(opinn);
        QVERIFY(!client.srv.requestLines().contains(QStringLiteral("803 ")));
        valuation::frmVMhl* hub = forms::loadedInstance<valuation::frmVMhl>();
        QVERIFY(hub && hub->Stadfest);
        QCOMPARE(records::gValinLandeign.Landnr, QStringLiteral("100390"));
        QCOMPARE(core::gVirkurGrunnur, 0);
        QCOMPARE(client.mat->findChild<QLabel*>(QStringLiteral("panBas"))->text(),
                 QStringLiteral("Matsgrunnur"));
        QVERIFY(!forms::loadedInstance<handover::frmVilla>());
        QCOMPARE(records::AthugaStoduLodar(QStringLiteral("100390"), 0), 0);
        QVERIFY(client.allAnswered());
    }

    // Nothing is confirmed without a remark or with a class that may not
    // be confirmed; only the check was asked.
    void checks_data()
    {
        QTest::addColumn<QString>("flokkur");
        QTest::addColumn<QString>("ath");
        QTest::addColumn<QString>("stada");
        QTest::newRow("no remark") << Eign << "  "
                                   << "Vantar skýringar með staðfestingu";
        QTest::newRow("no class") << QString() << Stadfest << "Vantar flokkun á staðfestingu";
        QTest::newRow("GEY") << "GEY:Geymt í vinnugrunni" << Stadfest
                             << "Ekki leyfilegur flokkur til staðfestingar";
    }
    void checks()
    {
        QFETCH(QString, flokkur);
        QFETCH(QString, ath);
        QFETCH(QString, stada);
        WindowFixture fx(hopur({}));
        RecordingLink link;
        core::setMainWindowLink(&link);
        const int beeps = core::beepCount();
        QVERIFY(smella(fx, {}, flokkur, ath));
        core::setMainWindowLink(nullptr);
        QCOMPARE(linur(fx), QStringList{"463 100345;888;"});
        QCOMPARE(link.text, stada);
        QCOMPARE(core::beepCount(), beeps + 1);
    }

    // A member of a group not all confirmed is only marked, without a
    // transaction; when the marking fails the work-in-progress code the
    // road took is registered again.
    void markedInAGroup_data()
    {
        QTest::addColumn<bool>("hafnad");
        QTest::addColumn<QStringList>("eftir");
        QTest::newRow("marked") << false << QStringList{};
        QTest::newRow("register entry refused") << true << QStringList{"722 100345;*;304;"};
    }
    void markedInAGroup()
    {
        QFETCH(bool, hafnad);
        QFETCH(QStringList, eftir);
        WindowFixture fx(hopur({hopRod(QStringLiteral("100350"), QStringLiteral("1"))}) +
                         (hafnad ? QString(on(733).error(239)) : QString()));
        WithMat m;
        forms::instance<handover::frmVilla>();
        // The group's members; the server's refusal.
        QVERIFY(!smella(fx, hafnad ? QStringList{Ok, Ok} : QStringList{Ok}));
        const QStringList vaentanlegt =
            QStringList{"463 100345;888;",       "720 100345;1;",
                        "723 100345;*;304;",     "721 100345;",
                        "732 100345;312;ESK;F;", "733 100345;312;;312;108;ESK;Lóð staðfest;RAU;"} +
            eftir;
        QCOMPARE(linur(fx).mid(0, vaentanlegt.size()), vaentanlegt);
        QVERIFY(!linur(fx).join(u'\n').contains(QStringLiteral("108 ")));
        QVERIFY(!forms::loadedInstance<handover::frmVilla>());
        QVERIFY(!core::gbFaerslaOpin);
    }

    // A group whose road could not start (no transaction for the last
    // member, or the work-in-progress code not removed) is not confirmed
    // parcel by parcel outside it: nothing more is sent and the dialog stays.
    void groupStartFailed_data()
    {
        QTest::addColumn<QString>("stada");
        QTest::addColumn<int>("beidni");
        QTest::addColumn<QStringList>("svor");
        QTest::addColumn<QStringList>("sent");
        // The group's members, then the refusal (and the connector's message).
        QTest::newRow("transaction refused")
            << "0" << 803 << QStringList{Ok, Ok} << QStringList{"463 100345;888;", "720 100345;1;", "803 "};
        QTest::newRow("code not removed")
            << "1" << 723 << QStringList{Ok, Ok}
            << QStringList{"463 100345;888;", "720 100345;1;", "723 100345;*;304;"};
    }
    void groupStartFailed()
    {
        QFETCH(QString, stada);
        QFETCH(int, beidni);
        QFETCH(QStringList, svor);
        QFETCH(QStringList, sent);
        WindowFixture fx(hopur({hopRod(QStringLiteral("100350"), stada)}) + on(beidni).error(239));
        WithMat m;
        QVERIFY(smella(fx, svor));
        QCOMPARE(linur(fx), sent);
        QVERIFY(!core::gbFaerslaOpin);
    }

    // The last member of a group to be confirmed: every member is confirmed
    // in one transaction, each with its own class, and one register entry
    // records it with the last class.
    void groupConfirmedTogether()
    {
        WindowFixture fx(hopur({hopRod(QStringLiteral("100350"), QStringLiteral("0")),
                                hopRod(QStringLiteral("100351"), QStringLiteral("0"))}));
        WithMat m;
        chooseSampleParcel();
        QVERIFY(smella(fx, {Ok})); // the group's members
        QStringList vaentanlegt{"463 100345;888;",   "720 100345;1;", "803 ",
                                "723 100345;*;304;", "721 100350;",   "721 100351;"};
        const QStringList medlimir[] = {{"100345", "ESK"}, {"100350", "SAL"}, {"100351", "BYG"}};
        for (const QStringList& mm : medlimir) {
            if (mm[0] != u"100345")
                vaentanlegt << "311 " + mm[0] + ";";
            vaentanlegt << "723 " + mm[0] + ";*;304;"
                        << "427 " + mm[0] + ";"
                        << "463 " + mm[0] + ";888;"
                        << "108 312;" + mm[0] + ";" + mm[1] + ";1;";
        }
        vaentanlegt << "463 100345;888;"
                    << "733 100345;312;;312;108;BYG;Lóð staðfest;RAU;"
                    << "804 "
                    << "109 0";
        QCOMPARE(linur(fx).mid(0, vaentanlegt.size()), vaentanlegt);
        QVERIFY(!core::gbFaerslaOpin);
    }

    // A member with a district commissioner: the parcel is marked for the
    // commissioner and the dialog is set up to hand the member over, in the
    // transaction that stays open for it.
    void memberWithTheCommissioner()
    {
        WindowFixture fx(hopur({hopRod(QStringLiteral("100350"), QStringLiteral("0"))}) +
                         on(721, QStringLiteral("100350;"))
                             .row(QStringLiteral("Afhent sýslumanni;*;305"))
                             .row(QStringLiteral("&&&")) +
                         on(256, QStringLiteral("100350;312;"))
                             .row(QStringLiteral("L100350\tMelavegur 5\tEinbýlishús\t01\t7")) +
                         on(684).row(QStringLiteral("Melavegur 5")) +
                         on(200).row(QStringLiteral("Reykjavíkurborg")) + on(762).status(1) +
                         on(752).status(1) + on(881).status(100) +
                         onMatch(311, QStringLiteral("^100350;312;$")).row(QStringLiteral("W;ESK;;;0;17;;")));
        WithMat m;
        QString titill, landnr;
        // The group's members, the member's pending action.
        QVERIFY(smella(fx, {Ok, Ok}, Eign, Stadfest, [&](frmAfhenda& a) {
            titill = a.windowTitle();
            landnr = a.landnr();
        }));
        QCOMPARE(titill, QStringLiteral("Afhenda landeign til sýslumanns"));
        QCOMPARE(landnr, QStringLiteral("100350"));
        const QStringList sent = linur(fx);
        QVERIFY(sent.contains(QStringLiteral("732 100345;312;ESK;F;")));
        QVERIFY(sent.contains(QStringLiteral("733 100345;312;;312;642;ESK;Lóð staðfest;RAU;")));
        for (const char* ekki : {"804 ", "503 "})
            QVERIFY2(!sent.contains(QString::fromUtf8(ekki)), ekki);
        QVERIFY(!sent.join(u'\n').contains(QStringLiteral("\n108 ")));
        core::HaettaVidFaerslu();
    }

    // A confirmation refused for its valuation date in a group: the code
    // the confirmation returned is told, not that of the requests after it.
    void refusedForItsDate()
    {
        WindowFixture fx(hopur({hopRod(QStringLiteral("100350"), QStringLiteral("0"))}) +
                         on(108, QStringLiteral("312;100345;ESK;1;")).error(9999));
        WithMat m;
        QVERIFY(smella(fx, {Ok, Ok})); // the group's members, the refusal
        const QStringList sent = linur(fx);
        const qsizetype at = sent.indexOf(QStringLiteral("108 312;100345;ESK;1;"));
        QVERIFY(at > 0);
        QCOMPARE(sent.mid(at + 1, 2), (QStringList{"738 100345;%;108;", "503 "}));
        const auto& boxid = fx.answerer.shown().last();
        QCOMPARE(boxid.text, QStringLiteral("Villa: Gildisdagsetning fasteignamats röng.\n"
                                            "Þ.e.a.s. dagsetning myndi setja færsluna framar í biðröð."));
        QCOMPARE(boxid.icon, 1);
        QVERIFY(!core::gbFaerslaOpin);
    }
};

QTEST_MAIN(TestConfirmation)
#include "tst_confirmation.moc"
