/*
 * Drives the buttons of the hand-over dialog against a scripted server and checks which requests
 * leave, in what order, and what the user sees. A test scripts the replies in a WindowFixture,
 * describes one click in a Smellur and passes both to smella, which fills the dialog, runs it
 * modally and clicks. Dialogs opened by that click are answered from a queue, so the answers have
 * to be pushed in the order the dialogs appear. The tests also set global switches in core
 * beforehand and read some of them afterwards, and cleanup puts back the window and printer state.
 */
#include "core/mainlink.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/printerchoice.h"
#include "grid/spreadgrid.h"
#include "handover/FrmTekklisti.h"
#include "handover/frmAfhenda.h"
#include "handover/frmVilla.h"
#include "handover/handoveractions.h"
#include "handover/handoverprep.h"
#include "handover/handovertests.h"
#include "parcels/frmEydaStofnhl.h"
#include "records/frmVelja.h"
#include "grid/printerobject.h"
#include "core/runmodes.h"
#include "support/recordinglink.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/hubfixtures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

using handover::frmAfhenda;

namespace {

// The ampersand marks the shortcut letter in a Qt button text. It belongs to the constant because
// the tests compare default buttons with the full text.
const QString Ja = QStringLiteral("&Já");
const QString Nei = QStringLiteral("&Nei");
// The part before the colon is what the requests carry: this class goes out as the field ESK.
const QString Eign = QStringLiteral("ESK:Eignaskiptayfirlýsing");
const QString Afhent = QStringLiteral("Lóð afhent");

// The dialog as the set-up leaves it for L100345, sent by user 312 in case 4711.
frmAfhenda& fylla(const QString& flokkur, const QString& ath)
{
    // These globals end up in the expected requests: 312 is the first field of request 257, and
    // 4711 closes request 733.
    core::gNotandanumer = 312;
    core::gNotandanafn = QStringLiteral("prufa");
    core::gMalsnumer = 4711;
    frmAfhenda& w = forms::instance<frmAfhenda>();
    // The number is set in both forms, with the L in the text field and bare through setLandnr.
    // Most requests expect 100345, while request 427 expects L100345.
    w.txtPLandnr->setText(QStringLiteral("L100345"));
    w.setLandnr(QStringLiteral("100345"));
    w.txtPHeiti->setText(QStringLiteral("Melavegur 3"));
    w.labSveit->setText(QStringLiteral("Reykjavíkurborg"));
    w.txtINotId->setText(QStringLiteral("312"));
    w.fpFlokkur->setText(flokkur);
    w.fpAth->setPlainText(ath);
    // The guard stays in scope until the function returns, so it spans both the clearing and the
    // two new rows.
    grid::SpreadGrid::Fill fill(*w.sprVinnugr);
    // The row count goes to zero first, so the grid holds just the two rows below whatever it had
    // before. One test fills the dialog twice.
    w.sprVinnugr->setMaxRows(0);
    w.sprVinnugr->appendRowText(QStringLiteral("L100345\tMelavegur 3\tEinbýlishús\t01\t7"), u'\t');
    w.sprVinnugr->appendRowText(QStringLiteral("L100345\tMelavegur 3a\tBílskúr\t02\t4"), u'\t');
    return w;
}

// One click on the dialog and what surrounds it. The defaults describe an ordinary hand-over of
// class ESK, so a test sets only what differs. Both functions may stay empty; smella checks them
// before calling.
struct Smellur {
    int hnappur = handover::AfhendaGogn;
    QString flokkur = Eign;
    QString ath = Afhent;
    // Queues the answers of the dialogs the road brings.
    std::function<void()> svor;
    // Runs in the dialog when it stayed open after the click.
    std::function<void(frmAfhenda&)> opinn;
};

// Shows the filled dialog modal and clicks the button in it. True when the
// dialog stayed open after the road (it is closed here then).
bool smella(WindowFixture& fx, const Smellur& s)
{
    frmAfhenda& w = fylla(s.flokkur, s.ath);
    w.synaHnapp(s.hnappur, true);
    bool opinn = false;
    // This handler is pushed before those of s.svor because the hand-over dialog itself is the
    // first one to appear. It therefore also takes place 0 in the answerer's list of shown
    // dialogs, and the first dialog of the road takes place 1.
    fx.answerer.push([&opinn, &s](QDialog& d) {
        auto& a = dynamic_cast<frmAfhenda&>(d);
        // The click returns after the whole road has run, nested dialogs included. The road may
        // have unloaded the dialog by then, so the next line asks forms about the address before
        // anything else touches the reference.
        click(a.Command1[s.hnappur]);
        if (forms::isLoaded(&a)) {
            opinn = true;
            // The hook runs before the dialog is closed, so it can still read fields, button
            // states and the status text as the road left them.
            if (s.opinn)
                s.opinn(a);
            // A dialog the road left open has to be closed here, otherwise execModal below would
            // keep waiting for the user.
            forms::closeForm(&a, QDialog::Rejected);
            forms::unloadWindow(&a);
        }
    });
    // Pushed after the handler above and before the modal run, so these answers are already
    // waiting when the click opens further dialogs.
    if (s.svor)
        s.svor();
    forms::execModal(w);
    return opinn;
}

// Picks the queue status of that text; an empty text cancels the picker.
void veljaStodu(WindowFixture& fx, const QString& texti, QStringList* textar = nullptr)
{
    // The handler runs long after this function has returned, so the text is captured by value.
    // The list is captured as a pointer and has to outlive the click.
    fx.answerer.push([texti, textar](QDialog& d) {
        auto& v = dynamic_cast<records::frmVelja&>(d);
        // With a list given, the handler records the window title, the column header and then the
        // rows from top to bottom, and also tests a second click during the road.
        if (textar) {
            *textar << v.windowTitle() << v.lstListi->headerItem()->text(0);
            for (int i = 0; i < v.lstListi->topLevelItemCount(); ++i)
                *textar << v.lstListi->topLevelItem(i)->text(0);
            // The road's buttons wait while it runs, and a second click is ignored.
            auto* a = forms::loadedInstance<frmAfhenda>();
            QVERIFY(a && !a->Command1[handover::AfhendaGogn]->isEnabled());
            // Called directly, since a disabled button would swallow a click. This reaches the
            // road's own guard against running twice; a second run would show up as extra requests
            // in the caller's check.
            handover::Command1(handover::AfhendaGogn);
            saveScreenshot(v, QStringLiteral("handover-queue-status.png"));
        }
        // Cancelling does not stop the hand-over: the status then goes out as 0 in request 257,
        // where picking Brunabótamat sends -2.
        if (texti.isEmpty()) {
            click(v.cmdHaetta);
            return;
        }
        // The row is found by its exact text. A text that matches no row leaves the selection as
        // the picker made it.
        for (int i = 0; i < v.lstListi->topLevelItemCount(); ++i)
            if (v.lstListi->topLevelItem(i)->text(0) == texti)
                v.lstListi->setCurrentItem(v.lstListi->topLevelItem(i));
        click(v.cmdVelja);
    });
}

// Status 0 without rows lets the road continue to request 257. The tests with a waiting group
// answer 720 with status 69 and a member row instead.
ServerScript ekkiIHop()
{
    return on(720, QStringLiteral("100345;0;")).status(0);
}

} // namespace

