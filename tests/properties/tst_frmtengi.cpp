// The connection-records window of a parcel: its records and their units,
// its valuation units, its properties with units and owners and their
// totals, its size and its confirm button, and the road to it from the
// valuation-part window of the sample world.

#include "app/registerwindows.h"
#include "core/mainlink.h"
#include "core/requests.h"
#include "core/runmodes.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/parceltests.h"
#include "properties/FastMynd.h"
#include "properties/frmTengi.h"
#include "properties/linkpanel.h"
#include "properties/propertylist.h"
#include "properties/unitdeletion.h"
#include "records/recordvars.h"
#include "support/mnemonicwatch.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmVMhl.h"
#include "valuation/valuationparts.h"

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <numeric>

using properties::frmTengi;
using namespace properties::EignaDalkur;

namespace {

// Four fields split by semicolons. The tests find field 1 in the window title and in labHeiti,
// field 2 in labHeinum and prHeinum, and field 3 in labSveit. Field 4 counts only when no records
// follow, so the "0" here does not limit the three records below.
const QString Heading = QStringLiteral("Melavegur 3;4011234;Reykjavíkurborg;0");
// Tab-separated because the text goes into sprStengi as it is, one field to a column. Column 6
// holds the property number, and the one in this first record goes into the request for units.
const QString Record1 = QStringLiteral("01-0101\tA\tÍbúð\t148,2\t68,5\t2012345");
const QString Record2 = QStringLiteral("01-0102\tA\tÍbúð\t96,4\t31,5\t2012346");
const QString Record3 = QStringLiteral("02-0101\tB\tBílskúr\t32,0\t100,0\t2012350");
// The first field is a single blank that fills column 1, so the place lands in column 2, the usage
// in column 5 and "432,0" in column 8.
const QString Unit1 = QStringLiteral(" \t01-0101\t010101\t12\tÍbúð\t148,2\t160,5\t432,0");
// Text of the request that asks for the confirm right. It starts with the user number that open()
// sets and ends with the parcel number, so changing either there breaks the comparisons with this
// constant.
const QString Right = QStringLiteral("312;KORVALE;STADFESTA_MANNVIRKI;L;100345;");

// Answers request 516 for parcel 100345 and no other text. A test that loads a second parcel has
// to add a script of its own for it.
ServerScript records516(const QString& heading = Heading)
{
    return on(516, QStringLiteral("100345;")).row(heading).row(Record1).row(Record2).row(Record3);
}

// Answers the request that follows 516. Its text holds the property number of Record1 and the
// parcel number, so a test that changes the first record must change this text as well.
ServerScript units519()
{
    return on(519, QStringLiteral("2012345;100345;01;")).row(Unit1);
}

// Loads the window for parcel 100345 as one step. The requests go out during load(), so the
// WindowFixture with its script has to exist before this is called.
frmTengi& open()
{
    // Both user numbers get the same value before load(), because 312 is part of the texts sent
    // while loading and later of the status request "2012345;312;".
    core::gNotandanumer = 312;
    core::gInnskradNumer = 312;
    forms::instance<frmTengi>().load(QStringLiteral("Melavegur 3"), QStringLiteral("100345"),
                                     QStringLiteral("L100345"));
    // Dereferenced without a check, so a load() that left no window open would crash here and not
    // fail a comparison.
    return *forms::loadedInstance<frmTengi>();
}

// The tag is kept apart from the visible text: labLandnr shows "L100345" while its tag is the bare
// "100345" that the requests use.
QString tag(const QWidget* w)
{
    return forms::windowTag(w);
}

// A valuation-unit row of request 328, 26 fields, with the fields given.
QString unit328(const QMap<int, QString>& fields)
{
    // Fields not given stay empty, and join() puts 25 semicolons between the 26 fields with none
    // at the end.
    QStringList f(26);
    // Keys count from 1, as the fields are numbered in the tests, so key 17 fills f[16]. A key
    // outside 1 to 26 would index past the list.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        f[it.key() - 1] = it.value();
    return f.join(u';');
}

} // namespace

