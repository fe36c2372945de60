/*
 * Drives the workbench window with simulated clicks against a scripted server and compares three
 * things: the rows of its two unit lists, the message boxes shown and the exact request lines
 * sent. A test builds its server from linkingWorld() plus its own script lines, signs in, opens
 * the window through openOn and does its checking in the lambda passed there. Two orders matter
 * throughout: answers are queued before the click that raises the box, and the request log is
 * cleared just before the action under test, so that requestLines() holds what that action caused.
 * Tests with a _data slot take script, answers and expected requests from its rows.
 */
#include "frmtengjafasteigntesting.h"

// The workbench's moves: units composed onto a property and taken back,
// properties merged, and the moves executed on the server.
class TestFrmTengjaFasteignMoves : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this slot once, before the first test, so the registration is shared by all the
    // tests below.
    void initTestCase() { registerWorkbenchWindows(); }

    // Composing on F2012350: a unit of its own property cannot be moved; a
    // sub-unit of F2012345 and a unit of no property wait in the link list
    // without a request; an undo puts each back with its look; choosing
    // another property drops what waits.
    void composeAndUndo()
    {
        WindowFixture fx(linkingWorld());
        signedIn();
        // QCOMPARE and QVERIFY return from the function they stand in. A failure inside this
        // lambda therefore ends the lambda, not the slot, and code placed after openOn would still
        // run. The lambda must also return void for the macros to compile.
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& til = w.lstvTIL();
            grid::ListView& fra = *w.einingar->lstvFRA;
            // Index() counts from one and click() takes a row from zero, hence the minus one. The
            // row is looked up by key at each call because a moved unit leaves lstvFRA and shifts
            // the rows below it.
            const auto move = [&](const QString& key) {
                click(&fra, fra.Item(key)->Index() - 1);
                click(w.einingar->cmdBaetaVid);
            };
            fx.server.clearReceived();
            click(&fra, 0); // 2012345, the chosen property's own main unit
            QVERIFY(!w.einingar->cmdBaetaVid->isEnabled());
            // A double click is a second way to move a unit, as mergeByMove uses it, so the
            // disabled button alone does not prove that the move is barred.
            doubleClick(&fra, 0);
            QCOMPARE(keys(til), (QStringList{"K2012345", "K2012346"}));

            click(w.eignir->lstvFasteignir, 2);
            QCOMPARE(w.matseining, QStringLiteral("2012350"));
            QCOMPARE(keys(til), QStringList{"K2012350"});
            // Drops whatever choosing the property sent, so that the empty request list checked
            // below speaks for the two moves alone.
            fx.server.clearReceived();
            move(QStringLiteral("K2012346"));
            move(QStringLiteral("K2012360"));
            QCOMPARE(fx.server.requestLines(), QStringList{});
            QCOMPARE(keys(til), (QStringList{"K2012350", "K2012346", "K2012360"}));
            // Item() counts from one, so this is the second row, K2012346. The reference is used
            // only while that unit still waits in the list.
            const grid::ListItem& bid = *til.Item(2);
            QCOMPARE(bid.Text(), QStringLiteral("2012346"));
            // The tag still names 2012345, the property the unit came from, although the row now
            // stands under F2012350.
            QCOMPARE(bid.Tag(), QStringLiteral("2012345;2"));
            QCOMPARE(bid.SubItem(properties::TStadsetn), QStringLiteral("01 01 02"));
            // None is the state of a row that waits for execution. executeChecks gives the same
            // state to the rows it adds by hand to stand for waiting units.
            QCOMPARE(grid::targetRowState(bid), grid::TargetRowState::None);
            QVERIFY(!bid.Bold() && !bid.Ghosted());
            // Waiting units have left lstvFRA, while units that are already linked are listed
            // there as well: 2012345 is in both lists when its own property is chosen.
            QCOMPARE(keys(fra), QStringList{"K2012345"});
            // The caption of this button tells whether links wait: "Hætta við" (cancel) while they
            // do, "Til baka" (back) when there are none. The other tests use it as that sign too.
            QCOMPARE(w.cmdhaetta->text(), QStringLiteral("&Hætta við"));
            QVERIFY(w.tengingar->cmdFramkvaema->isEnabled());

            // Back again: the sub-unit hidden as before, the unit of no
            // property bold as before.
            click(&til, 2);
            // The caption follows the chosen row: "<<" for a waiting unit, whose undo sends
            // nothing, and "0<" for a linked one, which is taken off on the server (see takeOff).
            QCOMPARE(w.einingar->cmdTakaAf->text(), QStringLiteral("<<"));
            click(w.einingar->cmdTakaAf);
            // Row 1 is still K2012346, because the row taken back first stood below it.
            click(&til, 1);
            click(w.einingar->cmdTakaAf);
            QCOMPARE(keys(til), QStringList{"K2012350"});
            // The first column differs between the lists: lstvFRA shows the unit's property,
            // lstvTIL the unit's own number. "F0" stands for no property.
            QCOMPARE(fra.Item(QStringLiteral("K2012346"))->Text(), QStringLiteral("F2012345"));
            QVERIFY(!fra.Item(QStringLiteral("K2012346"))->Bold());
            QCOMPARE(fra.Item(QStringLiteral("K2012360"))->Text(), QStringLiteral("F0"));
            QVERIFY(fra.Item(QStringLiteral("K2012360"))->Bold());
            QCOMPARE(fx.server.requestLines(), QStringList{});

            // Leaves one link waiting so that the change of property has something to drop. The
            // unit must then be back in lstvFRA, and the button captions and states must be those
            // of a list without waiting links.
            move(QStringLiteral("K2012360"));
            click(w.eignir->lstvFasteignir, 0);
            QCOMPARE(keys(til), (QStringList{"K2012345", "K2012346"}));
            QCOMPARE(keys(fra), (QStringList{"K2012345", "K2012346", "K2012360"}));
            QCOMPARE(w.cmdhaetta->text(), QStringLiteral("Til &baka"));
            QVERIFY(!w.tengingar->cmdFramkvaema->isEnabled());
        });
    }

    // Moving the main unit of another property merges that property into
    // the chosen one at once.
    void mergeByMove_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("sent");

        const QString question = QStringLiteral("Er ætlunin að sameina fasteign F2012350 við F2012345");
        // The second field of 787 is the length of the list after it: "2012350#" has 8 characters.
        // 312 is the signed-in user's number. The last two requests read the properties and units
        // again after the merge.
        const QStringList merged{"787 1;8;2012350#;", "199 2012345;312;", "537 100345;0;100345;", "538 2012345;"};
        QTest::newRow("yes") << QString() << "K2012350" << Yes << question << merged;
        QTest::newRow("no") << QString() << "K2012350" << No << question << QStringList{};
        // Adds a unit whose property F2012399 is new and unconfirmed. The refusal comes after the
        // question has been answered with yes, so this case needs two answers. The row "&" ends
        // the scripted list.
        QTest::newRow("a new property") << QString(on(729, "100345;")
                                                       .row("2012399;2012399;03;;Íbúð;Melavegur;3;1;4011234;F2012399")
                                                       .row("&"))
                                        << "K2012399" << Yes
                                        << "Ekki hægt að sameina óstaðfesta nýja fasteign (F2012399) við aðra"
                                        << QStringList{};
        // 787 goes through and 199 is refused, so just the first two requests go out and nothing
        // is read again.
        QTest::newRow("refused") << QString(on(199, "2012345;312;").status(5)) << "K2012350" << Yes
                                 << "Ekki tókst að sameina eignir" << merged.mid(0, 2);
    }
    void mergeByMove()
    {
        QFETCH(QString, script);
        QFETCH(QString, unit);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(QStringList, sent);
        WindowFixture fx(linkingWorld() + script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            // The list is filtered by name when the window opens, and K2012350 is not among the
            // units it then shows (see the keys in composeAndUndo). Without this step Item(unit)
            // would not find it.
            w.einingar->cmbheiti->setCurrentIndex(0); // every name
            w.einingar->cmbheitiClick();
            grid::ListView& fra = *w.einingar->lstvFRA;
            fx.server.clearReceived();
            const QString question = QStringLiteral("Er ætlunin að sameina fasteign ");
            fx.answerer.pushClick(answer);
            // A message that differs from the question is a second box after it, and that one
            // needs its own OK.
            if (!message.startsWith(question))
                fx.answerer.pushClick(Ok);
            doubleClick(&fra, fra.Item(unit)->Index() - 1);
            // Entry 0 is the workbench window itself, so entry 1 is the first box raised by the
            // double click.
            QVERIFY(fx.answerer.shown().at(1).text.startsWith(question));
            QCOMPARE(fx.answerer.shown().last().text, message);
            const QStringList lines = fx.server.requestLines();
            // Compares the beginning only, since a completed merge may be followed by further
            // requests. For an empty list this line holds whatever was sent, which is why the
            // count is checked next.
            QCOMPARE(lines.mid(0, sent.size()), sent);
            // Where the merge was declined or refused, nothing may follow: 0 requests for "no" and
            // "a new property", 2 for "refused".
            if (sent.isEmpty() || sent.size() == 2)
                QCOMPARE(lines.size(), sent.size());
            // Whatever the outcome, a main unit moved this way does not stay behind as a waiting
            // link.
            QCOMPARE(w.cmdhaetta->text(), QStringLiteral("Til &baka"));
            QVERIFY(!grid::hasPendingLink(w));
        });
    }

    // 27 moves are taken between executions; the 28th is refused, and one
    // undo frees a place.
    void mostMovesAtOnce()
    {
        // Replaces the unit list with 28 sub-units of F2012399, one more than can wait at a time.
        // A single arg() call fills both places and pads to two digits: 1 gives unit 2013001 with
        // marking 001, and 28 gives 2013028 with 028.
        ServerScript units = on(726, "4011234;");
        for (int i = 1; i <= 28; ++i)
            units.row(QStringLiteral("20130%1;2012399;0%1;;Geymsla;Melavegur;3;2;4011234;;F2012399").arg(i, 2, 10, QChar(u'0')));
        WindowFixture fx(linkingWorld() + QString(units.row("&")));
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& til = w.lstvTIL();
            fx.server.clearReceived();
            // Row 0 is a different unit each time round, because the moved one leaves the list.
            for (int i = 0; i < 27; ++i) {
                click(w.einingar->lstvFRA, 0);
                click(w.einingar->cmdBaetaVid);
            }
            // The 2 are the units already linked to F2012345. They stand first in the list and do
            // not count towards the 27.
            QCOMPARE(til.Count(), 2 + 27);
            fx.answerer.pushClick(Ok);
            click(w.einingar->lstvFRA, 0);
            click(w.einingar->cmdBaetaVid);
            QCOMPARE(fx.answerer.shown().last().text,
                     QStringLiteral("Ekki hægt að tengja fleiri í einu, framkvæmið þær sem eru komnar áður fleirum "
                                    "er bætt við"));
            QCOMPARE(til.Count(), 2 + 27);
            // The refused unit stays where it was and the waiting ones are kept, so they can still
            // be executed.
            QCOMPARE(w.einingar->lstvFRA->Count(), 1);
            QVERIFY(w.tengingar->cmdFramkvaema->isEnabled());

            // Rows 0 and 1 are linked units, so row 2 is the first waiting one. Undoing it leaves
            // 26 waiting, and the next move makes 27 again without a refusal.
            click(&til, 2);
            click(w.einingar->cmdTakaAf);
            QCOMPARE(w.einingar->lstvFRA->Count(), 2);
            click(w.einingar->lstvFRA, 0);
            click(w.einingar->cmdBaetaVid);
            QCOMPARE(til.Count(), 2 + 27);
            QCOMPARE(fx.server.requestLines(), QStringList{});
        });
    }

    // "0<" takes a linked unit off its property on the server; refused while
    // links wait; a failed take-off keeps the line.
    void takeOff_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QStringList>("linked");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("leftText");

        QTest::newRow("taken off") << QString() << false << QStringList{"K2012345"} << QString() << "F0";
        // The take-off is refused before anything is sent, so leftText is not looked at in this
        // case.
        QTest::newRow("links waiting")
            << QString() << true << QStringList{"K2012345", "K2012346", "K2012360"}
            << "Tengingar sem á eftir að framkvæma eru í listanum. Klárið það fyrst" << QString();
        // The server refuses with status 3: the unit keeps its line in lstvTIL and still shows its
        // property F2012345 in lstvFRA.
        QTest::newRow("refused") << QString(on(883, "2012346;").status(3)) << false
                                 << QStringList{"K2012345", "K2012346"} << QString() << "F2012345";
    }
    void takeOff()
    {
        QFETCH(QString, script);
        QFETCH(bool, pending);
        QFETCH(QStringList, linked);
        QFETCH(QString, message);
        QFETCH(QString, leftText);
        WindowFixture fx(linkingWorld() + script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& til = w.lstvTIL();
            if (pending) {
                // Row 2 is K2012360, the unit of no property. Moving it makes one link wait.
                click(w.einingar->lstvFRA, 2);
                click(w.einingar->cmdBaetaVid);
            }
            click(&til, 1);
            // The chosen row is a linked one, so the caption is "0<" even when another row waits.
            QCOMPARE(w.einingar->cmdTakaAf->text(), QStringLiteral("0<"));
            QCOMPARE(w.einingar->cmdTakaAf->toolTip(), QStringLiteral("Aftengir matseiningu"));
            if (!message.isEmpty())
                fx.answerer.pushClick(Ok);
            fx.server.clearReceived();
            click(w.einingar->cmdTakaAf);
            QCOMPARE(keys(til), linked);
            // A message is expected only when links wait. That case ends here, inside the lambda,
            // because the checks below presume that 883 was sent.
            if (!message.isEmpty()) {
                QCOMPARE(fx.answerer.shown().last().text, message);
                QCOMPARE(fx.server.requestLines(), QStringList{});
                return;
            }
            // The units are read again with 726 whether the server took the unit off or refused.
            // Requests after these two are left unchecked.
            QCOMPARE(fx.server.requestLines().mid(0, 2), (QStringList{"883 2012346;", "726 4011234;"}));
            QCOMPARE(w.einingar->lstvFRA->Item(QStringLiteral("K2012346"))->Text(), leftText);
            QVERIFY(!w.einingar->cmdTakaAf->isEnabled());
        });
    }

    // A sub-unit cannot go back while the main unit of its former property
    // waits too; the main unit first can.
    void undoMainUnitFirst()
    {
        // Both units name 2012398 in the second field, the number the refusal quotes. The eighth
        // field tells them apart: 1 for the main unit 2012370 and 2 for the sub-unit 2012371.
        WindowFixture fx(linkingWorld() + on(726, "4011234;")
                                              .row("2012370;2012398;0301;;Íbúð;Melavegur;3;1;4011234;;F0")
                                              .row("2012371;2012398;0302;;Geymsla;Melavegur;3;2;4011234;;F0")
                                              .row("&"));
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& til = w.lstvTIL();
            // Moves the main unit first and then the sub-unit, each from row 0. The main unit
            // raises no merge question here, unlike in mergeByMove; its row carries F0, and the
            // count of boxes at the end proves it.
            for (int i = 0; i < 2; ++i) {
                click(w.einingar->lstvFRA, 0);
                click(w.einingar->cmdBaetaVid);
            }
            QCOMPARE(keys(til), (QStringList{"K2012345", "K2012346", "K2012370", "K2012371"}));
            fx.answerer.pushClick(Ok);
            // Row 3 is the sub-unit 2012371, tried while its main unit still waits in row 2.
            click(&til, 3);
            click(w.einingar->cmdTakaAf);
            QCOMPARE(fx.answerer.shown().last().text,
                     QStringLiteral("Ekki hægt að færa undireign(2012371) til baka án þessa að færa "
                                    "aðaleign(2012398) líka til baka"));
            QCOMPARE(til.Count(), 4);
            click(&til, 2);
            click(w.einingar->cmdTakaAf);
            // Row 2 again: once the main unit has gone back, the sub-unit has moved up into its
            // place.
            click(&til, 2);
            click(w.einingar->cmdTakaAf);
            QCOMPARE(keys(til), (QStringList{"K2012345", "K2012346"}));
            QCOMPARE(keys(*w.einingar->lstvFRA), (QStringList{"K2012370", "K2012371"}));
            // Item(1) is the main unit 2012370, which must be bold again like other units of no
            // property.
            QVERIFY(w.einingar->lstvFRA->Item(1)->Bold());
            QCOMPARE(fx.answerer.shown().size(), 2); // the window and the refusal
        });
    }

    // "Sameina allar" merges every property of the farm into its own record
    // (marked "00"); with two such records, or none, it is refused.
    void mergeFarm_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("sent");

        const QString question = QStringLiteral("Sameina fasteign F2100001\nF2100002\n Við F2100000");
        // The list names the properties merged away and leaves out the one that remains:
        // "2100001#2100002#" has 16 characters, the length in the second field. 199 then carries
        // the remaining 2100000.
        const QStringList merged{"787 1;16;2100001#2100002#;", "199 2100000;312;", "537 100502;0;100502;",
                                 "538 2100000;"};
        // The farm's property list with the marking of 2100001 left open. 2100000 and 2100002 are
        // both marked "00", so with "01" put in there are two records of the farm's own and the
        // merge has no single target.
        const auto list = [](const QString& second) {
            return QString(on(537, "100502;0;100502;")
                               .row("1;2100000;00;Esjuberg I;1;1;4012001;100502;L100502;F2100000")
                               .row("1;2100001;" + second + ";Esjuberg I;1;1;4012001;100502;L100502;F2100001")
                               .row("1;2100002;00;Esjuberg I;1;1;4012001;100502;L100502;F2100002")
                               .row("&&&&"));
        };
        QTest::newRow("merged") << QString() << Ok << question << merged;
        QTest::newRow("cancelled") << QString() << QStringLiteral("Hætta við") << question << QStringList{};
        QTest::newRow("refused") << QString(on(199, "2100000;312;").status(4)) << Ok
                                 << "Ekki tókst að sameina eignir" << merged.mid(0, 2);
        QTest::newRow("two of the farm's own")
            << list("01") << QString()
            << "Athugið að ekki er hægt að nota þessa aðferð ef fleiri en ein fasteign er merkt með 00.  Breytið "
               "merkingu á þeirri sem er ekki jarðarfærsla þessarar jarðar."
            << QStringList{};
        QTest::newRow("none of the farm's own")
            << QString(on(537, "100502;0;100502;")
                           .row("1;2100001;01;Esjuberg I;1;1;4012001;100502;L100502;F2100001")
                           .row("1;2100002;02;Esjuberg I;1;1;4012001;100502;L100502;F2100002")
                           .row("&&&&"))
            << QString() << "Athugið að ekki er hægt að nota þessa aðferð nema ein fasteign sé merkt með 00."
            << QStringList{};
    }
    void mergeFarm()
    {
        QFETCH(QString, script);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(QStringList, sent);
        WindowFixture fx(linkingWorld() + script);
        signedIn();
        // Opened on 2100001, one of the properties to be merged away, so that finding 2100000
        // chosen afterwards shows that the choice was moved by the merge.
        openOn(
            fx,
            [&](frmTengjaFasteign& w) {
                QVERIFY(w.eignir->cmdSameinaJ->isVisible());
                fx.server.clearReceived();
                // A row without an answer expects a plain refusal, which is closed with OK.
                fx.answerer.pushClick(answer.isEmpty() ? Ok : answer);
                // Two requests mean that 199 was refused, and the failure box after the question
                // needs an OK of its own.
                if (sent.size() == 2)
                    fx.answerer.pushClick(Ok);
                click(w.eignir->cmdSameinaJ);
                QCOMPARE(fx.answerer.shown().last().text, message);
                const QStringList lines = fx.server.requestLines();
                QCOMPARE(lines.mid(0, sent.size()), sent);
                // Fewer than three requests means refused or cancelled, where nothing more may be
                // sent. After a completed merge the farm's own record becomes the chosen property.
                if (sent.size() < 3)
                    QCOMPARE(lines.size(), sent.size());
                else
                    QCOMPARE(w.matseining, QStringLiteral("2100000"));
            },
            QStringLiteral("2100001"), QStringLiteral("100502"), QStringLiteral("4012001"));
    }

    // "Sameina fasteignir" on the selected properties: into the one marked
    // "00", or the one the user picks; refusals send nothing.
    void mergeSelected_data()
    {
        // The state is 1 for an active property, 2 for an inactive one and 0 for a new,
        // unconfirmed one.
        QTest::addColumn<QStringList>("properties"); // state;number;marking
        // Rows counted from zero in the property list. Those in picked count within the picker,
        // which lists the selected properties only.
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QList<int>>("picked"); // none: no picker expected
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("sent");

        const QStringList withOwn{"1;2012345;00", "1;2012346;01", "1;2012347;02"};
        const QStringList plain{"1;2012346;01", "1;2012347;02", "1;2012348;03"};
        // Here each property carries a flag, and 1 marks the one that remains. The farm's own
        // record is not selected and not listed, so both flags are 0. "2012346,0#" has 10
        // characters, which makes 20 for two.
        const QStringList merged{"787 1;20;2012346,0#2012347,0#;", "199 99;312;", "537 100345;0;100345;",
                                 "538 2012345;"};
        const QString one = QStringLiteral("Veljið tvær eða fleiri fasteignir til að sameina. Haldið niðri ctrl "
                                           "eða shift meðan smellt er á fasteignir til að velja fleiri en eina");
        QTest::newRow("into the farm's own record")
            << withOwn << QList<int>{1, 2} << QList<int>{} << QString()
            << QStringList{"Sameina fasteignir F2012346\nF2012347\n Við F2012345"} << merged;
        // Status 99 of 199 has its own message and stops the merge after two requests. The same
        // status of 727 in execute_data is a warning only, and the work goes on.
        QTest::newRow("too many owners")
            << withOwn << QList<int>{1, 2} << QList<int>{} << QString(on(199, "99;312;").status(99))
            << QStringList{"Sameina fasteignir F2012346\nF2012347\n Við F2012345",
                           "Ekki tókst að sameina eignir of margir eigendur"}
            << merged.mid(0, 2);
        // Without a "00" record the user picks the remaining property, here picker row 1, which is
        // 2012347. The property to be merged away is then asked for its units with 538 before the
        // question is put; no such request goes out when the target is the farm's own record.
        QTest::newRow("the one picked remains")
            << plain << QList<int>{0, 1} << QList<int>{1} << QString()
            << QStringList{"Sameina fasteignir F2012346\n Við F2012347"}
            << QStringList{"538 2012346;", "787 1;20;2012346,0#2012347,1#;", "199 99;312;", "537 100345;0;100345;",
                           "538 2012347;"};
        // 538 returns a unit for 2012346, so the merge stops there: the question is never shown
        // and 787 is not sent.
        QTest::newRow("a merged one still has units")
            << plain << QList<int>{0, 1} << QList<int>{1} << QString(on(538, "2012346;").row("2012346;01;Íbúð;x;100345;1;2012346").row("&"))
            << QStringList{"Fasteign F2012346 er ennþá með matseiningar, ráðstafið áður en sameining er framkvæmd"}
            << QStringList{"538 2012346;"};
        QTest::newRow("none selected") << withOwn << QList<int>{} << QList<int>{} << QString() << QStringList{one}
                                       << QStringList{};
        QTest::newRow("one selected") << withOwn << QList<int>{1} << QList<int>{} << QString() << QStringList{one}
                                      << QStringList{};
        // Neither property is marked "00", yet no picker is expected: the refusal comes before it.
        // The same holds for two new ones below.
        QTest::newRow("an inactive among two")
            << QStringList{"1;2012346;01", "2;2012347;02"} << QList<int>{0, 1} << QList<int>{} << QString()
            << QStringList{"Ekki hægt að sameina óvirkar fasteignir"} << QStringList{};
        QTest::newRow("two new") << QStringList{"0;2012346;01", "0;2012347;02"} << QList<int>{0, 1} << QList<int>{}
                                 << QString() << QStringList{"Ekki hægt að sameina óstaðfestar fasteignir"}
                                 << QStringList{};
        // A new property is refused only after the question has been confirmed, so two boxes are
        // expected and still no request.
        QTest::newRow("a new one merged away")
            << QStringList{"1;2012345;00", "0;2012346;01"} << QList<int>{0, 1} << QList<int>{} << QString()
            << QStringList{"Sameina fasteignir F2012346\n Við F2012345",
                           "Ekki hægt að sameina óstaðfesta nýja fasteign (F2012346) við aðra"}
            << QStringList{};
    }
    void mergeSelected()
    {
        QFETCH(QStringList, properties);
        QFETCH(QList<int>, selected);
        QFETCH(QList<int>, picked);
        QFETCH(QString, script);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, sent);
        ServerScript list = on(537, "100345;0;100345;");
        // Completes each short entry to a whole row of 537: "1;2012346;01" becomes
        // "1;2012346;01;Melavegur 3;1;1;4011234;100345;L100345;F2012346".
        for (const QString& p : properties) {
            const QStringList f = p.split(u';');
            list.row(f[0] + u';' + f[1] + u';' + f[2] + ";Melavegur 3;1;1;4011234;100345;L100345;F" + f[1]);
        }
        WindowFixture fx(linkingWorld() + QString(list.row("&&&&")) + script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& fasteignir = *w.eignir->lstvFasteignir;
            // Must come before the selection, as the rows in selected count the inactive
            // properties too.
            if (w.eignir->chkSynaOvirkar->isVisible())
                click(w.eignir->chkSynaOvirkar); // the inactive ones listed too
            // Opening the window has already chosen a property, and it would otherwise count among
            // the selected ones.
            fasteignir.clearSelection();
            for (int row : selected)
                fasteignir.Item(row + 1)->setSelected(true);
            QString pickerTitle;
            // Queued ahead of the OK clicks because the picker opens before any message box. The
            // cast relies on that order: the dialog handed to this function must be the picker.
            // The title is kept for checking after the click, when the picker is gone.
            if (!picked.isEmpty())
                fx.answerer.push([&](QDialog& d) {
                    auto& velja = static_cast<records::frmVelja&>(d);
                    pickerTitle = velja.windowTitle();
                    QCOMPARE(velja.lstListi->topLevelItemCount(), int(selected.size()));
                    for (int row : picked)
                        velja.lstListi->topLevelItem(row)->setSelected(true);
                    click(velja.cmdVelja);
                });
            // One OK for each expected box, the questions included.
            for (int i = 0; i < messages.size(); ++i)
                fx.answerer.pushClick(Ok);
            fx.server.clearReceived();
            click(w.eignir->cmdSameina);
            if (!picked.isEmpty())
                QCOMPARE(pickerTitle, records::frmVelja::sameiningarfyrirsogn());
            QStringList shown;
            // Skips the workbench window and, where there was one, the picker, so that only
            // message boxes are compared.
            for (const auto& d : fx.answerer.shown().mid(picked.isEmpty() ? 1 : 2))
                shown << d.text;
            QCOMPARE(shown, messages);
            const QStringList lines = fx.server.requestLines();
            QCOMPARE(lines.mid(0, sent.size()), sent);
            // Refused merges send 0, 1 or 2 requests and nothing after them. Completed ones send 4
            // or 5, ending with 538 for the remaining property: "538 2012345;" requires that
            // matseining is 2012345.
            if (sent.size() < 4)
                QCOMPARE(lines.size(), sent.size());
            else // the remaining property is chosen and its units shown
                QCOMPARE(QStringLiteral("538 ") + w.matseining + u';', sent.last());
        });
    }

    // The sample user's road: the client against the whole sample world with
    // every window registered; the workbench opened through its opener as
    // the connection-records window opens it, then the neighbour typed in.
    // "Framkvæma" on the own parcel: 2012360 moved onto F2012345 is sent
    // with the main unit; each reply of 727 by its table, the lists shown
    // again and the units valued anew on success.
    void execute_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("after");

        // What follows 727 when the move went through: properties and units are read again, the
        // units valued with 728, and 720 comes last. An empty list in the after column means that
        // nothing is sent once 727 has failed.
        const QStringList success{"538 2012345;", "537 100345;0;100345;", "726 4011234;",
                                  "728 2012345,2012345,2012345;312;", "720 100345;1;"};
        const auto reply = [](int status) { return QString(on(727).status(status)); };
        QTest::newRow("0") << reply(0) << QStringList{} << success;
        // Too many owners is reported, but the move still counts as done and the whole sequence
        // follows.
        QTest::newRow("99") << reply(99) << QStringList{"Of margir eigendur til að flytja"} << success;
        QTest::newRow("1") << reply(1) << QStringList{"Tókst ekki að flytja eigendur"} << QStringList{};
        QTest::newRow("2") << reply(2) << QStringList{"Tókst ekki að breyta aðaleign í aukaeign"} << QStringList{};
        QTest::newRow("3") << reply(3) << QStringList{"Aðaleign er upptekin í breytingu"} << QStringList{};
        QTest::newRow("7") << reply(7)
                           << QStringList{"Eignin hefur áður verið tengd! Takið það aftur fyrst ef tengja á eignina "
                                          "eitthvað annað"}
                           << QStringList{};
        // An error, unlike a status, raises two boxes: the number first and then its text.
        QTest::newRow("-100") << QString(on(727).error(-100)) << QStringList{"sqlvilla -100", "Færsla fannst ekki"} << QStringList{};
        // Status 4 fails without any message, but the unit must still be left waiting.
        QTest::newRow("4") << reply(4) << QStringList{} << QStringList{};
        // A failed valuation does not undo the move: the message is shown and 720 is still sent.
        QTest::newRow("728 not found") << QString(on(727).status(0) + on(728).error(-1))
                                       << QStringList{"sqlvilla -1", "Færsla fannst ekki. mat ekki reiknað."} << success;
        QTest::newRow("728 refused") << QString(on(727).status(0) + on(728).status(5))
                                     << QStringList{"Mat ekki reiknað."} << success;
    }
    void execute()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, after);
        // The reply to 520 says that user 312, the one signed in, already holds the parcel, so it
        // need not be taken in first. 728 succeeds by default; the script comes last so that a row
        // with its own reply to 728 prevails.
        WindowFixture fx(linkingWorld() + QString(on(520, "100345;").row("312;x;W;312;0;") + on(728).status(0)) + script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& fra = *w.einingar->lstvFRA;
            click(&fra, fra.Item(QStringLiteral("K2012360"))->Index() - 1);
            click(w.einingar->cmdBaetaVid);
            QVERIFY(w.tengingar->cmdFramkvaema->isEnabled());
            okTimes(fx, messages.size());
            fx.server.clearReceived();
            click(w.tengingar->cmdFramkvaema);
            QCOMPARE(boxTexts(fx), messages);
            QCOMPARE(fx.server.requestLines(),
                     QStringList({"520 100345;", "291 312;prufa;", "727 312;2012345;2012345;1;2012360;"}) + after);
            // Disabled after a failure as well, although the moved unit is still in the list.
            QVERIFY(!w.tengingar->cmdFramkvaema->isEnabled());
            // After a failure the unit still waits and can be cancelled. After success no link
            // waits.
            if (after.isEmpty()) {
                QCOMPARE(keys(w.lstvTIL()), (QStringList{"K2012345", "K2012346", "K2012360"}));
                QCOMPARE(w.cmdhaetta->text(), QStringLiteral("&Hætta við"));
            } else {
                QCOMPARE(w.cmdhaetta->text(), QStringLiteral("Til &baka"));
                QVERIFY(w.cmdAdur->isEnabled());
            }
        });
    }

    // The parcel of the units before anything is sent: taken in with its
    // linked parcel when nobody holds it, refused when another user does;
    // no main unit, or too long a text, sends nothing.
    void executeChecks_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("pending"); // pending units added by hand
        QTest::addColumn<bool>("empty");  // lstvTIL emptied first
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("sent");

        // A parcel nobody holds, with the linked parcel 100350. 727 is made to fail with status 1
        // so that the sequence ends there and the expected requests stay short.
        const QString free = on(740, "100345;").row("100350;0;0;;0;").row("&&&") + on(107).status(0) +
                             on(741).status(0) + on(727).status(1);
        // The user is told of the linked parcel first. Then 107 takes in both parcels one by one,
        // 741 follows, and only then are the units sent with 727.
        QTest::newRow("taken in")
            << free << 0 << false << QStringList{"OK", "OK"}
            << QStringList{"Það eru aðrar landeignir tengdar þessari landeign\nÞær eru: \nLnr : 100350\n\nATH þessar "
                           "landeignir verða einnig teknar í þinn vinnugrunn.",
                           "Tókst ekki að flytja eigendur"}
            << QStringList{"520 100345;",         "740 100345;",
                           "107 312;100345;",     "107 312;100350;",
                           "741 100345;100350;312;0;", "727 312;2012345;2012345;1;2012360;"};
        // User 105 holds the parcel, so neither 107 nor 727 may be sent.
        QTest::newRow("held by another")
            << QString(on(520, "100345;").row("105;x;W;105;0;")) << 0 << false << QStringList{"OK"}
            << QStringList{"Vinsamlegast athugið að lóðin er þegar í vinnugrunni.\nGestur(105) hefur lóðina í "
                           "vinnugrunni. Tenging verður ekki framkvæmd"}
            << QStringList{"520 100345;", "291 105;prufa;", "291 105;prufa;"};
        // The main unit is looked for before the parcel is checked, so not even 520 goes out.
        QTest::newRow("no main unit") << QString() << 0 << true << QStringList{"OK"}
                                      << QStringList{"Veljið aðaleiningu. Hægri smellið á þá sem á að vera "
                                                     "aðaleining og veljið að gera að aðaleiningu"}
                                      << QStringList{};
        // The parcel is already held by the signed-in user, which leaves the length of the text as
        // the only thing that differs between the next two rows.
        const QString held = on(520, "100345;").row("312;x;W;312;0;") + on(727).status(1);
        // 30 characters with 2012360, 8 for each unit more: 27 units and
        // one of three digits make 250.
        QString units;
        for (int i = 0; i < 27; ++i)
            units += QString::number(2013000 + i) + u';';
        QTest::newRow("250 characters")
            << held << 28 << false << QStringList{"OK"} << QStringList{"Tókst ekki að flytja eigendur"}
            << QStringList{"520 100345;", "291 312;prufa;", "727 312;2012345;2012345;1;2012360;" + units + "123;"};
        // One character too many is found after the parcel check and before 727, so the first two
        // requests are still sent.
        QTest::newRow("251 characters")
            << held << -28 << false << QStringList{"OK"}
            << QStringList{"Of margar tengingar í einu, fækkið tenginum og reynið aftur"}
            << QStringList{"520 100345;", "291 312;prufa;"};
    }
    void executeChecks()
    {
        QFETCH(QString, script);
        QFETCH(int, pending);
        QFETCH(bool, empty);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, sent);
        WindowFixture fx(linkingWorld() + script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& fra = *w.einingar->lstvFRA;
            click(&fra, fra.Item(QStringLiteral("K2012360"))->Index() - 1);
            click(w.einingar->cmdBaetaVid);
            grid::ListView& til = w.lstvTIL();
            // Removes the linked units along with the waiting one, so no main unit is left to
            // send.
            if (empty)
                til.Clear();
            // The 28th unit "123", or "1234" (a negative count) for one character more.
            for (int i = 0; i < std::abs(pending); ++i) {
                const QString nr = i < 27 ? QString::number(2013000 + i)
                                          : pending > 0 ? QStringLiteral("123") : QStringLiteral("1234");
                grid::setTargetRowState(*til.Add(u'K' + nr, nr), grid::TargetRowState::None);
            }
            for (const QString& a : std::as_const(answers))
                fx.answerer.pushClick(a);
            fx.server.clearReceived();
            click(w.tengingar->cmdFramkvaema);
            QCOMPARE(boxTexts(fx), messages);
            QCOMPARE(fx.server.requestLines(), sent);
        });
    }

    // "++": the first press hides the buttons, the second links each chosen
    // unit to a chosen property in list order and shows them again.
    void linkMany_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("properties");
        QTest::addColumn<QStringList>("units");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<bool>("modeLeft");

        // Pairs are made by position: the first chosen property gets the first chosen unit,
        // 2012398 with 2012360 and 2012399 with 2012361, with one request for each pair.
        const QStringList linked{"296 312;2012398;2012360;", "296 312;2012399;2012361;"};
        QTest::newRow("two pairs") << QString() << 2 << QStringList{"K2012360", "K2012361"} << QStringList{}
                                   << (linked + QStringList{"538 2012398;", "537 100345;0;100345;", "726 4011234;",
                                                            "720 100345;1;"})
                                   << true;
        QTest::newRow("unequal") << QString() << 2 << QStringList{"K2012360"} << QStringList{"Ekki sami fjöldi"}
                                 << QStringList{} << false;
        // The counts match here, but 2012345 is the main unit of its own property and cannot be
        // linked elsewhere. It comes first, and nothing is sent.
        QTest::newRow("a main unit") << QString() << 2 << QStringList{"K2012345", "K2012360"}
                                     << QStringList{"Ekki hægt að tengja matseiningu 2012345   K2012345"}
                                     << QStringList{} << false;
        // The first pair has already been linked when the second is refused. The lists are not
        // read again and the mode stays on.
        QTest::newRow("second refused") << QString(on(296, "312;2012399;2012361;").status(3)) << 2
                                        << QStringList{"K2012360", "K2012361"} << QStringList{"Villa"} << linked
                                        << false;
    }
    void linkMany()
    {
        QFETCH(QString, script);
        QFETCH(int, properties);
        QFETCH(QStringList, units);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, sent);
        QFETCH(bool, modeLeft);
        // One active property and two new ones without units, plus two units of no property to
        // link to them. 296 succeeds for any pair unless the script, which comes last, answers for
        // a particular one.
        WindowFixture fx(
            linkingWorld() +
            QString(on(537, "100345;0;100345;")
                        .row("1;2012345;01;Melavegur 3;1;1;4011234;100345;L100345;F2012345")
                        .row("0;2012398;03;Melavegur 3;1;1;4011234;100345;L100345;F2012398")
                        .row("0;2012399;03;Melavegur 3;1;1;4011234;100345;L100345;F2012399")
                        .row("&&&&") +
                    on(726, "4011234;")
                        .row("2012345;2012345;01 01 01;;Íbúð;Melavegur;3;1;4011234;;F2012345")
                        .row("2012360;0;0201;;Geymsla;Melavegur;3;0;4011234;;F0")
                        .row("2012361;0;0202;;Geymsla;Melavegur;3;0;4011234;;F0")
                        .row("&") +
                    on(296).status(0)) +
            script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            QVERIFY(w.tengingar->cmdTengjaMarga->isVisible());
            // Takes down which of eight buttons are visible, in a fixed order. The lists of 8
            // compared with it below must change with the number of buttons here. The element type
            // is spelled out so that pointers to different widget classes convert to QWidget*.
            const auto synd = [&] {
                QList<bool> s;
                for (QWidget* b : std::initializer_list<QWidget*>{w.cmdAdur, w.tengingar->cmdFramkvaema, w.eignir->cmdBreyta,
                                                                   w.cmdvottord, w.eignir->cmdNyFasteign, w.eignir->cmdNyAnUppruna,
                                                                   w.eignir->cmdSameina, w.einingar->cmdFinnaLandnr})
                    s << b->isVisible();
                return s;
            };
            // Kept for comparison because leaving the mode must bring back the earlier state,
            // whatever it was, and not simply show all the buttons.
            const QList<bool> fyrir = synd();
            // The first press raises a box of its own.
            fx.answerer.pushClick(QStringLiteral("OK"));
            click(w.tengingar->cmdTengjaMarga);
            QCOMPARE(synd(), QList<bool>(8, false));
            QVERIFY(!w.einingar->cmdBaetaVid->isVisible());
            grid::ListView& fra = *w.einingar->lstvFRA;
            fra.clearSelection();
            for (const QString& k : std::as_const(units))
                fra.Item(k)->setSelected(true);
            // The rows were selected in code, so the click handlers are called directly to make
            // the window take note of the selection.
            w.einingar->lstvFRAClick();
            w.eignir->lstvFasteignir->clearSelection();
            // Item() counts from one and Item(1) is 2012345, so i + 2 selects 2012398 and 2012399.
            for (int i = 0; i < properties; ++i)
                w.eignir->lstvFasteignir->Item(i + 2)->setSelected(true);
            w.eignir->lstvFasteignirClick();
            w.einingar->lstvFRAClick();
            // The button is green exactly when as many units as properties are chosen. It is green
            // for "a main unit" too, so the colour does not tell whether the units can be linked.
            QCOMPARE(w.tengingar->cmdTengjaMarga->palette().color(QPalette::Button) == QColor(0, 255, 0),
                     units.size() == properties);
            okTimes(fx, messages.size());
            fx.server.clearReceived();
            click(w.tengingar->cmdTengjaMarga);
            // Skips the workbench window and the box of the first press.
            QCOMPARE(boxTexts(fx, 2), messages);
            QCOMPARE(fx.server.requestLines(), sent);
            // After a refusal the buttons stay hidden and the units stay selected, so the choice
            // can be corrected and the button pressed again.
            if (modeLeft) {
                QCOMPARE(synd(), fyrir);
                QVERIFY(w.einingar->cmdBaetaVid->isVisible());
                QVERIFY(!w.tengingar->lblvaldarfasteignir->isVisible());
            } else {
                QCOMPARE(synd(), QList<bool>(8, false));
                QCOMPARE(fra.selectedItems().size(), units.size());
            }
        });
    }
};

// The test class has Q_OBJECT and is defined in a .cpp file, so its generated meta-object code
// must be included at the end. The name of that include follows the name of this file and has to
// change with it.
QTEST_MAIN(TestFrmTengjaFasteignMoves)
#include "tst_frmtengjafasteignmoves.moc"