// Qt Test runs the private slots as tests, and a slot with the suffix _data supplies the rows for
// the test of the same name. init and cleanup run around each row, not just around each test.
class TestHandoverActions : public QObject {
    Q_OBJECT
private slots:
    void init() { registerHandoverWindowsAlone(); }
    void cleanup()
    {
        unloadWindowsAndOpeners();
        // The printer overrides are global and agencyHandsOver sets them. Qt Test runs cleanup
        // after a failed test too, so they do not leak into the next one.
        grid::PrinterObject::setTestDestination(std::nullopt);
        grid::setInstalledPrintersForTests(std::nullopt);
        grid::resetPrinterState();
    }

    // An ordinary user hands a parcel in no group to the agency, queue
    // "Brunabótamat": the hand-over, the register copy and the valuation-part
    // list again; the print question keeps its last answer as the default.
    void agencyHandsOver()
    {
        WindowFixture fx(hub() + ekkiIHop() + on(257).status(0));
        WithMat m;
        chooseSampleParcel();
        // Both variables are filled by handlers while smella runs, so they are declared outside
        // the lambda and captured by reference.
        QStringList picker;
        QString stadaVidSpurningu;
        Smellur s;
        s.svor = [&] {
            veljaStodu(fx, QStringLiteral("Brunabótamat"), &picker);
            fx.answerer.push([&](QDialog& d) {
                // The status text is taken while the print question is open, which proves that the
                // data had been reported as moved before the user was asked.
                stadaVidSpurningu = core::mainWindowLink().statusText();
                DialogAnswerer::click(d, Nei);
            });
        };
        QVERIFY(!smella(fx, s));
        // In request 257 the fields from the left include the user 312, the parcel, the status -2
        // for the picked queue, the remark and the class ESK cut from the class text.
        fx.expectSent({{720, "100345;0;"},
                       {257, "312;100345;-2;Lóð afhent;ESK;RAU;"},
                       {109, "0"},
                       {114, "312;KORVALE;BREYTA_MANNVIRKI;L;100345;"},
                       {660, "0;100345;"}});
        QCOMPARE(fx.server.received().at(1).batch, 1);
        // The first two entries are the window title and the column header; the other five are the
        // statuses in the order shown.
        QCOMPARE(picker, (QStringList{"Veldu afhendingarstöðu", "Staða biðskrár", "Skráning (sjálfgefið val)",
                                      "Landupplýsingar", "Brunabótamat", "Fasteignamat", "Sett í geymslu"}));
        QCOMPARE(stadaVidSpurningu, QStringLiteral("Búið að flytja gögn"));
        QCOMPARE(m.mat.findChild<QLabel*>(QStringLiteral("panBas"))->text(), QStringLiteral("Matsgrunnur"));
        QCOMPARE(core::gVirkurGrunnur, 0);
        QVERIFY(!forms::loadedInstance<frmAfhenda>());
        const auto& spurning = fx.answerer.shown().last();
        QCOMPARE(spurning.text, QStringLiteral("Prenta móttökulista"));
        QCOMPARE(spurning.icon, 2);
        // No answer has been stored yet, so Yes is the default. The answer is then kept as a
        // number: 7 after the No here, 6 after the Yes further down.
        QCOMPARE(spurning.defaultButton, Ja);
        QCOMPARE(core::userSetting(QStringLiteral("Spurningar"), QStringLiteral("Móttökulisti")),
                 QStringLiteral("7"));

        // The No is remembered: next time No is the default button. Yes
        // prints the agency's reception list of the dialog.
        grid::PrinterObject::setTestDestination(QSize(11000, 16000));
        // The list of printers is replaced and the chosen printer given the same name as its
        // single entry, so the test does not depend on the printers of the machine it runs on.
        grid::setInstalledPrintersForTests(QStringList{QStringLiteral("Prentari")});
        core::gPrentari = QStringLiteral("Prentari");
        QString sjalfgefid;
        s.svor = [&] {
            veljaStodu(fx, QString());
            fx.answerer.push([&](QDialog& d) {
                // The question is already the last entry of the shown list while its handler runs,
                // so its default button can be read before the click.
                sjalfgefid = fx.answerer.shown().last().defaultButton;
                DialogAnswerer::click(d, Ja);
            });
        };
        // Clearing the log makes the positions count from the second hand-over, where 720 is at 0
        // and 257 at 1.
        fx.server.clearReceived();
        QVERIFY(!smella(fx, s));
        QCOMPARE(fx.server.requestLines().at(1), QStringLiteral("257 312;100345;0;Lóð afhent;ESK;RAU;"));
        QCOMPARE(sjalfgefid, Nei);
        QStringList prentad;
        for (const grid::PrintedText& t : grid::PrinterObject::lastLog())
            prentad << t.text;
        // The search in the list matches whole entries, so each of these texts has to be printed
        // as one piece.
        for (const char* texti : {"Móttökulisti fyrir matsgögn", "Melavegur 3a", "Lóð afhent"})
            QVERIFY2(prentad.contains(QString::fromUtf8(texti)), texti);
        QCOMPARE(core::userSetting(QStringLiteral("Spurningar"), QStringLiteral("Móttökulisti")),
                 QStringLiteral("6"));
    }

