// "&Reikna" of the registration table: the order of its requests, the
// summary, the merge of the computed and the stored ownership parts, the
// failures that stop it, and the road to it through the real menus.

#include "core/mainlink.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "records/recordvars.h"
#include "regtable/frmNyRein.h"
#include "regtable/frmNyRein2.h"
#include "regtable/ownershipparts.h"
#include "search/frmLeit.h"
#include "shell/Mat.h"
#include "support/gridhelpers.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "tablefixture.h"
#include "valuation/frmVMhl.h"
#include "valuation/valuationparts.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using regtable::frmNyRein;

namespace {

const QColor LjosRautt = grid::QBColor(12);

QStringList sent(const ScriptedServer& srv)
{
    QStringList s = srv.requestLines();
    s.removeAll(QStringLiteral("109 0"));
    s.removeAll(QStringLiteral("109 1"));
    return s;
}

QStringList numbers(const QStringList& lines)
{
    QStringList n;
    for (const QString& l : lines)
        n << l.section(u' ', 0, 0);
    return n;
}

// The space numbers of the ownership parts, in grid order.
QStringList spaces(const grid::SpreadGrid& g)
{
    QStringList s;
    for (int r = 1; r <= g.MaxRows(); ++r)
        s << g.GetText(3, r);
    return s;
}

// The sample user in the table of part 02 of L100350, on its ownership parts.
struct OnTheParts : OnMelavegur5 {
    explicit OnTheParts(WindowFixture& fx)
    {
        w = open();
        if (!w)
            return;
        showActive(*w);
        w->tabLysing->setCurrentIndex(5);
        fx.server.clearReceived();
    }

    frmNyRein* w = nullptr;
};

// Computed parts 0101, 0102 and 0201; stored parts 0102 (2012382, its
// sixteenth value "1"), 0105 and 0301.
QString mergeWorld()
{
    return on(514, "100350;02;")
               .row(QStringLiteral(
                   "2012380\t02\t0101\t4011250\tMelavegur 5\t012\tÍbúð\t020101\tF2012380\tA\t1\t"
                   "50,0\tm²\t150,0\t20,0000"))
               .row(QStringLiteral(
                   "\t02\t0102\t4011250\tMelavegur 5\t015\tSumarhús\t\t0\tB\t2\t96,4\tha\t402,1\t"
                   "55,5500"))
               .row(QStringLiteral(
                   "\t02\t0201\t4011250\tMelavegur 5\t021\tBílskúr\t\t0\tA\t1\t20,0\tm²\t60,0\t"
                   "24,4500"))
               .text() +
           QStringLiteral(
               "request 249 \"100350;02;\"\n"
               "  row 2012382\t02\t0102\t4011250\tMelavegur 5\t012\tÍbúð\t020102\tF2012382\tA\t1\t80,0\tm²\t"
               "300,0\t25,0000\r1\n"
               "  row 2012385\t02\t0105\t4011250\tMelavegur "
               "5\t021\tBílskúr\t020105\tF2012385\tA\t1\t28,0\tm²\t"
               "72,8\t0,0000\r0\n"
               "  row 2012386\t02\t0301\t4011250\tMelavegur 5\t012\tÍbúð\t020301\tF2012386\tA\t1\t40,0\tm²\t"
               "120,0\t0,0000\r0\n");
}

} // namespace

