/*
 * Drives the property workbench dialog with Qt Test against a scripted server and checks the exact
 * request lines sent, the message boxes shown and what the lists and menus hold afterwards. Most
 * tests join linkingWorld() with the answers of their own case in a WindowFixture, sign in, and do
 * their work in the lambda given to openOn. Replies to modal dialogs are queued before the action
 * that raises them, and received requests are cleared just before the command under test. The last
 * test uses a SampleClient instead, and its steps build on each other.
 */
#include "frmtengjafasteigntesting.h"

namespace {

// Rows count from 0 here, whereas ListView's Item() counts from 1. visualRect gives viewport
// coordinates, so the click has to go to the viewport; sent to the view itself it would miss the
// row by the header and frame.
void rightClick(QAbstractItemView* view, int row)
{
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, rect.center());
}

} // namespace

// The workbench's menus and commands: new properties, origins, the main
// unit, the windows it opens, and the sample user's road through it.
class TestFrmTengjaFasteignCommands : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test. otherWindows calls it again after clearing the
    // openers, so it must stand being run twice.
    void initTestCase() { registerWorkbenchWindows(); }

    // The right-click menu of a property: which items it shows.
    void propertyMenu_data()
    {
        // The script is appended to linkingWorld(); write becomes core::gSkrifheimild. An empty
        // shown list means that the menu must not open at all, not that it opens empty.
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("write");
        QTest::addColumn<QStringList>("shown");

        // Two answers that change what the server says of the parcel and of the user: farm answers
        // 879 for parcel 100345 with J, and noRight answers 114 with status 0. A case may join
        // them, as the last farm case does.
        const QString farm = on(879, "100345;").row("J");
        const QString noRight = on(114, "312;KORVALE;NYLODTAKKI;L;0;").status(0);
        const QStringList always{"Breyta fasteign", "Skoða þinglýst skjöl", "Skoða uppruna"};
        // Appends to a copy, so the shared list of items that each open menu shows stays unchanged
        // from case to case.
        const auto with = [&](const QStringList& more) { return QStringList(always) << more; };
        QTest::newRow("confirmed") << QString() << 0 << 1 << with({"Sameina fasteignir"});
        // Row 3 is F2012399, the new property. Against row 0 with the same write flag it gains two
        // items, for making it inactive and for setting its origins.
        QTest::newRow("new") << QString() << 3 << 1
                             << with({"Sameina fasteignir", "Óvirkja fasteign", "Stilla uppruna"});
        // The write flag and the right asked for with 114 act separately: write 0 takes away only
        // the merge item, while deactivation stays because the right is there.
        QTest::newRow("new, read only, with the right")
            << QString() << 3 << 0 << with({"Óvirkja fasteign", "Stilla uppruna"});
        QTest::newRow("new, read only, without it") << noRight << 3 << 0 << with({"Stilla uppruna"});
        // On a farm neither merging nor setting origins is offered, even with write 1. Without the
        // right the next case loses deactivation too, which leaves the three fixed items.
        QTest::newRow("new on a farm") << farm << 3 << 1 << with({"Óvirkja fasteign"});
        QTest::newRow("new on a farm, without the right") << QString(farm + noRight) << 3 << 1 << always;
        // The listed property carries parcel 100350 while the window is open on 100345, so a right
        // click brings up no menu.
        QTest::newRow("of another parcel")
            << QString(on(537, "100345;0;100345;")
                           .row("1;2012381;01;Melavegur 5;1;1;4011250;100350;L100350;F2012381")
                           .row("&&&&"))
            << 0 << 1 << QStringList{};
    }
    void propertyMenu()
    {
        QFETCH(QString, script);
        QFETCH(int, row);
        QFETCH(int, write);
        QFETCH(QStringList, shown);
        WindowFixture fx(linkingWorld() + script);
        signedIn();
        // Set after signing in and before the window opens, so that both the opening and the right
        // click see the value of this case.
        core::gSkrifheimild = write;
        openOn(fx, [&](frmTengjaFasteign& w) {
            // The left click selects the row first, so that the menu is built for a property that
            // is already the chosen one.
            click(w.eignir->lstvFasteignir, row);
            rightClick(w.eignir->lstvFasteignir, row);
            QCOMPARE(w.eignir->mnuBreyta->isVisible(), !shown.isEmpty());
            if (shown.isEmpty())
                return;
            QStringList visible;
            for (const QAction* a : w.eignir->mnuBreyta->actions())
                if (a->isVisible())
                    visible << a->text();
            // Both lists are sorted because the table puts the fixed items first, whatever their
            // place in the menu. The test therefore checks which items show, not their order.
            visible.sort();
            shown.sort();
            QCOMPARE(visible, shown);
            // An open popup menu grabs the mouse, so it is closed before the window goes on.
            w.eignir->mnuBreyta->close();
        });
    }

    // "Skoða þinglýst skjöl" on a property: its registered documents (891
    // "<number>;F") in a list shown modally (the answerer gets it) over the
    // workbench, with the "Fasteign"
    // column; without a selected property only a message.
    void registeredDocuments()
    {
        WindowFixture fx(linkingWorld() + sampleScenario(QStringLiteral("documents.txt")));
        signedIn();
        // The document list has a registration of its own, which this test makes before it opens
        // the workbench.
        https::registerDocumentListWindow();
        openOn(fx, [&](frmTengjaFasteign& w) {
            w.eignir->lstvFasteignir->clearSelection();
            // Queued first, because the trigger below raises a modal box and does not return until
            // that box is answered.
            fx.answerer.pushClick(Ok);
            w.eignir->mnuskodaskannad->trigger();
            QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("Veldu fasteign til að skoða skönnuð skjöl"));
            QVERIFY(!fx.server.requestLines().contains(QStringLiteral("891 2012345;F")));

            // Modal as the program shows it (the answerer only shows it).
            w.hide();
            // Qt applies a change of modality only when a window is shown, hence hide, set, show
            // in this order.
            w.setModal(true);
            w.show();
            bool listed = false;
            // A failed check in here leaves only this lambda. The flag, tested after the click,
            // shows that the list was opened at all.
            fx.answerer.push([&](QDialog& d) {
                listed = true;
                auto* listi = qobject_cast<https::frmskjalalisti*>(&d);
                QVERIFY(listi);
                QCOMPARE(listi->parentWidget(), &w);
                QCOMPARE(listi->lstListi->Count(), 2);
                // A width above 0 shows that the column is there to see; the list could hold it
                // with no width.
                QVERIFY(listi->lstListi->ColumnHeaderAt(4).Width > 0);
                click(listi->cmdTilBaka);
            });
            click(w.eignir->lstvFasteignir, 0);
            rightClick(w.eignir->lstvFasteignir, 0);
            QVERIFY(w.eignir->mnuBreyta->isVisible() && w.eignir->mnuskodaskannad->isEnabled());
            // Clicks the item where it is drawn instead of calling trigger(), so the real mouse
            // path is tested: the menu must be open and the item enabled. actionGeometry is in the
            // menu's own coordinates. The click also closes the menu, so no close() follows.
            QTest::mouseClick(w.eignir->mnuBreyta, Qt::LeftButton, {},
                              w.eignir->mnuBreyta->actionGeometry(w.eignir->mnuskodaskannad).center());
            QVERIFY(listed);
            QVERIFY(fx.server.requestLines().contains(QStringLiteral("891 2012345;F")));
        });
    }

    // The menus of the units: a unit of no property offers a property of
    // its own, a linked unit to become the main unit; neither without the
    // right to change the database.
    void unitMenus_data()
    {
        QTest::addColumn<int>("write");
        QTest::newRow("may change") << 1;
        QTest::newRow("read only") << 0;
    }
    void unitMenus()
    {
        QFETCH(int, write);
        WindowFixture fx(linkingWorld());
        signedIn();
        core::gSkrifheimild = write;
        openOn(fx, [&](frmTengjaFasteign& w) {
            // Row 2 is unit 2012360, which belongs to no property, as the menu text checked below
            // spells out.
            click(w.einingar->lstvFRA, 2);
            rightClick(w.einingar->lstvFRA, 2);
            QCOMPARE(w.einingar->mnuStofna->isVisible(), write != 0);
            if (write) {
                QCOMPARE(w.einingar->mnuStofnaFast->text(),
                         QStringLiteral("Stofna fasteign fyrir (2012360 - 0201 - Geymsla) og breyta í aðaleign"));
                // Closed so that the next right click reaches the list, and so that the check
                // after it can prove that no menu was opened anew.
                w.einingar->mnuStofna->close();
            }
            rightClick(w.einingar->lstvFRA, 1); // a unit of a property
            QVERIFY(!w.einingar->mnuStofna->isVisible());
            rightClick(&w.lstvTIL(), 1);
            QCOMPARE(w.tengingar->mnuadaleign->isVisible(), write != 0);
            if (write) {
                QCOMPARE(w.tengingar->mnuBreyaIadal->text(), QStringLiteral("Breyta 2012346 í aðaleign"));
                w.tengingar->mnuadaleign->close();
            }
        });
    }

    // "Ný fasteign" out of the selected properties: one or many, the origins
    // stored first; an unconfirmed origin, a count of 0 or a cancel send nothing.
    void newProperty_data()
    {
        // An empty answer stands for a plain OK on the message. The sent column holds all the
        // request lines from the click on, in order, so an extra request fails the case as much as
        // a lacking one.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("count"); // typed into the count dialog; empty: none
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("sent");

        const QStringList reload{"537 100345;0;100345;", "538 2012345;"};
        // Two origins go out as 2012345#2012346#, each 8 characters with its #, which gives the 16
        // before them; a single origin gives 8. The typed 3 ends the 886 line. The field that
        // holds 2012345 in the next case is 0 here.
        QTest::newRow("three out of two")
            << QString() << QList<int>{0, 1} << QStringLiteral("Stofna fleiri en eina") << QStringLiteral("3")
            << QStringList{"Stofna fasteign uppúr eftirfarandi fasteignum F2012345\r\nF2012346"}
            << (QStringList{"787 1;16;2012345#2012346#;", "886 0;100345;4011234;0;  ;1;1;0; ;NYF;3;"} + reload);
        QTest::newRow("one out of one") << QString() << QList<int>{0} << Yes << QString()
                                        << QStringList{"Stofna fasteign uppúr eftirfarandi fasteignum F2012345"}
                                        << (QStringList{"787 1;8;2012345#;",
                                                        "886 0;100345;4011234;2012345;  ;1;1;0; ;NYF;1;"} +
                                            reload);
        // The new property is stored on the open parcel 100345 though its origin lies on 100350.
        // The field that is 4011234 in the cases above goes out blank.
        QTest::newRow("origin of another parcel")
            << QString(on(537, "100345;0;100345;")
                           .row("1;2012381;01;Melavegur 5;1;1;4011250;100350;L100350;F2012381")
                           .row("&&&&"))
            << QList<int>{0} << Yes << QString()
            << QStringList{"Stofna fasteign uppúr eftirfarandi fasteignum F2012381"}
            << QStringList{"787 1;8;2012381#;", "886 0;100345;  ;2012381;  ;1;1;0; ;NYF;1;",
                           "537 100345;0;100345;", "538 2012381;"};
        // One unconfirmed property among the selected ones is enough to refuse the whole command:
        // row 0 alone would pass, rows 0 and 3 together send nothing.
        QTest::newRow("unconfirmed") << QString() << QList<int>{0, 3} << QString() << QString()
                                     << QStringList{"Ath ekki hægt að stofna nýja fasteign upp úr óstaðfestri "
                                                    "fasteign."}
                                     << QStringList{};
        // A count of 0 ends the command quietly: no further message and no request, just as a
        // cancel does.
        QTest::newRow("count 0") << QString() << QList<int>{0} << QStringLiteral("Stofna fleiri en eina")
                                 << QStringLiteral("0")
                                 << QStringList{"Stofna fasteign uppúr eftirfarandi fasteignum F2012345"}
                                 << QStringList{};
        QTest::newRow("cancel") << QString() << QList<int>{0} << QStringLiteral("Hætta við") << QString()
                                << QStringList{"Stofna fasteign uppúr eftirfarandi fasteignum F2012345"}
                                << QStringList{};
    }
    void newProperty()
    {
        QFETCH(QString, script);
        QFETCH(QList<int>, rows);
        QFETCH(QString, answer);
        QFETCH(QString, count);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, sent);
        // The 886 answer stands before the case's script, so each case has a working default for
        // creating properties.
        WindowFixture fx(linkingWorld() + QString(on(886).status(0)) + script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& listi = *w.eignir->lstvFasteignir;
            listi.clearSelection();
            for (int r : std::as_const(rows))
                listi.Item(r + 1)->setSelected(true);
            // Makes the first chosen row the current one. NoUpdate is needed, since the default
            // command would reset the selection just built: for rows 0 and 1, items 1 and 2 stay
            // selected and item 1 is current.
            listi.setCurrentItem(listi.Item(rows.first() + 1), 0, QItemSelectionModel::NoUpdate);
            fx.answerer.pushClick(answer.isEmpty() ? QStringLiteral("OK") : answer);
            // The count dialog comes after the message box, so its handler is queued second. Cases
            // without a count queue nothing, as a reply left over would be out of step with the
            // dialogs.
            if (!count.isEmpty())
                fx.answerer.push([&](QDialog& d) {
                    QCOMPARE(d.windowTitle(), QStringLiteral("Stofna fasteign"));
                    auto* field = d.findChild<QLineEdit*>(QStringLiteral("fpfjoldi"));
                    QCOMPARE(field->text(), QStringLiteral("1"));
                    // The field starts with 1. Selecting it makes the typed text replace it;
                    // otherwise a typed 3 would be added to that 1.
                    field->selectAll();
                    type(field, count);
                    // Tries again until the dialog has been painted in more than three colours, so
                    // that the screenshot is not taken of a blank window.
                    QTRY_VERIFY(colourCount(d.grab().toImage(), 9) > 3);
                    saveScreenshot(d, QStringLiteral("frmfjoldi.png"));
                    DialogAnswerer::click(d, QStringLiteral("Í lagi"));
                });
            fx.server.clearReceived();
            click(w.eignir->cmdNyFasteign);
            QStringList shown;
            // Leaves out the first recorded dialog and keeps only message boxes, so the count
            // dialog does not end up among the compared texts.
            for (const auto& d : fx.answerer.shown().mid(1))
                if (d.form == u"frmBodBox")
                    shown << d.text;
            QCOMPARE(shown, messages);
            QCOMPARE(fx.server.requestLines(), sent);
            // The button for linking many shows only after a creation: those cases send four
            // lines, 787, 886, 537 and 538, and the refused or cancelled ones send none.
            QCOMPARE(w.tengingar->cmdTengjaMarga->isVisible(), sent.size() > 2);
            // The refusal also takes the unconfirmed property, row 3 and thus item 4, out of the
            // selection.
            if (answer.isEmpty())
                QVERIFY(!listi.Item(4)->isSelected());
        });
    }

    // "Ný fasteign án uppruna" on a parcel without properties: one property
    // with a new number, or the refusal's message.
    void newWithoutOrigin_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("sent");
        // The number 2012400 handed out by 877 is the one stored by 541. The 501 and 502 lines
        // enclose the storing as one transaction, and the number is fetched before it begins.
        QTest::newRow("created") << QString(on(877).row("2012400")) << QStringList{}
                                 << QStringList{"877 100345;", "501 ", "541 2012400;100345;0;0;  ;9999; ;0; ;",
                                                "502 ", "537 100345;0;100345;", "538 2012345;"};
        // Without a number the command stops before 501, so there is no transaction to roll back.
        QTest::newRow("no number") << QString(on(877).status(3)) << QStringList{"Ekki tókst að mynda fasteign"}
                                   << QStringList{"877 100345;"};
    }
    void newWithoutOrigin()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, sent);
        // The 537 answer holds nothing but its closing row, which makes this a parcel without
        // properties; the button tested here is expected to show in that state.
        WindowFixture fx(linkingWorld() +
                         QString(on(537, "100345;0;100345;").row("&&&&") + on(501).status(0) + on(502).status(0) +
                                 on(541).status(0)) +
                         script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            QVERIFY(w.eignir->cmdNyAnUppruna->isVisible());
            // Queues one OK for each expected message, which is none when the creation succeeds.
            okTimes(fx, messages.size());
            fx.server.clearReceived();
            click(w.eignir->cmdNyAnUppruna);
            QCOMPARE(boxTexts(fx), messages);
            QCOMPARE(fx.server.requestLines(), sent);
        });
    }

    // The count dialog takes whole numbers from 0 to 32767; a larger one is
    // refused with a message and the dialog stays.
    void countDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("count");
        QTest::newRow("7") << "7" << QStringList{} << 7;
        QTest::newRow("32767") << "32767" << QStringList{} << 32767;
        // The refused number leaves the dialog open, the test then cancels it, and the cancel
        // returns 0. A caller thus cannot tell a cancel from a typed 0.
        QTest::newRow("40000") << "40000" << QStringList{"Fjöldinn verður að vera heil tala frá 0 til 32767"} << 0;
        // The field drops the letter and the minus sign as they are typed, so a-1 is read as 1 and
        // raises no message.
        QTest::newRow("letters") << "a-1" << QStringList{} << 1;
    }
    void countDialog()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, messages);
        QFETCH(int, count);
        WindowFixture fx;
        properties::frmfjoldi fj;
        fx.answerer.push([&](QDialog& d) {
            auto* field = d.findChild<QLineEdit*>(QStringLiteral("fpfjoldi"));
            field->selectAll();
            type(field, typed);
            // Queued from inside the dialog, before the click that raises the message, because
            // that click returns only when the message has been answered.
            okTimes(fx, messages.size());
            DialogAnswerer::click(d, QStringLiteral("Í lagi"));
            if (!messages.isEmpty()) {
                QVERIFY(d.isVisible());
                // After a refusal the dialog is still running and has to be closed by hand, or
                // FaFjoldann below would not return.
                DialogAnswerer::click(d, QStringLiteral("Hætta við"));
            }
        });
        QCOMPARE(fj.FaFjoldann(1, nullptr), count);
        QCOMPARE(boxTexts(fx), messages);
    }

    // "Stofna fasteign" for a unit of no property: origin and record in one
    // transaction, then the unit linked to it as its main unit.
    void propertyForUnit_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("sent");

        // The 541 answer raises the flag made, and the 537 answer that lists F2012360 waits for
        // that flag. The new property therefore shows up only in lists fetched after it was
        // stored, as with a real server.
        const QString made = on(537, "100345;0;100345;")
                                 .when("made")
                                 .row("1;2012345;01;Melavegur 3;1;1;4011234;100345;L100345;F2012345")
                                 .row("0;2012360;  ;Melavegur 3;1;1;4011234;100345;L100345;F2012360")
                                 .row("&&&&") +
                             on(541).status(0).set("made");
        const QStringList created{"501 ", "787 1;8;2012345#;", "842 2012360;NYF;",
                                  "541 2012360;100345;4011234;2012345;  ;1;1;0; ;", "502 "};
        QTest::newRow("created and linked")
            << made << QStringList{"Stofna fasteign uppúr eftirfarandi fasteignum F2012345"}
            << (created + QStringList{"537 100345;0;100345;", "538 2012360;", "520 100345;", "291 312;prufa;",
                                      "727 312;2012360;2012360;1;", "538 2012360;", "537 100345;0;100345;",
                                      "726 4011234;", "728 2012360,2012360,2012360;312;", "720 100345;1;",
                                      "537 100345;0;100345;", "538 2012345;"});
        // When 842 fails, 541 is not sent and 503 takes the place of 502. The three messages are
        // the question, the database error and the refusal that quotes the same 239.
        QTest::newRow("origin refused")
            << QString(made + on(842).error(239))
            << QStringList{"Stofna fasteign uppúr eftirfarandi fasteignum F2012345", "sqlvilla 239",
                           "Tókst ekki að skrá uppruna fasteignar, fasteign ekki stofnuð. 239"}
            << QStringList{"501 ", "787 1;8;2012345#;", "842 2012360;NYF;", "503 "};
    }
    void propertyForUnit()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, sent);
        WindowFixture fx(linkingWorld() +
                         QString(on(501).status(0) + on(502).status(0) + on(503).status(0) + on(842).status(0) +
                                 on(520, "100345;").row("312;x;W;312;0;") + on(727).status(0) + on(728).status(0) +
                                 on(538, "2012360;").when("linked").row("2012360;0201;Geymsla;Melavegur 3;100345;1;2012360").row("&") +
                                 on(727, "312;2012360;2012360;1;").status(0).set("linked")) +
                         script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            click(w.eignir->lstvFasteignir, 0);
            // The unit is found by its key, so the test does not depend on its row. Index() counts
            // from 1 and click() from 0, hence the minus 1.
            click(w.einingar->lstvFRA, w.einingar->lstvFRA->Item(QStringLiteral("K2012360"))->Index() - 1);
            fx.answerer.pushClick(Yes);
            // The first message is the question, answered by Yes; the others need an OK each: none
            // when the property is created, two when its origin is refused.
            okTimes(fx, messages.size() - 1);
            fx.server.clearReceived();
            w.einingar->mnuStofnaFast->trigger();
            QCOMPARE(boxTexts(fx), messages);
            QCOMPARE(fx.server.requestLines(), sent);
            // Back on the origin at the end.
            QCOMPARE(w.matseining, QStringLiteral("2012345"));
        });
    }

    // "Stilla uppruna": the ticked properties become the origins in one
    // transaction, with their owners when the box is ticked. Owners that
    // could not be fetched are said in the status panel after the rollback,
    // whose request would clear it.
    void setOrigins_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("owners");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("panel"); // null: not looked at

        // The candidates are fetched with 888 before the window for choosing opens, so this line
        // is sent even when the choice is cancelled.
        const QStringList start{"888 2012399;100345;"};
        const QStringList stored{"501 ", "787 1;8;2012345#;", "842 2012399;NYF;"};
        // Ticking the box adds 446 between the stored origins and the commit, so owners and
        // origins stand or fall together.
        QTest::newRow("with owners") << QString() << true << QStringLiteral("Halda áfram")
                                     << (start + stored + QStringList{"446 2012399;", "502 "}) << QString();
        QTest::newRow("without owners") << QString() << false << QStringLiteral("Halda áfram")
                                        << (start + stored + QStringList{"502 "}) << QString();
        // Status 99 for the owners rolls back the origins already sent: 503 follows 446 instead of
        // 502.
        QTest::newRow("too many owners") << QString(on(446).status(99)) << true << QStringLiteral("Halda áfram")
                                         << (start + stored + QStringList{"446 2012399;", "503 "})
                                         << QStringLiteral("Ekki tókst að sækja eigendur. Of margir!!!!");
        QTest::newRow("cancelled") << QString() << true << QStringLiteral("Hætta við") << start << QString();
        QTest::newRow("closed by its frame") << QString() << true << QString() << start << QString();
        // Esc acts as the button for going on, unlike the usual Esc of a QDialog, which rejects.
        // The requests are the same as in the case without owners.
        QTest::newRow("Esc continues") << QString() << false << QStringLiteral("Esc")
                                       << (start + stored + QStringList{"502 "}) << QString();
    }
    void setOrigins()
    {
        QFETCH(QString, script);
        QFETCH(bool, owners);
        QFETCH(QString, button);
        QFETCH(QStringList, sent);
        QFETCH(QString, panel);
        WindowFixture fx(linkingWorld() +
                         QString(on(501).status(0) + on(502).status(0) + on(503).status(0) + on(842).status(0) +
                                 on(446).status(0) +
                                 on(888, "2012399;100345;")
                                     .row("x;2012345;01;Melavegur 3;1;1;0;100345;L100345;F2012345")
                                     .row("x;2012346;01;Melavegur 3;1;1;0;100345;L100345;F2012346")
                                     .row("&&&&")) +
                         script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            click(w.eignir->lstvFasteignir, 3);
            // A question comes before the window for choosing, so its Yes has to be first in the
            // queue.
            fx.answerer.pushClick(Yes);
            fx.answerer.push([&](QDialog& d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Velja uppruna fyrir F2012399"));
                auto* listi = d.findChild<grid::ListView*>(QStringLiteral("lstvFasteignir"));
                QCOMPARE(texts(*listi), (QStringList{"F2012345", "F2012346"}));
                QVERIFY(!listi->Item(1)->Checked());
                // Ticks one of the two candidates, so 787 must carry 2012345# alone with its
                // length 8; sending both would give 16.
                listi->Item(1)->SetChecked(true);
                // Set both ways, so the case does not depend on how the box stands when the window
                // opens.
                d.findChild<QCheckBox*>(QStringLiteral("chksaekjaeigendur"))->setChecked(owners);
                QTRY_VERIFY(colourCount(d.grab().toImage(), 9) > 3);
                saveScreenshot(d, QStringLiteral("frmVeljaUppruna.png"));
                if (button.isEmpty())
                    d.close();
                else if (button == u"Esc")
                    QTest::keyClick(&d, Qt::Key_Escape);
                else
                    DialogAnswerer::click(d, button);
            });
            fx.server.clearReceived();
            w.eignir->mnuuppruni->trigger();
            QCOMPARE(fx.server.requestLines(), sent);
            // Tests for null, not for empty, so that a case could still ask for an empty panel.
            if (!panel.isNull())
                QCOMPARE(core::mainWindowLink().statusText(), panel);
        });
    }

    // "Óvirkja fasteign" and "Breyta í aðaleign".
    void deactivate()
    {
        WindowFixture fx(linkingWorld() + QString(on(541).status(0)));
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            // F2012345 has its units: refused.
            fx.answerer.pushClick(QStringLiteral("OK"));
            fx.server.clearReceived();
            w.eignir->mnuovirkja->trigger();
            QCOMPARE(fx.answerer.shown().last().text,
                     QStringLiteral("Það verður fyrst að aftengja/flytja þær matseiningar sem eru á þessari fasteign"));
            QCOMPARE(fx.answerer.shown().last().icon, 1);
            QCOMPARE(fx.server.requestLines(), QStringList{});
            // F2012346 has none; its empty marking goes as one blank.
            w.eignir->lstvFasteignir->Item(2)->SetSubItem(properties::FMerking, QString());
            click(w.eignir->lstvFasteignir, 1);
            // The empty unit list is what lets the command through this time; with units it would
            // meet the refusal above.
            QCOMPARE(w.lstvTIL().Count(), 0);
            fx.server.clearReceived();
            w.eignir->mnuovirkja->trigger();
            // The eighth field goes out as 2, where the lines that create a property with 541 have
            // 0.
            QCOMPARE(fx.server.requestLines(), (QStringList{"541 2012346;100345;4011234; ; ;1;1;2; ;",
                                                            "537 100345;0;100345;", "538 2012346;"}));
        });
    }
    void mainUnit_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("sent");
        const QStringList reload{"537 100345;0;100345;", "538 2012345;", "726 4011234;"};
        QTest::newRow("changed") << QString(on(540).status(0)) << QStringList{}
                                 << (QStringList{"540 2012346;"} + reload);
        // An error on 540 brings two messages and fetches just the units again. Status 81 in the
        // next case brings its own message, but the full reload of a success.
        QTest::newRow("not found") << QString(on(540).error(-1))
                                   << QStringList{"sqlvilla -1", "Færsla fannst ekki"}
                                   << QStringList{"540 2012346;", "538 2012345;"};
        QTest::newRow("farm") << QString(on(540).status(81))
                              << QStringList{"Ekki hægt að breyta aðaleign á jörðum"}
                              << (QStringList{"540 2012346;"} + reload);
    }
    void mainUnit()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, sent);
        WindowFixture fx(linkingWorld() + script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& til = w.lstvTIL();
            click(&til, 0);
            // Cleared once for both attempts: the first must send nothing, so the lines compared
            // at the end come from the second alone.
            fx.server.clearReceived();
            w.tengingar->mnuBreyaIadal->trigger(); // already the main unit
            QCOMPARE(fx.server.requestLines(), QStringList{});
            click(&til, 1);
            okTimes(fx, messages.size());
            w.tengingar->mnuBreyaIadal->trigger();
            QCOMPARE(boxTexts(fx), messages);
            QCOMPARE(fx.server.requestLines(), sent);
            // As the server has them: the main unit bold, the other grey.
            QVERIFY(til.Item(1)->Bold());
            QVERIFY(!til.Item(2)->Bold());
        });
    }

    // The commands that open other windows: disabled until their openers
    // are filled, then handed the selected property.
    void otherWindows()
    {
        WindowFixture fx(linkingWorld());
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            QVERIFY(!w.eignir->cmdBreyta->isEnabled());
            QVERIFY(!w.eignir->mnuBreytaFast->isEnabled());
            QVERIFY(!w.eignir->mnuskodauppruna->isEnabled());
            QVERIFY(!w.cmdvottord->isEnabled());
        });

        std::optional<properties::FasteignIGlugga> breyta;
        QStringList opnad;
        // These openers write into local variables of this test by reference, so they must be
        // taken out before it ends.
        forms::setOpener(forms::keys::frmNyFasteign, [&](properties::FasteignIGlugga f) { breyta = f; });
        forms::setOpener(forms::keys::PrentaUpprunaFasteignar, [&](QString tag, QString texti, int tegund) {
            opnad << tag + u' ' + texti + u' ' + QString::number(tegund);
        });
        forms::setOpener(forms::keys::PrentaUthlutun, [&](QString landnr, QString mhl, int hamur, bool nyjar) {
            opnad << landnr + u'|' + mhl + u'|' + QString::number(hamur) + (nyjar ? "|new" : "|all");
        });
        // Opened a second time, since the first window was opened before there were openers and
        // had its commands disabled.
        openOn(fx, [&](frmTengjaFasteign& w) {
            click(w.eignir->lstvFasteignir, 0);
            QVERIFY(w.eignir->cmdBreyta->isEnabled());
            fx.server.clearReceived();
            click(w.eignir->cmdBreyta);
            QVERIFY(breyta);
            QCOMPARE(breyta->Fasteignist120, QStringLiteral("1: 1"));
            QVERIFY(breyta->FasteignBreyta);
            QCOMPARE(breyta->caption, QStringLiteral("Breyta fasteign"));
            QCOMPARE(breyta->okCaption, QStringLiteral("Staðfesta"));
            QCOMPARE(breyta->upprunaTag, QStringLiteral("2012345"));
            QCOMPARE(breyta->upprunaTexti, QStringLiteral("F2012345"));
            QCOMPARE(breyta->lblsveit, QStringLiteral("Reykjavíkurborg (Vesturbær)"));
            QCOMPARE(breyta->txtmerking, QStringLiteral("01"));
            QCOMPARE(breyta->FasteignHeinum, QStringLiteral("4011234"));
            QCOMPARE(breyta->FasteignLandnr, QStringLiteral("100345"));
            QCOMPARE(breyta->FasteignStada, 1);
            // The command fetches the list of properties again, and sends nothing else.
            QCOMPARE(fx.server.requestLines(), QStringList{"537 100345;0;100345;"});
            click(w.eignir->lstvFasteignir, 3);
            click(w.eignir->cmdBreyta);
            // The new property is handed over with state 0, where the confirmed one above has 1.
            QCOMPARE(breyta->FasteignStada, 0);

            w.eignir->mnuskodauppruna->trigger();
            fx.answerer.pushClick(Yes);
            click(w.cmdvottord);
            QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("Bara birta nýjar fasteignir "));
            // Row 3 is still selected, so the first entry is its number, its text and kind 0. The
            // second comes from the Yes above: the parcel, an empty part, mode 2 and the new
            // properties only.
            QCOMPARE(opnad, (QStringList{"2012399 F2012399 0", "L100345||2|new"}));
            w.eignir->lstvFasteignir->clearSelection();
            w.eignir->mnuskodauppruna->trigger();
            // Without a selection the command does not call its opener, so the count stays at 2.
            QCOMPARE(opnad.size(), 2);
        });
        // Drops the lambdas that refer to this test's locals, then registers the workbench windows
        // again for the tests that follow. This is reached even after a failed check in the
        // window, which leaves only that lambda.
        forms::clearOpeners();
        initTestCase();
    }

    // One long walk through the workbench on the sample data. Every step starts from what the step
    // before left behind, so moving or removing one changes the lists that the later ones expect.
    void sampleRoad()
    {
        app::registerAllWindows();
        SampleClient client;
        QVERIFY(client.start());
        bool shown = false;
        // Only queued here; it runs when forms::open at the end shows the workbench.
        client.answerer.push([&](QDialog& d) {
            shown = true;
            // The cast is unchecked and relies on the workbench being the first dialog shown.
            auto& w = static_cast<frmTengjaFasteign&>(d);
            QCOMPARE(texts(*w.lstvFasteignir()), (QStringList{"F2012345", "F2012346", "F2012350", "F2012399"}));
            QCOMPARE(texts(w.lstvTIL()), (QStringList{"2012345", "2012346"}));
            QCOMPARE(keys(*w.einingar->lstvFRA), (QStringList{"K2012345", "K2012346", "K2012360"}));
            QTRY_VERIFY(colourCount(w.grab().toImage(), 9) > 8);
            saveScreenshot(w, QStringLiteral("frmTengjaFasteign.png"));

            // 2012346 taken off F2012345 belongs to no property from then
            // on; moved onto F2012350 it waits there until cancelled.
            click(&w.lstvTIL(), 1);
            click(w.einingar->cmdTakaAf);
            QCOMPARE(texts(w.lstvTIL()), QStringList{"2012345"});
            // F0 is the text of a unit that belongs to no property; the unit stays in the list and
            // can still be found by its key.
            QCOMPARE(w.einingar->lstvFRA->Item(QStringLiteral("K2012346"))->Text(), QStringLiteral("F0"));
            click(w.eignir->lstvFasteignir, 2);
            click(w.einingar->lstvFRA, w.einingar->lstvFRA->Item(QStringLiteral("K2012346"))->Index() - 1);
            click(w.einingar->cmdBaetaVid);
            QCOMPARE(texts(w.lstvTIL()), (QStringList{"2012350", "2012346"}));
            QTRY_VERIFY(colourCount(w.grab().toImage(), 9) > 8);
            saveScreenshot(w, QStringLiteral("frmTengjaFasteign-pending.png"));
            // Drops the move that was waiting, and the window stays open for the steps below. The
            // unit goes from the right-hand list because it was not yet executed.
            click(w.cmdhaetta);
            QCOMPARE(texts(w.lstvTIL()), QStringList{"2012350"});

            type(w.einingar->tilLandnr, QStringLiteral("L100350"));
            QCOMPARE(w.einingar->Label_Heiti->text(), QStringLiteral("Melavegur 5"));
            QCOMPARE(w.einingar->cmbheiti->currentText(), QStringLiteral("Öll heiti"));
            QCOMPARE(texts(*w.einingar->lstvFRA), (QStringList{"F2012381", "F2012382"}));
            QVERIFY(w.einingar->lstvFRA->Item(1)->Bold());
            saveScreenshot(w, QStringLiteral("frmTengjaFasteign-neighbour.png"));

            // Back on L100345: 2012346 put back onto F2012345 and executed.
            // Nobody holds the parcel, so it is taken in with L100350 first;
            // the first execution meets too many owners to move.
            type(w.einingar->tilLandnr, QStringLiteral("L100345"));
            click(w.eignir->lstvFasteignir, 0);
            click(w.einingar->lstvFRA, w.einingar->lstvFRA->Item(QStringLiteral("K2012346"))->Index() - 1);
            click(w.einingar->cmdBaetaVid);
            QCOMPARE(texts(w.lstvTIL()), (QStringList{"2012345", "2012346"}));
            // Counted before the command, so the check below proves that exactly two boxes came
            // up, one for each OK queued.
            const qsizetype before = client.answerer.shown().size();
            client.answerer.pushClick(QStringLiteral("OK"));
            client.answerer.pushClick(QStringLiteral("OK"));
            click(w.tengingar->cmdFramkvaema);
            QCOMPARE(client.answerer.shown().size(), before + 2);
            QCOMPARE(client.answerer.shown().last().text, QStringLiteral("Of margir eigendur til að flytja"));
            QCOMPARE(texts(w.lstvTIL()), (QStringList{"2012345", "2012346"}));
            // The lists now come from the executed state: the main unit is bold, and the other
            // unit is greyed.
            QVERIFY(w.lstvTIL().Item(1)->Bold() && w.lstvTIL().Item(2)->Ghosted());
            QCOMPARE(w.einingar->lstvFRA->Item(QStringLiteral("K2012346"))->Text(), QStringLiteral("F2012345"));
            QCOMPARE(w.cmdhaetta->text(), QStringLiteral("Til &baka"));
            saveScreenshot(w, QStringLiteral("frmTengjaFasteign-executed.png"));

            // A property of its own for 2012360, out of F2012345.
            click(w.einingar->lstvFRA, w.einingar->lstvFRA->Item(QStringLiteral("K2012360"))->Index() - 1);
            rightClick(w.einingar->lstvFRA, w.einingar->lstvFRA->Item(QStringLiteral("K2012360"))->Index() - 1);
            QVERIFY(w.einingar->mnuStofna->isVisible());
            client.answerer.pushClick(QStringLiteral("&Já"));
            w.einingar->mnuStofnaFast->trigger();
            // trigger() does not close the popup as a click on the item would, so it is closed
            // here to free the mouse for the steps below.
            w.einingar->mnuStofna->close();
            // The new property stands last, after F2012399, so row 3 is still F2012399 for the
            // next step.
            QCOMPARE(texts(*w.lstvFasteignir()),
                     (QStringList{"F2012345", "F2012346", "F2012350", "F2012399", "F2012360"}));
            QCOMPARE(w.einingar->lstvFRA->Item(QStringLiteral("K2012360"))->Text(), QStringLiteral("F2012360"));
            QCOMPARE(w.matseining, QStringLiteral("2012345"));
            saveScreenshot(w, QStringLiteral("frmTengjaFasteign-created.png"));

            // The new F2012399 has no units: made inactive, it is no longer
            // listed.
            click(w.eignir->lstvFasteignir, 3);
            // The command for making a property inactive refuses one that has units, so the empty
            // list is checked before it is used.
            QCOMPARE(w.lstvTIL().Count(), 0);
            rightClick(w.eignir->lstvFasteignir, 3);
            QVERIFY(w.eignir->mnuBreyta->isVisible());
            QVERIFY(w.eignir->mnuovirkja->isVisible());
            w.eignir->mnuovirkja->trigger();
            w.eignir->mnuBreyta->close();
            QCOMPARE(texts(*w.lstvFasteignir()), (QStringList{"F2012345", "F2012346", "F2012350", "F2012360"}));
            QCOMPARE(w.eignir->chkSynaOvirkar->text(), QStringLiteral("Sýna óvirkar(2)"));
            QTRY_VERIFY(colourCount(w.grab().toImage(), 9) > 8);
            saveScreenshot(w, QStringLiteral("frmTengjaFasteign-deactivated.png"));
            click(w.cmdhaetta);
        });
        QVERIFY(forms::open(forms::keys::frmTengjaFasteign, QStringLiteral("100345"), QStringLiteral("L100345"),
                            QStringLiteral("2012345"), QStringLiteral("4011234")));
        // Guards against an open that reports success without the handler having run, in which
        // case none of the checks above would have been made.
        QVERIFY(shown);
        QVERIFY(client.allAnswered());
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included below it, where the full class is known.
QTEST_MAIN(TestFrmTengjaFasteignCommands)
#include "tst_frmtengjafasteigncommands.moc"
