/*
 * Converts between UTF-16 text and Windows-1252 bytes one unit at a time, so lengths match both
 * ways; the five bytes the table leaves undefined decode to U+FFFD and don't survive a round trip.
 */
#include "connector/codepage.h"



namespace connector {

namespace {

// Windows-1252: Latin-1 except for 0x80-0x9F. Done by table rather than a
// general converter, since every row of every reply passes through here.
constexpr char16_t High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

char encodeOne(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    // Searches the table backwards: U+20AC is at index 0 and gives 0x80. U+FFFD is skipped, or it
    // would match index 1 and become 0x81.
    for (int i = 0; i < 32; ++i)
        if (High[i] == c && c != 0xFFFD)
            return char(0x80 + i);
    return '?';
}

} // namespace

QByteArray toCodePage(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char* p = out.data();
    // Goes by UTF-16 unit, so a surrogate pair becomes two question marks.
    for (const QChar ch : text)
        *p++ = encodeOne(ch.unicode());
    return out;
}

QString fromCodePage(const char* bytes, qsizetype length)
{
    QString out(length, Qt::Uninitialized);
    QChar* p = out.data();
    for (qsizetype i = 0; i < length; ++i) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // miss the table.
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        *p++ = QChar(b >= 0x80 && b < 0xA0 ? High[b - 0x80] : char16_t(b));
    }
    return out;
}

QString fromCodePage(const QByteArray& bytes)
{
    return fromCodePage(bytes.constData(), bytes.size());
}

} // namespace connector
