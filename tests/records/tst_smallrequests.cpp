/*
 * Runs small request routines against a scripted server and checks both sides of the exchange:
 * what the routine returns and what the server received. A test hands WindowFixture a scenario
 * text, calls the routine, then compares the result with the logged request lines, the boxes shown
 * and, in places, the status line. Within a scenario, "then" separates the replies to successive
 * requests of one number, so the order of calls matters. Clicks for expected boxes are queued
 * before the call that raises them, and globals such as gNotandanumer are also set before it.
 */
#include "core/mainlink.h"
#include "core/transactions.h"
#include "core/user.h"
#include "records/feedecisionpanel.h"
#include "records/smallrequests.h"
#include "support/dialoganswerer.h"
#include "support/serverfixture.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace core;
using namespace records;

namespace {

// A fee frame that shows an earlier decision, so that a load that should
// leave it alone shows up.
struct FeeForm {
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    // Member initialisers run in declaration order, so form must stay above this line and the
    // three shortcut pointers below it; moving them would read a pointer that is not yet set.
    FeeDecisionPanel* frGjaldtaka = new FeeDecisionPanel(form.get(), QStringLiteral("Gjaldtaka"));
    QRadioButton* opGjald0 = frGjaldtaka->opGjald[0];
    QRadioButton* opGjald1 = frGjaldtaka->opGjald[1];
    QLineEdit* txtSkyring = frGjaldtaka->txtSkyring;

    FeeForm()
    {
        // The "left as it was" rows of feeDecisionShown_data expect exactly this state: opGjald1
        // checked, opGjald0 not, and the text repeated there as "before". Change both places
        // together.
        opGjald1->setChecked(true);
        txtSkyring->setText(QStringLiteral("fyrri skýring"));
    }
};

// Picks the routine that call() runs. The values travel through the test table as int, the type of
// the "routine" column, hence the int(...) casts in the rows.
enum Routine {
    Heiti,
    Matshlutamerki,
    Skiptiadferd,
    Sveitarfelag,
    SveitarfelagLandeignar,
    Tilvisun,
    GerdLandeignar,
    LokadFyrirStadfestingar,
    Landeignarstada,
    StadaEignar,
    StadaEiningar,
    AfFasteign,
};

// Runs one routine with fixed arguments and turns its answer into text, so that a single
// "expected" column serves string, bool and int results. The "sent" column depends on these
// arguments; changing one here means changing its rows too.
QString call(int routine)
{
    const auto yesNo = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
    switch (routine) {
    case Heiti:
        // The blanks test trimming on the way out: the server must receive "98765;" without them.
        return FaHeiti(QStringLiteral(" 98765 "));
    case Matshlutamerki:
        return FaMatshlutamerki(QStringLiteral("123456"), QStringLiteral("01"));
    case Skiptiadferd:
        return FaSkiptiadferd(QStringLiteral("123456;M;01;"));
    case Sveitarfelag:
        // Without a second argument the six digits are split into four and two: 100002 goes out as
        // "1000;02;S;".
        return FaSveitarfelag(QStringLiteral("100002"));
    case SveitarfelagLandeignar:
        // With "L" the number is not split: it goes out whole and a blank takes the place of the
        // part, giving "123456; ;L;".
        return FaSveitarfelag(QStringLiteral("123456"), QStringLiteral("L"));
    case Tilvisun:
        return SaekjaTilvisun(QStringLiteral(" F2000001 "), QStringLiteral(" 105"));
    case GerdLandeignar:
        return SaekjaGerdLandeignar(QStringLiteral("123456"));
    case LokadFyrirStadfestingar:
        return yesNo(ErLokadFyrirStadfestingar());
    case Landeignarstada:
        return yesNo(AthugaLandeignarstodu(QStringLiteral("123456"), QStringLiteral("%")));
    case StadaEignar:
        return QString::number(AthugaStoduEignar(QStringLiteral("2000001"), 105));
    case StadaEiningar:
        // The routine puts the user number between its two arguments: with gNotandanumer at 42 the
        // text becomes "2000001;0101;42;S;".
        return yesNo(SkraStoduEiningar(QStringLiteral("2000001;0101"), QStringLiteral("S")));
    case AfFasteign:
        return yesNo(TakaAfFasteign(QStringLiteral("2000001")));
    }
    // Reached only for a value without a case. The test then fails on the missing request, even
    // where an empty answer is expected.
    return QString();
}

} // namespace

