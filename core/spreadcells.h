#pragma once

#include "core/spreadgrid.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>

// How the grid reads the texts of its number, date and check box cells: one
// reading for the shown text, the editing and the sorting.
namespace core {

// A number as typed or stored: a decimal comma or point; with a comma, dots
// are thousands separators.
inline bool parseNumber(QStringView text, double& value)
{
    const QStringView s = text.trimmed();
    if (s.isEmpty())
        return false;
    bool ok = false;
    if (!s.contains(QLatin1Char(','))) {
        value = s.toDouble(&ok);
        return ok;
    }
    QVarLengthArray<QChar, 64> plain;
    for (QChar c : s) {
        if (c == QLatin1Char('.'))
            continue;
        plain.append(c == QLatin1Char(',') ? QLatin1Char('.') : c);
    }
    value = QStringView(plain.constData(), plain.size()).toDouble(&ok);
    return ok;
}

// A date stored as yyyyMMdd or typed as d.M.yyyy (also with - or /).
inline QDate parseDate(QStringView text)
{
    const QStringView s = text.trimmed();
    if (s.size() == 8 && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); }))
        return QDate::fromString(s.toString(), QStringLiteral("yyyyMMdd"));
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

} // namespace core
