#include "core/request.h"
#include "core/runmodes.h"
#include "records/codelists.h"
#include "records/regionlists.h"
#include "support/dialoganswerer.h"
#include "support/serverfixture.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>

namespace {

// In the server's order, which is not the list's.
const QString Municipalities = QStringLiteral("request 664 \"\"\n"
                                              "  row 0000;00;Reykjavík\n"
                                              "  row 0000;03;Reykjavík, Kjalarnes\n"
                                              "  row 1000;00;Kópavogur\n"
                                              "  row 1000;01;Kópavogur, Vatnsendi\n"
                                              "  row 8200;00;Árborg\n"
                                              "  row 6100;00;Þingeyjarsveit\n"
                                              "  row 6000;00;Akureyri\n"
                                              "  row 4200;00;Ísafjarðarbær\n"
                                              "  row 5706;00;akrahreppur\n");

const QStringList Regions{QStringLiteral("1  Reykjavík"),  QStringLiteral("2  Reykjanes"),
                          QStringLiteral("3  Vesturland"), QStringLiteral("4  Vestfirðir"),
                          QStringLiteral("5  Norðurland"), QStringLiteral("6  Austurland"),
                          QStringLiteral("7  Suðurland")};

} // namespace

class TestRegionLists : public QObject {
    Q_OBJECT
private slots:
    void municipalityList_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("filter");

