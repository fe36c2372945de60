/*
 * Drives a property-linking window and its list fills against a scripted server, checking both
 * what the lists show and which requests go out. A window test builds a WindowFixture from
 * linkingWorld(), signs in, sets any core:: global it needs, and then lets openOn load the window
 * and run the checks in its lambda. A script added after linkingWorld() answers in place of the
 * standard reply to the same request and argument. Other tests fill a bare grid::ListView through
 * the properties functions, without a window. clearReceived() separates the traffic of the load
 * from that of the step under test, and answers to dialogs have to be queued before the action
 * that opens them.
 */
#include "frmtengjafasteigntesting.h"

namespace {

// Gives the text of the selected row only when exactly one row is selected; otherwise the count,
// as in "0 selected" or "2 selected". A failed comparison then tells at once whether nothing, too
// much or the wrong row was selected.
QString selectedText(const grid::ListView& list)
{
    const auto rows = list.selectedItems();
    return rows.size() == 1 ? rows.first()->text(0) : QString::number(rows.size()) + QStringLiteral(" selected");
}

} // namespace

// The workbench: its load, the three lists, the left-hand parcel and the
// buttons it offers.
class TestFrmTengjaFasteignLists : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase once before the first test, so the windows are registered by the
    // time openOn asks for one.
    void initTestCase() { registerWorkbenchWindows(); }

    // Pins the state right after loading, which the later tests take as their starting point: the
    // rows, the selections and the buttons named here are the "before" that they compare with.
    void loadOnTheSampleParcel()
    {
        WindowFixture fx(linkingWorld());
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            // The repeats are meant: 706 for the parcel and 726 for the name 4011234 stand here
            // twice. A change in what the load reads, or how often, has to be carried over to this
            // list.
            fx.expectSent({{879, "100345;"},
                           {706, "100345;"},
                           {537, "100345;0;100345;"},
                           {730, "100345"},
                           {726, "4011234;"},
                           {726, "4011234;"},
                           {706, "100345;"},
                           {538, "2012345;"},
                           {720, "100345;1;"},
                           {114, "312;KORVALE;NYLODTAKKI;L;0;"}});
            QCOMPARE(w.windowTitle(), QStringLiteral("Tengja matseiningar og fasteignir"));
            QCOMPARE(w.Label_FraHeiti->text(), QStringLiteral("Melavegur 3"));
            QCOMPARE(w.Label_FraSvfn->text(), QStringLiteral("Reykjavíkurborg (Vesturbær)"));
            QCOMPARE(w.einingar->Label_Heiti->text(), QStringLiteral("Melavegur 3"));
            QCOMPARE(w.intLandnr->text(), QStringLiteral("L100345"));
            QCOMPARE(w.einingar->tilLandnr->text(), QStringLiteral("L100345"));
            // The field shows the number with an "L" in front, while the tag holds the bare
            // number, the form that the request arguments use.
            QCOMPARE(w.tilLandnrTag(), QStringLiteral("100345"));

            const grid::ListView& fasteignir = *w.lstvFasteignir();
            QCOMPARE(texts(fasteignir), (QStringList{"F2012345", "F2012346", "F2012350", "F2012399"}));
            // Item() counts from one. A property has three forms: the text "F2012345" for display,
            // the key "K2012345" for lookup and the tag "2012345" for requests.
            QCOMPARE(fasteignir.Item(1)->Key(), QStringLiteral("K2012345"));
            QCOMPARE(fasteignir.Item(1)->Tag(), QStringLiteral("2012345"));
            QCOMPARE(fasteignir.Item(4)->SubItem(properties::FStada), QStringLiteral("Óstaðfest/Ný"));
            QCOMPARE(fasteignir.Item(1)->SubItem(properties::FStada), QStringLiteral("Staðfest"));
            QCOMPARE(selectedText(fasteignir), QStringLiteral("F2012345"));
            QCOMPARE(w.matseining, QStringLiteral("2012345"));
            QCOMPARE(w.tengingar->lbmatseining->text(), QStringLiteral("Fasteign: F2012345  01  Melavegur 3"));
            QVERIFY(w.eignir->chkSynaOvirkar->isVisible());
            // The 1 in the label agrees with the single row, F2012340, that ticking the box adds
            // at the end of this test.
            QCOMPARE(w.eignir->chkSynaOvirkar->text(), QStringLiteral("Sýna óvirkar(1)"));
            QCOMPARE(fasteignir.selectionMode(), QAbstractItemView::ExtendedSelection);

            // The right-hand list holds the units linked to the chosen property. The unit of order
            // 1 is bold and the next one ghosted; the tag is property and order, so "2012345;2" is
            // the second unit of 2012345.
            QCOMPARE(texts(w.lstvTIL()), (QStringList{"2012345", "2012346"}));
            QVERIFY(w.lstvTIL().Item(1)->Bold());
            QVERIFY(!w.lstvTIL().Item(2)->Bold());
            QVERIFY(w.lstvTIL().Item(2)->Ghosted());
            QCOMPARE(w.lstvTIL().Item(2)->Tag(), QStringLiteral("2012345;2"));
            // Links read from the server do not count as pending, not even the ghosted one.
            QVERIFY(!grid::hasPendingLink(w));

            QCOMPARE(w.einingar->cmbheiti->currentText(), QStringLiteral("Melavegur 3"));
            // Entry 0 stands for all names together; the others carry their name number as item
            // data, and that number is the argument of request 726.
            QCOMPARE(w.einingar->cmbheiti->itemText(0), QStringLiteral("Öll heiti"));
            QCOMPARE(w.einingar->cmbheiti->itemData(2).toInt(), 4011240);
            // Here the key names the unit and the text names the property it belongs to. Unit
            // 2012346 therefore reads F2012345, and unit 2012360, which has no property, reads F0.
            QCOMPARE(keys(*w.einingar->lstvFRA), (QStringList{"K2012345", "K2012346", "K2012360"}));
            QCOMPARE(texts(*w.einingar->lstvFRA), (QStringList{"F2012345", "F2012345", "F0"}));
            QCOMPARE(w.einingar->lstvFRA->Item(1)->SubItem(properties::ELandnr), QStringLiteral("100345"));
            QCOMPARE(w.einingar->lstvFRA->Item(3)->SubItem(properties::EStadfang), QStringLiteral("Melavegur 3"));
            QCOMPARE(selectedText(*w.einingar->lstvFRA), QStringLiteral("F2012345"));

            QVERIFY(w.cmdAdur->isEnabled());
            QVERIFY(!w.tengingar->cmdFramkvaema->isEnabled());
            QVERIFY(w.eignir->cmdSameina->isVisible());
            QVERIFY(w.tengingar->cmdTengjaMarga->isHidden()); // one new property only
            QVERIFY(w.eignir->cmdNyAnUppruna->isHidden());
            QCOMPARE(w.birtLandnr(), QStringLiteral("L100345"));
            QCOMPARE(w.sveitarfelag(), QStringLiteral("Reykjavíkurborg (Vesturbær)"));

            // Ticking the box lists the inactive property.
            fx.server.clearReceived();
            // The same request with the same argument as during the load brings the inactive row
            // this time, so it is the window, not the server, that leaves such rows out while the
            // box is unticked.
            click(w.eignir->chkSynaOvirkar);
            fx.expectSent({{537, "100345;0;100345;"}});
            QCOMPARE(texts(fasteignir).last(), QStringLiteral("F2012340"));
            QCOMPARE(fasteignir.Item(5)->SubItem(properties::FStada), QStringLiteral("Óvirk"));
        });
    }

    // Opened on a unit that is no property: the property of the name is
    // chosen on the right and the unit itself on the left.
    void openedOnAUnit()
    {
        WindowFixture fx(linkingWorld());
        signedIn();
        openOn(
            fx,
            [&](frmTengjaFasteign& w) {
                QCOMPARE(w.matseining, QStringLiteral("2012345"));
                QCOMPARE(selectedText(*w.lstvFasteignir()), QStringLiteral("F2012345"));
                QCOMPARE(w.einingar->lstvFRA->SelectedItem()->Key(), QStringLiteral("K2012360"));
            },
            QStringLiteral("2012360"));
    }

    // Building officers never get the inactive-properties box.
    void officersSeeNoInactiveBox()
    {
        WindowFixture fx(linkingWorld());
        signedIn();
        // Has to be set before openOn, since the lists and buttons checked below get their state
        // during the load.
        core::gbByggingarfulltruar = true;
        openOn(fx, [&](frmTengjaFasteign& w) {
            QVERIFY(w.eignir->chkSynaOvirkar->isHidden());
            // The inactive properties are still counted into the label, although the box itself is
            // hidden.
            QCOMPARE(w.eignir->chkSynaOvirkar->text(), QStringLiteral("Sýna óvirkar(1)"));
            QVERIFY(w.eignir->cmdBreyta->isHidden());
            // No unit of flag 0 on the left.
            QCOMPARE(keys(*w.einingar->lstvFRA), (QStringList{"K2012345", "K2012346"}));
        });
    }

    // The look of a left-hand unit row by its flag and property.
    void unitLooks_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("officers");
        QTest::addColumn<QString>("look"); // bold, plain, hidden, or "" for not listed

        // %1 is the property, put in both as the second field and in the closing F text, and %2 is
        // the flag. A 726 row has one more empty field before the F text than a 729 row, 11
        // against 10, so the two templates cannot be swapped.
        const QString one = "2012360;%1;0201;;Geymsla;Melavegur;3;%2;4011234;;F%1";
        const QString all = "2012360;%1;0201;;Geymsla;Melavegur;3;%2;4011234;F%1";
        QTest::newRow("726 flag 0") << 726 << one.arg("0", "0") << false << "bold";
        QTest::newRow("726 flag 1 with a property") << 726 << one.arg("2012345", "1") << false << "bold";
        QTest::newRow("726 flag 1 without") << 726 << one.arg("0", "1") << false << "plain";
        QTest::newRow("726 other flag") << 726 << one.arg("2012345", "2") << false << "hidden";
        // For officers a unit of flag 0 is left out altogether rather than hidden, hence the empty
        // look, which the test reads as a count of 0.
        QTest::newRow("726 flag 0 for officers") << 726 << one.arg("0", "0") << true << "";
        QTest::newRow("729 flag 0") << 729 << all.arg("0", "0") << false << "bold";
        QTest::newRow("729 flag 1 with a property") << 729 << all.arg("2012345", "1") << false << "bold";
        QTest::newRow("729 flag 1 without") << 729 << all.arg("0", "1") << false << "hidden";
        QTest::newRow("729 other flag") << 729 << all.arg("2012345", "3") << false << "hidden";
        QTest::newRow("729 flag 0 for officers") << 729 << all.arg("0", "0") << true << "";
    }
    void unitLooks()
    {
        QFETCH(int, request);
        QFETCH(QString, row);
        QFETCH(bool, officers);
        QFETCH(QString, look);
        // The script answers only the argument it was written for: 726 asks by name number, 729 by
        // parcel number. The "&" that closes the reply is no unit and must not show up in the
        // count.
        const QString key = request == 726 ? QStringLiteral("4011234;") : QStringLiteral("100345;");
        // A repeated unit is skipped: the first row stays.
        WindowFixture fx(on(request, key).row(row).row(row).row("&"));
        core::gbByggingarfulltruar = officers;
        grid::ListView list;
        // The columns are set up before the fill, as the fill writes into them by column.
        properties::setUpEiningar(list);
        if (request == 726)
            QVERIFY(properties::SaekjaMatseiningarLandeignar(list, "4011234", "100345", "2012345"));
        else
            properties::HeitiUpplLand(list, "100345", "2012345");
        // With no row listed there is no Item(1) to look at, so the test has to end here.
        if (look.isEmpty()) {
            QCOMPARE(list.Count(), 0);
            return;
        }
        QCOMPARE(list.Count(), 1);
        const grid::ListItem& r = *list.Item(1);
        QCOMPARE(r.Key(), QStringLiteral("K2012360"));
        // A hidden row is still in the list with its key and is counted; it is only written in the
        // list's own background colour. A plain row is neither bold nor in that colour.
        const QColor base = list.palette().color(QPalette::Base);
        QCOMPARE(r.Bold(), look == u"bold");
        QCOMPARE(r.ForeColor() == base, look == u"hidden");
    }

    // The unit lists keep every field of the reply as the server sent it
    // (trimmed), letters of the code page's 0x80-0x9F among them, each row
    // with its key, Tag and look on every column, whether its texts are the
    // same as the row above or not; a unit that comes again is left out and
    // the first one stays.
    void unitFillKeepsEveryText_data()
    {
        QTest::addColumn<int>("request");
        QTest::newRow("one name (726)") << 726;
        QTest::newRow("every name (729)") << 729;
    }
    void unitFillKeepsEveryText()
    {
        QFETCH(int, request);
        // These 27 letters are cut up over the fields below, 9 + 3 + 8 + 7, so that each of them
        // passes through the fill at least once.
        const QString odd = QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
        // unit, property, location, usage, street, number, flag, name number
        const QList<QStringList> units{
            {"2012360", "0", "02 01", " Geymsla " + odd.left(9), "Melavegur ", " 3", "0", "4011234"},
            {"2012361", "2012350", "01" + odd.mid(9, 3), "Íbúð " + odd.mid(12, 8), "Þórs" + odd.mid(20), "5a", "1",
             "4011240"},
            {"2012362", "0", "03", "Bílskúr", "Melavegur", "3", "1", "4011234"},
            {"2012363", "2012350", "04", "Sameign Ÿ", "Melavegur", "3", "2", "4011234"},
            {"2012364", "2012350", "05", "Sameign Ÿ", "Melavegur", "3", "2", "4011234"},
            {"2012361", "2012399", "99", "Tvisvar", "Gata", "1", "0", "4011234"},
        };
        ServerScript script = on(request, request == 726 ? "4011234;" : "100345;");
        for (const QStringList& u : units) {
            // Builds the same layout as in unitLooks, with the extra empty field for 726 only. The
            // third unit becomes "2012362;0;03;;Bílskúr;Melavegur;3;1;4011234;;F0" there.
            QStringList fields{u[0], u[1], u[2], "", u[3], u[4], u[5], u[6], u[7]};
            if (request == 726)
                fields << "";
            fields << (u[1] == u"0" ? QStringLiteral("F0") : u'F' + u[1] + odd.left(2));
            script.row(fields.join(u';'));
        }
        WindowFixture fx(script.row("&"));
        grid::ListView list;
        properties::setUpEiningar(list);
        // The chosen property is 2012350, to which three of the units belong; the last check of
        // this test is about which of them gets selected.
        if (request == 726)
            QVERIFY(properties::SaekjaMatseiningarLandeignar(list, "4011234", "100345", "2012350"));
        else
            properties::HeitiUpplLand(list, "100345", "2012350");

        // Six rows were sent and the repeat is dropped, which leaves five. As the repeat comes
        // last, row i of the list still matches units[i - 1].
        QCOMPARE(list.Count(), 5);
        const QColor base = list.palette().color(QPalette::Base);
        for (int i = 1; i <= list.Count(); ++i) {
            const QStringList& u = units[i - 1];
            const grid::ListItem& r = *list.Item(i);
            QCOMPARE(r.Key(), u'K' + u[0]);
            QCOMPARE(r.Text(), u[1] == u"0" ? QStringLiteral("F0") : u'F' + u[1] + odd.left(2));
            // The tag of a unit row is property and flag, for example "2012350;1", unlike in the
            // link list, where the second part is the order.
            QCOMPARE(r.Tag(), u[1] + u';' + u[6]);
            QCOMPARE(r.SubItem(properties::EStadsetn), u[2]);
            // Street and number are trimmed one by one before they are joined, so "Melavegur " and
            // " 3" give "Melavegur 3" with a single blank.
            QCOMPARE(r.SubItem(properties::EStadfang), u[4].trimmed() + u' ' + u[5].trimmed());
            QCOMPARE(r.SubItem(properties::ENotkun), u[3].trimmed());
            // The parcel number is written into its column only when the units of one name are
            // read; the list of all names leaves the column empty.
            QCOMPARE(r.SubItem(properties::ELandnr), request == 726 ? QStringLiteral("100345") : QString());
            QCOMPARE(r.SubItem(properties::Eheinum), u[7]);
            // Works out the expected look by the rule of unitLooks_data. Unit 2012362, flag 1
            // without a property, is the one that comes out differently: plain for 726, hidden for
            // 729.
            const bool bold = u[6] == u"0" || (u[6] == u"1" && u[1] != u"0");
            const bool hidden = !bold && (request == 729 || u[6] != u"1");
            QCOMPARE(r.Bold(), bold);
            // Font and colour belong to each column separately, so a look set on the first column
            // alone would pass a check of the row but fail here.
            for (int c = 0; c < list.columnCount(); ++c) {
                QCOMPARE(r.font(c).bold(), bold);
                const QVariant colour = r.data(c, Qt::ForegroundRole);
                // Rows that are not hidden must have no colour of their own at all, so that they
                // go on following the palette and the selection colours of the list.
                QCOMPARE(colour.isValid(), hidden);
                if (hidden)
                    QCOMPARE(colour.value<QBrush>().color(), base);
            }
        }
        // The main unit of the chosen property is selected.
        QCOMPARE(list.SelectedItem(), list.Item(QStringLiteral("K2012361")));
    }

    // The link list keeps every field of request 538 (trimmed) in its
    // column; a unit that comes again is left out and the first one stays,
    // so no two lines share a key.
    void linkFillKeepsEveryText()
    {
        const QString odd = QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
        // unit, location, usage, address, land number, order, property
        const QList<QStringList> units{
            {"2012345", "01 01", " Íbúð " + odd.left(8), "Melavegur 3", "100345", "1", "2012345"},
            {"2012346", "02" + odd.mid(8, 2), "Geymsla", "Þórs" + odd.mid(10), "100345", "2", "2012345"},
            {"2012345", "99", "Tvisvar", "Gata 1", "100346", "3", "2012399"},
        };
        ServerScript script = on(538, "2012345;");
        for (const QStringList& u : units)
            script.row(u.join(u';'));
        WindowFixture fx(script.row("&"));
        grid::ListView list;
        properties::setUpTengdar(list);
        properties::SaekjaTengdarMatseiningar(list, QStringLiteral("2012345"));

        QCOMPARE(keys(list), (QStringList{"K2012345", "K2012346"}));
        // Looking up the repeated key must lead to the first row, not to the one that was left
        // out.
        QCOMPARE(list.Item(QStringLiteral("K2012345")), list.Item(1));
        for (int i = 1; i <= list.Count(); ++i) {
            const QStringList& u = units[i - 1];
            const grid::ListItem& r = *list.Item(i);
            QCOMPARE(r.Text(), u[0]);
            QCOMPARE(r.Tag(), QStringLiteral("2012345;") + u[5]);
            // The server sends usage before address, but the list has address before usage, so the
            // expected texts are put in column order here. The loop below needs the T constants to
            // run without gaps in this same order, starting from 1.
            const QStringList columns{u[1], u[3], u[2].trimmed(), u[4], u[5], u[6]};
            for (int c = properties::TStadsetn; c <= properties::TFastnum; ++c)
                QCOMPARE(r.SubItem(c), columns[c - 1]);
        }
        QVERIFY(list.Item(1)->Bold());
        QVERIFY(list.Item(2)->Ghosted());
    }

    // The parcel typed on the left: checked, refused or listed.
    void leftParcel_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("units");

        // The units that the load puts on the left. A refused parcel, an unfinished number and the
        // parcel's own number must all leave exactly these listed.
        const QStringList own{"K2012345", "K2012346", "K2012360"};
        // The refusal puts L100345 back: its names and the units of the chosen one.
        const QStringList back{"730 100345", "726 4011234;"};
        // A number of five digits counts as unfinished while typing: nothing is sent, the text
        // stays as typed and the old units remain.
        QTest::newRow("five digits do nothing") << QString(on(706, "10035;").row(";;;")) << "L10035" << QString() << QStringList{} << "L10035"
                                                << own;
        QTest::newRow("the neighbour")
            << QString() << "L100350" << QString()
            << QStringList{"882 100345;100350;", "520 100350;", "291 312;prufa;", "730 100350", "729 100350;",
                           "729 100350;", "706 100350;", "538 2012345;"}
            << "L100350" << QStringList{"K2012381", "K2012382"};
        // The answer 0 to 882 refuses at once, so neither 520 nor 291 is sent before the old
        // parcel is read again.
        QTest::newRow("another municipality")
            << QString(on(882, "100345;100502;").row("0;")) << "L100502"
            << "Landeign L100502 og L100345 ekki í sama sveitarfélagi og byggð"
            << QStringList{"882 100345;100502;"} + back << "L100345" << own;
        // 882 answers 1 here, which lets the check go on to 520; the status 100 of that reply is
        // what refuses the parcel, so 291 is never asked.
        QTest::newRow("in nobody's working database")
            << QString(on(882, "100345;100347;").row("1;") + on(520, "100347;").status(100)) << "L100347"
            << "Landeign L100347 er ekki í vinnugrunni."
            << QStringList{"882 100345;100347;", "520 100347;"} + back << "L100345" << own;
        // The name that 291 returns is the user shown in the message. The request is expected
        // twice on this path, against once for the neighbour that is accepted.
        QTest::newRow("held by another user")
            << QString(on(882, "100345;100370;").row("1;") + on(291, "105;prufa;").row("Gestur")) << "L100370"
            << "Notandi Gestur er með eignina í vinnugrunn"
            << QStringList{"882 100345;100370;", "520 100370;", "291 105;prufa;", "291 105;prufa;"} + back
            << "L100345" << own;
        // Typing the window's own parcel needs no checks, only a fresh read of its names and
        // units.
        QTest::newRow("its own number") << QString() << "L100345" << QString()
                                        << QStringList{"730 100345", "726 4011234;"} << "L100345" << own;
    }
    void leftParcel()
    {
        QFETCH(QString, script);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, sent);
        QFETCH(QString, after);
        QFETCH(QStringList, units);
        WindowFixture fx(linkingWorld() + script);
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            // The answer has to be waiting before the typing, since the message comes up while
            // type() is still running.
            if (!message.isEmpty())
                fx.answerer.pushClick(Ok);
            fx.server.clearReceived();
            type(w.einingar->tilLandnr, typed);
            QCOMPARE(fx.server.requestLines(), sent);
            if (!message.isEmpty())
                QCOMPARE(fx.answerer.shown().last().text, message);
            QCOMPARE(w.einingar->tilLandnr->text(), after);
            QCOMPARE(keys(*w.einingar->lstvFRA), units);
        });
    }

    // What the window offers after its property list loaded.
    void offers_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("write");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("message");

        // The first field is the status. A 0 counts as a new property and cmdTengjaMarga needs two
        // of them: own with own2 is not enough, while own2 with own3 is. The row called other
        // belongs to parcel 100350 instead of 100345.
        const QString own = "1;2012345;01;Melavegur 3;1;1;4011234;100345;L100345;F2012345";
        const QString own2 = "0;2012346;01;Melavegur 3;1;1;4011234;100345;L100345;F2012346";
        const QString own3 = "0;2012347;01;Melavegur 3;1;1;4011234;100345;L100345;F2012347";
        const QString other = "1;2012381;01;Melavegur 5;1;1;4011250;100350;L100350;F2012381";
        // Answers the very argument that the window sends for its own parcel, and so takes the
        // place of the standard property list.
        const auto list = [](const QStringList& rows) {
            ServerScript s = on(537, "100345;0;100345;");
            for (const QString& r : rows)
                s.row(r);
            return QString(s.row("&&&&"));
        };
        QTest::newRow("empty list") << list({}) << 1 << QStringList{} << QStringList{}
                                    << QStringList{"cmdSameina", "cmdTengjaMarga"} << QString();
        // Here 879 answers "J" and every property lies on the window's own parcel; together these
        // bring up cmdSameinaJ and cmdvottord and take cmdNyFasteign away.
        QTest::newRow("a farm of own properties")
            << QString(list({own, own2}) + on(879, "100345;").row("J")) << 1 << QStringList{"F2012345", "F2012346"}
            << QStringList{"cmdSameinaJ", "cmdSameina", "cmdvottord"} << QStringList{"cmdNyFasteign", "cmdTengjaMarga"}
            << QString();
        QTest::newRow("new properties of a plot") << list({own, own2, own3}) << 1
                                                  << QStringList{"F2012345", "F2012346", "F2012347"}
                                                  << QStringList{"cmdTengjaMarga", "cmdNyFasteign"}
                                                  << QStringList{"cmdSameinaJ"} << QString();
        // 879 still answers "J", but F2012381 lies on parcel 100350. That one row is enough to
        // hide cmdSameinaJ and cmdvottord and to bring cmdNyFasteign back.
        QTest::newRow("a property of another parcel")
            << QString(list({own, other}) + on(879, "100345;").row("J")) << 1 << QStringList{"F2012345", "F2012381"}
            << QStringList{"cmdNyFasteign", "cmdSameina"} << QStringList{"cmdvottord", "cmdSameinaJ"} << QString();
        // The repeat gives a message and hides the merge, but the rows read before it stay listed.
        QTest::newRow("a number twice") << list({own, own2, own}) << 1 << QStringList{"F2012345", "F2012346"}
                                        << QStringList{} << QStringList{"cmdSameina"}
                                        << "Villa við að sækja lista yfir fasteignir fasteignanúmer F2012345 "
                                           "kemur tvisvar fyrir";
        // The repeated number is neither next to its first row nor part of a rising order: 7, 6, 5
        // and then 6 again, by last digit. Comparing only with the row before would miss it.
        QTest::newRow("a number twice, the numbers falling")
            << list({own3, own2, own, own2}) << 1 << QStringList{"F2012347", "F2012346", "F2012345"}
            << QStringList{} << QStringList{"cmdSameina"}
            << "Villa við að sækja lista yfir fasteignir fasteignanúmer F2012346 kemur tvisvar fyrir";
        QTest::newRow("viewing another's database")
            << list({own, own2}) << 0 << QStringList{"F2012345", "F2012346"} << QStringList{}
            << QStringList{"cmdSameina", "cmdTengjaMarga", "cmdSameinaJ"} << QString();
    }
    void offers()
    {
        QFETCH(QString, script);
        QFETCH(int, write);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        QFETCH(QString, message);
        WindowFixture fx(linkingWorld() + script);
        signedIn();
        // Set after signedIn() and before openOn, so that the load already sees it.
        core::gSkrifheimild = write;
        // The message about a repeated number comes during the load, so its answer is queued
        // before the window opens.
        if (!message.isEmpty())
            fx.answerer.pushClick(Ok);
        openOn(fx, [&](frmTengjaFasteign& w) {
            QCOMPARE(texts(*w.lstvFasteignir()), listed);
            for (const QString& name : shown)
                QVERIFY2(w.findChild<QPushButton*>(name)->isVisible(), qPrintable(name));
            // In Qt isHidden() is not simply the opposite of isVisible(): it is true only for a
            // widget that was itself hidden, not for one whose parent is merely not shown.
            for (const QString& name : hidden)
                QVERIFY2(w.findChild<QPushButton*>(name)->isHidden(), qPrintable(name));
            if (!message.isEmpty())
                QCOMPARE(fx.answerer.shown().first().text, message);
            if (listed.isEmpty())
                QVERIFY(!w.eignir->cmdBreyta->isEnabled());
            if (write == 0) {
                // The search and the earlier work are inert.
                fx.server.clearReceived();
                click(w.einingar->cmdFinnaLandnr);
                click(w.cmdAdur);
                QCOMPARE(fx.server.requestLines(), QStringList{});
                QVERIFY(!w.eignir->cmdNyFasteign->isEnabled());
            }
        });
    }

    // The property list keeps every field of the reply (trimmed), letters of
    // the code page's 0x80-0x9F among them, in the columns the printed list
    // of allocated numbers reads by place.
    void propertyFillKeepsEveryText()
    {
        // The letters are again cut up over the rows, 10 + 5 + 1 + 11, so that all 27 appear in
        // some column.
        const QString odd = QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
        // status, number, marking, address, class, classification, name, land key, land shown, shown
        const QList<QStringList> rows{
            {"1", "2012345", "01", "Melavegur 3 " + odd.left(10), "1", "Íbúð " + odd.mid(10, 5), "4011234",
             "100345", "L100345", "F2012345"},
            {"0", "2012346", " 0" + odd.mid(15, 1), odd.mid(16), "0101", "x", "4011240", "100345", "L100345",
             "F2012346" + odd.right(2)},
            {"7", "2012347", "", "Gata ‰", "", "", "", "100345", "L100345", "F2012347"},
            // Lines that repeat the one before in some columns and not in
            // others: each keeps its own texts.
            {"1", "2012348", "01", "Gata ‰", "1", "Íbúð", "4011234", "100345", "L100345", "F2012348"},
            {"1", "2012349", "01 ", " Gata ‰", "1", "Íbúð", "4011240", "100345", "L100345", "F2012349"},
            {"0", "2012350", "", "Gata", "1", "", "4011240", "100345", "L100345", "F2012350"},
            {"1", "2012351", "01", "Gata ‰", "2", "Íbúð", "4011240", "100345", "L100345", "F2012351"},
        };
        ServerScript list = on(537, "100345;0;100345;");
        for (const QStringList& r : rows)
            list.row(r.join(u';'));
        WindowFixture fx(linkingWorld() + QString(list.row("&&&&")));
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            const grid::ListView& fasteignir = *w.lstvFasteignir();
            QCOMPARE(fasteignir.Count(), int(rows.size()));
            for (int i = 1; i <= fasteignir.Count(); ++i) {
                const QStringList& r = rows[i - 1];
                const grid::ListItem& lina = *fasteignir.Item(i);
                QCOMPARE(lina.Key(), u'K' + r[1]);
                QCOMPARE(lina.Tag(), r[1]);
                QCOMPARE(lina.Text(), r[9]);
                // The list has its own column order: the shown parcel comes third, the status is
                // turned from a code into text, and the bare parcel number goes last. The texts
                // are arranged that way here, so that columns[c - 1] matches the F constants.
                const QStringList columns{r[2].trimmed(), r[3].trimmed(), r[8], r[4], r[5].trimmed(), r[6],
                                          properties::stoduTexti(r[0]), r[7]};
                for (int c = properties::FMerking; c <= properties::Flandnr; ++c)
                    QCOMPARE(lina.SubItem(c), columns[c - 1]);
                // A property row has no look of its own, whatever its status, in contrast to the
                // unit rows on the left.
                QVERIFY(!lina.Bold());
                QVERIFY(!lina.data(1, Qt::ForegroundRole).isValid());
            }
            // The third row has status "7", for which there is no text; its column must be empty
            // and not show the code.
            QCOMPARE(fasteignir.Item(3)->SubItem(properties::FStada), QString());
        });
    }

    // The keys a fill has taken: "+" where a key is new, "-" where it came
    // before; "~key" gives a key back. Numbers are mostly listed rising,
    // but any order is read right.
    void rowKeys_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("taken");
        QTest::newRow("rising") << QStringList{"1", "2", "30", "400"} << "++++";
        QTest::newRow("the last again") << QStringList{"5", "7", "7"} << "++-";
        QTest::newRow("falling") << QStringList{"9", "8", "7", "8"} << "+++-";
        // The 2 after the 3 breaks the rising order. From then on 3 and 1 must still be known as
        // taken, although 1 came before the break, and 4 must still be new.
        QTest::newRow("an earlier one after the order broke")
            << QStringList{"1", "3", "2", "3", "1", "4"} << "+++--+";
        // Keys are compared as text, not by value: "01" and "1" are two keys, and each is refused
        // only when it comes again itself.
        QTest::newRow("letters, noughts and numbers apart")
            << QStringList{"A1", "1", "A1", "01", "1", "01"} << "++-+--";
        // After 2 is given back it can be taken once more although 3 is larger and still held, and
        // 3 is refused until it is given back too.
        QTest::newRow("given back while rising")
            << QStringList{"1", "2", "3", "~2", "2", "3", "~3", "3"} << "++++-+";
        QTest::newRow("given back out of order")
            << QStringList{"5", "1", "~5", "5", "~1", "1", "1"} << "++++-";
    }
    void rowKeys()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, taken);
        // One object lives through all the steps of a row, since each answer depends on the keys
        // taken and given back before it.
        properties::TeknirLyklar lyklar;
        QString svar;
        for (const QString& skref : steps) {
            if (skref.startsWith(u'~'))
                lyklar.sleppa(QStringView(skref).mid(1));
            else
                svar += lyklar.taka(skref) ? u'+' : u'-';
        }
        QCOMPARE(svar, taken);
    }

    // The search over the window: after it the working database is chosen
    // again and the left-hand parcel's names and units are read.
    void searchButton()
    {
        WindowFixture fx(linkingWorld() + on(109, "1").status(0));
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            QString searchForm;
            // The name is copied out of the dialog and compared after the click. If no dialog came
            // up, searchForm would still be empty and the comparison would fail.
            fx.answerer.push([&](QDialog& leit) {
                searchForm = leit.objectName();
                leit.reject();
            });
            fx.server.clearReceived();
            click(w.einingar->cmdFinnaLandnr);
            QCOMPARE(searchForm, QStringLiteral("frmLeit2"));
            const QStringList sent = fx.server.requestLines();
            QVERIFY2(sent.contains(QStringLiteral("109 1")), qPrintable(sent.join(u'|')));
            // Only what follows the choice of the database is pinned; the search may send requests
            // of its own before that.
            QCOMPARE(sent.mid(sent.indexOf(QStringLiteral("109 1")) + 1),
                     (QStringList{"730 100345", "726 4011234;"}));
            QVERIFY(w.isVisible());
        });
    }

    // Whether a property has linked units (the merge asks it).
    void hasLinkedUnits()
    {
        WindowFixture fx(linkingWorld());
        // Each call asks the server anew with 538, as the two requests below show, and the answer
        // turns on whether any unit is listed for the property.
        QVERIFY(properties::HefurTengdarMatseiningar(QStringLiteral("2012345")));
        QVERIFY(!properties::HefurTengdarMatseiningar(QStringLiteral("2012346")));
        fx.expectSent({{538, "2012345;"}, {538, "2012346;"}});
    }

    // The earlier work of the group: a take-back reloads the lists.
    void earlierWorkReloads()
    {
        WindowFixture fx(linkingWorld());
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            fx.server.clearReceived();
            // The dialog ends with reject() after a change has been marked, so the reload expected
            // below must not depend on the dialog being accepted.
            fx.answerer.push([&](QDialog& hopur) {
                QCOMPARE(forms::instance<parcels::frmHopur>().Hamur, 2);
                grid::gAdgerdargluggi->setBreytt(true);
                hopur.reject();
            });
            click(w.cmdAdur);
            QStringList sent = fx.server.requestLines();
            // How often the group's state is read through 720 is left open here; the three reloads
            // have to come in the order given.
            sent.removeAll(QStringLiteral("720 100345;1;"));
            QCOMPARE(sent, (QStringList{"726 4011234;", "537 100345;0;100345;", "538 2012345;"}));
        });
    }

    // "Til baka" with pending rows closes without asking; the window keeps
    // its least size; a chosen name is reloaded by its own number.
    void backSizeAndChosenName()
    {
        WindowFixture fx(linkingWorld() + on(706, "10034;").row(";;;"));
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            w.resize(10, 10);
            // The least size is kept in twips and converted for this window, so the check holds
            // whatever the resolution of the screen.
            QCOMPARE(w.width(), forms::twipsToPixelsX(15315, &w));
            QCOMPARE(w.height(), forms::twipsToPixelsY(8715, &w));

            // The names list holds the opener's name; choosing another one
            // and leaving the field changed lists that name.
            w.einingar->cmbheiti->setCurrentIndex(2);
            // Qt does not emit activated() for an index set from code, so the handler is called by
            // hand. Entry 2 is the name 4011240, as the load test shows.
            w.einingar->cmbheitiClick();
            QCOMPARE(keys(*w.einingar->lstvFRA), QStringList{"K2012350"});
            fx.server.clearReceived();
            type(w.einingar->tilLandnr, QStringLiteral("L10034"));
            w.cmdhaetta->setFocus();
            // Five digits are no complete parcel number, so leaving the field reads the units
            // again, and by the chosen name 4011240, not by 4011234 with which the window opened.
            QCOMPARE(fx.server.requestLines().first(), QStringLiteral("726 4011240;"));

            // The row is put straight into the list, past cmdBaetaVid. It counts as pending all
            // the same, but the button is still the one that closes; escapeAndMnemonics covers the
            // way through cmdBaetaVid, after which the button drops the links instead.
            grid::ListItem* pending = grid::ListView::MakeItem(QStringLiteral("K2012360"), QStringLiteral("2012360"));
            w.lstvTIL().AddItems({pending});
            QVERIFY(grid::hasPendingLink(w));
            fx.server.clearReceived();
            click(w.cmdhaetta);
            QVERIFY(!w.isVisible());
            QCOMPARE(fx.server.requestLines(), QStringList{});
        });
    }

    // Esc does what the cancel button does, from any field or list: with
    // nothing pending it closes the window; with links pending it drops them
    // and the window stays. No letter presses two controls.
    void escapeAndMnemonics_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("pending");
        // Each name is the object name of a field or list, and each is tried with and without a
        // pending link, since a widget that keeps Esc to itself would show up only when it has the
        // focus.
        for (const char* focus : {"tilLandnr", "cmbheiti", "lstvFRA", "lstvFasteignir", "lstvTIL"}) {
            QTest::addRow("%s, nothing pending", focus) << QString::fromLatin1(focus) << false;
            QTest::addRow("%s, a link pending", focus) << QString::fromLatin1(focus) << true;
        }
    }
    void escapeAndMnemonics()
    {
        QFETCH(QString, focus);
        QFETCH(bool, pending);
        WindowFixture fx(linkingWorld());
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            // A widget gets the keyboard focus only in the active window, so without this the wait
            // for the focus below could run out.
            QApplication::setActiveWindow(&w);
            if (pending) {
                grid::ListView& fra = *w.einingar->lstvFRA;
                // Index() counts from one, as Item() does, while the click takes a row counted
                // from zero.
                click(&fra, fra.Item(QStringLiteral("K2012360"))->Index() - 1);
                click(w.einingar->cmdBaetaVid);
                QCOMPARE(w.cmdhaetta->text(), QStringLiteral("&Hætta við"));
            }
            // The cancel button changes its text, and its letter with it, between "Til &baka" and
            // "&Hætta við". Checking here, after the link was added, covers both texts over the
            // rows of the table.
            QCOMPARE(mnemonicCollisions(w), QStringList{});

            auto* target = w.findChild<QWidget*>(focus);
            QVERIFY(target);
            target->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), target);
            fx.server.clearReceived();
            // The press is the cancel; letting a key go selects on a list.
            QTest::keyPress(target, Qt::Key_Escape);
            QCOMPARE(w.isVisible(), pending);
            if (pending) {
                // Dropping the links gives the button its old text and brings both lists back by
                // reading them again, the linked units first and then the units of the name.
                QCOMPARE(w.cmdhaetta->text(), QStringLiteral("Til &baka"));
                QCOMPARE(keys(w.lstvTIL()), (QStringList{"K2012345", "K2012346"}));
                QCOMPARE(fx.server.requestLines(), (QStringList{"538 2012345;", "726 4011234;"}));
            } else {
                QCOMPARE(fx.server.requestLines(), QStringList{});
            }
        });
    }

    // Keypad + and - change a list's font by 2 points, never to 0; a column
    // heading sorts the properties, the other way round on each click.
    void fontKeysAndSorting()
    {
        WindowFixture fx(linkingWorld());
        signedIn();
        openOn(fx, [&](frmTengjaFasteign& w) {
            grid::ListView& fra = *w.einingar->lstvFRA;
            const int size = fra.font().pointSize();
            // Only the keypad's plus counts: the same key without KeypadModifier must leave the
            // font as it is.
            press(&fra, Qt::Key_Plus, Qt::KeypadModifier);
            QCOMPARE(fra.font().pointSize(), size + 2);
            press(&fra, Qt::Key_Plus);
            QCOMPARE(fra.font().pointSize(), size + 2);
            for (int i = 0; i < 20; ++i)
                press(&fra, Qt::Key_Minus, Qt::KeypadModifier);
            // Steps of 2 keep the size odd or even, so the smallest size depends on the start.
            // From 10 the plus gives 12 and the minus ends at 2; from 9 it goes to 11 and ends at
            // 1. The presses left over change nothing.
            QCOMPARE(fra.font().pointSize(), (size + 2) % 2 == 0 ? 2 : 1);

            w.eignir->lstvFasteignirColumnClick(2); // Merking
            // F2012399 comes first after one call and last after the next, which shows that the
            // second call turns the order round and does not just sort again.
            QCOMPARE(texts(*w.lstvFasteignir()).first(), QStringLiteral("F2012399"));
            w.eignir->lstvFasteignirColumnClick(2);
            QCOMPARE(texts(*w.lstvFasteignir()).last(), QStringLiteral("F2012399"));
        });
    }
};

// QTEST_MAIN supplies main() with the application object that the widgets need. The class with
// Q_OBJECT is defined in a source file, so the moc output has to be included below it; without
// that its meta-object would be missing at link time.
QTEST_MAIN(TestFrmTengjaFasteignLists)
#include "tst_frmtengjafasteignlists.moc"
