// Formula texts changed as a spreadsheet changes them: a shared formula
// given to each of its cells, and the references to a renamed sheet.
#include "workbook/bookdata.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace workbook {

namespace detail {

namespace {

bool nameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.');
}

bool asciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The end of a text in quotes that starts at `i`: "..." or '...', the quote
// doubled inside.
qsizetype quotedEnd(const QString& f, qsizetype i)
{
    const QChar q = f.at(i);
    qsizetype j = i + 1;
    for (; j < f.size(); ++j)
        if (f.at(j) == q) {
            if (j + 1 < f.size() && f.at(j + 1) == q)
                ++j;
            else
                return j + 1;
        }
    return j;
}

// The end of a part in brackets that starts at `i` (a table's column, a
// book's number), brackets inside it counted.
qsizetype bracketEnd(const QString& f, qsizetype i)
{
    int depth = 0;
    for (qsizetype j = i; j < f.size(); ++j) {
        if (f.at(j) == QLatin1Char('['))
            ++depth;
        else if (f.at(j) == QLatin1Char(']') && --depth == 0)
            return j + 1;
    }
    return f.size();
}

// A column's letters as its number; a reference's column has at most three.
int columnNumber(QStringView letters)
{
    int c = 0;
    for (const QChar l : letters)
        c = c * 26 + (l.toUpper().unicode() - 'A' + 1);
    return c;
}

QString columnLetters(int column)
{
    return Workbook::cellReference(1, column).chopped(1);
}

// A part of a reference: its "$", and its letters or digits.
struct RefPart {
    bool absolute = false;
    QStringView text;
    qsizetype end = 0;
};

RefPart refPart(const QString& f, qsizetype i, bool letters)
{
    RefPart p;
    if (i < f.size() && f.at(i) == QLatin1Char('$')) {
        p.absolute = true;
        ++i;
    }
    qsizetype j = i;
    while (j < f.size() && (letters ? asciiLetter(f.at(j)) : digit(f.at(j))))
        ++j;
    p.text = QStringView(f).mid(i, j - i);
    p.end = j;
    return p;
}

} // namespace

