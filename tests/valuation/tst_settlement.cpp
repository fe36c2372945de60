// The settlement view as the valuation-part window opens it: the parcel's
// settlement through "frmVMhl.Command1", a part's through "frmVMhl.butVelja",
// with the grid filled from the settlement lines and pairs, the delete of a
// connection record, the overview tab, the older view's button and closing.
#include "grid/gridcolumns.h"
#include "core/mainlink.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "records/recordvars.h"
#include "support/gridhelpers.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "properties/settlementrequests.h"
#include "valuation/LodUppgjor.h"
#include "valuation/frmUppgj.h"
#include "valuation/settlement.h"
#include "valuation/hubfixtures.h"
#include "valuation/valuationfixtures.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using valuation::frmUppgj;

namespace {

// "%" stands for all parts of the parcel. The last field is L for the parcel and M for one part,
// in line with the shares that are added up: land shares here, valuation-part shares there.
const QString Parcel = QStringLiteral("100345;%;L;");
const QString Part01 = QStringLiteral("100345;01;M;");
// Two leading fields, then pairs of code and share: L;12,5 goes to column 6, 01;6,25 to column 7
// and 02;6,25 to column 8. Shares use a decimal comma.
const QString TheRow = QStringLiteral("2012345;01 0101;L;12,5;01;6,25;02;6,25");

// The parcel's settlement: two settlement lines and the given rows.
ServerScript parcelScript(const QStringList& rows)
{
    ServerScript s =
        on(200, QStringLiteral("0000;01;S;")).row(QStringLiteral("Reykjavíkurborg")) +
        on(790, Parcel).row(QStringLiteral("01")).row(QStringLiteral("02")).row(QStringLiteral("&&&&"));
    ServerScript settlement = on(271, Parcel).status(0);
    for (const QString& r : rows)
        settlement.row(r);
    return s + settlement;
}

// The valuation-part window of the sample parcel in the working database:
// the land row and parts 01 and 02, the active row on `activeRow`.
void openHubOn(WindowFixture& fx, int activeRow)
{
    valuation::frmVMhl& w = openHub(1);
    // SetActiveCell takes the column first. Row 1 is the land row, row 2 part 01 and row 3 part
    // 02.
    QVERIFY(w.sprVMhl->SetActiveCell(1, activeRow));
    // Drops what the hub asked for while loading, so the tests see only the requests of the
    // settlement view.
    fx.server.clearReceived();
}

// The rules of that window's list.
ServerScript hubRows()
{
    return hub({Row00, Row01, Row02});
}

// What the settlement view showed while it was open.
struct Shown {
    QString caption;
    QStringList headers; // columns 7 on
    int rows = 0;
    QString total;
    QString sumLabel;
    bool label5 = false;
    QString part;
};

// Copies what the view shows while it is open. The view is unloaded once it has closed, so the
// checks after forms::open() work on this copy and not on its widgets.
Shown look(frmUppgj& w)
{
    Shown s;
    s.caption = w.windowTitle();
    // Row 0 holds the headers. The last column is read from the grid, as it depends on the number
    // of settlement lines.
    for (int c = frmUppgj::colFyrstaLina; c <= w.sprSkoda->MaxCols(); ++c)
        s.headers << w.sprSkoda->GetText(c, 0);
    s.rows = w.sprSkoda->MaxRows();
    s.total = w.lblSamtala->text();
    s.sumLabel = w.lblSamt->text();
    // Asks whether the label would show in the view, so the result does not depend on the view
    // itself being visible.
    s.label5 = w.Label5->isVisibleTo(&w);
    s.part = w.labMhlnr->text();
    return s;
}

// For use inside an answer, while the view is open. Where the view may be gone the tests ask
// forms::loadedInstance(), which can give nullptr.
frmUppgj& view()
{
    return forms::instance<frmUppgj>();
}

// Makes the settlement view the active window, as the user sees it.
void activate(QWidget& w)
{
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    // A failed QVERIFY returns only from this helper. The test is marked as failed, but the caller
    // carries on.
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

} // namespace

class TestSettlement : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row. Openers set by one test are gone in the next, which
    // the row without an older view in oldStyle() depends on.
    void init()
    {
        forms::clearOpeners();
        valuation::registerSettlementWindows();
    }

