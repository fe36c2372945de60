/*
 * Clicks the hub window's butVinnug against a scripted server and checks what follows: a take of
 * the parcel into the working database, a refusal, a failed take or a view of another user's work.
 * A test composes a ServerScript, opens the hub, queues the answers to the coming dialogs and then
 * clicks, since the dialogs run inside the click. Afterwards it compares the dialogs shown, the
 * request lines received, the window's stada and the globals in core. Helpers build the two server
 * worlds and the request lines expected of a take. Registered openers outlive a test, so they are
 * set up and cleared around it.
 */
#include "forms/openerkeys.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "handover/frmSenda.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "parcels/parceltests.h"
#include "parcels/parcelwindows.h"
#include "records/recordvars.h"
#include "shell/Mat.h"
#include "shell/shellwindows.h"
#include "shell/startup.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmVMhl.h"
#include "valuation/hubfixtures.h"
#include "valuation/valuationwindows.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace valuation;

namespace {

// The answerer finds a button by its caption, so the mnemonic "&" has to be part of the text.
const QString Yes = QStringLiteral("&Já");
const QString No = QStringLiteral("&Nei");
const QString Cancel = QStringLiteral("Hætta við");

// The hand-over line of L100345: case 4711, not with the land-information
// department.
const QString Afhending = QStringLiteral(";ESK;;;0;0;4711;");

// L100345 free (520 answers error 100), its hand-over line, the parcels
// linked to it (740), and every take, action code, deed-book check and link
// accepted.
ServerScript takeWorld(const QStringList& linked = {})
{
    // With linked = {100346} the answer to 740 is the row "100346;0;0;;0;" and then "&&&". With no
    // linked parcels it is the closing row alone.
    ServerScript tengdar = on(740, QStringLiteral("100345;"));
    for (const QString& l : linked)
        tengdar.row(l + QStringLiteral(";0;0;;0;"));
    tengdar.row(QStringLiteral("&&&"));
    // A rule without arguments answers that request whatever it carries. The tests append their
    // own rules to this script and rely on the later rule winning, for example an
    // on(107).error(100) added after the status 0 here.
    return hub() + on(520).error(100) + on(311, QStringLiteral("100345;")).row(Afhending) + tengdar +
           on(107).status(0) + on(723).status(0) + on(722).status(0) + on(118).status(0) + on(741).status(0);
}

// L100350 (Melavegur 5) held in the working database of user 401.
ServerScript heldWorld(const QString& stada = QStringLiteral("401;x;W;401;0;"))
{
    // One unit row is enough for the grid, but it must be there: viewAnotherUsersWork checks that
    // a cell of grid row 1 is locked.
    const QString row00 = QStringLiteral("00;1;11;L;Lóð;01.03.2019;4011250;4011250;;;0;0;100;1;;0;0;L100350");
    // stada is the answer to 520, the request for who has the parcel. The two 291 rules match on
    // the user number at the start of the arguments, so 401 and 210 get different names and a
    // dialog naming the wrong user fails. 740 returns just its closing row, so a take here sends a
    // single 107.
    return hub({row00}, QStringLiteral("100350")) + on(520, QStringLiteral("100350;")).row(stada) +
           onMatch(291, QStringLiteral("^401;")).row(QStringLiteral("Jón Jónsson")) +
           onMatch(291, QStringLiteral("^210;")).row(QStringLiteral("Sigríður Sýslumaður")) +
           on(116).status(0) + on(720).status(0) + on(311).status(0) + on(740).row(QStringLiteral("&&&")) +
           on(107).status(0) + on(723).status(0) + on(722).status(0) + on(118).status(0);
}

// openParcelHub takes no argument, so the parcel has to be put in the global record before the
// call.
frmVMhl& openHeldParcel()
{
    // Assigning a whole new record also resets the members not named here, so nothing of an
    // earlier test's parcel stays behind.
    records::gValinLandeign = {.Stadgreinir = QStringLiteral("000001"),
                               .Greinitala = QStringLiteral("0125"),
                               .Landnr = QStringLiteral("100350"),
                               .BirtLandnr = QStringLiteral("L100350"),
                               .Heiti = QStringLiteral("Melavegur 5")};
    return openParcelHub();
}

// The request line that asks for a right. rights("SENDA_NOTENDA", "100350") gives "114
// 312;KORVALE;SENDA_NOTENDA;L;100350;". Tests on L100350 must pass the land number, as the default
// is L100345.
QString rights(const QString& right, const QString& landnr = QStringLiteral("100345"))
{
    return QStringLiteral("114 312;KORVALE;") + right + QStringLiteral(";L;") + landnr + u';';
}

// What a take of L100345 sends from the hand-over line on, for the window's
// parcel and then each further parcel.
QStringList takeRequests(const QStringList& linked, bool landupplysingar)
{
    // The list is compared as a whole, so both order and number count. With three linked parcels
    // and landupplysingar set it has 19 lines: 7 for the window's parcel, 3 for each linked one
    // and 3 links. Without landupplysingar it has 20.
    QStringList s{QStringLiteral("311 100345;"), QStringLiteral("740 100345;"),
                  QStringLiteral("107 312;100345;"), QStringLiteral("723 100345;*;305;")};
    // The extra 723 stands between the one for 305 and the 722, not at the end.
    if (!landupplysingar)
        s << QStringLiteral("723 100345;*;306;");
    s << QStringLiteral("722 100345;*;304;") << QStringLiteral("660 1;100345;")
      << QStringLiteral("118 100345;");
    // Only the 107 names the linked parcel. The 660 and 118 after it still carry 100345, the
    // parcel the window shows.
    for (const QString& l : linked)
        s << QStringLiteral("107 312;") + l << QStringLiteral("660 1;100345;")
          << QStringLiteral("118 100345;");
    // A loop of its own, because the links go out after the last take. A take that fails on the
    // way therefore leaves no 741 behind, which laterTakeFails checks. Each link carries the user
    // 312 and the case 4711 from the hand-over line.
    for (const QString& l : linked)
        s << QStringLiteral("741 100345;") + l + QStringLiteral(";312;4711;");
    return s;
}

// The received request lines with the given number, in the order they came; an empty list when
// there were none.
QStringList sentOf(const WindowFixture& fx, int request)
{
    QStringList out;
    // The blank after the number is part of the prefix, so that a number matches whole: 11 would
    // not pick up "114 312;...".
    for (const QString& line : fx.server.requestLines())
        if (line.startsWith(QString::number(request) + u' '))
            out << line;
    return out;
}

} // namespace

