/*
 * Checks the functions that ask the server about a parcel: who holds it, how many assets it has
 * and whether the deed book confirms it. The status tests feed one scripted row at a time to
 * AthugaStoduLodar, which can tell the user in a box, and to AthugaStoduLodar2, which hands the
 * text back in a string, and compare their results with and without the origin option. User
 * numbers in a row are turned into names by a second request, 291, so the script holds those
 * answers too. The two smaller functions are tested on a plain server connection.
 */
#include "records/parcelstatus.h"
#include "support/dialoganswerer.h"
#include "support/serverfixture.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"

#include <QDialog>
#include <QTest>

using namespace records;

namespace {

// The user names the server gives for the numbers the status rows carry.
const QString UserNames = QStringLiteral("request 291 any\n  row Óþekktur\n"
                                         "request 291 match ^105;\n  row Jón\n"
                                         "request 291 match ^210;\n  row Gunna\n"
                                         "request 291 match ^330;\n  row Sigga\n");

} // namespace

class TestParcelStatus : public QObject {
    Q_OBJECT
private slots:
    void stateTable_data()
    {
        // Fields of a row as the results show them: holder or code, one that is not looked at
        // here, state letter, origin user, registrar. In "0;x;L;210;330;" the origin is 210,
        // Gunna, and the registrar 330, Sigga.
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("plain");      // result without the option
        QTest::addColumn<int>("withOrigin"); // result with the option
        QTest::addColumn<int>("second");     // AthugaStoduLodar2 with the option
        QTest::addColumn<QString>("text");

        const QString holds = QStringLiteral("Notandi Jón er með lóðina í vinngrunn");
        // A holder above 0 is the plain result, 105. With the option both functions give the
        // origin 210 instead, while the text still names the holder, Jón.
        QTest::newRow("held by a user") << "105;x;W;210;0;" << 105 << 210 << 210 << holds;
        QTest::newRow("B, nobody holds it")
            << "0;x;B;210;0;" << -1 << -1 << -1 << "Lóð afhent VKR, uppruni Gunna";
        // The codes -1 to -4 choose the text by themselves and give -1 even with the option.
        // Compare state A with holder 0 below, where the option gives 210.
        QTest::newRow("-1 land information")
            << "-1;x;A;210;0;" << -1 << -1 << -1 << "Lóð afhent VKR (landupplýsingadeild), uppruni Gunna";
        QTest::newRow("-2 fire valuation")
            << "-2;x;B;210;0;" << -1 << -1 << -1 << "Lóð afhent VKR (Brunabótamat), uppruni Gunna";
        QTest::newRow("-3 property valuation")
            << "-3;x;B;210;0;" << -1 << -1 << -1 << "Lóð afhent VKR (Fasteignamat), uppruni Gunna";
        QTest::newRow("-4 storage") << "-4;x;F;210;0;" << -1 << -1 << -1
                                    << "Lóð afhent VKR (í geymslu), uppruni Gunna";
        // A negative number outside -1 to -4 is handled like a holder's number and returned as it
        // is. Number -5 has no name of its own in the script, so the `any` answer supplies
        // "Óþekktur".
        QTest::newRow("B with another code")
            << "-5;x;B;210;0;" << -5 << 210 << -5 << "Notandi Óþekktur er með lóðina í vinngrunn";
        // From here on the two functions part: with the option AthugaStoduLodar gives the origin
        // 210, but AthugaStoduLodar2 keeps its plain result.
        QTest::newRow("A handed to the agency")
            << "0;x;A;210;0;" << -1 << 210 << -1 << "Lóð afhent VKR, uppruni Gunna";
        QTest::newRow("F handed for deed registration")
            << "0;x;F;210;0;" << -1 << 210 << -1 << "Lóð afhent til þinglýsingar, uppruni Gunna";
        // A registrar's number takes the place of -1 as the result and his name replaces the
        // origin in the text. With 0 in that field, as in the next row, both fall back.
        QTest::newRow("L locked by a registrar")
            << "0;x;L;210;330;" << 330 << 210 << 330 << "Lóð læst til þinglýsingar, þinglýsingarstjóri Sigga";
        QTest::newRow("L locked, no registrar")
            << "0;x;L;210;0;" << -1 << 210 << -1 << "Lóð læst til þinglýsingar, uppruni Gunna";
        QTest::newRow("X rejected by the registrar")
            << "0;x;X;210;0;" << -1 << 210 << -1
            << "Breytingum frávísað af þinglýsingarstjóra, uppruni Gunna";
        QTest::newRow("D handed for deletion")
            << "0;x;D;210;0;" << -1 << 210 << -1 << "Lóð afhent til eyðingar, uppruni Gunna";
        QTest::newRow("H rejected by the agency")
            << "0;x;H;210;0;" << -1 << 210 << -1 << "Breytingum frávísað af VKR, uppruni Gunna";
        QTest::newRow("any other state")
            << "0;x;Q;210;0;" << -1 << 210 << -1 << "Lóð í vinngrunni, staða Q upppruni Gunna";
        QTest::newRow("lower-case letter is another state")
            << "0;x;b;210;0;" << -1 << 210 << -1 << "Lóð í vinngrunni, staða b upppruni Gunna";
    }

