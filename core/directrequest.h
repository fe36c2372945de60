#pragma once

#include <QString>

// How the record editors send their saves and deletions: straight through
// the connector, with batch 0 and the main window's idle timer off for the
// length of the call, so that the keep-alive cannot run meanwhile.
namespace core {

// Sends the request and reports the outcome: status message `tokst` (106
// "Færsla uppfærð", 111 "Færslu eytt") when the server took it without an
// error code, status message 105 when it answered with one, and after a
// failed call a beep and the connector's last message in a stop box.
// True only when the server took it.
bool SendaBeint(int beidni, const QString& texti, int tokst);

// The same report for a call already made, from the connector's result.
bool MetaBeint(int nidurstada, int tokst);

} // namespace core
