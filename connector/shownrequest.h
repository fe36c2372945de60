#pragma once

// What a trace or a request log shows of a request's text. Shared by the
// client's trace and the stand-in's request log, so that both hide the same.

#include <QString>

namespace wire {

// The login request: the user name, then the password.
constexpr int LoginRequest = 111;

// The text as a trace or log may show it. A login's password never shows:
// everything between the user name and the closing ";" is written "*****",
// so that a password holding a ";" does not leak either and the mask does
// not tell its length. Every other request is shown as it is.
QString shownRequestText(int request, const QString& text);

} // namespace wire
