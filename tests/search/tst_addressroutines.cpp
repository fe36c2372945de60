/*
 * Runs the address routines against a scripted server and checks what they send, which message
 * boxes they show and what they leave in the grid and in shared state. A test first scripts the
 * replies in a WindowFixture, then sets the globals the routine reads, calls it, and compares the
 * requests with the expected texts. Boxes come up while the routine runs, so the clicks that
 * answer them are pushed before the call, in the order the boxes appear. The user number, the
 * development flag, the last point and the request status are globals, so a test sets those its
 * result depends on.
 */
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "core/user.h"
#include "parcels/actioncodes.h"
#include "parcels/frmStofn2grids.h"
#include "parcels/requests.h"
#include "search/addressroutines.h"
#include "search/clsHnit.h"
#include "search/requests.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"

#include <QTest>

using namespace search;

namespace {

// A coordinate grid as the parcel editor has it, with one point in row 1.
struct PointGrid {
    grid::SpreadGrid grid{1, 6};
    // Puts the given point in row 1. The type is picked as a list index in the current cell, not
    // written as text, so row and column are selected before it is set.
    PointGrid(const QString& stadnr, const QString& x, const QString& y, int tegund, const QString& note)
    {
        parcels::setUpHnit(grid);
        grid.SetText(HnitStadnr, 1, stadnr);
        grid.SetText(HnitX, 1, x);
        grid.SetText(HnitY, 1, y);
        grid.setRow(1);
        grid.setCol(HnitTegund);
        grid.setTypeComboBoxCurSel(tegund);
        grid.SetText(HnitAthugasemd, 1, note);
    }
};

// The read scripted in pointsOf spells out this same number, so the two must change together.
const QString Heinum = QStringLiteral("4011234");

// Scripts a successful read of the coordinate sets of that name number. Each row is set number, x,
// y, type and note, as in "88;356000.5;401000.2;2;inngangur".
ServerScript pointsOf(const QStringList& rows)
{
    ServerScript s = on(SaekjaHnit, QStringLiteral("4011234;")).status(0);
    for (const QString& r : rows)
        s.row(r);
    return s;
}

} // namespace

class TestAddressRoutines : public QObject {
    Q_OBJECT
private slots:
    void storePoint_data()
    {
        QTest::addColumn<QString>("heinum");
        QTest::addColumn<QString>("stadnr");
        QTest::addColumn<bool>("development");
        QTest::addColumn<QStringList>("sent"); // "number text"
        QTest::addColumn<QString>("rowOneId"); // column 1 of row 1 afterwards

        // The fields are set number, name number, x, y, type, note and user number. The grid's
        // note "a;b;c" is expected as "a b,c", the first semicolon turned into a blank and the
        // second into a comma, because a semicolon inside the note would shift the fields after
        // it.
        const QString store = QStringLiteral("413 %1;4011234;356000.5;401000.2;2;a b,c;312;;");
        const QString reread = QStringLiteral("414 4011234;");
        // An empty set number goes out as 0. The server picks the real one, so the grid is read
        // again and row 1 then shows 88 from the scripted reply.
        QTest::newRow("new set is read back")
            << Heinum << QString() << false << QStringList{store.arg(0), reread} << "88";
        QTest::newRow("existing set is not read back")
            << Heinum << "57" << false << QStringList{store.arg(57)} << "57";
        QTest::newRow("name number 0 sends nothing") << "0" << QString() << false << QStringList{} << "";
        // The development server stores nothing, but the grid is still read.
        QTest::newRow("development server") << Heinum << QString() << true << QStringList{reread} << "88";
    }

    void storePoint()
    {
        QFETCH(QString, heinum);
        QFETCH(QString, stadnr);
        QFETCH(bool, development);
        QFETCH(QStringList, sent);
        QFETCH(QString, rowOneId);

        // Both replies are scripted for every data row, even those that send less; the comparison
        // of request lines tells which were asked for.
        WindowFixture fx(on(VistaHnit).status(0) +
                         pointsOf({QStringLiteral("88;356000.5;401000.2;2;a b,c")}));
        core::gNotandanumer = 312;
        // Set from the data in each run, so the flag of one row does not carry over to the next.
        core::gbThrounarvel = development;
        PointGrid g(stadnr, QStringLiteral("356000.5"), QStringLiteral("401000.2"), 2,
                    QStringLiteral("a;b;c"));
        SkraHnit(heinum, g.grid, 1);
        QCOMPARE(fx.server.requestLines(), sent);
        // An empty expectation means that the set number put into the grid is still there.
        QCOMPARE(g.grid.GetText(HnitStadnr, 1), rowOneId.isEmpty() ? stadnr : rowOneId);
        QCOMPARE(fx.answerer.shown().size(), 0);
        // The point is remembered on the development server too, although no store is sent there.
        if (heinum != QLatin1String("0"))
            QCOMPARE(gSidastiPunktur.xHnit, QStringLiteral("356000.5"));
    }

