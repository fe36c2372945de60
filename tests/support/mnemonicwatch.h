#pragma once

#include <QStringList>

class QMenuBar;
class QWidget;

// The Alt+letters of the windows, each collision as "Alt+X: caption, caption".

// Every window a test shows is checked for Alt+letters that do more than one
// thing: two visible buttons, tabs or labelled fields of one window with one
// letter, or a child window of the main window taking a letter of the main
// window's menus. A collision that is not among the known ones fails the test
// that showed the window; with KORVALE_MNEMONIC_REPORT=1 it is only printed.
// Installed by TestEnvironment.
void installMnemonicWatch();
// A program that times windows rather than tests them goes without the
// watch: it filters every event of the application, which would be timed
// with the window. Called before the first TestEnvironment.
void leaveOutMnemonicWatch();

// The collisions of one window as the user meets them now: its visible
// controls, and the main window's menus for the main window and its child
// windows.
QStringList windowMnemonicCollisions(const QWidget& window);

// The collisions of a window in any state it can take: its buttons, labelled
// fields and group boxes on each page of a tab control (a hidden page or
// control too), with the tabs' own captions and the controls off the pages;
// every button and tab of the window at once; and the letters of `taken`
// (the main window's menu titles, for a child window). Empty when every
// letter does one thing.
QStringList mnemonicCollisions(const QWidget& window, const QStringList& taken = {});

// The titles of a menu bar's menus, with their letters.
QStringList menuTitles(const QMenuBar& bar);