class TestCalculation : public QObject {
    Q_OBJECT
private slots:
    // "&Reikna" stores ownership parts: it runs in the working database,
    // switching back to it from the register copy first, and not at all in
    // a table the user may only look at.
    void onlyInTheWorkingDatabase_data()
    {
        QTest::addColumn<int>("database");
        QTest::addColumn<int>("skrifheimild");
        QTest::addColumn<QStringList>("first");
        QTest::newRow("from the register copy") << 0 << 1 << QStringList{"109 1", "512 100350;02;"};
        QTest::newRow("in the working database") << 1 << 1 << QStringList{"512 100350;02;"};
        QTest::newRow("looked at only") << 1 << 0 << QStringList{};
    }
    void onlyInTheWorkingDatabase()
    {
        QFETCH(int, database);
        QFETCH(int, skrifheimild);
        QFETCH(QStringList, first);
        WindowFixture fx(sampleWorld());
        OnTheParts t(fx);
        QVERIFY(t.w);
        core::gVirkurGrunnur = database;
        core::gSkrifheimild = skrifheimild;
        t.w->Command3Click();
        core::gSkrifheimild = 1;
        QCOMPARE(fx.server.requestLines().mid(0, first.size()), first);
        if (first.isEmpty())
            QCOMPARE(fx.server.requestLines(), QStringList{});
    }

    // The sample table: the units, the summary, the parts formed and the
    // stored ones, each numbered part stored again, the spaces read anew.
    void onTheSampleTable()
    {
        WindowFixture fx(sampleWorld());
        WithMat m;
        OnTheParts t(fx);
        QVERIFY(t.w);
        m.mat.panBas->setText(QStringLiteral("Vinnugrunnur"));
        core::gbUthlMatsnr = true;
        click(t.w->Command3);

        const QStringList s = sent(fx.server);
        QCOMPARE(s.mid(0, 4),
                 (QStringList{"512 100350;02;", "513 100350;02;", "514 100350;02;", "249 100350;02;"}));
        QCOMPARE(numbers(s.mid(4)), (QStringList{"616", "616", "616", "622"}));
        for (const auto& r : fx.server.received())
            if (r.number == 513 || r.number == 514 || r.number == 249)
                QCOMPARE(r.batch, 40);
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Reikningi lokið"));
        QCOMPARE(m.mat.panBas->text(), QStringLiteral("Vinnugrunnur"));
        QCOMPARE(t.w->tabLysing->currentIndex(), 5);

        grid::SpreadGrid& summary = *t.w->sprEiningar[1];
        QCOMPARE(summary.GetText(2, 1), QString());
        QCOMPARE(summary.GetText(2, 2), QStringLiteral("0101"));
        QCOMPARE(summary.GetText(2, 5), QString());
        QCOMPARE(summary.GetText(3, 5), QStringLiteral("Samtals"));

        grid::SpreadGrid& g = *t.w->sprEignir;
        QCOMPARE(spaces(g), (QStringList{"0101", "0102", "0103", "0105"}));
        QCOMPARE(g.GetText(12, 1), QStringLiteral("76,2"));
        QCOMPARE(g.GetText(1, 3), QString());
        QCOMPARE(g.cellForeColor(4, 3), LjosRautt);
        QVERIFY(g.cellForeColor(1, 3) != LjosRautt);
        QCOMPARE(g.ActiveRow(), 1);
        QCOMPARE(g.ActiveCol(), 1);
        QVERIFY(!t.w->butMatsnr->isEnabled());
        // With the right to allot numbers the settlement can be computed and seen.
        QVERIFY(t.w->butSkoda->isEnabled());
        QVERIFY(t.w->butUppgj->isEnabled());
        core::gbUthlMatsnr = false;
    }