    // Runs after a failed test too. Both windows are looked up as loaded instances, so a test that
    // left none behind has nothing to unload, and no grid contents pass to the next test.
    void cleanup()
    {
        if (frmUppgj* w = forms::loadedInstance<frmUppgj>())
            forms::unloadWindow(w);
        if (auto* w = forms::loadedInstance<valuation::frmVMhl>())
            forms::unloadWindow(w);
        forms::clearOpeners();
    }

    void parcelSettlement()
    {
        WindowFixture fx(parcelScript({TheRow}));
        sampleParcel();
        Shown s;
        QString cell6, cell7, cell8;
        // Called while the view is up, inside forms::open() below; the values it stores are
        // compared after that call returns.
        fx.answerer.push([&](QDialog&) {
            frmUppgj& w = view();
            s = look(w);
            // rawText() and cellLocked() take the row first, GetText() the column first:
            // rawText(1, 7) and GetText(7, 1) mean the same cell.
            cell6 = w.sprSkoda->rawText(1, frmUppgj::colLod);
            cell7 = w.sprSkoda->rawText(1, 7);
            cell8 = w.sprSkoda->GetText(8, 1);
            QCOMPARE(w.labHeiti->text(), QStringLiteral("Melavegur 3"));
            QCOMPARE(w.labSveit->text(), QStringLiteral("Reykjavíkurborg"));
            QCOMPARE(w.labLandnr->text(), QStringLiteral("L100345"));
            QCOMPARE(w.sprSkoda->GetText(frmUppgj::colMatsnr, 1), QStringLiteral("2012345"));
            QCOMPARE(w.sprSkoda->GetText(frmUppgj::colMhlHaedEin, 1), QStringLiteral("01 0101"));
            // The filled row is locked up to its last column; the empty row after it is not.
            QVERIFY(w.sprSkoda->cellLocked(1, 8));
            QVERIFY(!w.sprSkoda->cellLocked(2, 1));
            QCOMPARE(w.tabTengi->currentIndex(), 0);
            QVERIFY(!w.labMhlnr->isEnabled());
        });

        QVERIFY(forms::open(forms::keys::frmVMhl_Command1));

        fx.expectSent({{200, QStringLiteral("0000;01;S;")}, {790, Parcel}, {271, Parcel}});
        // The two settlement requests go out with batch 40; the request for the name of the
        // municipality is left out of this check.
        for (const auto& r : fx.server.received())
            if (r.number != 200)
                QCOMPARE(r.batch, 40);
        QCOMPARE(s.caption, QStringLiteral("Uppgjör Melavegur 3 L100345"));
        QCOMPARE(s.headers, (QStringList{QStringLiteral("Y01"), QStringLiteral("Y02")}));
        QCOMPARE(cell6, QStringLiteral("12,5"));
        QCOMPARE(cell7, QStringLiteral("6,25"));
        // The raw text stays as the server sent it, while the shown text is filled up to four
        // decimals: 6,25 becomes 6,2500.
        QCOMPARE(cell8, QStringLiteral("6,2500"));
        QCOMPARE(s.rows, 2); // the row and one empty row
        // The total comes from the land share, L;12,5. Here 01 and 02 also add up to 12,5, so this
        // check alone does not tell them apart; the rows of pairs() do.
        QCOMPARE(s.total, QStringLiteral("12,5%"));
        QCOMPARE(s.sumLabel, QStringLiteral("Samt. lóðarprós.:"));
        QVERIFY(!s.label5);
        QCOMPARE(s.part, QString());
        // Closed by "Til &baka" (the answerer's reject) and unloaded.
        QTRY_VERIFY(!forms::loadedInstance<frmUppgj>());
    }

