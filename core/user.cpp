/*
 * Holds the process-wide state of the signed-in user, all of it zero, false or empty at start-up,
 * and the two functions that put it back to that.
 */
#include "core/user.h"

namespace core {

QString gNotandanafn;
int gNotandanumer = 0;
int gInnskradNumer = 0;
QString gInnskraningTexti;
bool gbByggingarfulltruar = false;
bool gbFullurAdgangur = false;
bool gbThrounarvel = false;
int gBreytingarheimild = 0;

bool gbStadfestaStofnhluta = false;
bool gbTengingEigna = false;
bool gbStadfestaMannvirki = false;
bool gbBreytaStofnhluta = false;
bool gbAfhendaStofnun = false;
bool gbAfhendaSyslara = false;
bool gbSkraGjaldendur = false;
bool gbUthlMatsnr = false;
bool gbSkrSkraningartoflu = false;
bool gbFlytjaMilliLoda = false;
bool gbLandupplysingar = false;
bool gbGjaldtaka = false;
bool gbTeikn = false;

void clearRightsFlags()
{
    // A rights flag added above must be added to this list too, or it keeps the previous user's
    // right after a clear.
    for (bool* flag : {&gbStadfestaStofnhluta, &gbTengingEigna, &gbStadfestaMannvirki, &gbBreytaStofnhluta,
                       &gbAfhendaStofnun, &gbAfhendaSyslara, &gbSkraGjaldendur, &gbUthlMatsnr, &gbSkrSkraningartoflu,
                       &gbFlytjaMilliLoda, &gbLandupplysingar, &gbGjaldtaka, &gbTeikn})
        *flag = false;
}

// Covers what clearRightsFlags() leaves alone, then calls it for the rest.
void resetUserState()
{
    gNotandanafn.clear();
    gNotandanumer = 0;
    gInnskradNumer = 0;
    gInnskraningTexti.clear();
    gbByggingarfulltruar = false;
    gbFullurAdgangur = false;
    gbThrounarvel = false;
    gBreytingarheimild = 0;
    clearRightsFlags();
}

} // namespace core
