#pragma once

#include <QString>

// How a parcel is opened: for change in the parcel editor, as a new parcel,
// or from the register.
namespace parcels {

// Mode of an opening after a merge.
constexpr int OpnunEftirSamruna = 565;

// Fills the openers of the parcel editor: "frmStofn2" (a new parcel),
// "BreytaLandeign" and "OpnaLandeign" (the parcel in records::gValinLandeign;
// the latter only when the register view "frmLand" already has its opener,
// so that its register opens before this one runs).
void registerParcelEditor();

// A new parcel in the parcel editor, as the parcel list's "Ný landeign" opens it.
void opnaNyjaLandeign();

// Opens a parcel of the user's working database in the parcel editor,
// filled from the server. `ekkiNotad` is the caller's cell text, not used.
void BreytaLandeign(const QString& landnr, const QString& ekkiNotad = QString());

// Opens a parcel picked in the parcel list (mode -1) or confirmed by a merge
// (mode 565): its register record, the editor when the user holds it, or the
// message that says who holds it.
void OpnaLandeign(const QString& landnr, int hamur);

} // namespace parcels
