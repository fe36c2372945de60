#pragma once

#include <QString>

namespace shell {

// Asks the server whether this version of the client may still be used, and
// offers the newer one. Ends the program when the user downloads, or refuses
// a mandatory update.
void AthugaUtgafu(const QString& vorukodi);

// The request text of the version check (for the given registrant number).
QString versionRequestText(const QString& vorukodi, int innskradNumer);

} // namespace shell
