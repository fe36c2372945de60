/*
 * Takes tests along the roads a user takes through the program: start and login, the parcel list,
 * a parcel's parts, its connection records and the menus. The steps are mouse clicks on the real
 * windows, and each road checks that the expected window or row came up, giving null or false if
 * not. The roads build on each other: the connection records are reached through a part, and a
 * part through the parcel list. They need a started client, whose answerer deals with the dialogs
 * on the way.
 */
#include "support/screens.h"

#include "app/registerwindows.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "properties/frmTengi.h"
#include "search/frmLeit.h"
#include "shell/startup.h"
#include "support/gridhelpers.h"
#include "support/samplestartup.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "valuation/frmVMhl.h"
#include "valuation/valuationparts.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QWidget>

WithMat::WithMat()
{
    mat.shutDownOnClose = false;
    mat.show();
}

WithMat::~WithMat()
{
    // The main window is a member and goes with this object after the body, so only the others are
    // unloaded here.
    for (QWidget* w : forms::loadedWindows())
        if (w != &mat)
            forms::unloadWindow(w);
}

SampleClient::~SampleClient()
{
    // `mat` is still empty when start() gave up before making the window; then every loaded window
    // is unloaded.
    for (QWidget* w : forms::loadedWindows())
        if (!mat || w != &*mat)
            forms::unloadWindow(w);
    // After the unloading, so that a question a closing window asks counts.
    // An answer left queued is no fault here: a road queues answers for
    // questions that come only on some of its paths.
    answerer.checkNoUnexpected();
}

bool SampleClient::start(const QString& user, const QString& password, const QStringList& again)
{
    srv.writeConnectorSettings(env.folder());
    // The world as the run command's stand-in reads it: no file loaded twice.
    if (!srv.script(sampleWorld()) || !loadSamplePorts(srv))
        return false;
    // These files are scripted a second time, on top of the world that already holds them.
    for (const QString& file : again)
        if (!srv.script(sampleScenario(file)))
            return false;
    // Every window, as the program registers them.
    app::registerAllWindows();
    // Queued before MDIForm_Load, so that the answer is waiting when the login dialog opens.
    pushSampleLogin(answerer, user, password);
    mat.emplace();
    mat->shutDownOnClose = false;
    mat->resize(1300, 760);
    return shell::MDIForm_Load(*mat, QString());
}

bool SampleClient::allAnswered() const
{
    // Stops at the first request without an answer and prints it; true when nothing was received.
    for (const standin::ReceivedRequest& r : srv.received())
        if (!r.answered) {
            qWarning("unanswered: %d %s", r.number, qPrintable(r.text));
            return false;
        }
    return true;
}

// Rows count from 1, which leaves 0 free to mean that the parcel is not in the list. The first
// match wins.
int parcelRow(const grid::SpreadGrid& grid, const QString& landnr)
{
    for (int row = 1; row <= grid.MaxRows(); ++row)
        if (grid.GetText(parcels::colLandnr, row) == landnr)
            return row;
    return 0;
}

// `row` is set as soon as the list is open, so it can be 0 when the result is null.
parcels::frmVLand* workingParcels(int& row)
{
    click(forms::instance<search::frmLeit>().butVinnug[0]);
    parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>();
    if (!listi)
        return nullptr;
    row = parcelRow(*listi->sprLand, QStringLiteral("100345"));
    if (row < 1)
        return nullptr;
    QTest::mouseClick(listi->sprLand->viewport(), Qt::LeftButton, {},
                      cellCentre(*listi->sprLand, row, parcels::colHeiti));
    // The click must really have moved the active row; a click that missed gives null.
    return listi->sprLand->ActiveRow() == row ? listi : nullptr;
}

