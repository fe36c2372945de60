#pragma once

#include "records/codelists.h"

#include <QString>

#include <memory>

// The names the new-parcels window gives the parcels it creates.
namespace parcels {

// The name or address that one row of the new-parcels window gives its
// parcel; the parcel name dialog edits it in place.
class clsHeiti {
public:
    QString aukanumer; // letter after the house number ("A", "B", ...)
    QString numok;     // kind of name: "0" unspecified, "1" street, "2" farm, "3" place
    QString TvNr;      // registry number of the street name
    QString Husnumer;  // house number as typed
    QString Heiti;     // the name as shown
    QString Gata;      // identifier of the chosen street designator; "" when none
    QString lysing; // description; "NÝ" before the name dialog confirmed it, "Hætt" after it was cancelled
    QString Romv;   // Roman numeral of the chosen street designator
};

// The names of the new-parcels window, keyed "K" + grid row. The window
// makes it with the first name it edits and releases it when it is left;
// null in between, which every reader allows for.
extern std::unique_ptr<records::KeyedCollection<clsHeiti>> gHeitacol;

// The key of a grid row's name: "K7" for row 7.
QString heitalykill(int row);

// True when gHeitacol holds a name for the row; never fails.
bool ErHeitiISafni(int row);

// Back to the start-up values (tests).
void resetParcelNameState();

} // namespace parcels
