/*
 * Clicks butHenda to discard a parcel's working data against a scripted server, then checks the
 * requests sent, the dialogs shown and the state left behind. A test joins its own answers to a
 * common script, opens the window as after a take, queues the replies to the dialogs and only then
 * clicks. The order of the requests is part of what is checked: deletions come between 803, which
 * begins a transaction, and 502, which commits it, while a refusal ends in 503. Request 109
 * follows 502, so the connection changes only once the deletion is settled. The window's state and
 * the globals in core are shared by the tests and show which way the discard went.
 */
#include "core/mainlink.h"
#include "forms/openerkeys.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "parcels/parceltests.h"
#include "records/recordvars.h"
#include "shell/Mat.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmVMhl.h"
#include "valuation/hubfixtures.h"
#include "valuation/valuationwindows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace valuation;

namespace {

// Captions with their "&", as the answerer matches and reports them; No is also compared with the
// default button.
const QString Yes = QStringLiteral("&Já");
const QString No = QStringLiteral("&Nei");

// Compared as a whole with the first dialog, so the line breaks and the land number in it count.
const QString Spurning =
    QStringLiteral("Hætta við breytingar á lóðinni (L100345)?\n"
                   "Já eyðir öllum vinnugögnum hennar úr vinnugrunninum; það er ekki hægt að taka aftur.\n"
                   "Nei heldur vinnunni óbreyttri.");

// L100345 in the user's working database: its hand-over line (field 6 the
// group figure), in no group, in the register too, the parcels linked to
// it (each held and taken by the user), and every deletion accepted.
ServerScript discardWorld(const QString& hopsvid = QStringLiteral("0"), const QStringList& linked = {})
{
    // The answer to 740: a row for the parcel itself, one for each linked parcel, then the closing
    // "&&&". With 100346 linked, the middle row is "100346;1;312;Prufa Prófdóttir;312;Prufa
    // Prófdóttir".
    ServerScript tengdar = on(740, QStringLiteral("100345;1;"));
    for (const QString& l : linked)
        tengdar.row(l + QStringLiteral(";1;312;Prufa Prófdóttir;312;Prufa Prófdóttir"));
    tengdar.row(QStringLiteral("&&&"));
    // The tests append their own answers to this script and count on a later one taking the place
    // of an earlier one for the same request: on(580).status(88) added at the end turns the
    // accepted deletion into a refused one. The general 311 answer serves linked parcels that get
    // no row of their own.
    return hub() + granted(QStringLiteral("BREYTA_MANNVIRKI")) + on(311).status(0) +
           on(311, QStringLiteral("100345;"))
               .row(QStringLiteral(";ESK;;;0;") + hopsvid + QStringLiteral(";4711;")) +
           on(720).status(0) + on(712).status(0) + tengdar + on(803).status(0) + on(580).status(0) +
           on(502).status(0) + on(503).status(0) + on(732).status(0) + on(733).status(0);
}

// The sample parcel in the user's own working database, as a take leaves it.
frmVMhl& ownWorkingDatabase(WindowFixture& fx)
{
    frmVMhl& w = openHub(1);
    // A case number other than 0, so that a finished discard, which sets it to 0, can be told from
    // a stopped one, which leaves 4711.
    core::gMalsnumer = 4711;
    // Opening the window sends requests too; they are dropped here so that the expected lists can
    // begin with the first request of the click.
    fx.server.clearReceived();
    return w;
}

QStringList shownTexts(const WindowFixture& fx)
{
    // Kept in the order shown. Callers skip the first two with mid(2), the questions or notices
    // that come before the messages under test.
    QStringList out;
    for (const DialogAnswerer::Shown& s : fx.answerer.shown())
        out << s.text;
    return out;
}

// What a discard of L100345 alone sends once the transaction is begun.
QStringList discardOf100345()
{
    // The tail of a discard with no linked parcels: the deletion, the rights and 660 inside the
    // transaction, then the commit, and last the change of connection.
    return {QStringLiteral("580 100345;312;1;"), QStringLiteral("114 ") + RettindiMannvirki,
            QStringLiteral("660 0;100345;"), QStringLiteral("502 "), QStringLiteral("109 0")};
}

} // namespace