// Qt Test runs init and cleanup around each test function and each of its data rows, also when a
// check has failed, so a row does not inherit the window of the row before.
class TestTakeParcel : public QObject {
    Q_OBJECT
private slots:
    // Registered anew before each run, because cleanup clears the openers.
    void init() { valuation::registerValuationWindows(); }
    void cleanup()
    {
        // The tests mostly leave the hub open when they return, and a later openHub should not
        // meet a window in the state of an earlier take.
        unloadAllWindows();
        forms::clearOpeners();
    }

    // A free parcel with three linked parcels: the window's parcel first,
    // then each linked one without the closing ";", the action codes for the
    // window's parcel only, and the links at the end. Without the right
    // LANDUPPLYSINGAR the land-information step is removed too.
    void takeWithLinkedParcels_data()
    {
        QTest::addColumn<bool>("landupplysingar");
        QTest::newRow("land information") << true;
        QTest::newRow("no land information") << false;
    }
    void takeWithLinkedParcels()
    {
        QFETCH(bool, landupplysingar);
        const QStringList linked{QStringLiteral("100346"), QStringLiteral("100347"),
                                 QStringLiteral("100348")};
        // SKODA_VINNUGRUNN is not granted here. The click still asks for it, so its 114 is the
        // first line expected below.
        WindowFixture fx(takeWorld(linked) + granted(QStringLiteral("BREYTA_MANNVIRKI")));
        // Supplies the Mat window whose panBas names the database in use.
        WithMat m;
        core::gbLandupplysingar = landupplysingar;
        frmVMhl& w = openHub();
        QVERIFY(w.butVinnug->isEnabled());
        // Drops what opening the hub sent, so that the comparison below starts at the click.
        fx.server.clearReceived();
        // Queued before the click, because the message appears while click is still running.
        fx.answerer.pushClick(Ok);
        click(w.butVinnug);

        QCOMPARE(fx.answerer.shown().size(), 1);
        // 100348 is the last of the linked parcels, so finding it shows that the message lists
        // them to the end.
        QVERIFY(fx.answerer.shown().at(0).text.contains(QStringLiteral("Lnr : 100348")));
        // The right and the holder are asked for before the hand-over line: 2 lines and the 19 or
        // 20 of takeRequests.
        const QStringList expected =
            QStringList{rights(QStringLiteral("SKODA_VINNUGRUNN")), QStringLiteral("520 100345;")} +
            takeRequests(linked, landupplysingar);
        QCOMPARE(fx.server.requestLines(), expected);
        // Index 2 is the 311, after the 114 and the 520.
        QCOMPARE(fx.server.received().at(2).batch, 1);
        QCOMPARE(w.stada(), frmVMhl::Stada::Vinnugrunnur);
        QCOMPARE(m.mat.panBas->text(), QStringLiteral("Vinnugrunnur"));
        // The two globals belong together: a take sets both to 1, while viewing another user's
        // work sets gVirkurGrunnur to 1 and leaves gSkrifheimild at 0.
        QCOMPARE(core::gVirkurGrunnur, 1);
        QCOMPARE(core::gSkrifheimild, 1);
        // The case number is the seventh field of the hand-over line ";ESK;;;0;0;4711;".
        QCOMPARE(core::gMalsnumer, 4711);
        QVERIFY(w.lblthinglyst->isVisibleTo(&w)); // 118 answered 0: not in the deed book
        QVERIFY(!w.butVinnug->isEnabled());
        // isVisibleTo asks whether the control would show if the window did, so the check holds
        // whether or not the hub is on the screen.
        QVERIFY(w.butHenda->isVisibleTo(&w) && w.butHenda->isEnabled());
        QVERIFY(w.framLod->isVisibleTo(&w));
    }

