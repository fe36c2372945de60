/*
 * Tests the register-copy window frmNyRein2 against a scripted server, mainly by comparing the
 * exact requests it sends with the texts its grids and fields then show. Most tests build a
 * WindowFixture on the sample world, open the window through Opened, clear the request log, do one
 * user action and read the log again. Request "109 0" switches the connection to the register copy
 * and "109 1" switches it back, with core::gVirkurGrunnur holding the same 0 or 1. Edits are
 * tracked in the shared marker records::gFaerslaBreytt, which holds the number of the changed
 * column, or 0. The last long test walks the whole path from the working list and back with a
 * SampleClient instead of the fixture.
 */
#include "core/errortexts.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/datefield.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "records/frmNotk.h"
#include "records/pick.h"
#include "records/recordvars.h"
#include "regtable/descriptionpage.h"
#include "regtable/frmNyRein.h"
#include "regtable/frmNyRein2.h"
#include "search/frmLHeiti.h"
#include "search/frmLeit.h"
#include "shell/Mat.h"
#include "support/gridhelpers.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/buildingwindows.h"
#include "valuation/frmVMhl.h"
#include "valuation/valuationwindows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using regtable::frmNyRein2;

namespace {

// The header handed to the window when it opens. Requests carry the number without the letter
// ("100350;02;"), while the title shows it with the letter ("L100350-02"). The date is the one
// expected in datSkranDags.
const regtable::Reinarhaus Melavegur5{.lykill = QStringLiteral("100350"),
                                      .landnr = QStringLiteral("L100350"),
                                      .mhlnr = QStringLiteral("02"),
                                      .heitisnr = QStringLiteral("4011250"),
                                      .heiti = QStringLiteral("Melavegur 5"),
                                      .sveit = QStringLiteral("Reykjavíkurborg"),
                                      .dags = QStringLiteral("20.08.2018")};

// Joins number and text of each request in order of arrival, for example "250 100350;02;", so one
// list comparison covers number, parameters and sequence.
QStringList sent(const ScriptedServer& srv)
{
    QStringList s;
    for (const auto& r : srv.received())
        s << QString::number(r.number) + u' ' + r.text;
    return s;
}

// The requests without the activation's switches to the register copy.
QStringList withoutActivation(QStringList s)
{
    // Only the exact text "109 0" is dropped. A "109 1" stays in the list, so an unexpected switch
    // back to the working database still fails the comparison.
    s.removeAll(QStringLiteral("109 0"));
    return s;
}

// Opens the window on the sample table, and at the end of the test, while
// the connection is still open, closes every window the test left open.
struct Opened {
    // Declare it after the fixture: locals are destroyed in reverse order, and that is what runs
    // the destructor before the connection goes away.
    Opened()
    {
        forms::open(forms::keys::frmNyRein2, Melavegur5);
        // The pointer is looked up rather than returned by open, so tests check it for null before
        // using it.
        w = forms::loadedInstance<frmNyRein2>();
    }
    ~Opened()
    {
        for (QWidget* left : forms::loadedWindows())
            forms::unloadWindow(left);
    }
    // A copy would run the destructor's unloading a second time, so copying is ruled out.
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    frmNyRein2* w = nullptr;
};

// The window in front with its ownership page showing.
bool inFrontOnOwnership(frmNyRein2* w)
{
    // Null is accepted so that callers can pass the opened window straight in and let one QVERIFY
    // cover both failures.
    if (!w)
        return false;
    QApplication::setActiveWindow(w);
    // Activation arrives through the event loop, so it is waited for. The tab is changed only
    // afterwards, and index 5 is the page titled "Eignarhlutar".
    if (!QTest::qWaitFor([w] { return w->isActiveWindow(); }))
        return false;
    w->tabLysing->setCurrentIndex(5);
    return true;
}

// Rows and columns count from 1. GetText takes the column first and then the row, while cellLocked
// and cellForeColor take the row first.
QStringList rowTexts(const grid::SpreadGrid& g, int row, int cols)
{
    QStringList out;
    for (int c = 1; c <= cols; ++c)
        out << g.GetText(c, row);
    return out;
}

// A grid without rows passes, because no cell is looked at. firstOpening therefore adds a row to
// each grid before asking.
bool everyCellLocked(const grid::SpreadGrid& g)
{
    for (int r = 1; r <= g.MaxRows(); ++r)
        for (int c = 1; c <= g.MaxCols(); ++c)
            if (!g.cellLocked(r, c))
                return false;
    return true;
}

} // namespace

