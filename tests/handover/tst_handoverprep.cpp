/*
 * Checks how a hand-over is prepared: which requests go to the scripted server, which boxes come
 * first, and what the dialog then shows. A test scripts the replies, sets the user's rights in
 * core's shared flags and queues the answers to the expected dialogs before it starts the set-up
 * through stilla(). That call runs the dialog and returns when it is closed, so a queued callback
 * copies the dialog's state into a Synt, which is compared afterwards. Open notices and fee items
 * are tested by direct calls, without the hand-over dialog.
 */
#include "app/registerwindows.h"
#include "core/user.h"
#include "grid/frmVillulisti.h"
#include "grid/listview.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "handover/frmAfhenda.h"
#include "handover/frmFlokkar.h"
#include "handover/handoverprep.h"
#include "handover/handovertests.h"
#include "shell/Mat.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using handover::frmAfhenda;

namespace {

// The title of the plain warning box. agencyCheck also uses it to tell which kind of answer to
// queue.
const QString Athuga = QStringLiteral("ATH");

// The classification: headings 10 (restricted), 20 and 30.
ServerScript flokkar()
{
    // A row with -1 in its fourth field is a heading and the classes after it belong to it. SAL,
    // the one class with 2 there, is the row the tests look for: it is in the picker when
    // confirming and missing when handing over to the agency.
    return on(752, QString())
        .row(QStringLiteral("10;Nýjar landeignir;10;-1;"))
        .row(QStringLiteral("NYL;Ný landeign;11;1;"))
        .row(QStringLiteral("20;Eignaskipti;20;-1;"))
        .row(QStringLiteral("ESK;Eignaskiptayfirlýsing;23;1;"))
        .row(QStringLiteral("30;Breytingar á landeign;30;-1;"))
        .row(QStringLiteral("EYL;Eyðing landeignar;30;1;"))
        .row(QStringLiteral("SAL;Sala lands;37;2;"));
}

// L100345 in the working database with its two valuation parts, a stored
// remark and the class ESK.
ServerScript melavegur(int nytt = 0)
{
    // The replies stand in the order a confirmation asks for them. Request 311 occurs twice and is
    // told apart by its arguments, with and without the user number. The nytt value is the status
    // of 712; 96 makes the parcel one that is new to the register. The remark has blanks around it
    // on purpose, as the dialog must show it trimmed.
    return on(256, QStringLiteral("100345;312;"))
               .row(QStringLiteral("L100345\tMelavegur 3\tEinbýlishús\t01\t7"))
               .row(QStringLiteral("L100345\tMelavegur 3a\tBílskúr\t02\t4")) +
           on(712, QStringLiteral("100345")).status(nytt) +
           on(762, QStringLiteral("100345;")).row(QStringLiteral("  Bílskúr stækkaður  ")) +
           on(311, QStringLiteral("100345;")).row(QStringLiteral(";ESK;;;0;0;4711;")) + flokkar() +
           on(311, QStringLiteral("100345;312;")).row(QStringLiteral("W;ESK;;;0;17;4711;"));
}

// What the dialog showed when it came.
struct Synt {
    // Stays false when the callback never ran, which tells a dialog that did not come from one
    // that came empty.
    bool kom = false;
    QString fyrirsogn, skyring, landnr, tag, notandi, nafn, flokkur, ath;
    QStringList hnappar;
    int radir = 0, dalkar = 0;
    QString reitur12;
    QStringList tre;
    bool afhendaVirkur = false;
};

// Has to run while the dialog is up: a button reports itself visible only when its window is
// shown, and the dialog is unloaded once it closes. Everything is therefore copied out by value.
Synt skoda(frmAfhenda& w)
{
    Synt s;
    s.kom = true;
    s.fyrirsogn = w.windowTitle();
    s.skyring = w.labSkyring->text();
    s.landnr = w.txtPLandnr->text();
    s.tag = w.landnr();
    s.notandi = w.txtINotId->text();
    s.nafn = w.txtPNafnNot->text();
    s.flokkur = w.fpFlokkur->text();
    s.ath = w.fpAth->toPlainText();
    for (QPushButton* b : w.Command1)
        if (b->isVisible())
            s.hnappar << b->text();
    s.radir = w.sprVinnugr->MaxRows();
    s.dalkar = w.sprVinnugr->MaxCols();
    // The column comes first, then the row, both counted from 1: column 2 of row 1 is "Melavegur
    // 3".
    s.reitur12 = w.sprVinnugr->GetText(2, 1);
    s.afhendaVirkur = w.Command1[handover::AfhendaGogn]->isEnabled();
    // The class picker is a window of its own. If it is not loaded, tre stays empty; otherwise the
    // codes are read from the tree items' data, headings included.
    if (auto* f = forms::loadedInstance<handover::frmFlokkar>())
        for (QTreeWidgetItemIterator it(f->Flokkview); *it; ++it)
            s.tre << (*it)->data(0, Qt::UserRole + 1).toString();
    return s;
}

// Queues a look at the dialog, then "Til &baka".
void skodaOgLoka(WindowFixture& fx, Synt& s)
{
    // The callback keeps a reference to s, so s must live until the dialog has closed. The cast to
    // a reference throws if some other dialog comes first, so answers for boxes that precede this
    // one have to be queued before it.
    fx.answerer.push([&s](QDialog& d) {
        auto& w = dynamic_cast<frmAfhenda&>(d);
        s = skoda(w);
        click(w.Command1[handover::TilBaka]);
    });
}

// Starts the set-up for parcel 100345 as user 312, the pair request 256 is scripted for. The tests
// use kind 1 for the commissioner, 2 for the agency, 3 for confirming and 4 for sending back. The
// call returns after the dialog has closed, or at once if the dialog is already shown.
void stilla(int kind)
{
    core::gNotandanumer = 312;
    handover::StillaAfhendingu(QStringLiteral("100345"), QStringLiteral("Melavegur 3"),
                               QStringLiteral("Reykjavíkurborg"), kind, QStringLiteral("L100345"));
}

} // namespace

