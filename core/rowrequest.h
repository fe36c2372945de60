#pragma once

#include "core/reply.h"

#include <QString>

#include <initializer_list>

// The texts of the requests that carry a table row: a row's record (its
// fields each already followed by ";") among the fields of a request text,
// and the one form of a request that stores a row under its key.
namespace core {

// The fields `before`, the record as it is, then the fields `after`, every
// field followed by ";" as argText does. A record holds ";" of its own, but
// a line break in it is refused as argText refuses a field.
QString recordText(std::initializer_list<ArgField> before, const QString& record,
                   std::initializer_list<ArgField> after = {});

// The text of a request that stores one row of a table: the fields of the
// row's key, the row's record and `fields` of the row after it, then the
// registrant number of the user who stores it and the fields `after` that.
QString keyRowUserText(std::initializer_list<ArgField> key, const QString& record,
                       std::initializer_list<ArgField> fields = {},
                       std::initializer_list<ArgField> after = {});

// The fields separated by ";" with none after the last, for the requests
// whose text ends without it.
QString unendedText(std::initializer_list<ArgField> fields);

// Turns one tab-separated row into fields each followed by ";": the first NUL
// becomes a blank, a ";" within a cell a blank, every tab a ";", and the
// first carriage return a ";" after which the text is cut (without one the
// last cell gets no ";"); a line feed left in the row becomes a blank. A row
// of fewer than `fjoldi` fields before the cut is padded with " ;" fields; a
// longer one is kept whole. The caller's text is changed as well, all but
// the cut and the line feeds.
QString TaflaILinu(QString& texti, int fjoldi);

} // namespace core
