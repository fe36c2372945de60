#pragma once

// The registration table's commands that act on the whole valuation part
// (the property list, the settlement and the structures register) are the
// window's own (frmNyRein::buttVottClick and the like).
namespace regtable {

// Fills the openers of "&Uppgjör" and "Sk&oða".
void registerRegtableCommands();

} // namespace regtable
