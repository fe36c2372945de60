#pragma once

#include "grid/gridcolumns.h"

#include <QAnyStringView>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace grid {
class RowTexts;
class SpreadGrid;
}

// The parcel lists: the 18-column row layout shared by the parcel list
// window and the parcel chooser, the fill from the list requests with the
// status pictures and row colours, the row filter rules, the refresh after
// an action on a parcel and the attachment check.
namespace parcels {

class frmVLand;

// The columns of a parcel list grid.
enum ParcelColumn {
    colSvfnb = 1,     // location code "0000-00"
    colSveitarfelag,  // municipality name
    colStada,         // status picture (its key)
    colLnr,           // land number as shown
    colHeiti,         // street and house number
    colHopur,         // group, empty when none
    colGerd,          // kind
    colFlatarmal,     // area
    colEining,        // area unit
    colNytingarhlutf, // utilisation ratio
    colNotk,          // usage code
    colNotkun,        // usage text
    colLodarnr,       // third part of the location code
    colMat,           // valuation
    colAfhent,        // date handed over
    colFlokkur,       // hand-over class
    colAth,           // remark flag
    colLandnr,        // land number key
    colStadukodi,     // status code of a listed parcel (its text colour); hidden
    ParcelColumnCount = colStadukodi
};

// The parcel list window's design of the layout, with the fields of the
// list requests (the register chooser's is search::registerList()).
grid::GridColumns parcelListColumns();

// The status pictures of the image list `imgTakn`, by key.
const QHash<QString, QPixmap>& imgTakn();

// The picture key and the text colour (a palette index, -1 to leave it) of
// a status code; no key when the code is not a number.
struct StatusLook {
    QString key;
    int colour = -1;
};
StatusLook statusLook(QStringView code);

// The choices the row filter rules read from the filter dialogs and the
// parcel list window's status boxes.
struct ClassBox {
    QString tag; // the class code; empty for the template box
    bool ticked = true;
};
struct KindChoice {
    bool ibudir = true;  // "Íbúðarlóðir", usage 10-19
    bool idnadur = true; // "Atvinnulóðir", usage 20-59
    bool sumar = true;   // "Sumarhúsalóðir", usage 60-69
    bool jardir = true;  // "Jarðir", usage below 10 or above 69
    bool restricted() const { return !(ibudir && idnadur && sumar && jardir); }
};
using StatusBoxes = std::array<bool, 7>; // chkstodur 0..6, ticked

bool hiddenByClass(const std::vector<ClassBox>& boxes, QStringView flokkur);
bool hiddenByKind(const KindChoice& kinds, QStringView notk);
// `colour` is the row's text colour as a palette index (-1 when none).
bool hiddenByStatus(const StatusBoxes& boxes, QStringView pictureKey, int colour);

// The filter choices as the dialogs and the list window hold them now; a
// dialog that is not loaded is loaded (hidden) to read its saved choice.
std::vector<ClassBox> currentClassBoxes();
KindChoice currentKinds();
StatusBoxes currentStatusBoxes();

// Applies the class, kind (and, for the period list, status) rules to one
// row; only hides.
void applyClassAndKindRules(grid::SpreadGrid& grid, int row, const std::vector<ClassBox>& boxes,
                            const KindChoice& kinds);
void applyStatusRule(grid::SpreadGrid& grid, int row, const StatusBoxes& boxes);

// The label and header marks of the class and kind choices.
QString classLabel(const std::vector<ClassBox>& boxes, bool& restricted);
QString kindLabel(const KindChoice& kinds);

// The list's date column: a day-first or ISO date becomes "yyyy/mm/dd";
// any other text stays as sent.
QString listDate(QStringView field);

// The class and kind marks of the parcel list window, from the filter
// dialogs' choices: the texts of its two filter labels, and whether the
// headers of the class and usage columns mark a restriction.
struct FilterMarks {
    QString classes;
    bool classesRestricted = false;
    QString kinds;
    bool kindsRestricted = false;
};
FilterMarks filterMarks();

// What a parcel list fill hands back to the window that asked for it.
struct ParcelListFill {
    bool answered = false; // the server answered the request: the list is its reply
    int rows = 0;          // the rows filled (gRadateljari)
    // The filter marks, when asked for, of a list the server answered.
    std::optional<FilterMarks> marks;
    // The user may register building documents (the right "TEIKN").
    bool documents = false;
};

// Fills a parcel list grid from request 193, 273 or 279; with `marks`, the
// filter marks as the list was filled are handed back too. The fill writes
// nothing but the grid and the list's shared state: the window shows its
// own controls by what it hands back (frmVLand::fillList).
ParcelListFill SaekjaLandeignalista(grid::SpreadGrid& grid, const QString& texti, int beidni, int timabil,
                                    bool marks = false);

// Reloads the parcel list window from its current source and makes the
// parcel's row the active one.
void EndurnyjaLandeignalista(const QString& landnr);

// The first row whose land number (column 18) is `landnr` (six characters
// at most) or whose location code (column 1) is (longer), each cleaned as
// HreinsaNumer cleans it; 0 when there is none. The stored texts are read
// in place, so that a refresh finds the kept row again at once.
int listRowOf(grid::SpreadGrid& grid, const QString& landnr);

// True when the parcel has registered attachments (request 346).
bool EruVidhengi(const QString& texti);

// Municipality name of the first row of the last successful fill.
extern QString gHeitiSveitarfelags;

// Saved filter settings, section "Síur".
inline const QString SiurSection = QStringLiteral("Síur");
QString savedFraSvfn();
QString savedTilSvfn();

void resetParcelListState();

} // namespace parcels
