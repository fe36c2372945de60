/*
 * Checks the three routines that deal with a land number's pending actions: listing them with a
 * warning or a question, looking for one action code, and removing a code. Each test scripts the
 * server's reply, queues a button click if a box is expected, calls the routine, then compares its
 * result, the requests sent and the box shown. A reply row has the form text;part;code, where part
 * "*" stands for the whole parcel. The scripted rows come back whatever text is sent, so the
 * filtering by part and code seen here is done by the routines themselves.
 */
#include "parcelfixtures.h"
#include "parcels/actioncodes.h"
#include "parcels/requests.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"

#include <QTest>

using parcels::AthugaAdgerd;
using parcels::EydaAdgerd;
using parcels::SynaOklaradarAdgerdir;

namespace {

// Used both as the click to queue and as the expected button caption, so the mnemonic "&" has to
// be part of the text.
const QString Yes = QStringLiteral("&Já");
const QString No = QStringLiteral("&Nei");
const QString Heading = QStringLiteral("Eftirfarandi aðgerðir á eftir að framkvæma:\n");
const QString Finish = QStringLiteral("Vinsamlegast klárið þessar aðgerðir áður en lengra er haldið.");

ServerScript actions(const QStringList& rows, int stada = 0)
{
    return rowsUntilEnd(parcels::SaekjaOkladarAdgerdir, stada, rows);
}

} // namespace

class TestActionCodes : public QObject {
    Q_OBJECT
private slots:
    void pendingActions_data()
    {
        // The values streamed into each row below must follow this column order and these exact
        // types; string literals become QString only because the column says so.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("stada");
        QTest::addColumn<bool>("include");
        QTest::addColumn<bool>("blocking");
        QTest::addColumn<QString>("answer"); // empty: no box expected
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("stop");

        const QString inProgress = QStringLiteral("Vinna í gangi;*;304");
        const QString settlement = QStringLiteral("Uppgjör matshluta vantar;02;301");
        const QString confirmed = QStringLiteral("Staðfest til sýslumanns;*;305");
        const QString landInfo = QStringLiteral("Landupplýsingar vantar;*;306");
        const QString structures = QStringLiteral("Sent í mannvirkjaskrá;01;308");

        QTest::newRow("only 304, without work in progress")
            << QStringList{inProgress} << 0 << false << true << QString() << QString() << 0 << false;
        QTest::newRow("only 304, with work in progress") << QStringList{inProgress} << 0 << true << true << Ok
                                                         << Heading + "Vinna í gangi\n" + Finish << 3 << true;
        // Work in progress is included here, yet 308 still gives no box and no stop.
        QTest::newRow("308 never listed")
            << QStringList{structures} << 0 << true << true << QString() << QString() << 0 << false;
        // A part number is added to the line as " fyrir mhl 02", whereas the "*" rows get no
        // suffix. The 308 row drops out of the same reply.
        QTest::newRow("301 on part 02 stops")
            << QStringList{settlement, structures} << 0 << false << true << Ok
            << Heading + "Uppgjör matshluta vantar fyrir mhl 02\n" + Finish << 3 << true;
        // Confirmed already: what came before gives way, and the user is
        // asked instead of stopped; what comes after is still listed.
        QTest::newRow("305 asks, Yes goes on")
            << QStringList{settlement, confirmed, landInfo} << 0 << false << true << Yes
            << "Þetta landeignanúmer hefur þegar verið staðfest til sýslumanns\nLandupplýsingar "
               "vantar\nHalda áfram?"
            << 2 << false;
        // With 305 the box is a question even though blocking is true, so the stop comes from the
        // answer No and not from the flag.
        QTest::newRow("305 asks, No stops")
            << QStringList{confirmed} << 0 << false << true << No
            << "Þetta landeignanúmer hefur þegar verið staðfest til sýslumanns\nHalda áfram?" << 2 << true;
        // Including work in progress takes away the special handling of 305: it becomes an
        // ordinary line under the heading, and blocking stops with OK alone.
        QTest::newRow("305 listed with work in progress")
            << QStringList{confirmed} << 0 << true << true << Ok
            << Heading + "Staðfest til sýslumanns\n" + Finish << 3 << true;
        QTest::newRow("not blocking, No stops")
            << QStringList{landInfo} << 0 << false << false << No
            << Heading + "Landupplýsingar vantar\nHalda áfram?" << 2 << true;
        QTest::newRow("status 1 still read")
            << QStringList{landInfo} << 1 << false << false << Yes
            << Heading + "Landupplýsingar vantar\nHalda áfram?" << 2 << false;
        // Status 5 counts as a failure, unlike status 1 above: the 301 row would otherwise stop
        // the user, but no box appears and the result is false.
        QTest::newRow("request failed goes on")
            << QStringList{settlement} << 5 << false << true << QString() << QString() << 0 << false;
    }