    // A point with x but no y is refused with one box: nothing is sent, and the last point keeps
    // both values set here beforehand.
    void pointWithoutY()
    {
        WindowFixture fx;
        gSidastiPunktur.xHnit = QStringLiteral("1.0");
        gSidastiPunktur.yHnit = QStringLiteral("2.0");
        PointGrid g(QString(), QStringLiteral("356000.5"), QString(), 1, QString());
        fx.answerer.pushClick(Ok);
        SkraHnit(Heinum, g.grid, 1);
        fx.expectSent({});
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Ekki búið að skrá hnit"));
        QCOMPARE(fx.answerer.shown().at(0).icon, 3);
        QCOMPARE(gSidastiPunktur.xHnit, QStringLiteral("1.0"));
        QCOMPARE(gSidastiPunktur.yHnit, QStringLiteral("2.0"));
    }

    // A failed store brings two boxes, first the request sender's and then the routine's own,
    // which holds just the error code left in the shared request status.
    void storeFails()
    {
        WindowFixture fx(on(VistaHnit).error(2291));
        fx.answerer.pushClick(Ok); // the request sender's own report
        fx.answerer.pushClick(Ok);
        PointGrid g(QStringLiteral("57"), QStringLiteral("1.5"), QStringLiteral("2.5"), 0, QString());
        SkraHnit(Heinum, g.grid, 1);
        QCOMPARE(fx.answerer.shown().size(), 2);
        QCOMPARE(fx.answerer.shown().at(1).text, QString::fromLatin1(core::gBeidniStada.Villukodi));
        QCOMPARE(fx.answerer.shown().at(1).icon, 4); // style 0
    }

    void readPoints_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("message"); // the routine's own box; empty: none
        QTest::addColumn<int>("gridRows");
        QTest::addColumn<QString>("type"); // column 4 of row 1

