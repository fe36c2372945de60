#include "core/request.h"
#include "grid/spreadgrid.h"
#include "core/user.h"
#include "parcels/clsHeiti.h"
#include "search/requests.h"
#include "search/searchlists.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"

#include <QTest>

using grid::SpreadGrid;
using search::FyllaLandeignatoflu;

namespace {

// A page of three register parcels: two in municipality 0000 (the second
// naming it differently, coloured 12 on 14, with a remark) and one in 1000.
// Field 3 of the first row keeps its blanks.
ServerScript threeParcels()
{
    return on(114) +
           on(645, "000001*;000001*;")
               .row("0000;01; 0123  "
                    ";100345;Einbýlishúsalóð;L;812.5;m2;J;45000000;Melavegur;3;Reykjavíkurborg;;0;;0;L100345;"
                    "A;")
               .row("0000;01;0125;100350;Einbýlishúsalóð;L;640;m2;N;1234,5;Melavegur;5;Rvk.;12;14;;2;L100350;"
                    "B;")
               .row("1000;00;0007;200100;Lóð;L;1500.25;ha;J;0;Hamraborg;7;Kópavogsbær;;0;;0;L200100;;");
}

QStringList column(const SpreadGrid& grid, int col)
{
    QStringList cells;
    for (int row = 1; row <= grid.MaxRows(); ++row)
        cells << grid.GetText(col, row);
    return cells;
}

} // namespace

class TestSearchLists : public QObject {
    Q_OBJECT
private slots:
    // The register fill writes each column from its field, keeps the
    // location number as it came, names each municipality run by its first
    // row and colours a row from the palette.
    void registerFill()
    {
        WindowFixture fx(threeParcels());
        core::gNotandanumer = 312;
        SpreadGrid grid(0, 18);
        FyllaLandeignatoflu(grid, QStringLiteral("000001*"), search::LeitaAdHeitiLandeignar);

        QCOMPARE(grid.MaxRows(), 3);
        QCOMPARE(column(grid, 1), (QStringList{"0000-01  0123  ", "0000-01 0125", "1000-00 0007"}));
        QCOMPARE(column(grid, 2), (QStringList{"Reykjavíkurborg", "Reykjavíkurborg", "Kópavogsbær"}));
        QCOMPARE(column(grid, 3), (QStringList{"", "12", ""}));
        QCOMPARE(column(grid, 4), (QStringList{"L100345", "L100350", "L200100"}));
        QCOMPARE(column(grid, 5), (QStringList{"Melavegur 3", "Melavegur 5", "Hamraborg 7"}));
        QCOMPARE(column(grid, 8), (QStringList{"812,5", "640", "1500,25"}));
        QCOMPARE(column(grid, 13), (QStringList{"0123", "0125", "0007"}));
        QCOMPARE(column(grid, 14), (QStringList{"45000000", "1234,5", "0"}));
        QCOMPARE(column(grid, 17), (QStringList{"", "1", ""}));
        QCOMPARE(column(grid, 18), (QStringList{"100345", "100350", "200100"}));
        QCOMPARE(core::gRadateljari, 3);
        for (int col : {1, 9, 18}) {
            QCOMPARE(grid.cellForeColor(2, col), grid::QBColor(12));
            QCOMPARE(grid.cellBackColor(2, col), grid::QBColor(14));
            QVERIFY(!grid.cellForeColor(1, col).isValid());
            QVERIFY(!grid.cellBackColor(3, col).isValid());
        }
        grid.setCol(3);
        QVERIFY(grid.ColHidden());
        // The first parcel decides the change right; no parcel list window
        // is loaded, so the new-parcel right is not asked for.
        fx.expectSent({{645, "000001*;000001*;"}, {114, "312;KORVALE;BREYTA_STOFNHLUTA;L;100345;"}});
    }

    // The next page is asked for after the last row's location, and the
    // rows follow the ones shown.
    void nextPageAppends()
    {
        WindowFixture fx(
            threeParcels() +
            on(645, "&&&&&&;1000-00 0007;")
                .row("1000;00;0009;200110;Lóð;L;10;m2;J;0;Hamraborg;9;Kópavogsbær;;0;;0;L200110;;"));
        core::gNotandanumer = 312;
        SpreadGrid grid(0, 18);
        FyllaLandeignatoflu(grid, QStringLiteral("000001*"), search::LeitaAdHeitiLandeignar);
        fx.server.clearReceived();
        FyllaLandeignatoflu(grid, QStringLiteral("&&&&&&"), search::LeitaAdHeitiLandeignar);

        QCOMPARE(column(grid, 4), (QStringList{"L100345", "L100350", "L200100", "L200110"}));
        QCOMPARE(column(grid, 2).last(), QStringLiteral("Kópavogsbær"));
        QCOMPARE(core::gRadateljari, 4);
        fx.expectSent({{645, "&&&&&&;1000-00 0007;"}, {114, "312;KORVALE;BREYTA_STOFNHLUTA;L;100345;"}});
    }