QString shiftFormula(const QString& f, int rows, int columns)
{
    QString out;
    out.reserve(f.size() + 8);
    const auto shiftedColumn = [columns](const RefPart& p, bool* bad) {
        const int c = columnNumber(p.text) + (p.absolute ? 0 : columns);
        *bad = *bad || c < 1 || c > kWorkbookMaxColumns;
        return (p.absolute ? QStringLiteral("$") : QString()) + (*bad ? QString() : columnLetters(c));
    };
    const auto shiftedRow = [rows](const RefPart& p, bool* bad) {
        const int r = p.text.toInt() + (p.absolute ? 0 : rows);
        *bad = *bad || r < 1 || r > kWorkbookMaxRows;
        return (p.absolute ? QStringLiteral("$") : QString()) + QString::number(r);
    };
    qsizetype i = 0;
    while (i < f.size()) {
        const QChar c = f.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('[')) {
            const qsizetype end = c == QLatin1Char('[') ? bracketEnd(f, i) : quotedEnd(f, i);
            out += QStringView(f).mid(i, end - i);
            i = end;
            continue;
        }
        const bool starts =
            (c == QLatin1Char('$') || asciiLetter(c) || digit(c)) && (i == 0 || !nameChar(f.at(i - 1)));
        if (starts) {
            // A cell (B7, $B$7), whole columns (B:C) or whole rows (7:9).
            const RefPart col = refPart(f, i, true);
            const RefPart row = refPart(f, col.end, false);
            const auto endsHere = [&f](qsizetype at) {
                return at >= f.size() ||
                       (!nameChar(f.at(at)) && f.at(at) != QLatin1Char('(') && f.at(at) != QLatin1Char('$'));
            };
            bool bad = false;
            if (col.text.size() >= 1 && col.text.size() <= 3 && !row.text.isEmpty() && row.text.size() <= 7 &&
                endsHere(row.end)) {
                const QString ref = shiftedColumn(col, &bad) + shiftedRow(row, &bad);
                out += bad ? QStringLiteral("#REF!") : ref;
                i = row.end;
                continue;
            }
            // Both ends of a range are as long as a cell's parts may be:
            // a longer run of letters or digits is a name or a number, and
            // is not moved.
            const qsizetype longest = col.text.isEmpty() ? 7 : 3;
            const bool columnsOnly = col.text.size() >= 1 && col.text.size() <= 3 && row.text.isEmpty();
            const RefPart first = columnsOnly ? col : refPart(f, i, false);
            const bool rowsOnly =
                !columnsOnly && col.text.isEmpty() && !first.text.isEmpty() && first.text.size() <= longest;
            if ((columnsOnly || rowsOnly) && first.end < f.size() && f.at(first.end) == QLatin1Char(':')) {
                const RefPart second = refPart(f, first.end + 1, columnsOnly);
                if (!second.text.isEmpty() && second.text.size() <= longest && endsHere(second.end)) {
                    const QString ref =
                        columnsOnly
                            ? shiftedColumn(first, &bad) + QLatin1Char(':') + shiftedColumn(second, &bad)
                            : shiftedRow(first, &bad) + QLatin1Char(':') + shiftedRow(second, &bad);
                    out += bad ? QStringLiteral("#REF!") : ref;
                    i = second.end;
                    continue;
                }
            }
        }
        // A name, a function or a number goes as it is, whole.
        if (nameChar(c)) {
            qsizetype j = i;
            while (j < f.size() && nameChar(f.at(j)))
                ++j;
            out += QStringView(f).mid(i, j - i);
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

QString sheetReference(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral(R"(^[^\W\d][\w.]*$)"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression cellLike(QStringLiteral(R"(^([A-Za-z]{1,3}\d+|[Rr]\d*[Cc]\d*)$)"));
    if (name.contains(plain) && !name.contains(cellLike))
        return name;
    QString quoted = name;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString renameSheetInFormula(const QString& f, const QString& from, const QString& to)
{
    QString out;
    qsizetype i = 0;
    bool changed = false;
    while (i < f.size()) {
        const QChar c = f.at(i);
        qsizetype end = i + 1;
        QString name;
        if (c == QLatin1Char('"')) {
            end = quotedEnd(f, i);
        } else if (c == QLatin1Char('[')) {
            end = bracketEnd(f, i);
        } else if (c == QLatin1Char('\'')) {
            end = quotedEnd(f, i);
            name = f.mid(i + 1, end - i - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        } else if (nameChar(c)) {
            while (end < f.size() && nameChar(f.at(end)))
                ++end;
            name = f.mid(i, end - i);
        }
        // A sheet's name is followed by "!"; after "]" it is another book's.
        const bool otherBook = i > 0 && f.at(i - 1) == QLatin1Char(']');
        if (!name.isEmpty() && !otherBook && end < f.size() && f.at(end) == QLatin1Char('!') &&
            name.compare(from, Qt::CaseInsensitive) == 0) {
            out += sheetReference(to);
            changed = true;
        } else {
            out += QStringView(f).mid(i, end - i);
        }
        i = end;
    }
    return changed ? out : f;
}

QString unescapeXml(const QString& text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    QXmlStreamReader x(QStringLiteral("<x>") + text + QStringLiteral("</x>"));
    x.readNextStartElement();
    return x.readElementText();
}

} // namespace detail

using namespace detail;

void Workbook::Data::unshare(Sheet& sheet, std::pair<int, int> at)
{
    if (sheet.sharedFormulas.empty())
        return;
    for (auto group = sheet.sharedFormulas.begin(); group != sheet.sharedFormulas.end(); ++group) {
        if (group->second.master != at)
            continue;
        for (const std::pair<int, int>& f : group->second.followers) {
            const auto cell = sheet.cells.find(f);
            // A cell written since has a formula of its own, or none.
            if (cell == sheet.cells.end() || cell->second.sharedFollower != group->first)
                continue;
            cell->second.value.formula =
                shiftFormula(group->second.formula, f.first - at.first, f.second - at.second);
            cell->second.sharedFollower = -1;
            cell->second.change();
        }
        sheet.cellsChanged = changed = dropCalcChain = true;
        sheet.sharedFormulas.erase(group);
        return;
    }
}

QString Workbook::Data::followerFormula(const Sheet& sheet, std::pair<int, int> at, int group) const
{
    const auto g = sheet.sharedFormulas.find(group);
    if (!WORKBOOK_RULE(g != sheet.sharedFormulas.end()))
        return QString();
    return shiftFormula(g->second.formula, at.first - g->second.master.first, at.second - g->second.master.second);
}

void Workbook::Data::renameReferences(const QString& from, const QString& to)
{
    for (Sheet& s : sheets) {
        // A shared formula that names the sheet becomes each cell's own
        // first, so that its cells are renamed with it.
        std::vector<std::pair<int, int>> masters;
        for (const auto& [index, group] : s.sharedFormulas)
            if (renameSheetInFormula(group.formula, from, to) != group.formula)
                masters.push_back(group.master);
        for (const std::pair<int, int>& at : masters)
            unshare(s, at);
        for (auto& [at, c] : s.cells) {
            const QString& f = c.value.formula;
            if (f.isEmpty())
                continue;
            const QString renamed = renameSheetInFormula(f, from, to);
            if (renamed != f) {
                c.value.formula = renamed;
                c.change();
                s.cellsChanged = changed = true;
            }
        }
    }
    sheetRenames.emplace_back(from, to);
}

} // namespace workbook
