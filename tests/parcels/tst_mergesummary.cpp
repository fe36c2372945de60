// The summary of a registered merge and the deletion notes of the merged
// parcels.
#include "mergeworld.h"

#include "forms/openerkeys.h"
#include "parcels/frmStofn2merge.h"
#include "reports/frmskyrslur.h"
#include "reports/printpreviewcontrol.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QDialog>
#include <QRadioButton>
#include <QTest>

using namespace parcels;

namespace {

// Starts with zero pages, so a run in which no preview appears fails on the page count.
struct Summary {
    int pages = 0;
    QStringList pageTexts;
};

// Prints the summary of the editor and the merge window as they stand,
// keeping the pages the preview showed.
Summary printSummary(WindowFixture& fx, frmStofn2& w)
{
    // The handler below writes into this local by reference, so the preview has to open and close
    // inside PrentaSamruna(). For the same reason the handler is pushed before the print call.
    Summary s;
    fx.answerer.push([&s](QDialog& d) {
        if (auto* r = qobject_cast<reports::frmskyrslur*>(&d)) {
            s.pages = r->VSskyrsla->pageCount();
            // The preview counts pages from 1 and pageTexts from 0, so pageTexts[1] is the second
            // page.
            for (int p = 1; p <= s.pages; ++p)
                s.pageTexts << r->VSskyrsla->pageText(p);
        }
        // Closes whatever dialog came up, so the print call can return. One that is not a
        // frmskyrslur leaves the summary empty.
        d.reject();
    });
    w.sameining->PrentaSamruna();
    return s;
}

// Opens the editor for a new parcel and fills in what the summary prints about it: number, address
// and area. Both tests call mergeWindow() first, and printSummary() then reaches the merge window
// through the editor's sameining.
frmStofn2& mergedParcel(const QString& area, bool hectares)
{
    core::gNotandanumer = 312;
    opnaNyjaLandeign();
    frmStofn2& w = *forms::loadedInstance<frmStofn2>();
    w.setLandnr(QStringLiteral("213456"), QStringLiteral("L213456"));
    w.names->stadfang->txtHeita->setText(QStringLiteral("Melavegur 3 "));
    w.record->txtFFlmal->setText(area);
    w.record->optHa->setChecked(hectares);
    w.Samruni = true;
    return w;
}

} // namespace

class TestMergeSummary : public QObject {
    Q_OBJECT
private slots:
    // Runs with its counterpart around each test and each data row, so every case starts its own
    // merge test.
    void init() { startMergeTest(); }
    void cleanup() { endMergeTest(); }

    // The merged parcels, the new parcel's area in m² and its owners, read
    // from the working database when the grid is empty.
    void summary_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<bool>("hectares");
        QTest::addColumn<QString>("line");
        // The summary gives the area in square metres: 1,5 ha times 10000 is 15000. An area
        // entered in m² is printed unchanged, decimal comma included.
        QTest::newRow("1,5 ha") << "1,5" << true << "Stærð nýju landeignarinnar er 15000 fm";
        QTest::newRow("812,5 m²") << "812,5" << false << "Stærð nýju landeignarinnar er 812,5 fm";
    }

    void summary()
    {
        QFETCH(QString, area);
        QFETCH(bool, hectares);
        QFETCH(QString, line);
        // The owner request carries the number given to the editor in mergedParcel(), so 213456
        // has to agree in both places. The ten-digit Kennitala in the answer is expected on the
        // page with a hyphen after the sixth digit.
        WindowFixture fx(mergeWorld() + on(286, QStringLiteral("213456;"))
                                            .row(QStringLiteral("001;0101302989;Sigurður Pálsson;100;100;21;;"
                                                                "01/03/2019;12/03/2019;01/03/2019;21;")));
        mergeWindow(melavegur());
        frmStofn2& w = mergedParcel(area, hectares);
        // Forgets what was sent while the windows opened, so that expectSent() sees the requests
        // of the printing alone: the owner lookup and nothing more.
        fx.server.clearReceived();
        const Summary s = printSummary(fx, w);
        fx.expectSent({{286, "213456;"}});
        QCOMPARE(s.pages, 1);
        const QString page = s.pageTexts.value(0);
        for (const QString& text :
             {QStringLiteral("Yfirlit yfir sameinaðar landeignir"), QStringLiteral("Sameinaðar landeignir"),
              QStringLiteral("Eftirfarandi landeignir voru sameinaðar til að mynda: L213456  Melavegur 3"),
              QStringLiteral("Melavegur 9"), QStringLiteral("L100348"), line, QStringLiteral("Kvarnaborg"),
              QStringLiteral("Síða: "), QStringLiteral("1 af 1"), QStringLiteral("Sigurður Pálsson"),
              QStringLiteral("010130-2989")})
            QVERIFY2(page.contains(text), qPrintable(text + QStringLiteral(" not in ") + page));
    }

    // Every page carries the frame with its number; no owners leave the
    // owners table with its header only.
    void twoPagesNoOwners()
    {
        WindowFixture fx(mergeWorld());
        QList<MergeRow> rows;
        // Ninety parcels are more than one page holds. They are numbered from 0, so finding "Lóð
        // 89" on page two shows that the last one was printed.
        for (int i = 0; i < 90; ++i)
            rows.append({QString::number(300000 + i), QStringLiteral("Lóð %1").arg(i), QStringLiteral("10"),
                         QStringLiteral("m²")});
        mergeWindow(rows);
        frmStofn2& w = mergedParcel(QStringLiteral("900"), false);
        const Summary s = printSummary(fx, w);
        // A failed comparison leaves the test here, which keeps the indexes 0 and 1 below within
        // the list.
        QCOMPARE(s.pages, 2);
        QVERIFY(s.pageTexts[0].contains(QStringLiteral("1 af 2")));
        QVERIFY(s.pageTexts[1].contains(QStringLiteral("2 af 2")));
        QVERIFY(s.pageTexts[1].contains(QStringLiteral("Yfirlit yfir sameinaðar landeignir")));
        QVERIFY(s.pageTexts[1].contains(QStringLiteral("Landeigandi")));
        QVERIFY(s.pageTexts[1].contains(QStringLiteral("Lóð 89")));
        // Cuts the page at the column header, so the next check looks only at the text after it,
        // where owner lines would stand.
        const QString afterHeader = s.pageTexts[1].mid(s.pageTexts[1].indexOf(QStringLiteral("Kennitala")));
        QVERIFY(!afterHeader.contains(QStringLiteral("Sigurður")));
    }

    // The deletion note names the new parcel; a refusal is false.
    void deletionNote()
    {
        // The two requests differ in their first field, the parcel being deleted, so each call
        // meets its own status: 0 gives true and 12 gives false. The user number is part of the
        // text and has to be set before the calls.
        WindowFixture fx(
            on(685, QStringLiteral("100347;312;99;Landeign sameinuð við 213456;-1;1;")).status(0) +
            on(685, QStringLiteral("100348;312;99;Landeign sameinuð við 213456;-1;1;")).status(12));
        core::gNotandanumer = 312;
        QVERIFY(SkraSamrunaEydingu(QStringLiteral("100347"), QStringLiteral("213456")));
        QVERIFY(!SkraSamrunaEydingu(QStringLiteral("100348"), QStringLiteral("213456")));
    }
};

QTEST_MAIN(TestMergeSummary)
#include "tst_mergesummary.moc"
