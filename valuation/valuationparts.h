#pragma once

#include <QString>

// The valuation parts of a parcel: their list in the valuation-part window,
// the opening of a listed component in the editor of its kind, and the
// database panel that names where the client works.
//
// The editors of the components are reached through openers, each taking
// the routine's own arguments:
//   "OpnaMatshluta"        (QString landnr, QString mhlnr, int vistkodi)
//   "OpnaSkraningartoflu"  (QString landnr, QString mhlnr)
//   "OpnaFlot", "OpnaHlunnindi", "OpnaLandrettindi"
//                          (QString landnr, QString mhlnr, int vistkodi)
namespace valuation {

// Lists the parcel's valuation parts (request 660) in the valuation-part
// window and shows it. `listaHamur` 0 reads the register copy, 1 the
// working database; `laesing` non-zero keeps the parcel from being taken
// into the working database from this list. The caller sets gValinLandeign
// to the parcel first. A failure other than "not found" shows the error and
// leaves the window closed.
void SynaMatshlutalista(const QString& landnr, int listaHamur, int laesing);

// Opens a component of the parcel in the editor of its kind letter: "M" the
// building record (table flag "0") or the registration table, "P" the plan,
// "O" the benefit, "R" the land right; any other letter opens nothing. A
// save code of 0 gives the kind's default.
void OpnaStofnhluta(const QString& tegund, const QString& landnr, const QString& numer, int vistkodi,
                    const QString& toflumerki);

// Names the database the client works in ("Matsgrunnur", "Vinnugrunnur",
// "Vinnugrunnur, skoða") in the main window's database panel.
void BirtaGagnagrunn(const QString& texti);

// The names of the windows that open a valuation unit, given to it as its
// Tag: the unit's window reads that window's list again when it closes
// after a change.
inline const QString TagYfirlit = QStringLiteral("Yfirlit");
inline const QString TagMatshlutar = QStringLiteral("Matshlutar");
inline const QString TagFlotur = QStringLiteral("Plan");
inline const QString TagLandrettindi = QStringLiteral("LandRett");
inline const QString TagHlunnindi = QStringLiteral("Hlun");

// What the valuation-part list prepares for a new valuation unit of the land
// itself; the valuation-unit window's opener "FastMynd" takes it and shows
// the window (modeless) with these values.
struct NyMatseining {
    QString NotKodi;       // usage code
    QString NotTexti;      // usage text
    QString txtPEpilog;    // epilog
    QString fpMMhl;        // valuation part
    QString fpMHaed;       // floor, empty
    QString fpMEin;        // unit, empty
    QString labHeinum;     // name number
    QString HeTexti;       // the name of that number
    QString LandnrCaption; // the land number as shown
    QString LandnrTag;     // the land number key
    QString sveit;         // municipality name
    QString HeimTexti;     // registrant
    QString FnrTexti;      // "0000000": not numbered yet
    bool BrTengi = false;  // the connection-unit frame shown
    int SkattFl = 0;       // the tax-class option chosen
    QString GjaldFl;
    QString labGerd;
    QString Tag; // the opener's name, for the refresh when the window closes
    // What the component windows add: the inspection date ("DD.MM.YYYY",
    // land rights only), the epilog of the property number, and whether the
    // share options (rLodPros, rMhlPros, cmdsamth, Label13) are hidden.
    QString DagsTexti;
    QString txtPFepilog;
    bool FelaHlutfoll = false;
};

} // namespace valuation
