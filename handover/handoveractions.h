#pragma once

// The roads of the hand-over dialog's action buttons: back, hand over to
// the register agency or to a district commissioner, and reject to the
// originating party. Confirming into the register has a road of its own.
namespace handover {

// The click of the loaded hand-over dialog's action button `index`
// (AfhendingHnappur). A click while a road runs is ignored.
void Command1(int index);

// Fills the opener of the roads (frmAfhenda.Command1).
void registerHandoverActions();

} // namespace handover
