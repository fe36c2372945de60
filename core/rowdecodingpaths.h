#pragma once

#include "core/rowdecoding.h"

#include <array>

// The paths of core/rowdecoding.h one by one, for its choice between them:
// the plain reference (rowdecoding.cpp) and the block paths
// (rowdecodingblocks.cpp). Only those two include this.
namespace core::rowpaths {

// The characters of the code page's own bytes, 0x80-0x9F.
const std::array<char16_t, 32>& highCharacters();

// A byte as its character.
inline char16_t character(uchar b)
{
    return (b & 0xE0) == 0x80 ? highCharacters()[b - 0x80] : char16_t(b);
}

void plainText(QString& out, const char* bytes, qsizetype limit, FieldEnds* ends, char16_t delimiter);
void plainBytes(RowBytes& out, const char* bytes, qsizetype limit, FieldEnds* ends, char delimiter,
                bool& plain);
void plainTextEnds(QStringView text, char16_t delimiter, FieldEnds& ends);
void plainByteEnds(const char* bytes, qsizetype size, char delimiter, FieldEnds& ends);

#if defined(__SSE2__)
#define KORVALE_ROW_BLOCKS 1
void blockText(QString& out, const char* bytes, qsizetype limit, FieldEnds* ends, char16_t delimiter);
void blockBytes(RowBytes& out, const char* bytes, qsizetype limit, FieldEnds* ends, char delimiter,
                bool& plain);
void blockTextEnds(QStringView text, char16_t delimiter, FieldEnds& ends);
void blockByteEnds(const char* bytes, qsizetype size, char delimiter, FieldEnds& ends);
#endif

} // namespace core::rowpaths