        QTest::newRow("first region") << 0 << QStringLiteral("0*    ");
        // The saved position counts in the sorted list: 3 is the fourth entry.
        QTest::newRow("position 3") << 3 << QStringLiteral("4*    ");
        QTest::newRow("region 6") << 5 << QStringLiteral("7*    ");
        QTest::newRow("first municipality, sorted without case") << 7 << QStringLiteral("5706*");
        QTest::newRow("whole municipality 100000") << 11 << QStringLiteral("1000*");
        QTest::newRow("municipality part 100001") << 12 << QStringLiteral("100001");
        // Municipality 0000, part 03 reads as 3: the same form as a region.
        QTest::newRow("0000 part 03") << 14 << QStringLiteral("3*    ");
    }

    void municipalityList()
    {
        QFETCH(int, index);
        QFETCH(QString, filter);

        WindowFixture fx(Municipalities);
        QComboBox cmbSveit;
        records::FyllaSveitarfelog(&cmbSveit, index);

        // Sorted by text as the Icelandic alphabet orders it (Á after A, Í
        // after I, Þ after Z), without regard to case; the regions' digits first.
        const QStringList municipalities{
            QStringLiteral("akrahreppur"),   QStringLiteral("Akureyri"),  QStringLiteral("Árborg"),
            QStringLiteral("Ísafjarðarbær"), QStringLiteral("Kópavogur"), QStringLiteral("Kópavogur, Vatnsendi"),
            QStringLiteral("Reykjavík"),     QStringLiteral("Reykjavík, Kjalarnes"), QStringLiteral("Þingeyjarsveit")};
        QCOMPARE(itemTexts(&cmbSveit), Regions + municipalities);
        QCOMPARE(itemNumbers(&cmbSveit), (QList<int>{0, 2, 3, 4, 5, 7, 8, 570600, 600000, 820000, 420000, 100000,
                                                      100001, 0, 3, 610000}));
        QCOMPARE(cmbSveit.currentIndex(), index);
        QCOMPARE(core::gLeitarsvaedi, filter);
        QCOMPARE(fx.server.requestLines(), QStringList{QStringLiteral("664 ")});
        QCOMPARE(fx.server.received().at(0).batch, 40);
        QVERIFY(fx.answerer.shown().isEmpty());
    }

    void municipalityListFailures()
    {
        // A refused request leaves the regions alone.
        {
            WindowFixture fx(QStringLiteral("request 664 any\n  error 99\n"));
            QComboBox cmbSveit;
            records::FyllaSveitarfelog(&cmbSveit, 1);
            QCOMPARE(itemTexts(&cmbSveit), Regions);
            QCOMPARE(core::gLeitarsvaedi, QStringLiteral("2*    "));
        }
        // A row that is no number keeps its item with the number 0, and a
        // saved position past the end selects nothing; each says so.
        {
            WindowFixture fx(QStringLiteral("request 664 \"\"\n  row 1O00;00;Rangt\n"));
            fx.answerer.pushClick(QStringLiteral("Í &lagi"));
            fx.answerer.pushClick(QStringLiteral("Í &lagi"));
            core::gLeitarsvaedi = QStringLiteral("fyrra");
            QComboBox cmbSveit;
            records::FyllaSveitarfelog(&cmbSveit, 20);
            QCOMPARE(cmbSveit.count(), 8);
            QCOMPARE(cmbSveit.itemData(7).toInt(), 0);
            QCOMPARE(cmbSveit.currentIndex(), -1);
            QCOMPARE(core::gLeitarsvaedi, QStringLiteral("fyrra"));
            QCOMPARE(fx.answerer.shown().size(), 2);
            QVERIFY(fx.answerer.shown()[0].text.startsWith(QStringLiteral("Villa: 13 ")));
        }
    }

    // Many unreadable rows in one reply: the first shows its box, the others
    // only go to the trace, and every row still gets its item.
    void onlyTheFirstBadRowOfAReplyShowsABox()
    {
        const QString longField(250, QLatin1Char('x'));
        WindowFixture fx(QStringLiteral("request 664 \"\"\n  row 1O00;00;Rangt\n  row 1000;00;Rétt\n"
                                        "  row %1;00;Langt\n  row ;;Tómt\n")
                             .arg(longField));
        core::gbRakning = true;
        fx.answerer.pushClick(QStringLiteral("OK"));
        QComboBox cmbSveit;
        records::FyllaSveitarfelog(&cmbSveit, 0);
        QCOMPARE(cmbSveit.count(), 11);
        // The list is sorted by text; each server row keeps its own number.
        const QList<int> numbers = itemNumbers(&cmbSveit);
        const QStringList texts = itemTexts(&cmbSveit);
        for (const auto& [text, number] : {std::pair{"Rangt", 0}, {"Rétt", 100000}, {"Langt", 0}, {"Tómt", 0}})
            QCOMPARE(numbers.at(texts.indexOf(QString::fromUtf8(text))), number);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown()[0].text, QStringLiteral("Villa: 13 Ógilt talnagildi: 1O0000"));
        const QString trace = traceText();
        QVERIFY(trace.contains(QStringLiteral("Villa: 13 Ógilt talnagildi: 1O0000 ")));
        QVERIFY(trace.contains(QStringLiteral("Villa: 13 Ógilt talnagildi: ") + longField +
                               QStringLiteral("00 ")));
        QVERIFY(trace.contains(QStringLiteral("Villa: 13 Ógilt talnagildi:  ")));
    }

    void startupTable_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("after");
        QTest::newRow("ends at &&") << QStringLiteral("  row A\n  row B\n  row &&\n  row C\n")
                                    << QStringLiteral("C");
        QTest::newRow("no end marker") << QStringLiteral("  row A\n  row B\n") << QString();
    }

    // The start-up table is read through up to its end marker and no further.
    void startupTable()
    {
        QFETCH(QString, rows);
        QFETCH(QString, after);
        ServerFixture fx(QStringLiteral("request 204 \"\"\n") + rows);
        records::SaekjaKodatoflu();
        QCOMPARE(fx.server.requestLines(), QStringList{QStringLiteral("204 ")});
        QCOMPARE(fx.server.received().at(0).batch, 40);
        QString row;
        const int status = core::LesaSvar(row);
        QCOMPARE(status == 0 ? row : QString(), after);
    }

    void buildingStages_data()
    {
        QTest::addColumn<bool>("combo");
        QTest::newRow("list") << false;
        QTest::newRow("combo") << true;
    }

    // A reload replaces what the list held and ends with one empty item;
    // a failed table still gets the empty item.
    void buildingStages()
    {
        QFETCH(bool, combo);
        const QString stageRows = QStringLiteral("  row 1;Byggingarleyfi\n  row 4;Fokhelt\n");
        WindowFixture fx(QStringLiteral("request 315 \"TBSTIG;\"\n") + stageRows + QStringLiteral("then\n") +
                         stageRows + QStringLiteral("then\n  error 99\n"));
        QComboBox cmb;
        QListWidget lst;
        records::ListControl list = combo ? records::ListControl(&cmb) : records::ListControl(&lst);
        list.addItem(QStringLiteral("gamalt"));

        records::FyllaByggingarstig(list);
        const QStringList stages{QStringLiteral("1: Byggingarleyfi"), QStringLiteral("4: Fokhelt"),
                                 QString()};
        QCOMPARE(itemTexts(list), stages);
        records::FyllaByggingarstig(list);
        QCOMPARE(itemTexts(list), stages);

        fx.answerer.pushClick(Ok);
        records::FyllaByggingarstig(list);
        QCOMPARE(itemTexts(list), QStringList{QString()});
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown()[0].text, QStringLiteral("Tókst ekki að sækja kóða TBSTIG"));
    }
};

QTEST_MAIN(TestRegionLists)
#include "tst_regionlists.moc"
