#pragma once

#include <QString>

#include <cstdint>

// The port fetch before the working connection is opened, and the reader of
// the settings files' entries.
namespace core {

// Asks the port service, in a short connection of its own, for the port of
// `tjonusta` and writes it into section "Socket Drangur" of drangur.ini (the
// configuration folder's file when it is there, else the current folder's).
// True when a port was written. The short connection is always closed; its
// handle stays in gTengingarNumer until the working connection replaces it.
bool Faportnr(const QString& tjonusta, int32_t gluggi);

// An entry of a settings file. A bare file name means the file of that name
// (matched without regard to case) in the configuration folder. Returns
// "unknown" when the entry is missing or empty; a value is cut to 254
// characters.
QString LesaIni(const QString& skra, const QString& hluti, const QString& lykill);

// The configuration folder, which stands in for the system folder the
// settings files live in; always ends in "/".
QString FaWindowsMoppu();

} // namespace core
