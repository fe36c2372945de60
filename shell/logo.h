#pragma once

#include <QIcon>

namespace shell {

// The program's own picture (korvale.svg): the window icon of every window,
// and the logo of the login dialog and the splash window.
QIcon programIcon();

} // namespace shell