class TestFrmNyRein2 : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and again before each of its data rows, so the
    // registration must bear being repeated.
    void init() { regtable::registerRegtableWindows(); }

    void firstOpening_data()
    {
        QTest::addColumn<bool>("tableRight");
        QTest::newRow("with the table right") << true;
        QTest::newRow("without it") << false;
    }

    // The window opens on the spaces of "Rými" in the register copy, with the
    // remarks loaded on the way and nothing else read.
    void firstOpening()
    {
        QFETCH(bool, tableRight);
        WindowFixture fx(sampleWorld());
        // Set before the window opens, because the checks below look at what the opening made of
        // the right.
        core::gbSkrSkraningartoflu = tableRight;
        Opened open;
        frmNyRein2* w = open.w;
        QVERIFY(w && w->isVisible());
        const QStringList got = sent(fx.server);
        // The switch has to come first, or the reads after it would go to the other database. It
        // is checked apart because withoutActivation drops it from the list compared next.
        QCOMPARE(got.value(0), QStringLiteral("109 0"));
        // The comparison is exact, so order and repeats count: BYGGEFNI is expected twice. Request
        // 250 brings the remarks and 622 the spaces.
        QCOMPARE(withoutActivation(got),
                 (QStringList{"315 BYGGEFNI;", "315 BYGGEFNI;", "315 TBSTIG;", "315 BSTIG2;", "684 4011250;",
                              "250 100350;02;", "622 100350;02;"}));
        QCOMPARE(w->windowTitle(), QStringLiteral("RB  L100350-02 Rými - stærðir,Melavegur 5"));
        QCOMPARE(w->tabLysing->currentIndex(), 2);
        QCOMPARE(w->tabEin->currentIndex(), 0);
        QCOMPARE(core::gVirkurGrunnur, 0);

        grid::SpreadGrid& rymi = *w->sprEiningar[0];
        QCOMPARE(rymi.MaxRows(), 9);
        QCOMPARE(rowTexts(rymi, 1, 6), (QStringList{"A", "0101", "Anddyri", "N", "0101", "8,4"}));
        // The division volume shows its three decimals.
        QCOMPARE(rymi.GetText(18, 8), QStringLiteral("23,000"));
        QCOMPARE(w->sprAth->GetText(1, 3), QStringLiteral("Bílskúr rifinn 2010"));
        // findChildren also reaches grids on pages that have not been shown yet, so the locking
        // must already hold at opening and not wait for a page's first load.
        for (grid::SpreadGrid* g : w->findChildren<grid::SpreadGrid*>()) {
            // Rows gained after the load are locked as well.
            g->setMaxRows(g->MaxRows() + 1);
            QVERIFY2(everyCellLocked(*g), qPrintable(g->objectName()));
        }
        QVERIFY(w->lysing->txtIFjhaed->isReadOnly());

        // The right shows the export button and makes the date editable. The description field
        // checked above stays read-only in both cases.
        QCOMPARE(w->cmdSkrifaExcel->isVisibleTo(w), tableRight);
        QCOMPARE(w->datSkranDags->isReadOnly(), !tableRight);
        QCOMPARE(w->datSkranDags->text(), QStringLiteral("20.08.2018"));
        QCOMPARE(w->lbRB->text(), QStringLiteral("Merkjabók - Matsgrunnur"));
    }

    // Each page reads its own request and shows the register's rows.
    void pages()
    {
        WindowFixture fx(sampleWorld());
        Opened open;
        frmNyRein2* w = open.w;
        QVERIFY(w);
        // Switches one tab and checks the requests and title that follow. The index must differ
        // from the current one, since a tab widget reports no change otherwise and nothing would
        // be read. A failing QCOMPARE leaves only this lambda: the test is marked failed, but the
        // lines after the call still run.
        const auto page = [&](QTabWidget* tabs, int index, const QStringList& requests,
                              const QString& caption) {
            fx.server.clearReceived();
            tabs->setCurrentIndex(index);
            QCOMPARE(withoutActivation(sent(fx.server)), requests);
            QCOMPARE(w->windowTitle(),
                     QStringLiteral("RB  L100350-02 ") + caption + QStringLiteral(",Melavegur 5"));
        };

        page(w->tabLysing, 0, {"619 100350;02;", "274 100350;02;"}, QStringLiteral("Matshluti - mannvirki"));
        QCOMPARE(w->sprMannv->MaxRows(), 3);
        QCOMPARE(w->sprMannv->GetText(17, 1), QStringLiteral("540,000"));
        QCOMPARE(w->sprYfirlit->GetText(1, 1), QStringLiteral("02 Einbýlishús"));

        // The inner tab has a request of its own; 619 and 274 of the page around it are not sent
        // again.
        page(w->tabBygg, 1, {"252 100350;02;"}, QStringLiteral("Matshluti - lýsing"));
        regtable::LysingSida& l = *w->lysing;
        QCOMPARE(l.cmbAfst->currentText(), QStringLiteral("1: Sérstætt/Einb."));
        QCOMPARE(l.cmbEfnb->currentText(), QStringLiteral("2: Timbur"));
        QCOMPARE(l.cmbThak->currentText(), QStringLiteral("6: Kraftsperrur - timbur"));
        QCOMPARE(l.cmbBstig->currentText(), QStringLiteral("5: Tilbúin til innréttingar"));
        QCOMPARE(l.cmbmBstig->currentText(), QStringLiteral("B3: Fokhelt"));
        QCOMPARE(l.datBdags->text(), QStringLiteral("21.09.2026"));
        QCOMPARE(l.txtPByggar->text(), QStringLiteral("2019"));
        QCOMPARE(l.txtIFjser->text(), QStringLiteral("2"));
        // Filling the fields from the server's row must not look like an edit, so the change
        // marker has to be 0 still.
        QCOMPARE(records::gFaerslaBreytt, 0);

        page(w->tabLysing, 1, {"253 100350;02;"}, QStringLiteral("Hæðir"));
        QCOMPARE(w->sprHaed->MaxRows(), 5);
        // The first row has no floor number and the numbered floors follow it. This grid shows one
        // decimal where sprMannv shows three: "540,0" against "540,000".
        QCOMPARE(rowTexts(*w->sprHaed, 1, 4), (QStringList{"", "Einbýlishús", "187,4", "540,0"}));
        QCOMPARE(rowTexts(*w->sprHaed, 2, 4), (QStringList{"01", "Fyrsta hæð", "82,0", "270,6"}));
        QCOMPARE(w->sprHaed->GetText(1, 4), QStringLiteral("R1"));

        page(w->tabLysing, 3, {"254 100350;02;"}, QStringLiteral("Sameign sumra"));
        QCOMPARE(w->sprSumir->MaxRows(), 3);
        QVERIFY(w->optRegla[1]->isChecked());
        QCOMPARE(w->optRegla[1]->text(), QStringLiteral("S = Eftir skiptarúmmáli"));

        page(w->tabLysing, 4, {"513 100350;02;0;"}, QStringLiteral("Samantekt"));
        grid::SpreadGrid& samantekt = *w->sprEiningar[1];
        // Row 1 is blank in its first three columns, the units start in row 2, and the total
        // stands in row 4.
        QCOMPARE(rowTexts(samantekt, 1, 3), (QStringList{"", "", ""}));
        QCOMPARE(samantekt.GetText(2, 2), QStringLiteral("0101"));
        QCOMPARE(samantekt.GetText(3, 4), QStringLiteral("Samtals"));

        page(w->tabLysing, 5, {"249 100350;02;"}, QStringLiteral("Eignarhlutar"));
        QCOMPARE(w->sprEignir->MaxRows(), 3);
        QCOMPARE(w->labHeinum2->text(), QStringLiteral("4011250"));
        QCOMPARE(w->sprEignir->GetText(9, 2), QStringLiteral("F2012411"));
        // After loading, the active cell is the top left one.
        QCOMPARE(w->sprEignir->ActiveRow(), 1);
        QCOMPARE(w->sprEignir->ActiveCol(), 1);

        // The empty list is the point here: the spaces were read at opening, and coming back to
        // their page reads nothing.
        page(w->tabLysing, 2, {}, QStringLiteral("Rými - stærðir"));
        page(w->tabEin, 2, {"417 100350;02;"}, QStringLiteral("Rými - lýsing"));
        grid::SpreadGrid& rlys = *w->sprRlys;
        QCOMPARE(rlys.MaxRows(), 3);
        QCOMPARE(rlys.GetText(1, 2), QStringLiteral("0102"));
        QCOMPARE(rlys.GetText(7, 1), QStringLiteral("01.06.2019"));
        // The arguments are row and column: column 3 is red in row 2 but not in row 1.
        QCOMPARE(rlys.cellForeColor(2, 3), QColor(255, 0, 0));
        QVERIFY(rlys.cellForeColor(1, 3) != QColor(255, 0, 0));

        // Unlike the spaces, the remarks are read again on showing their page, although the
        // opening has loaded them already.
        page(w->tabEin, 1, {"250 100350;02;"}, QStringLiteral("Rými - athugasemdir"));
        QCOMPARE(rowTexts(*w->sprAth, 1, 2), (QStringList{"Þak endurnýjað 2015", "3"}));
        // Three remarks and an empty row at the end, which gives the 4 rows that the remark tests
        // below start from.
        QCOMPARE(w->sprAth->MaxRows(), 4);
    }

    // A shorter summary leaves none of the longer one's rows behind.
    void summaryReloaded()
    {
        WindowFixture fx(sampleWorld());
        Opened open;
        frmNyRein2* w = open.w;
        QVERIFY(w);
        w->tabLysing->setCurrentIndex(4);
        QCOMPARE(w->sprEiningar[1]->GetText(3, 4), QStringLiteral("Samtals"));
        // From here on the same request is answered with a single unit, whose leading tab leaves
        // column 1 empty.
        fx.server.script(on(513, "100350;02;0;").row("\t0101\tÍbúð").text());
        // Leaving the page and returning is what triggers the second read, as choosing the page
        // already shown changes nothing.
        w->tabLysing->setCurrentIndex(0);
        w->tabLysing->setCurrentIndex(4);
        QCOMPARE(w->sprEiningar[1]->GetText(3, 2), QStringLiteral("Íbúð"));
        // The blank first row and the one unit make 2. Were the old total in row 4 still there,
        // the count would be higher.
        QCOMPARE(w->sprEiningar[1]->DataRowCnt(), 2);
    }

    // The register copy is selected only while the window is in front.
    void activation()
    {
        WindowFixture fx(sampleWorld());
        Opened open;
        frmNyRein2* w = open.w;
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        QTRY_VERIFY(w->isActiveWindow());
        // A plain top-level widget that only serves to take the activation away from the window.
        QWidget other;
        other.show();
        fx.server.clearReceived();
        QApplication::setActiveWindow(&other);
        // Retried because the deactivation is handled in the event loop. The log was cleared while
        // the window was active, so the list holds only the switches made since.
        QTRY_COMPARE(sent(fx.server), QStringList{"109 1"});
        QCOMPARE(core::gVirkurGrunnur, 1);
        QApplication::setActiveWindow(w);
        QTRY_COMPARE(sent(fx.server), (QStringList{"109 1", "109 0"}));
        QCOMPARE(core::gVirkurGrunnur, 0);
    }

    // An empty refusal means that the server accepts the delete. rowsAfter is 3 when a remark goes
    // and 4 when the grid must stay as it was.
    void deleteRemark_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("rowsAfter");
        const QStringList line7{
            "611 Delete from einath  Where landnr = 100350 and mhlnr = '02' and lina = 7"};
        QTest::newRow("Alt+D deletes line 7") << Qt::KeyboardModifiers(Qt::AltModifier) << 3 << "7"
                                              << "" << line7 << "Færslu eytt" << 3;
        // The request is the same as in the accepted case, but the server's error leaves the row
        // in the grid and puts its number, 239, in the status text.
        QTest::newRow("refused") << Qt::KeyboardModifiers(Qt::AltModifier) << 3 << "7"
                                 << "239" << line7 << "Villa : 239 eyða færslu" << 4;
        QTest::newRow("Ctrl+Alt+D") << (Qt::ControlModifier | Qt::AltModifier) << 3 << "7"
                                    << "" << QStringList() << "" << 4;
        QTest::newRow("Shift+Alt+D") << (Qt::ShiftModifier | Qt::AltModifier) << 3 << "7"
                                     << "" << QStringList() << "" << 4;
        QTest::newRow("the empty last row") << Qt::KeyboardModifiers(Qt::AltModifier) << 4 << ""
                                            << "" << QStringList() << "" << 4;
        // The line number goes into the delete text unquoted ("lina = 7"), so a cell that is not a
        // plain number must bring neither a question nor a request.
        QTest::newRow("a line that is no number") << Qt::KeyboardModifiers(Qt::AltModifier) << 3 << "7a"
                                                  << "" << QStringList() << "" << 4;
    }

    // Presses the key on one remark row and compares the question, request, status text and row
    // count with the data row. The dialog answers are queued before the key press, in the order in
    // which the boxes appear.
    void deleteRemark()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, row);
        QFETCH(QString, line);
        QFETCH(QString, refusal);
        QFETCH(QStringList, requests);
        QFETCH(QString, status);
        QFETCH(int, rowsAfter);
        WindowFixture fx(sampleWorld());
        // Provides the main window, whose status text is compared at the end.
        WithMat m;
        Opened open;
        frmNyRein2* w = open.w;
        QVERIFY(w);
        QTRY_VERIFY(w->isActiveWindow());
        // A remark with a line asks first; a refused delete's error box follows.
        if (!requests.isEmpty())
            fx.answerer.pushClick(QStringLiteral("&Já"));
        if (!refusal.isEmpty()) {
            fx.server.script(on(611).error(refusal.toInt()).text());
            fx.answerer.pushClick(Ok);
        }
        // Column 2 holds the remark's line number, which the question and the delete use. The
        // empty last row is left untouched.
        if (!line.isEmpty())
            w->sprAth->SetText(2, row, line);
        QVERIFY(w->sprAth->SetActiveCell(1, row));
        w->sprAth->setFocus();
        // Log, status text and count of shown boxes are all taken fresh here, so the checks below
        // see only what the key causes. The question is then the box at index "before".
        fx.server.clearReceived();
        core::SetjaSkilabod(QString());
        const qsizetype before = fx.answerer.shown().size();
        QTest::keyClick(w->sprAth, Qt::Key_D, modifiers);
        if (!requests.isEmpty())
            QCOMPARE(fx.answerer.shown().value(before).text.section(u'\n', 0, 0),
                     QStringLiteral("Eyða athugasemd %1 úr Merkjabók?").arg(line));
        // The question and the server's box are the window's own: the
        // connection stays in the register copy through them, so the delete
        // confirmed for the register goes there, and the window in front
        // again has nothing to switch (its message stays).
        QTRY_VERIFY(w->isActiveWindow());
        QCoreApplication::processEvents();
        // Compared without withoutActivation on purpose: any 109 switch around the two boxes would
        // show up here and fail the test.
        QCOMPARE(sent(fx.server), requests);
        QCOMPARE(core::gVirkurGrunnur, 0);
        QCOMPARE(w->sprAth->MaxRows(), rowsAfter);
        if (!status.isEmpty())
            QCOMPARE(m.mat.statusText(), status);
        // Of the 4 rows the third was deleted, so the empty last row has moved up to row 3.
        if (rowsAfter == 3)
            QCOMPARE(w->sprAth->GetText(1, 3), QString());
    }

    // "?" in the ownership grid lists the usage codes from the cell's code
    // (200 when empty); a pick counts as a change of its column when the
    // grid has the focus back. Column 4 lists the parcel's addresses.
    void ownershipPickers_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("request");
        QTest::newRow("empty usage") << 6 << ""
                                     << "170 200;999;";
        QTest::newRow("usage 320") << 6 << "320"
                                   << "170 320;999;";
        QTest::newRow("address") << 4 << "4011250"
                                 << "648 100350;1;";
    }

    void ownershipPickers()
    {
        QFETCH(int, col);
        QFETCH(QString, code);
        QFETCH(QString, request);
        WindowFixture fx(sampleWorld());
        Opened open;
        frmNyRein2* w = open.w;
        QVERIFY(inFrontOnOwnership(w));
        w->sprEignir->SetText(col, 1, code);
        QVERIFY(w->sprEignir->SetActiveCell(col, 1));
        fx.server.clearReceived();
        // One handler serves both pickers and takes the first entry: Return in the code list, a
        // double click in the address list. It is queued before the "?" that brings the dialog up.
        fx.answerer.push([](QDialog& d) {
            if (auto* notk = qobject_cast<records::frmNotk*>(&d)) {
                notk->lstNotk->setCurrentRow(0);
                press(notk->lstNotk, Qt::Key_Return);
            } else if (auto* heiti = qobject_cast<search::frmLHeiti*>(&d)) {
                heiti->lstHeiti->setCurrentRow(0);
                doubleClick(heiti->lstHeiti, 0);
            }
        });
        w->sprEignir->setFocus();
        QTest::keyClicks(w->sprEignir, QStringLiteral("?"));
        QCOMPARE(withoutActivation(sent(fx.server)).value(0), request);
        // The marker becomes the column number, 6 for a usage and 4 for an address. It is waited
        // for because it is set only when the grid has the focus back.
        QTRY_COMPARE(records::gFaerslaBreytt, col);
        // The chosen code reads 0 again once the pick has been dealt with.
        QCOMPARE(records::gValinnKodi.Kodi, 0);
    }

    // A row with neither a number nor a part has no name to pick: "?" in its
    // name-number cell opens nothing, whatever cell the grid last worked on.
    void ownershipPickerOfAnEmptyRow()
    {
        WindowFixture fx(sampleWorld());
        Opened open;
        QVERIFY(inFrontOnOwnership(open.w));
        grid::SpreadGrid& g = *open.w->sprEignir;
        // Makes sure that row 1 does have a number, otherwise the test could not tell the two
        // cells below apart.
        QVERIFY(!g.GetText(1, 1).trimmed().isEmpty());
        // A new row at the end of the list.
        const int tom = g.MaxRows() + 1;
        g.setMaxRows(tom);
        // Row and Col are the grid's working cell, separate from the active cell. They point at
        // the filled row 1 while the active cell is in the new row, 4 in the sample, so code
        // reading the working cell would find a number and send a request.
        g.setRow(1);
        g.setCol(1);
        QVERIFY(g.SetActiveCell(4, tom));
        fx.server.clearReceived();
        g.setFocus();
        QTest::keyClicks(&g, QStringLiteral("?"));
        QCOMPARE(withoutActivation(sent(fx.server)), QStringList{});
    }

    // A description row picks list items by the start of their text, taken
    // as it came: " " is the blank item, an empty or missing field none.
    void descriptionRow_data()
    {
        // Fields are separated by semicolons. In the whole row field 14 is " " and selects the
        // blank item at index 7, field 25 is "B3" and selects index 2, and field 26 keeps its
        // leading blank. The second row stops after field 18 and has field 14 empty, so both lists
        // stand at -1, a combo box's value for no selection.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("afstada");
        QTest::addColumn<int>("fraveita");
        QTest::addColumn<int>("matsstig");
        QTest::addColumn<QString>("matsdags");
        QTest::newRow("whole row") << "1;1;1;1;1;2;6;2;0;2;2;1;1; ;5;21.09.2026;2019;0;;;;;;;B3; 15.10.2019;"
                                   << "1: Sérstætt/Einb." << 7 << 2 << " 15.10.2019";
        QTest::newRow("18 fields") << "3;1;1;1;1;2;6;2;0;2;2;1;1;;5;21.09.2026;2019;0"
                                   << "3: Endi/Raðhús" << -1 << -1 << "";
        QTest::newRow("no row") << ""
                                << "" << -1 << -1 << "";
    }

    void descriptionRow()
    {
        QFETCH(QString, row);
        QFETCH(QString, afstada);
        QFETCH(int, fraveita);
        QFETCH(int, matsstig);
        QFETCH(QString, matsdags);
        WindowFixture fx(sampleWorld());
        // The page is tested alone, without its window. The fixture is still needed, because the
        // lists are filled from the server.
        regtable::LysingSida page;
        // The lists must be filled before syna, which looks for the row's values among their
        // items.
        QVERIFY(page.fyllaLista().stig);
        page.syna(row);
        QCOMPARE(page.cmbAfst->currentText(), afstada);
        QCOMPARE(page.cmbFrav->currentIndex(), fraveita);
        QCOMPARE(page.cmbmBstig->currentIndex(), matsstig);
        QCOMPARE(page.datmbdags->text(), matsdags);
    }

    // Each window names the floor counts in its own words, beside the
    // fields they name.
    void floorCountLabels()
    {
        WindowFixture fx(sampleWorld());
        Opened open;
        QVERIFY(open.w);
        // Labels are found through their buddy, not by position or wording, so a right text tied
        // to the wrong field fails too. The outer loop fixes the order: floors first, then
        // basement floors.
        const auto labels = [](const regtable::LysingSida& page) {
            QStringList texts;
            for (const QWidget* field : {page.txtIFjhaed, page.txtIFjkjal})
                for (const QLabel* label : page.Label1)
                    if (label->buddy() == field)
                        texts << label->text();
            return texts;
        };
        QCOMPARE(labels(*open.w->lysing), (QStringList{"Hæðir", "Kjallarahæðir"}));
        QCOMPARE(labels(*forms::instance<regtable::frmNyRein>().lysing),
                 (QStringList{"Heildarfjöldi hæða", "Þar af fjöldi kjallarahæða"}));
    }

    // Moving past the last remark adds a row only after a change; the cell
    // changed is painted red and nothing is stored.
    void remarksAdvance_data()
    {
        QTest::addColumn<int>("marker");
        QTest::addColumn<int>("rows");
        QTest::newRow("nothing changed") << 0 << 4;
        QTest::newRow("column 1 changed") << 1 << 5;
    }

    // Starts on row 4, the empty last one, and presses Down. With marker 0 the grid stays at 4
    // rows; with marker 1 a fifth row is added and becomes active.
    void remarksAdvance()
    {
        QFETCH(int, marker);
        QFETCH(int, rows);
        WindowFixture fx(sampleWorld());
        Opened open;
        frmNyRein2* w = open.w;
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        QTRY_VERIFY(w->isActiveWindow());
        QVERIFY(w->sprAth->SetActiveCell(1, 4));
        w->sprAth->setFocus();
        // Stands for an edit in that column without typing one. It is set after the cell and focus
        // are in place, right before the key.
        records::gFaerslaBreytt = marker;
        fx.server.clearReceived();
        QTest::keyClick(w->sprAth, Qt::Key_Down);
        QCOMPARE(w->sprAth->MaxRows(), rows);
        QCOMPARE(withoutActivation(sent(fx.server)), QStringList());
        if (marker != 0) {
            QCOMPARE(w->sprAth->ActiveRow(), 5);
            // Row 4, the one just left, is painted in column 1, the column that the marker named.
            QCOMPARE(w->sprAth->cellForeColor(4, 1), grid::QBColor(12));
        }
    }

    // Back: the working database first, then the parts listed from it.
    // The building pop-up's history is read from the register copy.
    void backAndPopup()
    {
        WindowFixture fx(sampleWorld());
        valuation::registerBuildingWindows();
        valuation::registerValuationWindows();
        WithMat m;
        // Chooses the parcel directly; in road() this comes from clicks in the working list.
        records::gValinLandeign.Landnr = QStringLiteral("100350");
        Opened open;
        frmNyRein2* w = open.w;
        QVERIFY(w);
        w->tabBygg->setCurrentIndex(1);
        QMenu* menu = m.mat.findChild<QMenu*>(QStringLiteral("mnuBygg"));
        QAction* saga = m.mat.findChild<QAction*>(QStringLiteral("mnuBsaga"));
        QVERIFY(menu && saga);
        QLabel* stig = w->lysing->Label1.at(14);
        // Guards the index 14 used above: if the labels are reordered, the test stops here rather
        // than clicking a different one.
        QCOMPARE(stig->text(), QStringLiteral("Byggingarstig"));
        // Emptied first, so that the values found after the right click can only have been set by
        // it.
        records::gValinnMatshluti = {};
        QTest::mouseRelease(stig, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(!menu->isVisible());
        QTest::mouseRelease(stig, Qt::RightButton, {}, QPoint(4, 4));
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(records::gValinnMatshluti.Landnr, QStringLiteral("100350"));
        QCOMPARE(records::gValinnMatshluti.Mhlnr, QStringLiteral("02"));
        // Two blanks in floor and number stand for the whole part; the history request below
        // carries "%" in both places.
        QCOMPARE(records::gValinnMatshluti.Haed, QStringLiteral("  "));
        QCOMPARE(records::gValinnMatshluti.Numer, QStringLiteral("  "));
        fx.server.clearReceived();
        saga->trigger();
        // trigger() runs the action from code and does not close the pop-up, so it is hidden by
        // hand.
        menu->hide();
        QCOMPARE(sent(fx.server).value(0), QStringLiteral("251 100350;02;%;%;"));

        if (QWidget* bsaga = forms::activeChildWindow(&m.mat))
            forms::unloadWindow(bsaga);
        // The history window is closed and this one brought to the front before the log is
        // cleared, so that only the requests of Back are compared.
        QApplication::setActiveWindow(w);
        fx.server.clearReceived();
        click(w->Command2_0);
        QVERIFY(!forms::loadedInstance<frmNyRein2>());
        // The order matters: asked before "109 1", the list of parts would come from the register
        // copy.
        QCOMPARE(sent(fx.server), (QStringList{"109 1", "660 1;100350;"}));
        QVERIFY(forms::loadedInstance<valuation::frmVMhl>());
    }

    void screenshot()
    {
        WindowFixture fx(sampleWorld());
        Opened open;
        frmNyRein2* w = open.w;
        QVERIFY(w);
        // Waits until the picture has at least six colours, so that a window not yet painted is
        // not saved.
        QTRY_VERIFY(colourCount(w->grab().toImage(), 6) >= 6);
        saveScreenshot(*w, QStringLiteral("regtable-register-spaces.png"));
    }

    // The road a user takes: the working list, L100350, "&Matshlutar" and
    // part 02, whose table's "Skoða í Merkjabók" opens the register copy; its
    // pages, the main window's building pop-up and "Til &baka" back to the list.
    void road()
    {
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        click(forms::instance<search::frmLeit>().butVinnug[0]);
        parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>();
        QVERIFY(listi);
        int row = 0;
        // Stops at the first match. Rows count from 1, so a row of 0 afterwards means that the
        // parcel was not found.
        for (int r = 1; r <= listi->sprLand->MaxRows() && !row; ++r)
            if (listi->sprLand->GetText(parcels::colLandnr, r) == QLatin1String("100350"))
                row = r;
        QVERIFY(row > 0);
        // A real click in the cell's centre selects the row, as the button pressed next works on
        // the chosen parcel.
        QTest::mouseClick(listi->sprLand->viewport(), Qt::LeftButton, {},
                          cellCentre(*listi->sprLand, row, parcels::colHeiti));
        click(listi->Command1);
        valuation::frmVMhl* hub = forms::loadedInstance<valuation::frmVMhl>();
        QVERIFY(hub && hub->isVisible());
        int part = 0;
        for (int r = 1; r <= hub->sprVMhl->MaxRows() && !part; ++r)
            if (hub->sprVMhl->GetText(valuation::colMhlnr, r) == QLatin1String("02"))
                part = r;
        QVERIFY(part > 0);
        QTest::mouseClick(hub->sprVMhl->viewport(), Qt::LeftButton, {}, cellCentre(*hub->sprVMhl, part, 2));

        // The editable table's "Skoða í Merkjabók" hands its header over.
        client.srv.clearReceived();
        // The window is opened directly with the sample header. Opened is not used here, so
        // pressing Back at the end is what closes the window.
        QVERIFY(forms::open(forms::keys::frmNyRein2, Melavegur5));
        frmNyRein2* w = forms::loadedInstance<frmNyRein2>();
        QVERIFY(w && w->isVisible());
        QApplication::setActiveWindow(w);
        QTRY_COMPARE(core::gVirkurGrunnur, 0);
        QCOMPARE(w->sprEiningar[0]->GetText(3, 2), QStringLiteral("Stofa"));
        QTRY_VERIFY(colourCount(w->grab().toImage(), 6) >= 6);
        saveScreenshot(*w, QStringLiteral("regtable-road-spaces.png"));

        // The page is reached by its Alt+E shortcut here; the other tests set the tab index.
        QTest::keyClick(w, Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(w->tabLysing->currentIndex(), 5);
        QCOMPARE(w->sprEignir->GetText(1, 1), QStringLiteral("2012410"));
        w->tabLysing->setCurrentIndex(0);
        w->tabBygg->setCurrentIndex(1);
        QCOMPARE(w->lysing->cmbBstig->currentText(), QStringLiteral("5: Tilbúin til innréttingar"));
        saveScreenshot(*w, QStringLiteral("regtable-road-description.png"));

        QMenu* menu = client.mat->findChild<QMenu*>(QStringLiteral("mnuBygg"));
        QAction* saga = client.mat->findChild<QAction*>(QStringLiteral("mnuBsaga"));
        QVERIFY(menu && saga && saga->isEnabled());
        client.srv.clearReceived();
        QTest::mouseRelease(w->lysing->Label1.at(14), Qt::RightButton, {}, QPoint(4, 4));
        QTRY_VERIFY(menu->isVisible());
        // The menu entry is clicked with the mouse at its place in the menu, so the menu closes
        // itself, unlike after trigger() in backAndPopup.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(saga).center());
        QTRY_VERIFY(!menu->isVisible());
        // Waits for a first request, as constFirst below must not be called on an empty list.
        QTRY_VERIFY(!sent(client.srv).isEmpty());
        QCOMPARE(sent(client.srv).constFirst(), QStringLiteral("251 100350;02;%;%;"));

        QApplication::setActiveWindow(w);
        client.srv.clearReceived();
        click(w->Command2_0);
        QVERIFY(!forms::loadedInstance<frmNyRein2>());
        QCOMPARE(core::gVirkurGrunnur, 1);
        // Only the first two requests are fixed, the switch and then the list of parts; further
        // ones may follow them.
        QCOMPARE(sent(client.srv).mid(0, 2), (QStringList{"109 1", "660 1;100350;"}));
        QTRY_VERIFY(hub->isVisible());
        QVERIFY(client.allAnswered());
    }
};

// Supplies main with an application object and runs the test slots. The moc file has to be
// included below because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TestFrmNyRein2)
#include "tst_frmnyrein2.moc"
