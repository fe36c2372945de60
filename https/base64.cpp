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

// A group that holds "=": its three bytes, one fewer when the fourth is
// padding and one fewer again when the third is; padding in the first two
// places gives zero bits.
void appendPaddedGroup(QByteArray& out, const char* group)
{
    int c[4];
    for (int i = 0; i < 4; ++i)
        c[i] = kTable[static_cast<unsigned char>(group[i])];
    const unsigned char bytes[3] = {
        static_cast<unsigned char>((c[0] % 64) * 4 + (c[1] / 16) % 4),
        static_cast<unsigned char>((c[1] % 16) * 16 + (c[2] / 4) % 16),
        static_cast<unsigned char>(((c[2] % 4) * 64 + c[3]) & 0xff),
    };
    const int count = 3 - (c[3] == kPad) - (c[2] == kPad);
    out.append(reinterpret_cast<const char*>(bytes), count);
}

// Complete groups without padding, decoded by Qt in one call.
void appendPlainGroups(QByteArray& out, const char* from, qsizetype length)
{
    if (length <= 0)
        return;
    QByteArray decoded = QByteArray::fromBase64(QByteArray::fromRawData(from, length));
    if (out.isEmpty())
        out = std::move(decoded); // the usual document: one run, no copy
    else
        out.append(decoded);
}

} // namespace

Base64Result Base64Afkoda(QStringView text)
{
    Base64Result result;
    if (text.size() < 4)
        return result;

    // The characters that count, in one pass.
    QByteArray kept(text.size(), Qt::Uninitialized);
    char* w = kept.data();
    for (const QChar ch : text) {
        if (valueOf(ch.unicode()) != kSkip)
            *w++ = char(ch.unicode());
    }
    const qsizetype keptLength = w - kept.constData();
    const qsizetype whole = keptLength - keptLength % 4;

    // Runs of plain groups go to Qt in one call each; padded groups are
    // decoded here and decoding goes on after them.
    const char* data = kept.constData();
    qsizetype runStart = 0;
    while (runStart < whole) {
        const void* pad = std::memchr(data + runStart, '=', size_t(whole - runStart));
        if (!pad)
            break;
        const qsizetype group = (static_cast<const char*>(pad) - data) / 4 * 4;
        appendPlainGroups(result.bytes, data + runStart, group - runStart);
        appendPaddedGroup(result.bytes, data + group);
        runStart = group + 4;
    }
    appendPlainGroups(result.bytes, data + runStart, whole - runStart);

    if (result.bytes.isEmpty())
        result.villa = kUtanSvids;
    return result;
}

} // namespace https
