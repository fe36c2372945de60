/*
 * Converts between twips and pixels by way of dots per inch, separately for each axis. The
 * resolution comes from the given device, else the primary screen, else 96.
 */
#include "forms/twips.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace forms {

namespace {
double dpiX(const QPaintDevice* d)
{
    if (d)
        return d->logicalDpiX();
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}
double dpiY(const QPaintDevice* d)
{
    if (d)
        return d->logicalDpiY();
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}
} // namespace

// Rounds to the nearest pixel: at 96 dpi, 100 twips give 6.67, so 7.
int twipsToPixelsX(double twips, const QPaintDevice* device)
{
    return int(std::lround(twips * dpiX(device) / 1440.0));
}

int twipsToPixelsY(double twips, const QPaintDevice* device)
{
    return int(std::lround(twips * dpiY(device) / 1440.0));
}

// Unrounded, so a round trip can drift: those 7 pixels give 105 twips.
double pixelsToTwipsX(int pixels, const QPaintDevice* device)
{
    return pixels * 1440.0 / dpiX(device);
}

double pixelsToTwipsY(int pixels, const QPaintDevice* device)
{
    return pixels * 1440.0 / dpiY(device);
}

// Only the size is clamped, so a width of -30 becomes 0 while a negative left or top stays.
void placeTwips(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(twipsToPixelsX(left, w), twipsToPixelsY(top, w), twipsToPixelsX(std::max(0.0, width), w),
                   twipsToPixelsY(std::max(0.0, height), w));
}

} // namespace forms