class TestSmallRequests : public QObject {
    Q_OBJECT
private slots:
    // Each row describes one call and one request. "sent" serves twice: lookups() takes the
    // request number from its start to build the scenario, then compares the whole text with what
    // arrived.
    void lookups_data()
    {
        QTest::addColumn<int>("routine");
        QTest::addColumn<QString>("answer"); // scenario lines of the one request
        QTest::addColumn<QString>("sent");   // "number text" the server received
        QTest::addColumn<QString>("expected");

        // A reply without a row and a refused request are kept apart because routines may answer
        // them differently, as the confirmation rows show.
        const QString none = QStringLiteral("status 0");
        const QString refused = QStringLiteral("error 100");

        // One blank after "row" belongs to the scenario syntax; the other two are data and must
        // come back, as must those at the end. The municipality and reference rows expect trimmed
        // text instead.
        QTest::newRow("name: row untrimmed") << int(Heiti) << "row   Laugavegur 1  "
                                             << "684 98765;"
                                             << "  Laugavegur 1  ";
        QTest::newRow("name: unknown number") << int(Heiti) << refused << "684 98765;"
                                              << "Fannst ekki";
        QTest::newRow("name: no row") << int(Heiti) << none << "684 98765;"
                                      << "Fannst ekki";
        // Only the first character of the row counts: "1xyz" gives "1".
        QTest::newRow("part mark") << int(Matshlutamerki) << "row 1xyz"
                                   << "594 123456;01;"
                                   << "1";
        // A refusal gives a single blank here, not an empty string; the division lookup does the
        // same, while the municipality lookup gives an empty one.
        QTest::newRow("part mark: refused") << int(Matshlutamerki) << refused << "594 123456;01;"
                                            << " ";
        QTest::newRow("division: two letters") << int(Skiptiadferd) << "row AJX"
                                               << "593 123456;M;01;"
                                               << "AJ";
        QTest::newRow("division: refused") << int(Skiptiadferd) << refused << "593 123456;M;01;"
                                           << " ";
        QTest::newRow("municipality by location key") << int(Sveitarfelag) << "row  Reykjavík "
                                                      << "200 1000;02;S;"
                                                      << "Reykjavík";
        QTest::newRow("municipality of a parcel") << int(SveitarfelagLandeignar) << "row Kópavogur"
                                                  << "200 123456; ;L;"
                                                  << "Kópavogur";
        QTest::newRow("municipality: refused") << int(Sveitarfelag) << refused << "200 1000;02;S;"
                                               << "";
        QTest::newRow("reference") << int(Tilvisun) << "row  004711 "
                                   << "214 F2000001;105;"
                                   << "004711";
        QTest::newRow("reference: refused") << int(Tilvisun) << refused << "214 F2000001;105;"
                                            << "000000";
        QTest::newRow("parcel kind") << int(GerdLandeignar) << "row J;x;"
                                     << "879 123456;"
                                     << "J";
        QTest::newRow("confirmations open") << int(LokadFyrirStadfestingar) << "row 0;"
                                            << "841 "
                                            << "False";
        QTest::newRow("confirmations closed") << int(LokadFyrirStadfestingar) << "row 1;"
                                              << "841 "
                                              << "True";
        // The two failure cases go opposite ways: a reply without a row counts as closed, a
        // refused request as open.
        QTest::newRow("confirmations: no row") << int(LokadFyrirStadfestingar) << none << "841 "
                                               << "True";
        QTest::newRow("confirmations: refused") << int(LokadFyrirStadfestingar) << refused << "841 "
                                                << "False";
        // The answer lies in the status and no row is read: 1 gives True and 0 gives False. For
        // the unit status and "off property" rows below, status 0 means success and gives True.
        QTest::newRow("parcel mark set") << int(Landeignarstada) << "status 1"
                                         << "658 123456;%;"
                                         << "True";
        QTest::newRow("parcel mark not set") << int(Landeignarstada) << none << "658 123456;%;"
                                             << "False";
        QTest::newRow("property status") << int(StadaEignar) << "status 3"
                                         << "288 2000001;105;"
                                         << "3";
        QTest::newRow("unit status") << int(StadaEiningar) << none << "268 2000001;0101;42;S;"
                                     << "True";
        QTest::newRow("unit status: refused") << int(StadaEiningar) << refused << "268 2000001;0101;42;S;"
                                              << "False";
        QTest::newRow("off property") << int(AfFasteign) << none << "883 2000001;"
                                      << "True";
        QTest::newRow("off property: refused") << int(AfFasteign) << refused << "883 2000001;"
                                               << "False";
    }

