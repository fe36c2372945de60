/*
 * Checks the routines that fetch a group of linked parcel changes with request 720 and act on it:
 * showing the group's window, collecting the other members before a confirmation, take-over,
 * hand-over or discard, and marking earlier moves in a list. A typical test scripts the rows,
 * queues an answer for each box it expects, calls one routine and compares the result, the box
 * text, the flag and the collection of members. L in the test names is the parcel asked about,
 * 100345. The routines fill one registered frmHopur window, which can stay loaded after the call,
 * and gHopurAfgreiddur carries the window's outcome back to SynaFlutninga.
 */
#include "forms/formframe.h"
#include "grid/listview.h"
#include "core/request.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "parcelfixtures.h"
#include "parcels/actioncodes.h"
#include "parcels/frmHopur.h"
#include "parcels/groups.h"
#include "parcels/parcellinks.h"
#include "parcels/requests.h"
#include "support/samplestartup.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QTest>

using parcels::frmHopur;
using parcels::ListaSafn;
using parcels::ListaSafnRef;

namespace {

const QString Cancel = QStringLiteral("Hætta við");
// The opening shared by the boxes of AthugaHopvinnslu and HaettaVidHop. The 17 is the group number
// in the sixth field of groupRow, so the two have to be changed together.
const QString Head =
    QStringLiteral("Þetta landeignanr er hluti af hópvinnslu nr :17\nÍ þessum hóp eru einnig: \n");

// One group row from the land number `fra` (part `fraMhl`) to `til`, of
// kind `tegund`; the states of the two land numbers; the rest as the
// sample's group 17 has it.
QString groupRow(const QString& fra, const QString& fraMhl, const QString& til, const QString& tilMhl,
                 const QString& tegund, const QString& fraStada = QStringLiteral("1"),
                 const QString& tilStada = QStringLiteral("1"))
{
    // A row has 21 fields. A move of part 01 from 100350 to part 01 of 100345 begins
    // 100350;01;100345;01 and has its kind, 1, in the twelfth field. The eighth and ninth fields
    // are the states of the two parcels, where 0 means confirmed.
    return QStringList{fra,       fraMhl,        til,        tilMhl,     QStringLiteral("prufa"),
                       "17",      "Einbýlishús", fraStada,   tilStada,   QString(),
                       QString(), tegund,        "010101",   "2012399",  "2012345",
                       "4011250", "4011234",     u'L' + fra, u'L' + til, "F2012399",
                       "F2012345"}
        .join(u';');
}

// 720 with status 69: the group's rows follow.
ServerScript group(const QStringList& rows)
{
    // Status 69 is what makes the rows count. noGroup sends a row with status 0 and 5 instead, and
    // there the routines give their no-group result.
    return rowsUntilEnd(parcels::SaekjaHopvinnslu, 69, rows);
}

} // namespace