    // Nothing leaves without a class that may be handed over.
    void classChecked_data()
    {
        QTest::addColumn<QString>("flokkur");
        QTest::addColumn<QString>("stada");
        QTest::newRow("no class") << QString() << "Vantar flokkun á afhendingu";
        QTest::newRow("GEY") << "GEY:Geymt í vinnugrunni"
                             << "Ekki leyfilegur flokkur til afhendingar";
    }
    void classChecked()
    {
        QFETCH(QString, flokkur);
        QFETCH(QString, stada);
        // The fixture gets no script because the class check has to stop the road before any
        // request; the empty expectation below proves it.
        WindowFixture fx;
        RecordingLink link;
        core::setMainWindowLink(&link);
        // The beep counter is a running total, so the test compares with its value before the
        // click.
        const int beeps = core::beepCount();
        Smellur s;
        s.flokkur = flokkur;
        QVERIFY(smella(fx, s));
        // The link is a local object and is taken out before the test ends, so that the global
        // does not point at a destroyed one.
        core::setMainWindowLink(nullptr);
        fx.expectSent({});
        QCOMPARE(link.text, stada);
        QCOMPARE(core::beepCount(), beeps + 1);
    }

    // The remark: inline up to 255 characters, else uploaded first and sent
    // as "LANGUR"; a refused upload sends nothing and keeps the dialog; its
    // semicolons are made safe where the user sees them.
    void remarks_data()
    {
        // An empty svar787 means that no reply to an upload is scripted. The column synd is the
        // remark as the dialog should show it afterwards.
        QTest::addColumn<QString>("ath");
        QTest::addColumn<QString>("svar787");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<bool>("opinn");
        QTest::addColumn<QString>("synd");
        const QString x255(255, u'x');
        const QString x256(256, u'x');
        QTest::newRow("255 inline") << x255 << QString()
                                    << QStringList{"720 100345;0;", "257 312;100345;0;" + x255 + ";ESK;RAU;"}
                                    << false << x255;
        // The upload goes in pieces of at most 250 characters: 256 gives one of 250 and one of 6.
        // The first field is 1 on the first piece and 0 on the next, the second field is the
        // length, and request 257 then carries LANGUR in place of the text.
        QTest::newRow("256 uploaded")
            << x256 << QString("status 0")
            << QStringList{"720 100345;0;", "787 1;250;" + x256.left(250), "787 0;6;" + x256.left(6),
                           "257 312;100345;0;LANGUR;ESK;RAU;"}
            << false << x256;
        // The refusal of the first piece ends the road, so neither the second piece nor request
        // 257 follows.
        QTest::newRow("upload refused")
            << x256 << QString("error 239") << QStringList{"720 100345;0;", "787 1;250;" + x256.left(250)}
            << true << x256;
        // A request field cannot hold a line break: such a remark is uploaded.
        QTest::newRow("line break") << "a\nb" << QString("status 0")
                                    << QStringList{"720 100345;0;", "787 1;3;a\nb;",
                                                   "257 312;100345;0;LANGUR;ESK;RAU;"}
                                    << false << "a\nb";
        // The two semicolons are replaced differently: the first becomes a space and the second a
        // comma, so a;b;c is sent as a b,c.
        QTest::newRow("semicolons") << "a;b;c" << QString()
                                    << QStringList{"720 100345;0;", "257 312;100345;0;a b,c;ESK;RAU;"}
                                    << false << "a b,c";
    }
    void remarks()
    {
        QFETCH(QString, ath);
        QFETCH(QString, svar787);
        QFETCH(QStringList, sent);
        QFETCH(bool, opinn);
        QFETCH(QString, synd);
        WindowFixture fx(hub() + ekkiIHop() + on(257).status(0));
        if (!svar787.isEmpty())
            QVERIFY(fx.server.script(answerTo(787, svar787)));
        WithMat m;
        chooseSampleParcel();
        QString iGlugga;
        Smellur s;
        s.ath = ath;
        s.svor = [&] {
            veljaStodu(fx, QString());
            // The print question comes only after a completed hand-over, so the row with the
            // refused upload queues no answer for it.
            if (!opinn)
                fx.answerer.pushClick(Nei);
        };
        s.opinn = [&](frmAfhenda& a) { iGlugga = a.fpAth->toPlainText(); };
        QCOMPARE(smella(fx, s), opinn);
        // An accepted hand-over sends more requests after 257, so only the beginning is compared
        // here. When the dialog stayed open the list has to match completely, which shows that
        // nothing followed the refusal.
        QCOMPARE(fx.server.requestLines().mid(0, sent.size()), sent);
        if (opinn) {
            QCOMPARE(fx.server.requestLines(), sent);
            QCOMPARE(iGlugga, synd);
        }
        QVERIFY(!core::gbFaerslaOpin);
    }

