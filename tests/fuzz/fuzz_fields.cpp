// The reply-row reader, the field splitters and the reply range's rows: a
// row out of the connector's buffer, cut into fields at each delimiter the
// callers use. The splitters walk the row by hand for speed, and the reader
// notes a row's field ends while it widens the bytes; here they must agree
// with a plain split.

#include "core/reply.h"
#include "core/request.h"
#include "core/rowtext.h"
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
    core::rowFromBuffer(row, buffer, bufferSize);
    FUZZ_CHECK(row.size() <= bufferSize);

    const int pieces = int(row.count(delimiter.isEmpty() ? QStringLiteral("\x01") : delimiter)) + 2;
    for (int n = -1; n <= std::min(pieces, 64); ++n) {
        const QString expected = plainField(row, n, delimiter);
        FUZZ_CHECK(core::SaekjaSvid(row, n, delimiter) == withoutBlanks(expected));
        FUZZ_CHECK(core::SaekjaSvidOsnert(row, n, delimiter, 0) == expected);
        FUZZ_CHECK(core::SaekjaSvidOsnert(QString(), n, delimiter, 1) == expected);
    }
    // The reply range's rows take one-character delimiters and must agree too.
    if (delimiter.size() == 1) {
        // The reader's one pass: the same text, and an end at each
        // delimiter and at the row's end.
        const char16_t d = delimiter.front().unicode();
        FUZZ_CHECK(core::notedWhileRead(d));
        QString noted;
        core::FieldEnds ends;
        core::rowFromCodePage(noted, buffer, bufferSize, &ends, d);
        FUZZ_CHECK(noted == row);
        qsizetype k = 0;
        for (qsizetype i = 0; i < row.size(); ++i)
            if (row[i] == delimiter.front())
                FUZZ_CHECK(k < ends.size() && ends[k++] == i);
        if (!row.isEmpty())
            FUZZ_CHECK(k < ends.size() && ends[k++] == row.size());
        FUZZ_CHECK(k == ends.size());

        // The bytes kept as they are, as a grid fill reads them: the same
        // ends, and told plain only when they are the row's Latin-1 text.
        core::RowBytes kept;
        core::FieldEnds byteEnds;
        bool plain = false;
        core::rowBytes(kept, buffer, bufferSize, &byteEnds, char(d), plain);
        FUZZ_CHECK(kept.size == row.size() && kept.data == buffer);
        FUZZ_CHECK(QList<qsizetype>(byteEnds.begin(), byteEnds.end()) ==
                   QList<qsizetype>(ends.begin(), ends.end()));
        FUZZ_CHECK(plain == (QString::fromLatin1(kept.data, kept.size) == row));
        if (!kept.blankAtEdge)
            for (int n = 1; n <= std::min(pieces, 64); ++n)
                FUZZ_CHECK(plainField(row, n, delimiter) == withoutBlanks(plainField(row, n, delimiter)));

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