class TestCancelRegistration : public QObject {
    Q_OBJECT
private slots:
    void init() { valuation::registerValuationWindows(); }
    // Qt Test runs this after each test function and each data row, also after a failed check, so
    // windows and openers do not carry over into the next one.
    void cleanup()
    {
        unloadAllWindows();
        forms::clearOpeners();
    }

    // The parcel with two linked parcels, one handed over for deletion ("D"):
    // one transaction, the action line for the handed-over one, the
    // register view, and the connection back on the register copy.
    void discardWithLinkedParcels()
    {
        // The first two fields of a linked parcel's 311 row decide what is logged: "D;EYL" for
        // 100346 comes back as "732 100346;312;EYL;D;", while "A;ESK" for 100347 leads to no 732
        // line.
        WindowFixture fx(
            discardWorld(QStringLiteral("0"), {QStringLiteral("100346"), QStringLiteral("100347")}) +
            on(311, QStringLiteral("100346;")).row(QStringLiteral("D;EYL;;;0;0;;")) +
            on(311, QStringLiteral("100347;")).row(QStringLiteral("A;ESK;;;0;0;;")));
        WithMat m;
        frmVMhl& w = ownWorkingDatabase(fx);
        QVERIFY(w.butHenda->isVisible() && w.butHenda->isEnabled());
        // Both replies are queued before the click, because the dialogs are opened and answered
        // while the click is still running.
        fx.answerer.pushClick(Yes);
        fx.answerer.pushClick(Ok);
        click(w.butHenda);

        QCOMPARE(fx.answerer.shown().size(), 2);
        QCOMPARE(fx.answerer.shown().at(0).text, Spurning);
        QCOMPARE(fx.answerer.shown().at(0).title, QStringLiteral("Vinnugögn"));
        // It throws the work away: a question, "Nei" the default.
        QCOMPARE(fx.answerer.shown().at(0).icon, 2);
        QCOMPARE(fx.answerer.shown().at(0).defaultButton, No);
        QVERIFY(fx.answerer.shown().at(1).text.contains(QStringLiteral("Lnr : 100347")));
        // The chosen parcel is deleted first. Each linked one is then read with 311 before its own
        // 580, and the 732 line for 100346 stands between the two. A single 803 and a single 502
        // enclose them all, so the parcels are deleted together or not at all.
        QCOMPARE(fx.server.requestLines(),
                 (QStringList{
                     QStringLiteral("311 100345;"), QStringLiteral("114 312;KORVALE;FELLAURHOP;L;100345;"),
                     QStringLiteral("720 100345;0;"), QStringLiteral("712 100345;312;1;"),
                     QStringLiteral("740 100345;1;"), QStringLiteral("720 100345;1;"), QStringLiteral("803 "),
                     QStringLiteral("580 100345;312;1;"), QStringLiteral("311 100346;"),
                     QStringLiteral("732 100346;312;EYL;D;"), QStringLiteral("580 100346;312;1;"),
                     QStringLiteral("311 100347;"), QStringLiteral("580 100347;312;1;"),
                     QStringLiteral("114 ") + RettindiMannvirki, QStringLiteral("660 0;100345;"),
                     QStringLiteral("502 "), QStringLiteral("109 0")}));
        QCOMPARE(fx.server.received().at(0).batch, 40);
        QCOMPARE(w.stada(), frmVMhl::Stada::Skraning);
        // isVisibleTo asks whether the button itself is hidden in the window, whatever the
        // window's own visibility on the screen.
        QVERIFY(!w.butHenda->isVisibleTo(&w));
        QVERIFY(w.butVinnug->isVisibleTo(&w));
        QCOMPARE(m.mat.panBas->text(), QStringLiteral("Matsgrunnur"));
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Vinnugögnum eytt úr vinnugrunni"));
        QCOMPARE(core::gVirkurGrunnur, 0);
        QCOMPARE(core::gSkrifheimild, 1);
        QCOMPARE(core::gMalsnumer, 0);
        QVERIFY(!core::gbFaerslaOpin);
    }