    void stateTable()
    {
        QFETCH(QString, row);
        QFETCH(int, plain);
        QFETCH(int, withOrigin);
        QFETCH(int, second);
        QFETCH(QString, text);
        // arg() applies to the second literal alone, so the row is put into the answer for request
        // 520 and the user names stay as written.
        WindowFixture fx(UserNames + QStringLiteral("request 520 \"123456;\"\n  row %1\n").arg(row));

        // Without telling: no box.
        QCOMPARE(AthugaStoduLodar(QStringLiteral("123456"), 0), plain);
        QCOMPARE(fx.answerer.shown().size(), 0);

        // One answer is queued for each box: -1 as the second argument asks for the box, 0 above
        // does not.
        fx.answerer.pushClick(Ok);
        QCOMPARE(AthugaStoduLodar(QStringLiteral("123456"), -1), plain);
        fx.answerer.pushClick(Ok);
        QCOMPARE(AthugaStoduLodar(QStringLiteral("123456"), -1, true), withOrigin);
        QCOMPARE(fx.answerer.shown().size(), 2);
        QCOMPARE(fx.answerer.shown().at(0).text, text);
        QCOMPARE(fx.answerer.shown().at(1).text, text);
        QCOMPARE(fx.answerer.shown().at(0).buttons, QStringList{Ok});

        // Starts with other text to prove that the call replaces the string and does not add to
        // it.
        QString stada = QStringLiteral("fyrra");
        QCOMPARE(AthugaStoduLodar2(QStringLiteral("123456"), stada), plain);
        // The string is the text, a semicolon and the state letter; section 2 of "105;x;W;210;0;"
        // is "W".
        QCOMPARE(stada, text + QLatin1Char(';') + row.section(QLatin1Char(';'), 2, 2));
        QCOMPARE(AthugaStoduLodar2(QStringLiteral("123456"), stada, true), second);
        // Still the two boxes from before: AthugaStoduLodar2 reports through the string only.
        QCOMPARE(fx.answerer.shown().size(), 2);

        // Only the first line is compared, because the name requests follow the status request.
        const QStringList sent = fx.server.requestLines();
        QCOMPARE(sent.first(), QStringLiteral("520 123456;"));
        QCOMPARE(fx.server.received().first().batch, 1);
    }

    void blankOrRefused()
    {
        WindowFixture fx(QStringLiteral("request 520 any\n  error 100\n"));

        QString stada = QStringLiteral("óbreytt");
        // A blank number returns 0 at once, sends nothing and leaves the string untouched. The
        // empty request list has to be checked before the calls below, which do send.
        QCOMPARE(AthugaStoduLodar(QStringLiteral("   "), -1), 0);
        QCOMPARE(AthugaStoduLodar2(QStringLiteral(""), stada, true), 0);
        QCOMPARE(stada, QStringLiteral("óbreytt"));
        QVERIFY(fx.server.requestLines().isEmpty());

        QCOMPARE(AthugaStoduLodar(QStringLiteral("123456"), -1, true), 0);
        QCOMPARE(AthugaStoduLodar2(QStringLiteral("123456"), stada), 0);
        // After a refused request the text and the letter are both empty, so only the semicolon
        // between them remains. No box appears either, though telling was asked for.
        QCOMPARE(stada, QStringLiteral(";"));
        QCOMPARE(fx.answerer.shown().size(), 0);
    }

    // A user number that does not fit the result is reported, never taken
    // as another user's number.
    void userNumberOutOfRange()
    {
        WindowFixture fx(UserNames + QStringLiteral("request 520 any\n  row 70000;x;W;210;0;\n"));
        fx.answerer.push([](QDialog& d) { d.accept(); });
        // The result is 0, the same as for a blank or refused parcel; only the box, which names
        // 70000, tells the cases apart.
        QCOMPARE(AthugaStoduLodar(QStringLiteral("123456"), -1), 0);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).form, QStringLiteral("villubox"));
        QVERIFY(fx.answerer.shown().at(0).text.contains(QStringLiteral("70000")));
    }

    void assetCount_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        // The first two fields are joined with a bar. A refusal and an answer without a row both
        // count as none of either kind, "0|0".
        QTest::newRow("counts") << "row 2;1;"
                                << "2|1";
        QTest::newRow("refused") << "error 100"
                                 << "0|0";
        QTest::newRow("no row") << "status 0"
                                << "0|0";
    }

    void assetCount()
    {
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        // This test shows no window and queues no dialog answers, so the server and an open client
        // connection are enough.
        ServerFixture fx;
        QVERIFY(fx.client.isOpen());
        QVERIFY(fx.server.script(answerTo(462, answer)));
        QCOMPARE(FaFjoldaEigna(QStringLiteral("123456")), expected);
        QCOMPARE(fx.server.requestLines(), QStringList{QStringLiteral("462 123456;")});
    }

    void deedBook_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("expected");
        // The answer is carried by the status, not by a row: error 9999 is the confirmation and
        // gives 1, while the normal status 0 means not confirmed. Another error gives -1, so a
        // caller must not treat the result as a plain yes or no.
        QTest::newRow("confirmed") << "error 9999" << 1;
        QTest::newRow("not confirmed") << "status 0" << 0;
        QTest::newRow("other answer") << "error 100" << -1;
    }

    void deedBook()
    {
        QFETCH(QString, answer);
        QFETCH(int, expected);
        ServerFixture fx;
        QVERIFY(fx.client.isOpen());
        QVERIFY(fx.server.script(answerTo(118, answer)));
        QCOMPARE(AthugaThinglysingu(QStringLiteral("123456")), expected);
        QCOMPARE(fx.server.requestLines(), QStringList{QStringLiteral("118 123456;")});
    }
};

QTEST_MAIN(TestParcelStatus)
#include "tst_parcelstatus.moc"
