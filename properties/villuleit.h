#pragma once

#include <QString>

// The error search that comes before a parcel's work in the working
// database may be confirmed.
namespace properties {

// Fills the check list (frmVilla) with the parcel's error list (request 292)
// and its component changes, and decides which confirmation the user may
// press: into the register (butBod 2), to the district commissioner
// (butBod 5), or neither. On the way the hand-over is classified, the
// district-commissioner road is tested on the server (117), and pending
// actions stop both. `landnr` is the key sent in requests, `birtLandnr` the
// number as shown. A refused error list is reported and changes nothing.
void Villuleit(const QString& landnr, const QString& birtLandnr);

// Fills the opener "Villuleit" once the check list's confirmations and
// the component comparison are there; until then the search is not offered.
void registerErrorSearch();

} // namespace properties
