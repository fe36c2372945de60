/*
 * Drives the window that plans and carries out moves and merges of parcel parts, with a scripted
 * server behind it and queued answers for the boxes and dialogs it raises. Each test lays down the
 * server's rules, signs in, opens the window and clicks through it as a user would. It then
 * compares the requests sent, the rows of the two lists and the status text. Answers are queued
 * before the click that raises their box, in the order the boxes come up. Received requests are
 * cleared where a check should cover only the steps after it.
 */
#include "core/mainlink.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "moveworld.h"
#include "parcels/frmHopur.h"
#include "support/samplestartup.h"
#include "support/testhelpers.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using valuation::frmfluttmats;

namespace {

// The button is named by its full text, with the ampersand of its shortcut.
const QString Yes = QStringLiteral("&Já");

// The row's state and its colour are checked together, so a row that is painted green without
// being a planned move fails, and so does a planned one left unpainted.
bool green(const grid::ListItem& item)
{
    return grid::targetRowState(item) == grid::TargetRowState::PlannedMove &&
           item.ForeColor() == QColor(0, 255, 0);
}

// An invalid colour means that none was set. The row's state is not looked at, so this holds both
// for a row as read and for a move already carried out; a test that must tell them apart asks for
// the state as well.
bool black(const grid::ListItem& item)
{
    return !item.ForeColor().isValid() && !item.Bold() && !item.Ghosted();
}

// The editor a double click opens on a row's number; nullptr when none opens.
QLineEdit* editorOf(grid::ListView& list, int row)
{
    doubleClick(&list, row);
    // Line edits that are not visible are passed over, as the editor of an earlier edit can still
    // be a child of the viewport after it was closed.
    for (QLineEdit* e : list.viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            return e;
    return nullptr;
}

} // namespace

// Planning, recording, carrying out and taking back moves and merges.
class TestMoveMerge : public QObject {
    Q_OBJECT
private slots:
    // Done once for the whole class; sampleWorldMove() opens the window by its name and needs this
    // registration.
    void initTestCase() { valuation::registerMoveWindow(); }