    // A district commissioner's hand-over of a parcel whose group is not all
    // confirmed: the parcel waits with code 305 and its action line "F";
    // request 642 is not sent and no transaction is begun.
    void commissionerGroupWaits()
    {
        // The row of ampersands alone means that request 463 found no errors. Request 720 is asked
        // twice: with 0 it answers status 69, and with 1 it also brings the member rows, here
        // parcel 100350.
        WindowFixture fx(on(463, QStringLiteral("100345;888;")).row(QStringLiteral("&&&&&&&")) +
                         on(881, QStringLiteral("100345;")).status(100) +
                         on(427, QStringLiteral("L100345;")).status(1) +
                         on(720, QStringLiteral("100345;0;")).status(69) +
                         on(720, QStringLiteral("100345;1;"))
                             .status(69)
                             .row(QStringLiteral("100350;01;100345;01;prufa;17;Einbýlishús;1;1;;;1;010101;"
                                                 "2012345;2012345;4011250;4011234;L100350;L100345;F2012345;"
                                                 "F2012345")) +
                         on(723).status(0) + on(722).status(0) + on(732).status(0) + on(733).status(0));
        WithMat m;
        core::gbByggingarfulltruar = true;
        // This window is loaded beforehand so that the last check can show that the road unloads
        // it together with the dialog.
        forms::instance<handover::frmVilla>();
        Smellur s;
        s.hnappur = handover::AfhendaSyslumanni;
        s.svor = [&] { fx.answerer.pushClick(Ok); }; // the group's members
        QVERIFY(!smella(fx, s));
        // Code 304 comes off before 305 goes on, and then the action line and the register entry
        // follow. The number 642 appears merely as a field of request 733, in the place where the
        // land-information wait has 257.
        fx.expectSent({{463, "100345;888;"},
                       {881, "100345;"},
                       {427, "L100345;"},
                       {720, "100345;0;"},
                       {720, "100345;1;"},
                       {723, "100345;*;304;"},
                       {722, "100345;*;305;"},
                       {732, "100345;312;ESK;F;RAU;"},
                       {733, "100345;312;;312;642;ESK;Lóð afhent;RAU;4711;"}});
        // Place 0 is the hand-over dialog, so place 1 is the message about the group, which has to
        // name the other parcel.
        QVERIFY(fx.answerer.shown().at(1).text.contains(QStringLiteral("100350")));
        QVERIFY(!forms::loadedInstance<frmAfhenda>());
        QVERIFY(!forms::loadedInstance<handover::frmVilla>());
    }