    void partSettlement()
    {
        // The name is asked for with 4011234, the number in part 01's row of the hub, and comes
        // before the other requests.
        WindowFixture fx(on(684, QStringLiteral("4011234;")).row(QStringLiteral("Melavegur 3")) +
                         on(200, QStringLiteral("0000;01;S;")).row(QStringLiteral("Reykjavíkurborg")) +
                         on(790, Part01).row(QStringLiteral("01")).row(QStringLiteral("&&&&")) +
                         on(271, Part01)
                             .row(QStringLiteral("2012345;01 0101;R;60,4;X;60,4;L;41,374;01;41,374"))
                             .row(QStringLiteral("2012346;01 0102;S;39,6;M;39,6;L;27,126;01;27,126")) +
                         hubRows());
        // Row 2 is part 01, the part that is opened.
        openHubOn(fx, 2);
        Shown s;
        fx.answerer.push([&](QDialog&) { s = look(view()); });

        QVERIFY(forms::open(forms::keys::frmVMhl_butVelja, QStringLiteral("01")));

        fx.expectSent({{684, QStringLiteral("4011234;")},
                       {200, QStringLiteral("0000;01;S;")},
                       {790, Part01},
                       {271, Part01}});
        QCOMPARE(s.caption, QStringLiteral("Uppgjör Melavegur 3 L100345, matshluti 01"));
        QCOMPARE(s.sumLabel, QStringLiteral("Samt. Mhlprós.:"));
        QVERIFY(s.label5);
        QCOMPARE(s.part, QStringLiteral("01"));
        QCOMPARE(s.headers, QStringList{QStringLiteral("Y01")});
        // Only the valuation-part shares count for one part.
        QCOMPARE(s.total, QStringLiteral("100%"));
    }

    // The part's land number and name come from its own row, whichever row
    // is active; the land row keeps a valuation unit in its land-number
    // column, so the parcel's land number is used for it.
    void partRowFromHub_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("activeRow");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");