    void lookups()
    {
        QFETCH(int, routine);
        QFETCH(QString, answer);
        QFETCH(QString, sent);
        QFETCH(QString, expected);
        // Only the part before the first blank is taken, so blanks inside the request text do no
        // harm: "200 123456; ;L;" gives 200.
        const int number = sent.section(QLatin1Char(' '), 0, 0).toInt();
        WindowFixture fx(answerTo(number, answer));
        gNotandanumer = 42;

        QCOMPARE(call(routine), expected);
        QCOMPARE(fx.server.requestLines(), QStringList{sent});
        // Holds for the refused rows as well. A refused SaekjaGerdLandeignar does show a box, so
        // it has its own test, parcelKindRefused.
        QCOMPARE(fx.answerer.shown().size(), 0);
    }

    // The same arguments reach the server in the "property status" row of lookups. With
    // gSkrifheimild at 0 the routine must return -1 without sending anything.
    void propertyStatusNotAskedInTheRegister()
    {
        WindowFixture fx;
        gSkrifheimild = 0;
        QCOMPARE(AthugaStoduEignar(QStringLiteral("2000001"), 105), -1);
        QVERIFY(fx.server.requestLines().isEmpty());
    }

    // Trimming works both ways: the number is sent without its blanks and the name is returned
    // without those of the row.
    void personByIdentityNumber()
    {
        WindowFixture fx(QStringLiteral("request 153 \"0101302989\"\n  row  Jón Jónsson \n"
                                        "request 153 \"0202302989\"\n  error 100\n"));

        QCOMPARE(FinnaAdila(QStringLiteral(" 0101302989 ")), QStringLiteral("Jón Jónsson"));
        QCOMPARE(fx.answerer.shown().size(), 0);

        // Compared with the count taken just before the call, so beeps from earlier tests do not
        // matter.
        const int beeps = beepCount();
        fx.answerer.pushClick(Ok);
        QCOMPARE(FinnaAdila(QStringLiteral("0202302989")), QString());
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Viðkomandi fannst ekki"));
        QCOMPARE(fx.answerer.shown().at(0).title, QStringLiteral("Villa í kennitölu"));
        QCOMPARE(mainWindowLink().statusText(), QStringLiteral(" Viðkomandi fannst ekki!"));
        QVERIFY(beepCount() > beeps);
        QCOMPARE(fx.server.requestLines(),
                 (QStringList{QStringLiteral("153 0101302989"), QStringLiteral("153 0202302989")}));
    }

