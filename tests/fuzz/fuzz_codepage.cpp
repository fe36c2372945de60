// The code page on the wire: every byte has its character and comes back as
// itself (the five bytes the code page leaves unassigned come back as "?"),
// and the reply reader's conversion of a row buffer, by each of its paths,
// gives exactly what the connector's plain conversion gives.

#include "connector/codepage.h"
#include "core/request.h"
#include "core/rowdecoding.h"
#include "fuzzcheck.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    const QByteArray input(bytes, qsizetype(size));

    const QString text = connector::fromCodePage(input);
    FUZZ_CHECK(text.size() == input.size());
    const QByteArray back = connector::toCodePage(text);
    FUZZ_CHECK(back.size() == input.size());
    for (qsizetype i = 0; i < input.size(); ++i) {
        const auto b = static_cast<unsigned char>(input[i]);
        const bool unassigned = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        FUZZ_CHECK(back[i] == (unassigned ? '?' : input[i]));
    }

    // By every path the reader decodes rows by.
    const QString expected = connector::fromCodePage(bytes, qsizetype(strnlen(bytes, size)));
    for (const core::RowPath path : core::rowPaths()) {
        const core::ForcedRowPath forced(path);
        FUZZ_CHECK(forced.forced());
        QString row = QStringLiteral("the reader's storage of the row before");
        core::rowFromBuffer(row, bytes, qsizetype(size));
        FUZZ_CHECK(row == expected);
    }

    // Any text at all goes out as one byte per character.
    const QString utf8 = QString::fromUtf8(input);
    FUZZ_CHECK(connector::toCodePage(utf8).size() == utf8.size());
    return 0;
}
