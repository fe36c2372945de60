#pragma once

#include <QString>

// The registered deed documents of a property, "Skjöl á eign".
namespace reports {

// Sends the property's or parcel's key (211) and shows its deed documents on
// the report window, not modal: an identification line, then one section per
// kind of record the server returns. Nothing is shown when the server refuses.
void PrentaSkjolAEign(const QString& key);

// An owner's identity number as printed: nine or ten digits as
// "0#####-####", anything else as it came.
QString kennitalaTexti(const QString& text);

} // namespace reports
