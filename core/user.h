#pragma once

#include <QString>

// The signed-in user, the run modes that follow from the login, and the
// user's rights flags.
namespace core {

extern QString gNotandanafn;        // user name
extern int gNotandanumer;           // registrant number
extern int gInnskradNumer;          // registrant number from the login reply
extern QString gInnskraningTexti;   // field 5 of the login reply
extern bool gbByggingarfulltruar;   // building-officers mode
extern bool gbFullurAdgangur;       // full (staff) access
extern bool gbThrounarvel;          // connected to the development server
extern int gBreytingarheimild;      // non-zero: the open record may be changed

// Rights flags, set from the user's rights.
extern bool gbStadfestaStofnhluta;
extern bool gbTengingEigna;
extern bool gbStadfestaMannvirki;
extern bool gbBreytaStofnhluta;
extern bool gbAfhendaStofnun;
extern bool gbAfhendaSyslara;
extern bool gbSkraGjaldendur;
extern bool gbUthlMatsnr;
extern bool gbSkrSkraningartoflu;
extern bool gbFlytjaMilliLoda;
extern bool gbLandupplysingar;
extern bool gbGjaldtaka;
extern bool gbTeikn;

// Clears the rights flags only.
void clearRightsFlags();
// Back to the start-up values (tests).
void resetUserState();

} // namespace core
