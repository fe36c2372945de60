/*
 * Tests the calls that ask the server about land parcels linked to a given one, join parcels, put
 * them in a group and read related records. Server replies are scripted in a WindowFixture, which
 * also answers the message boxes, so a click must be queued before the call that opens its box.
 * The tests then compare the requests sent, the box contents, the return value and the collection
 * the call filled or reset. User number and case number are globals that go into requests or
 * decide the outcome, so the tests set them before the calls that depend on them.
 */
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "parcelfixtures.h"
#include "parcels/parcellinks.h"
#include "parcels/requests.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"

#include <QTest>

using parcels::ListaSafn;
using parcels::ListaSafnRef;

namespace {

const QString Cancel = QStringLiteral("Hætta við");
// Box texts are compared whole: this heading, one "Lnr : " line for each parcel, an empty line,
// then a closing sentence that depends on the case.
const QString Head = QStringLiteral("Það eru aðrar landeignir tengdar þessari landeign\nÞær eru: \n");

ServerScript linked(const QStringList& rows)
{
    return rowsUntilEnd(parcels::SaekjaTengdarLandeignir, 0, rows);
}

// The linked land numbers an entry holds.
QStringList values(const ListaSafnRef& safn)
{
    QStringList out;
    // Keeps what stands before the first '|' of an entry, so the comparison rests on land number
    // and order alone.
    for (QString entry : entries(safn))
        out << entry.section(u'|', 0, 0);
    return out;
}

} // namespace

class TestParcelLinks : public QObject {
    Q_OBJECT
private slots:
    // In the reply rows field 1 is the linked land number and field 3 the user number compared
    // with 312. A row with 105 there blocks, while one with 312 is the user's own. Fields 5 and 6
    // matter for an own parcel on discard: 105 and Gestur there block it, though a take still goes
    // on.
    void linkedParcels_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("discard");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("answer"); // empty: no box expected
        QTest::addColumn<QString>("text");
        // True goes with a shown box, even when the box blocks or is cancelled. Whether the caller
        // may go on is told by the collection, which is null after a block or a cancel.
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QStringList>("after");

        const QString blockedTake =
            QStringLiteral("Ekki verður hægt að taka þessar landeignir í vinnugrunn.");
        const QString alsoTaken =
            QStringLiteral("ATH þessar landeignir verða einnig teknar í þinn vinnugrunn.");

