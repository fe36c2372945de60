#pragma once

#include "core/reply.h"

#include <QString>
#include <QVarLengthArray>

// The reply reader's own routines: a row's bytes into its text, with the
// places of its field delimiter noted in the same pass, or its bytes kept as
// they are. Only the request layer's sources include this.
namespace core {

// Where a row's fields end: each delimiter's place, then the row's end.
using FieldEnds = QVarLengthArray<qsizetype, 32>;

// A delimiter the reader can note while it widens: a byte of the code page
// that stands for the character of the same number.
inline bool notedWhileRead(char16_t delimiter)
{
    return delimiter < 0x80 || (delimiter >= 0xA0 && delimiter <= 0xFF);
}

// Converts the bytes of a row, up to the first NUL or `limit`, into `out`,
// reusing its storage. With `ends`, the places of `delimiter` (which must be
// notedWhileRead) are put there as well, then the row's end; an empty row
// has no fields and gets no ends.
void rowFromCodePage(QString& out, const char* bytes, qsizetype limit, FieldEnds* ends = nullptr,
                     char16_t delimiter = u';');

// Reads the next reply row into `rod` as LesaSvar does; with `ends`, the
// row's field ends are noted as it is read (see rowFromCodePage).
int readReplyRow(QString& rod, int lesStaerd, FieldEnds* ends = nullptr, char16_t delimiter = u';');

// The bytes of a row, up to the first NUL or `limit`, into `out` as a view
// of `bytes` (not copied: `out.owner` is the caller's); `plain` tells whether each of them stands for the character of the
// same number (none is one of 0x80-0x9F), so that the bytes are the row's
// Latin-1 text. With `ends`, the places of `delimiter` (which must be
// notedWhileRead) are put there as well, then the row's end.
void rowBytes(RowBytes& out, const char* bytes, qsizetype limit, FieldEnds* ends, char delimiter,
              bool& plain);

// Reads the next reply row's bytes into `rod` (see rowBytes), cut as
// LesaSvar cuts the row's text; `rod.owner` shares the connector's array
// they lie in.
int readReplyBytes(RowBytes& rod, int lesStaerd, FieldEnds* ends, char16_t delimiter, bool& plain);

} // namespace core
