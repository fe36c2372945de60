#pragma once

#include <QAnyStringView>
#include <QLatin1StringView>
#include <QStringView>
#include <QtGlobal>

// The number reader of the lists: a field of a reply row (its bytes or its
// text, where it lies) or a cell's text read as a number. Fields as the
// server writes them are read here without a conversion; anything else goes
// to Qt's own conversion, so that a field reads as QString::toInt or
// QString::toDouble reads it.
namespace core {

// A field of 1 to `most` (at most 18) decimal digits and nothing else: no
// sign, no blank. False for anything else.
template <class View> bool readDigits(View s, qsizetype most, qint64& value);
bool readDigits(QAnyStringView s, qsizetype most, qint64& value);

// A whole number as QString::toInt reads it: white space around it, a sign,
// decimal digits, within the range of int.
template <class View> bool readWhole(View s, int& value);
bool readWhole(QAnyStringView s, int& value);

// A decimal number as QString::toDouble reads it, a comma taken for its
// decimal point (the register writes either); a finite number only.
template <class View> bool readDecimal(View s, double& value);
bool readDecimal(QAnyStringView s, double& value);

namespace numberreader {

template <class View> char16_t unitAt(View s, qsizetype i)
{
    return char16_t(s[i].unicode());
}

} // namespace numberreader

// A view of bytes or of text without its leading and trailing blanks
// (blanks only, as the field splitter trims).
template <class View> View withoutBlanks(View s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && numberreader::unitAt(s, b) == u' ')
        ++b;
    while (e > b && numberreader::unitAt(s, e - 1) == u' ')
        --e;
    return s.sliced(b, e - b);
}

namespace numberreader {

// The conversions of anything that is not plain digits, on its text.
bool wholeByQt(QStringView s, int& value);
bool decimalByQt(QStringView s, double& value);
// The same for a field of bytes (Latin-1).
bool wholeByQt(QLatin1StringView s, int& value);
bool decimalByQt(QLatin1StringView s, double& value);

// Digits with an optional sign and at most one decimal point or comma
// between digits; false when the text is anything else or has more than
// fifteen digits, which the conversion reads.
struct Plain {
    qint64 digits = 0;
    int places = 0;
    bool negative = false;
};
template <class View> bool plainNumber(View s, bool decimal, Plain& p)
{
    qsizetype i = 0;
    const qsizetype size = s.size();
    if (size > 0 && (unitAt(s, 0) == u'-' || unitAt(s, 0) == u'+')) {
        p.negative = unitAt(s, 0) == u'-';
        ++i;
    }
    int count = 0;
    int places = -1;
    qint64 digits = 0;
    for (; i < size; ++i) {
        const unsigned digit = unsigned(unitAt(s, i)) - u'0';
        if (digit <= 9) {
            if (++count > 15)
                return false;
            digits = digits * 10 + digit;
            if (places >= 0)
                ++places;
        } else if (decimal && places < 0 && count > 0 && (unitAt(s, i) == u'.' || unitAt(s, i) == u',')) {
            places = 0;
        } else {
            return false;
        }
    }
    if (count == 0 || places == 0)
        return false;
    p.digits = digits;
    p.places = places < 0 ? 0 : places;
    return true;
}

} // namespace numberreader

template <class View> bool readDigits(View s, qsizetype most, qint64& value)
{
    const qsizetype size = s.size();
    if (size < 1 || size > most || size > 18)
        return false;
    qint64 v = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned digit = unsigned(numberreader::unitAt(s, i)) - u'0';
        if (digit > 9)
            return false;
        v = v * 10 + digit;
    }
    value = v;
    return true;
}

template <class View> bool readWhole(View s, int& value)
{
    // Nine digits stay within int whatever they are.
    numberreader::Plain p;
    const View t = withoutBlanks(s);
    if (t.size() <= 10 && numberreader::plainNumber(t, false, p) && p.digits <= 999999999) {
        value = int(p.negative ? -p.digits : p.digits);
        return true;
    }
    return !s.isEmpty() && numberreader::wholeByQt(s, value);
}

template <class View> bool readDecimal(View s, double& value)
{
    // Fifteen digits and a power of ten up to 1e15 are exact doubles, so
    // their quotient is the nearest double, as the conversion gives it.
    static constexpr double Tens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    numberreader::Plain p;
    if (numberreader::plainNumber(withoutBlanks(s), true, p)) {
        const double v = double(p.digits) / Tens[p.places];
        value = p.negative ? -v : v;
        return true;
    }
    return !s.isEmpty() && numberreader::decimalByQt(s, value);
}

} // namespace core
