/*
 * Runs the window that moves or merges valuation parts between parcels against a scripted server
 * and checks its lists, its messages and the requests it sends. Most tests build the server's
 * answers from loadWorld(), sign in, open the window through MoveWindow, and then type or click as
 * a user would. Dialogs are answered from a queue on the fixture, so an answer has to be pushed
 * before the click or entry that brings up its dialog. Requests are compared as text, a number
 * followed by fields that each end in ";", and their order counts. The first test goes through the
 * registered opener instead and makes its checks inside the queued answer, while the window is
 * open.
 */
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "forms/modal.h"
#include "forms/openerkeys.h"
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "forms/windowregistry.h"
#include "moveworld.h"
#include "parcels/frmVLand2.h"
#include "search/frmLeit.h"
#include "core/runmodes.h"
#include "support/screens.h"
#include "support/testhelpers.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

using valuation::frmfluttmats;

// The window, its lists and the entry of the target parcel.
class TestFrmFluttmats : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test. loadThroughTheOpener opens the window by its key and the
    // search test needs the parcel chooser, so both have to be registered by then.
    void initTestCase()
    {
        valuation::registerMoveWindow();
        parcels::registerParcelChooser();
    }
    // The chooser is global state of the search module, so an empty one is put back when the run
    // ends.
    void cleanupTestCase() { search::setParcelChooser({}); }

    // Through the opener, as the valuation-part hub opens it.
    void loadThroughTheOpener()
    {
        WindowFixture fx(loadWorld());
        signedIn();
        core::gbRakning = true;
        bool shown = false;
        // The checks run inside the answer to the dialog. A failing QCOMPARE returns from this
        // lambda only, so the rest of it, the closing click included, is then skipped.
        fx.answerer.push([&](QDialog& d) {
            auto& w = static_cast<frmfluttmats&>(d);
            shown = true;
            QCOMPARE(grid::gAdgerdargluggi, static_cast<grid::ActionWindow*>(&w));
            QCOMPARE(w.windowTitle(), QStringLiteral("Flutningur/Sameining á matshlutum"));
            QCOMPARE(forms::windowTag(&w), QStringLiteral("vg"));
            // The start parcel stands on both sides when the window opens, and 660 and 706 are
            // expected twice with the same fields. The list is ordered, so a load step that is
            // moved or dropped shows up here.
            fx.expectSent({{879, "100345;"},
                           {706, "100345;"},
                           {660, "1;100345;"},
                           {660, "1;100345;"},
                           {706, "100345;"},
                           {720, "100345;1;"},
                           {720, "100345;1;"},
                           {720, "100345;1;"}});
            QCOMPARE(w.fraListi->Label_FraHeiti->text(), QStringLiteral("Melavegur 3"));
            QCOMPARE(w.fraListi->Label_FraSvfn->text(), QStringLiteral("Reykjavíkurborg (Vesturbær)"));
            QCOMPARE(w.tilListi->Label_Heiti->text(), QStringLiteral("Melavegur 3"));
            QCOMPARE(w.fraListi->intLandnr->text(), QStringLiteral("L100345"));
            QCOMPARE(w.tilListi->tilLandnr->text(), QStringLiteral("L100345"));
            // The field shows "L100345" while its tag holds the bare number "100345". The tests
            // read the tag to learn which parcel the window has taken as target.
            QCOMPARE(forms::windowTag(w.tilListi->tilLandnr), QStringLiteral("100345"));
            QCOMPARE(texts(*w.fraListi->lstvFRA), (QStringList{"00", "01", "02", "03", "04", "05"}));
            // Item() counts from 1: the rows are 00, 01, 02 and so on, so Item(3) is part 02.
            QCOMPARE(w.fraListi->lstvFRA->Item(3)->SubItem(frmfluttmats::FraNotkun), QStringLiteral("Bílskúr"));
            QCOMPARE(w.fraListi->lstvFRA->Item(3)->SubItem(frmfluttmats::FraAdferd), QStringLiteral("H"));
            // The key is "K", the land number and the part number run together: K, 100345 and 02
            // give K10034502.
            QCOMPARE(w.fraListi->lstvFRA->Item(3)->Key(), QStringLiteral("K10034502"));
            QVERIFY(w.cmdAdur->isEnabled());
            // Nothing is planned yet, so there is nothing to run.
            QVERIFY(!w.cmdFramkvaema->isEnabled());
            QVERIFY(w.tilListi->tilLandnr->isEnabled());
            QVERIFY(w.chkfasteign->isHidden());
            QCOMPARE(w.cmdBaetaVid->text(), QStringLiteral(">>"));
            QCOMPARE(w.lstvTIL().headerItem()->text(frmfluttmats::TilVarMhl), QStringLiteral("Var mhl"));
            QVERIFY(w.lblInfo->text().startsWith(QStringLiteral("Hér er hægt að flytja matshluta")));

            // Part 03 came from 100350 earlier in the group: it cannot move again.
            QVERIFY(w.fraListi->lstvFRA->Item(4)->Ghosted());
            QVERIFY(!w.fraListi->lstvFRA->Item(3)->Ghosted());
            // The refusal appears during the click on the arrow two lines below, so its answer has
            // to be waiting already.
            fx.answerer.pushClick(Ok);
            // click() counts rows from 0 where Item() counts from 1: row 3 here is Item(4), part
            // 03, the ghosted one named in the message.
            click(w.fraListi->lstvFRA, 3);
            click(w.cmdBaetaVid);
            QCOMPARE(
                fx.answerer.shown().last().text,
                QStringLiteral("Var áður mhl 03 á landeign:100350\r\nVerður að taka aftur eða klára síðasta "
                               "flutning fyrst!"));
            QCOMPARE(fx.answerer.shown().last().title, QStringLiteral("Athugasemd"));
            // A refused part does not get as far as the planning panel.
            QVERIFY(w.skipulag->pnlFlytja->isHidden());
            click(w.Command4);
        });
        // The opener returns once the lambda above has closed the window, so what follows looks at
        // the state after closing.
        QVERIFY(forms::open(forms::keys::frmfluttmats, QStringLiteral("100345")));
        // Without this flag the test would pass even if the window never came up, since the checks
        // live in the answer.
        QVERIFY(shown);
        // The global pointed at the window while it was open; after closing it must be null and
        // not point at a window that is gone.
        QCOMPARE(grid::gAdgerdargluggi, nullptr);
        QVERIFY(traceLines().filter(QStringLiteral("eitthvað klikkaði")).size() == 1);
    }

    // Entering the target parcel: the number as typed, and who holds it.
    void targetEntry_data()
    {
        // One row is one entry: the extra server answers, the text typed, and then the tag, the
        // message, the requests, the field's text and the target list expected after it. An empty
        // message means that no box may be waited for.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("targetRows");

        // The parts of the start parcel, which the target list still shows when an entry is not
        // accepted.
        const QStringList start{"00", "01", "02", "03", "04", "05"};
        // A land number has six digits here. With five nothing is asked and the list stays, but
        // the typed digits do reach the tag, and the text gets no "L" in front.
        QTest::newRow("five digits do nothing") << QString() << "10035"
                                                << "10035" << QString() << QStringList{} << "10035" << start;
        // The first field of the 520 answer, 105, is the holder, and 291 turns it into the name
        // for the message. The entry is refused, so field and tag go back to 100345.
        QTest::newRow("held by another user")
            << QString(on(520, "100350;").row("105;x;W;210;0;") + on(291, "105;prufa;").row("Gestur"))
            << "L100350"
            << "100345"
            << "Notandi Gestur er með eignina í vinnugrunn"
            << QStringList{"520 100350;", "291 105;prufa;", "291 105;prufa;"} << "L100345" << start;
        // Status 100 on 520 means that no one holds the parcel. There is then no holder to name,
        // and no 291 request follows.
        QTest::newRow("in nobody's working database")
            << QString(on(520, "100350;").status(100)) << "L100350"
            << "100345"
            << "Landeign L100350 er ekki í vinnugrunni." << QStringList{"520 100350;"} << "L100345" << start;
        // The message only warns. The 882 request compares the two parcels, and after its answer
        // "0;" the window still takes 100350 as target and loads its parts 01, 02 and 07.
        QTest::newRow("own, another municipality")
            << QString(targetWorld() + on(882, "100345;100350;").row("0;")) << "L100350"
            << "100350"
            << "Ath. landeign L100350 og L100345 ekki í sama sveitarfélagi og byggð"
            << QStringList{"520 100350;",        "291 312;prufa;", "109 1",
                           "882 100345;100350;", "660 1;100345;",  "660 1;100350;",
                           "706 100350;",        "720 100345;1;",  "720 100345;1;"}
            << "L100350" << QStringList{"01", "02", "07"};
        // Parts are asked for with 1 in front first and, when that gives none, with 0, so 660 goes
        // out twice for 100350. With both empty the tag holds the new parcel while the field's
        // text and the list are empty. The number is typed without "L", which is accepted too.
        QTest::newRow("own, no parts in either database")
            << QString(targetWorld() + on(660, "1;100350;").status(0) + on(660, "0;100350;").status(0))
            << "100350"
            << "100350" << QString()
            << QStringList{"520 100350;",   "291 312;prufa;", "109 1",         "882 100345;100350;",
                           "660 1;100345;", "660 1;100350;",  "660 0;100350;", "706 100350;",
                           "720 100345;1;", "720 100345;1;"}
            << QString() << QStringList{};
    }

    void targetEntry()
    {
        QFETCH(QString, script);
        QFETCH(QString, typed);
        QFETCH(QString, tag);
        QFETCH(QString, message);
        QFETCH(QStringList, sent);
        QFETCH(QString, shown);
        QFETCH(QStringList, targetRows);

        WindowFixture fx(loadWorld() + script);
        signedIn();
        MoveWindow m;
        // Drops the requests of the window's own load, so that the comparison below sees only what
        // the entry caused.
        fx.server.clearReceived();
        // An answer is queued only where a box is expected.
        if (!message.isEmpty())
            fx.answerer.pushClick(Ok);
        type(m.w.tilListi->tilLandnr, typed);
        QCOMPARE(fx.server.requestLines(), sent);
        if (!message.isEmpty())
            QCOMPARE(fx.answerer.shown().last().text, message);
        QCOMPARE(forms::windowTag(m.w.tilListi->tilLandnr), tag);
        QCOMPARE(m.w.tilListi->tilLandnr->text(), shown);
        QCOMPARE(texts(m.w.lstvTIL()), targetRows);
        // Changing the target must leave the source list alone: its six rows stay in each case.
        QCOMPARE(texts(*m.w.fraListi->lstvFRA).size(), 6);
        if (targetRows.isEmpty()) {
            // Nothing to move to: both arrows off until a source row is chosen.
            QVERIFY(!m.w.cmdBaetaVid->isEnabled());
            QVERIFY(!m.w.cmdTakaAf->isEnabled());
            click(m.w.fraListi->lstvFRA, 2);
            QVERIFY(m.w.cmdBaetaVid->isEnabled());
        }
    }

    // A ";" typed into "Til landeign" would split the land number into two
    // fields of the move's requests: the field refuses it with a beep, and
    // the request carries the number as one field.
    void typedSeparators_data()
    {
        // "typed" goes in as key strokes with the separator in it; "shown" is what is left in the
        // field when the entry is done.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("sent");
        // Without the ";" this leaves L10345, only five digits, so nothing is sent and the text
        // stays as it is.
        QTest::newRow("L10;345") << "L10;345"
                                 << "L10345" << QStringList{};
        // The number reaches the server whole; it is in nobody's working
        // database, so the field goes back to the start parcel.
        QTest::newRow("L1003;50") << "L1003;50"
                                  << "L100345" << QStringList{"520 100350;"};
    }
    void typedSeparators()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, sent);
        WindowFixture fx(loadWorld() + on(520, "100350;").status(100));
        signedIn();
        MoveWindow m;
        fx.server.clearReceived();
        if (!sent.isEmpty())
            fx.answerer.pushClick(Ok);
        // The counter runs on through the whole test program, so the difference is what counts:
        // one refused character, one beep.
        const int beeps = core::beepCount();
        type(m.w.tilListi->tilLandnr, typed);
        QCOMPARE(core::beepCount() - beeps, 1);
        QCOMPARE(m.w.tilListi->tilLandnr->text(), shown);
        QCOMPARE(fx.server.requestLines(), sent);
        // The one ";" left is the separator that ends the field. A second would mean that the
        // typed one had got through and split the number.
        for (const QString& line : sent)
            QCOMPARE(line.count(u';'), 1);
        if (!sent.isEmpty())
            QCOMPARE(fx.answerer.shown().last().text,
                     QStringLiteral("Landeign L100350 er ekki í vinnugrunni."));
    }

    // The box and title of a holder, and the kind that offers "Flytja fasteignir".
    void targetEntryDetails()
    {
        // Parcel 100370 is added as one held by user 105, beside the target parcel 100350 that can
        // be entered.
        WindowFixture fx(loadWorld() + targetWorld() + on(520, "100370;").row("105;x;W;210;0;") +
                         on(291, "105;prufa;").row("Gestur"));
        signedIn();
        MoveWindow m;
        fx.answerer.pushClick(Ok);
        type(m.w.tilListi->tilLandnr, QStringLiteral("L100370"));
        QCOMPARE(fx.answerer.shown().last().title, QStringLiteral("Í vinnugrunni"));
        QCOMPARE(fx.answerer.shown().last().icon, 1);
        enterTarget(fx, m.w);
        QVERIFY(!m.w.chkfasteign->isHidden());
        QCOMPARE(m.w.tilListi->Label_Heiti->text(), QStringLiteral("Melavegur 5"));
        // The key carries the number of the parcel the part stands on, so part 01 in the target
        // list is K10035001 and not K10034501.
        QCOMPARE(m.w.lstvTIL().Item(1)->Key(), QStringLiteral("K10035001"));

        // Leaving the field loads nothing again; back to the start parcel does.
        click(m.w.fraListi->lstvFRA, 1);
        // The click on the source list takes the focus from the target field, and that alone must
        // not send anything.
        fx.expectSent({});
        type(m.w.tilListi->tilLandnr, QStringLiteral("L100345"));
        QCOMPARE(texts(m.w.lstvTIL()), texts(*m.w.fraListi->lstvFRA));
        QVERIFY(m.w.chkfasteign->isHidden());
    }

    // "Sameina mhl" merges within one parcel only.
    void mergeMode()
    {
        WindowFixture fx(loadWorld() + targetWorld());
        signedIn();
        MoveWindow m;
        enterTarget(fx, m.w);
        // Parts of 100345 and 100350 cannot be merged, so the tick below brings up a box that
        // needs its answer first.
        fx.answerer.pushClick(Ok);
        click(m.w.chkSameina);
        QCOMPARE(fx.answerer.shown().last().text,
                 QStringLiteral("Aðeins er hægt að sameina matshluta innan sömu landeignar"));
        // The refusal takes the tick back, and the lines below make sure that no half of the merge
        // mode is left: mode, arrow text, target field and name box are as before.
        QVERIFY(!m.w.chkSameina->isChecked());
        QVERIFY(!m.w.sameining());
        QCOMPARE(m.w.cmdBaetaVid->text(), QStringLiteral(">>"));
        QVERIFY(m.w.tilListi->tilLandnr->isEnabled());
        QVERIFY(!m.w.chkHeiti->isHidden());

        // With the start parcel as target again both lists show the same parcel, and the same tick
        // is accepted.
        type(m.w.tilListi->tilLandnr, QStringLiteral("L100345"));
        click(m.w.chkSameina);
        QVERIFY(m.w.sameining());
        QCOMPARE(m.w.cmdBaetaVid->text(), QStringLiteral("="));
        QCOMPARE(m.w.cmdTakaAf->text(), QStringLiteral("<>"));
        QCOMPARE(m.w.lstvTIL().headerItem()->text(frmfluttmats::TilVarMhl), QStringLiteral("+ Mhl"));
        QVERIFY(m.w.lblInfo->text().startsWith(QStringLiteral("Hér er hægt að sameina matshluta")));
        // Merging holds only within one parcel, so the field and the search button that could
        // change the target are locked while the mode is on.
        QVERIFY(!m.w.tilListi->tilLandnr->isEnabled());
        QVERIFY(!m.w.tilListi->cmdFinnaLandnr->isEnabled());
        QVERIFY(m.w.chkHeiti->isHidden());
        QVERIFY(m.w.skipulag->frGjaldtaka->isHidden());
        click(m.w.chkSameina);
        QVERIFY(!m.w.sameining());
        QVERIFY(m.w.tilListi->tilLandnr->isEnabled());
        QVERIFY(!m.w.skipulag->frGjaldtaka->isHidden());
        // A parcel of kind L offers the properties again.
        QVERIFY(!m.w.chkfasteign->isHidden());
    }

    // The search: the chooser writes the target once, its change handling
    // runs once, and the window stays open under the search although it
    // is a working-database window.
    void searchWritesTheTargetOnce()
    {
        // Beyond the two parcels the search needs answers of its own: 646 returns one row, with
        // land number 100350 as its fourth field, for the chooser to list.
        WindowFixture fx(loadWorld() + targetWorld() + on(109, "0").status(0) + on(114) +
                         on(646, "L100350; ;")
                             .row("0000;01;0125;100350;Einbýlishúsalóð;L;640;m2;J;41000000;Melavegur;5;"
                                  "Reykjavíkurborg;;0;;0;L100350;A;"));
        signedIn();
        core::gLeitarsvaedi = QStringLiteral("0000*");
        MoveWindow m;
        fx.server.clearReceived();
        bool chosen = false;
        // The dialogs are nested: the search window is answered first, and its answer queues the
        // one for the chooser before pressing the search button, since the chooser comes up during
        // that click.
        fx.answerer.push([&](QDialog& d) {
            auto& leit = static_cast<search::frmLeit2&>(d);
            fx.answerer.push([&](QDialog& c) {
                auto& chooser = static_cast<parcels::frmVLand2&>(c);
                QCOMPARE(chooser.sprLand->GetText(18, 1), QStringLiteral("100350"));
                // Read while both other windows are open on top, which is when the window could
                // have been closed.
                QVERIFY(m.w.isVisible());
                chooser.sprLand->SetActiveCell(1, 1);
                click(chooser.Command1);
                chosen = true;
            });
            type(leit.txtPLandnr, QStringLiteral("L100350"));
            click(leit.butLeita);
        });
        click(m.w.tilListi->cmdFinnaLandnr);
        // Set in the innermost answer, so it proves that both dialogs came up and their checks
        // were passed.
        QVERIFY(chosen);
        QVERIFY(m.w.isVisible());
        QVERIFY(forms::isLoaded(&m.w));
        QCOMPARE(m.w.tilListi->tilLandnr->text(), QStringLiteral("L100350"));
        QCOMPARE(forms::windowTag(m.w.tilListi->tilLandnr), QStringLiteral("100350"));
        QCOMPARE(texts(m.w.lstvTIL()), (QStringList{"01", "02", "07"}));
        // Writing the number runs the change handling, which asks 520 once. Two writes, or one
        // write handled twice, would leave two such lines.
        QCOMPARE(fx.server.requestLines().filter(QStringLiteral("520 ")), QStringList{"520 100350;"});
        QCOMPARE(fx.server.requestLines().last(), QStringLiteral("109 1"));
    }

    // "Flytja fasteignir": the properties of a planned move also stand on a
    // part still in the source list.
    void propertiesCheck()
    {
        // The 884 answer names the parts that share properties with part 02: 02 itself and 03.
        WindowFixture fx(loadWorld() + targetWorld() + on(390).error(100) + on(389).status(0) +
                         on(884, "100345;02;").row("02").row("03").row("&&&"));
        signedIn();
        MoveWindow m;
        enterTarget(fx, m.w);
        // Clears texts left from the load, so that the check below sees only what planning the
        // move wrote.
        core::mainWindowLink().setStatusText(QString());
        // The target holds 01, 02 and 07, and the planned part gets 08: one past the highest
        // number, not the free 03.
        QCOMPARE(planMove(m.w, "02"), QStringLiteral("08"));
        QVERIFY(m.w.cmdFramkvaema->isEnabled());
        // A part with no fee decision yet is no record that was not found.
        QVERIFY2(!core::mainWindowLink().statusText().contains(QStringLiteral("Fann ekki færslu")),
                 qPrintable(core::mainWindowLink().statusText()));

        // Part 02 is already planned, so the message asks only for 03, which is still in the
        // source list.
        fx.answerer.pushClick(Ok);
        click(m.w.chkfasteign);
        QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("Flytja verður einnig mhl 03\n"));
        QCOMPARE(fx.answerer.shown().last().title, QStringLiteral("Flytja fasteign"));
        QCOMPARE(fx.answerer.shown().last().icon, 3);
        // The run button is locked while the tick stands with part 03 missing; taking the tick
        // away frees it again.
        QVERIFY(!m.w.cmdFramkvaema->isEnabled());
        click(m.w.chkfasteign);
        QVERIFY(m.w.cmdFramkvaema->isEnabled());
        // Two clicks, one request: only setting the tick asks the server.
        QCOMPARE(fx.server.requestLines().filter(QStringLiteral("884 ")), QStringList{"884 100345;02;"});
    }

    // The window with a planned move, then with the planning panel open,
    // as the user sees it.
    void screenshotWithThePlanningPanel()
    {
        // The 390 answer holds a fee decision with 312 in its fourth field, the number that shows
        // up in the title of the fee box below.
        WindowFixture fx(loadWorld() + targetWorld() + on(390).row("N;N;;312;") + on(389).status(0));
        signedIn();
        MoveWindow m;
        enterTarget(fx, m.w);
        planMove(m.w, "02");
        // Tries again until the picture has enough colours, since the window may not be painted
        // yet at the first grab.
        QTRY_VERIFY(colourCount(m.w.grab().toImage(), 9) > 8);
        const QImage lists = m.w.grab().toImage();
        lists.save(QDir::tempPath() + QStringLiteral("/frmfluttmats-lists.png"));
        QVERIFY(m.w.skipulag->pnlFlytja->isVisible());
        // After the move is planned the panel stays in sight but takes no input.
        QVERIFY(!m.w.skipulag->pnlFlytja->isEnabled());

        click(m.w.fraListi->lstvFRA, 3);
        click(m.w.cmdBaetaVid);
        QVERIFY(m.w.skipulag->pnlFlytja->isVisible());
        // While the panel is open the main panel is locked, so neither list can change under a
        // move that is being planned.
        QVERIFY(!m.w.pnlFlutningur->isEnabled());
        QCOMPARE(m.w.skipulag->frGjaldtaka->title(), QStringLiteral("Gjaldtaka skráð af notanda (312)"));
        QVERIFY(m.w.skipulag->opGjald[1]->isChecked());
        QVERIFY(m.w.skipulag->lblgjald->isHidden());
        QTRY_VERIFY(colourCount(m.w.grab().toImage(), 9) > 8);
        const QImage image = m.w.grab().toImage();
        image.save(QDir::tempPath() + QStringLiteral("/frmfluttmats-planning.png"));
        QVERIFY(colourCount(image, 9) > 8);
        // The panel lies over the lower part of the main panel; the run and
        // close buttons stay in sight.
        QVERIFY(m.w.skipulag->pnlFlytja->geometry().top() > m.w.tilListi->tilLandnr->mapTo(&m.w, QPoint(0, 0)).y());
        QVERIFY(m.w.skipulag->pnlFlytja->geometry().bottom() < m.w.cmdFramkvaema->mapTo(&m.w, QPoint(0, 0)).y());
        // A height added to the mapped point gives the lower edge, which may touch the panel but
        // not go under it.
        for (QWidget* arrow : {m.w.cmdBaetaVid, m.w.cmdTakaAf})
            QVERIFY(arrow->mapTo(&m.w, QPoint(0, arrow->height())).y() <= m.w.skipulag->pnlFlytja->geometry().top());
        // Below both lists: none of their rows lies under the panel.
        for (QWidget* list : {static_cast<QWidget*>(m.w.fraListi->lstvFRA), static_cast<QWidget*>(m.w.tilListi->lstvTIL)})
            QVERIFY(list->mapTo(&m.w, QPoint(0, list->height())).y() <= m.w.skipulag->pnlFlytja->geometry().top());
    }
};

// Supplies main() with an application object. The moc include after it is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestFrmFluttmats)
#include "tst_frmfluttmats.moc"
