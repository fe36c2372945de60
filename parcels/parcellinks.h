#pragma once

#include "parcels/clsListi.h"

#include <QString>

// Parcels linked to each other on the server, which go along when one of
// them is taken into the working database, moved from or discarded; and the
// group registration of parcels created from an origin parcel.
namespace parcels {

// Asks for the parcels linked to the land number of `texti` ("<land
// number>;"; in discard mode request 740 gets "1;" too), tells the user and
// adds each one not yet in `tengdar` (Gildi the land number, key "K" and
// it). A parcel another user holds blocks the whole step: the collection is
// cleared to nothing. Cancelling the question clears it too. True when a
// linked parcel was added (or the user cancelled).
bool AthugaTengdarLandeignir(const QString& texti, ListaSafnRef& tengdar, bool eyda);

// Links `tengt` to `landnr` (request 741); `thridja` is the current user's
// number as the callers pass it. False after a refusal, which is shown.
bool TengjaLandeignir(const QString& landnr, const QString& tengt, const QString& thridja);

// Registers the link from the origin `fra` to the new parcel `til` in group
// `hopur` (0 starts a new group; request 784). The group's number; 0 after
// a refusal, which is shown.
int SkraIHopvinnslu(const QString& fra, const QString& til, const QString& thridja, const QString& athugasemd,
                    int hopur);

// Adds the records related to `lykill` (request 457) to `safn`, keyed "K"
// and the record's key. A key the collection already holds keeps its first
// entry; the repeated row is traced and passed over.
void SaekjaTengdarFaerslur(const QString& lykill, ListaSafn* safn);

} // namespace parcels