    // Three moves to 100350, which is in nobody's working database when the
    // run starts: it is taken with its two linked parcels; the second move
    // is refused, and a second run sends only what is still planned.
    void moveRun()
    {
        // Source parcel, target parcel, old number, new number and user: part 02 of 100345 becomes
        // 08 on 100350 for user 312. The blanks count, since these texts are both the keys of the
        // script and the requests expected.
        const QString move1 = QStringLiteral("100345;100350;02;08;312;  ;  ;0;0;");
        const QString move2 = QStringLiteral("100345;100350;04;09;312;  ;  ;0;0;");
        const QString move3 = QStringLiteral("100345;100350;05;10;312;  ;  ;0;0;");
        // Request 520 has three answers, used in turn: a state read before the run, status 100 in
        // the first run, upon which the parcel is taken, and user 312 as holder in the second.
        // Rules without a text, such as the one for 390, answer for parts 02, 04 and 05 alike.
        // "&&&" ends the linked parcels, and the rule for move2 refuses once and then accepts.
        WindowFixture fx(
            loadWorld() + targetWorld() +
            on(520, "100350;").row("312;x;W;312;0;").then().status(100).then().row("312;x;W;312;0;") +
            on(390).error(100) + on(389).status(0) +
            on(740, "100350;").row("100351;0;0;;0;").row("100352;0;0;;0;").row("&&&") + on(107).status(0) +
            on(741).status(0) + on(707, move1).row("Matshluti fluttur") +
            on(707, move2).status(3).row("Matshluti 04 er læstur").then().row("Matshluti fluttur") +
            on(707, move3).row("Matshluti fluttur"));
        signedIn();
        MoveWindow m;
        frmfluttmats& w = m.w;
        enterTarget(fx, w);

        // The proposed number, and the fee frame the server leaves open.
        click(w.fraListi->lstvFRA, rowOf(*w.fraListi->lstvFRA, "02"));
        click(w.cmdBaetaVid);
        // The proposal is one above the highest number on the target, not the first gap: with 01,
        // 02 and 07 there it is 08, although 03 is free.
        QCOMPARE(w.skipulag->txtMhl->text(), QStringLiteral("08"));
        QCOMPARE(w.skipulag->lblMhlfra->text(), QStringLiteral("Matshlutanúmer var: 02"));
        QCOMPARE(w.skipulag->cmdStadfesta[0]->text(), QStringLiteral("Áfram"));
        QVERIFY(w.skipulag->cmdStadfesta[1]->isHidden());
        QVERIFY(w.skipulag->frGjaldtaka->isEnabled());
        QVERIFY(w.skipulag->lblgjald->isHidden());
        QVERIFY(w.skipulag->lblAth->isHidden());
        // The first press comes before a fee choice is made. It must raise the box and leave the
        // panel open, so the same entry can be completed.
        fx.answerer.pushClick(Ok);
        click(w.skipulag->cmdStadfesta[0]);
        QCOMPARE(fx.answerer.shown().last().text,
                 QStringLiteral("Það á eftir að taka afstöðu til gjaldtöku"));
        QVERIFY(w.skipulag->pnlFlytja->isEnabled());
        click(w.skipulag->opGjald[1]);
        click(w.skipulag->cmdStadfesta[0]);
        // One 389 for two presses of the button: the refused press sent nothing. The choice
        // opGjald[1] goes out as N.
        fx.expectSent({{390, "100345;02;"}, {389, "100345;02;N;312; ;"}});
        QCOMPARE(texts(w.lstvTIL()), (QStringList{"01", "02", "07", "08"}));
        // Item() counts from 1 while the row numbers of click() and rowOf() count from 0, so
        // Item(4) is the fourth text, 08.
        grid::ListItem& planned = *w.lstvTIL().Item(4);
        QVERIFY(green(planned));
        // The key is built from where the part came from, parcel 100345 and old number 02, and not
        // from its new number 08. takeBack() relies on it to find the row again.
        QCOMPARE(planned.Key(), QStringLiteral("K10034502"));
        QCOMPARE(planned.SubItem(frmfluttmats::TilNotkun), QStringLiteral("Bílskúr"));
        QCOMPARE(planned.SubItem(frmfluttmats::TilVarMhl), QStringLiteral("02"));
        // Two blanks, not an empty text; the move request also carries fields of two blanks.
        QCOMPARE(planned.SubItem(frmfluttmats::TilSkjalnr), QStringLiteral("  "));
        QCOMPARE(planned.Tag(), QStringLiteral("  "));
        QCOMPARE(rowOf(*w.fraListi->lstvFRA, "02"), -1);
        QVERIFY(w.pnlFlutningur->isEnabled());
        QVERIFY(!w.skipulag->pnlFlytja->isEnabled());
        QVERIFY(w.cmdFramkvaema->isEnabled());

        // A number the target already has is refused; the fee decision stands.
        fx.server.clearReceived();
        click(w.fraListi->lstvFRA, rowOf(*w.fraListi->lstvFRA, "04"));
        click(w.cmdBaetaVid);
        QCOMPARE(w.skipulag->txtMhl->text(), QStringLiteral("09"));
        // 07 is taken on the target, so the plan is refused and the target keeps its four rows.
        // The 389 for part 04 is among the requests even so: the fee decision goes out before the
        // number is checked.
        type(w.skipulag->txtMhl, QStringLiteral("07"));
        click(w.skipulag->opGjald[1]);
        fx.answerer.pushClick(Ok);
        click(w.skipulag->cmdStadfesta[0]);
        QCOMPARE(fx.answerer.shown().last().text,
                 QStringLiteral("Mhl númer 07 er til fyrir á landeign nr:L100350 vinsamlegast leiðréttið"));
        QCOMPARE(fx.answerer.shown().last().title, QStringLiteral("Villa"));
        fx.expectSent({{390, "100345;04;"}, {389, "100345;04;N;312; ;"}});
        QCOMPARE(w.lstvTIL().Count(), 4);
        type(w.skipulag->txtMhl, QStringLiteral("09"));
        click(w.skipulag->opGjald[1]);
        click(w.skipulag->cmdStadfesta[0]);
        // Numbers that are only planned count as used: with 08 and 09 planned, the next proposal
        // is 10.
        QCOMPARE(planMove(w, "05"), QStringLiteral("10"));
        QCOMPARE(texts(w.lstvTIL()), (QStringList{"01", "02", "07", "08", "09", "10"}));

        // The first run: 100350 has meanwhile left the working database.
        fx.server.clearReceived();
        // Both answers are needed by the one click below. The question about the linked parcels
        // comes before the moves, so its answer is queued first.
        fx.answerer.pushClick(Ok); // the linked parcels go along
        fx.answerer.pushClick(Ok); // the refused move
        click(w.cmdFramkvaema);
        // The order matters: the state, the linked parcels, then 107 for the target and both
        // linked parcels, 741 for each link, and only then the moves. The run stops at the refused
        // move2, so move3 is not sent.
        fx.expectSent({{520, "100350;"},
                       {740, "100350;"},
                       {107, "312;100350;"},
                       {107, "312;100351;"},
                       {107, "312;100352;"},
                       {741, "100350;100351;312;0;"},
                       {741, "100350;100352;312;0;"},
                       {707, move1},
                       {707, move2}});
        QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("Villa: Matshluti 04 er læstur"));
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Villa: Matshluti 04 er læstur"));
        QVERIFY(black(*w.lstvTIL().Item(4)));
        // A carried out move looks like any black row, so its state is checked too. The two moves
        // behind it stay green and can be sent by the next run.
        QCOMPARE(grid::targetRowState(*w.lstvTIL().Item(4)), grid::TargetRowState::CarriedOut);
        QVERIFY(green(*w.lstvTIL().Item(5)));
        QVERIFY(green(*w.lstvTIL().Item(6)));
        QVERIFY(w.isVisible());