    // Deletions the server refuses: everything of the transaction is rolled
    // back, the reason is said, and the window stays in the working
    // database with the connection on it.
    void deletionRefused_data()
    {
        // A script is turned into text so that it can travel in a data column and be appended to
        // the common one.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("held by another user")
            << QString(on(580).status(88))
            << QStringList{
                   QStringLiteral("Tókst ekki að eyða vinnugögnum.\nJón Jónsson(401) tók lóðina 100345 í "
                                  "vinnugrunn.")};
        QTest::newRow("valuation numbers given")
            << QString(on(580).status(81))
            << QStringList{QStringLiteral("Búið að úthluta matsnúmerum, ekki hægt að eyða úr vinnugrunni")};
        QTest::newRow("another status")
            << QString(on(580).status(7)) << QStringList{QStringLiteral("Tókst ekki að eyða vinnugögnum, 7")};
        // Two messages follow one server error, so this row needs two more replies than the
        // questions take.
        QTest::newRow("server error")
            << QString(on(580).error(239))
            << QStringList{QStringLiteral("sqlvilla 239"), QStringLiteral("SQL-villa:= 239")};
        // Only the text of 100346 is refused. The deletion of 100345 has already been accepted by
        // then, which makes this the row where the rollback has a finished deletion to undo.
        QTest::newRow("linked parcel refused")
            << QString(on(580, QStringLiteral("100346;312;1;")).status(7))
            << QStringList{QStringLiteral("Tókst ekki að eyða vinnugögnum, 7")};
    }
    void deletionRefused()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, messages);
        // Answers 520 and 291 supply the holder for status 88: 520 gives user 401, and 291 for
        // "401;" gives the name, which together make "Jón Jónsson(401)" in the message. The other
        // rows leave them unused.
        WindowFixture fx(discardWorld(QStringLiteral("0"), {QStringLiteral("100346")}) + answer +
                         on(520, QStringLiteral("100345;")).row(QStringLiteral("401;x;W;401;0;")) +
                         onMatch(291, QStringLiteral("^401;")).row(QStringLiteral("Jón Jónsson")));
        WithMat m;
        frmVMhl& w = ownWorkingDatabase(fx);
        // Set by hand so that the check after the click can show the panel was left alone; a
        // finished discard writes "Matsgrunnur" there.
        m.mat.panBas->setText(QStringLiteral("Vinnugrunnur"));
        fx.answerer.pushClick(Yes);
        fx.answerer.pushClick(Ok);
        // One more Ok for each expected message, after the replies to the question and to the
        // notice about the linked parcel.
        for (int i = 0; i < messages.size(); ++i)
            fx.answerer.pushClick(Ok);
        click(w.butHenda);

        QCOMPARE(shownTexts(fx).mid(2), messages);
        const QStringList sent = fx.server.requestLines();
        // Looks from the end for the last 580, the refused one. With the linked parcel refused
        // there are two, and the first was accepted; in the other rows there is one.
        qsizetype refused = sent.size() - 1;
        while (refused >= 0 && !sent.at(refused).startsWith(QStringLiteral("580 ")))
            --refused;
        QVERIFY(refused >= 0);
        // The rollback must come straight after the refusal. value() gives an empty string past
        // the end of the list, so a missing 503 fails the comparison instead of reading outside
        // it.
        QCOMPARE(sent.value(refused + 1), QStringLiteral("503 "));
        QVERIFY(!sent.contains(QStringLiteral("502 ")));
        QVERIFY(!sent.contains(QStringLiteral("109 0")));
        QCOMPARE(w.stada(), frmVMhl::Stada::Vinnugrunnur);
        QCOMPARE(m.mat.panBas->text(), QStringLiteral("Vinnugrunnur"));
        QCOMPARE(core::gVirkurGrunnur, 1);
        QVERIFY(!core::gbFaerslaOpin);
    }

    // Stops before anything is deleted: a No to the question, a land number
    // that is not 6 long, a No to losing a new land number, and a
    // transaction the server does not begin. None touches the connection.
    void stopsBeforeDeleting_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("No") << QStringLiteral("100345") << QString() << QStringList{No} << QStringList();
        // Lengths on both sides of 6. No reply is queued, and the expected list is empty because
        // the length stops the discard before the server is asked anything.
        QTest::newRow("5 characters")
            << QStringLiteral("10034") << QString() << QStringList() << QStringList();
        QTest::newRow("7 characters")
            << QStringLiteral("1003456") << QString() << QStringList() << QStringList();
        // Status 96 on 712 marks the land number as new and brings a second question. No to it
        // ends the run after four requests, before 740 and 803.
        QTest::newRow("new land number kept")
            << QStringLiteral("100345") << QString(on(712).status(96)) << QStringList{Yes, No}
            << QStringList{QStringLiteral("311 100345;"),
                           QStringLiteral("114 312;KORVALE;FELLAURHOP;L;100345;"),
                           QStringLiteral("720 100345;0;"), QStringLiteral("712 100345;312;1;")};
        // The Ok answers the error message. The list ends with 803 and has no 503, since no
        // transaction was begun that could be rolled back.
        QTest::newRow("no transaction")
            << QStringLiteral("100345") << QString(on(803).error(239)) << QStringList{Yes, Ok}
            << QStringList{
                   QStringLiteral("311 100345;"),   QStringLiteral("114 312;KORVALE;FELLAURHOP;L;100345;"),
                   QStringLiteral("720 100345;0;"), QStringLiteral("712 100345;312;1;"),
                   QStringLiteral("740 100345;1;"), QStringLiteral("720 100345;1;"),
                   QStringLiteral("803 ")};
    }
    void stopsBeforeDeleting()
    {
        QFETCH(QString, tag);
        QFETCH(QString, script);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, sent);
        WindowFixture fx(discardWorld() + script);
        WithMat m;
        frmVMhl& w = ownWorkingDatabase(fx);
        // The discard reads the land number from this field's tag, not its text. The tag is
        // changed after the window has opened, so the rest of the window still holds the sample
        // parcel.
        forms::setWindowTag(w.txtPLandnr, tag);
        for (const QString& a : answers)
            fx.answerer.pushClick(a);
        click(w.butHenda);
        QCOMPARE(fx.server.requestLines(), sent);
        if (tag.size() != 6)
            QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Vantar landnúmer"));
        QCOMPARE(w.stada(), frmVMhl::Stada::Vinnugrunnur);
        QCOMPARE(core::gVirkurGrunnur, 1);
        QCOMPARE(core::gMalsnumer, 4711);
        QVERIFY(!core::gbFaerslaOpin);
    }

    // A new parcel created in a group, given up by a user who may take it
    // out of the group: the group removal in a transaction of its own (its
    // name's coordinate setting and identifier go too), then the discard in
    // a second one, where the action log gets its line once the server no
    // longer calls the land number new. On the development server the
    // coordinate setting is left and said so.
    void groupRemoval_data()
    {
        QTest::addColumn<bool>("throun");
        QTest::newRow("live server") << false;
        QTest::newRow("development server") << true;
    }
    void groupRemoval()
    {
        QFETCH(bool, throun);
        // Group figure 2, the FELLAURHOP right and status 96 together lead to the group removal.
        // The three answers to 712 are used in turn: 96 before the removal, 96 after its commit,
        // and 0 inside the second transaction, which lets the 733 line be written. The row from
        // 654 gives the name's identifier: from "4011299 Melavegur 7;1;" the part before the
        // blank, 4011299, goes into 416 and 837.
        WindowFixture fx(
            discardWorld(QStringLiteral("2")) + granted(QStringLiteral("(BREYTA_MANNVIRKI|FELLAURHOP)")) +
            on(712).status(96).then().status(96).then().status(0) +
            on(874, QStringLiteral("100345;312;")).status(0).row(QStringLiteral("17;")) +
            on(654, QStringLiteral("100345;312;1;")).row(QStringLiteral("4011299 Melavegur 7;1;")) +
            on(416).status(0) + on(837).status(0));
        core::gbThrounarvel = throun;
        frmVMhl& w = ownWorkingDatabase(fx);
        fx.answerer.pushClick(Yes);
        fx.answerer.pushClick(Yes);
        if (throun)
            fx.answerer.pushClick(Ok);
        click(w.butHenda);

        // The question about the group is the second dialog. The land number is still called new
        // after the removal, yet no further question comes, as the count of dialogs below shows.
        QCOMPARE(fx.answerer.shown().at(1).text,
                 QStringLiteral("Hætta við að stofna þessa lóð (100345) og fella úr hóp?"));
        QCOMPARE(fx.answerer.shown().at(1).defaultButton, No);
        // The message ends in a blank, and the comparison is exact.
        if (throun)
            QCOMPARE(fx.answerer.shown().at(2).text, QStringLiteral("Villa gat ekki eytt hnitasetningu "));
        QCOMPARE(fx.answerer.shown().size(), throun ? 3 : 2);
        // With a group, 712 comes before the first 720, the other way round from a parcel in no
        // group.
        QStringList expected{QStringLiteral("311 100345;"),
                             QStringLiteral("114 312;KORVALE;FELLAURHOP;L;100345;"),
                             QStringLiteral("712 100345;312;1;"),
                             QStringLiteral("720 100345;0;"),
                             QStringLiteral("803 "),
                             QStringLiteral("874 100345;312;"),
                             QStringLiteral("654 100345;312;1;")};
        // Only 416 depends on the server; 837 is sent on both, with the number alone and no
        // semicolon.
        if (!throun)
            expected << QStringLiteral("416 4011299;");
        // After the first commit the checks from 720 to 803 are made again for the second
        // transaction, but 311 and the 114 with FELLAURHOP are not repeated.
        expected << QStringLiteral("837 4011299") << QStringLiteral("502 ") << QStringLiteral("720 100345;0;")
                 << QStringLiteral("712 100345;312;1;") << QStringLiteral("740 100345;1;")
                 << QStringLiteral("720 100345;1;") << QStringLiteral("803 ")
                 << QStringLiteral("712 100345;312;1;")
                 << QStringLiteral("733 100345;312;;312;-638;XXX;Hætt við aðgerð í máli (0);RAU;;");
        expected << discardOf100345();
        QCOMPARE(fx.server.requestLines(), expected);
        QCOMPARE(w.stada(), frmVMhl::Stada::Skraning);
    }

    // The group removal stops where the server says no: a transaction not
    // begun stops before anything is removed; a parcel the group must keep
    // is said and the transaction rolled back.
    void groupRemovalRefused_data()
    {
        // "last" is the final request of the run: 503 where 874 was refused inside the
        // transaction, 803 where none was begun and nothing needs rolling back.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("last");
        QTest::newRow("no transaction")
            << QString(on(803).error(239)) << QStringList{QStringLiteral("sqlvilla 239")}
            << QStringLiteral("803 ");
        QTest::newRow("merged parcel")
            << QString(on(874).status(98))
            << QStringList{QStringLiteral("Ekki má eyða sameinaðrilandeign úr hóp")}
            << QStringLiteral("503 ");
        QTest::newRow("origin parcel")
            << QString(on(874).status(99))
            << QStringList{QStringLiteral("Ekki má eyða út upprunalandeign úr hóp")}
            << QStringLiteral("503 ");
        QTest::newRow("another status")
            << QString(on(874).status(5)) << QStringList{QStringLiteral("Villa 5 kom upp hætt við aðgerð")}
            << QStringLiteral("503 ");
    }
    void groupRemovalRefused()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, messages);
        QFETCH(QString, last);
        // 874 is accepted by default, and three of the rows replace that with a refusal. The row
        // that refuses 803 never gets as far as 874.
        WindowFixture fx(discardWorld(QStringLiteral("2")) +
                         granted(QStringLiteral("(BREYTA_MANNVIRKI|FELLAURHOP)")) + on(712).status(96) +
                         on(874).status(0) + answer);
        frmVMhl& w = ownWorkingDatabase(fx);
        fx.answerer.pushClick(Yes);
        fx.answerer.pushClick(Yes);
        for (int i = 0; i < messages.size(); ++i)
            fx.answerer.pushClick(Ok);
        click(w.butHenda);
        QCOMPARE(shownTexts(fx).mid(2), messages);
        QCOMPARE(fx.server.requestLines().constLast(), last);
        // 654 is the step after 874 in a removal that goes through, so its absence shows that
        // nothing more was asked for once the server had refused.
        QVERIFY(!fx.server.requestLines().contains(QStringLiteral("654 100345;312;1;")));
        QCOMPARE(w.stada(), frmVMhl::Stada::Vinnugrunnur);
        // Down after a rollback, as it is after a commit; no outcome may leave a transaction open
        // for the next request.
        QVERIFY(!core::gbFaerslaOpin);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included at the
// end, after the class it refers to.
QTEST_MAIN(TestCancelRegistration)
#include "tst_cancelregistration.moc"
