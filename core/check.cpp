#include "core/check.h"

#include "connector/codepage.h"
#include "core/errortexts.h"
#include "core/messages.h"
#include "core/request.h"
#include "workbook/workbooklink.h"

#include <algorithm>
#include <array>

namespace core {

void reportBroken(int number, const QString& text, const char* where)
{
    SkrifaLogg(QString::fromLatin1(where) + QStringLiteral(": ") + text + QLatin1Char(' '));
    BirtaVillu(number, text);
}

namespace {
// A noncharacter: no typed text, file or reply holds it.
constexpr char16_t RefusedMark = 0xFFFF;
} // namespace

QString refusedRequestText()
{
    return QString(QChar(RefusedMark));
}

bool isRefusedRequestText(QStringView text)
{
    return text.contains(QChar(RefusedMark));
}

namespace {

// The characters the code page carries: Latin-1 but its controls 0x80-0x9F,
// and the code page's own characters at those bytes, taken once from the
// connector's conversion so that both read one table.
struct CodePageTable {
    std::array<bool, 256> low{};
    std::array<char16_t, 32> high{};
    qsizetype highCount = 0;

    CodePageTable()
    {
        for (int c = 0; c < 256; ++c)
            low[size_t(c)] = c < 0x80 || c >= 0xA0;
        char bytes[32];
        for (int i = 0; i < 32; ++i)
            bytes[i] = char(0x80 + i);
        const QString s = connector::fromCodePage(bytes, 32);
        for (const QChar c : s)
            if (c.unicode() >= 0x100 && c != QChar::ReplacementCharacter)
                high[size_t(highCount++)] = c.unicode();
        std::sort(high.begin(), high.begin() + highCount);
    }

    bool carries(char16_t c) const
    {
        if (c < 0x100)
            return low[c];
        return std::binary_search(high.begin(), high.begin() + highCount, c);
    }
};

const CodePageTable& codePage()
{
    static const CodePageTable table;
    return table;
}

} // namespace

QString uncarriedCharacter(QStringView text)
{
    const char16_t* p = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    // Most texts are plain ASCII: the table is not even looked at for them.
    while (i < size && p[i] < 0x80)
        ++i;
    if (i == size)
        return QString();
    const CodePageTable& table = codePage();
    for (; i < size; ++i) {
        if (table.carries(p[i]))
            continue;
        const bool pair = QChar::isHighSurrogate(p[i]) && i + 1 < size && QChar::isLowSurrogate(p[i + 1]);
        return text.sliced(i, pair ? 2 : 1).toString();
    }
    return QString();
}

QString uncarriedMessage(const QString& character)
{
    return QStringLiteral("Stafurinn ") + character + QStringLiteral(" er ekki leyfður");
}

namespace {

QString cellRefusal(QStringView text)
{
    const QString character = uncarriedCharacter(text);
    return character.isEmpty() ? QString() : uncarriedMessage(character);
}

// A workbook is checked as it is read: a cell the code page cannot carry
// refuses the book before any of it is stored.
[[maybe_unused]] const bool g_cellCheckInstalled = [] {
    workbook::setCellTextCheck(&cellRefusal);
    return true;
}();

} // namespace

bool refuseUncarried(QStringView text)
{
    const QString character = uncarriedCharacter(text);
    if (character.isEmpty())
        return false;
    const QString shown = uncarriedMessage(character);
    SkrifaLogg(shown + u' ');
    message(shown, vbExclamation);
    return true;
}

} // namespace core
