// The hand-over history of a parcel: request 281 into the two grids of
// frmAfhlst, its refill, its resize rule and the road from the parcel list.
#include "forms/openerkeys.h"
#include "forms/openers.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "handover/frmAfhlst.h"
#include "parcels/frmVLand.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QFontMetrics>
#include <QStyle>
#include <QScrollBar>

using grid::SpreadGrid;
using handover::frmAfhlst;

namespace {

ServerScript historyReply(const QStringList& rows)
{
    ServerScript s = on(281, "100345;");
    for (const QString& r : rows)
        s.row(r);
    return s;
}

// Each row of the grid as its cells joined by "|".
QStringList gridRows(const SpreadGrid& g)
{
    QStringList out;
    for (int row = 1; row <= g.MaxRows(); ++row) {
        QStringList cells;
        for (int col = 1; col <= g.MaxCols(); ++col)
            cells << g.GetText(col, row);
        out << cells.join(u'|');
    }
    return out;
}

bool allLocked(const SpreadGrid& g)
{
    for (int row = 1; row <= g.MaxRows(); ++row)
        for (int col = 1; col <= g.MaxCols(); ++col)
            if (!g.cellLocked(row, col))
                return false;
    return true;
}

// What the width of a grid's columns is for: nothing runs past its edge,
// every heading is whole, and each cell of the columns that do not wrap
// shows its whole text. Empty when so, else what is cut.
QString cutTexts(const SpreadGrid& g)
{
    QStringList cut;
    if (g.horizontalScrollBar()->maximum() > 0)
        cut << QStringLiteral("scrolls across");
    const QFontMetrics fm(g.font());
    const int margins = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
    for (int col = 1; col <= g.MaxCols(); ++col) {
        const int shown = g.columnWidth(col - 1);
        if (g.horizontalHeader()->sectionSizeHint(col - 1) > shown)
            cut << g.model()->headerData(col - 1, Qt::Horizontal).toString();
        for (int row = 1; row <= g.MaxRows() && !g.cellWordWrap(row, col); ++row)
            if (fm.horizontalAdvance(g.GetText(col, row)) + margins > shown)
                cut << g.GetText(col, row);
    }
    return cut.join(QStringLiteral(", "));
}

frmAfhlst* historyWindow()
{
    return forms::loadedInstance<frmAfhlst>();
}

const QString LongRemark = QStringLiteral(
    "Eignaskiptayfirlýsing endurskoðuð eftir stækkun bílskúrs í matshluta 02. Skráningartafla "
    "uppfærð með nýjum flatarmálum, hlutfallstölur reiknaðar að nýju og sendar eigendum til undirritunar. "
    "Vantar ennþá áritun byggingarfulltrúa á aðaluppdrætti og lokaúttekt bílskúrs. Sjá bréf eigenda frá "
    "12.03.2025.");

} // namespace