    // A successful search without rows leaves the old row count raised by
    // the batch plus one, all blank; a failed one leaves the list as it was.
    void emptyAndFailedReplies()
    {
        WindowFixture fx(threeParcels() + on(646, "999999; ;") + on(646, "888888; ;").error(100));
        core::gRadafjoldi = 40;
        SpreadGrid grid(0, 18);
        FyllaLandeignatoflu(grid, QStringLiteral("000001*"), search::LeitaAdHeitiLandeignar);
        core::gBreytingarheimild = 7;

        core::gRadateljari = 0;
        FyllaLandeignatoflu(grid, QStringLiteral("888888"), search::LeitaAdNumeri);
        QCOMPARE(grid.MaxRows(), 3);
        QCOMPARE(grid.GetText(4, 1), QStringLiteral("L100345"));
        QCOMPARE(core::gBreytingarheimild, 7);

        FyllaLandeignatoflu(grid, QStringLiteral(" 999999 "), search::LeitaAdNumeri);
        QCOMPARE(grid.MaxRows(), 3 + 41);
        QCOMPARE(grid.DataRowCnt(), 0);
        QCOMPARE(core::gBreytingarheimild, 0);
    }

    // A page longer than the batch still shows every row; a row whose
    // value or colour is not usable says so once and keeps the rest.
    void longPageAndBadFields()
    {
        WindowFixture fx(
            on(114) +
            on(646, "100345; ;")
                .rows(5, "0000;01;0123;10034{n};Lóð;L;1;m2;J;xx;Melavegur;{n};Rvk;44;0;;0;L10034{n};;"));
        fx.answerer.pushClick(Ok);
        core::gRadafjoldi = 2;
        SpreadGrid grid(0, 18);
        FyllaLandeignatoflu(grid, QStringLiteral("100345"), search::LeitaAdNumeri);

        QCOMPARE(grid.MaxRows(), 5);
        QCOMPARE(column(grid, 5).last(), QStringLiteral("Melavegur 5"));
        QCOMPARE(column(grid, 14), QStringList(5, QString()));
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Villa: 13 Ógilt talnagildi: xx"));
    }

    void taxClass_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("mayChange");
        QTest::addColumn<bool>("reported"); // by the request sender
        QTest::newRow("88 may change") << "status 88" << true << false;
        QTest::newRow("88 as error code") << "error 88" << true << false;
        QTest::newRow("0 may not") << "status 0" << false << false;
        QTest::newRow("239 may not") << "error 239" << false << true;
    }

    void taxClass()
    {
        QFETCH(QString, answer);
        QFETCH(bool, mayChange);
        QFETCH(bool, reported);
        WindowFixture fx(QStringLiteral("request 269 \"2012345;\"\n  ") + answer + '\n');
        if (reported)
            fx.answerer.pushClick(Ok);
        QCOMPARE(search::MaBreytaSkattflokki(QStringLiteral("2012345")), mayChange);
        fx.expectSent({{269, "2012345;"}});
    }

    void nameRecordLookup_data()
    {
        QTest::addColumn<QStringList>("keys"); // empty: no collection at all
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("found");
        QTest::newRow("no collection") << QStringList() << 7 << false;
        QTest::newRow("K7") << QStringList{"K7"} << 7 << true;
        QTest::newRow("leading zero") << QStringList{"K07"} << 7 << false;
        QTest::newRow("other row") << QStringList{"K17", "K70"} << 7 << false;
    }

    void nameRecordLookup()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, row);
        QFETCH(bool, found);
        parcels::resetParcelNameState();
        if (!keys.isEmpty()) {
            parcels::gHeitacol = std::make_unique<records::KeyedCollection<parcels::clsHeiti>>();
            for (const QString& key : keys)
                QVERIFY(parcels::gHeitacol->Add(std::make_unique<parcels::clsHeiti>(), key));
        }
        QCOMPARE(parcels::ErHeitiISafni(row), found);
        parcels::resetParcelNameState();
    }
};

QTEST_MAIN(TestSearchLists)
#include "tst_searchlists.moc"
