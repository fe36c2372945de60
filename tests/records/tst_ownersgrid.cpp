// The owners grid of a parcel filled from the register (163) or from the
// working database (286), on the parcel editor's own grid.
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "parcels/frmStofn2grids.h"
#include "records/ownersgrid.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "support/serverscript.h"
#include "support/windowfixture.h"

#include <QDialog>
#include <QTest>

using grid::SpreadGrid;
using namespace parcels;
using records::SaekjaEigendur;

namespace {

// An owner row as the server sends it: number, kennitala, name, share, tax
// share, share authority, reference, purchase, registration and transfer
// dates, tax authority.
const QString Owner =
    QStringLiteral("001;0101302989;Sigurður Pálsson;50.0000;25.5;21;R1;01/03/2019;12/03/2019;02/03/2019;22;");

ServerScript owners(int request, int count)
{
    return on(request, QStringLiteral("100345;"))
        .rows(count, QStringLiteral("00{n};0101302{n}89;Eigandi {n};20.0000;;21;;01/03/2019;12/03/2019;"
                                    "01/03/2019;;"));
}

QStringList rowTexts(SpreadGrid& g, int row)
{
    QStringList cells;
    for (int c = 1; c <= g.MaxCols(); ++c)
        cells << g.GetText(c, row);
    return cells;
}

struct OwnersGrid {
    OwnersGrid() { setUpEigendur(grid); }
    SpreadGrid grid{1, 11};
};

} // namespace

class TestOwnersGrid : public QObject {
    Q_OBJECT
private slots:
    void init() { records::gBreytingarOvistadar = 5; }

    // Every column from its own field, shares as numbers; the owner number
    // locked and one empty row below. The register and the working database
    // fill alike.
    void fieldsIntoColumns_data()
    {
        QTest::addColumn<int>("request");
        QTest::newRow("working database") << records::SaekjaEigendurVinnugrunns;
        QTest::newRow("register") << records::SaekjaEigendurLandeignar;
    }

    void fieldsIntoColumns()
    {
        QFETCH(int, request);
        WindowFixture fx(on(request, QStringLiteral("100345;")).row(Owner));
        OwnersGrid g;
        SaekjaEigendur(QStringLiteral(" 100345 "), request, g.grid);
        fx.expectSent({{request, "100345;"}});
        QCOMPARE(g.grid.MaxRows(), 2);
        QCOMPARE(rowTexts(g.grid, 1),
                 (QStringList{"001", "010130-2989", "Sigurður Pálsson", "50,0000", "21", "R1", "25,5000",
                              "22", "01/03/2019", "02/03/2019", "12/03/2019"}));
        QCOMPARE(g.grid.cellValue(1, EigEignahlf), QStringLiteral("50.0000"));
        QVERIFY(g.grid.cellLocked(1, EigEignr));
        QVERIFY(!g.grid.cellLocked(1, EigKennitala));
        QCOMPARE(rowTexts(g.grid, 2), QStringList(11, QString()));
        QVERIFY(!g.grid.cellLocked(2, EigEignr));
        QCOMPARE(records::gBreytingarOvistadar, 0);
    }

    // A shorter list after a longer one: the row for a new owner is empty
    // and open, not left locked from the owner it held before.
    void shorterListAfterLonger()
    {
        WindowFixture fx(owners(records::SaekjaEigendurVinnugrunns, 5).then().row(Owner));
        OwnersGrid g;
        SaekjaEigendur(QStringLiteral("100345"), records::SaekjaEigendurVinnugrunns, g.grid);
        QCOMPARE(g.grid.MaxRows(), 6);
        for (int r = 1; r <= 5; ++r)
            QVERIFY(g.grid.cellLocked(r, EigEignr));
        QCOMPARE(g.grid.GetText(EigNafn, 5), QStringLiteral("Eigandi 5"));
        QVERIFY(!g.grid.cellLocked(6, EigEignr));

        SaekjaEigendur(QStringLiteral("100345"), records::SaekjaEigendurVinnugrunns, g.grid);
        QCOMPARE(g.grid.MaxRows(), 2);
        QCOMPARE(g.grid.GetText(EigNafn, 1), QStringLiteral("Sigurður Pálsson"));
        QVERIFY(g.grid.cellLocked(1, EigEignr));
        QCOMPARE(rowTexts(g.grid, 2), QStringList(11, QString()));
        QVERIFY(!g.grid.cellLocked(2, EigEignr));
        QCOMPARE(fx.answerer.shown().size(), 0);
    }

    // A share with a point or a comma is the same number; an empty one
    // leaves its cell empty, one that is no number too, after one box.
    void shares_data()
    {
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("box");
        QTest::newRow("point") << "33.3333"
                               << "33,3333"
                               << "33.3333" << false;
        QTest::newRow("comma") << "33,3333"
                               << "33,3333"
                               << "33.3333" << false;
        QTest::newRow("whole") << "50"
                               << "50,0000"
                               << "50.0000" << false;
        QTest::newRow("empty") << ""
                               << ""
                               << "" << false;
        QTest::newRow("not a number") << "abc"
                                      << ""
                                      << "" << true;
    }

    void shares()
    {
        QFETCH(QString, share);
        QFETCH(QString, shown);
        QFETCH(QString, value);
        QFETCH(bool, box);
        const QString row = QStringLiteral("002;1203654329;Anna Björk;%1;%1;21;;;;;;").arg(share);
        WindowFixture fx(on(records::SaekjaEigendurVinnugrunns, QStringLiteral("100345;")).row(row).row(row));
        if (box)
            fx.answerer.push([](QDialog& d) { d.accept(); });
        OwnersGrid g;
        SaekjaEigendur(QStringLiteral("100345"), records::SaekjaEigendurVinnugrunns, g.grid);
        for (int r : {1, 2}) {
            QCOMPARE(g.grid.GetText(EigEignahlf, r), shown);
            QCOMPARE(g.grid.cellValue(r, EigEignahlf), value);
            QCOMPARE(g.grid.GetText(EigSkattahlf, r), shown);
            // The rest of the row is written all the same.
            QCOMPARE(g.grid.GetText(EigNafn, r), QStringLiteral("Anna Björk"));
        }
        // One box for the whole reply.
        QCOMPARE(fx.answerer.shown().size(), box ? 1 : 0);
        if (box) {
            QCOMPARE(fx.answerer.shown().at(0).form, QStringLiteral("villubox"));
            QVERIFY(fx.answerer.shown().at(0).text.contains(QStringLiteral("abc")));
        }
    }

    // A failed request leaves one empty row, and the mark cleared.
    void failure()
    {
        WindowFixture fx(owners(records::SaekjaEigendurVinnugrunns, 3).then().error(100));
        OwnersGrid g;
        SaekjaEigendur(QStringLiteral("100345"), records::SaekjaEigendurVinnugrunns, g.grid);
        QCOMPARE(g.grid.MaxRows(), 4);
        records::gBreytingarOvistadar = 5;
        SaekjaEigendur(QStringLiteral("100345"), records::SaekjaEigendurVinnugrunns, g.grid);
        QCOMPARE(g.grid.MaxRows(), 1);
        QCOMPARE(rowTexts(g.grid, 1), QStringList(11, QString()));
        QVERIFY(!g.grid.cellLocked(1, EigEignr));
        QCOMPARE(records::gBreytingarOvistadar, 0);
    }
};

QTEST_MAIN(TestOwnersGrid)
#include "tst_ownersgrid.moc"
