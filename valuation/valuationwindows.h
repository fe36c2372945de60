#pragma once

// How the valuation-part windows are reached.
namespace valuation {

// Fills the openers of the valuation-part windows: the parcel list's
// "&Matshlutar" ("SynaMatshlutalista", for the parcel in
// records::gValinLandeign), and the hub's "&Vinnugrunnur" and "&Hætta við
// skráningu", and the parcel list pop-up's "Beiðni um breytt matsstig"
// ("SaekjMhlogEiningar"); the percentages of a settlement row ("tengiPros")
// and the renumbering of a space ("frmBRein.butNyhaed").
void registerValuationWindows();

} // namespace valuation
