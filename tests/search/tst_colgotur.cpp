/*
 * Checks the keyed collection of designators, its refilling from the server, and the lookup of
 * points by number. The first test works on a collection of its own. The other two use the global
 * collections gGoturcol and gHnitcol, so they call resetAddressClassState before anything else.
 * Keys are a "K" followed by the number, and Item and Remove take either such a key or a position
 * counted from 1.
 */
#include "core/request.h"
#include "records/codelists.h"
#include "search/clsHnit.h"
#include "search/colGotur.h"
#include "support/testenv.h"
#include "support/windowfixture.h"

#include <QTest>

class TestColGotur : public QObject {
    Q_OBJECT
private slots:
    void addAndFind()
    {
        TestEnvironment env;
        search::colGotur col;
        search::clsgotur* holl =
            col.Add(QStringLiteral("1234"), 2, QStringLiteral("II"), QStringLiteral("K1234"));
        QVERIFY(holl);
        QCOMPARE(col.count(), 1);
        QCOMPARE(col.Item(QStringLiteral("K1234")), holl);
        QCOMPARE(col.Item(QStringLiteral("k1234")), holl); // keys compare without case
        QCOMPARE(col.Item(1), holl);
        QCOMPARE(holl->tegund, qint16(2));
        QCOMPARE(holl->romversk, QStringLiteral("II"));
        QCOMPARE(holl->audkenni, QStringLiteral("1234"));

        // A second designator under the same key is refused and the first stays.
        QVERIFY(!col.Add(QStringLiteral("9999"), 1, QString(), QStringLiteral("K1234")));
        QCOMPARE(col.count(), 1);
        QCOMPARE(col.Item(QStringLiteral("K1234"))->audkenni, QStringLiteral("1234"));

        // Without a key an element is reachable by position only.
        search::clsgotur* anLykils = col.Add(QStringLiteral("55"), 1, QString());
        QCOMPARE(col.count(), 2);
        QCOMPARE(col.Item(2), anLykils);
        // An empty key finds nothing, although an element without a key is present. With two
        // elements, positions 3 and 0 lie just outside the range on either side.
        QVERIFY(!col.Item(QString()));
        QVERIFY(!col.Item(3));
        QVERIFY(!col.Item(0));

        QVERIFY(col.Remove(QStringLiteral("K1234")));
        QVERIFY(!col.Remove(QStringLiteral("K1234")));
        // Removing the first element moves the other from position 2 to 1, which is why removing
        // position 2 fails next.
        QCOMPARE(col.Item(1), anLykils);
        QVERIFY(!col.Remove(2));
        QVERIFY(col.Remove(1));
        QCOMPARE(col.count(), 0);
    }

    // A refill for another settlement leaves none of the earlier one behind,
    // and a designator sent twice keeps its first form.
    void refillDropsOldEntries()
    {
        // The fields used here are the identifier, second, which becomes the key, the type, third,
        // and the Roman numeral, fifth: "0;11;2;Fífuhvammur;;" is found as K11 with type 2.
        WindowFixture fx(QStringLiteral("request 852 \"1000;01;\"\n"
                                        "  row 0;10;1;Hamraborg;;\n"
                                        "  row 0;11;2;Fífuhvammur;;\n"
                                        "request 852 \"8716;00;\"\n"
                                        "  row 0;20;2;Hóll;I;\n"
                                        "  row 0;20;2;Hóll;II;\n"
                                        "  row 0;21;x;Nýbýli;;\n"
                                        "  row &&&\n"));
        search::resetAddressClassState();

        records::SaekjaGoturISafn(QStringLiteral("1000;01;"));
        QCOMPARE(search::gGoturcol.count(), 2);
        QCOMPARE(search::gGoturcol.Item(QStringLiteral("K11"))->tegund, qint16(2));

        records::SaekjaGoturISafn(QStringLiteral("8716;00;"));
        // Three rows make two entries because 20 comes twice. The count is the same as after the
        // first fill, so it is the missing K10 and K11 that show the old entries are gone.
        QCOMPARE(search::gGoturcol.count(), 2);
        QVERIFY(!search::gGoturcol.Item(QStringLiteral("K10")));
        QVERIFY(!search::gGoturcol.Item(QStringLiteral("K11")));
        QCOMPARE(search::gGoturcol.Item(QStringLiteral("K20"))->romversk, QStringLiteral("I"));
        // An unreadable type is taken as undefined.
        QCOMPARE(search::gGoturcol.Item(QStringLiteral("K21"))->tegund, qint16(0));
        QCOMPARE(fx.server.requestLines(),
                 (QStringList{QStringLiteral("852 1000;01;"), QStringLiteral("852 8716;00;")}));
    }

    // Follows the point collection from not yet made, through adding and removing, to its reset.
    // Asking for a point has to answer false, not fail, while there is no collection.
    void pointMembership()
    {
        TestEnvironment env;
        search::resetAddressClassState();
        // Before the new-parcels window has made the collection.
        QVERIFY(!search::ErHnitISafni(3));

        search::gHnitcol = std::make_unique<records::KeyedCollection<search::clsHnit>>();
        auto punktur = std::make_unique<search::clsHnit>();
        QCOMPARE(punktur->TegundHnits, qint16(0));
        QVERIFY(!punktur->sjalfgefid && !punktur->Stadfest);
        punktur->xHnit = QStringLiteral("356123,45");
        // The collection takes over the point and leaves punktur null, so its fields are checked
        // and set before this line.
        search::gHnitcol->Add(std::move(punktur), search::hnitalykill(3));
        search::gHnitcol->Add(std::make_unique<search::clsHnit>(), search::hnitalykill(12));
        QVERIFY(search::ErHnitISafni(3));
        QVERIFY(search::gHnitcol->contains(QStringLiteral("K12")));
        QVERIFY(search::ErHnitISafni(12));
        // Whole keys are compared: K12 is present, yet point 1 is not found.
        QVERIFY(!search::ErHnitISafni(1));

        QVERIFY(search::gHnitcol->Remove(QStringLiteral("K3")));
        QVERIFY(!search::ErHnitISafni(3));

        // Point 12 is still in the collection here, so the check after the reset shows that the
        // reset drops it.
        search::resetAddressClassState();
        QVERIFY(!search::ErHnitISafni(12));
        QCOMPARE(search::hnitategundir().size(), 6);
        QCOMPARE(search::hnitategundir().at(3), QStringLiteral("Aðkoma landeignar"));
    }
};

QTEST_MAIN(TestColGotur)
#include "tst_colgotur.moc"