        // Again: the target is the user's now; only what is still planned goes.
        fx.server.clearReceived();
        click(w.cmdFramkvaema);
        // The state now names user 312, so the linked parcels are not asked for and nothing is
        // taken again. move1 is left out, since it must not be carried out twice; with no refusal
        // the window closes.
        fx.expectSent({{520, "100350;"}, {291, "312;prufa;"}, {707, move2}, {707, move3}});
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Matshluti fluttur"));
        QVERIFY(!w.isVisible());
    }

    // Edited in place: only a planned move, and only to a free number.
    void numberEditedInPlace()
    {
        WindowFixture fx(loadWorld() + targetWorld() + on(390).error(100) + on(389).status(0));
        signedIn();
        MoveWindow m;
        frmfluttmats& w = m.w;
        enterTarget(fx, w);
        planMove(w, "02");
        grid::ListView& til = w.lstvTIL();

        // Row 0 is part 01 as read from the server and opens no editor; row 3 is the planned 08.
        QVERIFY(!editorOf(til, 0));
        QLineEdit* editor = editorOf(til, 3);
        QVERIFY(editor);
        editor->setText(QStringLiteral("07"));
        fx.answerer.pushClick(Ok);
        press(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the view commits an edit after the key
        QCOMPARE(fx.answerer.shown().last().text,
                 QStringLiteral("Mhl númer 07 er til fyrir á landeign nr:L100350 vinsamlegast leiðréttið"));
        // The refused 07 leaves no trace, and the row is back at 08.
        QCOMPARE(til.Item(4)->Text(), QStringLiteral("08"));

        editor = editorOf(til, 3);
        QVERIFY(editor);
        // 12 skips 09 to 11: a number has to be free, not the next in line.
        editor->setText(QStringLiteral("12"));
        press(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the view commits an edit after the key
        QCOMPARE(til.Item(4)->Text(), QStringLiteral("12"));
        QVERIFY(green(*til.Item(4)));
    }

    // A merge on 100345: the overview first, then carried out at once.
    void mergeRun()
    {
        // The row after "&&&" must not reach the list, so reading has to stop at that mark and not
        // at the end of the answer. In the text of 629 the source and target parcel are the same,
        // and 02 goes into 01.
        WindowFixture fx(loadWorld() + on(520, "100345;").row("312;x;W;312;0;") +
                         on(291, "312;prufa;").row("Prufa Prófdóttir") +
                         on(725, "100345;02;01;0;")
                             .row("2012350;02 01 01;F2012350;01 01 03;F2012345")
                             .row("2012351;02 01 02;F2012350;01 01 04;F2012345")
                             .row("&&&")
                             .row("9999999;skal ekki sjást;;;") +
                         on(629, "100345;100345;02;01;312;;  ;").row("Matshlutar sameinaðir"));
        signedIn();
        MoveWindow m;
        frmfluttmats& w = m.w;
        click(w.chkSameina);
        QVERIFY(w.sameining());
        fx.server.clearReceived();

        // Nothing without a target row, nor onto itself.
        click(w.fraListi->lstvFRA, rowOf(*w.fraListi->lstvFRA, "02"));
        click(w.cmdBaetaVid);
        click(&w.lstvTIL(), rowOf(w.lstvTIL(), "02"));
        click(w.cmdBaetaVid);
        QVERIFY(w.skipulag->pnlFlytja->isHidden());

        click(&w.lstvTIL(), rowOf(w.lstvTIL(), "01"));
        fx.answerer.pushClick(Ok);
        click(w.cmdBaetaVid);
        // The box is a remark and not a refusal: parts 02 and 01 are registered by different
        // methods, so only their valuation units are merged, and the panel opens after Ok.
        QCOMPARE(
            fx.answerer.shown().last().text,
            QStringLiteral("Athugið að þar sem skráningaraðferð er ekki sú sama á mhl 02 og mhl 01 verða "
                           "einungis matseiningar sameinaðar"));
        QCOMPARE(fx.answerer.shown().last().title, QStringLiteral("Athugasemd"));
        QVERIFY(w.skipulag->pnlFlytja->isVisible());
        QCOMPARE(w.skipulag->lblMhlfra->text(), QStringLiteral("Sameina matshluta 02 við matshluta 01"));
        QCOMPARE(w.skipulag->lblSameinad->text(), QStringLiteral("Sameina matshluta 02 og 01\ní matshluta 01"));
        // A merge gives out no new number and takes no fee decision, so both inputs are hidden.
        QVERIFY(w.skipulag->txtMhl->isHidden());
        QVERIFY(w.skipulag->frGjaldtaka->isHidden());
        QVERIFY(!w.skipulag->chkRod->isHidden());
        QVERIFY(!w.skipulag->lblAth->isHidden());
        // The two buttons take turns: [1] leads to the overview, and [0] carries the merge out
        // once the overview is shown.
        QVERIFY(w.skipulag->cmdStadfesta[0]->isHidden());
        QCOMPARE(w.skipulag->cmdStadfesta[1]->text(), QStringLiteral("&Áfram"));
        fx.expectSent({});

        click(w.skipulag->cmdStadfesta[1]);
        fx.expectSent({{725, "100345;02;01;0;"}});
        QVERIFY(w.skipulag->pnlListi->isVisible());
        // The picture is for looking at only; whether it could be saved is not checked.
        w.grab().save(QDir::tempPath() + QStringLiteral("/frmfluttmats-merge.png"));
        QCOMPARE(texts(*w.skipulag->lstvEiningar), (QStringList{"2012350", "2012351"}));
        // The row's text is field 0 of the answer, so SubItem(3) is its fourth field.
        QCOMPARE(w.skipulag->lstvEiningar->Item(1)->SubItem(3), QStringLiteral("01 01 03"));
        QVERIFY(w.skipulag->cmdStadfesta[1]->isHidden());
        QCOMPARE(w.skipulag->cmdStadfesta[0]->text(), QStringLiteral("Framkvæma"));
        QCOMPARE(w.skipulag->cmdStadfesta[0]->toolTip(), QStringLiteral("Framkvæma sameiningu"));

        click(w.skipulag->cmdStadfesta[0]);
        // The list starts with 725 because nothing was cleared after the overview. The merge reads
        // the state and the holder once more before 629, and sends no 707 and no fee request.
        fx.expectSent({{725, "100345;02;01;0;"},
                       {520, "100345;"},
                       {291, "312;prufa;"},
                       {629, "100345;100345;02;01;312;;  ;"}});
        QVERIFY(!w.isVisible());
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Matshlutar sameinaðir"));
    }

    // A target the run may not touch: nothing is sent after the state,
    // and the box says why.
    void runRefused_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("merge");
        QTest::addColumn<QString>("message");
        // With W the holder is the first field, 105. In the two rows below, the user named in the
        // message comes from the fourth field, again 105, while the first is 0 or -1.
        QTest::newRow("held by another user")
            << "105;x;W;210;0;" << false
            << "Vinsamlegast athugið að landeign er þegar í vinnugrunni.\nGestur(105) hefur landeignina í "
               "vinnugrunni. Flutningur verður ekki framkvæmdur";
        QTest::newRow("locked for deed registration")
            << "0;x;L;105;0;" << false
            << "Lóð læst til þinglýsingar, uppruni Gestur Flutningur verður ekki framkvæmdur";
        QTest::newRow("handed over, a merge")
            << "-1;x;A;105;0;" << true
            << "Lóð afhent VKR (landupplýsingadeild), uppruni Gestur Sameining verður ekki framkvæmd";
    }

    void runRefused()
    {
        QFETCH(QString, state);
        QFETCH(bool, merge);
        QFETCH(QString, message);
        // A merge stays within the parcel, so the state asked for is that of 100345 itself.
        const QString target = merge ? QStringLiteral("100345;") : QStringLiteral("100350;");
        WindowFixture fx(loadWorld() + targetWorld() + on(390).error(100) + on(389).status(0) +
                         on(291, "105;prufa;").row("Gestur") + on(725).row("&&&"));
        signedIn();
        MoveWindow m;
        frmfluttmats& w = m.w;
        if (merge) {
            click(w.chkSameina);
            click(w.fraListi->lstvFRA, rowOf(*w.fraListi->lstvFRA, "04"));
            click(&w.lstvTIL(), rowOf(w.lstvTIL(), "05"));
            click(w.cmdBaetaVid);
            // 725 answers with the end mark alone, so the overview is empty; the button that
            // carries out the merge can be pressed all the same.
            click(w.skipulag->cmdStadfesta[1]);
        } else {
            enterTarget(fx, w);
            planMove(w, "02");
        }
        // The refusing state is added only after the plan is made, so it meets the run and not the
        // steps leading up to it.
        fx.server.script(on(520, target).row(state));
        fx.server.clearReceived();
        fx.answerer.pushClick(Ok);
        click(merge ? w.skipulag->cmdStadfesta[0] : w.cmdFramkvaema);
        QCOMPARE(fx.answerer.shown().last().text, message);
        // The state (520) and the holder's name (291) may still be asked for. The space after the
        // number keeps longer numbers from matching.
        QCOMPARE(fx.server.requestLines().filter(QRegularExpression("^(107|707|629|740) ")), QStringList{});
        QVERIFY(w.isVisible());
    }

    // Taking a planned move back: within one parcel the row stays, black
    // with its old number; to another parcel it goes. The source row comes
    // back without its method.
    void takeBack_data()
    {
        QTest::addColumn<bool>("otherParcel");
        QTest::newRow("within one parcel") << false;
        QTest::newRow("to another parcel") << true;
    }

    void takeBack()
    {
        QFETCH(bool, otherParcel);
        WindowFixture fx(loadWorld() + targetWorld() + on(390).error(100) + on(389).status(0));
        signedIn();
        MoveWindow m;
        frmfluttmats& w = m.w;
        if (otherParcel)
            enterTarget(fx, w);
        const int before = w.lstvTIL().Count();
        QCOMPARE(planMove(w, "02"), otherParcel ? QStringLiteral("08") : QStringLiteral("06"));
        // Within one parcel the move renumbers the row that is there; to another parcel it adds
        // one.
        QCOMPARE(w.lstvTIL().Count(), otherParcel ? before + 1 : before);

        // A row as read cannot be taken back.
        click(&w.lstvTIL(), 0);
        QVERIFY(!w.cmdTakaAf->isEnabled());
        const int planned = rowOf(w.lstvTIL(), otherParcel ? "08" : "06");
        click(&w.lstvTIL(), planned);
        QVERIFY(w.cmdTakaAf->isEnabled());
        click(w.cmdTakaAf);

        const int back = rowOf(*w.fraListi->lstvFRA, "02");
        QVERIFY(back >= 0);
        QCOMPARE(w.fraListi->lstvFRA->Item(back + 1)->Key(), QStringLiteral("K10034502"));
        QCOMPARE(w.fraListi->lstvFRA->Item(back + 1)->SubItem(frmfluttmats::FraNotkun), QStringLiteral("Bílskúr"));
        QCOMPARE(w.fraListi->lstvFRA->Item(back + 1)->SubItem(frmfluttmats::FraAdferd), QString());
        QVERIFY(w.cmdBaetaVid->isEnabled());
        if (otherParcel) {
            QCOMPARE(texts(w.lstvTIL()), (QStringList{"01", "02", "07"}));
        } else {
            QCOMPARE(w.lstvTIL().Count(), before);
            // Looked up by key, because the row's text changes from 02 to 06 and back while the
            // key stays.
            grid::ListItem* row = w.lstvTIL().Item(QStringLiteral("K10034502"));
            QVERIFY(row);
            QCOMPARE(row->Text(), QStringLiteral("02"));
            QCOMPARE(row->SubItem(frmfluttmats::TilVarMhl), QString());
            QVERIFY(black(*row));
        }
        // Nothing goes to the server but the fee decision of the plan.
        QCOMPARE(fx.server.requestLines().filter(QRegularExpression("^(707|629) ")), QStringList{});
    }

    // "Áður framkvæmt": the group window over the window; after a change
    // was taken back there both lists are read again.
    void groupHistory_data()
    {
        QTest::addColumn<bool>("takeBack");
        QTest::newRow("nothing taken back") << false;
        QTest::newRow("a move taken back") << true;
    }

    void groupHistory()
    {
        QFETCH(bool, takeBack);
        WindowFixture fx(loadWorld() + on(808).status(0).row("&&&&") +
                         on(707).row("Flutningur afturkallaður"));
        signedIn();
        MoveWindow m;
        frmfluttmats& w = m.w;
        fx.server.clearReceived();
        // Set beforehand, so the check inside the dialog shows that the window resets it before
        // opening the group window.
        w.Breytt = true;
        fx.answerer.push([&](QDialog& d) {
            auto& hopur = static_cast<parcels::frmHopur&>(d);
            QCOMPARE(hopur.Hamur, 1);
            QCOMPARE(hopur.lstvHopur->Count(), 1);
            QVERIFY(!w.Breytt);
            if (takeBack) {
                // Answers the question that cmdTakaAftur raises, so it has to be queued before
                // that click.
                fx.answerer.pushClick(Yes);
                click(hopur.lstvHopur, 0);
                click(hopur.cmdTakaAftur);
                QVERIFY(w.Breytt);
            }
            click(hopur.cmdTilBaka);
        });
        click(w.cmdAdur);
        if (takeBack)
            fx.expectSent({{720, "100345;1;"},
                           {808, "100345;03;"},
                           {707, "100345;100350;03;03;312; ;Afturkallað;4011250;4011234;"},
                           {720, "100345;1;"},
                           {660, "1;100345;"},
                           {660, "1;100345;"}});
        else
            fx.expectSent({{720, "100345;1;"}});
        QCOMPARE(w.fraListi->lstvFRA->Count(), 6);
        // The reload sets no marks of earlier moves again.
        QCOMPARE(w.fraListi->lstvFRA->Item(4)->Ghosted(), !takeBack);
    }

    // The sample world, as the run command's hub of 100345 opens the window:
    // part 02 goes to 100350 under a new number.
    void sampleWorldMove()
    {
        WindowFixture fx(sampleWorld());
        signedIn();
        bool done = false;
        // Runs while the window is open, inside the openWindowWith() call below. A failed QCOMPARE
        // in here leaves only the lambda, so done stays false and the test fails below as well.
        fx.answerer.push([&](QDialog& d) {
            auto& w = static_cast<frmfluttmats&>(d);
            QCOMPARE(w.fraListi->Label_FraHeiti->text(), QStringLiteral("Melavegur 3"));
            QVERIFY(w.cmdAdur->isEnabled());

            // The group's moves.
            fx.answerer.push([&](QDialog& g) {
                auto& hopur = static_cast<parcels::frmHopur&>(g);
                QVERIFY(hopur.lstvHopur->Count() >= 2);
                QCOMPARE(hopur.lstvHopur->Item(1)->SubItem(parcels::frmHopur::Adgerd),
                         QStringLiteral("Flutningur"));
                click(hopur.cmdTilBaka);
            });
            click(w.cmdAdur);

            type(w.tilListi->tilLandnr, QStringLiteral("L100350"));
            QCOMPARE(w.tilListi->Label_Heiti->text(), QStringLiteral("Melavegur 5"));
            QCOMPARE(planMove(w, "02"), QStringLiteral("08"));
            click(w.cmdFramkvaema);
            QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Matshluti fluttur"));
            done = !w.isVisible();
        });
        QVERIFY(forms::openWindowWith<QString>(QStringLiteral("frmfluttmats"), QStringLiteral("100345")));
        QVERIFY(done);
        QVERIFY(fx.server.requestLines().contains(QStringLiteral("707 100345;100350;02;08;312;  ;  ;0;0;")));
        // Each request the window made must have found a rule in the sample world; the message
        // names the first one that did not.
        for (const standin::ReceivedRequest& r : fx.server.received())
            QVERIFY2(r.answered, qPrintable(QString::number(r.number) + ' ' + r.text));
    }
};

// The class is defined in a source file, so its moc output has to be included after it.
QTEST_MAIN(TestMoveMerge)
#include "tst_movemerge.moc"