class TestHandoverPrep : public QObject {
    Q_OBJECT
private slots:
    // The openers are shared by the whole program, so each test starts from an empty register and
    // fills it anew.
    void init()
    {
        forms::clearOpeners();
        app::registerAllWindows();
    }
    void cleanup() { unloadWindowsAndOpeners(); }

    // Confirming L100345: exactly the set-up's requests, the dialog filled
    // from them, its one action button and the parcel's class chosen.
    void confirmFillsTheDialog()
    {
        WindowFixture fx(melavegur());
        WithMat m;
        m.mat.panVer->setText(QStringLiteral(" 312 "));
        m.mat.panNot->setText(QStringLiteral("Prufa Prófdóttir"));
        Synt s;
        fx.answerer.push([&s](QDialog& d) {
            auto& w = dynamic_cast<frmAfhenda&>(d);
            // The state is taken first, because a QVERIFY that fails in here leaves only the
            // callback and not the test.
            s = skoda(w);
            // Counts the colours in the picture, so that a dialog that came up blank fails.
            QVERIFY(colourCount(w.grab().toImage(), 8) >= 8);
            saveScreenshot(w, QStringLiteral("handover-confirm.png"));
            click(w.Command1[handover::TilBaka]);
        });
        stilla(3);
        QVERIFY(s.kom);
        // The list is exact in both content and order, so an extra or repeated request fails as
        // well.
        fx.expectSent({{256, "100345;312;"},
                       {712, "100345"},
                       {762, "100345;"},
                       {311, "100345;"},
                       {752, ""},
                       {311, "100345;312;"}});
        QCOMPARE(fx.server.received().first().batch, 40);
        QCOMPARE(s.fyrirsogn, QStringLiteral("Staðfesta í Merkjabók"));
        QCOMPARE(s.skyring, QStringLiteral("Staðfesta í Merkjabók"));
        // Only visible buttons are gathered, so this also proves that the buttons of the other
        // kinds are hidden.
        QCOMPARE(s.hnappar,
                 (QStringList{QStringLiteral("Til &baka"), QStringLiteral("&Staðfesta í Merkjabók")}));
        QCOMPARE(s.radir, 2);
        QCOMPARE(s.dalkar, 5);
        QCOMPARE(s.reitur12, QStringLiteral("Melavegur 3"));
        QCOMPARE(s.landnr, QStringLiteral("L100345"));
        // The field shows the number with its letter L, while landnr() gives the bare number that
        // the requests use.
        QCOMPARE(s.tag, QStringLiteral("100345"));
        QCOMPARE(s.notandi, QStringLiteral("312"));
        QCOMPARE(s.nafn, QStringLiteral("Prufa Prófdóttir"));
        // The code comes from the parcel's own data and the text after the colon from the
        // classification in 752.
        QCOMPARE(s.flokkur, QStringLiteral("ESK:Eignaskiptayfirlýsing"));
        QCOMPARE(s.ath, QStringLiteral("Bílskúr stækkaður"));
        // Restricted classes are offered on this road.
        QVERIFY(s.tre.contains(QStringLiteral("SAL")));
        // "Til &baka" without its road unloads the picker and the dialog.
        QVERIFY(!forms::loadedInstance<handover::frmFlokkar>());
        QVERIFY(!forms::loadedInstance<frmAfhenda>());
    }

