#pragma once

#include <QString>

// The coordinate setting the register keeps for a name number, removed when
// the new parcel that carried the name is given up.
namespace reports {

// Asks the server to remove the coordinate setting of the name number
// `numer` (request 416, the number sent as it is). True when the server
// removed it; false, after saying so, when it refused or, on the development
// server, without asking.
bool EydaHnitasetninguHeitis(const QString& numer);

} // namespace reports
