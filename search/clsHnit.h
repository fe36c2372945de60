#pragma once

#include "records/codelists.h"

#include <QString>
#include <QStringList>

#include <memory>

// Address points and coordinates carried between the address windows.
namespace search {

// The address point of one row of the new-parcels window.
class clsHnit {
public:
    QString stadsetnr;       // the server's id of the coordinate set; "0" before it is registered
    QString athugasemd;      // note on the point
    bool sjalfgefid = false; // inherited default point, not yet confirmed for this row
    bool Stadfest = false;   // registered on the server
    qint16 TegundHnits = 0;  // point type (position in hnitategundir()); negative: none
    QString xHnit;           // east, with a decimal comma
    QString yHnit;           // north, with a decimal comma
};

// The address point types; a type's code is its position.
const QStringList& hnitategundir();

// A point as the map viewer and the coordinate routines pass it.
struct Hnitapunktur {
    QString xHnit;
    QString yHnit;
    QString TegundHnits; // type code as text
    int sjalfgefid = 0;  // 0 or -1 (default point)
};

// The point last taken from the map viewer.
extern Hnitapunktur gKortapunktur;
// The last known point of the open parcel.
extern Hnitapunktur gSidastiPunktur;

// The points of the new-parcels window, keyed "K" + grid row. The window
// creates it with the first point edit and releases it when it is left;
// null in between, which every reader allows for.
extern std::unique_ptr<records::KeyedCollection<clsHnit>> gHnitcol;

// The key of a grid row's point: "K3" for row 3.
QString hnitalykill(long row);

// True when gHnitcol holds a point for the row; never fails.
bool ErHnitISafni(long row);

// Back to the start-up values of the address classes (tests).
void resetAddressClassState();

} // namespace search
