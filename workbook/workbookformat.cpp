// Number formats as a spreadsheet shows them in the Icelandic conventions,
// and the notation conversions of the workbook writer.
#include "workbook/workbookformat.h"
#include "workbook/bookdata.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace workbook {

namespace {

// The 1900 system's day 1 is 1900-01-01 and it counts a 29 February 1900
// that never was: from day 61 on, day n is 1899-12-30 + n.
const QDate kEpoch1900(1899, 12, 30);
const QDate kEpoch1904(1904, 1, 1);
constexpr double kLastSerial = 2958465.0; // 9999-12-31
constexpr int kMaxDecimals = 30;          // a spreadsheet shows no more

// General: 15 significant digits, the decimal comma.
QString generalText(double v)
{
    if (!std::isfinite(v))
        return QStringLiteral("#NUM!");
    if (v == 0)
        return QStringLiteral("0");
    const double a = std::fabs(v);
    if (a < 1e15 && a >= 1e-9)
        return workbookDecimalText(v);
    const QString s = QString::number(v, 'E', 14);
    const qsizetype e = s.indexOf(QLatin1Char('E'));
    QString mantissa = s.left(e);
    const QString exponent = s.mid(e + 1);
    if (mantissa.contains(QLatin1Char('.'))) {
        while (mantissa.endsWith(QLatin1Char('0')))
            mantissa.chop(1);
        if (mantissa.endsWith(QLatin1Char('.')))
            mantissa.chop(1);
    }
    // Two exponent digits at least: 1E+15, 1E-10.
    const QChar sign = exponent.at(0);
    QString digits = exponent.mid(1);
    while (digits.size() > 2 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    QString out = mantissa + QLatin1Char('E') + sign + digits;
    out.replace(QLatin1Char('.'), QLatin1Char(','));
    return out;
}

// The sections of a format code, split at ";" outside quotes and escapes.
QStringList sections(const QString& code)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('\\') && i + 1 < code.size()) {
            cur += c;
            cur += code.at(++i);
            continue;
        } else if (!quoted && c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

struct Token {
    enum Kind { Literal, Digit, Point, Comma, Percent, Exponent, DatePart, At, General } kind;
    QString text;
};

// A section's condition ("[<100]", "[>=-1]", "[<>0]"): the numbers it
// shows when the format's sections are chosen by their conditions.
struct Condition {
    enum Op { None, Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual } op = None;
    double bound = 0;

    bool holds(double v) const
    {
        switch (op) {
        case None:
            return false;
        case Equal:
            return v == bound;
        case NotEqual:
            return v != bound;
        case Less:
            return v < bound;
        case Greater:
            return v > bound;
        case LessOrEqual:
            return v <= bound;
        case GreaterOrEqual:
            return v >= bound;
        }
        return false;
    }
};

// The condition in a bracket's text ("<=100"); none for a text that is no
// operator and finite number, which is dropped as other unknown brackets are.
Condition parseCondition(const QString& inner)
{
    static const std::pair<const char*, Condition::Op> ops[] = {
        {"<=", Condition::LessOrEqual}, {">=", Condition::GreaterOrEqual}, {"<>", Condition::NotEqual},
        {"<", Condition::Less},         {">", Condition::Greater},         {"=", Condition::Equal},
    };
    for (const auto& [text, op] : ops) {
        const QLatin1String sign(text);
        if (!inner.startsWith(sign))
            continue;
        // The file writes the bound in its own notation, a point for decimals.
        static const QLocale notation = [] {
            QLocale c = QLocale::c();
            c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
            return c;
        }();
        bool ok = false;
        const double bound = notation.toDouble(inner.mid(sign.size()).trimmed(), &ok);
        if (!ok || !std::isfinite(bound))
            return {};
        return {op, bound};
    }
    return {};
}

// The tokens of one section; bracketed colours, conditions and locales are
// dropped, a currency text in brackets ("[$kr-40F]") is kept as text. The
// section's first well-formed condition is put in `condition`.
std::vector<Token> tokenize(const QString& s, Condition* condition)
{
    std::vector<Token> out;
    auto literal = [&out](const QString& t) {
        if (!out.empty() && out.back().kind == Token::Literal)
            out.back().text += t;
        else
            out.push_back({Token::Literal, t});
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        const QChar lower = c.toLower();
        if (c == QLatin1Char('"')) {
            const qsizetype end = s.indexOf(QLatin1Char('"'), i + 1);
            literal(s.mid(i + 1, (end < 0 ? s.size() : end) - i - 1));
            i = end < 0 ? s.size() : end;
        } else if (c == QLatin1Char('\\') && i + 1 < s.size()) {
            literal(QString(s.at(++i)));
        } else if (c == QLatin1Char('_') && i + 1 < s.size()) {
            ++i;
            literal(QStringLiteral(" "));
        } else if (c == QLatin1Char('*') && i + 1 < s.size()) {
            ++i; // a fill character: nothing in a text
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = s.indexOf(QLatin1Char(']'), i + 1);
            const QString inner = s.mid(i + 1, (end < 0 ? s.size() : end) - i - 1);
            i = end < 0 ? s.size() : end;
            if (inner.startsWith(QLatin1Char('$'))) {
                const QString currency = inner.mid(1).section(QLatin1Char('-'), 0, 0);
                if (!currency.isEmpty())
                    literal(currency);
            } else if (!inner.isEmpty() && QStringLiteral("hms").contains(inner.at(0).toLower())) {
                out.push_back({Token::DatePart, QLatin1Char('[') + inner.toLower() + QLatin1Char(']')});
            } else if (condition->op == Condition::None) {
                *condition = parseCondition(inner);
            }
        } else if (s.mid(i, 7).compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) {
            out.push_back({Token::General, QString()});
            i += 6;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('?')) {
            out.push_back({Token::Digit, QString(c)});
        } else if (c == QLatin1Char('.')) {
            out.push_back({Token::Point, QString()});
        } else if (c == QLatin1Char(',')) {
            out.push_back({Token::Comma, QString()});
        } else if (c == QLatin1Char('%')) {
            out.push_back({Token::Percent, QString()});
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < s.size() &&
                   (s.at(i + 1) == QLatin1Char('+') || s.at(i + 1) == QLatin1Char('-'))) {
            out.push_back({Token::Exponent, s.mid(i + 1, 1)});
            ++i;
        } else if (c == QLatin1Char('@')) {
            out.push_back({Token::At, QString()});
        } else if (s.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            out.push_back({Token::DatePart, QStringLiteral("ampm")});
            i += 4;
        } else if (s.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            out.push_back({Token::DatePart, QStringLiteral("ap")});
            i += 2;
        } else if (lower == QLatin1Char('y') || lower == QLatin1Char('m') || lower == QLatin1Char('d') ||
                   lower == QLatin1Char('h') || lower == QLatin1Char('s')) {
            qsizetype j = i;
            while (j < s.size() && s.at(j).toLower() == lower)
                ++j;
            out.push_back({Token::DatePart, s.mid(i, j - i).toLower()});
            i = j - 1;
        } else {
            literal(QString(c));
        }
    }
    return out;
}

bool isDateSection(const std::vector<Token>& tokens)
{
    for (const Token& t : tokens)
        if (t.kind == Token::DatePart)
            return true;
    return false;
}

// A day count as date and time, rounded to the second; false outside the
// days a spreadsheet shows.
bool serialToDateTime(double serial, bool date1904, QDate* date, QTime* time)
{
    if (!std::isfinite(serial) || serial < 0 || serial > kLastSerial)
        return false;
    qint64 seconds = qint64(std::llround(serial * 86400.0));
    const qint64 days = seconds / 86400;
    seconds %= 86400;
    if (date1904)
        *date = kEpoch1904.addDays(days);
    else if (days >= 61)
        *date = kEpoch1900.addDays(days);
    else if (days == 60)
        *date = QDate(1900, 2, 28); // the day that never was
    else
        *date = kEpoch1900.addDays(days + 1);
    *time = QTime(0, 0).addSecs(int(seconds));
    return date->isValid();
}

QString pad(qint64 n, int width)
{
    return QString::number(n).rightJustified(width, QLatin1Char('0'));
}

QString formatDate(double serial, const std::vector<Token>& tokens, bool date1904)
{
    QDate date;
    QTime time;
    if (!serialToDateTime(serial, date1904, &date, &time))
        return QStringLiteral("#######");
    static const QLocale is(QLocale::Icelandic, QLocale::Iceland);
    bool twelve = false;
    for (const Token& t : tokens)
        if (t.kind == Token::DatePart && (t.text == QLatin1String("ampm") || t.text == QLatin1String("ap")))
            twelve = true;
    QString out;
    for (size_t k = 0; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        if (t.kind != Token::DatePart) {
            if (t.kind == Token::Point)
                out += QLatin1Char('.');
            else if (t.kind == Token::Comma)
                out += QLatin1Char(',');
            else if (t.kind == Token::Digit)
                out += QLatin1Char('0');
            else
                out += t.text;
            continue;
        }
        const QChar kind = t.text.at(0);
        const int n = int(t.text.size());
        if (kind == QLatin1Char('y')) {
            out += n <= 2 ? pad(date.year() % 100, 2) : pad(date.year(), 4);
        } else if (kind == QLatin1Char('m')) {
            // Minutes after an hour or before seconds, otherwise the month.
            bool minute = false;
            for (size_t b = k; b-- > 0;)
                if (tokens[b].kind == Token::DatePart) {
                    minute = tokens[b].text.startsWith(QLatin1Char('h')) ||
                             tokens[b].text.startsWith(QLatin1String("[h"));
                    break;
                }
            for (size_t a = k + 1; !minute && a < tokens.size(); ++a)
                if (tokens[a].kind == Token::DatePart) {
                    minute = tokens[a].text.startsWith(QLatin1Char('s'));
                    break;
                }
            if (minute && n <= 2)
                out += pad(time.minute(), n);
            else if (n <= 2)
                out += pad(date.month(), n);
            else if (n == 3)
                out += is.monthName(date.month(), QLocale::ShortFormat);
            else if (n == 5)
                out += is.monthName(date.month()).left(1);
            else
                out += is.monthName(date.month());
        } else if (kind == QLatin1Char('d')) {
            if (n <= 2)
                out += pad(date.day(), n);
            else
                out += is.dayName(date.dayOfWeek(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
        } else if (kind == QLatin1Char('h')) {
            int h = time.hour();
            if (twelve)
                h = h % 12 == 0 ? 12 : h % 12;
            out += pad(h, std::min(n, 2));
        } else if (kind == QLatin1Char('s')) {
            out += pad(time.second(), std::min(n, 2));
        } else if (t.text == QLatin1String("ampm")) {
            out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
        } else if (t.text == QLatin1String("ap")) {
            out += time.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
        } else if (kind == QLatin1Char('[')) {
            const qint64 total = qint64(std::llround(serial * 86400.0));
            const QChar unit = t.text.at(1);
            const int width = int(t.text.size()) - 2;
            out += unit == QLatin1Char('h')   ? pad(total / 3600, width)
                   : unit == QLatin1Char('m') ? pad(total / 60, width)
                                              : pad(total, width);
        }
    }
    return out;
}

// The 15 significant digits a spreadsheet keeps of a number, its decimal
// point moved `shift` places, written out with zeros after them: in the
// whole number past 15 digits, and after them to `decimals` decimals.
// For a number that shows more than 15 digits with its decimals (see
// formatNumber), so that no binary digits show past the fifteenth.
QString significantDigits(double v, int shift, int decimals)
{
    const QString e = QString::number(v, 'e', 14);
    const qsizetype at = e.indexOf(QLatin1Char('e'));
    const QString digits = e.left(1) + e.mid(2, at - 2);
    // How many of the digits stand before the point.
    const int before = e.mid(at + 1).toInt() + shift + 1;
    QString whole, frac;
    if (before <= 0) {
        whole = QStringLiteral("0");
        frac = QString(-before, QLatin1Char('0')) + digits;
    } else if (before >= digits.size()) {
        whole = digits + QString(before - digits.size(), QLatin1Char('0'));
    } else {
        whole = digits.left(before);
        frac = digits.mid(before);
    }
    if (decimals <= 0)
        return whole;
    return whole + QLatin1Char('.') + frac.leftJustified(decimals, QLatin1Char('0'), true);
}

// Whether a number, its point moved `shift` places, shows more than 15
// digits with `decimals` decimals: those before its point counted of its 15
// significant digits, rounded. A number well below 10^(15 - shift -
// decimals) cannot round up to it, and most numbers a sheet holds are such:
// only the others are written out for their exponent.
bool pastFifteenDigits(double magnitude, int shift, int decimals)
{
    if (magnitude == 0 || magnitude < 0.9 * std::pow(10.0, 15 - shift - decimals))
        return false;
    const QString e = QString::number(magnitude, 'e', 14);
    return e.mid(e.indexOf(QLatin1Char('e')) + 1).toInt() + shift + 1 + decimals > 15;
}

QString formatNumber(double v, const std::vector<Token>& tokens, bool withSign, bool percentSign)
{
    int percents = 0, intZeros = 0, decimals = 0, decimalZeros = 0;
    bool point = false, grouping = false, exponent = false, sawDigit = false, general = false;
    int scale = 0; // trailing commas: thousands
    int pendingComma = 0;
    for (const Token& t : tokens) {
        switch (t.kind) {
        case Token::Percent:
            ++percents;
            break;
        case Token::Point:
            if (!exponent)
                point = true;
            break;
        case Token::Digit:
            if (exponent)
                break;
            if (pendingComma && !point)
                grouping = true;
            pendingComma = 0;
            sawDigit = true;
            if (point) {
                ++decimals;
                if (t.text == QLatin1String("0"))
                    ++decimalZeros;
            } else if (t.text == QLatin1String("0")) {
                ++intZeros;
            }
            break;
        case Token::Comma:
            if (sawDigit && !point)
                ++pendingComma;
            break;
        case Token::Exponent:
            exponent = true;
            break;
        case Token::General:
            general = true;
            break;
        default:
            if (pendingComma && !point)
                scale += pendingComma;
            pendingComma = 0;
            break;
        }
    }
    if (!point)
        scale += pendingComma;
    // As many decimals as a spreadsheet shows; a code of more asks for no more.
    decimals = std::min(decimals, kMaxDecimals);
    decimalZeros = std::min(decimalZeros, decimals);
    // The number's per cents and thousands move its decimal point: a
    // number near the largest there are, under a percentage, is past them.
    const int shift = 2 * percents - 3 * scale;
    const double magnitude = std::fabs(v);
    double a = magnitude == 0 ? 0.0 : magnitude * std::pow(100.0, percents) / std::pow(1000.0, scale);
    if (std::isnan(a)) // both past the largest number: the shift of the two together
        a = magnitude * std::pow(10.0, shift);
    QString number;
    if (general || !sawDigit) {
        number = general ? generalText(a) : QString();
    } else if (exponent) {
        // The mantissa and exponent of the number itself, its point moved after.
        const QString e = QString::number(magnitude, 'e', decimals);
        const qsizetype at = e.indexOf(QLatin1Char('e'));
        const int exp10 = magnitude == 0 ? 0 : e.mid(at + 1).toInt() + shift;
        QString m = e.left(at);
        m.replace(QLatin1Char('.'), QLatin1Char(','));
        number = m + QLatin1Char('E') + (exp10 < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
                 pad(std::abs(exp10), 2);
    } else {
        // Past 15 digits, in the whole number or with its decimals, a
        // spreadsheet shows a number's 15 significant digits and zeros, not
        // the binary number's digits: 0.1 under 20 decimals shows
        // 0,10000000000000000000.
        const bool past15 = pastFifteenDigits(magnitude, shift, decimals);
        QString fixed = past15 ? significantDigits(magnitude, shift, decimals) : QString::number(a, 'f', decimals);
        const qsizetype dot = fixed.indexOf(QLatin1Char('.'));
        QString whole = dot < 0 ? fixed : fixed.left(dot);
        QString frac = decimals && dot >= 0 ? fixed.mid(dot + 1) : QString();
        while (frac.size() > decimalZeros && frac.endsWith(QLatin1Char('0')))
            frac.chop(1);
        if (whole == QLatin1String("0") && intZeros == 0)
            whole.clear();
        while (whole.size() < intZeros)
            whole.prepend(QLatin1Char('0'));
        if (grouping)
            for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
                whole.insert(i, QLatin1Char('.'));
        number = whole;
        if (!frac.isEmpty())
            number += QLatin1Char(',') + frac;
        if (number.isEmpty())
            number = QStringLiteral("0");
    }
    // Literals keep their places before and after the number; the number's
    // own placeholders are replaced by it once.
    QString out;
    bool placed = false;
    for (const Token& t : tokens) {
        switch (t.kind) {
        case Token::Literal:
            out += t.text;
            break;
        case Token::Percent:
            if (percentSign)
                out += QLatin1Char('%');
            break;
        case Token::Digit:
        case Token::Point:
        case Token::Comma:
        case Token::Exponent:
        case Token::General:
            if (!placed) {
                out += number;
                placed = true;
            }
            break;
        default:
            break;
        }
    }
    if (!placed)
        out += number;
    const bool nonZero = std::any_of(number.cbegin(), number.cend(),
                                     [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
    if (withSign && v < 0 && nonZero)
        out.prepend(QLatin1Char('-'));
    return out;
}

} // namespace

QString workbookDecimalText(double v)
{
    if (v == 0 || !std::isfinite(v))
        return QStringLiteral("0");
    // Places after the comma for 15 digits in all, then without the zeros
    // that end them.
    const int exp10 = int(std::floor(std::log10(std::fabs(v))));
    QString s = QString::number(v, 'f', std::clamp(14 - exp10, 0, kMaxDecimals));
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

struct WorkbookFormat::Parts {
    struct Section {
        std::vector<Token> tokens;
        enum Shown { AsNumber, AsDate, AsGeneral } shown = AsNumber;
        Condition condition;
    };
    bool general = false;
    std::vector<Section> sections;
    // With a condition on the first or the second section, the sections are
    // chosen by their conditions, not by the value's sign (sectionFor).
    bool conditional = false;
    // Whether the section met first, the one met second and the one for
    // the rest write a negative value's minus: not where the section shows
    // negative values only, as the negative section of the sign rules does.
    bool signShown[3] = {true, true, true};
    int textSection = -1; // the section that shows texts; -1: texts show as they are
    // That section's texts, and how often it shows the cell's text.
    qint64 textLiterals = 0, textShown = 0;
};

WorkbookFormat::WorkbookFormat(const QString& code)
{
    auto p = std::make_shared<Parts>();
    p->general = code.isEmpty() || code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
    const QStringList parts = sections(code);
    p->sections.reserve(size_t(parts.size()));
    for (const QString& part : parts) {
        Parts::Section s;
        s.tokens = tokenize(part, &s.condition);
        const auto has = [&s](auto test) { return std::any_of(s.tokens.cbegin(), s.tokens.cend(), test); };
        if (has([](const Token& t) { return t.kind == Token::At; }))
            s.shown = Parts::Section::AsGeneral;
        else if (isDateSection(s.tokens))
            s.shown = Parts::Section::AsDate;
        // Fractions are not drawn here: they show as General.
        else if (has([](const Token& t) {
                     return t.kind == Token::Literal && t.text.contains(QLatin1Char('/'));
                 }))
            s.shown = Parts::Section::AsGeneral;
        p->sections.push_back(std::move(s));
    }
    chooseByConditions(*p);
    if (parts.size() >= 4)
        p->textSection = 3;
    else if (parts.size() == 1 && parts.at(0).contains(QLatin1Char('@')))
        p->textSection = 0;
    if (p->textSection >= 0)
        for (const Token& t : p->sections[size_t(p->textSection)].tokens) {
            if (t.kind == Token::At)
                ++p->textShown;
            else if (t.kind == Token::Literal)
                p->textLiterals += t.text.size();
        }
    d = std::move(p);
}

namespace {

// The first two sections' conditions: a spreadsheet reads no more.
std::pair<Condition, Condition> firstConditions(const auto& parts)
{
    const auto& s = parts.sections;
    return {s.empty() ? Condition() : s[0].condition, s.size() < 2 ? Condition() : s[1].condition};
}

// Which of the sections chosen by conditions shows `value`: 0 for the one
// whose condition it meets first, 1 for the one it meets second, 2 for
// the one for the rest; what the section is, by sectionFor.
int conditionalOutcome(const Condition& first, const Condition& second, double value)
{
    if (first.holds(value))
        return 0;
    if (second.holds(value))
        return 1;
    return 2;
}

// Whether some value of zero or more comes to `outcome`: the values there
// change only at the conditions' bounds, so the bounds of zero or more,
// zero, and the number next above each stand for all of them.
bool reachesNonNegative(const Condition& first, const Condition& second, int outcome)
{
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> points{0.0};
    for (const Condition* c : {&first, &second})
        if (c->op != Condition::None && c->bound >= 0)
            points.push_back(c->bound);
    for (const double at : std::vector<double>(points))
        points.push_back(std::nextafter(at, inf));
    return std::any_of(points.cbegin(), points.cend(), [&](double v) {
        return std::isfinite(v) && conditionalOutcome(first, second, v) == outcome;
    });
}

} // namespace

void WorkbookFormat::chooseByConditions(Parts& parts)
{
    const auto [first, second] = firstConditions(parts);
    parts.conditional = first.op != Condition::None || second.op != Condition::None;
    if (!parts.conditional)
        return;
    for (int outcome = 0; outcome < 3; ++outcome)
        parts.signShown[outcome] = reachesNonNegative(first, second, outcome);
}

namespace {

// The section of `parts` that shows `value`, and whether it writes the
// value's sign; null where no section shows it. By the value's sign: the
// second section for negative values, without their minus, the third for
// zero. By conditions: the section whose condition the value meets first;
// for the rest, the third with two conditions and the other of the first
// two with one; a value for the rest without such a section has none.
const auto* sectionFor(const auto& parts, double value, bool* withSign)
{
    const qsizetype count = qsizetype(parts.sections.size());
    qsizetype at = 0;
    *withSign = true;
    if (parts.conditional) {
        const auto [first, second] = firstConditions(parts);
        const int outcome = conditionalOutcome(first, second, value);
        *withSign = value >= 0 || parts.signShown[outcome];
        at = outcome;
        if (outcome == 2 && first.op == Condition::None)
            at = 0;
        else if (outcome == 2 && second.op == Condition::None)
            at = 1;
    } else if (value < 0 && count >= 2) {
        at = 1;
        *withSign = false;
    } else if (value == 0 && count >= 3) {
        at = 2;
    }
    return at < count ? &parts.sections[size_t(at)] : nullptr;
}

} // namespace

WorkbookFormat::Shows WorkbookFormat::shows(double value) const
{
    if (d->general || !std::isfinite(value) || d->sections.empty())
        return Shows::Number;
    bool withSign = true;
    const Parts::Section* s = sectionFor(*d, value, &withSign);
    if (!s)
        return Shows::Number;
    if (s->shown == Parts::Section::AsDate)
        return Shows::Date;
    if (s->shown == Parts::Section::AsNumber &&
        std::any_of(s->tokens.cbegin(), s->tokens.cend(), [](const Token& t) { return t.kind == Token::Percent; }))
        return Shows::Percent;
    return Shows::Number;
}

QString WorkbookFormat::number(double value, bool date1904, bool percentSign) const
{
    // No format works on what is no number: it shows as General shows it.
    if (d->general || !std::isfinite(value))
        return generalText(value);
    bool withSign = true;
    const Parts::Section* s = sectionFor(*d, value, &withSign);
    // A value no section is for fills its cell with marks, as a date
    // before the first day does.
    if (!s)
        return QStringLiteral("#######");
    switch (s->shown) {
    case Parts::Section::AsGeneral:
        return generalText(value);
    case Parts::Section::AsDate:
        return value < 0 ? QStringLiteral("#######") : formatDate(value, s->tokens, date1904);
    case Parts::Section::AsNumber:
        break;
    }
    return formatNumber(value, s->tokens, withSign, percentSign);
}

QString WorkbookFormat::text(const QString& text) const
{
    if (d->textSection < 0)
        return text;
    QString out;
    for (const Token& t : d->sections[size_t(d->textSection)].tokens) {
        if (t.kind == Token::At)
            out += text;
        else if (t.kind == Token::Literal)
            out += t.text;
    }
    return out;
}

qint64 WorkbookFormat::textLength(qint64 length) const
{
    return d->textSection < 0 ? length : d->textLiterals + d->textShown * length;
}

QString workbookFormatNumber(double value, const QString& format, bool date1904)
{
    return WorkbookFormat(format).number(value, date1904);
}

QString workbookTextFormat(const QString& text, const QString& format)
{
    return WorkbookFormat(format).text(text);
}

double workbookDateSerial(const QDateTime& value, bool date1904)
{
    const QDate d = value.date();
    qint64 days = date1904 ? kEpoch1904.daysTo(d) : kEpoch1900.daysTo(d);
    if (!date1904 && days < 61)
        --days;
    return double(days) + value.time().msecsSinceStartOfDay() / 86400000.0;
}

QString workbookFormatFromLocal(const QString& local)
{
    QString out;
    out.reserve(local.size());
    bool quoted = false;
    for (qsizetype i = 0; i < local.size(); ++i) {
        const QChar c = local.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('\\') && i + 1 < local.size()) {
            out += c;
            out += local.at(++i);
            continue;
        }
        if (!quoted && c == QLatin1Char('['))
            for (; i < local.size() && local.at(i) != QLatin1Char(']'); ++i)
                out += local.at(i);
        if (i >= local.size())
            break;
        const QChar k = local.at(i);
        if (!quoted && k == QLatin1Char('.'))
            out += QLatin1Char(',');
        else if (!quoted && k == QLatin1Char(','))
            out += QLatin1Char('.');
        else
            out += k;
    }
    return out;
}

QString workbookFormulaFromR1C1(const QString& formula, int row, int column)
{
    QString f = formula.startsWith(QLatin1Char('=')) ? formula.mid(1) : formula;
    // R3C2, R[-1]C, RC[2]: a reference is an R and a C with their numbers.
    static const QRegularExpression ref(
        QStringLiteral(R"((?<![A-Za-z0-9_.])R(\[-?\d+\]|\d+)?C(\[-?\d+\]|\d+)?(?![A-Za-z0-9_(]))"),
        QRegularExpression::CaseInsensitiveOption);
    auto part = [](const QString& p, int base) {
        if (p.isEmpty())
            return base;
        if (p.startsWith(QLatin1Char('[')))
            return base + p.mid(1, p.size() - 2).toInt();
        return p.toInt();
    };
    QString out;
    qsizetype last = 0;
    auto it = ref.globalMatch(f);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += f.mid(last, m.capturedStart() - last);
        const int r = part(m.captured(1), row);
        const int c = part(m.captured(2), column);
        out += Workbook::cellReference(r, c);
        last = m.capturedEnd();
    }
    out += f.mid(last);
    // Function names in capitals, as the spreadsheet keeps them.
    static const QRegularExpression fn(QStringLiteral(R"(([A-Za-z][A-Za-z0-9.]*)\()"));
    QString result;
    last = 0;
    auto fit = fn.globalMatch(out);
    while (fit.hasNext()) {
        const QRegularExpressionMatch m = fit.next();
        result += out.mid(last, m.capturedStart() - last) + m.captured(1).toUpper() + QLatin1Char('(');
        last = m.capturedEnd();
    }
    result += out.mid(last);
    return result;
}

namespace detail {

const std::map<int, QString>& builtinFormats()
{
    static const std::map<int, QString> m = {
        {0, QStringLiteral("General")},
        {1, QStringLiteral("0")},
        {2, QStringLiteral("0.00")},
        {3, QStringLiteral("#,##0")},
        {4, QStringLiteral("#,##0.00")},
        {9, QStringLiteral("0%")},
        {10, QStringLiteral("0.00%")},
        {11, QStringLiteral("0.00E+00")},
        {12, QStringLiteral("# ?/?")},
        {13, QStringLiteral("# ?\?/?\?")},
        // The short date and time of the Icelandic settings.
        {14, QStringLiteral("dd.mm.yyyy")},
        {15, QStringLiteral("d.mmm.yy")},
        {16, QStringLiteral("d.mmm")},
        {17, QStringLiteral("mmm.yy")},
        {18, QStringLiteral("h:mm AM/PM")},
        {19, QStringLiteral("h:mm:ss AM/PM")},
        {20, QStringLiteral("hh:mm")},
        {21, QStringLiteral("hh:mm:ss")},
        {22, QStringLiteral("dd.mm.yyyy hh:mm")},
        {37, QStringLiteral("#,##0 ;-#,##0 ")},
        {38, QStringLiteral("#,##0 ;[Red]-#,##0 ")},
        {39, QStringLiteral("#,##0.00;-#,##0.00")},
        {40, QStringLiteral("#,##0.00;[Red]-#,##0.00")},
        {45, QStringLiteral("mm:ss")},
        {46, QStringLiteral("[h]:mm:ss")},
        {47, QStringLiteral("mm:ss.0")},
        {48, QStringLiteral("##0.0E+0")},
        {49, QStringLiteral("@")},
    };
    return m;
}

// The ids a writer may use for a code without adding it (those every
// spreadsheet program shows alike).
int builtinIdFor(const QString& code)
{
    for (int id : {0, 1, 2, 3, 4, 9, 10, 49})
        if (builtinFormats().at(id) == code)
            return id;
    return -1;
}

} // namespace detail

} // namespace workbook