    void pendingActions()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, stada);
        QFETCH(bool, include);
        QFETCH(bool, blocking);
        QFETCH(QString, answer);
        QFETCH(QString, text);
        QFETCH(int, icon);
        QFETCH(bool, stop);

        WindowFixture fx(actions(rows, stada));
        // Queued before the call, because the result already depends on the button pressed.
        if (!answer.isEmpty())
            fx.answerer.pushClick(answer);
        QCOMPARE(SynaOklaradarAdgerdir(QStringLiteral("100345;"), include, blocking), stop);
        fx.expectSent({{721, "100345;"}});
        if (answer.isEmpty()) {
            QCOMPARE(fx.answerer.shown().size(), 0);
            return;
        }
        QCOMPARE(fx.answerer.shown().size(), 1);
        const DialogAnswerer::Shown& box = fx.answerer.shown().at(0);
        QCOMPARE(box.title, QStringLiteral("Aðgerðir á landeign100345"));
        QCOMPARE(box.text, text);
        QCOMPARE(box.icon, icon);
        // The expected answer also tells the kind of box: OK alone for a stop, Yes and No for a
        // question. The parentheses keep the comma in the braces from splitting the macro's
        // arguments.
        QCOMPARE(box.buttons, answer == Ok ? QStringList{Ok} : (QStringList{Yes, No}));
    }

    void oneCode_data()
    {
        QTest::addColumn<QString>("texti");
        QTest::addColumn<bool>("tell");
        QTest::addColumn<QString>("listed"); // empty: nothing pending
        QTest::addColumn<bool>("pending");

        QTest::newRow("part 02 ignores * and part 03")
            << "100345;02;" << true << "Uppgjör matshluta vantar fyrir mhl 02\n"
            << true;
        QTest::newRow("the whole parcel lists every part")
            << "100345;" << true
            << "Uppgjör fyrir alla lóðina\nUppgjör matshluta vantar fyrir mhl 03\n"
               "Uppgjör matshluta vantar fyrir mhl 02\n"
            << true;
        QTest::newRow("part 04 has none") << "100345;04;" << true << QString() << false;
        // The 02 row still makes the result true; only the box is left out. That is why pending is
        // a column of its own and not derived from listed.
        QTest::newRow("told nothing") << "100345;02;" << false << QString() << true;
    }

    void oneCode()
    {
        QFETCH(QString, texti);
        QFETCH(bool, tell);
        QFETCH(QString, listed);
        QFETCH(bool, pending);

        // Four rows tell the filters apart: "*" and 03 count only when no part is asked for, and
        // 306 is dropped as another code. The last row has 0301, so part 02 is found only if the
        // code matches despite its leading zero.
        WindowFixture fx(
            actions({QStringLiteral("Uppgjör fyrir alla lóðina;*;301"),
                     QStringLiteral("Uppgjör matshluta vantar;03;301"), QStringLiteral("Annað;02;306"),
                     QStringLiteral("Uppgjör matshluta vantar;02;0301")}));
        if (!listed.isEmpty())
            fx.answerer.pushClick(Ok);
        QCOMPARE(AthugaAdgerd(texti, parcels::AdgerdUppgjor, tell), pending);
        fx.expectSent({{721, texti}});
        QCOMPARE(fx.answerer.shown().size(), listed.isEmpty() ? 0 : 1);
        if (listed.isEmpty())
            return;
        const DialogAnswerer::Shown& box = fx.answerer.shown().at(0);
        QCOMPARE(box.title, QStringLiteral("Aðgerðir á landeignanúmer 100345"));
        QCOMPARE(box.text, Heading + listed + Finish);
        QCOMPARE(box.icon, 3);
    }

    void oneCodeRequestFailed()
    {
        WindowFixture fx(actions({QStringLiteral("Uppgjör matshluta vantar;02;301")}, 3));
        // The row would match part 02 and code 301, but status 3 makes the result false, the same
        // as when nothing is pending. No click is queued, as no box is expected.
        QVERIFY(!AthugaAdgerd(QStringLiteral("100345;02;"), parcels::AdgerdUppgjor, true));
    }

    // Removed: the code goes after the caller's text. Refused: the server's
    // own word, with the stop icon.
    void removeCode()
    {
        // Each reply is tied to its full text, so the code must be appended as "305;" or "301;" to
        // match. Status 1 is a refusal for this request, though the list request still reads its
        // rows with it.
        WindowFixture fx(on(parcels::FjarlaegjaAdgerdarkoda, QStringLiteral("100345;*;305;")).status(0) +
                         on(parcels::FjarlaegjaAdgerdarkoda, QStringLiteral("100345;02;301;"))
                             .status(1)
                             .message(QStringLiteral("Aðgerðarkóði fannst ekki")));
        QVERIFY(EydaAdgerd(QStringLiteral("100345;*;"), parcels::AdgerdStadfestTilSyslumanns));
        QCOMPARE(fx.answerer.shown().size(), 0);

        fx.answerer.pushClick(Ok);
        QVERIFY(!EydaAdgerd(QStringLiteral("100345;02;"), parcels::AdgerdUppgjor));
        fx.expectSent({{723, "100345;*;305;"}, {723, "100345;02;301;"}});
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Aðgerðarkóði fannst ekki"));
        QCOMPARE(fx.answerer.shown().at(0).icon, 1);
        QCOMPARE(fx.answerer.shown().at(0).buttons, QStringList{Ok});
    }
};

// Q_OBJECT is used in a class defined in this source file, so the generated moc code has to be
// included after the class for the test to link.
QTEST_MAIN(TestActionCodes)
#include "tst_actioncodes.moc"
