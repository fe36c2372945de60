// The reply-row reader, the field splitters and the reply range's rows: a
// row out of the connector's buffer, cut into fields at each delimiter the
// callers use. The splitters walk the row by hand for speed, and the reader
// notes a row's field ends while it widens the bytes; here they must agree
// with a plain split, by every path the reader decodes rows by, and each
// path must give what the plain path gives.

#include "core/reply.h"
#include "core/request.h"
#include "core/rowdecoding.h"
#include "fuzzcheck.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

QString withoutBlanks(QString s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

// Field n as a plain split gives it.
QString plainField(const QString& row, int n, const QString& delimiter)
{
    if (n < 1 || row.isEmpty())
        return QString();
    if (delimiter.isEmpty())
        return n == 1 ? row : QString();
    const QStringList pieces = row.split(delimiter);
    return n <= pieces.size() ? pieces.at(n - 1) : QString();
}

QList<qsizetype> listOf(const core::FieldEnds& ends)
{
    return QList<qsizetype>(ends.begin(), ends.end());
}

// What one path makes of a buffer: the row's text and its ends noted as it
// is widened, the row kept as bytes with their ends and marks, and the ends
// found afterwards in the text and in the bytes.
struct Decoded {
    QString text;
    QList<qsizetype> textEnds;
    qsizetype keptSize = -1;
    bool blankAtEdge = false;
    bool plain = false;
    QList<qsizetype> byteEnds;
    QList<qsizetype> endsOfText;
    QList<qsizetype> endsOfBytes;

    bool operator==(const Decoded&) const = default;
};

Decoded decode(const char* buffer, qsizetype size, char16_t d)
{
    Decoded out;
    // The reader's storage of the row before.
    out.text = QStringLiteral("the row before");
    core::FieldEnds ends{7, 8, 9};
    core::rowFromCodePage(out.text, buffer, size, &ends, d);
    out.textEnds = listOf(ends);
    core::RowBytes kept;
    core::rowBytes(kept, buffer, size, &ends, char(d), out.plain);
    FUZZ_CHECK(kept.data == buffer);
    out.keptSize = kept.size;
    out.blankAtEdge = kept.blankAtEdge;
    out.byteEnds = listOf(ends);
    core::textFieldEnds(out.text, d, ends);
    out.endsOfText = listOf(ends);
    core::byteFieldEnds(kept.data, kept.size, char(d), ends);
    out.endsOfBytes = listOf(ends);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte picks the delimiter, the second the read size; the rest
    // is the connector's buffer.
    static const QString delimiters[] = {
        QStringLiteral(";"), QStringLiteral(":"),  QStringLiteral("|"),  QStringLiteral("="),
        QStringLiteral(" "), QStringLiteral("\t"), QStringLiteral("&&"), QString(),
    };
    const QString& delimiter = delimiters[data[0] % 8];
    const qsizetype readSize = data[1];
    const char* buffer = reinterpret_cast<const char*>(data + 2);
    const qsizetype bufferSize = std::min<qsizetype>(qsizetype(size - 2), readSize);

    QString row;
    {
        const core::ForcedRowPath plainPath(core::RowPath::Plain);
        core::rowFromBuffer(row, buffer, bufferSize);
    }
    FUZZ_CHECK(row.size() <= bufferSize);
    const int pieces = int(row.count(delimiter.isEmpty() ? QStringLiteral("\x01") : delimiter)) + 2;
    const bool oneCharacter = delimiter.size() == 1;
    const char16_t d = oneCharacter ? delimiter.front().unicode() : u';';
    if (oneCharacter)
        FUZZ_CHECK(core::notedWhileRead(d));
    const Decoded reference = [&] {
        const core::ForcedRowPath plainPath(core::RowPath::Plain);
        return decode(buffer, bufferSize, d);
    }();

    for (int n = -1; n <= std::min(pieces, 64); ++n) {
        const QString expected = plainField(row, n, delimiter);
        FUZZ_CHECK(core::SaekjaSvid(row, n, delimiter) == withoutBlanks(expected));
        FUZZ_CHECK(core::SaekjaSvidOsnert(row, n, delimiter, 0) == expected);
        FUZZ_CHECK(core::SaekjaSvidOsnert(QString(), n, delimiter, 1) == expected);
    }
    if (oneCharacter) {
        // The reader's one pass: the same text, and an end at each
        // delimiter and at the row's end; found again afterwards in the
        // text and in the bytes, the same ends.
        FUZZ_CHECK(reference.text == row);
        QList<qsizetype> ends;
        for (qsizetype i = 0; i < row.size(); ++i)
            if (row[i] == delimiter.front())
                ends << i;
        if (!row.isEmpty())
            ends << row.size();
        FUZZ_CHECK(reference.textEnds == ends && reference.endsOfText == ends);
        // The bytes kept as they are, as a grid fill reads them: the same
        // ends, told plain only when they are the row's Latin-1 text, and
        // told whether some field begins or ends with a blank.
        FUZZ_CHECK(reference.keptSize == row.size());
        FUZZ_CHECK(reference.byteEnds == ends && reference.endsOfBytes == ends);
        FUZZ_CHECK(reference.plain == (QString::fromLatin1(buffer, reference.keptSize) == row));
        bool blankAtEdge = false;
        for (int n = 1; n < pieces; ++n) {
            const QString field = plainField(row, n, delimiter);
            blankAtEdge = blankAtEdge || field.startsWith(u' ') || field.endsWith(u' ');
        }
        // (With the blank itself the delimiter, no field holds one, though
        // the mark may say so.)
        FUZZ_CHECK(reference.blankAtEdge == blankAtEdge || (d == u' ' && !blankAtEdge));
    }

    // Every path gives what the plain one gives.
    for (const core::RowPath path : core::rowPaths()) {
        const core::ForcedRowPath forced(path);
        FUZZ_CHECK(forced.forced());
        QString read = QStringLiteral("the row before");
        core::rowFromBuffer(read, buffer, bufferSize);
        FUZZ_CHECK(read == row);
        if (!oneCharacter)
            continue;
        FUZZ_CHECK(decode(buffer, bufferSize, d) == reference);
        // The reply range's rows take one-character delimiters and must agree too.
        const core::ReplyRow replyRow(row, delimiter.front());
        for (int n = -1; n <= std::min(pieces, 64); ++n) {
            const QString expected = plainField(row, n, delimiter);
            FUZZ_CHECK(replyRow.raw(n) == expected);
            FUZZ_CHECK(replyRow[n] == withoutBlanks(expected));
            FUZZ_CHECK(replyRow.number(n) == core::leadingNumber(withoutBlanks(expected)));
        }
    }
    core::leadingNumber(row);
    core::leadingNumber(QByteArray(buffer, bufferSize));
    return 0;
}
