/*
 * Holds the start-up values of the client's shared run modes and puts the same values back in
 * resetRunModes. The defaults stand in both places, so a change to one must be made in the other
 * too.
 */
#include "core/runmodes.h"

namespace core {

bool gbFHamur = true;
QString gLeitarsvaedi;
QString gMerkistafir[10];
QString gKortasja;
QString gLoftmyndir;
unsigned gSkuggalitur = 8421440;
unsigned gBakgrunnslitur = 8421440;
QString gDecSign = QStringLiteral(",");
QString gDecSep = QStringLiteral(".");
QString gPrentari;
QString gPropfont = QStringLiteral("Arial");
QString gFixfont = QStringLiteral("Courier New");
int gPulsMinutur = 0;
QString gHjalparskra;
QString gValidHeitisnumer;
bool gbFravisad = false;

QColor bgrColour(unsigned bgr)
{
    // The lowest byte is red: 8421440 is 0x808040, which gives red 64, green 128 and blue 128.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

void resetRunModes()
{
    gbFHamur = true;
    gLeitarsvaedi.clear();
    for (QString& m : gMerkistafir)
        m.clear();
    gKortasja.clear();
    gLoftmyndir.clear();
    gSkuggalitur = 8421440;
    gBakgrunnslitur = 8421440;
    gDecSign = QStringLiteral(",");
    gDecSep = QStringLiteral(".");
    gPrentari.clear();
    gPropfont = QStringLiteral("Arial");
    gFixfont = QStringLiteral("Courier New");
    gPulsMinutur = 0;
    gHjalparskra.clear();
    gbFravisad = false;
    gValidHeitisnumer.clear();
}

} // namespace core
