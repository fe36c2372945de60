#pragma once

#include "core/reply.h"
#include "core/rowdecoding.h"

#include <QString>

// The reply reader's own routines: the next row read from the connector as
// its text or as its bytes (core/rowdecoding.h decodes it). Only the
// request layer's sources include this.
namespace core {

// Reads the next reply row into `rod` as LesaSvar does; with `ends`, the
// row's field ends are noted as it is read (see rowFromCodePage).
int readReplyRow(QString& rod, int lesStaerd, FieldEnds* ends = nullptr, char16_t delimiter = u';');

// Reads the next reply row's bytes into `rod` (see rowBytes), cut as
// LesaSvar cuts the row's text; `rod.owner` shares the connector's array
// they lie in.
int readReplyBytes(RowBytes& rod, int lesStaerd, FieldEnds* ends, char16_t delimiter, bool& plain);

} // namespace core