    // The three replies are a row, success without a row, and a refusal. The old value of numer
    // must not survive any of them.
    void serialNumber()
    {
        WindowFixture fx(
            QStringLiteral("request 412 any\n  row 77;x;\nthen\n  status 0\nthen\n  error 100\n"));

        QString numer = QStringLiteral("gamalt");
        QVERIFY(SaekjaRadnumer(numer));
        QCOMPARE(numer, QStringLiteral("77"));
        // numer still holds "77" from the first call, so "0" shows that the routine resets it even
        // when no row arrives.
        QVERIFY(SaekjaRadnumer(numer)); // no row: still "0"
        QCOMPARE(numer, QStringLiteral("0"));
        QCOMPARE(fx.answerer.shown().size(), 0);

        fx.answerer.pushClick(Ok);
        // Set to a text again because the previous call left "0", which would hide a refusal that
        // does not touch the value.
        numer = QStringLiteral("gamalt");
        QVERIFY(!SaekjaRadnumer(numer));
        QCOMPARE(numer, QStringLiteral("0"));
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Villa 100 ekki tókst að fá raðnúmer"));
        QCOMPARE(fx.server.requestLines(), QStringList(3, QStringLiteral("412 ")));
    }

    void parcelKindRefused()
    {
        WindowFixture fx(QStringLiteral("request 879 any\n  error 100\n"));
        fx.answerer.pushClick(Ok);
        QCOMPARE(SaekjaGerdLandeignar(QStringLiteral("123456")), QString());
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Ekki tókst á fá gerð landeignar"));
        QCOMPARE(fx.answerer.shown().at(0).icon, 3);
    }

    // A key that is left out and an empty key differ on the wire: the first sends three fields,
    // the second a fourth, empty one, seen as the doubled semicolon at the end.
    void revaluationRequest_data()
    {
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("sent");
        QTest::newRow("no key") << false << ""
                                << "425 123456;MAT;endurmat;";
        QTest::newRow("empty key") << true << ""
                                   << "425 123456;MAT;endurmat;;";
        QTest::newRow("key") << true << "01"
                             << "425 123456;MAT;endurmat;01;";
    }

    void revaluationRequest()
    {
        QFETCH(bool, withKey);
        QFETCH(QString, key);
        QFETCH(QString, sent);
        WindowFixture fx(QStringLiteral("request 425 any\n  status 0\nthen\n  error 100\n"));
        // The second and third arguments change places when sent: "endurmat", "MAT" goes out as
        // "MAT;endurmat;".
        const auto send = [&] {
            return withKey ? SkraMatsstig(QStringLiteral("123456"), QStringLiteral("endurmat"),
                                          QStringLiteral("MAT"), key)
                           : SkraMatsstig(QStringLiteral("123456"), QStringLiteral("endurmat"),
                                          QStringLiteral("MAT"));
        };
        QVERIFY(send());
        QCOMPARE(mainWindowLink().statusText(), QStringLiteral("Færsla uppfærð"));
        QVERIFY(!send());
        QCOMPARE(mainWindowLink().statusText(), QStringLiteral("Fann ekki færslu"));
        // Exactly two lines for two calls: the refused request is not sent again.
        QCOMPARE(fx.server.requestLines(), QStringList(2, sent));
    }

    // The generic save says "stored" when the server stored the row, and
    // not when it refused it.
    void genericSaveSaysStored()
    {
        WindowFixture fx(QStringLiteral("request 647 any\n  status 0\nthen\n  error 239\n"));
        // The routine appends the user number as the last field, which gives the "105;" at the end
        // of the sent text.
        gNotandanumer = 105;

        QCOMPARE(SkraBeidni(QStringLiteral("123456"), QStringLiteral("0101302989;E;"), 647), true);
        QCOMPARE(mainWindowLink().statusText(), QStringLiteral("Færsla uppfærð"));

        fx.answerer.pushClick(Ok); // the request sender's own report of 239
        QCOMPARE(SkraBeidni(QStringLiteral("123456"), QStringLiteral("0101302989;E;"), 647), false);
        // Only the beginning of the message is fixed. The check also shows that the success text
        // of the first call has been replaced.
        QVERIFY(mainWindowLink().statusText().startsWith(QStringLiteral("Færsla til með sama lykil")));
        fx.expectSent({{647, "123456;0101302989;E;105;"}, {647, "123456;0101302989;E;105;"}});
    }

