#include "forms/fmrHaetta.h"
#include "forms/windowregistry.h"
#include "properties/FastMynd.h"
#include "properties/unitdeletion.h"
#include "grid/roweditor.h"
#include "grid/spreadgrid.h"
#include "regtable/frmNyRein.h"
#include "regtable/frmNyRein2.h"
#include "regtable/tablefixture.h"
#include "search/frmLeit.h"
#include "search/frmVHeiti.h"
#include "support/screens.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "valuation/frmBRein.h"
#include "valuation/frmSBygg.h"
#include "valuation/frmSHlun.h"
#include "valuation/frmSMhl.h"
#include "valuation/frmVMhl.h"
#include "valuation/unitsfixtures.h"
#include "valuation/usagegrid.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

// The main window's close box, or "H&ætta" and "&Já", ends the program in
// one close, whatever window is open over it: every window unloads without
// bringing up another and without refusing, a row left changed is still
// offered to the server (and its refusal told), and the server hears the
// goodbye last.
namespace {

// What the user has open when the close box is clicked.
enum class Open {
    NamePicker,     // "Heiti fasteigna" over "Leit"
    Table,          // a registration table over "Matshlutar"
    RegisterTable,  // the register's copy of the table over the table
    Building,       // the building record over "Matshlutar"
    BaseRecord,     // the base record of a part over "Matshlutar"
    PropertyCard,   // a valuation unit's card after a change
    RefusedUnitRow, // the units of use with a row the server refuses
    RefusedFloor,   // a registration table with a floor the server refuses
};

// Brings up the windows; false at the first step that fails.
bool bringUp(SampleClient& client, Open open)
{
    switch (open) {
    case Open::NamePicker: {
        if (!client.start())
            return false;
        auto& leit = forms::instance<search::frmLeit>();
        client.mat->showChild(&leit);
        type(leit.txtHeiti, QStringLiteral("Melavegur"));
        click(leit.butLeita);
        auto* picker = forms::loadedInstance<search::frmVHeiti>();
        return picker && picker->isVisible();
    }
    case Open::Table:
        return tableThroughMenus(client) != nullptr;
    case Open::RegisterTable: {
        regtable::frmNyRein* table = tableThroughMenus(client);
        if (!table)
            return false;
        click(table->skraningIRB);
        return QTest::qWaitFor([] {
            auto* copy = forms::loadedInstance<regtable::frmNyRein2>();
            return copy && copy->isVisible();
        });
    }
    case Open::Building:
    case Open::RefusedUnitRow: {
        if (!client.start())
            return false;
        valuation::frmBRein* units = walkToUnits(client);
        if (!units || !units->isVisible())
            return false;
        if (open == Open::Building)
            return forms::unloadWindow(units) && buildingWindow() && buildingWindow()->isVisible();
        // A new space whose key the server refuses, left in the grid.
        QApplication::setActiveWindow(units);
        return typeInCell(units->sprVNot, 1, 4, QStringLiteral("0103")) &&
               typeInCell(units->sprVNot, 2, 4, QStringLiteral("1")) &&
               units->notkun()->rows().hasUnsavedChanges();
    }

    case Open::BaseRecord: {
        if (!client.start())
            return false;
        valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100345"), QStringLiteral("01"));
        if (!hub)
            return false;
        click(hub->butBreyta);
        auto* stofn = forms::loadedInstance<valuation::frmSMhl>();
        return stofn && stofn->isVisible();
    }
    case Open::PropertyCard: {
        if (!client.start(QStringLiteral("prufa"), QStringLiteral("prufa1"),
                          {QStringLiteral("components.txt"), QStringLiteral("valuationunits.txt")}))
            return false;
        valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100345"), QStringLiteral("05"));
        if (!hub)
            return false;
        click(hub->butSkra);
        auto* hlunnindi = forms::loadedInstance<valuation::frmSHlun>();
        if (!hlunnindi || !hlunnindi->isVisible())
            return false;
        click(hlunnindi->Command1);
        auto* card = forms::loadedInstance<properties::FastMynd>();
        if (!card || !card->isVisible())
            return false;
        // "Eyða matseiningu", and its deletion window closed unused: the
        // card stays, changed.
        client.answerer.pushClick(QStringLiteral("&Já"));
        click(card->DelFasteCMD);
        auto* eyding = forms::loadedInstance<properties::frmEydaFast>();
        if (!eyding || !eyding->isVisible() || !eyding->close())
            return false;
        return client.answerer.pending() == 0 && card->isVisible();
    }
    case Open::RefusedFloor: {
        regtable::frmNyRein* table = tableThroughMenus(client);
        if (!table)
            return false;
        QTest::mouseClick(table->tabLysing->tabBar(), Qt::LeftButton, {},
                          table->tabLysing->tabBar()->tabRect(1).center());
        if (!QTest::qWaitFor([table] { return table->sprHaed->MaxRows() >= 5; }))
            return false;
        const int row = table->sprHaed->MaxRows();
        return typeInCell(table->sprHaed, 1, row, QStringLiteral("03"));
    }
    }
    return false;
}

// How the program comes to its end: the main window's close box (the window
// comes to the front and the window system asks it to close), "H&ætta" in
// the main window's menu and "&Já" in the window it shows, or the server
// refusing to switch to the register's copy for "Skoða í Merkjabók" of the
// registration table.
enum class End { CloseBox, Quit, RefusedSwitch };

// The step before the last: the stop question shown for "H&ætta". What the
// windows do as it comes to the front (a row left is stored as the focus
// leaves its grid) is theirs, not the shut-down's.
bool askToEnd(SampleClient& client, End how)
{
    QApplication::setActiveWindow(&*client.mat);
    if (how == End::CloseBox)
        return true;
    if (how == End::RefusedSwitch)
        return client.srv.script(QStringLiteral("request 109 \"0\"\n  status 5\n"));
    shell::Mat& mat = *client.mat;
    if (!chooseMenuItem(mat, mat.findChild<QMenu*>(QStringLiteral("mnugs")), mat.mnuHae))
        return false;
    auto* haetta = forms::loadedInstance<forms::fmrHaetta>();
    if (!haetta || !haetta->isVisible())
        return false;
    client.answerer.acceptUnexpected();
    return true;
}

void end(shell::Mat& mat, End how)
{
    switch (how) {
    case End::CloseBox: {
        QCloseEvent e;
        QCoreApplication::sendEvent(mat.windowHandle(), &e);
        return;
    }
    case End::Quit:
        click(forms::loadedInstance<forms::fmrHaetta>()->Command1);
        return;
    case End::RefusedSwitch:
        click(forms::loadedInstance<regtable::frmNyRein>()->skraningIRB);
        return;
    }
}

} // namespace

