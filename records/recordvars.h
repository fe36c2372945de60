#pragma once

#include "records/requests.h"
#include <QString>
#include <QtGlobal>

// The records of the open parcel and of the component being edited. Each
// kind has one shared instance: its opener fills it from the server's reply
// row (or with the defaults of a new record), its window writes fields back
// from its controls and builds its save request from it.
namespace records {

// The parcel the user last opened from a list; every component window works on it.
struct ValinLandeign {
    QString Stadgreinir; // municipality (4) and settlement (2) of the location code
    QString Greinitala;  // plot part of the location code, blanks kept
    QString Landnr;      // land number, the key sent in requests
    QString BirtLandnr;  // land number as shown to the user
    QString Heiti;       // the parcel's name
};

// The valuation part, floor and unit a window works on: the target of the
// building pop-up menu and of a land-share percentage change.
struct ValinnMatshluti {
    QString Landnr; // land number key
    QString Mhlnr;  // valuation-part number
    QString Haed;   // floor, two characters; two blanks: the whole part
    QString Numer;  // unit, two characters; two blanks: the whole part
};

// A parcel of the register (reply row of request 287).
struct Landeignarfaersla {
    QString Sveitarfelag;
    QString Byggd;
    QString Greinitala;
    QString Breytt;
    QString Landnr;
    QString Heinum;
    QString Notkunartexti;
    qint16 Notkun = 0;
    qint16 Flokkur1 = 0;
    qint16 Flokkur2 = 0;
    QString Gerd; // "L" or empty: a plot; anything else: a farm
    QString Landmork;
    QString Flatarmalseining;
    QString Flatarmal;
    QString EigendurLodar;  // plot: landowner type, then holder type
    QString EigendurJardar; // farm: ownership type, then user type
    QString Skrad;
    qint16 Skraningaradili = 0;
    qint32 Skjalnumer = 0;
    QString Matsdagur;
    QString Matsskipting;
    qint16 Matsheimild = 0;
    qint16 Matsmadur = 0;
    QString Landmat;
    QString Lodarprosenta;
    QString BirtLandnr;
};

// A building valuation part of the register (reply row of request 290).
struct Matshlutafaersla {
    QString Landnr;
    QString Mhlnr;
    QString Breytt;
    QString Byggingardagur;
    QString Byggingarstig;
    QString Bsaga; // "N": the building-year box unticked
    QString Byggingaar;
    QString Afstada;
    QString Lodarmat;
    QString Vidhaldseinkunn;
    QString Utveggir;
    QString Burdargrind;
    qint16 FjoldiHaeda = 0;
    qint16 FjoldiKjallarahaeda = 0;
    QString Bruttom2;
    QString Kjallaram2;
    QString Svalam2;
    QString Sereignam2;
    QString Sameignam2;
    QString SkFlmSameigna;
    QString SkFlmSamtals;
    qint16 FjoldiSereigna = 0;
    qint16 FjoldiIbuda = 0;
    QString Bruttom3;
    QString Einingam3;
    QString Ummal;
    QString Medalhaed;
    QString Utveggjam2;
    QString Urelding;
    QString Skodunardagur;
    qint16 Skodunarmadur = 0;
    QString TegundSkodunar; // a code beginning with "U": an outbuilding
    QString FragangurUtveggja;
    QString UtveggirGaedi;
    QString UtveggirAstand;
    QString UpphitunVeita;
    QString UpphitunKerfi;
    QString ThakGaedi;
    QString ThakAstand;
    qint16 Lyftur = 0;
    qint16 Arinn = 0;
    QString Flokkur;
    QString UtihusGaedi;
    QString UtihusAstand;
    QString Eignarettur;
    qint16 FjoldiGripa = 0;
    QString Matsdagur;
    QString TegundMats;
    QString Afskriftir;
    QString Afskriftarar;
    QString Velmatsmodel;
    qint16 Matsmadur = 0;
    QString Leidrettingarstudull;
    QString Est;
    QString Aest;
    QString Matsstig; // one blank when the server sent none
    QString DagsMatsstigs;
    QString BirtLandnr;
};

// The base record of a valuation part in the working database (reply row of request 160).
struct MatshlutaStofnfaersla {
    QString Landnr;
    QString Mhlnr;
    QString Breytt;
    QString Heinum;
    qint16 FjoldiEigna = 0;
    QString Rymi;    // "1" no units of use, "2" units of use
    QString Uppruni; // "AM", "JU", "JL", "JN" or "SV"
    QString Tegund;  // "M" building, "O" benefit, "P" plan, "R" land right
    qint16 Gerd = 0;
    qint16 Notkun = 0;
    QString Texti;
    QString Skraningaradferd; // "0" no registration table, "1" registration table
    qint16 Skraningaradili = 0;
    qint16 Skjalnumer = 0;
    QString Skrad;
    QString Mannvirkjahlutanr;
    QString Heiti;
};

// A benefit of a parcel (reply row of request 663).
struct Hlunnindafaersla {
    QString Landnr;
    QString Mhlnr;
    QString Skrad;
    QString Matsadferd;
    QString Nettotekjur;
    QString Avoxtunarkrafa;
    qint16 Heimild = 0;
    qint16 Matsmadur = 0;
    QString Grunnmat;
    QString Matseiningarnumer;
};

// A plan of a parcel (reply row of request 662).
struct Flatarfaersla {
    QString Landnr;
    QString Mhlnr;
    QString Eining;
    QString Flatarmal;
    QString Skrad;
    QString TegundMats; // "G": no EST and AEST
    QString Afskriftir;
    qint16 Heimild = 0;
    qint16 Matsmadur = 0;
    QString Est;
    QString Aest;
    QString Grunnmat;
    QString Matseiningarnumer;
};

// A land right of a parcel (first reply row of request 753; the rows after
// it carry its valuation units).
struct Landrettindafaersla {
    QString Landnr;
    QString Mhlnr;
    QString Skrad;
    QString Heimild;
    QString SidastBreytt;
    QString BreyttAf;
    QString Staerd;
    QString Eining;
    QString Einingaverd;
    QString Matseiningarnumer; // the last valuation unit; "0" when none follows
};

extern ValinLandeign gValinLandeign;
extern ValinnMatshluti gValinnMatshluti;
extern Landeignarfaersla gLandeignarfaersla;
extern Matshlutafaersla gMatshlutafaersla;
extern MatshlutaStofnfaersla gMatshlutaStofnfaersla;
extern Hlunnindafaersla gHlunnindafaersla;
extern Flatarfaersla gFlatarfaersla;
extern Landrettindafaersla gLandrettindafaersla;

// The request each component window sends when the user confirms; set by its opener.
extern int gVistkodiStofnfaerslu; // valuation-part base record: 558 or 559
extern int gVistkodiMatshluta;    // building valuation part: 422 or the caller's number
extern int gVistkodiHlunninda;    // benefit: 567 or 568
extern int gVistkodiFlatar;       // plan: 582 or 583
extern int gVistkodiLandrettinda; // land right: 755 or 756

// Mode of the parcel windows: -1 the register parcel window only shows the
// parcel; 665 after the parcel was deleted; any other value allows changes.
constexpr int LandeignAdeinsSynd = -1;
constexpr int LandeignEytt = 665;
extern int gLandeignarhamur;

// -1: the record of the open component window was changed.
extern int gFaerslaBreytt;
// Parcel editor and units-of-use grids: above 0 a change not yet saved; -1 or 0 none.
extern int gBreytingarOvistadar;
// -1: the parcel editor looks up names when its fields change; 0 while it is being filled.
extern int gLandeignFyllt;
// The valuation-unit number of the settlement row whose percentages are being changed.
extern QString gFastanumer;

// The name (address) number and the land number key of the component row
// chosen in the valuation-part list, set before the component is opened.
extern QString gHeitisnumer;
extern QString gFasteignarLandnr;
// The owner key of the last main valuation unit the property and owner list
// of a parcel showed; the owner windows write their records under it.
extern QString gEignarnumer;
// The rows that list last filled (0 after a failed fetch); the owner
// windows come back to this row.
extern int gEignalina;
// The municipality name of the parcel in the connection-records window,
// handed to the routines that open a valuation unit or start the error search.
extern QString gSveitarfelag;
// Valuation-part rows the list last wrote into its grid; a new part takes
// the number after them.
extern int gLinuTeljari;
// -1 when the list last filled holds a valuation part settled the old way
// (method "0"); read by the land-share settlement.
extern int gbGamaltUppgjor;

// The readers of reply rows. Each starts from an empty record, so nothing of
// a record read before can be saved back with the next one.

// A row of request 287 into gLandeignarfaersla; also sets Stadgreinir,
// Greinitala and Landnr of gValinLandeign.
void LesaLandeignarfaerslu(const QString& rod);
// A row of request 290 into gMatshlutafaersla. Fields 57 and 58 (the
// parcel's name) are not kept.
void LesaMatshlutafaerslu(const QString& rod);
// A row of request 160 into gMatshlutaStofnfaersla.
void LesaMatshlutaStofnfaerslu(const QString& rod);
// A row of request 663 into gHlunnindafaersla.
void LesaHlunnindafaerslu(const QString& rod);
// A row of request 662 into gFlatarfaersla.
void LesaFlatarfaerslu(const QString& rod);
// The first row of request 753 into gLandrettindafaersla; its valuation-unit
// number is "0" until a following row is read.
void LesaLandrettindafaerslu(const QString& rod);
// One of the rows that follow the land right's record row: its field 1 is a
// valuation unit of the land right. Stores it as Matseiningarnumer and returns it.
QString LesaMatseininguLandrettinda(const QString& rod);

// Back to the start-up values (tests).
void resetRecordState();

} // namespace records