// Goes from the search window to the parcel list, selects the parcel, opens its parts with
// Command1, takes the parcel into work and selects the part. Null at the first step that does not
// come about.
valuation::frmVMhl* workingPart(SampleClient& client, const QString& landnr, const QString& mhlnr)
{
    click(forms::instance<search::frmLeit>().butVinnug[0]);
    parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>();
    const int row = listi ? parcelRow(*listi->sprLand, landnr) : 0;
    if (row < 1)
        return nullptr;
    QTest::mouseClick(listi->sprLand->viewport(), Qt::LeftButton, {},
                      cellCentre(*listi->sprLand, row, parcels::colHeiti));
    click(listi->Command1);
    auto* hub = forms::loadedInstance<valuation::frmVMhl>();
    if (!hub || !hub->isVisible())
        return nullptr;
    // A parcel the user does not hold yet names its linked parcels first
    // (L100345); one the user holds already asks nothing (L100350), and the
    // answer is taken back so that it cannot meet the test's next dialog.
    const int queued = client.answerer.pending();
    const int unexpected = client.answerer.unexpectedCount();
    client.answerer.pushClick(Ok);
    click(hub->butVinnug);
    // With nothing queued before, one answer still pending means that no question came and it is
    // removed; none pending means that a dialog used it.
    if (client.answerer.pending() > queued)
        client.answerer.takeBackLast();
    // A dialog beyond the one answered raises this count, and the road is given up.
    if (client.answerer.unexpectedCount() != unexpected)
        return nullptr;
    for (int r = 1; r <= hub->sprVMhl->MaxRows(); ++r)
        if (hub->sprVMhl->GetText(valuation::colMhlnr, r) == mhlnr) {
            QTest::mouseClick(hub->sprVMhl->viewport(), Qt::LeftButton, {}, cellCentre(*hub->sprVMhl, r, 2));
            return hub->sprVMhl->ActiveRow() == r ? hub : nullptr;
        }
    return nullptr;
}

// Always goes through part "01", so a parcel without that part gives null.
properties::frmTengi* openConnectionRecords(SampleClient& client, const QString& landnr)
{
    valuation::frmVMhl* hub = workingPart(client, landnr, QStringLiteral("01"));
    if (!hub || !hub->butSMat->isEnabled())
        return nullptr;
    click(hub->butSMat);
    properties::frmTengi* w = nullptr;
    // The window may come up only after the event loop has run, so each try looks it up again and
    // stores it in `w`.
    if (!QTest::qWaitFor(
            [&w] { return (w = forms::loadedInstance<properties::frmTengi>()) && w->isVisible(); }))
        return nullptr;
    return w;
}

// The text must match exactly, with its & sign, and only the menu's own entries are searched, not
// those of submenus.
QAction* menuItem(shell::Mat& mat, const QString& menu, const QString& text)
{
    if (QMenu* m = mat.findChild<QMenu*>(menu))
        for (QAction* a : m->actions())
            if (a->text() == text)
                return a;
    return nullptr;
}

bool chooseMenuItem(shell::Mat& mat, QMenu* menu, QAction* item)
{
    // A click on a hidden or disabled entry would choose nothing, so that is refused before the
    // menu opens.
    if (!menu || !item || !item->isVisible() || !item->isEnabled())
        return false;
    QApplication::setActiveWindow(&mat);
    QMenuBar* bar = mat.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    // True says that the menu closed after the click, not what the entry did.
    return QTest::qWaitFor([menu] { return !menu->isVisible(); });
}

bool choosePopupItem(shell::Mat& mat, parcels::frmVLand& list, int row, const QString& item)
{
    QMenu* popup = mat.findChild<QMenu*>(QStringLiteral("mnuAfhendingar"));
    if (!popup)
        return false;
    QTest::mousePress(list.sprLand->viewport(), Qt::RightButton, {},
                      cellCentre(*list.sprLand, row, parcels::colHeiti));
    if (!QTest::qWaitFor([popup] { return popup->isVisible(); }))
        return false;
    // Looked up by object name and tested only once the popup is open, so its state is the one the
    // user sees for this row.
    QAction* action = mat.findChild<QAction*>(item);
    if (!action || !action->isVisible() || !action->isEnabled()) {
        // Closed again, so that the open popup does not catch the test's next clicks.
        popup->close();
        return false;
    }
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
    return QTest::qWaitFor([popup] { return !popup->isVisible(); });
}

// Looks at every second pixel of every second row, so 100 by 100 pixels take at most 2500 looks.
// It stops once `enough` colours are seen, so the result answers whether there are that many
// rather than how many there are.
int colourCount(const QImage& image, int enough)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            seen.insert(image.pixel(x, y));
            if (seen.size() >= enough)
                return int(seen.size());
        }
    return int(seen.size());
}

void saveScreenshot(QWidget& w, const QString& name)
{
    // What the user sees once the program is idle: the window is on the
    // screen, and the column fit and the other work a window leaves for the
    // event loop are done first.
    waitUntilPainted(w);
    const QString folder = qEnvironmentVariable("KORVALE_BUILD_DIR") + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    // save() picks the picture format from the ending of `name`, so the name needs one.
    w.grab().save(folder + QLatin1Char('/') + name);
}
