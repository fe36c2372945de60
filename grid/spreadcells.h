#pragma once

#include "grid/spreadgrid.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

// How the grid reads the texts of its number, date and check box cells: one
// reading for the shown text, the editing and the sorting.
namespace grid {

// The common case without a conversion: a sign, at most fifteen digits and
// one decimal sign between digits, the thousands separator skipped. Both parts of the
// division are exact, so the result is the nearest double, as a full read
// gives it. False when the text needs the full read. The text is a
// QStringView, or a QLatin1StringView of bytes read as they came.
template <class Text> bool plainDecimal(Text s, char16_t point, char16_t separator, double& value)
{
    qsizetype i = 0;
    const bool negative = s.front().unicode() == u'-';
    if (negative)
        ++i;
    long long digits = 0;
    int count = 0;
    int places = -1;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (++count > 15)
                return false;
            digits = digits * 10 + (c - u'0');
            if (places >= 0)
                ++places;
        } else if (c == point && places < 0 && count > 0) {
            places = 0;
        } else if (!separator || c != separator || places >= 0) {
            return false;
        }
    }
    if (count == 0 || places == 0)
        return false;
    static constexpr double tens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double v = places > 0 ? double(digits) / tens[places] : double(digits);
    value = negative ? -v : v;
    return true;
}

// A number as typed or stored: a decimal comma or point; with a comma, or
// with more than one dot, dots are thousands separators. "nan" and "inf" are
// texts, not numbers: no cell holds them as a value, and a sort key of no
// order would break the sort.
inline bool parseNumber(QStringView text, double& value)
{
    const QStringView s = text.trimmed();
    if (s.isEmpty())
        return false;
    const bool comma = s.contains(QLatin1Char(','));
    if (comma ? plainDecimal(s, u',', u'.', value) : plainDecimal(s, u'.', 0, value))
        return true;
    bool ok = false;
    if (!comma && s.count(QLatin1Char('.')) < 2) {
        value = s.toDouble(&ok);
        return ok && std::isfinite(value);
    }
    QVarLengthArray<QChar, 64> plain;
    for (QChar c : s) {
        if (c == QLatin1Char('.'))
            continue;
        plain.append(c == QLatin1Char(',') ? QLatin1Char('.') : c);
    }
    value = QStringView(plain.constData(), plain.size()).toDouble(&ok);
    return ok && std::isfinite(value);
}

// A number as a number cell shows it: a decimal comma, and with `group`
// the whole part in groups of three, split by the locale's group sign (a
// dot where that would be the comma).
QString formatNumber(double value, int places, bool group);

inline bool allDigits(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

// The date of an 8-digit value (yyyyMMdd, or MMddyyyy when monthFirst) as
// the number yyyyMMdd, without checking that the day exists; 0 for any
// other text.
inline int dateKey(QStringView value, bool monthFirst)
{
    const QStringView s = value.trimmed();
    if (s.size() != 8 || !allDigits(s))
        return 0;
    const int n = s.toInt();
    return monthFirst ? (n % 10000) * 10000 + n / 10000 : n;
}

// A date stored as its value (yyyyMMdd, or MMddyyyy when monthFirst) or
// typed as d.M.yyyy (also with - or /).
inline QDate parseDate(QStringView text, bool monthFirst = false)
{
    const QStringView s = text.trimmed();
    if (s.size() == 8 && allDigits(s)) {
        const int key = dateKey(s, monthFirst);
        return QDate(key / 10000, key / 100 % 100, key % 100);
    }
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})[.\\-/](\\d{1,2})[.\\-/](\\d{4})$"));
    const QRegularExpressionMatch m = re.match(s);
    if (!m.hasMatch())
        return QDate();
    return QDate(m.capturedView(3).toInt(), m.capturedView(2).toInt(), m.capturedView(1).toInt());
}

inline bool isNumberType(int type)
{
    return type == SpreadGrid::CellTypeFloat || type == SpreadGrid::CellTypeInteger;
}

// A check box cell takes "1", "-1" and "True" as ticked.
inline bool isTicked(QStringView raw)
{
    const QStringView s = raw.trimmed();
    return s == QLatin1String("1") || s == QLatin1String("-1") ||
           s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// --- Masks ---------------------------------------------------------------------------

// Whether a mask character takes what is typed ("9", "#", "X", "&", "U") or
// stands for itself.
inline bool isMaskPlace(QChar m)
{
    switch (m.unicode()) {
    case '9':
    case '#':
    case 'X':
    case '&':
    case 'U':
        return true;
    default:
        return false;
    }
}

// The character as the mask place `m` takes it (upper-cased for "U"); a null
// character when it does not take it.
inline QChar maskTakes(QChar m, QChar c)
{
    switch (m.unicode()) {
    case '9':
    case '#':
        return c.isDigit() ? c : QChar();
    case 'U':
        return c.isLetter() ? c.toUpper() : QChar();
    default:
        // Any character but the request's field separator.
        return c.isPrint() && c != u';' ? c : QChar();
    }
}

// The text of a masked cell as shown: a value without the mask's own
// characters gets them put in (as far as it goes); a text that has them, or
// that does not fit the mask, is shown as it is.
QString maskedText(QStringView raw, QStringView mask);

// Whether typing through the mask can leave the text in a cell: the text
// is (the start of) the mask's shown form, or a value it puts its own
// characters into. An empty text or mask always fits.
bool maskFits(QStringView raw, QStringView mask);

// The value of a masked cell: the shown text without the mask's own
// characters; a text that does not fit the mask as it is.
QString maskValue(QStringView raw, QStringView mask);

} // namespace grid
