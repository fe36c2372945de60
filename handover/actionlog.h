#pragma once

#include <QString>

// The action log of the working database: what was done on a parcel and in
// which case, as the hand-over lists and the parcel's history show it.
namespace handover {

// Registers an action (request 733) from a ready text: "<land number>;
// <user>;<...>;<user>;<action code>;<kind>;<text>;<class>;<...>;". The
// request's result: 0 when the server registered it; a refusal is reported
// by the request sender.
int SkraAdgerdaskra(const QString& texti);

// Registers an action line of a parcel's hand-over (request 732) from a
// ready text: "<land number>;<user>;<class>;<kind>;". The result as above.
int SkraAdgerdarlinu(const QString& texti);

} // namespace handover
