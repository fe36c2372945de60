#pragma once

#include "properties/requests.h"
#include <QString>

// Property numbers and the decimal sign of number texts, shared by the
// property windows and the core routines that create properties.
namespace properties {

// Asks the server for a new property number for the parcel. Returns the
// first seven characters of the reply, or an empty text when the server
// refused (the error has then been shown).
QString FaNyttFasteignanumer(const QString& landnr);

// The number text with its first "." made a ","; an empty text stays empty.
QString PunktIKommu(const QString& tala);
// The number text with its first "," made a "."; a text without one stays.
QString KommuIPunkt(const QString& tala);

} // namespace properties
