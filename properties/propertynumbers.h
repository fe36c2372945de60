#pragma once

#include "properties/requests.h"
#include <QString>

// Property numbers and the texts of valuation-part kind codes, shared by
// the property windows, the valuation-part windows and the core routines
// that create properties.
namespace properties {

// Asks the server for a new property number for the parcel. Returns the
// first seven characters of the reply, or an empty text when the server
// refused (the error has then been shown).
QString FaNyttFasteignanumer(const QString& landnr);
// Asks the server for a new valuation-unit number: the name number, trimmed,
// with the epilog joined to it as it stands. Returns the first seven
// characters of the reply, or an empty text when none was allotted (the
// server's error has then been shown).
QString FaNyttMatsnumer(const QString& heitisnr, const QString& epilog);

// Opens the reason dialog "frmEydaFast" for a unit just formed, so the user
// records why it was formed. `tegund` is "S" from every caller today.
void FaAstaedu(const QString& matsnr, const QString& landnrKey, const QString& epilog, const QString& heiti,
               const QString& sveitarf, const QString& notkun, const QString& tegund, const QString& birtLandnr);

// The text of a valuation-part kind code in the code table MHLGERD (the last
// row of that code); empty when the table has no such code or the request
// fails.
QString SaekjaMhlGerd(int kodi);

// Offers to give the unit of use that valuation unit `matsnr` belongs to
// the unit's name number `heitisnr` when the two differ (request 598); the
// user is asked first when the unit of use holds two or more units. A
// refused check says nothing and changes nothing.
void AthugaStadfang(const QString& matsnr, const QString& heitisnr);
// Sends a change of a unit of use (request 542, the text as given); false,
// after telling the user with the server's error code, when it was refused.
bool BreytaNotkunareiningu(const QString& texti);

} // namespace properties