    // Stored parts go in by floor and unit; a computed part that is also
    // stored takes the stored identity and keeps what the server computed
    // of its size; its record carries no split ratio.
    void merge()
    {
        WindowFixture fx(sampleWorld() + u'\n' + mergeWorld());
        OnTheParts t(fx);
        QVERIFY(t.w);
        click(t.w->Command3);
        grid::SpreadGrid& g = *t.w->sprEignir;
        QCOMPARE(spaces(g), (QStringList{"0101", "0102", "0105", "0201", "0301"}));
        const QStringList row2{"2012382", "02",   "0102",   "4011250",  "Melavegur 5",
                               "012",     "Íbúð", "020102", "F2012382", "A",
                               "1",       "96,4", "m²",     "402,1",    "55,5500"};
        for (int c = 1; c <= 15; ++c)
            QCOMPARE(g.GetText(c, 2), row2[c - 1]);
        QCOMPARE(t.w->eignarhlutar->sextandi(2), QStringLiteral("1"));
        QCOMPARE(t.w->eignarhlutar->sextandi(3), QStringLiteral("0"));
        for (int r : {3, 5})
            for (int c = 1; c <= 15; ++c)
                QCOMPARE(g.cellForeColor(r, c), LjosRautt);
        for (int r : {1, 2, 4})
            QVERIFY(g.cellForeColor(r, 1) != LjosRautt);
        const QStringList stored = sent(fx.server).filter(QRegularExpression(QStringLiteral("^616 ")));
        QVERIFY(stored.contains(QStringLiteral("616 100350;02;2012382;02;0102;4011250;Melavegur 5;012;Íbúð;"
                                               "020102;F2012382;A;1;96,4;m²;402,1;4011250;1;312;")));
        // Every numbered part, the stored one in the last row too; not the new 0201.
        QCOMPARE(stored.size(), 4);
        QCOMPARE(stored.filter(QStringLiteral(";0201;")), QStringList{});
    }

    // Space numbers compare by character: a five-character number compares
    // its last three as unit, two parts after every computed one take the
    // empty row and a new one below it.
    void mergeOrder_data()
    {
        QTest::addColumn<QStringList>("computed");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("merged");
        QTest::newRow("0110 after 0109, 0201 after 0199")
            << QStringList{"0109", "0199"} << QStringList{"0110", "0201"}
            << QStringList{"0109", "0110", "0199", "0201"};
        QTest::newRow("five characters") << QStringList{"01102", "01110"} << QStringList{"01105"}
                                         << QStringList{"01102", "01105", "01110", ""};
        QTest::newRow("both after every computed one")
            << QStringList{"0101"} << QStringList{"0201", "0202"} << QStringList{"0101", "0201", "0202"};
        QTest::newRow("nothing stored") << QStringList{"0101"} << QStringList{} << QStringList{"0101", ""};
    }