        QTest::newRow("two sets") << 0 << QStringList{"88;356000.5;401000.2;2;inngangur", "89;1.5;2.5;;"}
                                  << QString() << 2 << "Inngangur mannvirkis";
        QTest::newRow("empty type is 0")
            << 0 << QStringList{"89;1.5;2.5;;"} << QString() << 1 << "Óskilgreint";
        QTest::newRow("no rows leaves one empty row") << 0 << QStringList{} << QString() << 1 << "";
        // Only the routine's own box is left out for this code; the request sender still reports
        // it.
        QTest::newRow("1403 is silent") << 1403 << QStringList{} << QString() << 1 << "";
        // The text follows "Villa " and the error code, hence its leading blank.
        QTest::newRow("3114 no connection")
            << 3114 << QStringList{} << " næ ekki sambandi við oracle grunn " << 1 << "";
        QTest::newRow("other error") << 904 << QStringList{} << " við að sækja staðfang " << 1 << "";
    }

    void readPoints()
    {
        QFETCH(int, error);
        QFETCH(QStringList, rows);
        QFETCH(QString, message);
        QFETCH(int, gridRows);
        QFETCH(QString, type);

        ServerScript s = pointsOf(rows);
        // An error replaces the whole script, rows included; the failing cases have none.
        if (error)
            s = on(SaekjaHnit).error(error);
        WindowFixture fx(s);
        if (error)
            fx.answerer.pushClick(Ok); // the request sender's report of the code
        if (!message.isEmpty())
            fx.answerer.pushClick(Ok);
        // The grid starts with a filled row, so a read that failed to replace the old contents
        // would show in the checks below.
        PointGrid g(QStringLiteral("77"), QStringLiteral("9.5"), QStringLiteral("9.5"), 3,
                    QStringLiteral("old"));
        SaekjaStadfong(Heinum, g.grid);
        fx.expectSent({{414, "4011234;"}});
        // Code 3114 gives 1 + 1 = 2 boxes, 1403 gives 1 + 0 = 1, and a successful read gives none.
        QCOMPARE(fx.answerer.shown().size(), (error ? 1 : 0) + (message.isEmpty() ? 0 : 1));
        if (!message.isEmpty())
            QCOMPARE(fx.answerer.shown().last().text,
                     QStringLiteral("Villa ") + QString::fromLatin1(core::gBeidniStada.Villukodi) + message);
        QCOMPARE(g.grid.MaxRows(), gridRows);
        QCOMPARE(g.grid.GetText(HnitTegund, 1), type);
        if (rows.isEmpty()) {
            // Whatever the grid held before is gone.
            QCOMPARE(g.grid.GetText(HnitStadnr, 1), QString());
            QCOMPARE(g.grid.GetText(HnitAthugasemd, 1), QString());
            return;
        }
        // Set 89 is last in both cases that have rows: row 2 after two sets, row 1 when it comes
        // alone.
        QCOMPARE(g.grid.GetText(HnitStadnr, gridRows), QStringLiteral("89"));
        // The server's decimal point becomes a comma in the grid, while the last point below keeps
        // the text as sent.
        QCOMPARE(g.grid.GetText(HnitX, gridRows), QStringLiteral("1,5"));
        // The last point is taken from the first row of the reply, not the final one: with two
        // sets it is 356000.5, not 1.5.
        QCOMPARE(gSidastiPunktur.xHnit, rows.first().section(u';', 1, 1));
    }

    // The action code is added to the caller's text with its own semicolon: "100345;*;" and 305 go
    // out as "100345;*;305;". Status 0 returns true without a box; status 1 returns false and
    // shows the server's message.
    void actionCode()
    {
        WindowFixture fx(on(parcels::VistaAdgerdarkoda, QStringLiteral("100345;*;305;")).status(0) +
                         on(parcels::VistaAdgerdarkoda, QStringLiteral("100346;*;304;"))
                             .status(1)
                             .message(QStringLiteral("Landnúmer læst")));
        QVERIFY(parcels::SkraAdgerd(QStringLiteral("100345;*;"), parcels::AdgerdStadfestTilSyslumanns));
        fx.answerer.pushClick(Ok);
        QVERIFY(!parcels::SkraAdgerd(QStringLiteral("100346;*;"), parcels::AdgerdIVinnslu));
        fx.expectSent({{722, "100345;*;305;"}, {722, "100346;*;304;"}});
        QCOMPARE(fx.server.received().at(0).batch, 0);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Landnúmer læst"));
        QCOMPARE(fx.answerer.shown().at(0).icon, 1);
    }

    void districtAndMunicipality()
    {
        // Only the first field of the district reply counts, without its blanks: " 12 ;x" gives
        // "12".
        WindowFixture fx(on(LesaHverfisnumer, QStringLiteral("000001;")).row(QStringLiteral(" 12 ;x")) +
                         on(LesaHverfisnumer, QStringLiteral("000002;")).status(1) +
                         on(LesaSveitarfelagsnumer, QStringLiteral("12;")).row(QStringLiteral("0000")) +
                         on(LesaSveitarfelagsnumer, QStringLiteral("13;")).status(1));
        QCOMPARE(SaekjaHverfisnumer(QStringLiteral("000001")), QStringLiteral("12"));
        QCOMPARE(SaekjaSveitarfelagsnumer(QStringLiteral("12")), QStringLiteral("0000"));
        fx.answerer.pushClick(Ok);
        fx.answerer.pushClick(Ok);
        // A refused lookup shows its box and returns "0" rather than an empty text.
        QCOMPARE(SaekjaHverfisnumer(QStringLiteral("000002")), QStringLiteral("0"));
        QCOMPARE(SaekjaSveitarfelagsnumer(QStringLiteral("13")), QStringLiteral("0"));
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Villa fékk ekki hverfisnúmer"));
        QCOMPARE(fx.answerer.shown().at(1).text, QStringLiteral("Villa fékk ekki sveitarfélagsnúmer"));
    }

    // The identifier requests pass the caller's text unchanged; the coordinate
    // set delete sends nothing on the development server and says it failed.
    void identifiersAndDeletes()
    {
        WindowFixture fx(on(VistaStadgreini).status(0) + on(FjarlaegjaStadgreini).status(1) +
                         on(FjarlaegjaHnitasetningu, QStringLiteral("88;")).status(0));
        SkraStadgreini(QStringLiteral("a;;4011234;100345;5;3;;;;;;;"));
        fx.answerer.pushClick(Ok);
        EydaStadgreini(QStringLiteral("4011234"));
        QVERIFY(EydaHnitasetningu(QStringLiteral("88")));
        // Switched on only after the first delete has gone through, so the same call now fails and
        // request 859 appears just once in the list below.
        core::gbThrounarvel = true;
        fx.answerer.pushClick(Ok);
        QVERIFY(!EydaHnitasetningu(QStringLiteral("88")));
        fx.expectSent({{836, "a;;4011234;100345;5;3;;;;;;;"}, {837, "4011234"}, {859, "88;"}});
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Ekki tókst að eyða staðgreini"));
        QCOMPARE(fx.answerer.shown().at(1).text, QStringLiteral("Villa gat ekki eytt hnitasetningu "));
    }
};

QTEST_MAIN(TestAddressRoutines)
#include "tst_addressroutines.moc"