class TestShutDown : public QObject {
    Q_OBJECT
private slots:
    void oneCloseEndsTheProgram_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("open");
        QTest::addColumn<QStringList>("tried"); // the requests the way out sends before the goodbye
        QTest::addColumn<QStringList>("boxes"); // what it tells
        const QString lost = QStringLiteral("Óvistaðar breytingar glatast.");
        // The refused row is offered once, in the working database, and
        // the refusal told; the areas are stored as the window goes.
        const QString unit = QStringLiteral("421 0;100345;01;0103;1;;;;;;;;;;;;;;;0;0.0;1998;312;");
        const QString floor = QStringLiteral("613 100350;02;03;;;;312;");
        for (const auto& [how, name] : {std::pair{End::CloseBox, "close box"}, std::pair{End::Quit, "Hætta"}}) {
            const auto row = [&, how = how, name = name](const char* what, Open open, const QStringList& tried,
                                                         const QStringList& boxes) {
                QTest::addRow("%s, %s", name, what) << int(how) << int(open) << tried << boxes;
            };
            row("name picker", Open::NamePicker, {}, {});
            row("registration table", Open::Table, {"109 0"}, {});
            // The copy goes first and leaves the connection in the working
            // database, which the valuation-part list then leaves.
            row("register's copy of the table", Open::RegisterTable, {"109 1", "109 0"}, {});
            row("building record", Open::Building, {"109 0"}, {});
            row("base record", Open::BaseRecord, {"109 0"}, {});
            row("property card after a change", Open::PropertyCard, {"109 0"}, {});
            row("units of use, row refused", Open::RefusedUnitRow, {unit, "584 100345;01;", "109 0"},
                {"sqlvilla 239", lost});
            // The stop question's window takes the focus from the table: the
            // table's rule drops the refused floor then, as it does whenever
            // the floor is left.
            if (how == End::CloseBox)
                row("table, floor refused", Open::RefusedFloor, {floor, "109 0"}, {lost});
        }
        // The refused switch is told, and no switch is tried again as the
        // valuation-part list goes.
        QTest::newRow("refused switch, registration table")
            << int(End::RefusedSwitch) << int(Open::Table) << QStringList{"109 0"}
            << QStringList{"Villa: 5 ekki tókst að skipta á grunni, loka forriti"};
    }

    void oneCloseEndsTheProgram()
    {
        QFETCH(int, how);
        QFETCH(int, open);
        QFETCH(QStringList, tried);
        QFETCH(QStringList, boxes);
        SampleClient client;
        QVERIFY(bringUp(client, Open(open)));
        QVERIFY(client.mat->isVisible());
        QVERIFY(askToEnd(client, End(how)));
        client.srv.clearReceived();
        const qsizetype shownBefore = client.answerer.shown().size();
        for (qsizetype i = 0; i < boxes.size(); ++i)
            client.answerer.pushClick(Ok);
        client.mat->shutDownOnClose = true;
        end(*client.mat, End(how));
        QCOMPARE(client.env.endCount(), 1);
        QVERIFY(!client.mat->isVisible());
        QCOMPARE(client.srv.requestLines(), tried + QStringList{QStringLiteral("999 ")});
        QStringList told;
        for (qsizetype i = shownBefore; i < client.answerer.shown().size(); ++i)
            told << client.answerer.shown().at(i).text;
        QCOMPARE(told, boxes);
        // Nothing came up as the windows went, and nothing comes after.
        QCoreApplication::processEvents();
        for (QMdiSubWindow* sub : client.mat->mdiArea->subWindowList())
            QVERIFY2(!sub->isVisible(), qPrintable(sub->windowTitle()));
        for (QWidget* w : forms::loadedWindows())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QCOMPARE(client.srv.requestLines().size(), tried.size() + 1);
    }
};

QTEST_MAIN(TestShutDown)
#include "tst_shutdown.moc"