    // The user's own parcel is taken again without a question; one in the
    // deed book keeps the warning hidden.
    void ownParcelAgain()
    {
        // The added 520 rule replaces the "free" answer of takeWorld with a row naming 312, the
        // user who also stands in the 107 request. The error on 118 is the answer for a parcel
        // that is in the deed book, the opposite of the status 0 in takeWorld.
        WindowFixture fx(takeWorld() +
                         on(520, QStringLiteral("100345;")).row(QStringLiteral("312;x;W;312;0;")) +
                         onMatch(291, QStringLiteral("^312;")).row(QStringLiteral("Prufa Prófdóttir")) +
                         on(118).error(9999) + granted(QStringLiteral("BREYTA_MANNVIRKI")));
        core::gbLandupplysingar = true;
        frmVMhl& w = openHub();
        fx.server.clearReceived();
        // No answer is queued, as no dialog may appear. There are no linked parcels to list
        // either.
        click(w.butVinnug);
        QCOMPARE(fx.answerer.shown().size(), 0);
        QCOMPARE(sentOf(fx, 107), QStringList{QStringLiteral("107 312;100345;")});
        QCOMPARE(w.stada(), frmVMhl::Stada::Vinnugrunnur);
        QVERIFY(!w.lblthinglyst->isVisibleTo(&w));
    }

