// What the user does from the valuation-units and owners tabs of the
// connection-records window: opening a unit, recalculating the sums, the
// main window's pop-up over selected units, a property's class or card by a
// double-click, the linking workbench, and owners copied from one property
// to another by a right-button drag.

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/requests.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/listview.h"
#include "grid/spreadgrid.h"
#include "parcels/parceltests.h"
#include "properties/FastMynd.h"
#include "properties/frmTengi.h"
#include "properties/frmTengjaFasteign.h"
#include "properties/propertylist.h"
#include "properties/requests.h"
#include "records/codelists.h"
#include "records/frmist120.h"
#include "records/pick.h"
#include "records/recordvars.h"
#include "core/runmodes.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmVMhl.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using properties::frmTengi;
using namespace properties::EignaDalkur;

namespace {

const QString Yes = QStringLiteral("&Já");
const QString No = QStringLiteral("&Nei");

// --- The valuation-units tab ----------------------------------------------------------------

// A valuation-unit row of request 328 (26 fields): number and place.
QString unit328(const QString& numer, const QString& stadur)
{
    // The list starts as 26 empty strings, so the fields not set below still hold their places and
    // the joined row has 25 separators.
    QStringList f(26);
    f[0] = numer;
    f[1] = stadur;
    f[16] = QStringLiteral("4011234");
    return f.join(u';');
}

// The parcel's heading and records, and five valuation units on tab 1.
ServerScript parcel()
{
    // Five units are scripted, and the grid shows an empty row after them. The tests therefore use
    // row 2 for unit 2012346 and row 6 for the empty row.
    return on(516, QStringLiteral("100345;"))
               .row(QStringLiteral("Melavegur 3;4011234;Reykjavíkurborg;0"))
               .row(QStringLiteral("01-0101\tA\tÍbúð\t148,2\t68,5\t2012345")) +
           on(519).status(100) + on(core::AthugaRettindiNotanda).status(0) +
           on(328, QStringLiteral("100345"))
               .row(unit328(QStringLiteral("2012345"), QStringLiteral("010101")))
               .row(unit328(QStringLiteral("2012346"), QStringLiteral("010102")))
               .row(unit328(QStringLiteral("2012350"), QStringLiteral("020101")))
               .row(unit328(QStringLiteral("2012351"), QStringLiteral("010001")))
               .row(unit328(QStringLiteral("2012352"), QStringLiteral("040001")));
}

// Brings the window up through its own load and turns to tab 1. Rights and openers that the window
// looks at while it loads must be set before this call. The reference holds until the window is
// unloaded.
frmTengi& unitsTab()
{
    core::gNotandanumer = 312;
    core::gInnskradNumer = 312;
    forms::instance<frmTengi>().load(QStringLiteral("Melavegur 3"), QStringLiteral("100345"),
                                     QStringLiteral("L100345"));
    frmTengi& w = *forms::loadedInstance<frmTengi>();
    QApplication::setActiveWindow(&w);
    w.tabLod->setCurrentIndex(1);
    return w;
}

// Columns and rows count from 1 as in the grid's own calls, while the model counts from 0. The
// point is in viewport coordinates, which is what the mouse events below need.
QPoint centre(grid::SpreadGrid* g, int col, int row)
{
    return g->visualRect(g->model()->index(row - 1, col - 1)).center();
}

// The right button is the one the event is about; held is the button state after it, so a release
// passes NoButton. The event goes to the viewport, where an item view receives its mouse input.
void mouse(grid::SpreadGrid* g, QEvent::Type type, Qt::MouseButtons held, QPoint p)
{
    QMouseEvent e(type, p, g->viewport()->mapToGlobal(p), Qt::RightButton, held, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &e);
}

// The right button pressed on one cell and let go on another.
void rightDrag(grid::SpreadGrid* g, int col, int from, int toCol, int to)
{
    // The events are sent, not posted, so whatever the drop sets off, dialogs included, has
    // finished when the last line returns. A dialog's answer must be queued before the drag.
    mouse(g, QEvent::MouseButtonPress, Qt::RightButton, centre(g, col, from));
    mouse(g, QEvent::MouseMove, Qt::RightButton, centre(g, toCol, to));
    mouse(g, QEvent::MouseButtonRelease, Qt::NoButton, centre(g, toCol, to));
}

// The text is trimmed so that an empty panel and one holding only blanks both compare equal to an
// empty string.
QString status()
{
    return core::mainWindowLink().statusText().trimmed();
}

// --- The owners tab -------------------------------------------------------------------------

// Rows: 1 F2012345 (class 1100), 2 its main unit, 3 another unit, 4 a unit
// of use, 5-6 owners, 7 F2012346, 8 its main unit, 9 its owner, 10 empty.
enum { rF = 1, rA = 2, rU = 3, rN = 4, rE = 5, rF2 = 7, rA2 = 8 };

// The first field tells the kind of row: F0 a property, F a unit, N a unit of use, E an owner. The
// order must stay in step with the row constants above, as the tests address grid rows by them.
// Unit 2012351 belongs to property 2012345 and has 0 as its main-unit mark.
ServerScript list539()
{
    return on(539, QStringLiteral("4011234"))
               .row(QStringLiteral("F0;2012345;010101;Íbúð;4011234;148,2;52300000;48500000;1100;0;Melavegur 3;"))
               .row(QStringLiteral("F;2012345;100345;01;;;0010101;Íbúð;;;148,2;m2;;;;;52300000;42300000;6200000;;"
                                   "2012345;4011234;;1;Melavegur 3;"))
               .row(QStringLiteral("F;2012351;100345;01;;;0010001;Geymsla;;;12,5;m2;;;;;0;0;0;;2012345;4011234;;0;;"))
               .row(QStringLiteral("N;7;12,5;2012345;Geymsla;;Í kjallara;"))
               .row(QStringLiteral("E;001;0101302989;Sigurður Pálsson;50,0000;50,0000;21;;01.03.2019;;12.03.2019;21;"
                                   "2012345;"))
               .row(QStringLiteral("E;002;1203654329;Anna Björk Sigurðardóttir;50,0000;50,0000;21;;;;;21;2012345;"))
               .row(QStringLiteral("F0;2012346;010102;Íbúð;4011234;96,4;34100000;31500000;1100;0;Melavegur 3;"))
               .row(QStringLiteral("F;2012346;100345;01;;;0010102;Íbúð;;;96,4;m2;;;;;0;0;0;;2012346;4011234;;1;;"))
               .row(QStringLiteral("E;001;0101302989;Sigurður Pálsson;100,0000;100,0000;21;;;;;21;2012346;"));
}

// Adds the answers the owners tab needs beside its list. A test's own answers come last, after a
// line break that keeps them apart from the script before them; with none given the script simply
// ends there.
QString ownersWorld(const QString& more = QString())
{
    return QString(list539() + on(core::SaekjaHeitiNumers).row(QStringLiteral("Melavegur 3")) +
                   on(core::AthugaStoduFasteignar).status(0)) +
           u'\n' + more;
}

// Gives the user full rights and fills in by hand the name number, the heading and the land
// number, without calling load as unitsTab does. It overwrites the rights globals, so a test that
// wants fewer rights must set them after this call. User number 312 comes back in the text of
// request 288.
frmTengi& ownersTab()
{
    core::gSkrifheimild = 1;
    core::gVirkurGrunnur = 1;
    core::gbSkraGjaldendur = true;
    core::gbStadfestaStofnhluta = true;
    core::gNotandanumer = 312;
    core::gInnskradNumer = 312;
    core::gMerkistafir[0] = QStringLiteral("E");
    core::gbFHamur = true;
    frmTengi& w = forms::instance<frmTengi>();
    w.prHeinum = QStringLiteral("4011234");
    w.prHeiti = QStringLiteral("Melavegur 3");
    w.labLandnr->setText(QStringLiteral("L100345"));
    // The label shows the number with its prefix while the tag holds the plain one; the linking
    // test expects both to be handed on.
    forms::setWindowTag(w.labLandnr, QStringLiteral("100345"));
    w.show();
    QApplication::setActiveWindow(&w);
    // The tab is chosen after the name number is set, since the list request 539 carries that
    // number.
    w.tabLod->setCurrentIndex(2);
    return w;
}

// Fills the shared class list with four classes. Codes 1100 and 1234 share the name Íbúð, so a
// test that changes one into the other has to tell them apart by code. Code 9999 is left out on
// purpose of the unknown-class test.
void classes()
{
    // Clearing first lets the same keys be added again without meeting those of an earlier fill.
    records::gIst120col.clear();
    const QStringList listi[] = {{QStringLiteral("1000"), QStringLiteral("Íbúðarhúsnæði"), QStringLiteral("0")},
                                 {QStringLiteral("1100"), QStringLiteral("Íbúð"), QStringLiteral("1")},
                                 {QStringLiteral("1234"), QStringLiteral("Íbúð"), QStringLiteral("1")},
                                 {QStringLiteral("1300"), QStringLiteral("Fjölbýli"), QStringLiteral("1")}};
    for (const QStringList& f : listi) {
        auto e = std::make_unique<records::clsist120>();
        e->ist120 = f[0];
        e->Heiti = f[1];
        e->birtheiti = f[1];
        e->leyfd = qint16(f[2].toInt());
        // The key is the code with a K before it, for example K1234, the same form the class tests
        // use to find a node in the tree.
        records::gIst120col.Add(std::move(e), QStringLiteral("K") + f[0]);
    }
}

} // namespace