    // The text must reach the server unchanged, and the server's error number, here 100, appears
    // in the box.
    void feeDecisionRecorded()
    {
        WindowFixture fx(QStringLiteral("request 389 any\n  status 0\nthen\n  error 100\n"));
        const QString text = QStringLiteral("123456;01;J;105;skýring;");
        QVERIFY(SkraGjaldtoku(text));
        fx.answerer.pushClick(Ok);
        QVERIFY(!SkraGjaldtoku(text));
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Villa 100 ekki tókst að skrá gjaldtöku"));
        QCOMPARE(fx.server.requestLines(), QStringList(2, QStringLiteral("389 ") + text));
    }

    // "yes" and "no" are the expected states of opGjald0 and opGjald1. In the row, the first field
    // picks the button, the third is the explanation and the fourth the user number for the
    // caption, where 0 or an empty field leaves the caption plain.
    void feeDecisionShown_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("no");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("shown");

        const QString before = QStringLiteral("fyrri skýring");
        const QString plain = QStringLiteral("Gjaldtaka");
        QTest::newRow("J: yes, registrant in the caption")
            << "row J;N;Gjald vegna stofnunar;105;" << true << false << "Gjald vegna stofnunar"
            << "Gjaldtaka skráð af notanda (105)" << true;
        QTest::newRow("N: no, no registrant")
            << "row N;N;Engin gjöld;0;" << false << true << "Engin gjöld" << plain << true;
        // FeeForm starts with opGjald1 checked, so load has to uncheck it. Qt ignores
        // setChecked(false) on the checked button of an auto-exclusive group, so a plain call is
        // not enough there.
        QTest::newRow("neither letter clears both") << "row X;N;;;" << false << false << "" << plain << true;
        // Apart from its explanation this row differs from the first only in the second field, and
        // that J alone keeps the decision from being shown.
        QTest::newRow("second field J: left as it was")
            << "row J;J;x;105;" << false << true << before << plain << false;
        QTest::newRow("refused: left as it was") << "error 100" << false << true << before << plain << false;
    }

    void feeDecisionShown()
    {
        QFETCH(QString, answer);
        QFETCH(bool, yes);
        QFETCH(bool, no);
        QFETCH(QString, explanation);
        QFETCH(QString, title);
        QFETCH(bool, shown);
        WindowFixture fx(QStringLiteral("request 390 \"123456;00;\"\n  %1\n").arg(answer));
        FeeForm f;

        // An empty result means there is nothing to show; load is then skipped and the panel keeps
        // its earlier state.
        if (const auto akvordun = SaekjaGjaldtoku(QStringLiteral("123456;00;")))
            f.frGjaldtaka->load(*akvordun);
        QCOMPARE(f.opGjald0->isChecked(), yes);
        QCOMPARE(f.opGjald1->isChecked(), no);
        QCOMPARE(f.txtSkyring->text(), explanation);
        QCOMPARE(f.frGjaldtaka->title(), title);
        // isHidden() rather than isVisible(): form itself is not shown, so isVisible() would be
        // false for the panel in every row.
        QCOMPARE(!f.frGjaldtaka->isHidden(), shown);
        QCOMPARE(fx.server.requestLines(), QStringList{QStringLiteral("390 123456;00;")});
    }

    // A property that goes through takes 877 for its number, then 501, 541 and 502; after error
    // 239 on 541 the last is 503. The result is true in exactly the rows where a 541 was sent,
    // even if that one was refused.
    void propertiesWithoutOrigin_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("requests");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("result");

        const QString numbers =
            QStringLiteral("request 877 \"123456;\"\n  row 2000001\nthen\n  row 2000002\n");
        QTest::newRow("second refused with 239")
            << numbers + "request 541 match ^2000002;\n  error 239\n"
            << 2 << QList<int>{877, 501, 541, 502, 877, 501, 541, 503}
            << QStringList{"sqlvilla 239", "Tókst ekki að búa til fasteign F2000002  villa 239     "} << true;
        // Error 99 on 541 shows a box but still ends in 502, and the second property follows.
        // Error 239 ends in 503 instead.
        QTest::newRow("owners not set: committed all the same")
            << numbers + "request 541 match ^2000001;\n  error 99\n"
            << 2 << QList<int>{877, 501, 541, 502, 877, 501, 541, 502}
            << QStringList{"Ekki tókst að setja eigendur á fasteign F2000001"} << true;
        // The count is 2, yet 877 is not asked a second time: error 239 ends the loop.
        QTest::newRow("first refused: nothing more")
            << numbers + "request 541 any\n  error 239\n"
            << 2 << QList<int>{877, 501, 541, 503}
            << QStringList{"sqlvilla 239", "Tókst ekki að búa til fasteign F2000001  villa 239     "} << true;
        // A failed allocation gives no number: no record may be sent without one.
        QTest::newRow("allocation refused: that property skipped")
            << "request 877 \"123456;\"\n  error 100\nthen\n  row 2000002\n"
            << 2 << QList<int>{877, 877, 501, 541, 502} << QStringList() << true;
        // The number 0 is treated as no number, so 501 and 541 are not sent, but the loop goes on
        // and asks again. The single reply block serves both requests.
        QTest::newRow("number 0: skipped") << "request 877 \"123456;\"\n  row 0\n"
                                           << 2 << QList<int>{877, 877} << QStringList() << false;
        QTest::newRow("no row: skipped") << "request 877 \"123456;\"\n  status 0\n"
                                         << 1 << QList<int>{877} << QStringList() << false;
        QTest::newRow("count 0") << numbers << 0 << QList<int>() << QStringList() << false;
    }

    void propertiesWithoutOrigin()
    {
        QFETCH(QString, scenario);
        QFETCH(int, count);
        QFETCH(QList<int>, requests);
        QFETCH(QStringList, boxes);
        QFETCH(bool, result);
        // The scenario must come last: the "first refused" row answers "request 541 any" again
        // with error 239 and relies on that taking the place of the status 0 given here.
        WindowFixture fx(QStringLiteral("request 501 any\n  status 0\nrequest 502 any\n  status 0\n"
                                        "request 503 any\n  status 0\nrequest 541 any\n  status 0\n") +
                         scenario);
        for (int i = 0; i < boxes.size(); ++i)
            fx.answerer.pushClick(Ok);

        QCOMPARE(StofnaFasteignir(QStringLiteral("0"), QStringLiteral("123456"), QStringLiteral("  "), count),
                 result);
        QCOMPARE(fx.server.requestNumbers(), requests);
        QStringList texts;
        for (const DialogAnswerer::Shown& s : fx.answerer.shown())
            texts << s.text;
        // Comparing the whole list checks the number, the texts and the order of the boxes at
        // once.
        QCOMPARE(texts, boxes);
        // Must hold in every row: no transaction may stay open, whether the creation succeeded,
        // was refused or was skipped.
        QVERIFY(!gbFaerslaOpin);
        // Only the end of the record is compared, since its start carries the allocated number,
        // which differs between properties. The two-blank argument must arrive untrimmed as its
        // own field.
        for (const standin::ReceivedRequest& r : fx.server.received())
            if (r.number == 541)
                QVERIFY2(r.text.endsWith(QStringLiteral(";123456;0;0;  ;9999; ;0; ;")), qPrintable(r.text));
    }
};

QTEST_MAIN(TestSmallRequests)
#include "tst_smallrequests.moc"