    // Errors found on the parcel stop the hand-over to a commissioner and
    // disable its button.
    void commissionerStopsOnErrors()
    {
        // The error row comes before the closing row of ampersands; in commissionerGroupWaits the
        // closing row stands alone.
        WindowFixture fx(on(463, QStringLiteral("100345;888;"))
                             .row(QStringLiteral("V;;Matshluti 02 vantar byggingarstig"))
                             .row(QStringLiteral("&&&&&&&")));
        core::gbByggingarfulltruar = true;
        // Starts as true, so the check fails if the hook never runs or the button stays enabled.
        bool virkur = true;
        Smellur s;
        s.hnappur = handover::AfhendaSyslumanni;
        s.svor = [&] { fx.answerer.pushKey(Qt::Key_Escape); }; // the error list
        s.opinn = [&](frmAfhenda& a) { virkur = a.Command1[handover::AfhendaSyslumanni]->isEnabled(); };
        QVERIFY(smella(fx, s));
        QVERIFY(!virkur);
        fx.expectSent({{463, "100345;888;"}});
    }

    // The land-information road takes codes 306 and 304 off before sending
    // and registers 305 after; a refused hand-over puts 306 and 304 back,
    // tells the server's code and keeps the dialog open for another try.
    void landInformation_data()
    {
        QTest::addColumn<bool>("samthykkt");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("accepted") << true
                                  << QStringList{"723 100345;*;306;",
                                                 "723 100345;*;304;",
                                                 "720 100345;3;",
                                                 "257 312;100345;0;Lóð afhent;EYL;RAU;",
                                                 "722 100345;*;305;",
                                                 "109 0",
                                                 "114 312;KORVALE;BREYTA_MANNVIRKI;L;100345;",
                                                 "660 0;100345;"};
        // The codes go back in the order they were taken off, 306 and then 304. Code 305 does not
        // appear because it is registered only after request 257 is accepted.
        QTest::newRow("257 refused") << false
                                     << QStringList{
                                            "723 100345;*;306;", "723 100345;*;304;",
                                            "720 100345;3;",     "257 312;100345;0;Lóð afhent;EYL;RAU;",
                                            "722 100345;*;306;", "722 100345;*;304;"};
    }
    void landInformation()
    {
        QFETCH(bool, samthykkt);
        QFETCH(QStringList, sent);
        // This road asks 720 with 3 in the second field, so the reply is scripted here and
        // ekkiIHop, which answers 0, is not used.
        WindowFixture fx(hub() + on(723).status(0) + on(722).status(0) +
                         on(720, QStringLiteral("100345;3;")).status(0) +
                         (samthykkt ? on(257).status(0) : on(257).error(99)));
        WithMat m;
        chooseSampleParcel();
        core::gbLandupplysingar = true;
        QString stada;
        // Starts as false, so the hook has to find the button enabled again. The road disables it
        // while it runs, and without that step the user could not try again.
        bool virkur = false;
        Smellur s;
        s.flokkur = QStringLiteral("EYL:Eyðing landeignar");
        s.svor = [&] {
            veljaStodu(fx, QString());
            if (samthykkt)
                fx.answerer.pushClick(Nei);
        };
        s.opinn = [&](frmAfhenda& a) {
            stada = core::mainWindowLink().statusText();
            virkur = a.Command1[handover::AfhendaGogn]->isEnabled();
        };
        QCOMPARE(smella(fx, s), !samthykkt);
        QCOMPARE(fx.server.requestLines(), sent);
        if (!samthykkt) {
            // Only the two ends of the message are compared, the server's code and the closing
            // words; the text between them is left open.
            QVERIFY2(stada.startsWith(QStringLiteral("Villa: 99")) &&
                         stada.endsWith(QStringLiteral(" . Gögn ekki send")),
                     qPrintable(stada));
            QVERIFY(virkur);
        }
    }