    // What keeps the user from taking the parcel: each is said, and no take
    // is sent.
    void refusals_data()
    {
        // Rules added after those of takeWorld, so they replace its answers. An empty script
        // leaves the free parcel as it is.
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("landupplysingar");
        QTest::addColumn<bool>("officer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // The first field of the hand-over line decides here: "T" where the line of a free parcel
        // has nothing.
        QTest::newRow("with the district commissioner")
            << QString(on(311, QStringLiteral("100345;")).row(QStringLiteral("T;ESK;;;0;0;4711;"))) << true
            << false << QStringLiteral("Lóð hefur verið afhent sýslumanni") << 4;
        // Differs from the free parcel's line in the first field, "A", and in the fifth, -1 for 0.
        // The row runs with landupplysingar false, since the message is for a user outside that
        // department.
        QTest::newRow("with the land-information department")
            << QString(on(311, QStringLiteral("100345;")).row(QStringLiteral("A;ESK;;;-1;0;4711;"))) << false
            << false
            << QStringLiteral("Lóðin er hjá landupplýsingadeild!  Þú getur ekki tekið lóðina til þín.") << 3;
        // The 291 rule is needed for the message, which gives the holder's name and not the number
        // 401.
        QTest::newRow("held by another user")
            << QString(on(520, QStringLiteral("100345;")).row(QStringLiteral("401;x;W;401;0;")) +
                       onMatch(291, QStringLiteral("^401;")).row(QStringLiteral("Jón Jónsson")))
            << true << false << QStringLiteral("Notandi Jón Jónsson er með lóðina í vinngrunn") << 4;
        // Needs no rule of its own: takeWorld answers 118 with status 0, which means not in the
        // deed book. That stops a building officer, while other users take the parcel and see
        // lblthinglyst.
        QTest::newRow("building officer, not in the deed book")
            << QString() << true << true
            << QStringLiteral(
                   "Athugið að þessi landeign er ekki staðfest í þinglýsingarbók!\n"
                   "Ef breyta á skráningu á fasteign vinsamlegast hafið samband við fasteign@skra.is\n"
                   "Ef breyta á skráningu á landeign vinsamlegast hafið samband við landeign@skra.is\n")
            << 3;
    }
    void refusals()
    {
        QFETCH(QString, script);
        QFETCH(bool, landupplysingar);
        QFETCH(bool, officer);
        QFETCH(QString, message);
        QFETCH(int, icon);
        // Without SKODA_VINNUGRUNN a parcel held by another user is refused outright. With that
        // right the same click asks whether to view it, as in viewAnotherUsersWork.
        WindowFixture fx(takeWorld() + granted(QStringLiteral("BREYTA_MANNVIRKI")) + script);
        // The building officer's message quotes the two contact addresses from this file, so it is
        // written before the hub opens. The other rows do not use it.
        QFile ini(fx.env.path(QStringLiteral("matari.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Almennt]\r\nSambandFasteign=fasteign@skra.is\r\nSambandLandeign=landeign@skra.is\r\n");
        // Closing writes the buffered text to disk; until then a reader could find the file empty.
        ini.close();
        // Both flags are globals, so each row sets both and does not depend on the row before it.
        core::gbLandupplysingar = landupplysingar;
        core::gbByggingarfulltruar = officer;
        frmVMhl& w = openHub();
        fx.server.clearReceived();
        fx.answerer.pushClick(Ok);
        click(w.butVinnug);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, message);
        QCOMPARE(fx.answerer.shown().at(0).icon, icon);
        QCOMPARE(sentOf(fx, 107), QStringList());
        QCOMPARE(w.stada(), frmVMhl::Stada::Skraning);
        QCOMPARE(core::gVirkurGrunnur, 0);
        // For the officer the deed book is asked before any take. In an ordinary take the 118
        // comes after the 107.
        if (officer)
            QCOMPARE(sentOf(fx, 118), QStringList{QStringLiteral("118 100345;")});
    }

    // A take the server did not do: "not found" (100) is shown with the
    // error code as the 8 characters it came in, any other error or status
    // shows the server's log of the take. The window stays in the register
    // view.
    void takeFails_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("log");
        // "100" is padded with five blanks to 8 characters and one more blank separates it from
        // the text, hence the six blanks in the message.
        QTest::newRow("error 100") << QString(on(107).error(100))
                                   << QStringList{QStringLiteral(
                                          "Villa: 100      flytja landeign í vinnugrunn")}
                                   << false;
        // Error 239 is reported first and the log follows, so two dialogs need an answer. A status
        // other than 0 has no error to report and shows the log alone.
        QTest::newRow("error 239") << QString(on(107).error(239))
                                   << QStringList{QStringLiteral("sqlvilla 239"),
                                                  QStringLiteral("Skrá ekki til\nFærsla þegar til í töflu\n")}
                                   << true;
        QTest::newRow("status 7") << QString(on(107).status(7))
                                  << QStringList{QStringLiteral("Skrá ekki til\nFærsla þegar til í töflu\n")}
                                  << true;
    }
    void takeFails()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, messages);
        QFETCH(bool, log);
        // The 738 rule is there in every row, also for error 100, where the log must not be asked
        // for. Its third field is the first line of the log message. The second line is the same
        // for error 239 and status 7, so it does not come from the answer to 107.
        WindowFixture fx(takeWorld() + granted(QStringLiteral("BREYTA_MANNVIRKI")) + answer +
                         on(738).row(QStringLiteral("100345;239;Skrá ekki til")));
        core::gbLandupplysingar = true;
        frmVMhl& w = openHub();
        fx.server.clearReceived();
        // One Ok for each message expected, as each dialog has to be closed before the next can
        // come.
        for (int i = 0; i < messages.size(); ++i)
            fx.answerer.pushClick(Ok);
        click(w.butVinnug);
        QStringList shown;
        for (const DialogAnswerer::Shown& s : fx.answerer.shown())
            shown << s.text;
        QCOMPARE(shown, messages);
        // The last argument, 107, names the request whose log is wanted.
        QCOMPARE(sentOf(fx, 738), log ? QStringList{QStringLiteral("738 100345;%;107;")} : QStringList());
        // 723 is the first step after the 107, so its absence shows that the take stopped there.
        QCOMPARE(sentOf(fx, 723), QStringList());
        QCOMPARE(w.stada(), frmVMhl::Stada::Skraning);
        QCOMPARE(core::gVirkurGrunnur, 0);
    }

    // A later parcel the server does not take leaves the window in the
    // working database, which its close switches back from.
    void laterTakeFails()
    {
        // The added rule matches on the start of the arguments, "312;100346". The take of 100345
        // still gets status 0 from the general rule, and only the linked parcel fails.
        WindowFixture fx(takeWorld({QStringLiteral("100346")}) + granted(QStringLiteral("BREYTA_MANNVIRKI")) +
                         on(107, QStringLiteral("312;100346")).error(100));
        core::gbLandupplysingar = true;
        frmVMhl& w = openHub();
        // The first Ok is for the message listing the linked parcels, the second for the error.
        fx.answerer.pushClick(Ok);
        fx.answerer.pushClick(Ok);
        click(w.butVinnug);
        // value(1) gives an empty entry when there was no second dialog, so the check fails
        // instead of reading past the end.
        QCOMPARE(fx.answerer.shown().value(1).text,
                 QStringLiteral("Villa: 100      flytja landeign í vinnugrunn"));
        QCOMPARE(w.stada(), frmVMhl::Stada::Vinnugrunnur);
        QCOMPARE(core::gVirkurGrunnur, 1);
        // Not even the parcel already taken is linked, as links wait for all takes.
        QCOMPARE(sentOf(fx, 741), QStringList());
        fx.server.clearReceived();
        // Unloaded here and not left to cleanup, so that the request sent on closing can be
        // checked.
        forms::unloadWindow(&w);
        QCOMPARE(fx.server.requestLines(), QStringList{QStringLiteral("109 0")});
    }

    // L100350, held by user 401, viewed by a user with the right to view
    // working databases: the question, then the read-only window in that
    // user's working database, with "Senda á&fram" in his name for a user
    // who may send work on.
    void viewAnotherUsersWork()
    {
        // One pattern with alternatives grants the three rights together.
        WindowFixture fx(heldWorld() +
                         granted(QStringLiteral("(BREYTA_MANNVIRKI|SKODA_VINNUGRUNN|SENDA_NOTENDA)")));
        WithMat m;
        // "Senda á&fram" acts through the sending window's real registration.
        handover::registerSending();
        frmVMhl& w = openHeldParcel();
        fx.server.clearReceived();
        fx.answerer.pushClick(Yes);
        click(w.butVinnug);

        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text,
                 QStringLiteral("Notandi Jón Jónsson er með eignina í vinnugrunn, skoða vinnugrunn ?"));
        QCOMPARE(fx.answerer.shown().at(0).title, QStringLiteral("Í vinnugrunni"));
        // The extra parentheses keep the commas of the braced list from being read as macro
        // arguments. 116 takes the place of 107 when the work is viewed, and none of the 723, 722
        // and 118 steps follow. The right to send on is asked for last.
        QCOMPARE(fx.server.requestLines(),
                 (QStringList{rights(QStringLiteral("SKODA_VINNUGRUNN"), QStringLiteral("100350")),
                              QStringLiteral("520 100350;"), QStringLiteral("291 401;;"),
                              QStringLiteral("291 401;;"), QStringLiteral("116 312;100350;"),
                              QStringLiteral("660 1;100350;"),
                              rights(QStringLiteral("SENDA_NOTENDA"), QStringLiteral("100350"))}));
        QCOMPARE(w.stada(), frmVMhl::Stada::Skodun);
        QCOMPARE(m.mat.panBas->text(), QStringLiteral("Vinnugrunnur, skoða"));
        QCOMPARE(core::gSkrifheimild, 0);
        QCOMPARE(core::gVirkurGrunnur, 1);
        QVERIFY(w.butSenda[0]->isVisibleTo(&w) && w.butSenda[0]->isEnabled());
        // The tag holds the user in whose name the work is sent on, here the holder 401 and not
        // the user 312.
        QCOMPARE(forms::windowTag(w.butSenda[0]), QStringLiteral("401"));
        // The object name in the message tells which button of the loop failed.
        for (QPushButton* b : {w.butVinnug, w.butHenda, w.butSaman, w.cmdFravisa, w.butMUppgj, w.butEtengi})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(!w.butSenda[1]->isVisibleTo(&w));
        QVERIFY(w.sprVMhl->cellLocked(1, colSkiptitala));
        QVERIFY(w.butTilbaka->isEnabled());
    }

    // The other answers: No to the view leaves the register view and offers
    // the holder's work for sending on; a parcel locked for the deed book
    // asks with three buttons, where "&Skoða gögn" views it, Cancel stops,
    // and neither names a user to send for; "&Taka í eigin" goes on to the
    // take. A user who may not send work on is offered nothing.
    void viewAnswers_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("mayView");
        QTest::addColumn<bool>("maySend");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("stada");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("sent");
        // In both states the fourth field is the user whose name is shown. "W" is a parcel held by
        // that user; "L" is one locked for the deed book, where the first field is 0.
        const QString held = QStringLiteral("401;x;W;401;0;");
        const QString locked = QStringLiteral("0;x;L;210;0;");
        const QString view =
            QStringLiteral("Notandi Jón Jónsson er með eignina í vinnugrunn, skoða vinnugrunn ?");
        const QString lockedText = QStringLiteral("Lóð læst til þinglýsingar, uppruni Sigríður Sýslumaður");
        const int skraning = int(frmVMhl::Stada::Skraning);
        const int skodun = int(frmVMhl::Stada::Skodun);
        const int vinna = int(frmVMhl::Stada::Vinnugrunnur);
        // No 116 follows a No, but the right to send on is still asked for, because the offer does
        // not depend on viewing.
        QTest::newRow("held, No") << held << true << true << No << view << skraning << QStringLiteral("401")
                                  << QStringList{
                                         QStringLiteral("520 100350;"), QStringLiteral("291 401;;"),
                                         QStringLiteral("291 401;;"),
                                         rights(QStringLiteral("SENDA_NOTENDA"), QStringLiteral("100350"))};
        // The right is asked for and not granted, so the work is viewed but the tag stays empty.
        QTest::newRow("held, may not send")
            << held << true << false << Yes << view << skodun << QString()
            << QStringList{QStringLiteral("520 100350;"),
                           QStringLiteral("291 401;;"),
                           QStringLiteral("291 401;;"),
                           QStringLiteral("116 312;100350;"),
                           QStringLiteral("660 1;100350;"),
                           rights(QStringLiteral("SENDA_NOTENDA"), QStringLiteral("100350"))};
        // For a locked parcel the holder is looked up twice before the question, and SENDA_NOTENDA
        // is not asked for, whatever the answer.
        QTest::newRow("locked, view")
            << locked << true << true << QStringLiteral("&Skoða gögn") << lockedText << skodun << QString()
            << QStringList{QStringLiteral("520 100350;"),     QStringLiteral("291 210;;"),
                           QStringLiteral("520 100350;"),     QStringLiteral("291 210;;"),
                           QStringLiteral("116 312;100350;"), QStringLiteral("660 1;100350;")};
        QTest::newRow("locked, cancel")
            << locked << true << true << Cancel << lockedText << skraning << QString()
            << QStringList{QStringLiteral("520 100350;"), QStringLiteral("291 210;;"),
                           QStringLiteral("520 100350;"), QStringLiteral("291 210;;")};
        // 720 goes first and the ordinary take follows from the 311 on. Both 723 lines are there,
        // as in a take without landupplysingar.
        QTest::newRow("locked, take")
            << locked << true << true << QStringLiteral("&Taka í eigin") << lockedText << vinna << QString()
            << QStringList{QStringLiteral("520 100350;"),       QStringLiteral("291 210;;"),
                           QStringLiteral("520 100350;"),       QStringLiteral("291 210;;"),
                           QStringLiteral("720 100350;0;"),     QStringLiteral("311 100350;"),
                           QStringLiteral("740 100350;"),       QStringLiteral("107 312;100350;"),
                           QStringLiteral("723 100350;*;305;"), QStringLiteral("723 100350;*;306;"),
                           QStringLiteral("722 100350;*;304;"), QStringLiteral("660 1;100350;"),
                           QStringLiteral("118 100350;")};
    }
    void viewAnswers()
    {
        QFETCH(QString, state);
        QFETCH(bool, maySend);
        QFETCH(QString, answer);
        QFETCH(QString, question);
        QFETCH(int, stada);
        QFETCH(QString, tag);
        QFETCH(QStringList, sent);
        WindowFixture fx(heldWorld(state) +
                         granted(maySend ? QStringLiteral("(BREYTA_MANNVIRKI|SKODA_VINNUGRUNN|SENDA_NOTENDA)")
                                         : QStringLiteral("(BREYTA_MANNVIRKI|SKODA_VINNUGRUNN)")));
        // "Senda á&fram" acts through the sending window's real registration.
        handover::registerSending();
        frmVMhl& w = openHeldParcel();
        fx.server.clearReceived();
        fx.answerer.pushClick(answer);
        click(w.butVinnug);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, question);
        QStringList received = fx.server.requestLines();
        // The request for SKODA_VINNUGRUNN is the same for all rows, so it is checked and removed
        // here and the data rows begin with the 520.
        QCOMPARE(received.takeFirst(), rights(QStringLiteral("SKODA_VINNUGRUNN"), QStringLiteral("100350")));
        QCOMPARE(received, sent);
        QCOMPARE(int(w.stada()), stada);
        QCOMPARE(forms::windowTag(w.butSenda[0]), tag);
        // The button shows for two reasons: a holder to send for, or a parcel now in the user's
        // own work. "locked, take" has an empty tag and shows it through the second; "held, may
        // not send" has neither and hides it.
        QCOMPARE(w.butSenda[0]->isVisibleTo(&w),
                 !tag.isEmpty() || stada == int(frmVMhl::Stada::Vinnugrunnur));
    }

    // The user's road in the sample world: the parcel list's "&Matshlutar" on
    // L100345, "&Vinnugrunnur" (with its linked L100350), then "&Hætta við
    // skráningu", where the group window of group 17 comes first; and
    // L100380, which Jón Jónsson holds. The pictures are kept.
    void sampleRoad()
    {
        SampleHub sample;
        // Jón Jónsson's name again after the login file's "any user" rule.
        QVERIFY(sample.open({QStringLiteral("takeover.txt")}));
        // A pointer and not a reference, because the hub is unloaded below and w is then set to a
        // new window.
        frmVMhl* w = sample.w;
        shell::Mat& mat = *sample.mat;
        ScriptedServer& srv = sample.srv;
        DialogAnswerer& answerer = sample.answerer;
        QVERIFY(w->butVinnug->isEnabled());

        srv.clearReceived();
        answerer.pushClick(Ok);
        click(w->butVinnug);
        // section counts from 0, so this is the third line of the message. last() is used because
        // the answerer may hold dialogs from opening the sample.
        QCOMPARE(answerer.shown().last().text.section(u'\n', 2, 2), QStringLiteral("Lnr : 100350"));
        QCOMPARE(w->stada(), frmVMhl::Stada::Vinnugrunnur);
        QCOMPARE(mat.panBas->text(), QStringLiteral("Vinnugrunnur"));
        QCOMPARE(core::gMalsnumer, 4711);
        QVERIFY(srv.requestLines().contains(QStringLiteral("741 100345;100350;312;4711;")));
        QVERIFY(w->butHenda->isVisible() && w->butHenda->isEnabled());
        QVERIFY(!w->lblthinglyst->isVisible());
        // Painting may come later than the click, so the check is repeated until the window has at
        // least 8 colours and the picture is not of a blank window.
        QTRY_VERIFY(colourCount(w->grab().toImage(), 8) >= 8);
        saveScreenshot(*w, QStringLiteral("takeparcel-working.png"));
        saveScreenshot(mat, QStringLiteral("takeparcel-main.png"));

        // The group window lists group 17; closing it lets the discard go on.
        srv.clearReceived();
        // The answers are used in the order they are queued: the question about discarding, the
        // group window, then the closing message.
        answerer.pushClick(Yes);
        answerer.push([](QDialog& hopur) {
            QCOMPARE(hopur.objectName(), QStringLiteral("frmHopur"));
            saveScreenshot(hopur, QStringLiteral("takeparcel-group.png"));
            DialogAnswerer::click(hopur, QStringLiteral("&Til baka"));
        });
        answerer.pushClick(Ok);
        click(w->butHenda);
        QCOMPARE(w->stada(), frmVMhl::Stada::Skraning);
        QCOMPARE(mat.panBas->text(), QStringLiteral("Matsgrunnur"));
        QCOMPARE(core::gVirkurGrunnur, 0);
        const QStringList sent = srv.requestLines();
        // contains compares whole lines, so "803 " and "502 " are requests without arguments. The
        // 580 is expected for the linked parcel too. The order among these lines is not checked.
        for (const char* line : {"803 ", "580 100345;312;1;", "580 100350;312;1;", "502 ", "109 0"})
            QVERIFY2(sent.contains(QLatin1String(line)), line);
        QTRY_VERIFY(colourCount(w->grab().toImage(), 8) >= 8);
        saveScreenshot(*w, QStringLiteral("takeparcel-discarded.png"));

        // L100380 is Jón Jónsson's.
        forms::unloadWindow(w);
        records::gValinLandeign = {.Stadgreinir = QStringLiteral("000001"),
                                   .Greinitala = QStringLiteral("0140"),
                                   .Landnr = QStringLiteral("100380"),
                                   .BirtLandnr = QStringLiteral("L100380"),
                                   .Heiti = QStringLiteral("Hagamelur 40")};
        valuation::SynaMatshlutalista(QStringLiteral("100380"), 0, 0);
        w = forms::loadedInstance<frmVMhl>();
        QVERIFY(w && w->butVinnug->isEnabled());
        answerer.pushClick(Ok);
        click(w->butVinnug);
        QCOMPARE(answerer.shown().last().text,
                 QStringLiteral("Notandi Jón Jónsson er með lóðina í vinngrunn"));
        QCOMPARE(w->stada(), frmVMhl::Stada::Skraning);

        sample.verifyClean();
    }

    // An empty land number: said, and nothing sent.
    void noLandNumber()
    {
        WindowFixture fx(hub() + granted(QStringLiteral("BREYTA_MANNVIRKI")));
        frmVMhl& w = openHub();
        // The land number is read from the tag of txtPLandnr, so emptying the tag is enough to
        // bring the message.
        forms::setWindowTag(w.txtPLandnr, QString());
        fx.server.clearReceived();
        fx.answerer.pushClick(Ok);
        click(w.butVinnug);
        QCOMPARE(fx.answerer.shown().value(0).text, QStringLiteral("Vantar landnúmer"));
        // Not even the right is asked for: the land number is checked before the first request.
        QCOMPARE(fx.server.requestLines(), QStringList());
    }
};

QTEST_MAIN(TestTakeParcel)
#include "tst_takeparcel.moc"
