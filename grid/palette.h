#pragma once

#include <QColor>

namespace grid {

// The numbers of the 16 palette colours the server sends for row and cell
// colours, and the windows use for their own marks.
namespace palette {
enum : int {
    Black = 0,
    Blue = 1,
    Green = 2,
    Cyan = 3,
    Red = 4,
    Magenta = 5,
    Yellow = 6,
    White = 7, // light grey
    Grey = 8,
    LightBlue = 9,
    LightGreen = 10,
    LightCyan = 11,
    LightRed = 12,
    LightMagenta = 13,
    LightYellow = 14,
    BrightWhite = 15,
};
} // namespace palette

// One of the 16 palette colours (0 black ... 15 white) that the server sends
// for row colours; an invalid colour for any other number.
QColor QBColor(int colour);

} // namespace grid
