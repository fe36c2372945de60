#pragma once

namespace regtable {

// Fills the opener of "&Nýtt matsnr." of the ownership parts
// (frmNyRein::numeraEignarhluta).
void registerUnitNumbering();

} // namespace regtable
