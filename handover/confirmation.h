#pragma once

// Confirming the work on a parcel into the register: the hand-over dialog's
// "&Staðfesta í Merkjabók". A parcel of a group is confirmed together with
// the other members once each of them was confirmed by its own user; until
// then it is only marked, and a member with a district commissioner takes
// the group to the commissioner instead.
namespace handover {

// The click of the loaded hand-over dialog's confirm button. A click while
// the road runs is ignored.
void Stadfesta();

// Fills the opener of the road (frmAfhenda.Stadfesta).
void registerConfirmation();

} // namespace handover
