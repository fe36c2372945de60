#pragma once

#include "properties/requests.h"
#include <QString>

// Property numbers, the texts of valuation-part kind codes and the decimal
// sign of number texts, shared by the property windows, the valuation-part
// windows and the core routines that create properties.
namespace properties {

// Asks the server for a new property number for the parcel. Returns the
// first seven characters of the reply, or an empty text when the server
// refused (the error has then been shown).
QString FaNyttFasteignanumer(const QString& landnr);

// The text of a valuation-part kind code in the code table MHLGERD (the last
// row of that code); empty when the table has no such code or the request
// fails.
QString SaekjaMhlGerd(int kodi);

// The number text with its first "." made a ","; an empty text stays empty.
QString PunktIKommu(const QString& tala);
// The number text with its first "," made a "."; a text without one stays.
QString KommuIPunkt(const QString& tala);

} // namespace properties
