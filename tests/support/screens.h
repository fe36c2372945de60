#pragma once

#include "shell/Mat.h"
#include "support/dialoganswerer.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"

#include <QString>

#include <optional>

class QAction;
class QImage;
class QMenu;
class QWidget;

namespace grid {
class SpreadGrid;
}
namespace parcels {
class frmVLand;
}
namespace properties {
class frmTengi;
}
namespace valuation {
class frmVMhl;
}

// What the window tests that look at a screen share.

// The main window for a window test: its panels, menus and window area.
// Windows the test left loaded are unloaded before it goes.
struct WithMat {
    WithMat();
    ~WithMat();
    WithMat(const WithMat&) = delete;
    WithMat& operator=(const WithMat&) = delete;
    shell::Mat mat;
};

// The client started as the user starts it, against the whole sample world:
// logged in as the sample user in its main window. The test registers the
// windows it uses beyond the shell's first; windows left loaded are
// unloaded when it goes, and then a dialog that came unexpected fails the
// test.
struct SampleClient {
    SampleClient() = default;
    ~SampleClient();
    SampleClient(const SampleClient&) = delete;
    SampleClient& operator=(const SampleClient&) = delete;

    // False at the first step that fails; logs in as `user`. `again` are
    // sample files scripted once more after the world, before the login.
    bool start(const QString& user = QStringLiteral("prufa"),
               const QString& password = QStringLiteral("prufa1"), const QStringList& again = {});
    // Every request the server received was answered.
    bool allAnswered() const;

    TestEnvironment env;
    DialogAnswerer answerer;
    ScriptedServer srv;
    std::optional<shell::Mat> mat;
};

// The row of a land number in a parcel list; 0 when it is not there.
int parcelRow(const grid::SpreadGrid& grid, const QString& landnr);
// The sample user's working parcels, as "&Vinnugögn" of the search window
// lists them, with L100345 the selected row (`row`); nullptr when not.
parcels::frmVLand* workingParcels(int& row);
// The valuation parts of the working parcel `landnr` ("&Vinnugögn", the
// parcel, "&Matshlutar", "&Vinnugrunnur" and the linked parcels it names,
// when it names any), with part `mhlnr` the selected row; nullptr when a
// step fails. Nothing is left queued for the test's own dialogs.
valuation::frmVMhl* workingPart(SampleClient& client, const QString& landnr, const QString& mhlnr);
// The connection records of the working parcel `landnr` through its
// valuation part 01 ("&Matshlutar" and the hub's records button); nullptr
// when a step fails or the window does not show.
properties::frmTengi* openConnectionRecords(SampleClient& client, const QString& landnr);
// The item of the main window's menu `menu` (its object name) whose text
// is `text`; nullptr when there is none.
QAction* menuItem(shell::Mat& mat, const QString& menu, const QString& text);
// Chooses `item` of `menu` as the user does: a click on the menu in the main
// window's menu bar, then one on the item. False when the item is hidden or
// disabled, or the menu did not open or close.
bool chooseMenuItem(shell::Mat& mat, QMenu* menu, QAction* item);
// Chooses `item` of the parcel pop-up with the right button on `row` of the
// list; false when the pop-up or an enabled, visible item is missing.
bool choosePopupItem(shell::Mat& mat, parcels::frmVLand& list, int row, const QString& item);

// How many different colours a picture holds, up to `enough`: a window that
// shows nothing useful has few.
int colourCount(const QImage& image, int enough);

// Keeps a picture of the widget in the build's screenshots folder.
void saveScreenshot(QWidget& w, const QString& name);
