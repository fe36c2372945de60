#pragma once

#include <QtGlobal>

#include <cstring>

namespace grid {

// Copies a few bytes with no call, as a copy of an unknown size makes: a
// cell, or a piece of a composed column, is a few bytes as a rule. Two moves
// of one fixed size that overlap cover every size of their range, so the
// branches taken depend on the size's range, not on its low bits (which vary
// from row to row).
template <size_t N> inline void copyPair(char* out, const char* in, qsizetype n)
{
    char head[N], tail[N];
    std::memcpy(head, in, N);
    std::memcpy(tail, in + n - qsizetype(N), N);
    std::memcpy(out, head, N);
    std::memcpy(out + n - qsizetype(N), tail, N);
}

inline void copyBytes(char* out, const char* in, qsizetype n)
{
    if (n >= 8) {
        if (n <= 16)
            copyPair<8>(out, in, n);
        else if (n <= 32)
            copyPair<16>(out, in, n);
        else
            std::memcpy(out, in, size_t(n));
    } else if (n >= 4) {
        copyPair<4>(out, in, n);
    } else if (n > 0) {
        out[0] = in[0];
        out[n >> 1] = in[n >> 1];
        out[n - 1] = in[n - 1];
    }
}

} // namespace grid
