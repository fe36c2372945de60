#pragma once

#include <QString>

class QObject;
class QMenu;

namespace grid {
class SpreadGrid;
}

// The main window's pop-up commands that do their own work: the parcel
// pop-up's queue, working-database check and web pages, the query result's
// totals and digit grouping, and the link records' address change and unit
// deletion.
namespace shell {

// The row a parcel pop-up command acts on: the active row of the list that
// offered the menu (frmVLand or frmVLand2), made the grid's current row.
struct ValinLina {
    grid::SpreadGrid* grid = nullptr;
    int row = 0;
    QString text(int col) const;
    // Column 18: the land number as the list keeps it.
    QString lykill() const;
    // The land number sent in requests.
    QString landnr() const;
    bool hasLandnr() const { return !lykill().trimmed().isEmpty(); }
};

// The list row of the parcel pop-up: that of the list whose right button
// opened it last, or of the parcel list frmVLand when no list did (or that
// list is gone).
ValinLina valinLina();

// Notes which parcel list opens the parcel pop-up `menu`: the grid that
// took the last right button press when the menu comes up. `owner` keeps
// the watch alive.
void watchParcelPopup(QMenu* menu, QObject* owner);
// From now on until the pop-up opens again, the commands act on frmVLand.
void forgetParcelPopup();

// Opens an address with the user's browser choice ("Almennt"/"Vafri"):
// Chrome from the program folders, Edge, or the desktop's default browser.
void opnaIVafra(QString address);

// The document-web address for a land number, from the "Skjalasafn" setting
// (empty: the built-in address).
QString skjalasafnSlod(const QString& stilling, const QString& landnr);

// A number text shown with the format of the query list's "Þúsundir":
// grouped by thousands or plain, with `aukastafir` decimals; a text that is
// not a number comes back unchanged.
QString snidTolu(const QString& texti, bool flokkad, int aukastafir);

// "Samtala" and "Þúsundir" on the query window that offered the menu.
void mnuSamtala();
void mnuthus();

// Fills the openers of the commands above.
void registerMenuCommands();

} // namespace shell