// The tests drive the connection-records window as a user would, with clicks, double-clicks and
// right-button drags. A typical one scripts the server, opens a tab through unitsTab or ownersTab,
// clears the received requests, queues the answers to coming dialogs and then acts. Results are
// read from the request lines, the grid, the status panel and the dialogs shown. Rights, class
// list and search filter are globals shared between tests, so cleanup has to put them back.
class TestTengiActions : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every data row as well as after every plain test, also when the
    // test stopped at a failed check. Windows go first, before the records and user state they
    // were opened with are reset.
    void cleanup()
    {
        unloadAllWindows();
        forms::clearOpeners();
        records::resetRecordState();
        core::resetUserState();
        records::gIst120col.clear();
        core::gLeitarsvaedi.clear();
    }

    // "B&reyta" and the double-click open the unit of the row with the
    // part from its place; the double-click needs the right to change
    // components and leaves the municipality alone; the empty last row
    // opens nothing.
    void openUnit_data()
    {
        // An empty request column means that no unit window may open. The request carries the land
        // number, then part 01 taken from the first two digits of place 010102, and last the
        // number of the unit.
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("request");
        const QString unit2 = QStringLiteral("F;100345;01;* ;* ;2012346;");
        QTest::newRow("button") << false << false << 2 << unit2;
        QTest::newRow("double-click with the right") << true << true << 2 << unit2;
        QTest::newRow("double-click without it") << true << false << 2 << QString();
        QTest::newRow("button on the empty row") << false << true << 6 << QString();
        QTest::newRow("double-click on the empty row") << true << true << 6 << QString();
    }
    void openUnit()
    {
        QFETCH(bool, doubleClick);
        QFETCH(bool, right);
        QFETCH(int, row);
        QFETCH(QString, request);
        // The answers cover the opening of unit 2012346 as well as the parcel. They are scripted
        // in every case, so the refusing cases fail on a sent request rather than on a lacking
        // answer.
        WindowFixture fx(
            parcel() +
            on(properties::SaekjaMatseiningu, QStringLiteral("F;100345;01;* ;* ;2012346;"))
                .row(QStringLiteral("2012346;100345;01;01;02;4011234;012;Íbúð;;;A;1;;12.5;100;12.05.2020;0312;"
                                    "Melavegur;3;010102;;;;;;;;;;;;;;;010102;;;;;;;;0;0;31.5;12.5;100;100;100;"
                                    "L100345;")) +
            on(176).row(QStringLiteral("01;01;02;Íbúð")) + on(200).status(100) + on(315).status(100) +
            on(269).status(100));
        // The registration is repeated for each row because cleanup clears the openers.
        properties::registerValuationUnitWindow();
        // The right is set before the window is loaded, and the button is expected to be enabled
        // with or without it.
        core::gbBreytaStofnhluta = right;
        frmTengi& w = unitsTab();
        QVERIFY(w.butBreyta->isEnabled());
        QCOMPARE(w.sprFaste->GetText(2, 2), QStringLiteral("01 0102"));
        QCOMPARE(w.sprFaste->MaxRows(), 6);
        // Loading the parcel sends requests of its own; they are dropped here so that the checks
        // below see only what the click caused.
        fx.server.clearReceived();
        if (doubleClick) {
            ::doubleClick(w.sprFaste, row - 1, 0);
        } else {
            // The active cell counts from 1, whereas the double-click helper above takes 0-based
            // row and column. That helper is called with a leading :: because the local bool of
            // the same name hides it.
            QVERIFY(w.sprFaste->SetActiveCell(1, row));
            click(w.butBreyta);
        }
        QCOMPARE(fx.server.texts(properties::SaekjaMatseiningu), request.isEmpty() ? QStringList() : QStringList{request});
        // The window is looked up without creating it, so a null pointer shows that nothing was
        // opened.
        const auto* unit = forms::loadedInstance<properties::FastMynd>();
        QCOMPARE(unit != nullptr, !request.isEmpty());
        if (unit)
            QCOMPARE(forms::windowTag(unit), QStringLiteral("Yfirlit"));
        // Only the button on a filled row sets the municipality. In the other cases it must still
        // be empty, which relies on cleanup having reset the records.
        QCOMPARE(records::gSveitarfelag,
                 !doubleClick && !request.isEmpty() ? QStringLiteral("Reykjavíkurborg") : QString());
    }

    // "S&ummur" asks first with the request text; done, the tab is read
    // again; refused, the server's text and no new reading.
    void sums_data()
    {
        // The requests column holds the whole traffic after the click. A successful 505 is
        // followed by 328, which reads the tab again; a refused one stands alone; and answering no
        // leaves the list empty.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("panel");
        QTest::newRow("done") << QString(on(505).status(0)) << Yes
                              << QStringList{QStringLiteral("505 100345;"), QStringLiteral("328 100345")} << QString();
        QTest::newRow("refused") << QString(on(505).error(239)) << Yes << QStringList{QStringLiteral("505 100345;")}
                                 << QStringLiteral("Færsla til með sama lykil, sqlvilla: 239");
        QTest::newRow("not asked for") << QString(on(505).status(0)) << No << QStringList() << QString();
    }
    void sums()
    {
        QFETCH(QString, answer);
        QFETCH(QString, button);
        QFETCH(QStringList, requests);
        QFETCH(QString, panel);
        WindowFixture fx(QString(parcel()) + u'\n' + answer);
        frmTengi& w = unitsTab();
        QVERIFY(w.butSum->isEnabled());
        fx.server.clearReceived();
        // The panel is emptied first because loading the window may have written to it, and two of
        // the cases expect it to stay empty.
        core::SetjaSkilabod(QString());
        // Answers are used in the order they are queued: first the question, then, for a refusal,
        // the box with the server's text.
        fx.answerer.pushClick(button);
        if (!panel.isEmpty())
            fx.answerer.pushClick(Ok);
        click(w.butSum);
        QCOMPARE(fx.answerer.shown().constFirst().text, QStringLiteral("Endurreikna summur á fasteignir 100345;"));
        QCOMPARE(fx.answerer.shown().constFirst().icon, 2);
        QCOMPARE(fx.server.requestLines(), requests);
        // Where the user answered no, there is no request 505 and the loop checks nothing; the
        // comparison of request lines above covers that case.
        for (const standin::ReceivedRequest& r : fx.server.received())
            if (r.number == 505)
                QCOMPARE(r.batch, 0);
        QCOMPARE(status(), panel);
    }

    // The right button on column 1 pops up the main window's menu when a
    // row is selected; with none, or on another column, nothing. Its two
    // items wait for their windows.
    // "Skjöl" hands its report the selected unit, or the parcel on the empty
    // row; without the report the button stays off.
    void documents_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("number");
        QTest::newRow("a unit") << 2 << QStringLiteral("2012346");
        QTest::newRow("the empty row") << 6 << QStringLiteral("100345");
    }
    void documents()
    {
        QFETCH(int, row);
        QFETCH(QString, number);
        WindowFixture fx(parcel());
        // The first window is loaded with no report registered and must have the button off. It is
        // then unloaded, so that the next call loads a new one which meets the registered report.
        QVERIFY(!unitsTab().cmdSkodaSkjol->isEnabled());
        forms::unloadWindow(forms::loadedInstance<frmTengi>());
        QStringList printed;
        forms::setOpener(forms::keys::PrentaSkjolAEign, [&](QString n) { printed << n; });
        frmTengi& w = unitsTab();
        QVERIFY(w.cmdSkodaSkjol->isEnabled());
        QVERIFY(w.sprFaste->SetActiveCell(1, row));
        click(w.cmdSkodaSkjol);
        QCOMPARE(printed, QStringList{number});
    }

    void unitPopup_data()
    {
        // Both conditions are tried separately: a selection with the wrong column, and the right
        // column with no selection.
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("shown");
        QTest::newRow("rows 2 and 5, column 1") << QList<int>{2, 5} << 1 << true;
        QTest::newRow("none selected") << QList<int>{} << 1 << false;
        QTest::newRow("column 3") << QList<int>{2, 5} << 3 << false;
    }
    void unitPopup()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, col);
        QFETCH(bool, shown);
        WindowFixture fx(parcel());
        // The menu belongs to the main window, so one has to exist before the tab is opened and
        // the menu looked up by its object name.
        WithMat m;
        frmTengi& w = unitsTab();
        QMenu* menu = m.mat.findChild<QMenu*>(QStringLiteral("mnubreytastafang"));
        QVERIFY(menu);
        grid::SpreadGrid* g = w.sprFaste;
        // Any selection left from loading is cleared, so the rows listed in the data are all that
        // is selected. Each is then added to the selection without replacing those before it.
        g->selectionModel()->clearSelection();
        for (int r : selected)
            g->selectionModel()->select(g->model()->index(r - 1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The click lands on row 3, outside the selected rows 2 and 5. A click that moved the
        // selection to its own row would therefore be caught by the check at the end.
        mouse(g, QEvent::MouseButtonPress, Qt::RightButton, centre(g, col, 3));
        mouse(g, QEvent::MouseButtonRelease, Qt::NoButton, centre(g, col, 3));
        QCOMPARE(menu->isVisible(), shown);
        if (shown) {
            QStringList items;
            // Text and state are joined into one string, so a single comparison covers the
            // wording, the order and the enabling of the items.
            for (const QAction* a : menu->actions())
                items << a->text() + (a->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
            QCOMPARE(items, (QStringList{QStringLiteral("Breyta staðfangi off"),
                                         QStringLiteral("Eyða matseiningum off")}));
            // The menu is closed by hand because no item is chosen.
            menu->hide();
        }
        // The selection is the user's: the click keeps both rows.
        for (int r : selected)
            QVERIFY(g->selectionModel()->isRowSelected(r - 1, {}));
    }

    // A double-click on the usage column of a property changes its class
    // through the class tree; the server's refusal, or a class the list
    // does not know, puts the old class back; closing the tree sends nothing.
    void classChange_data()
    {
        // An empty pick closes the tree. Picking K1100, the class the property already has, is
        // expected to act the same way: no request and an unchanged cell. Request 878 carries the
        // property number, the code and the name without its code.
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("box");
        QTest::newRow("stored") << QStringLiteral("K1234") << QString(on(878).status(0))
                                << QStringList{QStringLiteral("878 2012345;1234;Íbúð;")} << QStringLiteral("1234 Íbúð")
                                << QString();
        QTest::newRow("refused") << QStringLiteral("K1234") << QString(on(878).status(5))
                                 << QStringList{QStringLiteral("878 2012345;1234;Íbúð;")}
                                 << QStringLiteral("1100 Íbúð") << QStringLiteral("ekki uppfært");
        QTest::newRow("tree closed") << QString() << QString() << QStringList() << QStringLiteral("1100 Íbúð")
                                     << QString();
        QTest::newRow("same class") << QStringLiteral("K1100") << QString() << QStringList()
                                    << QStringLiteral("1100 Íbúð") << QString();
    }
    void classChange()
    {
        QFETCH(QString, pick);
        QFETCH(QString, answer);
        QFETCH(QStringList, requests);
        QFETCH(QString, shown);
        QFETCH(QString, box);
        WindowFixture fx(ownersWorld(answer));
        // The class list is filled before the window opens, so that it is in place when the tree
        // is shown.
        classes();
        frmTengi& w = ownersTab();
        QCOMPARE(w.FastSpread->GetText(eLysing, rF), QStringLiteral("1100 Íbúð"));
        fx.server.clearReceived();
        QString preselected;
        // The action runs while the tree is open, inside the double-click below. It may refer to
        // locals of the test because that call returns only after the dialog has closed.
        fx.answerer.push([&](QDialog& t) {
            auto& tre = static_cast<records::frmist120&>(t);
            // The preselected class is copied out here, as the dialog may be gone once the
            // double-click returns.
            preselected = tre.validIst120;
            if (pick.isEmpty()) {
                t.reject();
                return;
            }
            QTreeWidgetItem* val = tre.node(pick);
            QVERIFY(val);
            // The scroll comes before the position is taken: the item's rectangle is in viewport
            // coordinates, and a node outside the visible part could not be clicked.
            tre.viewIst120->scrollToItem(val);
            const QPoint at = tre.viewIst120->visualItemRect(val).center();
            QTest::mouseClick(tre.viewIst120->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(tre.viewIst120->viewport(), Qt::LeftButton, {}, at);
        });
        // The tree is the first dialog and the refusal the second, so this click must be queued
        // after the action above.
        if (!box.isEmpty())
            fx.answerer.pushClick(Ok);
        ::doubleClick(w.FastSpread, rF - 1, eLysing - 1);
        QCOMPARE(preselected, QStringLiteral("1100"));
        QCOMPARE(fx.server.requestLines(), requests);
        QCOMPARE(w.FastSpread->GetText(eLysing, rF), shown);
        // The tree counts as one shown dialog; a refusal adds the second.
        QCOMPARE(fx.answerer.shown().size(), box.isEmpty() ? 1 : 2);
        if (!box.isEmpty())
            QCOMPARE(fx.answerer.shown().constLast().text, box);
        // The code picked in the tree must not stay behind in the shared record once the change
        // has been dealt with.
        QCOMPARE(records::gValinnKodi.Kodi, 0);
    }

    // A class code the list does not know keeps the old class and sends nothing.
    void unknownClass()
    {
        WindowFixture fx(ownersWorld());
        classes();
        frmTengi& w = ownersTab();
        fx.server.clearReceived();
        fx.answerer.push([&](QDialog& t) {
            // The unknown code is put into the window's own text field while the tree is open, and
            // the tree is then closed without a choice. This reaches the check of the class list
            // with a code that no node of the tree could supply.
            w.txtist120->setText(QStringLiteral("9999 Óþekkt"));
            t.reject();
        });
        ::doubleClick(w.FastSpread, rF - 1, eLysing - 1);
        QCOMPARE(fx.server.requestLines(), QStringList());
        QCOMPARE(w.FastSpread->GetText(eLysing, rF), QStringLiteral("1100 Íbúð"));
    }

    // Elsewhere, and on the usage column in building-officers mode, a
    // double-click opens the card of the row's property and reads the list
    // again; owner rows, and rows whose property is "0", do nothing.
    void propertyCard_data()
    {
        // An empty card means that nothing may open. The casts to int are needed because the
        // enumerators have types of their own, and Qt Test stops when a value's type differs from
        // that of its column.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("officers");
        QTest::addColumn<QString>("card");
        QTest::newRow("usage column, officers") << int(rF) << int(eLysing) << true << QStringLiteral("2012345");
        QTest::newRow("property number") << int(rF2) << int(eNumer) << false << QStringLiteral("2012346");
        QTest::newRow("main unit") << int(rA) << int(eHeiti) << false << QStringLiteral("2012345");
        QTest::newRow("unit of use") << int(rN) << int(eNumer) << false << QStringLiteral("2012345");
        QTest::newRow("owner") << int(rE) << int(eNumer) << false << QString();
        QTest::newRow("no property") << int(rU) << int(eNumer) << false << QString();
    }
    void propertyCard()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(bool, officers);
        QFETCH(QString, card);
        WindowFixture fx(ownersWorld());
        frmTengi& w = ownersTab();
        // The mode is switched on after the window has loaded, so it has to be read at the
        // double-click.
        core::gbByggingarfulltruar = officers;
        // Row 3 arrives with property 2012345. It is overwritten with 0 to make the row without a
        // property; the other cases do not use this row.
        w.FastSpread->SetText(eFastnr, rU, QStringLiteral("0"));
        QStringList cards;
        forms::setOpener(forms::keys::FrmFasteign, [&](QString numer) { cards << numer; });
        fx.server.clearReceived();
        ::doubleClick(w.FastSpread, row - 1, col - 1);
        QCOMPARE(cards, card.isEmpty() ? QStringList() : QStringList{card});
        // The list is read again exactly in the cases where a card was opened.
        QCOMPARE(fx.server.texts(539), card.isEmpty() ? QStringList() : QStringList{QStringLiteral("4011234")});
        // No case may send a class change, which matters most for the usage column, where the same
        // double-click outside officers mode opens the class tree.
        QCOMPARE(fx.server.texts(878), QStringList());
    }

    // "Teng&ja" hands the workbench the row's property and name
    // number, searches the parcel's settlement while it is open, marks the
    // row and reads the list again; from an owner row it hands over no unit.
    void linking_data()
    {
        // The hub column decides the filter. With a valuation-part window showing 0000-01, the
        // hyphen drops out and a star is added, giving 000001*; without that window the user's
        // filter 1000* stays. An empty col17 makes the window's own name number 4011234 stand in.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("col17");
        QTest::addColumn<bool>("hub");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("heinum");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("marked");
        QTest::newRow("main unit, no name number")
            << int(rA) << QString() << true << QStringLiteral("2012345") << QStringLiteral("4011234")
            << QStringLiteral("000001*") << true;
        QTest::newRow("property with its name number")
            << int(rF2) << QStringLiteral("4011240") << true << QStringLiteral("2012346") << QStringLiteral("4011240")
            << QStringLiteral("000001*") << true;
        // An owner row hands over "0" in place of a unit and keeps its colour, yet the workbench
        // still opens.
        QTest::newRow("owner row") << int(rE) << QString() << true << QStringLiteral("0") << QStringLiteral("4011234")
                                   << QStringLiteral("000001*") << false;
        QTest::newRow("no valuation-part window")
            << int(rA2) << QString() << false << QStringLiteral("2012346") << QStringLiteral("4011234")
            << QStringLiteral("1000*") << true;
    }
    void linking()
    {
        QFETCH(int, row);
        QFETCH(QString, col17);
        QFETCH(bool, hub);
        QFETCH(QString, unit);
        QFETCH(QString, heinum);
        QFETCH(QString, filter);
        QFETCH(bool, marked);
        WindowFixture fx(ownersWorld());
        if (hub)
            forms::instance<valuation::frmVMhl>().txtPStadgr->setText(QStringLiteral("0000-01"));
        QStringList handed;
        QString filterThen;
        QColor colourThen;
        // The pointer is declared before the opener because the opener reads the grid through it.
        // It is set before the click, so it is not null when the opener runs.
        frmTengi* w = nullptr;
        forms::setOpener(forms::keys::frmTengjaFasteign, [&](QString landnr, QString birt, QString matseining,
                                                                 QString nafnnr) {
            // Filter and colour are recorded while the workbench would be open, since the filter
            // is put back as soon as it closes.
            handed = {landnr, birt, matseining, nafnnr};
            filterThen = core::gLeitarsvaedi;
            colourThen = w->FastSpread->cellForeColor(row, eNumer);
        });
        w = &ownersTab();
        QVERIFY(w->CmdTengjaFasteignir->isEnabled());
        // This value differs from the one used during the search, so the later check shows that
        // the user's own filter was restored.
        core::gLeitarsvaedi = QStringLiteral("1000*");
        w->FastSpread->SetText(eHeinum, row, col17);
        // The colour is noted before the click because an owner row is expected to keep whatever
        // colour it had.
        const QColor before = w->FastSpread->cellForeColor(row, eNumer);
        QVERIFY(w->FastSpread->SetActiveCell(eNumer, row));
        fx.server.clearReceived();
        click(w->CmdTengjaFasteignir);
        QCOMPARE(handed, (QStringList{QStringLiteral("100345"), QStringLiteral("L100345"), unit, heinum}));
        QCOMPARE(filterThen, filter);
        QCOMPARE(core::gLeitarsvaedi, QStringLiteral("1000*"));
        QCOMPARE(colourThen, marked ? QColor(255, 0, 0) : before);
        // The second reading is expected in every case, also from the owner row.
        QCOMPARE(fx.server.texts(539), QStringList{QStringLiteral("4011234")});
    }

    // Owners copied by dragging one property onto another with the right
    // button, and every check on the way, in order.
    void copyOwners_data()
    {
        // The columns follow the order of the checks. Request 288 asks about the receiving
        // property for user 312, the question comes next, and 632 copies from the first number to
        // the second. An empty answers column, as for the database that is only viewed, leaves 288
        // unscripted.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<bool>("registers");
        QTest::addColumn<int>("writable");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("copied");
        QTest::addColumn<bool>("reread");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<int>("beep"); // 1 a beep, 0 none, -1 the server's own
        const QString asked = QStringLiteral("Afrita eigendur frá 2012345 yfir á eignina 2012346");
        const QStringList copy{QStringLiteral("2012345;2012346;")};
        const QString status0 = on(288).status(0);
        QTest::newRow("copied") << int(rF) << int(rF2)
                                << QString(on(288, QStringLiteral("2012346;312;")).status(0) + on(632).status(0))
                                << true << 1 << QStringList{Yes} << asked << copy << true
                                << QStringLiteral("eigendur afritaðir") << 0;
        // The refusal needs two clicks, Yes to the question and Ok to the server's box. The list
        // is not read again, and the beep count is left unchecked.
        QTest::newRow("refused") << int(rF) << int(rF2) << QString(on(288).status(0) + on(632).error(239)) << true
                                 << 1 << QStringList{Yes, Ok} << asked << copy << false
                                 << QStringLiteral("Villa: 239, afrita eigendur") << -1;
        QTest::newRow("not answered yes") << int(rF) << int(rF2) << status0 << true << 1 << QStringList{No} << asked
                                          << QStringList() << false << QString() << 0;
        QTest::newRow("onto an owner") << int(rF) << int(rE) << status0 << true << 1 << QStringList() << QString()
                                       << QStringList() << false
                                       << QStringLiteral("Aðeins er hægt að afrita eigendur milli fasteigna") << 1;
        QTest::newRow("from a unit") << int(rA) << int(rF2) << status0 << true << 1 << QStringList() << QString()
                                     << QStringList() << false << QStringLiteral("Veldu fasteign") << 1;
        QTest::newRow("onto itself") << int(rF) << int(rF) << status0 << true << 1 << QStringList() << QString()
                                     << QStringList() << false << QStringLiteral("Til og frá eign sú sama") << 1;
        // Status 1 from request 288 ends the attempt with a box before the copy question is asked,
        // so the box text here is not the question.
        QTest::newRow("owners in the register")
            << int(rF) << int(rF2) << QString(on(288).status(1)) << true << 1 << QStringList{Ok}
            << QStringLiteral("Ath. til eigendur í Reitaból") << QStringList() << false << QString() << 0;
        QTest::newRow("no right to register owners")
            << int(rF) << int(rF2) << status0 << false << 1 << QStringList{Ok}
            << QStringLiteral("Ekki réttindi til að skrá eigendur") << QStringList() << false << QString() << 0;
        QTest::newRow("database only viewed") << int(rF) << int(rF2) << QString() << true << 0 << QStringList()
                                              << QString() << QStringList() << false << QString() << 0;
    }
    void copyOwners()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, answers);
        QFETCH(bool, registers);
        QFETCH(int, writable);
        QFETCH(QStringList, clicks);
        QFETCH(QString, box);
        QFETCH(QStringList, copied);
        QFETCH(bool, reread);
        QFETCH(QString, panel);
        QFETCH(int, beep);
        WindowFixture fx(ownersWorld(answers));
        frmTengi& w = ownersTab();
        // Both rights are set after ownersTab, which would otherwise turn them back on.
        core::gbSkraGjaldendur = registers;
        core::gSkrifheimild = writable;
        fx.server.clearReceived();
        core::SetjaSkilabod(QString());
        for (const QString& c : clicks)
            fx.answerer.pushClick(c);
        // The count is taken after the window has loaded, so beeps from loading do not enter the
        // difference.
        const int beeps = core::beepCount();
        // The drag starts in the number column and ends in the name column. Where it ends matters:
        // rightClickDropsNothing lets go in the number column and expects no copying.
        rightDrag(w.FastSpread, eNumer, from, eHeiti, to);
        // As many dialogs must appear as there are queued clicks, which catches an extra box as
        // well as a missing one.
        QCOMPARE(fx.answerer.shown().size(), clicks.size());
        if (!box.isEmpty())
            QCOMPARE(fx.answerer.shown().constFirst().text, box);
        QCOMPARE(fx.server.texts(632), copied);
        // The second reading of the list is tied to success: it must be there after a copy and
        // absent after any refusal.
        QCOMPARE(fx.server.texts(539).isEmpty(), !reread);
        QCOMPARE(status(), panel);
        if (beep >= 0)
            QCOMPARE(core::beepCount() - beeps, beep);
    }

    // A right click on the number cell, let go there, drops nothing.
    void rightClickDropsNothing()
    {
        WindowFixture fx(ownersWorld());
        frmTengi& w = ownersTab();
        fx.server.clearReceived();
        // The drag is the one that copies in copyOwners, except that it ends in the number column
        // instead of the name column. Neither a request nor a dialog may follow.
        rightDrag(w.FastSpread, eNumer, rF, eNumer, rF2);
        QCOMPARE(fx.server.requestLines(), QStringList());
        QCOMPARE(fx.answerer.shown().size(), 0);
    }

    // The road through the real menus: Melavegur 3's records from the hub,
    // a unit opened with "B&reyta", the sums recalculated, and the owners of
    // F2012345 copied onto F2012346 by dragging.
    void sampleRoad()
    {
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        frmTengi* w = openConnectionRecords(client, QStringLiteral("100345"));
        QVERIFY(w);
        w->tabLod->setCurrentIndex(1);
        QVERIFY(w->sprFaste->SetActiveCell(1, 1));
        click(w->butBreyta);
        properties::FastMynd* unit = nullptr;
        // The window is looked up repeatedly until it is loaded and visible or the time runs out.
        // The assignment inside the condition leaves the pointer set for the lines below.
        QTRY_VERIFY((unit = forms::loadedInstance<properties::FastMynd>()) && unit->isVisible());
        QCOMPARE(forms::windowTag(unit), QStringLiteral("Yfirlit"));
        saveScreenshot(*client.mat, QStringLiteral("frmTengi-unit-opened.png"));
        forms::unloadWindow(unit);
        client.answerer.pushClick(Yes);
        click(w->butSum);
        // After the sums the tab has been read again, and the second unit must still be on row 2.
        QCOMPARE(w->sprFaste->GetText(1, 2), QStringLiteral("2012346"));

        w->tabLod->setCurrentIndex(2);
        grid::SpreadGrid* g = w->FastSpread;
        // Rows count from 1, so 0 means that the property was not found. The rows are searched for
        // by text, F included, because their positions come from the sample data rather than from
        // the constants above.
        int from = 0;
        int to = 0;
        for (int r = 1; r <= g->MaxRows(); ++r) {
            if (g->GetText(eNumer, r) == u"F2012345")
                from = r;
            if (g->GetText(eNumer, r) == u"F2012346")
                to = r;
        }
        QVERIFY(from > 0 && to > 0);
        client.answerer.pushClick(Yes);
        rightDrag(g, eNumer, from, eHeiti, to);
        QCOMPARE(client.mat->statusText(), QStringLiteral("eigendur afritaðir"));
        saveScreenshot(*client.mat, QStringLiteral("frmTengi-owners-copied.png"));

        // "Teng&ja" on F2012345 opens the linking workbench on the parcel's
        // properties, with the row's property as its unit.
        for (int r = 1; r <= g->MaxRows(); ++r)
            if (g->GetText(eNumer, r) == u"F2012345")
                QVERIFY(g->SetActiveCell(eNumer, r));
        QString landnr, matseining;
        // This local has the same name as the namespace. The cast in the action below still works,
        // since a name in front of :: is looked up only among namespaces and types.
        int properties = 0;
        client.answerer.push([&](QDialog& d) {
            // The cast to a reference throws if another kind of dialog comes up, so the fields are
            // not read from the wrong window.
            auto& t = dynamic_cast<properties::frmTengjaFasteign&>(d);
            landnr = t.Landnr;
            matseining = t.matseining;
            // The count is taken before the dialog is closed by the click that ends this action.
            properties = t.lstvTIL().Count();
            saveScreenshot(t, QStringLiteral("frmTengjaFasteign-from-owners.png"));
            click(t.cmdhaetta);
        });
        click(w->CmdTengjaFasteignir);
        QCOMPARE(landnr, QStringLiteral("100345"));
        QCOMPARE(matseining, QStringLiteral("2012345"));
        QVERIFY(properties > 0);
        // An answer still waiting in the queue would mean that an expected dialog did not come up.
        QVERIFY(client.allAnswered());
    }
};

// QTEST_MAIN supplies the application object the windows need and runs the private slots in the
// order they are declared.
QTEST_MAIN(TestTengiActions)
#include "tst_tengiactions.moc"
