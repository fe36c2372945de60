#pragma once

#include <QString>

// How a parcel is opened: for change in the parcel editor, as a new parcel,
// or from the register; and the readers the parcel editor's address
// commands use again.
namespace parcels {

class frmStofn2;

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
// The name record of a name number into the editor's designator and special-name fields.
void SaekjaHeitisfaerslu(frmStofn2& w, const QString& heinum);
// One address into the editor's address fields.
void SaekjaStadfang(frmStofn2& w, const QString& audkenni);
// The parcel's addresses into the editor's address grid; `adal` is the main
// address's name number and `valid` the one to select ("0": none).
void SaekjaStadfongLandeignar(frmStofn2& w, const QString& landnr, const QString& adal, const QString& valid);
// True when the land number exists only in the working database.
bool ErAdeinsIVinnugrunni(const QString& texti);

// Opens a parcel picked in the parcel list (mode -1) or confirmed by a merge
// (mode 565): its register record, the editor when the user holds it, or the
// message that says who holds it.
void OpnaLandeign(const QString& landnr, int hamur);

} // namespace parcels
