#include "https/base64.h"

#include <array>
#include <cstring>
#include <utility>

namespace https {

namespace {

constexpr signed char kSkip = -1;
constexpr signed char kPad = 64;

// The value of each ASCII character: 0-63 for the alphabet, 64 for "=",
// -1 for everything else.
constexpr std::array<signed char, 128> makeTable()
{
    std::array<signed char, 128> t{};
    for (auto& v : t)
        v = kSkip;
    for (int i = 0; i < 26; ++i) {
        t['A' + i] = static_cast<signed char>(i);
        t['a' + i] = static_cast<signed char>(26 + i);
    }
    for (int i = 0; i < 10; ++i)
        t['0' + i] = static_cast<signed char>(52 + i);
    t['+'] = 62;
    t['/'] = 63;
    t['='] = kPad;
    return t;
}
constexpr std::array<signed char, 128> kTable = makeTable();

signed char valueOf(char16_t c)
{
    return c < 128 ? kTable[c] : kSkip;
}

} // namespace

Base64Result Base64Afkoda(QStringView text)
{
    Base64Result result;
    // Counted even when too short to decode, so a caller can tell a cut text.
    if (text.size() < 4) {
        for (const QChar ch : text)
            result.stafir += valueOf(ch.unicode()) != kSkip;
        return result;
    }
    result.bytes = QByteArray(text.size() / 4 * 3, Qt::Uninitialized);
    unsigned char* out = reinterpret_cast<unsigned char*>(result.bytes.data());
    unsigned char* const start = out;
    int c[4];
    int n = 0;
    qsizetype counted = 0;
    for (const QChar ch : text) {
        const signed char v = valueOf(ch.unicode());
        if (v == kSkip)
            continue;
        c[n++] = v;
        if (n < 4)
            continue;
        n = 0;
        counted += 4;
        if (((c[0] | c[1] | c[2] | c[3]) & kPad) == 0) {
            *out++ = static_cast<unsigned char>(c[0] << 2 | c[1] >> 4);
            *out++ = static_cast<unsigned char>((c[1] & 15) << 4 | c[2] >> 2);
            *out++ = static_cast<unsigned char>((c[2] & 3) << 6 | c[3]);
            continue;
        }
        // A group that holds "=": its three bytes, one fewer when the fourth
        // is padding and one fewer again when the third is; padding in the
        // first two places gives zero bits. Decoding goes on after it.
        const unsigned char bytes[3] = {
            static_cast<unsigned char>((c[0] % 64) * 4 + (c[1] / 16) % 4),
            static_cast<unsigned char>((c[1] % 16) * 16 + (c[2] / 4) % 16),
            static_cast<unsigned char>(((c[2] % 4) * 64 + c[3]) & 0xff),
        };
        const int count = 3 - (c[3] == kPad) - (c[2] == kPad);
        for (int i = 0; i < count; ++i)
            *out++ = bytes[i];
    }
    result.stafir = counted + n;
    result.bytes.truncate(out - start);
    if (result.bytes.isEmpty())
        result.villa = kUtanSvids;
    return result;
}

} // namespace https
