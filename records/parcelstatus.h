#pragma once

#include "records/requests.h"
#include <QString>

// Where a parcel stands before it is taken into a working database,
// changed, handed over, rejected or merged: who holds it, whether it was
// handed over or locked, and whether it is confirmed in the deed book.
namespace records {

// The state of a parcel: a user number (the holder of its working copy, or
// with `uppruni` the user its pending change comes from), -1 when it is
// handed over or locked, 0 when the land number is blank or the request
// fails. When `tilkynna` and the result have a bit in common (callers pass
// 0 or -1), the state text is shown in a message box.
int AthugaStoduLodar(const QString& landnr, int tilkynna, bool uppruni = false);

// The same check without a message: writes "<state text>;<state letter>"
// into `texti` (";" when the request fails; unchanged for a blank land
// number). `uppruni` counts only for a parcel held in a working copy.
int AthugaStoduLodar2(const QString& landnr, QString& texti, bool uppruni = false);

// "<assets>|<properties>" of a parcel; "0|0" when the server does not say.
QString FaFjoldaEigna(const QString& landnr);

// 1 when the parcel is confirmed in the deed-registration book, 0 when it
// is not, -1 on any other answer.
int AthugaThinglysingu(const QString& landnr);

} // namespace records