class TestFrmAfhlst : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        if (frmAfhlst* w = historyWindow())
            forms::unloadWindow(w);
    }

    void fill_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("handovers");
        QTest::addColumn<QStringList>("confirmations");

        QTest::newRow("hand-overs and a confirmation")
            << QStringList{"A;Prufa Prófdóttir\t05.03.2024\tNý eignaskiptayfirlýsing",
                           "S;Jóna Jónsdóttir\t11.03.2024",
                           "A;Byggingarfulltrúinn\t18.03.2025\tBílskúr stækkaður"}
            << QStringList{"Prufa Prófdóttir|05.03.2024|Ný eignaskiptayfirlýsing",
                           "Byggingarfulltrúinn|18.03.2025|Bílskúr stækkaður"}
            << QStringList{"Jóna Jónsdóttir|11.03.2024"};
        QTest::newRow("hand-overs only") << QStringList{"A;Prufa Prófdóttir\t05.03.2024\t"}
                                         << QStringList{"Prufa Prófdóttir|05.03.2024|"} << QStringList{};
        // Only "A" is a hand-over: any other kind, a small "a" and none
        // included, is a confirmation.
        QTest::newRow("every other kind is a confirmation")
            << QStringList{"B;Jóna Jónsdóttir\t01.02.2024", "S;Prufa Prófdóttir\t02.02.2024",
                           "a;Jóna\t03.02.2024", ";Prufa\t04.02.2024"}
            << QStringList{}
            << QStringList{"Jóna Jónsdóttir|01.02.2024", "Prufa Prófdóttir|02.02.2024", "Jóna|03.02.2024",
                           "Prufa|04.02.2024"};
        QTest::newRow("no history") << QStringList{} << QStringList{} << QStringList{};
    }

    // Request 281 for the land number; "A" rows into the hand-overs, the
    // others into the confirmations, each grid as long as its rows, every
    // cell locked, and the window captioned with the land number and name.
    void fill()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, handovers);
        QFETCH(QStringList, confirmations);

        WindowFixture fx(historyReply(rows));
        handover::SynaAfhendingarsogu(QStringLiteral("100345"), QStringLiteral("Melavegur 3"));
        fx.expectSent({{281, "100345;"}});
        frmAfhlst* w = historyWindow();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("100345-Melavegur 3"));
        QCOMPARE(gridRows(*w->sprSaga), handovers);
        QCOMPARE(gridRows(*w->sprStadf), confirmations);
        QVERIFY(allLocked(*w->sprSaga));
        QVERIFY(allLocked(*w->sprStadf));
        QCOMPARE(w->sprSaga->GetText(3, 0), QStringLiteral("Skýring með afhendingu"));
        QCOMPARE(w->sprStadf->GetText(2, 0), QStringLiteral("Staðfest"));
    }

    // A refused request shows no window (the sender reported it).
    void refusedShowsNothing()
    {
        WindowFixture fx(historyReply({"A;Prufa Prófdóttir\t05.03.2024\tx"}).error(239));
        fx.answerer.pushClick(Ok);
        handover::SynaAfhendingarsogu(QStringLiteral("100345"), QStringLiteral("Melavegur 3"));
        fx.expectSent({{281, "100345;"}});
        QVERIFY(!historyWindow());
    }

    // The long remark's row is as tall as its wrapped text; the others keep
    // the grid's row height, also a row that was tall in the previous fill.
    void longRemarkMakesItsRowTaller()
    {
        WindowFixture fx(historyReply({"A;Prufa Prófdóttir\t05.03.2024\tStutt",
                                       "A;Byggingarfulltrúinn í Reykjavík\t18.03.2025\t" + LongRemark,
                                       "A;Prufa Prófdóttir\t25.03.2025\tBílskúr stækkaður"}) +
                         on(281, "100350;").rows(3, "A;Prufa Prófdóttir\t0{n}.04.2025\tStutt {n}"));
        handover::SynaAfhendingarsogu(QStringLiteral("100345"), QStringLiteral("Melavegur 3"));
        frmAfhlst* w = historyWindow();
        QVERIFY(w);
        SpreadGrid& g = *w->sprSaga;
        const int normal = g.verticalHeader()->defaultSectionSize();
        QCOMPARE(g.rowHeight(0), normal);
        QCOMPARE(g.rowHeight(2), normal);
        // 300 characters in a column of some 32: several lines.
        QVERIFY2(g.rowHeight(1) >= 5 * g.fontMetrics().height(), qPrintable(QString::number(g.rowHeight(1))));
        QVERIFY(g.cellWordWrap(2, 3));

        handover::SynaAfhendingarsogu(QStringLiteral("100350"), QStringLiteral("Melavegur 5"));
        QCOMPARE(historyWindow(), w);
        QCOMPARE(g.GetText(3, 2), QStringLiteral("Stutt 2"));
        for (int row = 0; row < 3; ++row)
            QCOMPARE(g.rowHeight(row), normal);
    }

    // A refill of the open window shows every row of the new history, past
    // the previous count too, and nothing of the previous one; a cell the new
    // row leaves out is empty, not the previous parcel's.
    void refillOfTheOpenWindow()
    {
        WindowFixture fx(historyReply({"A;Prufa Prófdóttir\t05.03.2024\tFyrsta", "A;Jóna\t06.03.2024\tÖnnur",
                                       "S;Jóna\t07.03.2024", "S;Prufa\t08.03.2024", "S;Jóna\t09.03.2024"}) +
                         on(281, "100390;")
                             .row("A;Prufa Prófdóttir\t31.12.2024")
                             .rows(29, "A;Notandi {n}\t01.01.2025\tAfhending {n}")
                             .row("S;Prufa Prófdóttir\t02.01.2025"));
        handover::SynaAfhendingarsogu(QStringLiteral("100345"), QStringLiteral("Melavegur 3"));
        frmAfhlst* w = historyWindow();
        QVERIFY(w);
        QCOMPARE(w->sprSaga->MaxRows(), 2);
        QCOMPARE(w->sprStadf->MaxRows(), 3);

        handover::SynaAfhendingarsogu(QStringLiteral("100390"), QStringLiteral("Hagamelur 50"));
        QCOMPARE(historyWindow(), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("100390-Hagamelur 50"));
        const QStringList rows = gridRows(*w->sprSaga);
        QCOMPARE(rows.size(), 30);
        // A row without a remark keeps none of the previous parcel's.
        QCOMPARE(rows.first(), QStringLiteral("Prufa Prófdóttir|31.12.2024|"));
        QCOMPARE(rows.last(), QStringLiteral("Notandi 29|01.01.2025|Afhending 29"));
        QCOMPARE(gridRows(*w->sprStadf), QStringList{"Prufa Prófdóttir|02.01.2025"});
        QVERIFY(allLocked(*w->sprSaga));

        // "Til &baka" unloads it.
        click(w->butTilbaka);
        QVERIFY(!historyWindow());
    }

    void resizeRule_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("design") << QSize(forms::twipsToPixelsX(11280), forms::twipsToPixelsY(6930));
        QTest::newRow("wider and taller") << QSize(1400, 900);
        QTest::newRow("narrower") << QSize(500, 400);
        // Smaller than the margins: no negative sizes.
        QTest::newRow("tiny") << QSize(60, 40);
    }

    // The hand-over grid takes 64.6 % of the outer width, the confirmations
    // the rest, 90 twips to its right; both reach down to 100 twips above
    // the button, which keeps to the lower right corner; the labels stay.
    void resizeRule()
    {
        QFETCH(QSize, size);
        WindowFixture fx(historyReply({"A;Prufa Prófdóttir\t05.03.2024\tx"}));
        handover::SynaAfhendingarsogu(QStringLiteral("100345"), QStringLiteral("Melavegur 3"));
        frmAfhlst* w = historyWindow();
        QVERIFY(w);
        const QPoint label1 = w->Label1->pos(), label2 = w->Label2->pos();
        w->resize(size);
        QCoreApplication::processEvents();

        const QSize outer = w->frameGeometry().size();
        const double W = forms::pixelsToTwipsX(outer.width(), w);
        const double H = forms::pixelsToTwipsY(outer.height(), w);
        // Places as they are, sizes no smaller than 0.
        auto x = [w](double twips) { return forms::twipsToPixelsX(twips, w); };
        auto y = [w](double twips) { return forms::twipsToPixelsY(twips, w); };
        auto width = [x](double twips) { return x(std::max(0.0, twips)); };
        auto height = [y](double twips) { return y(std::max(0.0, twips)); };
        auto near = [](int actual, int expected) { return std::abs(actual - expected) <= 1; };
        const QRect saga = w->sprSaga->geometry(), stadf = w->sprStadf->geometry(),
                    but = w->butTilbaka->geometry();
        const QString shown = QStringLiteral("saga %1,%2 %3x%4 stadf %5,%6 %7x%8 button %9,%10")
                                  .arg(saga.x())
                                  .arg(saga.y())
                                  .arg(saga.width())
                                  .arg(saga.height())
                                  .arg(stadf.x())
                                  .arg(stadf.y())
                                  .arg(stadf.width())
                                  .arg(stadf.height())
                                  .arg(but.x())
                                  .arg(but.y());
        const double butTop = H - (375 + 600);
        QVERIFY2(near(but.y(), y(butTop)) && near(but.x(), x(W - (1095 + 200))), qPrintable(shown));
        QVERIFY2(near(saga.width(), width(W * 0.646)), qPrintable(shown));
        QVERIFY2(near(stadf.width(), width(W - (W * 0.646 + 280))), qPrintable(shown));
        QVERIFY2(std::abs(stadf.x() - (saga.x() + saga.width() + x(90))) <= 2, qPrintable(shown));
        QVERIFY2(near(saga.height(), height(butTop - 400)) && stadf.height() == saga.height(),
                 qPrintable(shown));
        QCOMPARE(saga.y(), stadf.y());
        QCOMPARE(w->Label1->pos(), label1);
        QCOMPARE(w->Label2->pos(), label2);
    }

    // "Vinnugögn", the right button on Melavegur 3, "Afhendingarlisti":
    // the sample's history of three hand-overs and two confirmations, in a
    // child window of the main window.
    void fromTheParcelList()
    {
        SampleClient client;
        QVERIFY(client.start());
        client.mat->show();
        int row = 0;
        parcels::frmVLand* listi = workingParcels(row);
        QVERIFY(listi);
        QVERIFY(choosePopupItem(*client.mat, *listi, row, QStringLiteral("mnuAfhendingarlisti")));
        QVERIFY(client.srv.requestLines().contains(QStringLiteral("281 100345;")));
        frmAfhlst* w = nullptr;
        QTRY_VERIFY((w = historyWindow()) && w->isVisible());
        QVERIFY(forms::subWindowOf(w));
        QCOMPARE(w->windowTitle(), QStringLiteral("100345-Melavegur 3"));
        QCOMPARE(w->sprSaga->MaxRows(), 3);
        QCOMPARE(w->sprStadf->MaxRows(), 2);
        QCOMPARE(w->sprSaga->GetText(3, 2).size(), 300);
        QVERIFY(w->sprSaga->rowHeight(1) > w->sprSaga->rowHeight(0));
        QCOMPARE(w->sprStadf->GetText(1, 1), QStringLiteral("Jóna Jónsdóttir"));
        // The columns fit their grids and their texts: names and dates whole,
        // the remark on as many lines as it needs within the grid.
        QTRY_COMPARE(cutTexts(*w->sprSaga), QString());
        QTRY_COMPARE(cutTexts(*w->sprStadf), QString());
        QVERIFY(w->sprSaga->rowHeight(1) > 2 * w->sprSaga->rowHeight(0));
        QCoreApplication::sendPostedEvents(); // the layout settles before the picture
        saveScreenshot(*w, QStringLiteral("handover-history.png"));
        saveScreenshot(*client.mat, QStringLiteral("handover-history-main.png"));
        QVERIFY2(colourCount(w->grab().toImage(), 12) >= 12,
                 qPrintable(QString::number(colourCount(w->grab().toImage(), 12))));
        QVERIFY(client.allAnswered());
        // The pop-up gone, the main window is active again, and the history
        // has the keys: Esc goes back as "Til &baka" does.
        QApplication::setActiveWindow(&*client.mat);
        QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!historyWindow());
    }
};

QTEST_MAIN(TestFrmAfhlst)
#include "tst_frmafhlst.moc"
