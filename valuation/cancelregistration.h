#pragma once

#include <QString>

// Throwing away the user's work on the parcel of the valuation-part window:
// its data in the working database, with the parcels linked or grouped with
// it, in one server transaction.
namespace valuation {

class frmVMhl;

// "&Hætta við skráningu" of the valuation-part window (opener
// "frmVMhl.butHenda"). After the user agrees, a new parcel created in a group
// may first leave its group; then the working data of the parcel and of the
// parcels that go along are deleted (request 580) and the window returns to
// the register view, the connection to the register copy. A stop before the
// deletions leaves the window and the connection as they were; a refused
// deletion rolls every one of them back.
void butHendaClick(frmVMhl& w);

// Takes the parcel `landnr` out of its group (request 874); `ut` gets the
// first field of the server's answer. False, after saying why, when the
// server refused.
bool FellaLandeignUrHop(const QString& landnr, QString& ut);

} // namespace valuation