    // A land-information user's parcel whose group is not all confirmed
    // waits for the rest of its group, inside one transaction: code 305 by
    // its line "W" with EYL, its action line and its register entry. When
    // a step is refused the wait is rolled back, and the codes 306 and 304
    // the road took off before it are put back on the parcel.
    void landInformationGroupWaits_data()
    {
        QTest::addColumn<QString>("svar305");
        QTest::addColumn<QString>("svar732");
        QTest::addColumn<QString>("svar733");
        QTest::addColumn<QStringList>("eftir"); // what follows the wait's code 305
        const QString r732 = QStringLiteral("732 100345;312;EYL;W;RAU;");
        const QString r733 = QStringLiteral("733 100345;312;;312;257;EYL;Lóð afhent;RAU;4711;");
        // Request 503 rolls back and has to come first. The codes 306 and 304 were removed before
        // 803 began the transaction, so the rollback does not bring them back and they are
        // registered again afterwards.
        const QStringList endurskrad{"503 ", "722 100345;*;306;", "722 100345;*;304;"};
        QTest::newRow("accepted") << "status 0"
                                  << "status 0"
                                  << "status 0" << QStringList{r732, r733, "804 "};
        QTest::newRow("code 305 refused") << "error 99"
                                          << "status 0"
                                          << "status 0" << endurskrad;
        // The failing step decides how much precedes the rollback: here 732 was sent but 733 was
        // not, while a refused 733 leaves both in the list.
        QTest::newRow("action line refused") << "status 0"
                                             << "error 99"
                                             << "status 0" << QStringList{r732} + endurskrad;
        QTest::newRow("register entry refused") << "status 0"
                                                << "status 0"
                                                << "error 99" << QStringList{r732, r733} + endurskrad;
    }
    void landInformationGroupWaits()
    {
        QFETCH(QString, svar305);
        QFETCH(QString, svar732);
        QFETCH(QString, svar733);
        QFETCH(QStringList, eftir);
        WindowFixture fx(hub() + on(723).status(0) + on(722).status(0) + on(803, QString()).status(0) +
                         on(804, QString()).status(0) + on(503, QString()).status(0) +
                         on(720, QStringLiteral("100345;3;"))
                             .status(69)
                             .row(QStringLiteral("100350;01;100345;01;prufa;17;Einbýlishús;1;1;;;1;010101;"
                                                 "2012345;2012345;4011250;4011234;L100350;L100345;F2012345;"
                                                 "F2012345")) +
                         on(311, QStringLiteral("100345;")).row(QStringLiteral("W;EYL;;;0;17;4711;")));
        // This reply is for 722 with code 305 alone, so that it can fail while the general 722
        // reply above still accepts 306 and 304 being put back. It is written out as script text
        // because it has to name the request's fields.
        QVERIFY(fx.server.script(QStringLiteral("request 722 \"100345;*;305;\"\n") + svar305 + u'\n'));
        QVERIFY(fx.server.script(answerTo(732, svar732)));
        QVERIFY(fx.server.script(answerTo(733, svar733)));
        WithMat m;
        chooseSampleParcel();
        core::gbLandupplysingar = true;
        forms::instance<handover::frmVilla>();
        Smellur s;
        s.flokkur = QStringLiteral("EYL:Eyðing landeignar");
        s.svor = [&] {
            veljaStodu(fx, QString());
            fx.answerer.pushClick(Ok); // the group's members
            // A refused code 305 brings a message of its own. Refusals of 732 and 733 bring none
            // here, so an answer is queued for the first case alone.
            if (svar305 != QLatin1String("status 0"))
                fx.answerer.pushClick(Ok); // the server's word on the code
        };
        // The dialog closes even when the wait was rolled back, unlike the refused 257 in
        // landInformation, which keeps it open.
        QVERIFY(!smella(fx, s));
        const QStringList fyrst{"723 100345;*;306;", "723 100345;*;304;", "720 100345;3;", "803 ", "311 100345;",
                                "722 100345;*;305;"};
        // The first six requests are the same in all four rows; the rows differ only in what
        // follows code 305.
        QCOMPARE(fx.server.requestLines(), fyrst + eftir);
        if (svar305 != QLatin1String("status 0"))
            QCOMPARE(fx.answerer.shown().constLast().text, QStringLiteral("Villa: 99, skrá aðgerðarkóða"));
        // The whole list is searched because the status picker and, in one row, an error message
        // are shown besides the message about the group.
        QVERIFY(std::any_of(fx.answerer.shown().cbegin(), fx.answerer.shown().cend(),
                            [](const auto& box) { return box.text.contains(QStringLiteral("100350")); }));
        QVERIFY(!core::gbFaerslaOpin);
        QVERIFY(!forms::loadedInstance<frmAfhenda>());
    }