    void mergeOrder()
    {
        QFETCH(QStringList, computed);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, merged);
        grid::SpreadGrid g(1, 15);
        QStringList rows;
        for (const QString& s : computed)
            rows << QStringLiteral("\t02\t") + s;
        rows << QString();
        QStringList storedRows;
        for (const QString& s : stored)
            storedRows << QStringLiteral("2012999\t02\t") + s + QStringLiteral("\t4011250");
        QList<QString> sextandi(rows.size());
        regtable::sameinaEignarhluta(g, sextandi, rows, storedRows);
        QCOMPARE(spaces(g), merged);
        QCOMPARE(sextandi.size(), merged.size());
    }

    void failures_data()
    {
        QTest::addColumn<int>("refused");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("units") << 512 << "Tókst ekki að reikna einingar" << QStringList{"512"};
        QTest::newRow("summary") << 513 << "Vantar byggingar- eða hæðarfærslur" << QStringList{"512", "513"};
    }

    // A refused step ends the run with its message; the database panel gets its caption back.
    void failures()
    {
        QFETCH(int, refused);
        QFETCH(QString, panel);
        QFETCH(QStringList, requests);
        WindowFixture fx(sampleWorld() + u'\n' + on(refused, "100350;02;").status(1).text());
        WithMat m;
        OnTheParts t(fx);
        QVERIFY(t.w);
        t.w->sprEiningar[1]->SetText(2, 2, QStringLiteral("gamalt"));
        m.mat.panBas->setText(QStringLiteral("Vinnugrunnur"));
        const QStringList before = spaces(*t.w->sprEignir);
        click(t.w->Command3);
        QCOMPARE(numbers(sent(fx.server)), requests);
        QCOMPARE(core::mainWindowLink().statusText(), panel);
        QCOMPARE(m.mat.panBas->text(), QStringLiteral("Vinnugrunnur"));
        QCOMPARE(spaces(*t.w->sprEignir), before);
        if (refused == 513)
            QCOMPARE(t.w->sprEiningar[1]->GetText(2, 2), QString());
    }

    void numberButton_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("window");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("no number, a space, the right") << true << "\t02\t0101" << true << true;
        QTest::newRow("number 0") << true << "0\t02\t0101" << true << true;
        QTest::newRow("without the right") << false << "\t02\t0101" << true << false;
        QTest::newRow("numbered") << true << "2012380\t02\t0101" << true << false;
        QTest::newRow("no space") << true << "\t02\t" << true << false;
        QTest::newRow("no numbering window yet") << true << "\t02\t0101" << false << false;
    }

    // "&Nýtt matsnr." after a run: for a holder of the numbering right when
    // the first part has a space and no number.
    void numberButton()
    {
        QFETCH(bool, right);
        QFETCH(QString, first);
        QFETCH(bool, window);
        QFETCH(bool, enabled);
        WindowFixture fx(sampleWorld() + u'\n' + on(514, "100350;02;").row(first).text() +
                         on(249, "100350;02;").status(0).text());
        OnTheParts t(fx);
        QVERIFY(t.w);
        int opened = 0;
        if (window)
            forms::setOpener(forms::keys::frmNyRein_butMatsnr, [&opened] { ++opened; });
        core::gbUthlMatsnr = right;
        click(t.w->Command3);
        core::gbUthlMatsnr = false;
        QCOMPARE(t.w->butMatsnr->isEnabled(), enabled);
        if (enabled) {
            click(t.w->butMatsnr);
            QCOMPARE(opened, 1);
        }
        forms::setOpener(forms::keys::frmNyRein_butMatsnr, nullptr);
    }

    // The road: the working list, L100350, "&Matshlutar", "&Vinnugrunnur",
    // part 02, "&Skráning", "&Eignarhlutar" and "&Reikna": the summary and
    // the merged parts, and a corrected part stored.
    void road()
    {
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100350"), QStringLiteral("02"));
        QVERIFY(hub);
        click(hub->butSkra);
        frmNyRein* w = nullptr;
        QTRY_VERIFY((w = forms::loadedInstance<frmNyRein>()) && w->isVisible());

        QTest::keyClick(w, Qt::Key_E, Qt::AltModifier);
        if (w->tabLysing->currentIndex() != 5)
            w->tabLysing->tabBar()->setCurrentIndex(5);
        QTRY_COMPARE(w->sprEignir->GetText(3, 3), QStringLiteral("0105"));
        click(w->Command3);
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Reikningi lokið"));
        grid::SpreadGrid& g = *w->sprEignir;
        QCOMPARE(spaces(g), (QStringList{"0101", "0102", "0103", "0105"}));
        QCOMPARE(g.cellForeColor(4, 1), LjosRautt);
        QTRY_VERIFY(colourCount(w->grab().toImage(), 6) >= 6);
        saveScreenshot(*client.mat, QStringLiteral("regtable-calculation-road.png"));

        client.srv.clearReceived();
        QVERIFY(typeInCell(&g, 7, 2, QStringLiteral("Íbúð á efri hæð"), Qt::Key_Down));
        QCOMPARE(sent(client.srv).filter(QStringLiteral("616 100350;02;2012411;")).size(), 1);
        QVERIFY(!g.cellForeColor(2, 7).isValid() || g.cellForeColor(2, 7) == QColor(Qt::black));

        w->tabLysing->setCurrentIndex(4);
        QCOMPARE(w->sprEiningar[1]->GetText(3, 4), QStringLiteral("Geymsla"));
        QVERIFY(client.allAnswered());
    }
};

QTEST_MAIN(TestCalculation)
#include "tst_calculation.moc"
