#pragma once

#include <QStringList>

class QWidget;

// Every window a test shows is checked for Alt+letters that do more than one
// thing: two visible buttons, tabs or labelled fields of one window with one
// letter, or a child window of the main window taking a letter of the main
// window's menus. A collision that is not among the known ones fails the test
// that showed the window. Installed by TestEnvironment.
void installMnemonicWatch();

// The collisions of one window, each as "Alt+X: caption, caption".
QStringList windowMnemonicCollisions(const QWidget& window);
