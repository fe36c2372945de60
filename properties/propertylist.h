#pragma once

#include <QString>

// The properties of one name number of a parcel with their valuation units,
// units of use and owners, as the connection-records window lists them.
namespace properties {

// The columns of the property and owner grid; each row's kind in eTegund:
// "F" property, "A" main valuation unit, "U" other unit, "N" unit of use,
// "E" owner or holder.
namespace EignaDalkur {
enum : int {
    eNumer = 1,     // property or unit-of-use number, or the owner's kennitala
    eHeiti,         // address or name
    eMerking,       // marking, or the owner number
    eLysing,        // usage class and name
    eStaerd,        // size, or the owner's share
    eEining,        // unit of the size
    eMat,           // valuation, or the purchase date
    eBrunabotamat,  // fire-insurance valuation, or the hand-over date
    eHeimild = 9,   // owner: authority of the share
    eTilvisun,      // owner: reference
    eAukareitur,    // owner: carried for the owner editor
    eGjaldhlutfall, // owner: fee share
    eGjaldheimild,  // owner: fee authority
    eMatsnr,        // unit: its number; owner: the property's number
    eTegund,        // the row's kind letter
    eFastnr,        // the property's number; owner: the owner-kind letter
    eHeinum,        // name number
    eAukaFast,      // property: carried
    Fjoldi = eAukaFast
};
}

// A number as the property list shows it: grouped in thousands by ".", the
// decimal sign ",". `aukastafir` decimals (0 or 1); with `tomtNull` a zero
// shows nothing, and with one decimal a value below 1 has no digit before
// the comma.
QString snidTolu(double tala, int aukastafir, bool tomtNull = false);

} // namespace properties
