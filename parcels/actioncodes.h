#pragma once

#include <QString>

// Pending action codes: the steps the server keeps per land number (and
// optionally per valuation part) that must be done before the work on a
// parcel is finished, or that change what later steps do.
namespace parcels {

// A settlement of the parcel's valuation parts is still to be made.
constexpr int AdgerdUppgjor = 301;
// Work in progress on the land number.
constexpr int AdgerdIVinnslu = 304;
// The land number has been confirmed to the district commissioner.
constexpr int AdgerdStadfestTilSyslumanns = 305;
// A land-information step is pending.
constexpr int AdgerdLanduppl = 306;
// A new structure has been sent to the structures register (never listed).
constexpr int AdgerdSentIMannvirkjaskra = 308;

// The key of the action codes of a whole parcel: "<land>;*;".
QString actionKey(const QString& landnr);

// Adds (request 722) or removes (request 723) one code. `texti` is the land
// number followed by ";", then a valuation-part number or "*" followed by
// ";". True when the server did it; otherwise the connector's message is
// shown with the stop icon and the result is false. Both the removal here
// and the adding of the parcel editor go through it.
bool breytaAdgerdarkoda(int beidni, const QString& texti, int kodi);

// Registers a code (request 722); see breytaAdgerdarkoda.
bool SkraAdgerd(const QString& texti, int kodi);

// Removes a code (request 723); see breytaAdgerdarkoda.
bool EydaAdgerd(const QString& texti, int kodi);

// Lists every pending action of the land number `texti` ("<land number>;")
// and asks whether to go on. Work in progress (304) is listed only with
// `medVinnslu`; 308 never. With `stodva` the user is told to finish them
// and the result is true; otherwise asked whether to go on, true on No.
// True means the caller must stop.
bool SynaOklaradarAdgerdir(const QString& texti, bool medVinnslu, bool stodva);

// True when `kodi` is pending on the land number of `texti`, or on its
// valuation part when the text gives one ("<land number>;<part>;"). With
// `segja` the pending actions are shown.
bool AthugaAdgerd(const QString& texti, int kodi, bool segja);

} // namespace parcels
