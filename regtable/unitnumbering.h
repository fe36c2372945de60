#pragma once

namespace regtable {

class frmNyRein;

// "&Nýtt matsnr." of the ownership parts: a new valuation-unit number for
// the active part, or for each part of the selected rows that has none.
// Each numbered part is stored at once, as if the user had left its row,
// and the reason the unit was formed is recorded: asked for one part by
// itself, for several once for all of them.
void numeraEignarhluta(frmNyRein& w);

// Fills the opener of the button.
void registerUnitNumbering();

} // namespace regtable
