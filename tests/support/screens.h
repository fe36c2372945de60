#pragma once

#include "shell/Mat.h"

#include <QString>

class QImage;
class QWidget;

// What the window tests that look at a screen share.

// The main window for a window test: its panels, menus and window area.
// Windows the test left loaded are unloaded before it goes.
struct WithMat {
    WithMat();
    ~WithMat();
    WithMat(const WithMat&) = delete;
    WithMat& operator=(const WithMat&) = delete;
    shell::Mat mat;
};

// How many different colours a picture holds, up to `enough`: a window that
// shows nothing useful has few.
int colourCount(const QImage& image, int enough);

// Keeps a picture of the widget in the build's screenshots folder.
void saveScreenshot(QWidget& w, const QString& name);
