#pragma once

class QWidget;
class QPaintDevice;

// Sizes in the forms' unit, the twip (1/1440 inch), at the logical
// resolution of the screen or device.
namespace forms {

int twipsToPixelsX(double twips, const QPaintDevice* device = nullptr);
int twipsToPixelsY(double twips, const QPaintDevice* device = nullptr);
double pixelsToTwipsX(int pixels, const QPaintDevice* device = nullptr);
double pixelsToTwipsY(int pixels, const QPaintDevice* device = nullptr);
// Places a control of a window laid out in twips; a negative size is none.
void placeTwips(QWidget* w, double left, double top, double width, double height);

} // namespace forms
