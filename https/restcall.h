#pragma once

#include "https/resttoken.h"

#include <QByteArray>
#include <QString>

// One HTTPS call against the deed-registration service, with its trace file,
// and the encoders it uses.
namespace https {

// Performs the call: `pURL` is the path and query behind the configuration's
// Server, on return the full address; `pSkraarnafn` the trace file's name in
// the day's folder `pLogNafn`, on return its full path. Returns the reply
// decoded from UTF-8, "VILLA" for an HTML page, "" when nothing (whole)
// arrived; `pStodukodi` the HTTP status, 0 when none.
QString REST_Kall(const RestStillingar& pStillingar, QString& pURL, const QString& pLogNafn, QString& pSkraarnafn,
                  qint16& pStodukodi, const QString& pHTTP_Method = QStringLiteral("GET"));

// Why the last call gave no reply to read, and the text that tells the user;
// none when a reply came or the user has been told already (a missing token).
enum class RestBilun { Engin, Samband, Timi, OfStort, Skilriki };
RestBilun restBilun();
QString restBilunarTexti();

// The reply as its trace keeps it: every JSON string longer than `langst`
// characters, or made of Base64 only (a document), replaced by its length,
// so that a trace holds the exchange but never the document.
QString rakningSvars(const QString& svar, qsizetype langst = 256);

// Letters, "+" and "-" unchanged, the rest as KodaStafUtf8.
QString KodaISlod(const QString& texti);
// Each UTF-16 unit as its UTF-8 bytes; ASCII digits and letters stay, any
// other byte becomes %XX.
QString KodaStafUtf8(const QString& texti);
// The status of the headers' first line ("HTTP/1.1 200 OK" gives 200); 0 when none.
qint16 REST_Stodukodi(const QString& hausar);
QString Utf8ITexta(const QByteArray& baeti);
void BaetaVidBaeti(QByteArray& baeti, const QByteArray& vidbot);
int FjoldiBaeta(const QByteArray& baeti);
// A name for a file: characters outside [A-Za-z0-9._-] become "_", and a
// name made only of dots becomes underscores, so it stays in its folder.
QString oruggtSkraarnafn(const QString& nafn);

} // namespace https
