#pragma once

// Taking the parcel of the valuation-part window into the user's working
// database, with its group or linked parcels, or viewing the working
// database of the user who holds it.
namespace valuation {

class frmVMhl;

// "&Vinnugrunnur" of the valuation-part window (opener "frmVMhl.butVinnug").
// A free parcel, or one the user holds, is taken over (request 107) with
// the parcels that go along, and the window moves to the user's working
// database. A parcel another user holds is viewed read-only (116) by a
// user with the right to view working databases, who may then send that
// user's work on. Every stop leaves the window as it was at the stop.
void butVinnugClick(frmVMhl& w);

} // namespace valuation