    // A building officer who gives up the check list, and a user with fee
    // items left undecided, hand nothing over.
    void stopsBeforeSending_data()
    {
        QTest::addColumn<bool>("fulltrui");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("check list given up") << true << QStringList{"898 100345;"};
        QTest::newRow("fee items undecided") << false << QStringList{"410 100345;"};
    }
    void stopsBeforeSending()
    {
        QFETCH(bool, fulltrui);
        QFETCH(QStringList, sent);
        // Both replies are scripted in both rows, and the list of sent requests shows which of the
        // two checks the road made.
        WindowFixture fx(on(898, QStringLiteral("100345;"))
                             .row(QStringLiteral("F;Gögn með afhendingu;F1;;0;;"))
                             .row(QStringLiteral("S;Aðaluppdrættir áritaðir;S11;;0;Áritun;")) +
                         on(410, QStringLiteral("100345;"))
                             .row(QStringLiteral("L;100345;Gjald á matshluta 01;"))
                             .row(QStringLiteral("&&&&")));
        // The two switches are set to opposite values, so each row meets just one of the checks:
        // the check list with request 898 or the fee items with 410.
        core::gbByggingarfulltruar = fulltrui;
        core::gbGjaldtaka = !fulltrui;
        Smellur s;
        s.svor = [&] {
            if (fulltrui) {
                // Clicking Command1 with the items left as they came is how the list is given up.
                // No other dialog follows, hence the return.
                fx.answerer.push(
                    [](QDialog& d) { click(dynamic_cast<handover::FrmTekklisti&>(d).Command1); });
                return;
            }
            // The queue status is asked before the fee items are checked, so the picker has to be
            // answered first even though nothing is sent in the end.
            veljaStodu(fx, QString());
            fx.answerer.pushClick(Ok); // the items
            fx.answerer.pushClick(Ok);
        };
        QVERIFY(smella(fx, s));
        QCOMPARE(fx.server.requestLines(), sent);
        if (!fulltrui) {
            const auto& boxes = fx.answerer.shown();
            // The last two dialogs are the list of undecided items, recognised by its title, and
            // then the message that refuses the hand-over.
            QCOMPARE(boxes.at(boxes.size() - 2).title, QStringLiteral("Villa"));
            QCOMPARE(
                boxes.last().text,
                QStringLiteral("Ekki hægt að afhenda nema að taka afstöðu til gjaldtöku á landeign/mhl"));
        }
        QVERIFY(!forms::loadedInstance<handover::FrmTekklisti>());
    }