// Each test scripts the server's answers first, then drives the window and compares the requests
// sent and the cells shown. Most use WindowFixture; sampleRoad and linkRoad go through
// SampleClient and the real menus instead. The slots share nothing but the global user, record and
// window state, which init() and cleanup() bring back to a known start.
class TestFrmTengi : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and before each of its data rows. Write
    // permission and the working database are on by default; a test that needs them off changes
    // them after this has run.
    void init()
    {
        core::gSkrifheimild = 1;
        core::gVirkurGrunnur = 1;
    }
    // Runs after a failed test too, which matters because a failing QCOMPARE returns from the test
    // at once and leaves its windows open. Clearing the openers also drops the lambda of
    // unitWindowRefreshesTab1, which refers to a list local to that test. A test that opens a
    // window by key therefore registers its opener itself.
    void cleanup()
    {
        unloadAllWindows();
        forms::clearOpeners();
        records::resetRecordState();
        core::resetUserState();
    }

    // Three records: the heading, the records pasted whole, the units of the
    // first record, the confirm button by the right, read-only when the
    // database may not be changed.
    void connectionRecords_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("writable");
        // "right" is the status the server gives to the right check and decides the confirm
        // button; "writable" goes into gSkrifheimild and decides whether the units grid is locked.
        QTest::newRow("right held, own database") << 1 << 1;
        QTest::newRow("no right, viewed database") << 0 << 0;
    }
    void connectionRecords()
    {
        QFETCH(int, right);
        QFETCH(int, writable);
        WindowFixture fx(records516() + units519() + on(core::AthugaRettindiNotanda, Right).status(right));
        // Has to be set after init(), which puts it to 1, and before open(), since the locks are
        // checked as soon as loading is done.
        core::gSkrifheimild = writable;
        frmTengi& w = open();
        // The order is part of the check: the text of 519 takes its property number from the first
        // record, so it cannot go out before 516 is answered.
        fx.expectSent({{516, QStringLiteral("100345;")},
                       {519, QStringLiteral("2012345;100345;01;")},
                       {core::AthugaRettindiNotanda, Right}});
        for (const standin::ReceivedRequest& r : fx.server.received())
            if (r.number != core::AthugaRettindiNotanda)
                QCOMPARE(r.batch, 40);
        // Three records and one empty row after them. The same surplus row appears in the other
        // filled grids, so a count here is the number of records plus one.
        QCOMPARE(w.sprStengi->MaxRows(), 4);
        QCOMPARE(w.sprStengi->GetText(1, 1), QStringLiteral("01-0101"));
        QCOMPARE(w.sprStengi->GetText(3, 2), QStringLiteral("Íbúð"));
        QCOMPARE(w.sprStengi->GetText(6, 3), QStringLiteral("2012350"));
        QCOMPARE(w.sprStengi->GetText(1, 4), QString());
        // The records grid is locked in both data rows, unlike the units grid checked further
        // down, which follows the write permission.
        QVERIFY(w.sprStengi->cellLocked(2, 3));
        QCOMPARE(w.sprBrein->MaxRows(), 2);
        QCOMPARE(w.sprBrein->GetText(5, 1), QStringLiteral("Íbúð"));
        QCOMPARE(w.sprBrein->GetText(8, 1), QStringLiteral("432,0"));
        QCOMPARE(tag(w.labLandnr), QStringLiteral("100345"));
        QCOMPARE(w.labLandnr->text(), QStringLiteral("L100345"));
        QCOMPARE(w.labHeinum->text(), QStringLiteral("4011234"));
        QCOMPARE(w.labSveit->text(), QStringLiteral("Reykjavíkurborg"));
        // The window keeps the heading's name number in prHeinum besides showing it, and ownersTab
        // checks that the label returns to that number after tab 2 has shown another.
        QCOMPARE(w.prHeinum, QStringLiteral("4011234"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Yfirlit - tengifærslur,Melavegur 3"));
        QCOMPARE(w.tabLod->currentIndex(), 0);
        // isVisibleTo() asks whether the button would show when its window does, so the answer
        // depends on the button's own state and not on the window being on screen.
        QCOMPARE(w.butStadfesting->isVisibleTo(&w), right != 0);
        QVERIFY(w.isVisible());
        // Read-only: only the back button is left to the user.
        QCOMPARE(w.sprBrein->cellLocked(1, 1), writable == 0);
        QVERIFY(w.Command1->isEnabled());
        // The status of the right check is also stored globally as it came, 1 or 0.
        QCOMPARE(core::gBreytingarheimild, right);
    }

    // A heading without records: the grid gets the rows field 4 gives
    // (one when it is no number from 1 up), and no units are asked for.
    void noRecords_data()
    {
        QTest::addColumn<QString>("field4");
        QTest::addColumn<int>("rows");
        // "one" and "not a number" give the same row count by different ways: the first is read
        // from the field, the second falls back to 1.
        QTest::newRow("one") << QStringLiteral("1") << 1;
        QTest::newRow("three") << QStringLiteral("3") << 3;
        QTest::newRow("not a number") << QStringLiteral("x") << 1;
        // -2 parses as a number, so this row covers the lower bound and not the parsing.
        QTest::newRow("negative") << QStringLiteral("-2") << 1;
    }
    void noRecords()
    {
        QFETCH(QString, field4);
        QFETCH(int, rows);
        WindowFixture fx(on(516, QStringLiteral("100345;"))
                             .row(QStringLiteral("Melavegur 3;4011234;Reykjavíkurborg;") + field4) +
                         on(core::AthugaRettindiNotanda).status(0));
        frmTengi& w = open();
        // The right is still asked for although there are no records; 519 is missing because there
        // is no first record to take a property number from.
        fx.expectSent({{516, QStringLiteral("100345;")}, {core::AthugaRettindiNotanda, Right}});
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Fann engin tengi"));
        // Without records the count is exactly that of field 4, with no surplus row: "3" gives 3
        // rows, not 4.
        QCOMPARE(w.sprStengi->MaxRows(), rows);
        QCOMPARE(w.sprStengi->GetText(1, 1), QString());
    }

    // A parcel the server does not find after another was shown: the window
    // no longer points at the old parcel.
    void parcelNotFound()
    {
        // The first parcel is answered in full and the second refused with error 100, so whatever
        // the window still shows afterwards could only come from the first.
        WindowFixture fx(records516() + units519() + on(core::AthugaRettindiNotanda).status(0) +
                         on(516, QStringLiteral("100352;")).error(100));
        frmTengi& w = open();
        // Makes sure the old parcel's rows were really there; otherwise the empty cells checked
        // below would prove nothing.
        QCOMPARE(w.sprStengi->MaxRows(), 4);
        w.load(QStringLiteral("Melavegur 7"), QStringLiteral("100352"), QStringLiteral("L100352"));
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Fann ekki lóð"));
        // Tag and text both take the new bare number. The caption "L100352" passed to load() is
        // not shown for a parcel that was not found.
        QCOMPARE(tag(w.labLandnr), QStringLiteral("100352"));
        QCOMPARE(w.labLandnr->text(), QStringLiteral("100352"));
        QCOMPARE(w.labHeiti->text(), QString());
        QCOMPARE(w.labHeinum->text(), QString());
        // Walks the rows each grid has now, whatever their number, because the refusal need not
        // shrink the grids; column 1 stands for the row.
        for (grid::SpreadGrid* g : {w.sprStengi, w.sprBrein})
            for (int r = 1; r <= g->MaxRows(); ++r)
                QCOMPARE(g->GetText(1, r), QString());
        // The title is still built from the name, which is now empty, so it ends in the bare
        // comma.
        QCOMPARE(w.windowTitle(), QStringLiteral("Yfirlit - tengifærslur,"));
    }

    // Tab 1: the valuation units of the bare land number, with the place
    // split, the combo cells chosen by code, and the end marker.
    void valuationUnits()
    {
        // Field and column numbers differ, so the values are chosen to be told apart: field 16
        // goes to column 8, field 26 to column 11, field 17 to column 22, and the codes in fields
        // 20 to 23 go to columns 16 to 19. Fields 3 and 4 are joined into "Melavegur 3", and 6 and
        // 7 into "148,2m²".
        const QString rowA = unit328({{1, QStringLiteral("2012345")},
                                      {2, QStringLiteral("010203")},
                                      {3, QStringLiteral("Melavegur ")},
                                      {4, QStringLiteral("3")},
                                      {6, QStringLiteral("148,2")},
                                      {7, QStringLiteral("m²")},
                                      {16, QStringLiteral("52300000")},
                                      {17, QStringLiteral("4011234")},
                                      {20, QString()},
                                      {21, QStringLiteral("7")},
                                      {22, QStringLiteral("C")},
                                      {23, QString()},
                                      {26, QStringLiteral("42300000")}});
        // The other side of each case: a place of two characters, codes where row A has none, and
        // the code "Q", which has no entry in its list.
        const QString rowB = unit328({{1, QStringLiteral("2012350")},
                                      {2, QStringLiteral("02")},
                                      {20, QStringLiteral("5")},
                                      {21, QString()},
                                      {22, QStringLiteral("Q")},
                                      {23, QStringLiteral("L")}});
        // The row starting with "&&&" ends the list, so its 2012399 must not reach the grid. The
        // part after then() answers the second request 328 with status 100, which the test
        // provokes by coming back to the tab.
        WindowFixture fx(records516() + units519() + on(core::AthugaRettindiNotanda).status(0) +
                         on(328, QStringLiteral("100345"))
                             .row(rowA)
                             .row(rowB)
                             .row(QStringLiteral("&&&;2012399;99"))
                             .then()
                             .status(100));
        frmTengi& w = open();
        // Drops the requests sent while opening, so the next expectSent sees just what the change
        // of tab causes.
        fx.server.clearReceived();
        w.tabLod->setCurrentIndex(1);
        // Here the land number goes without the trailing semicolon that request 516 has.
        fx.expectSent({{328, QStringLiteral("100345")}});
        QCOMPARE(w.windowTitle(), QStringLiteral("Yfirlit - matseiningar, Melavegur 3, L100345"));
        grid::SpreadGrid& g = *w.sprFaste;
        // Two units and the empty row; the end marker adds none.
        QCOMPARE(g.MaxRows(), 3);
        // The place is split after its second character: "010203" becomes "01 0203". With just
        // "02" the blank is still put in, as the next line shows.
        QCOMPARE(g.GetText(2, 1), QStringLiteral("01 0203"));
        QCOMPARE(g.GetText(2, 2), QStringLiteral("02 "));
        QCOMPARE(g.GetText(3, 1), QStringLiteral("Melavegur 3"));
        QCOMPARE(g.GetText(5, 1), QStringLiteral("148,2m²"));
        QCOMPARE(g.GetText(8, 1), QStringLiteral("52300000"));
        QCOMPARE(g.GetText(11, 1), QStringLiteral("42300000"));
        QCOMPARE(g.GetText(22, 1), QStringLiteral("4011234"));
        // An empty code selects the blank entry, a single space. An unknown code such as "Q" in
        // row 2 selects nothing and leaves the cell truly empty, so " " and "" mean different
        // things here.
        QCOMPARE(g.GetText(16, 1), QStringLiteral(" "));
        QCOMPARE(g.GetText(17, 1), QStringLiteral("7: Iðnaðarhús"));
        QCOMPARE(g.GetText(18, 1), QStringLiteral("C: Atvinnuhús"));
        QCOMPARE(g.GetText(19, 1), QStringLiteral(" "));
        QCOMPARE(g.GetText(16, 2), QStringLiteral("5: Timbur"));
        QCOMPARE(g.GetText(17, 2), QStringLiteral(" "));
        QCOMPARE(g.GetText(18, 2), QString());
        QCOMPARE(g.GetText(19, 2), QStringLiteral("L: Lóð"));
        QCOMPARE(g.GetText(1, 3), QString());
        QVERIFY(g.cellLocked(1, 1));

        // Refused: the cells are cleared, the rows stay.
        w.tabLod->setCurrentIndex(0);
        // After a change of tab the title of tab 0 carries the parcel's caption too; right after
        // loading it ended with the name.
        QCOMPARE(w.windowTitle(), QStringLiteral("Yfirlit - tengifærslur,Melavegur 3, L100345"));
        // Coming back asks the server again rather than keeping the earlier rows, and this time
        // the answer is the refusal.
        w.tabLod->setCurrentIndex(1);
        QCOMPARE(g.MaxRows(), 3);
        QCOMPARE(g.GetText(1, 1), QString());
        QCOMPARE(g.GetText(17, 1), QString());
    }

    // Tab 2 lists the name number of the unit in view on tab 1; the next
    // switch puts the heading's back. Row 1 decides whether the status of
    // its property is asked.
    void ownersTab_data()
    {
        QTest::addColumn<QString>("row1");
        QTest::addColumn<bool>("asked");
        // The owner row carries property number 2012345 in field 13. That number and user 312 make
        // up the text of the status request expected when "asked" is true.
        QTest::newRow("owner") << QStringLiteral("E;001;0101302989;Sigurður Pálsson;50;50;21;;;;;21;2012345;") << true;
        QTest::newRow("property") << QStringLiteral("F0;2012345;010101;Íbúð;4011240;148,2;1;1;0101;0;Melavegur 3a;")
                                  << false;
    }
    void ownersTab()
    {
        QFETCH(QString, row1);
        QFETCH(bool, asked);
        // The name request is scripted twice, once for the unit's name number and once for any
        // text, because going back to the heading may ask again. Both answer "Melavegur 3a", so a
        // label reading "Melavegur 3" at the end cannot have come from them.
        WindowFixture fx(records516() + units519() + on(core::AthugaRettindiNotanda).status(0) +
                         on(328, QStringLiteral("100345"))
                             .row(unit328({{1, QStringLiteral("2012350")}, {17, QStringLiteral("4011240")}})) +
                         on(core::SaekjaHeitiNumers, QStringLiteral("4011240;")).row(QStringLiteral("Melavegur 3a")) +
                         on(539, QStringLiteral("4011240")).row(row1) +
                         on(core::SaekjaHeitiNumers).row(QStringLiteral("Melavegur 3a")) +
                         on(core::AthugaStoduFasteignar, QStringLiteral("2012345;312;")).status(0) +
                         on(539, QStringLiteral("4011234")).row(QStringLiteral("&&&&")));
        // Both flags are on for both data rows, which leaves the kind of row 1 as the one
        // difference between them.
        core::gbSkraGjaldendur = true;
        core::gbStadfestaStofnhluta = true;
        frmTengi& w = open();
        w.tabLod->setCurrentIndex(1);
        // The row in view decides what tab 2 lists. This one has 4011240 in field 17, which is not
        // the heading's 4011234.
        QVERIFY(w.sprFaste->SetActiveCell(1, 1));
        fx.server.clearReceived();
        w.tabLod->setCurrentIndex(2);
        // Number and text are joined into one string, so that the first two requests can be
        // compared by place and the status request looked up anywhere after them.
        QStringList sent;
        for (const standin::ReceivedRequest& r : fx.server.received())
            sent << QString::number(r.number) + u' ' + r.text;
        // The name is asked for before the list. value() gives an empty string when nothing was
        // sent, so the comparison fails without indexing past the list.
        QCOMPARE(sent.value(0), QStringLiteral("684 4011240;"));
        QCOMPARE(sent.value(1), QStringLiteral("539 4011240"));
        QCOMPARE(sent.contains(QStringLiteral("288 2012345;312;")), asked);
        QCOMPARE(w.labHeinum->text(), QStringLiteral("4011240"));
        // The title keeps the heading's name although the list shown belongs to another name
        // number.
        QCOMPARE(w.windowTitle(), QStringLiteral("Yfirlit - eignir og eigendur, Melavegur 3, L100345"));
        QVERIFY(w.frmSummur->isVisibleTo(&w));
        // The first line counts as locked exactly when it is a property row, and in that case
        // cmdEndursaekja is hidden as well.
        QCOMPARE(w.fyrstaLinaLaest(), !asked);
        QCOMPARE(w.cmdEndursaekja->isVisibleTo(&w), asked);
        // Leaving tab 2 has to put back both the number and the name of the heading, and hide the
        // totals again.
        w.tabLod->setCurrentIndex(0);
        QCOMPARE(w.labHeinum->text(), QStringLiteral("4011234"));
        QCOMPARE(w.labHeiti->text(), QStringLiteral("Melavegur 3"));
        QVERIFY(!w.frmSummur->isVisibleTo(&w));
    }

    // Every kind of row: cells, bold, alignment and colours, the role
    // letter of an owner, the totals and the keys the owner windows read.
    void propertyList()
    {
        // Nine rows that together cover the kinds F0, F, N and E. The values are picked so that a
        // wrong field shows: K1, K2 and K3 differ, one unit is in hectares, one has no size, and
        // one has "x" as its fire value.
        WindowFixture fx(
            on(539, QStringLiteral("4011234"))
                .row(QStringLiteral("F0;2012345;010101;Íbúð;4011234;148,2;52300000;48500000;0101;7;Melavegur 3;"))
                .row(QStringLiteral("F;2012345;K1;01;;;0010101;Íbúð;;;120.5;m2;;;;;52300000;42300000;6200000;;"
                                    "2012345;4011234;;1;Melavegur 3;"))
                .row(QStringLiteral("F;2012352;K2;04;;;0040001;Land;;;3;ha;;;;;0;0;900000;;2012345;4011234;;0;Lóð;"))
                .row(QStringLiteral("F;2012353;K3;01;;;0010002;Geymsla;;;0;m2;;;;;x;1000;;;2012345;4011234;;1;;"))
                .row(QStringLiteral("N;7;12,5;2012345;Geymsla;;Í kjallara;"))
                .row(QStringLiteral("E;201;4602694539;Hamar ehf.;0;0;21;R1;05.05.2021;X;06.05.2021;22;2012345;"))
                .row(QStringLiteral("E;901;0101302989;Sigurður Pálsson;50;50;;;;;;;2012345;"))
                .row(QStringLiteral("E;A01;1203654329;Anna;50;50;;;;;;;2012345;"))
                .row(QStringLiteral("F0;2012346;010102;Íbúð;2;0;0;1234567;0101;0;Melavegur 3;")) +
            on(core::SaekjaHeitiNumers, QStringLiteral("4011234;")).row(QStringLiteral("Melavegur 3")));
        // The first character of an owner's code picks the letter: "201" takes entry 2, "U"; "901"
        // takes entry 9, which is empty; "A01" starts with no digit and takes entry 0, "E". The
        // letter ends up in column eFastnr of the owner's row.
        core::gMerkistafir[0] = QStringLiteral("E");
        core::gMerkistafir[2] = QStringLiteral("U");
        core::gMerkistafir[9] = QString();
        // The window is made without load(), so no heading is requested and fyllaEignir() is
        // tested by itself.
        frmTengi& w = forms::instance<frmTengi>();
        w.fyllaEignir(QStringLiteral("4011234"));
        const grid::SpreadGrid& g = *w.FastSpread;
        QCOMPARE(g.MaxRows(), 10);
        // Some cells are put together: "F" and the property number, and field 9 with the usage,
        // "0101 Íbúð". Columns 7 and 8 swap the order of the fields: valuation, field 8, comes
        // first and the fire value, field 7, second.
        const QStringList property = {QStringLiteral("F2012345"), QStringLiteral("Melavegur 3"), QStringLiteral("010101"),
                                      QStringLiteral("0101 Íbúð"), QStringLiteral("148,2"), QStringLiteral("m²"),
                                      QStringLiteral("48.500.000"), QStringLiteral("52.300.000")};
        // Mind the order of arguments: GetText takes the column first and then the row, while
        // cellBold, cellAlignment and the two colour functions take the row first.
        for (int c = 1; c <= 8; ++c) {
            QCOMPARE(g.GetText(c, 1), property[c - 1]);
            QVERIFY(g.cellBold(1, c));
        }
        QCOMPARE(g.GetText(eTegund, 1), QStringLiteral("F"));
        QCOMPARE(g.GetText(eFastnr, 1), QStringLiteral("2012345"));
        QCOMPARE(g.GetText(eAukaFast, 1), QStringLiteral("7"));
        // Main unit: area with its unit, the place from the untrimmed field.
        QCOMPARE(g.GetText(eMerking, 2), QStringLiteral("01-0101"));
        // The field came as "120.5" with unit "m2"; a decimal point is accepted and shown as a
        // comma, and the unit is written as "m²".
        QCOMPARE(g.GetText(eStaerd, 2), QStringLiteral("120,5"));
        QCOMPARE(g.GetText(eEining, 2), QStringLiteral("m²"));
        QCOMPARE(g.GetText(eBrunabotamat, 2), QStringLiteral("52.300.000"));
        QCOMPARE(g.GetText(eMatsnr, 2), QStringLiteral("2012345"));
        QCOMPARE(g.GetText(eTegund, 2), QStringLiteral("A"));
        QVERIFY(!g.cellBold(2, eStaerd));
        QCOMPARE(g.GetText(eStaerd, 3), QStringLiteral("3,0"));
        QCOMPARE(g.GetText(eEining, 3), QStringLiteral("ha"));
        QCOMPARE(g.GetText(eTegund, 3), QStringLiteral("U"));
        // A size of 0 leaves the cell empty and takes its unit with it, although the row does
        // carry "m2".
        QCOMPARE(g.GetText(eStaerd, 4), QString());
        QCOMPARE(g.GetText(eEining, 4), QString());
        // Unit of use.
        QCOMPARE(g.GetText(eNumer, 5), QStringLiteral("N7"));
        QVERIFY(g.cellAlignment(5, eNumer) & Qt::AlignRight);
        // In an N row the size is the one bold cell of interest, and its number is aligned to the
        // right, unlike in the other kinds.
        QCOMPARE(g.GetText(eStaerd, 5), QStringLiteral("12,5"));
        QVERIFY(g.cellBold(5, eStaerd));
        // Owners and their role letters.
        const QStringList owner = {QStringLiteral("460269-4539"), QStringLiteral("Hamar ehf."), QStringLiteral("201"),
                                   QString(), QStringLiteral("0"), QString(), QStringLiteral("05.05.2021"),
                                   QStringLiteral("06.05.2021"), QStringLiteral("21"), QStringLiteral("R1"),
                                   QStringLiteral("X"), QStringLiteral("0"), QStringLiteral("22"),
                                   QStringLiteral("2012345"), QStringLiteral("E"), QStringLiteral("U")};
        for (int c = 1; c <= owner.size(); ++c)
            QCOMPARE(g.GetText(c, 6), owner[c - 1]);
        QCOMPARE(g.GetText(eFastnr, 7), QString());
        QCOMPARE(g.GetText(eFastnr, 8), QStringLiteral("E"));
        // Colours by kind; a property whose column 17 is "2" yellow.
        QCOMPARE(g.cellForeColor(6, 1), grid::QBColor(1));
        QCOMPARE(g.cellBackColor(6, 3), QColor(255, 255, 255));
        for (int r : {1, 2, 3, 9})
            QCOMPARE(g.cellForeColor(r, 2), grid::QBColor(4));
        QCOMPARE(g.cellBackColor(1, 2), QColor(255, 255, 255));
        // Field 5 of an F0 row fills column 17. Row 9 has "2" there, while row 1 has a full name
        // number and stays white.
        QCOMPARE(g.cellBackColor(9, 2), QColor(255, 255, 0));
        QCOMPARE(g.cellForeColor(5, 2), grid::QBColor(0));
        // Only the rows written are coloured: the empty row below has none.
        QVERIFY(!g.cellBackColor(10, 2).isValid());
        QVERIFY(!g.cellForeColor(10, 2).isValid());
        // A size of 0 and a fire value of 0 both show as empty cells in a property row.
        QCOMPARE(g.GetText(eStaerd, 9), QString());
        QCOMPARE(g.GetText(eMat, 9), QStringLiteral("1.234.567"));
        QCOMPARE(g.GetText(eBrunabotamat, 9), QString());
        // Totals; a fire value that is no number is left out.
        QCOMPARE(w.fSumTxt1->text(), QStringLiteral("49.401.000"));
        // Just the 120,5 of the first unit; the 3 hectares of the second are not added. The text
        // starts with a blank, which belongs to the expected value.
        QCOMPARE(w.fSumTxt2->text(), QStringLiteral(" 120,5"));
        // Counts the F0 rows, here rows 1 and 9; unit rows do not add to it.
        QCOMPARE(w.FjFastTxt->text(), QStringLiteral("2"));
        // Row 2 alone gives this sum, since row 3 has 0 and row 4 has "x". The same value in
        // property row 1 is not added a second time.
        QCOMPARE(w.labSBruni->text(), QStringLiteral("52.300.000"));
        QCOMPARE(w.labHeinum->text(), QStringLiteral("4011234"));
        // The heading's name is asked for by its name number, never by row
        // 1's property number.
        QCOMPARE(w.labHeiti->text(), QStringLiteral("Melavegur 3"));
        // Compares the whole list of texts, so a second name request would fail here too.
        QCOMPARE(fx.server.texts(core::SaekjaHeitiNumers), QStringList{QStringLiteral("4011234;")});
        // The unit rows carry K1, K2 and K3 in field 3, and the last one read is what remains.
        // gEignalina holds the number of rows in the list, 9, without the empty row.
        QCOMPARE(records::gEignarnumer, QStringLiteral("K3"));
        QCOMPARE(records::gEignalina, 9);
    }

    // A list read again over a longer one: the earlier rows' bold, alignment
    // and colours go with them, and a list after an empty one is coloured.
    void refillLeavesNoEarlierFormats()
    {
        // The lists are ordered so that rows change kind: row 1 goes from property to owner, row 2
        // from unit of use to owner, and row 3 from a yellow property to the empty row. The fourth
        // list follows an empty one.
        WindowFixture fx(
            on(539, QStringLiteral("4011234"))
                .row(QStringLiteral("F0;2012345;010101;Íbúð;4011234;148,2;52300000;48500000;0101;7;Melavegur 3;"))
                .row(QStringLiteral("N;7;12,5;2012345;Geymsla;;Í kjallara;"))
                .row(QStringLiteral("F0;2012346;010102;Íbúð;2;0;0;1234567;0101;0;Melavegur 3;"))
                .row(QStringLiteral("E;201;4602694539;Hamar ehf.;0;0;21;R1;05.05.2021;X;06.05.2021;22;2012345;")) +
            on(539, QStringLiteral("4011235"))
                .row(QStringLiteral("E;201;4602694539;Hamar ehf.;0;0;21;;;;;;2012345;"))
                .row(QStringLiteral("E;202;0101302989;Sigurður Pálsson;50;50;;;;;;;2012345;")) +
            on(539, QStringLiteral("4011236")).row(QStringLiteral("&&&&")) +
            on(539, QStringLiteral("4011237"))
                .row(QStringLiteral("F0;2012347;010103;Íbúð;4011237;10;0;0;0101;0;Melavegur 3;"))
                .row(QStringLiteral("E;202;0101302989;Sigurður Pálsson;50;50;;;;;;;2012347;")) +
            on(core::SaekjaHeitiNumers).row(QStringLiteral("Melavegur 3")));
        frmTengi& w = forms::instance<frmTengi>();
        const grid::SpreadGrid& g = *w.FastSpread;
        w.fyllaEignir(QStringLiteral("4011234"));
        QCOMPARE(g.MaxRows(), 5);
        // These three checks make sure the formats were there at first; without them the later
        // checks could pass on a list that never had any.
        QVERIFY(g.cellBold(1, eNumer));
        QVERIFY(g.cellAlignment(2, eNumer) & Qt::AlignRight);
        QCOMPARE(g.cellBackColor(3, eHeiti), QColor(255, 255, 0));

        w.fyllaEignir(QStringLiteral("4011235"));
        QCOMPARE(g.MaxRows(), 3);
        for (int r : {1, 2}) {
            QVERIFY(!g.cellBold(r, eNumer));
            QVERIFY(!g.cellBold(r, eStaerd));
            QVERIFY(!(g.cellAlignment(r, eNumer) & Qt::AlignRight));
            QCOMPARE(g.cellForeColor(r, eHeiti), grid::QBColor(1));
            QCOMPARE(g.cellBackColor(r, eHeiti), QColor(255, 255, 255));
        }
        QCOMPARE(g.GetText(eNumer, 2), QStringLiteral("010130-2989"));
        // Row 3 was yellow a moment ago. An invalid colour means no colour set at all, which
        // differs from the white that written rows get.
        QVERIFY(!g.cellForeColor(3, eHeiti).isValid());
        QVERIFY(!g.cellBackColor(3, eHeiti).isValid());
        QCOMPARE(g.DataRowCnt(), 2);

        // An answer of "&&&&" holds no rows, so even row 1, coloured as an owner before, must lose
        // its colour.
        w.fyllaEignir(QStringLiteral("4011236"));
        QCOMPARE(g.DataRowCnt(), 0);
        QVERIFY(!g.cellForeColor(1, eHeiti).isValid());

        w.fyllaEignir(QStringLiteral("4011237"));
        QCOMPARE(g.MaxRows(), 3);
        QCOMPARE(g.cellForeColor(1, eHeiti), grid::QBColor(4));
        QCOMPARE(g.cellBackColor(1, eHeiti), QColor(255, 255, 255));
        QCOMPARE(g.cellForeColor(2, eHeiti), grid::QBColor(1));
        QCOMPARE(g.cellBackColor(2, eHeiti), QColor(255, 255, 255));
        QVERIFY(g.cellBold(1, eNumer));
        QVERIFY(!g.cellBold(2, eNumer));
    }

    // What the view is given for each kind of row: which cells are bold and
    // how each is aligned, over every column (the hidden ones too), after
    // the first fill and after the same list is read again over it.
    void rowKindFormats_data()
    {
        // "row" is the place in the list scripted in rowKindFormats(), so the two must be changed
        // together. "bold" and "right" list the columns expected to be bold or right-aligned; the
        // remaining columns must be plain or left-aligned.
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("bold");
        QTest::addColumn<QList<int>>("right");
        // Filled with 1 up to Fjoldi, the numbers of the columns as the grid counts them.
        QList<int> every(Fjoldi);
        std::iota(every.begin(), every.end(), 1);
        // These three are right-aligned whatever the row, even in the empty one below the list, so
        // that alignment belongs to the column. A unit of use adds eNumer to them.
        const QList<int> numbers = {eStaerd, eMat, eBrunabotamat};
        QTest::newRow("property") << 1 << every << numbers;
        QTest::newRow("main unit") << 2 << QList<int>{} << numbers;
        QTest::newRow("other unit") << 3 << QList<int>{} << numbers;
        QTest::newRow("unit of use") << 4 << QList<int>{eStaerd}
                                     << QList<int>{eNumer, eStaerd, eMat, eBrunabotamat};
        QTest::newRow("owner") << 5 << QList<int>{} << numbers;
        QTest::newRow("property on yellow") << 6 << every << numbers;
        QTest::newRow("unit of use after it")
            << 7 << QList<int>{eStaerd} << QList<int>{eNumer, eStaerd, eMat, eBrunabotamat};
        QTest::newRow("empty row below") << 8 << QList<int>{} << numbers;
    }

    void rowKindFormats()
    {
        QFETCH(int, row);
        QFETCH(QList<int>, bold);
        QFETCH(QList<int>, right);
        WindowFixture fx(
            on(539, QStringLiteral("4011234"))
                .row(QStringLiteral("F0;2012345;010101;Íbúð;4011234;148,2;52300000;48500000;0101;7;Melavegur 3;"))
                .row(QStringLiteral("F;2012345;K1;01;;;0010101;Íbúð;;;120.5;m2;;;;;52300000;42300000;6200000;;"
                                    "2012345;4011234;;1;Melavegur 3;"))
                .row(QStringLiteral("F;2012352;K2;04;;;0040001;Land;;;3;ha;;;;;0;0;900000;;2012345;4011234;;0;Lóð;"))
                .row(QStringLiteral("N;7;12,5;2012345;Geymsla;;Í kjallara;"))
                .row(QStringLiteral("E;201;4602694539;Hamar ehf.;0;0;21;R1;05.05.2021;X;06.05.2021;22;2012345;"))
                .row(QStringLiteral("F0;2012346;010102;Íbúð;2;0;0;1234567;0101;0;Melavegur 3;"))
                .row(QStringLiteral("N;8;3,5;2012346;Geymsla;;;")) +
            on(core::SaekjaHeitiNumers).row(QStringLiteral("Melavegur 3")));
        frmTengi& w = forms::instance<frmTengi>();
        const grid::SpreadGrid& g = *w.FastSpread;
        // The second round fills the grid over itself with the same list; the script gives its
        // answer again because it has no then(). A format that piles up or gets lost on refilling
        // shows in fill 2, which the failure message names.
        for (int fill = 1; fill <= 2; ++fill) {
            w.fyllaEignir(QStringLiteral("4011234"));
            QCOMPARE(g.MaxRows(), 8);
            for (int c = 1; c <= Fjoldi; ++c) {
                // The model counts rows and columns from 0, the grid from 1.
                const QModelIndex cell = g.model()->index(row - 1, c - 1);
                const QVariant font = g.model()->data(cell, Qt::FontRole);
                // A cell without bold must give no font at all, not a plain one, so the view falls
                // back to its own font.
                QVERIFY2(font.isValid() == bold.contains(c),
                         qPrintable(QStringLiteral("fill %1, column %2").arg(fill).arg(c)));
                if (font.isValid())
                    QVERIFY(font.value<QFont>().bold() && !font.value<QFont>().italic());
                const Qt::Alignment shown =
                    Qt::Alignment(g.model()->data(cell, Qt::TextAlignmentRole).toInt());
                // Compares the whole flag value, so a missing vertical centring or an extra flag
                // fails as well.
                QCOMPARE(shown, (right.contains(c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            }
        }
    }

    // The totals in 64 bits: 48 units of 45 million; "&&&&" shows no rows
    // and zero totals; building officers see no usage class.
    void totalsAndEmptyList()
    {
        // Each unit has 40 and 5 million as the parts of its valuation and 45 million as fire
        // value. 47 units would give 2,115,000,000, still below the 32-bit limit of 2,147,483,647;
        // the 48th takes both sums to 2,160,000,000 and past it.
        ServerScript many = on(539, QStringLiteral("4011250"));
        for (int i = 0; i < 48; ++i)
            many.row(QStringLiteral("F;%1;K;01;;;0010101;Íbúð;;;100;m2;;;;;45000000;40000000;5000000;;1;4011250;;0;;")
                         .arg(2013000 + i));
        WindowFixture fx(many +
                         on(539, QStringLiteral("4011251"))
                             .row(QStringLiteral("F0;2012346;010102;Íbúð;4011251;0;0;0;0101;0;Melavegur 3;")) +
                         on(539, QStringLiteral("4011252")).row(QStringLiteral("&&&&")) +
                         on(539, QStringLiteral("4011253")).status(100) +
                         on(core::SaekjaHeitiNumers).row(QStringLiteral("Melavegur 3")));
        frmTengi& w = forms::instance<frmTengi>();
        w.fyllaEignir(QStringLiteral("4011250"));
        QCOMPARE(w.fSumTxt1->text(), QStringLiteral("2.160.000.000"));
        QCOMPARE(w.labSBruni->text(), QStringLiteral("2.160.000.000"));
        // 48 units of 100 m² each, grouped and with one decimal; the blank in front is part of the
        // text.
        QCOMPARE(w.fSumTxt2->text(), QStringLiteral(" 4.800,0"));
        // The list has F rows and no F0 row, so no property is counted.
        QCOMPARE(w.FjFastTxt->text(), QStringLiteral("0"));

        // Set after the first list and before the second, so it is the second list that leaves out
        // the usage; the name beside it must still be shown.
        core::gbByggingarfulltruar = true;
        w.fyllaEignir(QStringLiteral("4011251"));
        QCOMPARE(w.FastSpread->GetText(eLysing, 1), QString());
        QCOMPARE(w.FastSpread->GetText(eHeiti, 1), QStringLiteral("Melavegur 3"));

        w.fyllaEignir(QStringLiteral("4011252"));
        // With no rows to show the grid keeps 1000 empty ones, so MaxRows says nothing about the
        // data here; DataRowCnt does.
        QCOMPARE(w.FastSpread->MaxRows(), 1000);
        QCOMPARE(w.FastSpread->DataRowCnt(), 0);
        QCOMPARE(w.fSumTxt1->text(), QStringLiteral("0"));
        QCOMPARE(w.labSBruni->text(), QStringLiteral("0"));
        QCOMPARE(w.FjFastTxt->text(), QStringLiteral("0"));

        // Refused: the status panel says so, the totals stay.
        records::gEignalina = 5;
        w.fyllaEignir(QStringLiteral("4011253"));
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Færsla fannst ekki"));
        // The 5 set just before the call makes this zero mean something: the line count is reset
        // even when the server refuses the list.
        QCOMPARE(records::gEignalina, 0);
        QCOMPARE(w.FastSpread->DataRowCnt(), 0);
        QCOMPARE(w.fSumTxt1->text(), QStringLiteral("0"));
    }

    void numberFormats_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("emptyZero");
        QTest::addColumn<QString>("shown");
        // Grouping uses a point and decimals a comma, whatever the locale the test runs in.
        QTest::newRow("grouped") << 1234567.0 << 0 << false << QStringLiteral("1.234.567");
        QTest::newRow("zero shown") << 0.0 << 0 << false << QStringLiteral("0");
        QTest::newRow("zero empty") << 0.0 << 0 << true << QString();
        // 12345.25 can be held exactly in a double, so this is a true half: it is rounded away
        // from zero to ,3 where rounding to even would give ,2.
        QTest::newRow("one decimal") << 12345.25 << 1 << false << QStringLiteral("12.345,3");
        // No zero is put before the comma, as in the pattern "##,###.0".
        QTest::newRow("below one") << 0.5 << 1 << false << QStringLiteral(",5");
        QTest::newRow("negative") << -1500.0 << 0 << false << QStringLiteral("-1.500");
    }
    void numberFormats()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(bool, emptyZero);
        QFETCH(QString, shown);
        QCOMPARE(properties::snidTolu(value, decimals, emptyZero), shown);
    }

    // The numbers of the list as fields arrive: whole, with a decimal comma
    // or point, signed, padded, past fifteen digits, in exponent form, and
    // texts that are no number (shown as they came).
    void listNumbers_data()
    {
        QTest::addColumn<QString>("field");
        // The same field is used twice, as the valuation of an F0 row without decimals and as the
        // size of an F row with one decimal.
        QTest::addColumn<QString>("valuation"); // a property's valuation, "##,###,###"
        QTest::addColumn<QString>("size");      // a unit's size, "##,###.0", and its unit
        QTest::newRow("whole") << "52300000" << "52.300.000" << "52.300.000,0";
        QTest::newRow("comma") << "148,25" << "148" << "148,3";
        QTest::newRow("point") << "120.5" << "121" << "120,5";
        // The valuation rounds to 0 and is left empty. The size is judged before rounding: 0.04 is
        // above zero, so it is shown, as ",0".
        QTest::newRow("below one") << "0,04" << "" << ",0";
        // A negative valuation is shown, with its half rounded away from zero to -1.501, but a
        // negative size leaves the cell empty.
        QTest::newRow("signed") << "-1500,5" << "-1.501" << "";
        QTest::newRow("plus and blanks") << " +7 " << "7" << "7,0";
        QTest::newRow("zero") << "0" << "" << "";
        // Above 2^53, about 9.007 × 10^15, a double holds only even numbers in this range, so
        // ...567 becomes ...568. The expected text shows that the value passes through a double.
        QTest::newRow("seventeen digits") << "12345678901234567" << "12.345.678.901.234.568"
                                          << "12.345.678.901.234.568,0";
        QTest::newRow("exponent") << "1e3" << "1.000" << "1.000,0";
        // Two points make it no number, so the valuation cell shows the text as it came. It looks
        // grouped only because it was sent that way, and the size stays empty.
        QTest::newRow("grouped text") << "1.234.567" << "1.234.567" << "";
        QTest::newRow("two signs") << "--5" << "--5" << "";
        // 0.5 rounds up to 1 as a valuation, while the 0,04 above falls to an empty cell.
        QTest::newRow("comma first") << ",5" << "1" << ",5";
        QTest::newRow("comma last") << "5," << "5" << "5,0";
        QTest::newRow("letter past ASCII") << "5½" << "5½" << "";
        // Blanks count as an empty field and are not shown back, unlike the other texts that are
        // no number.
        QTest::newRow("blanks only") << "   " << "" << "";
    }
    void listNumbers()
    {
        QFETCH(QString, field);
        QFETCH(QString, valuation);
        QFETCH(QString, size);
        WindowFixture fx(on(539, QStringLiteral("4011234"))
                             .row(QStringLiteral("F0;2012345;010101;Íbúð;4011234;0;0;%1;0101;0;Melavegur 3;").arg(field))
                             .row(QStringLiteral("F;2012345;K1;01;;;0010101;Íbúð;;;%1;m2;;;;;0;0;0;;2012345;4011234;;1;;")
                                      .arg(field)) +
                         on(core::SaekjaHeitiNumers).row(QStringLiteral("Melavegur 3")));
        frmTengi& w = forms::instance<frmTengi>();
        w.fyllaEignir(QStringLiteral("4011234"));
        QCOMPARE(w.FastSpread->GetText(eMat, 1), valuation);
        QCOMPARE(w.FastSpread->GetText(eStaerd, 2), size);
        // The unit appears exactly when a size does, so the expected unit follows from the "size"
        // column.
        QCOMPARE(w.FastSpread->GetText(eEining, 2), size.isEmpty() ? QString() : QStringLiteral("m²"));
    }

    // Texts whose code-page bytes lie in 0x80-0x9F (the quotes, dashes, the
    // euro sign) come through every column of every kind of row as sent.
    void listTextsInTheCodePage()
    {
        const QString odd = QStringLiteral("‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ€");
        WindowFixture fx(
            on(539, QStringLiteral("4011234"))
                .row(QStringLiteral("F0;2012345;0101 “a”;Íbúð – €;4011234;148,2;52300000;48500000;0101;7;Melavegur ‘3’;"))
                .row(QStringLiteral("F;2012345;K1;01;;;0010101;Íbúð — ný;;;120,5;m2;;;;;52300000;42300000;6200000;;"
                                    "2012345;4011234;;1;Melavegur „3“;"))
                .row(QStringLiteral("N;7;12,5;2012345;Geymsla •;;Í kjallara ™;"))
                .row(QStringLiteral("E;001;0101302989;%1;50,0000;50,0000;21;Tilv…;01.03.2019;Œ;12.03.2019;21;2012345;")
                         .arg(odd)) +
            on(core::SaekjaHeitiNumers).row(QStringLiteral("Melavegur ‘3’")));
        // The owner's code is "001", so entry 0 gives the "E" expected in column 16 of the last
        // row.
        core::gMerkistafir[0] = QStringLiteral("E");
        frmTengi& w = forms::instance<frmTengi>();
        w.fyllaEignir(QStringLiteral("4011234"));
        const grid::SpreadGrid& g = *w.FastSpread;
        // One list for each row with the 18 columns in order. A unit row leaves column 7 empty,
        // since its valuation goes into the total and not into a cell, and an owner's shares stay
        // "50,0000" as sent, not reformatted.
        const QStringList rows[] = {
            {"F2012345", "Melavegur ‘3’", "0101 “a”", "0101 Íbúð – €", "148,2", "m²", "48.500.000", "52.300.000", "",
             "", "", "", "", "", "F", "2012345", "4011234", "7"},
            {"", "Melavegur „3“", "01-0101", "Íbúð — ný", "120,5", "m²", "", "52.300.000", "", "", "", "", "",
             "2012345", "A", "2012345", "4011234", ""},
            {"N7", "Geymsla •", "", "Í kjallara ™", "12,5", "", "", "", "", "", "", "", "", "", "N", "2012345", "",
             ""},
            {"010130-2989", odd, "001", "", "50,0000", "", "01.03.2019", "12.03.2019", "21", "Tilv…", "Œ",
             "50,0000", "21", "2012345", "E", "E", "", ""},
        };
        QCOMPARE(g.MaxRows(), 5);
        for (int r = 1; r <= 4; ++r) {
            QStringList shown;
            // Goes up to the grid's own column count, so an added or removed column makes the
            // lists differ in length and fails the comparison.
            for (int c = 1; c <= g.MaxCols(); ++c)
                shown << g.GetText(c, r);
            QCOMPARE(shown, rows[r - 1]);
        }
        QCOMPARE(w.labHeiti->text(), QStringLiteral("Melavegur ‘3’"));
    }

    // A valuation unit opened from tab 1 and deleted there: when its
    // window closes, tab 1 is read again for the current parcel.
    void unitWindowRefreshesTab1()
    {
        WindowFixture fx(records516() + units519() + on(core::AthugaRettindiNotanda).status(0) +
                         on(328, QStringLiteral("100345")).row(unit328({{1, QStringLiteral("2012346")}})));
        frmTengi& w = open();
        // forms::open() finds a window by its key, so the opener of the unit window must be
        // registered before the call below.
        properties::registerValuationUnitWindow();
        // The deletion window is not the subject here: its opening is recorded.
        QStringList deletions;
        forms::setOpener(forms::keys::frmEydaFast, [&deletions](properties::EydingMatseininga e) {
            deletions << e.txtPFnum + u'|' + e.txtMLandnrTag;
        });
        // The chosen parcel is set by hand, since this test does not come through the windows that
        // would choose it. It matches the parcel number expected in the refresh.
        records::gValinLandeign.Landnr = QStringLiteral("100345");
        forms::open(forms::keys::FastMynd, valuation::NyMatseining{.fpMMhl = QStringLiteral("01"),
                                                                   .LandnrCaption = QStringLiteral("L100345"),
                                                                   .LandnrTag = QStringLiteral("100345"),
                                                                   .FnrTexti = QStringLiteral("2012345"),
                                                                   .Tag = QStringLiteral("Yfirlit")});
        properties::FastMynd& unit = *forms::loadedInstance<properties::FastMynd>();
        // Puts the unit window into its change mode before the delete button is clicked.
        unit.breytingarhamur();
        // The answer has to be queued before the click, because the question appears during the
        // click and waits for it.
        fx.answerer.pushClick(QStringLiteral("&Já"));
        click(unit.DelFasteCMD);
        QCOMPARE(deletions, QStringList{QStringLiteral("2012345|100345")});
        fx.server.clearReceived();
        forms::unloadWindow(&unit);
        // Closing the unit window is the one thing done since the list was cleared, so request 328
        // comes from the closing and not from the deletion itself.
        fx.expectSent({{328, QStringLiteral("100345")}});
        // The units grid is filled although tab 0 is still in front; the test never changes the
        // tab.
        QCOMPARE(w.sprFaste->GetText(1, 1), QStringLiteral("2012346"));
    }

    // The window keeps its smallest size; the confirm button needs the
    // working database.
    void sizeAndRights()
    {
        // Both sides lie below the smallest size and are raised, each to its own limit. The next
        // line lies above both and comes back unchanged. Sizes are in twips.
        QCOMPARE(frmTengi::Form_Resize({10000, 5000}), QSize(16290, 7185));
        QCOMPARE(frmTengi::Form_Resize({17000, 8000}), QSize(17000, 8000));
        WindowFixture fx(records516() + units519() + on(core::AthugaRettindiNotanda).status(1));
        frmTengi& w = open();
        w.resize(forms::twipsToPixelsX(10000, &w), forms::twipsToPixelsY(5000, &w));
        // The size goes from twips to whole pixels and back, so it cannot match exactly. At 96
        // dots per inch a pixel is 15 twips, which makes the tolerance just under two pixels.
        QVERIFY(qAbs(forms::pixelsToTwipsX(w.width(), &w) - 16290) < 30);
        QVERIFY(qAbs(forms::pixelsToTwipsY(w.height(), &w) - 7185) < 30);
        // The server grants the right and this flag is on, so the refusal below can come only from
        // gVirkurGrunnur being 0.
        core::gbStadfestaMannvirki = true;
        core::gVirkurGrunnur = 0;
        // Queued first, because the message waits for its button inside butStadfestingClick().
        fx.answerer.pushClick(Ok);
        w.butStadfestingClick();
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().constFirst().text, QStringLiteral("Ekki næg réttindi"));
        QCOMPARE(fx.answerer.shown().constFirst().buttons.size(), 1);

        // "Til &baka" closes the link panel first, then the window.
        w.panTengi->show();
        click(w.Command1);
        // The first click closes just the panel and the window stays loaded. The second click
        // unloads the window, so "w" must not be used after it.
        QVERIFY(!w.panTengi->isVisible());
        QVERIFY(forms::isLoaded(&w));
        click(w.Command1);
        QVERIFY(!forms::loadedInstance<frmTengi>());
    }

    // The road through the real menus: the working database of L100345,
    // the hub's "S&kráning", and the three tabs with the sample's data.
    void sampleRoad_data()
    {
        QTest::addColumn<QString>("landnr");
        QTest::newRow("Melavegur 3") << QStringLiteral("100345");
        QTest::newRow("Hagamelur 50") << QStringLiteral("100390");
    }
    void sampleRoad()
    {
        QFETCH(QString, landnr);
        // No scripted answers here: the client starts with the sample world and allAnswered()
        // checks at the end that no request was left without an answer.
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        // Gives a null pointer when the window did not open, so the check after it has to come
        // before any use.
        frmTengi* w = openConnectionRecords(client, landnr);
        QVERIFY(w);
        if (landnr == u"100390") {
            // The parcel whose work is confirmed: one record, its unit.
            QCOMPARE(w->windowTitle(), QStringLiteral("Yfirlit - tengifærslur,Hagamelur 50"));
            QCOMPARE(w->sprStengi->MaxRows(), 2);
            QCOMPARE(w->sprStengi->GetText(6, 1), QStringLiteral("2012391"));
            QCOMPARE(w->sprBrein->GetText(2, 1), QStringLiteral("01-0101"));
            QVERIFY(w->butStadfesting->isVisibleTo(w));
            QVERIFY(client.allAnswered());
            return;
        }
        QCOMPARE(w->windowTitle(), QStringLiteral("Yfirlit - tengifærslur,Melavegur 3"));
        QCOMPARE(w->sprStengi->GetText(6, 3), QStringLiteral("2012350"));
        QCOMPARE(w->sprBrein->GetText(5, 2), QStringLiteral("Geymsla"));
        QVERIFY(w->butStadfesting->isVisibleTo(w));
        saveScreenshot(*client.mat, QStringLiteral("frmTengi-records.png"));
        w->tabLod->setCurrentIndex(1);
        // The sample parcel's third unit; its code 4 shows as the matching entry of the combo
        // list, as in valuationUnits().
        QCOMPARE(w->sprFaste->GetText(1, 3), QStringLiteral("2012350"));
        QCOMPARE(w->sprFaste->GetText(17, 3), QStringLiteral("4: Bílskúr/skúr"));
        saveScreenshot(*client.mat, QStringLiteral("frmTengi-units.png"));
        // The owners' columns show whole: the window grows for them as far
        // as the main window lets it, here as far as it needs.
        client.mat->resize(1900, client.mat->height());
        // The window system may apply the new size later, so the test waits for it; the room for
        // the owners' columns depends on this width.
        QTRY_COMPARE(client.mat->width(), 1900);
        w->tabLod->setCurrentIndex(2);
        QCOMPARE(w->FastSpread->GetText(eNumer, 1), QStringLiteral("F2012345"));
        QCOMPARE(w->FjFastTxt->text(), QStringLiteral("2"));
        // A scroll bar with maximum 0 has nowhere to go, which means the columns fit. The check
        // after it makes sure the window did not grow out of the main window's area to get there.
        QTRY_COMPARE(w->FastSpread->horizontalScrollBar()->maximum(), 0);
        QVERIFY(forms::subWindowOf(w)->geometry().right() < client.mat->mdiArea->viewport()->width());
        // Row 1 is a property row: no owner action on it.
        QVERIFY(!w->cmdEndursaekja->isVisibleTo(w));
        const QImage image = client.mat->grab().toImage();
        saveScreenshot(*client.mat, QStringLiteral("frmTengi-owners.png"));
        // A picture that is blank or nearly so has few colours, so this catches a window that was
        // never painted.
        QVERIFY(colourCount(image, 8) >= 8);
        QVERIFY(client.allAnswered());
    }

    // The road of a shared unit: Melavegur 3's records through the real
    // menus, "Teng&ja" on the garage, flat 01-0101 added, equal shares
    // confirmed, and the records shown anew with the panel closed.
    void linkRoad()
    {
        SampleClient client;
        QVERIFY(client.start());
        // Key presses with Alt reach a button's shortcut only in an active window, so the main
        // window is shown and waited for before any key is sent.
        client.mat->show();
        QApplication::setActiveWindow(&*client.mat);
        QVERIFY(QTest::qWaitForWindowActive(&*client.mat));
        frmTengi* w = openConnectionRecords(client, QStringLiteral("100345"));
        QVERIFY(w);
        QCOMPARE(w->tabLod->tabText(w->tabLod->currentIndex()), QStringLiteral("Tengif&ærslur"));
        QVERIFY(w->butTengja->isVisibleTo(w));
        QCOMPARE(w->butTengja->text(), QStringLiteral("Teng&ja"));
        // Each Alt+letter of the window does one thing, none of them the
        // main window's menus'.
        QCOMPARE(mnemonicCollisions(*w, menuTitles(*client.mat->menuBar())), QStringList());
        // Pressed at once, it links the record the list starts on, whose
        // units are shown.
        QApplication::setActiveWindow(&*client.mat);
        QVERIFY(QTest::qWaitForWindowActive(&*client.mat));
        w->sprStengi->setFocus();
        QTest::keyClick(w->sprStengi, Qt::Key_J, Qt::AltModifier);
        QTRY_VERIFY(w->panTengi->isVisible());
        // Nothing has been clicked in the list yet, so the panel must take row 1.
        QCOMPARE(w->panTengi->txtSameign->text(), w->sprStengi->GetText(1, 1).trimmed());
        click(w->panTengi->Command2);
        QTRY_VERIFY(!w->panTengi->isVisible());
        // This helper counts rows from 0, so 2 is the third record, the garage, whose place
        // 02-0101 is expected in the panel.
        click(w->sprStengi, 2);
        // Its letter presses it, from the records the user chose in.
        QSignalSpy pressed(w->butTengja, &QAbstractButton::clicked);
        QTest::keyClick(w->sprStengi, Qt::Key_J, Qt::AltModifier);
        // Waits for the signal and wants exactly one, so a letter shared with another control,
        // which would merely move the focus, fails here.
        QTRY_COMPARE(pressed.size(), 1);
        properties::LinkPanel& p = *w->panTengi;
        QTRY_VERIFY(p.isVisible());
        QCOMPARE(p.txtSameign->text(), QStringLiteral("02-0101"));
        // Double-clicking the first record while the panel is open adds it to the units to be
        // linked; column 3 of that grid holds its property number.
        doubleClick(w->sprStengi, 0, 0);
        QCOMPARE(p.sprSaman->GetText(3, 1), QStringLiteral("2012345"));
        // Clicks near the left edge, where the round mark is. The middle of a wide radio button
        // can lie beyond its text, where a click does nothing.
        QTest::mouseClick(p.optAdferd[0], Qt::LeftButton, {}, QPoint(6, p.optAdferd[0]->height() / 2));
        const QImage image = client.mat->grab().toImage();
        saveScreenshot(*client.mat, QStringLiteral("frmTengi-link.png"));
        QVERIFY(colourCount(image, 8) >= 8);
        // Confirming closes the panel and reads the records again, so the row checked below comes
        // from the list shown anew.
        click(p.Command3);
        QTRY_VERIFY(!p.isVisible());
        QCOMPARE(w->sprStengi->GetText(6, 3), QStringLiteral("2012350"));
        QVERIFY(client.allAnswered());
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc file has to be included
// after the class because a Q_OBJECT class defined in a .cpp file has no header for moc to
// process.
QTEST_MAIN(TestFrmTengi)
#include "tst_frmtengi.moc"
