// The Base64 decoder of the HTTPS services' documents: it decodes in one
// pass, and here it must agree with a plain decoder that takes one character
// at a time, also on the count that tells a whole text (groups of four) from
// a cut one; encoded bytes decode to themselves, whole.

#include "fuzzcheck.h"
#include "https/base64.h"

#include <cstddef>
#include <cstdint>

namespace {

int valueOf(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 26;
    if (c >= u'0' && c <= u'9')
        return c - u'0' + 52;
    if (c == u'+')
        return 62;
    if (c == u'/')
        return 63;
    if (c == u'=')
        return 64;
    return -1;
}

// The decoder's rules, one character at a time.
https::Base64Result plainDecode(const QString& text)
{
    https::Base64Result r;
    for (const QChar ch : text)
        r.stafir += valueOf(ch.unicode()) >= 0;
    if (text.size() < 4)
        return r;
    int c[4];
    int n = 0;
    for (const QChar ch : text) {
        const int v = valueOf(ch.unicode());
        if (v < 0)
            continue;
        c[n++] = v;
        if (n < 4)
            continue;
        n = 0;
        const char bytes[3] = {char((c[0] % 64) * 4 + (c[1] / 16) % 4), char((c[1] % 16) * 16 + (c[2] / 4) % 16),
                               char((c[2] % 4) * 64 + c[3])};
        r.bytes.append(bytes, 3 - (c[3] == 64) - (c[2] == 64));
    }
    if (r.bytes.isEmpty())
        r.villa = https::kUtanSvids;
    return r;
}

void agrees(const QString& text)
{
    const https::Base64Result fast = https::Base64Afkoda(text);
    const https::Base64Result plain = plainDecode(text);
    FUZZ_CHECK(fast.villa == plain.villa);
    FUZZ_CHECK(fast.bytes == plain.bytes);
    FUZZ_CHECK(fast.stafir == plain.stafir);
    FUZZ_CHECK(fast.heilt() == (plain.stafir % 4 == 0));
    FUZZ_CHECK(!fast.tomt() || fast.bytes.isEmpty());
    FUZZ_CHECK(fast.bytes.size() <= text.size() / 4 * 3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    agrees(QString::fromLatin1(bytes));
    agrees(QString::fromUtf8(bytes));
    if (!bytes.isEmpty()) {
        const https::Base64Result back = https::Base64Afkoda(QString::fromLatin1(bytes.toBase64()));
        FUZZ_CHECK(back.ok() && back.bytes == bytes && back.heilt() && !back.tomt());
        // The same text cut by one character is no longer whole.
        const QByteArray encoded = bytes.toBase64();
        FUZZ_CHECK(!https::Base64Afkoda(QString::fromLatin1(encoded.chopped(1))).heilt());
    }
    return 0;
}
