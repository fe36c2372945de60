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

namespace {

// Whether a character can compose with the one before it: nothing below
// the combining accents does.
bool mayCompose(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x300; });
}

// The first character the table does not carry, from `i` on; empty when none.
QString firstUncarried(QStringView text, qsizetype i)
{
    const char16_t* p = text.utf16();
    const qsizetype size = text.size();
    const CodePageTable& table = codePage();
    for (; i < size; ++i) {
        if (table.carries(p[i]))
            continue;
        const bool pair = QChar::isHighSurrogate(p[i]) && i + 1 < size && QChar::isLowSurrogate(p[i + 1]);
        return text.sliced(i, pair ? 2 : 1).toString();
    }
    return QString();
}

// A character that shows nothing of its own where the message names it:
// controls, format characters (joiners, direction marks), separators of
// lines and paragraphs, blanks other than the plain one, accents alone,
// and what is no character at all.
bool showsNothing(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Separator_Space:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

} // namespace

QString wireText(const QString& text)
{
    return mayCompose(text) ? text.normalized(QString::NormalizationForm_C) : text;
}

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
    const QString character = firstUncarried(text, i);
    // A decomposed letter goes composed: it is refused only when its
    // composed form is not carried either.
    if (character.isEmpty() || !mayCompose(text))
        return character;
    return firstUncarried(wireText(text.toString()), 0);
}

QString uncarriedMessage(const QString& character)
{
    const char32_t c = character.size() == 2 ? QChar::surrogateToUcs4(character.at(0), character.at(1))
                       : character.isEmpty() ? 0
                                             : char32_t(character.at(0).unicode());
    const QString shown = !character.isEmpty() && showsNothing(c)
                              ? QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper()
                              : character;
    return QStringLiteral("Stafurinn ") + shown + QStringLiteral(" er ekki leyfður");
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
    // A broken rule of the workbook engine's data is reported as every
    // other broken assumption is.
    workbook::setBrokenRuleReport([](const QString& rule, const char* where) { reportBroken(5, rule, where); });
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
