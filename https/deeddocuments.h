#pragma once

#include "https/json.h"

#include <QString>

// Registered deed documents fetched from the deed-registration service and
// opened for the user: electronic documents of a registration and scanned
// copies, both saved as a PDF beside the call's trace file.
namespace https {

// Opens a document: with `sRafraent` not empty, the electronic document of
// registration `sNumer` (`sRafraent` receives the document's query);
// otherwise the scanned document `sNumer`.
void SkodaSkjal(const QString& sNumer, QString& sRafraent);

// The query "?documentId=<guid>" of the registration's submitted document, or "".
QString REST_Fa_skjol_thinglysingar_ID(const QString& skraningarnumer);
// The saved PDF of a document query; the trace file when the reply carried
// no data; "" otherwise.
QString REST_Get_PDF(const QString& fyrirspurn);
// The saved PDF of a scanned document; the trace file when the reply was
// not a PDF; "" otherwise.
QString REST_Get_Skannad(const QString& skjalnumer, qint16 numer);
// Shows the failure of a scanned-document call.
void REST_Birta_Villu(qint16 stodukodi, const QString& svar, const QString& nafn);

// A member's value as text, trimmed; the default when absent or not text-like.
QString REST_Lesa_Gildi(const JsonValue& hlutur, const QString& lykill, const QString& sjalfgefid = QString());
// A member that is an object or array, and whether it was there.
JsonValue REST_Lesa_Hlut(const JsonValue& hlutur, const QString& lykill, bool& fannst);

// Registers SkodaSkjal as the opener of a document by its number.
void registerDeedDocumentOpeners();

} // namespace https
