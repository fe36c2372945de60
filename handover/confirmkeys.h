#pragma once

#include "forms/openers.h"

#include <QString>

namespace grid {
class ListView;
}

// The ways out of the check list after an error search. They belong with
// the keys of forms/openerkeys.h and move there with its next change.
namespace forms::keys {

// frmVilla.butBod(index, land key, land number shown): the check list's
// confirmation into the register (2) or to the district commissioner (5)
// (not built).
inline constexpr Opener<void(int, QString, QString)> frmVilla_butBod{"frmVilla.butBod"};
// BeraSamanStofnhluta(list, land key, heading shown in/out, result out): the
// parcel's component changes (request 640) added to the list; the result
// -1 when a changed component was listed (not built).
inline constexpr Opener<void(grid::ListView*, QString, bool*, int*)> BeraSamanStofnhluta{
    "BeraSamanStofnhluta"};

} // namespace forms::keys