        // Land number 0 means no linked parcel. The second row is marked as held by user 105, yet
        // it neither blocks nor opens a box.
        QTest::newRow("only 0 rows") << QStringList{"0;0;0;;0;", "0;1;105;Gestur;105;Gestur"} << false
                                     << QStringList{} << QString() << QString() << false << false
                                     << QStringList{};
        // One held parcel blocks the whole take, the free 100351 included. The blanks round the
        // name are trimmed in the text.
        QTest::newRow("held by another user blocks")
            << QStringList{"100350;1;105;  Gestur  ;105;Gestur", "100351;0;0;;0;"} << false << QStringList{}
            << Ok << Head + "Lnr : 100350 (Er í vinnugrunni hjá Gestur)\nLnr : 100351\n\n" + blockedTake
            << true << true << QStringList{};
        QTest::newRow("own, taken by another, discard blocks")
            << QStringList{"100350;1;312;Prufa Prófdóttir;105;Gestur"} << true << QStringList{} << Ok
            << Head + "Lnr : 100350 (Var tekin í vinnugrunn af Gestur)\n\n"
                      "Ekki verður hægt að eyða þessum landeignum úr vinnugrunni."
            << true << true << QStringList{};
        QTest::newRow("own, taken by another, take goes on")
            << QStringList{"100350;1;312;Prufa Prófdóttir;105;Gestur"} << false << QStringList{} << Ok
            << Head + "Lnr : 100350 (Er í þínum vinnugrunni)\n\n" + alsoTaken << true << false
            << QStringList{"100350"};
        QTest::newRow("own, discard")
            << QStringList{"100350;1;312;Prufa;312;Prufa"} << true << QStringList{} << Ok
            << Head + "Lnr : 100350 (Er í þínum vinnugrunni)\n\n"
                      "ATH hætt verður við breytingar á þessum landeignum einnig."
            << true << false << QStringList{"100350"};
        QTest::newRow("cancel clears")
            << QStringList{"100350;0;0;;0;"} << false << QStringList{} << Cancel
            << Head + "Lnr : 100350\n\n" + alsoTaken << true << true << QStringList{};
        // 100350 is in the collection beforehand, so the box leaves it out. 100351 comes twice but
        // is listed and added once.
        QTest::newRow("one already held is not listed again")
            << QStringList{"100350;0;0;;0;", "100351;0;0;;0;", "100351;0;0;;0;"} << false
            << QStringList{"100350"} << Ok << Head + "Lnr : 100351\n\n" + alsoTaken << true << false
            << QStringList{"100350", "100351"};
    }

    void linkedParcels()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, discard);
        QFETCH(QStringList, before);
        QFETCH(QString, answer);
        QFETCH(QString, text);
        QFETCH(bool, result);
        QFETCH(bool, cleared);
        QFETCH(QStringList, after);

        WindowFixture fx(linked(rows));
        // Makes rows with 312 in field 3 the user's own; the request text itself carries no user
        // number.
        core::gNotandanumer = 312;
        if (!answer.isEmpty())
            fx.answerer.pushClick(answer);
        ListaSafnRef safn = holding(before);
        QCOMPARE(parcels::AthugaTengdarLandeignir(QStringLiteral("100345;"), safn, discard), result);
        // A discard adds the field "1;" after the land number; a take sends the land number alone.
        fx.expectSent({{740, discard ? "100345;1;" : "100345;"}});
        QCOMPARE(!safn, cleared);
        if (safn)
            QCOMPARE(values(safn), after);
        QCOMPARE(fx.answerer.shown().size(), answer.isEmpty() ? 0 : 1);
        // Without a box there is nothing at index 0 to read.
        if (answer.isEmpty())
            return;
        const DialogAnswerer::Shown& box = fx.answerer.shown().at(0);
        QCOMPARE(box.title, QStringLiteral("Landeignir tengdar 100345"));
        QCOMPARE(box.text, text);
        // Ok together with a cleared collection means a block, which offers Ok alone. A cancel
        // clears too, but its box had both buttons.
        QCOMPARE(box.buttons, answer == Ok && cleared ? QStringList{Ok} : (QStringList{Ok, Cancel}));
    }

    void linkedParcelsRequestFailed()
    {
        // The failed reply still carries a row, to show that it is not used: the result is false
        // and the collection stays empty but not null, unlike after a block.
        WindowFixture fx(
            on(parcels::SaekjaTengdarLandeignir).status(4).row(QStringLiteral("100350;0;0;;0;")));
        ListaSafnRef safn = holding({});
        QVERIFY(!parcels::AthugaTengdarLandeignir(QStringLiteral("100345;"), safn, false));
        QVERIFY(safn);
        QCOMPARE(safn->count(), 0);
    }

    // The case number in hand goes last; a refusal shows the server's word.
    void linkAndRegister()
    {
        WindowFixture fx(on(parcels::TengjaLandnumer, QStringLiteral("100345;100350;312;0;")).status(0) +
                         on(parcels::TengjaLandnumer, QStringLiteral("100345;100352;312;42;"))
                             .status(1)
                             .message(QStringLiteral("Landeign er þegar tengd")) +
                         on(parcels::SkraIHop, QStringLiteral("100345;100351;312; ;0;0;")).row("17;") +
                         on(parcels::SkraIHop, QStringLiteral("100345;100353;312; ;17;42;"))
                             .status(2)
                             .message(QStringLiteral("Hópur fannst ekki")));

        QVERIFY(parcels::TengjaLandeignir(QStringLiteral("100345"), QStringLiteral("100350"),
                                          QStringLiteral("312")));
        // The group number comes from the reply row "17;". A refusal gives 0 instead, as the last
        // call shows.
        QCOMPARE(parcels::SkraIHopvinnslu(QStringLiteral("100345"), QStringLiteral("100351"),
                                          QStringLiteral("312"), QStringLiteral(" "), 0),
                 17);
        QCOMPARE(fx.answerer.shown().size(), 0);

        core::gMalsnumer = 42;
        // One click for each of the two refusals that follow.
        fx.answerer.pushClick(Ok);
        fx.answerer.pushClick(Ok);
        QVERIFY(!parcels::TengjaLandeignir(QStringLiteral("100345"), QStringLiteral("100352"),
                                           QStringLiteral("312")));
        QCOMPARE(parcels::SkraIHopvinnslu(QStringLiteral("100345"), QStringLiteral("100353"),
                                          QStringLiteral("312"), QStringLiteral(" "), 17),
                 0);
        // The last field is 0 before the case number is set and 42 after it. In 784 the field
        // before it is the group passed in, 0 and then 17.
        fx.expectSent({{741, "100345;100350;312;0;"},
                       {784, "100345;100351;312; ;0;0;"},
                       {741, "100345;100352;312;42;"},
                       {784, "100345;100353;312; ;17;42;"}});
        QCOMPARE(fx.answerer.shown().size(), 2);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Landeign er þegar tengd"));
        QCOMPARE(fx.answerer.shown().at(0).icon, 1);
        QCOMPARE(fx.answerer.shown().at(1).text, QStringLiteral("Hópur fannst ekki"));
        QCOMPARE(fx.answerer.shown().at(1).icon, 1);
    }

    // A key the reply repeats keeps its first entry; the fill goes on and the
    // repeated row is traced.
    void relatedRecords()
    {
        WindowFixture fx(on(parcels::SaekjaTengdaLida, QStringLiteral("100345;"))
                             .row(QStringLiteral("100350;1;01;a;b;c;d"))
                             .row(QStringLiteral("100350;0;03;x;x;x;x"))
                             .row(QStringLiteral("100351;0;02;e;f;g;h")));
        // Has to be on before the fill, since the trace of the repeated row is checked at the end.
        core::gbRakning = true;
        ListaSafn safn;
        parcels::SaekjaTengdarFaerslur(QStringLiteral("100345"), &safn);
        fx.expectSent({{457, "100345;"}});

        QCOMPARE(safn.count(), 2);
        const parcels::clsListi* first = safn.Item(QStringLiteral("K100350"));
        QVERIFY(first);
        // Field 2 is taken out of the text and kept as the Stadfest flag: "100350;1;01;a;b;c;d"
        // gives "100350;01;a;b;c;d" and true.
        QCOMPARE(first->Gildi, QStringLiteral("100350;01;a;b;c;d"));
        QVERIFY(first->Stadfest);
        // Positions count from 1. The repeated 100350 took no place, so 100351 is second.
        const parcels::clsListi* second = safn.Item(2);
        QCOMPARE(second->key, QStringLiteral("K100351"));
        QCOMPARE(second->Gildi, QStringLiteral("100351;02;e;f;g;h"));
        QVERIFY(!second->Stadfest);
        QVERIFY(traceText().contains(QStringLiteral("100350;0;03;x;x;x;x")));
    }

    // A null collection counts as holding nothing, which matters because the linked-parcel check
    // can reset the caller's collection. Keys are "K" and the land number.
    void membership()
    {
        QVERIFY(!parcels::ErISafni(QStringLiteral("K100350"), nullptr));
        ListaSafnRef safn = holding({QStringLiteral("100350")});
        QVERIFY(parcels::ErISafni(QStringLiteral("K100350"), safn));
        QVERIFY(!parcels::ErISafni(QStringLiteral("K100351"), safn));
        safn.reset();
        QVERIFY(!parcels::ErISafni(QStringLiteral("K100350"), safn));
    }
};

// Supplies main and the application object the windows need. The moc include has to follow because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestParcelLinks)
#include "tst_parcellinks.moc"
