#pragma once

#include "core/reply.h"

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <optional>
#include <span>

// How the reply reader decodes a row: its bytes widened into its text, or
// kept as they are, with the places of its field delimiter noted in the
// same pass. The plain walk a byte at a time is the reference; the block
// path takes sixteen at a time and gives exactly what it gives. The block
// path is used where the build has it (every x86-64 processor does) unless
// a setting forces one: the environment variable KORVALE_ROW_PATH ("plain"
// or "16") read once, or forceRowPath, with which the tests and the fuzz
// targets run every path against the plain one.
namespace core {

// Where a row's fields end: each delimiter's place, then the row's end.
using FieldEnds = QVarLengthArray<qsizetype, 32>;

enum class RowPath {
    Plain,    // a byte (or character) at a time: the reference
    Blocks16, // sixteen at a time
};

// The paths this build can run on this processor, the plain one first.
std::span<const RowPath> rowPaths();
// The path rows are decoded by now.
RowPath rowPath();
// "plain", "16".
const char* rowPathName(RowPath path);
// Decodes by `path` from now on; nullopt gives the choice back to the
// setting. False, with nothing changed, for a path this processor lacks.
bool forceRowPath(std::optional<RowPath> path);

// A path forced while it lives, the one before given back after.
class ForcedRowPath {
public:
    explicit ForcedRowPath(RowPath path);
    ~ForcedRowPath();
    ForcedRowPath(const ForcedRowPath&) = delete;
    ForcedRowPath& operator=(const ForcedRowPath&) = delete;
    // The path could be forced.
    bool forced() const { return m_forced; }

private:
    std::optional<RowPath> m_before;
    bool m_forced = false;
};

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

// The bytes of a row, up to the first NUL or `limit`, into `out` as a view
// of `bytes` (not copied: `out.owner` is the caller's); `plain` tells
// whether each of them stands for the character of the same number (none
// is one of 0x80-0x9F), so that the bytes are the row's Latin-1 text, and
// `out.blankAtEdge` whether some field begins or ends with a blank. With
// `ends`, the places of `delimiter` (which must be notedWhileRead) are put
// there as well, then the row's end.
void rowBytes(RowBytes& out, const char* bytes, qsizetype limit, FieldEnds* ends, char delimiter,
              bool& plain);

// The places of `delimiter` in a row's text or bytes, then the row's end
// (none for an empty row), for a row whose ends were not noted as it was read.
void textFieldEnds(QStringView text, char16_t delimiter, FieldEnds& ends);
void byteFieldEnds(const char* bytes, qsizetype size, char delimiter, FieldEnds& ends);

} // namespace core
