#pragma once

#include <QIcon>
#include <QPixmap>

namespace shell {

// The program's own picture, a house on a surveyed parcel, painted in code
// once per size and kept: no image file is read and no image or icon plugin
// is loaded for it.

// The window icon of every window, at the sizes a window manager asks for.
QIcon programIcon();

// The picture at one size, for the logos of the login dialog and the
// splash window.
QPixmap programPicture(int side);

} // namespace shell