    // A parcel new to the register goes to the district commissioner; the
    // button shows only with the right to hand over to one.
    void newParcelGoesToTheCommissioner_data()
    {
        QTest::addColumn<bool>("rettur");
        QTest::newRow("with AFHENDA_SYSLARA") << true;
        QTest::newRow("without") << false;
    }
    void newParcelGoesToTheCommissioner()
    {
        QFETCH(bool, rettur);
        // The set-up is still called with kind 3, confirming; it is the status 96 on request 712
        // that turns it into a hand-over to the commissioner.
        WindowFixture fx(melavegur(96));
        core::gbAfhendaSyslara = rettur;
        Synt s;
        skodaOgLoka(fx, s);
        stilla(3);
        QCOMPARE(s.fyrirsogn, QStringLiteral("Afhenda landeign til sýslumanns"));
        QStringList hnappar{QStringLiteral("Til &baka")};
        // Without the right the dialog comes all the same, but only the way back is left in it.
        if (rettur)
            hnappar << QStringLiteral("&Afhenda sýslumanni.");
        QCOMPARE(s.hnappar, hnappar);
        QCOMPARE(core::gBreytingarheimild, rettur ? 1 : 0);
        QVERIFY(s.tre.contains(QStringLiteral("SAL")));
    }

    // Handing over to the agency: the server's findings and the user decide
    // whether the dialog comes and whether its button may be pressed.
    void agencyCheck_data()
    {
        QTest::addColumn<QString>("svar"); // rows of 463, "|"-separated; "+1"/"-1" a refusal
        QTest::addColumn<bool>("fulltrui");
        QTest::addColumn<QString>("kassi"); // the box shown ("ATH", "Villur á L100345") or none
        QTest::addColumn<bool>("virkur");
        // Rows with A are warnings and rows with V are errors; the row of ampersands ends the
        // list. Warnings alone give a message box and leave the button enabled.
        QTest::newRow("warnings only") << "A;;Fyrsta|A;;Önnur|&&&&&&&" << false << Athuga << true;
        // One V is enough to bring the error list instead of the box. The button is disabled for a
        // building officer only: the next row has an error too, yet another user may go on.
        QTest::newRow("errors, building officer")
            << "V;;Röng stærð|A;;Ath|&&&&&&&" << true << "Villur á L100345" << false;
        QTest::newRow("errors, other user") << "V;;Röng stærð|&&&&&&&" << false << "Villur á L100345" << true;
        QTest::newRow("end row alone") << "&&&&&&&" << false << QString() << true;
        // A refusal shows no box in either case. The sign decides: a positive status leaves the
        // button enabled even for a building officer, a negative one disables it for him.
        QTest::newRow("refused, positive") << "+1" << true << QString() << true;
        QTest::newRow("refused, negative, building officer") << "-1" << true << QString() << false;
    }
    void agencyCheck()
    {
        QFETCH(QString, svar);
        QFETCH(bool, fulltrui);
        QFETCH(QString, kassi);
        QFETCH(bool, virkur);
        ServerScript villur = on(463, QStringLiteral("100345;999;"));
        // A leading sign marks the value as a status, and toInt() accepts that sign, so "+1"
        // becomes 1 and "-1" stays -1. Otherwise each part between the bars becomes a row of the
        // reply.
        if (svar.startsWith(u'+') || svar.startsWith(u'-'))
            villur.status(svar.toInt());
        else
            for (const QString& r : svar.split(u'|'))
                villur.row(r);
        WindowFixture fx(melavegur() + villur + on(720, QStringLiteral("100345;1;")).status(0));
        core::gbAfhendaStofnun = true;
        core::gbByggingarfulltruar = fulltrui;
        QString villulisti;
        // The box about the findings comes before the dialog, so its answer goes into the queue
        // ahead of skodaOgLoka().
        if (kassi == Athuga)
            fx.answerer.pushClick(Ok);
        else if (!kassi.isEmpty())
            fx.answerer.push([&villulisti](QDialog& d) {
                auto& listi = dynamic_cast<grid::frmVillulisti&>(d);
                // Items count from 1 here, so this is the first error. The text is copied because
                // the list is closed right after.
                villulisti = listi.lstVillur->Item(1)->Text();
                d.reject();
            });
        Synt s;
        skodaOgLoka(fx, s);
        stilla(2);
        QVERIFY(s.kom);
        QCOMPARE(s.fyrirsogn, QStringLiteral("Afhending gagna"));
        QCOMPARE(s.skyring, QStringLiteral("Afhenda landeign til VKR"));
        QCOMPARE(s.afhendaVirkur, virkur);
        const auto& synt = fx.answerer.shown();
        // The hand-over dialog is among those shown: one when it comes alone, two when a box came
        // before it.
        QCOMPARE(synt.size(), kassi.isEmpty() ? 1 : 2);
        if (kassi == Athuga) {
            QCOMPARE(synt.first().title, Athuga);
            // Each warning adds its text and a line feed; the end row adds nothing.
            QCOMPARE(synt.first().text, QStringLiteral("Fyrsta\nÖnnur\n"));
            QCOMPARE(synt.first().icon, 4);
        } else if (!kassi.isEmpty()) {
            QCOMPARE(synt.first().title, kassi);
            QCOMPARE(villulisti, QStringLiteral("Röng stærð"));
        }
        // Not restricted on this road.
        QVERIFY(!s.tre.contains(QStringLiteral("SAL")));
    }