class TestGroups : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        // A routine can fill frmHopur without showing it, and the window then stays loaded. Qt
        // Test calls this after each data row too, so old rows do not reach the next run.
        if (frmHopur* w = forms::loadedInstance<frmHopur>())
            forms::unloadWindow(w);
    }

    // A land number in no group, or a failed request: every routine gives
    // its no-group result, and only a failure with the hand-over wording
    // clears the caller's members.
    void noGroup_data()
    {
        QTest::addColumn<int>("stada");
        QTest::addColumn<bool>("membersCleared");
        QTest::newRow("status 0") << 0 << false;
        QTest::newRow("request failed") << 5 << true;
    }

    void noGroup()
    {
        QFETCH(int, stada);
        QFETCH(bool, membersCleared);

        // A valid row comes along with either status, so the results below show that the status
        // decides and not the presence of a row.
        WindowFixture fx(
            on(parcels::SaekjaHopvinnslu).status(stada).row(groupRow("100350", "01", "100345", "01", "1")));
        QVERIFY(!parcels::SynaHop(QStringLiteral("100345;0;"), false, false));
        QVERIFY(!parcels::SynaHop(QStringLiteral("100345;1;"), true, true));
        QVERIFY(!parcels::SynaFlutninga(QStringLiteral("100345;0;")));
        QVERIFY(!parcels::ErNyLandeignIHop(QStringLiteral("100345;1;")));

        // holding() builds a collection from land numbers, and entries() reads it back as key and
        // value: 100399 becomes 100399|L100399. Finding no group must leave such an entry alone.
        ListaSafnRef safn = holding({QStringLiteral("100399")});
        QVERIFY(!parcels::HaettaVidHop(QStringLiteral("100345;1;"), safn, true));
        QCOMPARE(entries(safn), QStringList{"100399|L100399"});

        // The flag goes in as true to show that it is set to false even when no group is found.
        bool flagg = true;
        QVERIFY(!parcels::AthugaHopvinnslu(QStringLiteral("100345;1;"), true, flagg, safn));
        QVERIFY(!flagg);
        QVERIFY(safn);
        // With confirm and flag both false the hand-over wording applies. There a failed request,
        // status 5, sets the caller's reference to null, while status 0 leaves the collection in
        // place.
        flagg = false;
        QVERIFY(!parcels::AthugaHopvinnslu(QStringLiteral("100345;1;"), false, flagg, safn));
        QCOMPARE(!safn, membersCleared);
        QCOMPARE(fx.answerer.shown().size(), 0);
    }

    // A membership test reads no row but still empties the window's list.
    void membershipTestEmptiesTheList()
    {
        WindowFixture fx(group({groupRow("100350", "01", "100345", "01", "1")}));
        frmHopur& w = forms::instance<frmHopur>();
        // An old row is put in first, because an empty list after the call would otherwise prove
        // nothing.
        w.lstvHopur->Add(QStringLiteral("Kgamalt"), QStringLiteral("gömul röð"));
        QVERIFY(parcels::SynaHop(QStringLiteral("100345;0;"), false, false));
        QCOMPARE(w.lstvHopur->Count(), 0);
        QVERIFY(!w.isVisible());
        fx.expectSent({{720, "100345;0;"}});
    }

    void othersInTheGroup_data()
    {
        // confirm and flagIn together choose the wording: confirm true is a confirmation, confirm
        // false with flagIn true a take-over, and both false a hand-over. The last four columns
        // are the return value, the flag afterwards, whether the collection became null, and its
        // entries if it did not.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("flagIn");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("answer"); // empty: no box expected
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("flagOut");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QStringList>("after");

        const QString notYet = QStringLiteral("\nATH staðfesting verður ekki að fullu kláruð fyrr en öll "
                                              "landeignanúmer í\nhópnum hafa verið staðfest.");
        const QString intoYours =
            QStringLiteral("\nATH að öll landeignanúmer í hópnum verða sett í þinn vinnugrunn.");
        // 100350 occurs in two rows, and 100351 only at the receiving end of one. Both ends are
        // looked at and 100345 itself is left out, so the members are 100350 and 100351, once
        // each.
        const QStringList moveAndNew = {groupRow("100350", "01", "100345", "01", "1"),
                                        groupRow("100345", "", "100351", "", "5"),
                                        groupRow("100350", "02", "100345", "02", "1")};

        // 100350 has state 1 and is still unconfirmed; the 0 belongs to 100345. The flag therefore
        // stays false and the collection is cleared, which leaves the caller no members to go on
        // with.
        QTest::newRow("confirm, one not confirmed")
            << QStringList{groupRow("100350", "01", "100345", "01", "1", "1", "0")} << true << false
            << QStringList{} << Ok << Head + "L100350\n" + notYet << true << false << true << QStringList{};
        // With the states swapped 100350 is confirmed. The flag comes back true and the member
        // stays in the collection, in line with the text that all are now confirmed together.
        QTest::newRow("confirm, all confirmed")
            << QStringList{groupRow("100350", "01", "100345", "01", "1", "0", "1")} << true << false
            << QStringList{} << Ok
            << Head + "L100350 (búið að staðfesta)\n\nATH að öll landeignanúmer í hópnum verða nú staðfest "
                      "saman."
            << true << true << false << QStringList{"100350|L100350"};
        // Both ends are 100345, so there is no other member to wait for. The flag becomes true as
        // if all were confirmed, and no box opens.
        QTest::newRow("confirm, only rows within L")
            << QStringList{groupRow("100345", "01", "100345", "02", "1")} << true << false << QStringList{}
            << QString() << QString() << true << true << false << QStringList{};
        QTest::newRow("take, each member once")
            << moveAndNew << false << true << QStringList{} << Ok << Head + "L100350\nL100351\n" + intoYours
            << false << false << false << QStringList{"100350|L100350", "100351|L100351"};
        // Cancel gives true where OK gives false. The members are collected either way, so a
        // caller must look at the result before it uses the collection.
        QTest::newRow("take, cancelled") << moveAndNew << false << true << QStringList{} << Cancel
                                         << Head + "L100350\nL100351\n" + intoYours << true << false << false
                                         << QStringList{"100350|L100350", "100351|L100351"};
        // 100350 is left out of the text because the caller holds it already. It stays in the
        // collection, and 100351 is added after it.
        QTest::newRow("take, a member already held is not listed")
            << moveAndNew << false << true << QStringList{"100350"} << Ok << Head + "L100351\n" + intoYours
            << false << false << false << QStringList{"100350|L100350", "100351|L100351"};
        // Unlike a confirmation, a take-over asks even when there is no other member; the list in
        // the text is then empty.
        QTest::newRow("take, only rows within L still asks")
            << QStringList{groupRow("100345", "01", "100345", "02", "1")} << false << true << QStringList{}
            << Ok << Head + intoYours << false << false << false << QStringList{};
        // Handed over: the callers expect no members back.
        QTest::newRow("hand-over wording clears")
            << moveAndNew << false << false << QStringList{} << Ok
            << Head + "L100350\nL100351\n\nATH að öll landeignanúmer í hópnum verða afhent." << false << false
            << true << QStringList{};
    }

    void othersInTheGroup()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, confirm);
        QFETCH(bool, flagIn);
        QFETCH(QStringList, before);
        QFETCH(QString, answer);
        QFETCH(QString, text);
        QFETCH(bool, result);
        QFETCH(bool, flagOut);
        QFETCH(bool, cleared);
        QFETCH(QStringList, after);

        WindowFixture fx(group(rows));
        if (!answer.isEmpty())
            fx.answerer.pushClick(answer);
        ListaSafnRef safn = holding(before);
        bool flagg = flagIn;
        QCOMPARE(parcels::AthugaHopvinnslu(QStringLiteral("100345;1;"), confirm, flagg, safn), result);
        QCOMPARE(flagg, flagOut);
        QCOMPARE(!safn, cleared);
        if (safn)
            QCOMPARE(entries(safn), after);
        fx.expectSent({{720, "100345;1;"}});
        QCOMPARE(fx.answerer.shown().size(), answer.isEmpty() ? 0 : 1);
        if (answer.isEmpty())
            return;
        const DialogAnswerer::Shown& box = fx.answerer.shown().at(0);
        QCOMPARE(box.title, QStringLiteral("Hópvinnsla"));
        QCOMPARE(box.text, text);
        // A confirmation offers OK alone and cannot be cancelled; a take-over or a hand-over can.
        QCOMPARE(box.buttons, confirm ? QStringList{Ok} : (QStringList{Ok, Cancel}));
    }

    void discardTheGroup_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("ask");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("answer"); // empty: no box expected
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("after");

        // Kinds 1 and 3 are a move and a connection. Neither makes a new parcel, so discarding
        // such a group opens no box even when ask is true.
        const QStringList movesOnly = {groupRow("100350", "01", "100345", "01", "1"),
                                       groupRow("100345", "01", "100351", "01", "3")};
        const QStringList newParcel = {groupRow("100350", "01", "100345", "01", "1"),
                                       groupRow("100345", "", "100352", "", "5")};

        // With moves only, a collection that already holds something is left as it is: 100350 and
        // 100351 are not added to 100399. The next row shows that an empty one is filled.
        QTest::newRow("moves only, collection held entries")
            << movesOnly << true << QStringList{"100399"} << QString() << true
            << QStringList{"100399|L100399"};
        QTest::newRow("moves only, empty collection")
            << movesOnly << true << QStringList{} << QString() << true
            << QStringList{"100350|L100350", "100351|L100351"};
        QTest::newRow("only L") << QStringList{groupRow("100345", "01", "100345", "02", "1")} << true
                                << QStringList{} << QString() << false << QStringList{};
        // A row of kind 5 changes that rule: 100350 and 100352 are added although the collection
        // already holds 100399. With ask false the result is true without a box.
        QTest::newRow("new parcel, not asked")
            << newParcel << false << QStringList{"100399"} << QString() << true
            << QStringList{"100399|L100399", "100350|L100350", "100352|L100352"};
        // Cancel gives true and OK false, as in a take-over through AthugaHopvinnslu, and the
        // members are collected in both cases.
        QTest::newRow("new parcel, cancelled") << newParcel << true << QStringList{} << Cancel << true
                                               << QStringList{"100350|L100350", "100352|L100352"};
        QTest::newRow("new parcel, OK") << newParcel << true << QStringList{} << Ok << false
                                        << QStringList{"100350|L100350", "100352|L100352"};
    }

    void discardTheGroup()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, ask);
        QFETCH(QStringList, before);
        QFETCH(QString, answer);
        QFETCH(bool, result);
        QFETCH(QStringList, after);

        WindowFixture fx(group(rows));
        // Set before the call because the last check looks for a line of this routine in the
        // trace.
        core::gbRakning = true;
        if (!answer.isEmpty())
            fx.answerer.pushClick(answer);
        ListaSafnRef safn = holding(before);
        QCOMPARE(parcels::HaettaVidHop(QStringLiteral("100345;1;"), safn, ask), result);
        QVERIFY(safn);
        QCOMPARE(entries(safn), after);
        QCOMPARE(fx.answerer.shown().size(), answer.isEmpty() ? 0 : 1);
        if (!answer.isEmpty()) {
            const DialogAnswerer::Shown& box = fx.answerer.shown().at(0);
            QCOMPARE(box.title, QStringLiteral("Hópvinnsla"));
            QCOMPARE(box.text,
                     Head +
                         "L100350\nL100352\n\nATH að hætt verður við allar breytingar á þessum landeignum.");
            QCOMPARE(box.buttons, (QStringList{Ok, Cancel}));
        }
        QVERIFY(traceText().contains(QStringLiteral("erihop5 fj=")));
    }

    void newParcelInGroup_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("result");

        // A row of kind 5 counts only when its two ends differ. Here both are 100345, and the
        // second row is an ordinary move, so neither makes the result true.
        QTest::newRow("from L to L does not count")
            << QStringList{groupRow("100345", "", "100345", "", "5"),
                           groupRow("100350", "01", "100345", "01", "1")}
            << false;
        QTest::newRow("from another parcel")
            << QStringList{groupRow("100350", "", "100345", "", "5")} << true;
        QTest::newRow("from L to another") << QStringList{groupRow("100345", "", "100352", "", "5")} << true;
        // 05 is read as 5 and counts. tegundarTexti compares the kind as text instead, so there 01
        // is not taken for 1 and gets the text for an unknown kind.
        QTest::newRow("kind read as a number")
            << QStringList{groupRow("100345", "", "100352", "", "05")} << true;
        QTest::newRow("a move is no new parcel")
            << QStringList{groupRow("100350", "01", "100352", "01", "1")} << false;
    }

    void newParcelInGroup()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, result);
        WindowFixture fx(group(rows));
        QCOMPARE(parcels::ErNyLandeignIHop(QStringLiteral("100345;1;")), result);
    }

    void kindTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << "1"
                           << "Flutningur";
        QTest::newRow("2") << "2"
                           << "Sameining";
        QTest::newRow("3") << "3"
                           << "Tenging";
        QTest::newRow("4") << "4"
                           << "Tengd landeign";
        QTest::newRow("5") << "5"
                           << "Ný landeign";
        QTest::newRow("6") << "6"
                           << "Óþekkt";
        QTest::newRow("01 compared as text") << "01"
                                             << "Óþekkt";
        QTest::newRow("empty") << ""
                               << "Óþekkt";
    }

    void kindTexts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QCOMPARE(parcels::tegundarTexti(kind), text);
    }

    // New parcels that all lead to L: the group is told it will go, and the
    // window is not shown.
    void movesOfOneParcel_noOtherNewParcel()
    {
        // The only row of kind 5 leads to 100345 itself, so no other new parcel remains in the
        // group. The result is still true, although just the message is shown.
        WindowFixture fx(group(
            {groupRow("100350", "01", "100345", "01", "1"), groupRow("100350", "", "100345", "", "5")}));
        fx.answerer.pushClick(Ok);
        QVERIFY(parcels::SynaFlutninga(QStringLiteral("100345;0;")));
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text,
                 QStringLiteral("Ekki fleiri nýjar landeignir í þessum hóp, þannig að hópnum verður eytt"));
        QCOMPARE(fx.answerer.shown().at(0).buttons, QStringList{Ok});
    }

    void movesOfOneParcel_noMove()
    {
        // A new parcel split from L is not a move. There is nothing to show, so the result is
        // false and no message comes, although the server did return a group.
        WindowFixture fx(group({groupRow("100345", "", "100352", "", "5")}));
        QVERIFY(!parcels::SynaFlutninga(QStringLiteral("100345;0;")));
        QCOMPARE(fx.answerer.shown().size(), 0);
    }

    // Only the moves to or from L, in key form, always as a discard; the
    // result follows what the window left in gHopurAfgreiddur.
    void movesOfOneParcel_shown_data()
    {
        QTest::addColumn<bool>("dealtWith");
        QTest::newRow("closed") << false;
        QTest::newRow("dealt with") << true;
    }

    void movesOfOneParcel_shown()
    {
        QFETCH(bool, dealtWith);
        // Only the first row passes: the second stays within 100345, the third does not touch it
        // and the fourth is of kind 5. The fourth still matters, because its new parcel 100352
        // does not lead to L; without such a row the message that the group will be deleted would
        // come instead of the window.
        WindowFixture fx(group(
            {groupRow("100350", "03", "100345", "04", "1"), groupRow("100345", "01", "100345", "02", "1"),
             groupRow("100360", "01", "100361", "01", "1"), groupRow("100345", "", "100352", "", "5")}));
        QStringList seen;
        // The callback runs while the window is open. It gathers strings for a comparison after
        // the call, because a failed QCOMPARE in here would leave only the callback and not the
        // test function.
        fx.answerer.push([&](QDialog& d) {
            auto& w = static_cast<frmHopur&>(d);
            seen << w.windowTitle() << QString::number(w.lstvHopur->Count()) << w.lstvHopur->Item(1)->Text()
                 << w.lstvHopur->Item(1)->SubItem(frmHopur::LandnrTil)
                 << w.lstvHopur->Item(1)->SubItem(frmHopur::Adgerd)
                 << w.lstvHopur->Item(1)->SubItem(frmHopur::FastnumFra) << forms::windowTag(&w)
                 << (w.hopurEydaUrVinnugrunni ? "eyða" : "halda");
            // Closed other than by Til baka, the window leaves the flag as set.
            parcels::gHopurAfgreiddur = dealtWith;
            // Closing the window lets SynaFlutninga go on, and its result then depends on the flag
            // set just above: false when the group was dealt with, true when the window was merely
            // closed.
            forms::closeForm(&w, QDialog::Rejected);
        });
        QCOMPARE(parcels::SynaFlutninga(QStringLiteral("100345;0;")), !dealtWith);
        QCOMPARE(seen, (QStringList{"Hópvinnsla nr:17 aðeins sýnt það sem tengist 100345", "1", "100350",
                                    "100345", "Flutningur", "2012399", "100345", "eyða"}));
        QVERIFY(!forms::loadedInstance<frmHopur>());
    }

    // In discard mode a group without moves or connections is not shown.
    void discardWithoutMoveIsNotShown()
    {
        // Kinds 2 and 5 are neither a move nor a connection, so discard mode has nothing to show.
        // The rows are loaded all the same, and the last check finds both in the hidden window.
        WindowFixture fx(
            group({groupRow("100350", "", "100345", "", "2"), groupRow("100345", "", "100352", "", "5")}));
        QVERIFY(!parcels::SynaHop(QStringLiteral("100345;0;"), true, true));
        QCOMPARE(fx.answerer.shown().size(), 0);
        QCOMPARE(forms::instance<frmHopur>().lstvHopur->Count(), 2);
    }

    // The move window's lists: the earlier part number, and the parts that
    // came from another parcel; rows not in the list are passed over.
    void earlierMoves()
    {
        // The first row leads to part 04 on 100345, which is in the list below, and the second to
        // part 09, which is not. The third goes the opposite way, from 100345 to 100350.
        WindowFixture fx(group({groupRow("100350", "03", "100345", "04", "1"),
                                groupRow("100350", "07", "100345", "09", "1"),
                                groupRow("100345", "01", "100350", "02", "1")}));
        grid::ListView listi;
        for (int c = 0; c < 3; ++c)
            listi.AddColumnHeader(QString::number(c), 1000);
        const auto add = [&](const QString& key) {
            grid::ListItem* item = listi.Add(key, key);
            // The dashes tell an item that was left alone from one that was set to an empty value.
            item->SetSubItem(2, QStringLiteral("--"));
            return item;
        };
        // A key is K, the land number and the part number, so K10034504 is part 04 on 100345.
        // K10035002 matches the receiving end of the third row and would change if the direction
        // were not checked.
        grid::ListItem* moved = add(QStringLiteral("K10034504"));
        grid::ListItem* other = add(QStringLiteral("K10034501"));
        grid::ListItem* back = add(QStringLiteral("K10035002"));

        // For moves from 100350 to 100345 the routine finds 03 to 04, looks up the item by the new
        // number and writes the old one, 03, into it.
        parcels::SetjaFyrraMhl(QStringLiteral("100350"), QStringLiteral("100345"), listi);
        QCOMPARE(moved->SubItem(2), QStringLiteral("03"));
        QCOMPARE(other->SubItem(2), QStringLiteral("--"));
        QCOMPARE(back->SubItem(2), QStringLiteral("--"));

        // The first argument is now 100360, so 100350 counts as another parcel, and its former
        // part is ghosted and tagged with where it came from.
        parcels::MerkjaFluttMhl(QStringLiteral("100360"), QStringLiteral("100345"), listi);
        QCOMPARE(moved->Tag(), QStringLiteral("Var áður mhl 03 á landeign:100350"));
        QVERIFY(moved->Ghosted());
        for (const grid::ListItem* untouched : {other, back}) {
            QCOMPARE(untouched->Tag(), QString());
            QVERIFY(!untouched->Ghosted());
        }
        fx.expectSent({{720, "100350;1;"}, {720, "100360;1;"}});

        // Rows from the parcel itself are not marked.
        moved->SetGhosted(false);
        parcels::MerkjaFluttMhl(QStringLiteral("100350"), QStringLiteral("100345"), listi);
        QVERIFY(!moved->Ghosted());
    }

    // What the sample answers for parcel 100345, for the windows that ask
    // before they take, move, hand over or discard it.
    void sampleWorld()
    {
        WindowFixture fx(sampleScenario(QStringLiteral("property.txt")) + u'\n' +
                         sampleScenario(QStringLiteral("groups.txt")));
        core::gNotandanumer = 312;

        fx.answerer.pushClick(Ok);
        QVERIFY(parcels::SynaOklaradarAdgerdir(QStringLiteral("100345;"), false, true));
        QCOMPARE(
            fx.answerer.shown().at(0).text,
            QStringLiteral("Eftirfarandi aðgerðir á eftir að framkvæma:\nUppgjör matshluta vantar fyrir mhl "
                           "02\nVinsamlegast klárið þessar aðgerðir áður en lengra er haldið."));
        QVERIFY(!parcels::AthugaAdgerd(QStringLiteral("100350;"), parcels::AdgerdUppgjor, true));

        fx.answerer.pushClick(Ok);
        ListaSafnRef tengdar = holding({});
        QVERIFY(parcels::AthugaTengdarLandeignir(QStringLiteral("100345;"), tengdar, false));
        // This is the second box of the test, at index 1, because AthugaAdgerd found nothing for
        // 100350 and is expected to show none.
        QCOMPARE(
            fx.answerer.shown().at(1).text,
            QStringLiteral("Það eru aðrar landeignir tengdar þessari landeign\nÞær eru: \nLnr : 100350\n\n"
                           "ATH þessar landeignir verða einnig teknar í þinn vinnugrunn."));
        QVERIFY(tengdar);
        QCOMPARE(tengdar->count(), 1);
        // Item counts from 1, so this is the one linked parcel just collected, and its Gildi is
        // passed on as the number to tie to 100345.
        QVERIFY(parcels::TengjaLandeignir(QStringLiteral("100345"), tengdar->Item(1)->Gildi,
                                          QStringLiteral("312")));

        // Group 17: two moves from 100350 and a connection within 100345.
        QVERIFY(parcels::SynaHop(QStringLiteral("100345;0;"), false, false));
        QVERIFY(!parcels::ErNyLandeignIHop(QStringLiteral("100345;1;")));
        fx.answerer.pushClick(Ok);
        ListaSafnRef medlimir = holding({});
        // The flag is true and confirm false, which is the take-over wording. Both moves come from
        // 100350, yet it is collected once, and the connection within 100345 adds no member.
        bool flagg = true;
        QVERIFY(!parcels::AthugaHopvinnslu(QStringLiteral("100345;1;"), false, flagg, medlimir));
        QCOMPARE(entries(medlimir), QStringList{"100350|L100350"});
        // The window lists all three rows, the connection within 100345 included, unlike the
        // member list above. The click on cmdTilBaka closes it; without that SynaHop would not
        // return.
        fx.answerer.push([](QDialog& d) {
            auto& w = static_cast<frmHopur&>(d);
            QCOMPARE(w.lstvHopur->Count(), 3);
            QCOMPARE(w.lstvHopur->Item(1)->SubItem(frmHopur::Adgerd), QStringLiteral("Flutningur"));
            QCOMPARE(w.lstvHopur->Item(2)->SubItem(frmHopur::Adgerd), QStringLiteral("Tenging"));
            QCOMPARE(w.lstvHopur->Item(3)->SubItem(frmHopur::Adgerd), QStringLiteral("Flutningur"));
            QCOMPARE(w.lstvHopur->Item(3)->SubItem(frmHopur::MhlTil), QStringLiteral("03"));
            click(w.cmdTilBaka);
        });
        QVERIFY(parcels::SynaHop(QStringLiteral("100345;1;"), true, false));

        // The return value is the group's number, 17 as in the rows, and not a status.
        QCOMPARE(parcels::SkraIHopvinnslu(QStringLiteral("100345"), QStringLiteral("100351"),
                                          QStringLiteral("312"), QStringLiteral(" "), 0),
                 17);
        QVERIFY(parcels::EydaAdgerd(QStringLiteral("100345;02;"), parcels::AdgerdUppgjor));
        ListaSafn faerslur;
        parcels::SaekjaTengdarFaerslur(QStringLiteral("100345"), &faerslur);
        QCOMPARE(faerslur.count(), 1);

        // A request that the sample files do not answer need not fail the call that sent it, so
        // the received requests are gone through at the end and the number and text of an
        // unanswered one are printed.
        for (const standin::ReceivedRequest& r : fx.server.received())
            QVERIFY2(r.answered, qPrintable(QString::number(r.number) + ' ' + r.text));
    }
};

QTEST_MAIN(TestGroups)
#include "tst_groups.moc"
