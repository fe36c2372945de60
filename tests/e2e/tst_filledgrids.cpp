#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "properties/frmAllarFasteignir.h"
#include "properties/frmTengi.h"
#include "properties/frmTengjaFasteign.h"
#include "properties/propertylist.h"
#include "regtable/frmNyRein.h"
#include "search/frmLeit.h"
#include "support/gridhelpers.h"
#include "support/screens.h"
#include "support/useractions.h"
#include "valuation/frmBRein.h"
#include "valuation/frmVMhl.h"
#include "valuation/unitsfixtures.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// The grids whose rows a window checks as the user enters them, each filled
// or filled again on the user's road through the sample world: the filled
// grid has its active row, and the user's first click on another row raises
// LeaveCell once, from that row, so that the window's row rule runs.
namespace {

using grid::SpreadGrid;
using properties::frmTengi;

// What a click on another row of a filled grid did.
struct Seen {
    bool reached = false;
    int active = 0;           // the active row after the fill
    QList<QList<int>> leaves; // LeaveCell during the click: the row left and the row entered
    int after = 0;            // the active row after the click
};

// A click on the cell in column `col` of the next row (row 1 from another
// row), recorded in `seen`.
void clickAnotherRow(SpreadGrid& g, int col, Seen& seen)
{
    seen.reached = true;
    seen.active = g.ActiveRow();
    const int other = seen.active == 1 ? 2 : 1;
    const QMetaObject::Connection c =
        QObject::connect(&g, &SpreadGrid::LeaveCell, &g, [&seen](int, int row, int, int newRow, bool&) {
            seen.leaves.append({row, newRow});
        });
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, other, col));
    QObject::disconnect(c);
    seen.after = g.ActiveRow();
}

void chooseTab(QTabWidget* tabs, int index)
{
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// --- The roads, each to the moment its grid is filled ------------------------------------------

bool parcelList(SampleClient&, Seen& seen)
{
    click(forms::instance<search::frmLeit>().butVinnug[0]);
    parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>();
    if (!listi || listi->sprLand->DataRowCnt() < 2)
        return false;
    clickAnotherRow(*listi->sprLand, parcels::colHeiti, seen);
    return true;
}

bool connectionRecords(SampleClient& client, Seen& seen)
{
    frmTengi* w = openConnectionRecords(client, QStringLiteral("100345"));
    if (!w)
        return false;
    clickAnotherRow(*w->sprStengi, frmTengi::tNotkun, seen);
    return true;
}

frmTengi* ownersTab(SampleClient& client)
{
    frmTengi* w = openConnectionRecords(client, QStringLiteral("100345"));
    if (w)
        chooseTab(w->tabLod, 2);
    return w && w->tabLod->currentIndex() == 2 ? w : nullptr;
}

bool ownersOnEntering(SampleClient& client, Seen& seen)
{
    frmTengi* w = ownersTab(client);
    if (!w)
        return false;
    clickAnotherRow(*w->FastSpread, properties::EignaDalkur::eHeiti, seen);
    return true;
}

// "Te&ngja" opens the linking workbench; its "Til &baka" reads the list again.
bool ownersAfterTheWorkbench(SampleClient& client, Seen& seen)
{
    frmTengi* w = ownersTab(client);
    if (!w)
        return false;
    client.answerer.push(
        [](QDialog& d) { click(dynamic_cast<properties::frmTengjaFasteign&>(d).cmdhaetta); });
    click(w->CmdTengjaFasteignir);
    clickAnotherRow(*w->FastSpread, properties::EignaDalkur::eHeiti, seen);
    return true;
}

// A double click on the main unit's row shows its property card; the list
// is read again when the card closes.
bool ownersAfterThePropertyCard(SampleClient& client, Seen& seen)
{
    frmTengi* w = ownersTab(client);
    if (!w)
        return false;
    bool card = false;
    client.answerer.push([&card](QDialog& d) {
        card = true;
        d.reject();
    });
    doubleClick(w->FastSpread, 1, properties::EignaDalkur::eHeiti - 1);
    if (!card)
        return false;
    clickAnotherRow(*w->FastSpread, properties::EignaDalkur::eHeiti, seen);
    return true;
}

// "Fasteignir" on the valuation-units tab.
bool allProperties(SampleClient& client, Seen& seen)
{
    frmTengi* w = openConnectionRecords(client, QStringLiteral("100345"));
    if (!w)
        return false;
    chooseTab(w->tabLod, 1);
    client.answerer.push([&seen](QDialog& d) {
        auto& a = dynamic_cast<properties::frmAllarFasteignir&>(d);
        clickAnotherRow(*a.sprFasteignir, properties::frmAllarFasteignir::fHeiti, seen);
        click(a.cmdTilbaka);
    });
    click(w->cmdFasteign);
    return true;
}

bool unitsOfUse(SampleClient& client, Seen& seen)
{
    valuation::frmBRein* w = walkToUnits(client);
    if (!w || !w->isVisible())
        return false;
    clickAnotherRow(*w->sprVNot, 8, seen);
    return true;
}

bool registrationTableSpaces(SampleClient& client, Seen& seen)
{
    valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100350"), QStringLiteral("02"));
    if (!hub)
        return false;
    click(hub->butSkra);
    regtable::frmNyRein* w = nullptr;
    if (!QTest::qWaitFor(
            [&w] { return (w = forms::loadedInstance<regtable::frmNyRein>()) && w->isVisible(); }))
        return false;
    clickAnotherRow(*w->sprEiningar[0], 3, seen);
    return true;
}

struct Road {
    const char* name;
    bool (*walk)(SampleClient&, Seen&);
    int active; // the row the window's fill makes active
};

const Road Roads[] = {
    {"working parcels", parcelList, 1},
    {"connection records", connectionRecords, 1},
    {"owners, the tab entered", ownersOnEntering, 1},
    {"owners, after the linking workbench", ownersAfterTheWorkbench, 1},
    {"owners, after the property card", ownersAfterThePropertyCard, 1},
    {"all properties of the parcel", allProperties, 1},
    {"units of use", unitsOfUse, 1},
    {"registration table, spaces", registrationTableSpaces, 1},
};

} // namespace

class TestFilledGrids : public QObject {
    Q_OBJECT
private slots:
    void firstClickLeavesTheActiveRow_data()
    {
        QTest::addColumn<int>("road");
        for (int i = 0; i < int(std::size(Roads)); ++i)
            QTest::newRow(Roads[i].name) << i;
    }
    void firstClickLeavesTheActiveRow()
    {
        QFETCH(int, road);
        const Road& r = Roads[road];
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        Seen seen;
        QVERIFY(r.walk(client, seen));
        QVERIFY(seen.reached);
        QCOMPARE(seen.active, r.active);
        const int other = r.active == 1 ? 2 : 1;
        QCOMPARE(seen.leaves, (QList<QList<int>>{{r.active, other}}));
        QCOMPARE(seen.after, other);
    }
};

QTEST_MAIN(TestFilledGrids)
#include "tst_filledgrids.moc"