    // Rejecting to the originating party inside one transaction: committed,
    // or rolled back after a refusal; always closed in the register copy.
    void reject_data()
    {
        QTest::addColumn<QString>("svar897");
        QTest::addColumn<QString>("svar804");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<bool>("fravisad");
        // The 17 is taken from the reply to request 311, which is therefore sent before 897. The
        // remark travels as the last field.
        const QString r897 = QStringLiteral("897 100345;312;17;ESK;4711;1;Röng skráning;");
        QTest::newRow("accepted") << "status 0"
                                  << "status 0" << QStringList{"803 ", "311 100345;", r897, "804 ", "109 0"}
                                  << true;
        QTest::newRow("897 refused") << "error 99"
                                     << "status 0"
                                     << QStringList{"803 ", "311 100345;", r897, "503 ", "109 0"} << false;
        // A refused commit is followed by a rollback, so both 804 and 503 are sent. Request 109
        // closes the list in all three rows, outside the transaction.
        QTest::newRow("commit refused")
            << "status 0"
            << "error 99" << QStringList{"803 ", "311 100345;", r897, "804 ", "503 ", "109 0"} << false;
    }
    void reject()
    {
        QFETCH(QString, svar897);
        QFETCH(QString, svar804);
        QFETCH(QStringList, sent);
        QFETCH(bool, fravisad);
        WindowFixture fx(on(803, QString()).status(0) + on(503, QString()).status(0) +
                         on(109, QStringLiteral("0")).status(0) +
                         on(311, QStringLiteral("100345;")).row(QStringLiteral(";ESK;;;0;17;4711;")));
        QVERIFY(fx.server.script(answerTo(897, svar897)));
        QVERIFY(fx.server.script(answerTo(804, svar804)));
        RecordingLink link;
        core::setMainWindowLink(&link);
        // Starts at 1 so that the 0 checked at the end shows that the road changed it.
        core::gVirkurGrunnur = 1;
        // Starts as the opposite of the expected result, so the road has to set the flag on
        // success and clear it on failure.
        core::gbFravisad = !fravisad;
        Smellur s;
        s.hnappur = handover::Fravisa;
        s.ath = QStringLiteral("Röng skráning");
        if (!fravisad)
            s.svor = [&] { fx.answerer.pushClick(Ok); };
        // The dialog closes in all three rows, so a refused rejection is told by a message and not
        // by a dialog left open.
        QVERIFY(!smella(fx, s));
        core::setMainWindowLink(nullptr);
        QCOMPARE(fx.server.requestLines(), sent);
        QCOMPARE(core::gbFravisad, fravisad);
        QCOMPARE(core::gVirkurGrunnur, 0);
        QVERIFY(!core::gbFaerslaOpin);
        if (fravisad)
            QVERIFY(link.events.contains(QStringLiteral("panel:L100345 frávísað")));
        else
            QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("Tókst ekki að staðfesta frávísun!!"));
    }

    // "Til &baka" with a transaction open asks first: No keeps the dialog,
    // Yes rolls back. A waiting deletion window stops waiting either way.
    void backInATransaction_data()
    {
        QTest::addColumn<bool>("ja");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void backInATransaction()
    {
        QFETCH(bool, ja);
        WindowFixture fx(on(503, QString()).status(0));
        auto& eyda = forms::instance<parcels::frmEydaStofnhl>();
        eyda.VerdurAdStadfesta = true;
        // The flag is raised by hand without sending 803; it is enough to make the road ask before
        // it goes back.
        core::gbFaerslaOpin = true;
        Smellur s;
        s.hnappur = handover::TilBaka;
        s.svor = [&] { fx.answerer.pushClick(ja ? Ja : Nei); };
        QCOMPARE(smella(fx, s), !ja);
        QCOMPARE(fx.answerer.shown().at(1).text, QStringLiteral("Hætta við staðfestingu/afhendingu?"));
        // Yes sends the rollback and nothing else; No sends nothing.
        QCOMPARE(fx.server.requestLines(), ja ? QStringList{"503 "} : QStringList{});
        QVERIFY(!eyda.VerdurAdStadfesta);
        // After No nothing has been rolled back, so the test lowers the flag itself and does not
        // leave it set for the next row.
        core::gbFaerslaOpin = false;
    }
};

// The macro supplies main with the Qt application the windows need. The moc file is included after
// it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestHandoverActions)
#include "tst_handoveractions.moc"