        // Part 02 has its own number, 4011240. It must be sent with row 3 active, which is part 02
        // itself, and with row 1 active, which is the land row.
        QTest::newRow("02 active") << "02" << 3 << "4011240;"
                                   << "100345;02;M;";
        QTest::newRow("02, another row active") << "02" << 1 << "4011240;"
                                                << "100345;02;M;";
        // Part 00 is asked for with 4011234, the parcel's number, and not with the content of the
        // land row's own column.
        QTest::newRow("land row") << "00" << 1 << "4011234;"
                                  << "100345;00;M;";
    }

    void partRowFromHub()
    {
        QFETCH(QString, part);
        QFETCH(int, activeRow);
        QFETCH(QString, name);
        QFETCH(QString, text);

        // These rules carry no texts, so a request for the wrong part is answered as well and
        // shows up in expectSent() with its text.
        WindowFixture fx(on(684).row(QStringLiteral("Melavegur 3a")) +
                         on(200).row(QStringLiteral("Reykjavíkurborg")) +
                         on(790).row(QStringLiteral("&&&&")) + on(271).status(0) + hubRows());
        openHubOn(fx, activeRow);
        QString caption;
        fx.answerer.push([&](QDialog&) { caption = view().windowTitle(); });

        forms::open(forms::keys::frmVMhl_butVelja, part);

        fx.expectSent({{684, name}, {200, QStringLiteral("0000;01;S;")}, {790, text}, {271, text}});
        // The caption takes its name from the answer to 684 and not from the hub, which is why the
        // scripted name differs from the parcel's.
        QCOMPARE(caption, QStringLiteral("Uppgjör Melavegur 3a L100345, matshluti ") + part);
    }

    void noRowChosen()
    {
        WindowFixture fx;
        sampleParcel();
        fx.answerer.pushClick(Ok);
        // An empty part number means that no row was chosen: one box, no view and no request.
        forms::open(forms::keys::frmVMhl_butVelja, QString());
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Engin lína valin"));
        fx.expectSent({});
    }

    // A refused settlement shows no window; the settlement lines were
    // asked for first.
    void settlementRefused()
    {
        // 271 is the last of the three requests, so the refusal comes when the name and the lines
        // have already been read.
        WindowFixture fx(on(200).row(QStringLiteral("Reykjavíkurborg")) +
                         on(790, Parcel).row(QStringLiteral("01")) + on(271, Parcel).status(1));
        sampleParcel();
        forms::open(forms::keys::frmVMhl_Command1);
        QCOMPARE(fx.answerer.shown().size(), 0);
        QCOMPARE(fx.server.requestNumbers(), (QList<int>{200, 790, 271}));
        // The window may still be loaded after the refusal, but it must not be visible.
        if (frmUppgj* w = forms::loadedInstance<frmUppgj>())
            QVERIFY(!w->isVisible());
    }

    // How the pairs of a settlement row fill the grid: the cells written
    // (row, column, value as typed), the rows in bold, and the sum.
    void pairs_data()
    {
        // Each cell reads row, column, value, and the value may hold a comma itself: "1,3,312,4"
        // is 312,4 in row 1, column 3. maxRows is one more than the rows given, for the empty row
        // at the end.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QList<int>>("boldRows");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("maxRows");

        // Without rows there is no number before the percent sign. With rows that have no land
        // share it is "0%", as further down.
        QTest::newRow("no rows") << QStringList{} << QStringList{} << QList<int>{} << "%" << 1;
        // Z goes to column 3, R to 4, X to 5, L to 6, and the parts 01 and 02 to 7 and 8. Only the
        // 33 of L enters the sum.
        QTest::newRow("codes to their columns")
            << QStringList{QStringLiteral("1;01 0101;Z;312,4;R;60,4;X;55;L;33;01;33;02;1,5")}
            << QStringList{"1,3,312,4", "1,4,60,4", "1,5,55", "1,6,33", "1,7,33", "1,8,1,5"} << QList<int>{}
            << "33%" << 2;
        // S and O share column 4 with R, and M and P share column 5 with X.
        QTest::newRow("S, M, P and O")
            << QStringList{QStringLiteral("1;x;S;1;M;2"), QStringLiteral("2;x;P;3"),
                           QStringLiteral("3;x;O;4")}
            << QStringList{"1,4,1", "1,5,2", "2,5,3", "3,5,4"} << QList<int>{} << "0%" << 4;
        QTest::newRow("land shares summed")
            << QStringList{QStringLiteral("1;x;L;12,5"), QStringLiteral("2;x;L;7,25")}
            << QStringList{"1,6,12,5", "2,6,7,25"} << QList<int>{} << "19,75%" << 3;
        // The value after V, 9, is written nowhere and not summed: the total is 4 + 5 = 9 from the
        // two land shares.
        QTest::newRow("V makes the row bold")
            << QStringList{QStringLiteral("1;x;V;9;L;4"), QStringLiteral("2;x;L;5")}
            << QStringList{"1,6,4", "2,6,5"} << QList<int>{1} << "9%" << 3;
        // V as the last pair of a row does not make it bold; the land share before it still
        // counts.
        QTest::newRow("V after the last pair") << QStringList{QStringLiteral("1;x;L;4;V;1")}
                                               << QStringList{"1,6,4"} << QList<int>{} << "4%" << 2;
        QTest::newRow("part without a column") << QStringList{QStringLiteral("1;x;07;3;L;2")}
                                               << QStringList{"1,6,2"} << QList<int>{} << "2%" << 2;
        QTest::newRow("part 90 like any other")
            << QStringList{QStringLiteral("1;x;90;3")} << QStringList{} << QList<int>{} << "0%" << 2;
        // Q writes to the column of the pair before it, so 5 replaces 4 in column 6. The sum keeps
        // the 4, because only the L pair itself is added.
        QTest::newRow("Q into the pair before") << QStringList{QStringLiteral("1;x;L;4;Q;5")}
                                                << QStringList{"1,6,5"} << QList<int>{} << "4%" << 2;
        // The column is remembered from one row to the next: row 1 ends in column 8 for part 02,
        // so the Q that opens row 2 writes there.
        QTest::newRow("Q from the row before")
            << QStringList{QStringLiteral("1;x;02;4"), QStringLiteral("2;x;Q;5")}
            << QStringList{"1,8,4", "2,8,5"} << QList<int>{} << "0%" << 3;
        // No pair has set a column yet, so the 5 has nowhere to go and is dropped.
        QTest::newRow("Q before any pair") << QStringList{QStringLiteral("1;x;Q;5;L;1")}
                                           << QStringList{"1,6,1"} << QList<int>{} << "1%" << 2;
        // A part without a column also clears the remembered one. The 5 is dropped and does not
        // overwrite the 1 of L in column 6.
        QTest::newRow("Q after a part without a column") << QStringList{QStringLiteral("1;x;L;1;07;3;Q;5")}
                                                         << QStringList{"1,6,1"} << QList<int>{} << "1%" << 2;
        // K is no known code and stops the row, so 01;3 after it is lost. This differs from part
        // 07 above, which is skipped while the rest of the row is read.
        QTest::newRow("unknown code ends the row") << QStringList{QStringLiteral("1;x;L;1;K;2;01;3")}
                                                   << QStringList{"1,6,1"} << QList<int>{} << "1%" << 2;
        QTest::newRow("empty code ends the row") << QStringList{QStringLiteral("1;x;L;1;;2;01;3")}
                                                 << QStringList{"1,6,1"} << QList<int>{} << "1%" << 2;
        // The text is written as it came and counts as nothing, so the sum is 0 + 2 = 2.
        QTest::newRow("a share that is no number")
            << QStringList{QStringLiteral("1;x;L;abc"), QStringLiteral("2;x;L;2")}
            << QStringList{"1,6,abc", "2,6,2"} << QList<int>{} << "2%" << 3;
    }

    void pairs()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, cells);
        QFETCH(QList<int>, boldRows);
        QFETCH(QString, total);
        QFETCH(int, maxRows);

        WindowFixture fx(parcelScript(rows));
        sampleParcel();
        QStringList written;
        QList<int> bold;
        QString shownTotal;
        int shownRows = 0;
        fx.answerer.push([&](QDialog&) {
            frmUppgj& w = view();
            grid::SpreadGrid& g = *w.sprSkoda;
            shownRows = g.MaxRows();
            shownTotal = w.lblSamtala->text();
            for (int r = 1; r <= g.MaxRows(); ++r) {
                // Nothing ever lands in the row's header cell.
                QCOMPARE(g.rawText(r, 0), QString());
                // Starts at the first share column. The two columns before it hold the row's
                // number and designation and would only repeat the input.
                for (int c = frmUppgj::colSkiptaRummal; c <= g.MaxCols(); ++c)
                    if (!g.rawText(r, c).isEmpty())
                        written << QStringLiteral("%1,%2,%3").arg(r).arg(c).arg(g.rawText(r, c));
                // Bold must reach from the first to the last column. In the other rows column 6 is
                // checked, so a row that is bold only in part is noticed.
                if (g.cellBold(r, 1) && g.cellBold(r, g.MaxCols()))
                    bold << r;
                else
                    QVERIFY(!g.cellBold(r, 6));
            }
        });

        forms::open(forms::keys::frmVMhl_Command1);

        QCOMPARE(written, cells);
        QCOMPARE(bold, boldRows);
        QCOMPARE(shownTotal, total);
        QCOMPARE(shownRows, maxRows);
    }

    // Without settlement lines the grid keeps its seven columns, and part
    // pairs find no column.
    void linesRefused()
    {
        WindowFixture fx(on(200).row(QStringLiteral("R")) + on(790, Parcel).status(1) +
                         on(271, Parcel).row(QStringLiteral("1;x;01;3;L;2")));
        sampleParcel();
        int cols = 0;
        QString header7, cell7;
        fx.answerer.push([&](QDialog&) {
            cols = view().sprSkoda->MaxCols();
            header7 = view().sprSkoda->GetText(7, 0);
            cell7 = view().sprSkoda->rawText(1, 7);
        });
        forms::open(forms::keys::frmVMhl_Command1);
        QCOMPARE(cols, 7);
        QCOMPARE(header7, QString());
        QCOMPARE(cell7, QString());
        // 0 means that the line was not found. It is column 0, the row headers, so a caller has to
        // test for it before writing; pairs() checks that those cells stay empty.
        QCOMPARE(valuation::FinnaUppgjorslinu(QStringLiteral("01")), 0);
    }

    // Alt+D on the row deletes its connection record with one statement,
    // only for a user who may change the working database and a row whose
    // texts make a sound statement.
    void deleteRecord_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("skrifheimild");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("answer"); // the server's error code; -1: nothing sent
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("rowsAfter");

        const int alt = Qt::AltModifier;
        QTest::newRow("deleted") << TheRow << 1 << alt << 0 << "Færslu eytt" << 1;
        // The server's code 239 goes into the status text and the row stays, so there are still
        // two rows with the empty one.
        QTest::newRow("refused") << TheRow << 1 << alt << 239 << "Villa, 239, eyða færslu" << 2;
        // Alt has to be held alone. On Windows AltGr arrives as Ctrl+Alt, so AltGr+D deletes
        // nothing either.
        QTest::newRow("Ctrl+Alt+D") << TheRow << 1 << int(Qt::AltModifier | Qt::ControlModifier) << -1 << ""
                                    << 2;
        QTest::newRow("Shift+Alt+D") << TheRow << 1 << int(Qt::AltModifier | Qt::ShiftModifier) << -1 << ""
                                     << 2;
        QTest::newRow("D alone") << TheRow << 1 << int(Qt::NoModifier) << -1 << "" << 2;
        QTest::newRow("may not change") << TheRow << 0 << alt << -1 << "" << 2;
        // Column 1 supplies fnum, and a blank there would leave the condition without a value. No
        // statement is sent.
        QTest::newRow("blank column 1") << QStringLiteral(" ;01 0101;L;12,5") << 1 << alt << -1 << "" << 2;
        // mhlnr, haed and ein are quoted in the statement, so a quote in column 2 would end the
        // text too early.
        QTest::newRow("quote in column 2")
            << QStringLiteral("2012345;01 01'1;L;12,5") << 1 << alt << -1 << "" << 2;
        // fnum stands unquoted in the statement and has to be digits only.
        QTest::newRow("column 1 no number")
            << QStringLiteral("20123x5;01 0101;L;12,5") << 1 << alt << -1 << "" << 2;
    }

    void deleteRecord()
    {
        QFETCH(QString, row);
        QFETCH(int, skrifheimild);
        QFETCH(int, modifiers);
        QFETCH(int, answer);
        QFETCH(QString, status);
        QFETCH(int, rowsAfter);

        // Rows that expect no request get a rule for 611 all the same. A delete sent by mistake
        // would be answered and then show up in expectSent().
        WindowFixture fx(parcelScript({row}) + (answer > 0 ? on(611).error(answer) : on(611).status(0)));
        sampleParcel();
        core::gSkrifheimild = skrifheimild;
        int rows = 0;
        QString first;
        QString shownStatus;
        QString total;
        fx.answerer.push([&](QDialog&) {
            frmUppgj& w = view();
            activate(w);
            fx.server.clearReceived();
            // Emptied first, so an empty expected status means that the key press wrote none.
            core::mainWindowLink().setStatusText(QString());
            QVERIFY(w.sprSkoda->SetActiveCell(1, 1));
            press(w.sprSkoda, Qt::Key_D, Qt::KeyboardModifiers(modifiers));
            rows = w.sprSkoda->MaxRows();
            first = w.sprSkoda->GetText(1, 1);
            shownStatus = core::mainWindowLink().statusText();
            total = w.lblSamtala->text();
        });
        // The view is the first dialog to come up and the error box the second, so this answer
        // goes behind the view's. It is queued only when an error is scripted.
        if (answer > 0)
            fx.answerer.pushClick(Ok); // the request sender's report of the server's error

        forms::open(forms::keys::frmVMhl_Command1);

        if (answer < 0) {
            fx.expectSent({});
        } else {
            // The designation "01 0101" is split into part 01, floor field 01 and unit field 01.
            // landnr comes from the parcel, fnum from column 1.
            fx.expectSent(
                {{611, QStringLiteral("Delete from tmat:tengi Where landnr = 100345 and fnum = 2012345 "
                                      "and mhlnr='01' and haed='01' and ein='01'")}});
        }
        QCOMPARE(shownStatus, status);
        QCOMPARE(rows, rowsAfter);
        // The other rows' shares and the sum are not computed again.
        QCOMPARE(first, rowsAfter == 1 ? QString() : row.section(u';', 0, 0).trimmed());
        QCOMPARE(total, QStringLiteral("12,5%"));
    }

    // The overview tab asks for the parcel's or the part's overview and
    // pastes its rows, each time the tab is shown.
    void overview_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("text");
        QTest::newRow("parcel") << "%"
                                << "100345;%;";
        QTest::newRow("part 01") << "01"
                                 << "100345;01;";
    }

    void overview()
    {
        QFETCH(QString, part);
        QFETCH(QString, text);

        WindowFixture fx(on(684).row(QStringLiteral("Melavegur 3")) + on(200).row(QStringLiteral("R")) +
                         on(790).row(QStringLiteral("&&&&")) + on(271).status(0) +
                         on(274, text)
                             .row(QStringLiteral("01 Einbýlishús\t148,2\t12,4\t0,0\t0,0\t160,6"))
                             .row(QStringLiteral("Samtals\t148,2\t12,4")) +
                         hubRows());
        openHubOn(fx, 2);
        QStringList sent;
        int rows = 0;
        QStringList row1, row2;
        bool locked = false;
        fx.answerer.push([&](QDialog&) {
            frmUppgj& w = view();
            // Clears the requests made on opening, so that those sent by showing the tab are
            // counted alone.
            fx.server.clearReceived();
            QTabBar* tabs = w.tabTengi->tabBar();
            QCOMPARE(w.tabTengi->tabText(1), QStringLiteral("&Yfirlit"));
            // A click on the tab itself, so the request has to come from the change of tab, as for
            // a user.
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            rows = w.sprYfirlit->MaxRows();
            for (int c = 1; c <= 6; ++c) {
                row1 << w.sprYfirlit->GetText(c, 1);
                // Fields are separated by tabs. The second row has only three, so its columns 4 to
                // 6 stay empty.
                row2 << w.sprYfirlit->GetText(c, 2);
            }
            locked = w.sprYfirlit->cellLocked(1, 1) && w.sprYfirlit->cellLocked(2, 6);
            // Back and forth: asked again.
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            sent = fx.server.requestLines();
        });

        if (part == QLatin1String("%"))
            forms::open(forms::keys::frmVMhl_Command1);
        else
            forms::open(forms::keys::frmVMhl_butVelja, part);

        // The tab was shown twice and sent the same request twice; going back to the first tab
        // sent none.
        QCOMPARE(sent, (QStringList{QStringLiteral("274 ") + text, QStringLiteral("274 ") + text}));
        QCOMPARE(rows, 2);
        QCOMPARE(row1, (QStringList{"01 Einbýlishús", "148,2", "12,4", "0,0", "0,0", "160,6"}));
        QCOMPARE(row2, (QStringList{"Samtals", "148,2", "12,4", "", "", ""}));
        QVERIFY(locked);
    }

    // A refused overview keeps the rows it had; an empty part number asks
    // for the whole parcel.
    void overviewRefused()
    {
        // One rule, two answers in turn: a row for the first call and error 239 for the second,
        // whose box takes the queued Ok.
        WindowFixture fx(on(274, QStringLiteral("100345;%;")).row(QStringLiteral("a\tb")).then().error(239));
        fx.answerer.pushClick(Ok);
        QWidget window;
        // The window is the parent and deletes the grid when it goes out of scope.
        auto* grid = new grid::SpreadGrid(&window);
        grid->setObjectName(QStringLiteral("sprYfirlit"));
        grid->setMaxCols(2);
        valuation::FaYfirlit(*grid, QStringLiteral("100345"), QString());
        QCOMPARE(grid->MaxRows(), 1);
        // A single blank counts as an empty part number, so both calls ask with "%". The rows are
        // replaced only after an accepted answer, and the one from the first call remains.
        valuation::FaYfirlit(*grid, QStringLiteral("100345"), QStringLiteral(" "));
        QCOMPARE(grid->MaxRows(), 1);
        QCOMPARE(grid->GetText(2, 1), QStringLiteral("b"));
        fx.expectSent({{274, QStringLiteral("100345;%;")}, {274, QStringLiteral("100345;%;")}});
    }

    // "&Eldra uppgjör" shows for users who confirm structures when the list
    // flagged a part settled the old way, and hands the view's parcel to
    // the older view.
    void oldStyle_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("oldSettlement");
        QTest::addColumn<bool>("opener");
        QTest::addColumn<bool>("visible");
        QTest::newRow("right and flag") << true << true << true << true;
        QTest::newRow("flag without the right") << false << true << true << false;
        QTest::newRow("right without the flag") << true << false << true << false;
        // The button is shown but disabled: right and flag decide whether it is visible, a
        // registered opener whether it can be pressed.
        QTest::newRow("no older view yet") << true << true << false << true;
    }

    void oldStyle()
    {
        QFETCH(bool, right);
        QFETCH(bool, oldSettlement);
        QFETCH(bool, opener);
        QFETCH(bool, visible);

        WindowFixture fx(parcelScript({TheRow}));
        sampleParcel();
        core::gbStadfestaMannvirki = right;
        records::gbGamaltUppgjor = oldSettlement;
        QStringList given;
        // The opener keeps a reference to given, so it may be called only while this test runs;
        // cleanup() removes it.
        if (opener)
            forms::setOpener(forms::keys::SkodaUppgjor,
                             [&given](QString landnr, QString heiti, QString sveit) {
                                 given << landnr << heiti << sveit;
                             });
        bool shown = false;
        bool enabled = false;
        fx.answerer.push([&](QDialog&) {
            frmUppgj& w = view();
            activate(w);
            shown = w.Command1->isVisible();
            enabled = w.Command1->isEnabled();
            QCOMPARE(w.Command1->text(), QStringLiteral("&Eldra uppgjör"));
            // Pressed only where a user could press it. In the other rows given must stay empty.
            if (shown && enabled)
                click(w.Command1);
        });

        forms::open(forms::keys::frmVMhl_Command1);

        QCOMPARE(shown, visible);
        // Checked for the hidden button as well: it is enabled whenever there is an opener.
        QCOMPARE(enabled, opener);
        // The parcel number is handed over as it stands in the requests, without the L it has on
        // the label.
        if (visible && opener)
            QCOMPARE(given, (QStringList{"100345", "Melavegur 3", "Reykjavíkurborg"}));
        else
            QVERIFY(given.isEmpty());
    }

    // The view closes when the user activates a window that was there
    // before it; a message box or dialog it opens itself does not close it.
    void closesOnOtherWindow()
    {
        WindowFixture fx(parcelScript({TheRow}));
        sampleParcel();
        // Shown and active before the view opens, which is what makes its activation close the
        // view.
        QWidget other;
        other.resize(200, 100);
        other.show();
        activate(other);
        bool open = false;
        bool closed = false;
        fx.answerer.push([&](QDialog&) {
            frmUppgj& w = view();
            activate(w);
            open = w.isVisible();
            activate(other);
            // Read right after the switch, while the answer is still running, so the view must
            // have closed itself and not been closed by the answerer.
            closed = !w.isVisible();
        });
        forms::open(forms::keys::frmVMhl_Command1);
        QVERIFY(open);
        QVERIFY(closed);
        QTRY_VERIFY(!forms::loadedInstance<frmUppgj>());
    }

    // The older view is a dialog the view opens itself: the view stays
    // open over it.
    void staysOverItsOwnDialogs()
    {
        WindowFixture fx(parcelScript({TheRow}) +
                         on(174, QStringLiteral("100345* ")).row(QStringLiteral("   12,50    0,00   3")) +
                         on(180, QStringLiteral("100345"))
                             .row(QStringLiteral("010000M   68,50F 68,50000000000"))
                             .row(QStringLiteral("010101R   60,40F 41,37402012345  1   612,5")));
        sampleParcel();
        // Registers the older view, without which Command1 would be disabled and the click would
        // open nothing.
        properties::registerSettlementRequests();
        core::gbStadfestaMannvirki = true;
        records::gbGamaltUppgjor = true;
        QWidget other;
        other.show();
        activate(other);
        bool openAfter = false;
        QString older;
        // Taken first, by the settlement view. The click on Command1 then opens the older view,
        // which takes the second answer, and it returns only when that view has closed.
        fx.answerer.push([&](QDialog&) {
            frmUppgj& w = view();
            activate(w);
            click(w.Command1);
            // Whatever the older view's closing left to run has run.
            QCoreApplication::processEvents();
            openAfter = w.isVisible();
        });
        fx.answerer.push([&](QDialog& d) {
            // A cast to a reference throws if another dialog came up, so a wrong window cannot
            // pass as the older view.
            auto& eldra = dynamic_cast<valuation::LodUppgjor&>(d);
            activate(eldra);
            older = eldra.windowTitle();
            click(eldra.HaettaCMD);
        });
        forms::open(forms::keys::frmVMhl_Command1);
        QVERIFY(openAfter);
        QCOMPARE(older, QStringLiteral("Skoða uppgjör"));
        // Just the two windows: no message box came up between them.
        QCOMPARE(fx.answerer.shown().size(), 2);
    }
};

// Supplies main() with an application object; the moc output follows because the class is defined
// in this source file.
QTEST_MAIN(TestSettlement)
#include "tst_settlement.moc"
