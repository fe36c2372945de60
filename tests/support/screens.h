#pragma once

#include "shell/Mat.h"
#include "support/dialoganswerer.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"

#include <QString>

#include <optional>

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

// The client started as the user starts it, against the whole sample world:
// logged in as the sample user in its main window. The test registers the
// windows it uses beyond the shell's first; windows left loaded are
// unloaded when it goes.
struct SampleClient {
    SampleClient() = default;
    ~SampleClient();
    SampleClient(const SampleClient&) = delete;
    SampleClient& operator=(const SampleClient&) = delete;

    // False at the first step that fails.
    bool start();
    // Every request the server received was answered.
    bool allAnswered() const;

    TestEnvironment env;
    DialogAnswerer answerer;
    ScriptedServer srv;
    std::optional<shell::Mat> mat;
};

// How many different colours a picture holds, up to `enough`: a window that
// shows nothing useful has few.
int colourCount(const QImage& image, int enough);

// Keeps a picture of the widget in the build's screenshots folder.
void saveScreenshot(QWidget& w, const QString& name);
