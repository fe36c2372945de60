#pragma once

#include <QColor>
#include <QString>

// Run modes and start-up values that windows throughout the client read:
// the start-up sets them, the main window's commands and the settings
// dialog change some. The user's date separator gDateSign lives with the
// text routines.
namespace core {

extern bool gbFHamur;            // F-mode of the property windows; always on
extern QString gLeitarsvaedi;    // search-area filter of the name searches, e.g. "1000*"
extern QString gMerkistafir[10]; // one-letter markers of the property lists
extern QString gKortasja;        // map-viewer address part (server setting)
extern QString gLoftmyndir;      // aerial-photo address part (server setting)
extern unsigned gSkuggalitur;    // colour of column headings (0xBBGGRR)
extern unsigned gBakgrunnslitur; // colour of the tool bar (0xBBGGRR)
extern QString gDecSign;
extern QString gDecSep;
extern QString gPrentari;
extern QString gPropfont;
extern QString gFixfont;
extern int gPulsMinutur;     // keep-alive interval in minutes, 0 = none
extern QString gHjalparskra; // the application's help file
// Set by the hand-over window when a rejection went through; cleared by its
// caller before it opens the window.
extern bool gbFravisad;
// The address number last given to valuation units ("Breyta staðfangi").
extern QString gValidHeitisnumer;

// A colour as the settings store it: 0xBBGGRR.
QColor bgrColour(unsigned bgr);

void resetRunModes();

} // namespace core