    // A building officer's parcel whose group member has errors: that
    // member's errors are listed and the dialog does not come.
    void memberWithErrorsStopsTheHandOver()
    {
        // The parcel itself has no findings, its reply to 463 being the end row alone. The reply
        // to 720 then names 100350 as a member of the group, and 463 is asked again for that
        // parcel, where the error is.
        WindowFixture fx(melavegur() + on(463, QStringLiteral("100345;999;")).row(QStringLiteral("&&&&&&&")) +
                         on(720, QStringLiteral("100345;1;"))
                             .status(69)
                             .row(QStringLiteral("100350;01;100345;01;prufa;17;Einbýlishús;1;1;;;1;010101;"
                                                 "2012345;2012345;4011250;4011234;L100350;L100345;;"))
                             .row(QStringLiteral("&&&")) +
                         on(463, QStringLiteral("100350;999;")).row(QStringLiteral("V;;Vantar eiganda")));
        core::gbAfhendaStofnun = true;
        core::gbByggingarfulltruar = true;
        fx.answerer.push([](QDialog& d) { d.reject(); });
        stilla(2);
        // The requests end with the member's check: nothing further is fetched for a dialog that
        // will not be shown.
        fx.expectSent({{256, "100345;312;"}, {463, "100345;999;"}, {720, "100345;1;"}, {463, "100350;999;"}});
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().first().title, QStringLiteral("Villur á L100350"));
    }

    // Not in the working database: said in the status panel, no dialog;
    // a land-information user's open line W with SAL opens it empty.
    void notInTheWorkingDatabase_data()
    {
        QTest::addColumn<bool>("landupplysingar");
        QTest::newRow("ordinary user") << false;
        QTest::newRow("land information, W;SAL") << true;
    }
    void notInTheWorkingDatabase()
    {
        QFETCH(bool, landupplysingar);
        // The entries for 256 and 311 come after melavegur()'s own for the same arguments, and the
        // test counts on the later ones being used.
        WindowFixture fx(melavegur() + on(256, QStringLiteral("100345;312;")).error(100) +
                         on(311, QStringLiteral("100345;")).row(QStringLiteral("W;SAL;")));
        WithMat m;
        core::gbLandupplysingar = landupplysingar;
        Synt s;
        // The look is queued only where the dialog is expected; for the ordinary user s.kom has to
        // stay false.
        if (landupplysingar)
            skodaOgLoka(fx, s);
        stilla(4);
        QCOMPARE(s.kom, landupplysingar);
        if (landupplysingar) {
            QCOMPARE(s.radir, 0);
            QCOMPARE(s.fyrirsogn, QStringLiteral("Frávísa til upprunaaðila"));
        } else {
            QCOMPARE(m.mat.panBod->text(), QStringLiteral("Landeign fannst ekki vinnugrunni"));
            fx.expectSent({{256, "100345;312;"}});
        }
    }

    // The open notices: one question each in reply order; Yes deletes only
    // that one, and a refused deletion is told.
    void openNotices()
    {
        // Each row holds a name, a text and a type. BYG and FOK have a wording of their own in the
        // question, XYZ has none. The status 5 on 426 is the refused deletion.
        WindowFixture fx(on(427, QStringLiteral("100345;"))
                             .row(QStringLiteral("Byggfulltrúi;Stig 7;BYG"))
                             .row(QStringLiteral("Jón;Fokhelt;FOK"))
                             .row(QStringLiteral("Anna;Annað mál;XYZ"))
                             .row(QStringLiteral("&&&")) +
                         on(426).status(5));
        // The answers follow the order of the boxes: No to the first notice, Yes to the second, OK
        // to the message that its deletion was refused, and No to the third, which is still asked
        // after that failure.
        fx.answerer.pushClick(QStringLiteral("&Nei"));
        fx.answerer.pushClick(QStringLiteral("&Já"));
        fx.answerer.pushClick(Ok);
        fx.answerer.pushClick(QStringLiteral("&Nei"));
        handover::SaekjaOpnarTilkynningar(QStringLiteral("100345"));
        fx.expectSent({{427, "100345;"}, {426, "100345;FOK;Jón;"}});
        const auto& synt = fx.answerer.shown();
        QCOMPARE(synt.size(), 4);
        QCOMPARE(synt[0].text, QStringLiteral("Byggfulltrúi Breytt byggingarstig:  Stig 7"));
        QCOMPARE(synt[0].title, QStringLiteral("Er búið að afgreiða þessa beiðni"));
        // No is the default, so pressing Enter does not delete a notice.
        QCOMPARE(synt[0].defaultButton, QStringLiteral("&Nei"));
        QCOMPARE(synt[1].text, QStringLiteral("Jón Fokheldis tilkynning:  Fokhelt"));
        QCOMPARE(synt[2].text,
                 QStringLiteral("Ekki tókst að eyða tilkynningu FOK frá Jón fyrir landeign nr 100345"));
        // Two blanks, because the wording that would stand between name and text is empty for an
        // unknown type.
        QCOMPARE(synt[3].text, QStringLiteral("Anna  Annað mál"));
    }

    // Fee items without a decision: one box listing them; a refusal is none.
    void undecidedFees()
    {
        {
            // The inner block ends the first fixture before the second one is made, so the two
            // scripts are not in force together.
            WindowFixture fx(on(410, QStringLiteral("100345;"))
                                 .row(QStringLiteral("01;x;Gjald vegna mælingar"))
                                 .row(QStringLiteral("02;x;Gjald vegna skráningar"))
                                 .row(QStringLiteral("&&&&")));
            fx.answerer.pushClick(Ok);
            QVERIFY(!handover::AthugaGjaldtoku(QStringLiteral("100345")));
            QCOMPARE(fx.answerer.shown().size(), 1);
            QCOMPARE(fx.answerer.shown().first().title, QStringLiteral("Villa"));
            QCOMPARE(fx.answerer.shown().first().icon, 1);
            // Two fee items give two lines; the end row must not add a third.
            QCOMPARE(fx.answerer.shown().first().text.split(u'\n', Qt::SkipEmptyParts).size(), 2);
        }
        WindowFixture fx(on(410, QStringLiteral("100345;")).status(1));
        // No answer is queued here: a refused request counts as nothing undecided, so the result
        // is true without a box.
        QVERIFY(handover::AthugaGjaldtoku(QStringLiteral("100345")));
    }

    // Set up again while it is shown (a road that turns into another): the
    // shown dialog is filled for the new kind, with no second modal loop.
    void setUpAgainWhileShown()
    {
        WindowFixture fx(melavegur());
        core::gbAfhendaSyslara = true;
        QString fyrirsogn;
        fx.answerer.push([&fyrirsogn](QDialog& d) {
            auto& w = dynamic_cast<frmAfhenda&>(d);
            // This call is made from inside the dialog that stilla(3) is still running. It has to
            // return with the dialog filled anew, since the lines below read the new title and
            // buttons before closing it.
            stilla(1);
            fyrirsogn = w.windowTitle();
            QVERIFY(w.Command1[handover::AfhendaSyslumanni]->isVisible());
            QVERIFY(!w.Command1[handover::StadfestaIMerkjabok]->isVisible());
            click(w.Command1[handover::TilBaka]);
        });
        stilla(3);
        QCOMPARE(fyrirsogn, QStringLiteral("Afhenda landeign til sýslumanns"));
        // A second modal run would have been counted here as another dialog.
        QCOMPARE(fx.answerer.shown().size(), 1);
    }

    // The class button: the picker's choice goes into the class field;
    // leaving it with nothing chosen keeps what was there. Escape on the
    // picker then closes it.
    void classButton()
    {
        WindowFixture fx(melavegur() + on(611).status(0));
        fx.answerer.push([&fx](QDialog& d) {
            auto& w = dynamic_cast<frmAfhenda&>(d);
            // The picker opens during the click on Command2, while the outer callback is still
            // running, so its answer is queued from in here, just before that click.
            fx.answerer.push([](QDialog& p) {
                auto& f = dynamic_cast<handover::frmFlokkar&>(p);
                f.Flokkview->setCurrentItem(f.hnutur(QStringLiteral("EYL")));
                QVERIFY(colourCount(f.grab().toImage(), 4) >= 4);
                click(f.OKButton);
            });
            click(w.Command2);
            QCOMPARE(w.fpFlokkur->text(), QStringLiteral("EYL:Eyðing landeignar"));
            // Escape leaves the picker without a choice, and the field must still hold EYL from
            // the first round.
            fx.answerer.pushKey(Qt::Key_Escape);
            click(w.Command2);
            QCOMPARE(w.fpFlokkur->text(), QStringLiteral("EYL:Eyðing landeignar"));
            click(w.Command1[handover::TilBaka]);
        });
        stilla(4);
        // The choice is also stored on the server, under the bare parcel number without its L.
        QVERIFY(fx.server.requestLines().contains(
            QStringLiteral("611 update mat:tlog set bflokkun = 'EYL' where landnr = 100345")));
    }
};

QTEST_MAIN(TestHandoverPrep)
#include "tst_handoverprep.moc"
