// "Setja í Excel": the query window's result list written into a new
// workbook, with typed numbers and dates, hidden narrow columns and sums.
#include "reports/queryexport.h"

#include "core/numberreader.h"
#include "forms/msgbox.h"
#include "forms/windowroutines.h"
#include "forms/workbookshow.h"
#include "grid/listview.h"
#include "reports/frmFyrirspurnir.h"
#include "workbook/workbook.h"

#include <QProgressBar>

#include <algorithm>
#include <array>
#include <charconv>

namespace reports {

namespace {

bool asciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A number in the user's notation: a sign, "." digit groups of three, a
// decimal comma. (A "." anywhere would take the date 17.05.2025 for a number.)
// Read by hand: it is asked of every cell of a result.
bool isLocalNumber(QStringView s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    const qsizetype whole = i;
    while (i < n && asciiDigit(s[i]))
        ++i;
    const qsizetype digits = i - whole;
    if (digits == 0) // only ",5"
        return i + 1 < n && s[i] == QLatin1Char(',') &&
               std::all_of(s.begin() + i + 1, s.end(), [](QChar c) { return asciiDigit(c); });
    if (i < n && s[i] == QLatin1Char('.')) {
        if (digits > 3)
            return false;
        while (i < n && s[i] == QLatin1Char('.')) {
            if (i + 3 >= n || !asciiDigit(s[i + 1]) || !asciiDigit(s[i + 2]) || !asciiDigit(s[i + 3]))
                return false;
            i += 4;
        }
    }
    if (i < n && s[i] == QLatin1Char(','))
        return std::all_of(s.begin() + i + 1, s.end(), [](QChar c) { return asciiDigit(c); });
    return i == n;
}

// A spreadsheet number holds 15 digits; longer whole numbers go as text.
constexpr int kMostDigits = 15;

ExcelCell text(const QString& s)
{
    ExcelCell c;
    c.text = s;
    return c;
}

// The number formats of the rules, given in the user's notation ("0",
// "#.##0", and "0," or "#.##0," with one "0" per decimal up to six), in the
// file's: each made once, for the rules ask for one with every cell.
const QString& ruleFormat(bool grouped, int decimals = -1)
{
    static const std::array<QString, 16> formats = [] {
        std::array<QString, 16> f;
        for (int g = 0; g < 2; ++g) {
            const QString whole = g ? QStringLiteral("#.##0") : QStringLiteral("0");
            f[size_t(g * 8)] = workbook::workbookFormatFromLocal(whole);
            for (int d = 0; d <= 6; ++d)
                f[size_t(g * 8 + 1 + d)] = workbook::workbookFormatFromLocal(whole + QLatin1Char(',') +
                                                                             QString(d, QLatin1Char('0')));
        }
        return f;
    }();
    return formats[size_t((grouped ? 8 : 0) + std::clamp(decimals, -1, 6) + 1)];
}

ExcelCell number(double value, const QString& format)
{
    ExcelCell c;
    c.kind = ExcelCell::Kind::Number;
    c.number = value;
    c.format = format;
    return c;
}

// The whole number of s (a sign, digits and "." groups); text when it is
// too long for a spreadsheet number.
ExcelCell whole(const QString& s, const QString& format)
{
    qint64 v = 0;
    int digits = 0;
    for (const QChar c : s)
        if (asciiDigit(c) && ++digits <= kMostDigits)
            v = v * 10 + (c.unicode() - '0');
    if (digits > kMostDigits)
        return text(s);
    return number(double(s.startsWith(QLatin1Char('-')) ? -v : v), format);
}

// The number of s (a sign, digits, "." groups and a decimal comma).
ExcelCell decimal(const QString& s, const QString& format)
{
    char plain[64];
    qsizetype n = 0;
    for (const QChar c : s) {
        if (c == QLatin1Char('.') || c == QLatin1Char('+'))
            continue;
        if (n == qsizetype(sizeof plain))
            return number(
                QString(s).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(),
                format);
        plain[n++] = c == QLatin1Char(',') ? '.' : char(c.unicode());
    }
    double v = 0;
    std::from_chars(plain, plain + n, v);
    return number(v, format);
}

// The whole number of 1 to `most` ASCII digits; -1 for anything else.
int digitsValue(QStringView s, qsizetype most)
{
    qint64 v = 0;
    return core::readDigits(s, most, v) ? int(v) : -1;
}

// A time "H:m" or "H:m:s" (1 or 2 digits each) as seconds of the day; -1
// when it is not one.
int timeOfDay(QStringView t)
{
    const qsizetype first = t.indexOf(QLatin1Char(':'));
    const qsizetype second = first < 0 ? -1 : t.indexOf(QLatin1Char(':'), first + 1);
    const int h = digitsValue(t.left(first), 2);
    const int m = digitsValue(second < 0 ? t.mid(first + 1) : t.mid(first + 1, second - first - 1), 2);
    const int sec = second < 0 ? 0 : digitsValue(t.mid(second + 1), 2);
    if (first < 0 || h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59)
        return -1;
    return h * 3600 + m * 60 + sec;
}

// The forms the export takes, read without the general date parser (which
// looks the time zone up for every cell): "d/M/yyyy" with or without a
// time "H:m" or "H:m:s", "yyyy/M/d", "d.M.yyyy" with a time, and a time
// alone. A text of another shape (a two-digit year, a day that does not
// exist) is left to the general parser: false then.
bool readFixedDate(QStringView t, double* serial)
{
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    const QStringView day = blank < 0 ? t : t.left(blank);
    const QStringView time = blank < 0 ? QStringView() : t.mid(blank + 1);
    if (blank < 0 && day.contains(QLatin1Char(':'))) {
        const int seconds = timeOfDay(day);
        if (seconds < 0)
            return false;
        *serial = seconds / 86400.0;
        return true;
    }
    const QChar sign = day.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('.');
    const qsizetype a = day.indexOf(sign);
    const qsizetype b = a < 0 ? -1 : day.indexOf(sign, a + 1);
    if (b < 0 || day.indexOf(sign, b + 1) >= 0)
        return false;
    const QStringView p1 = day.left(a), p2 = day.mid(a + 1, b - a - 1), p3 = day.mid(b + 1);
    const bool yearFirst = p1.size() == 4;
    if (yearFirst ? sign != QLatin1Char('/') || blank >= 0
                  : p3.size() != 4 || (sign == QLatin1Char('.') && blank < 0))
        return false;
    const int y = digitsValue(yearFirst ? p1 : p3, 4);
    const int m = digitsValue(p2, 2);
    const int d = digitsValue(yearFirst ? p3 : p1, 2);
    const int seconds = blank < 0 ? 0 : timeOfDay(time);
    const QDate date(y, m, d);
    if (y < 0 || m < 0 || d < 0 || seconds < 0 || !date.isValid())
        return false;
    // Day and time as they are written, whatever the zone.
    *serial = workbook::workbookDateSerial(QDateTime(date, QTime(0, 0), Qt::UTC)) + seconds / 86400.0;
    return true;
}

// A text with ":" or "/" that reads as a date or a time.
bool readDate(const QString& s, double* serial)
{
    const QString t = s.trimmed();
    if (readFixedDate(t, serial))
        return true;
    static const char* const withDate[] = {"d/M/yyyy H:m:s", "d/M/yyyy H:m", "d/M/yyyy", "d/M/yy",
                                           "yyyy/M/d",       "d.M.yyyy H:m:s", "d.M.yyyy H:m"};
    for (const char* f : withDate) {
        QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(t, QLatin1String(f));
            if (d.isValid())
                dt = QDateTime(d, QTime(0, 0));
        }
        if (dt.isValid()) {
            // Two digits of a year: 00 to 29 are this century's, as in a
            // spreadsheet. A year of four digits stays as it is written.
            if (QLatin1String(f) == QLatin1String("d/M/yy") && dt.date().year() < 1930)
                dt = dt.addYears(100);
            *serial = workbook::workbookDateSerial(dt);
            return true;
        }
    }
    for (const char* f : {"H:m:s", "H:m"}) {
        const QTime tm = QTime::fromString(t, QLatin1String(f));
        if (tm.isValid()) {
            *serial = tm.msecsSinceStartOfDay() / 86400000.0;
            return true;
        }
    }
    return false;
}

ExcelCell dateOrText(const QString& s)
{
    double serial = 0;
    if ((s.contains(QLatin1Char(':')) || s.contains(QLatin1Char('/'))) && readDate(s, &serial)) {
        ExcelCell c;
        c.kind = ExcelCell::Kind::Date;
        c.number = serial;
        c.format = s.contains(QLatin1Char(':')) ? QStringLiteral("dd/mm/yyyy hh:mm:ss") : QStringLiteral("dd/mm/yyyy");
        return c;
    }
    return text(s);
}

} // namespace

ExcelCell excelCell(const QString& s, bool numericColumn, bool grouped)
{
    if (!isLocalNumber(s))
        return dateOrText(s);
    const bool dotted = s.contains(QLatin1Char('.'));
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    if (comma >= 0)
        return decimal(
            s, ruleFormat(numericColumn && grouped, int(std::min<qsizetype>(6, s.size() - comma - 1))));
    if (!numericColumn && s.size() == 2 && s.startsWith(QLatin1Char('0')))
        return text(s);
    if (numericColumn && grouped)
        return whole(s, ruleFormat(true));
    return whole(s, ruleFormat(dotted));
}

ExcelCell excelFirstColumn(const QString& s)
{
    if (s.contains(QLatin1Char(',')) || !isLocalNumber(s))
        return text(s);
    return whole(s, s.contains(QLatin1Char('.')) ? ruleFormat(true) : QString());
}

void frmFyrirspurnir::KeyraExcel()
{
    QString step = QStringLiteral(" opna excel");
    workbook::WorkbookError error;
    auto fail = [&](const workbook::WorkbookError& e) {
        Gangurinn->hide();
        forms::VenjulegurBendill();
        forms::iMsgBox(QStringLiteral("Kom upp við að ") + step + QStringLiteral(".  ") + e.description,
                       forms::vbOKOnly, QStringLiteral("Villa ") + QString::number(e.number));
    };
    workbook::Workbook book = workbook::Workbook::create();
    if (!book.isValid())
        return fail({workbook::kWorkbookRefused, QStringLiteral("Ekki tókst að búa til vinnubók")});
    step = QStringLiteral("Stilla flipa í excel");
    const int sheet = 0;
    step = QStringLiteral("breyta nafni á flipa í excel");
    // A caption a sheet cannot be named by is made into one.
    if (!book.renameSheet(sheet, workbook::Workbook::sheetNameFrom(fyrirspurnHeiti, windowTitle()), &error))
        return fail(error);

    Gangurinn->setMaximum(100);
    Gangurinn->setMinimum(1);
    Gangurinn->setValue(1);
    Gangurinn->show();
    const int dalkar = lstvutlistun->ColumnHeaderCount();
    const int N = lstvutlistun->Count();
    std::vector<bool> numeric(size_t(dalkar) + 1, false);
    const workbook::WorkbookError refused{workbook::kWorkbookRefused,
                                          QStringLiteral("Ekki tókst að skrifa í hólf")};
    for (int k = 1; k <= dalkar; ++k) {
        step = QStringLiteral("Stilla fyrirsögn í excel dálkur(") + QString::number(k) + QLatin1Char(')');
        const grid::ColumnHeader h = lstvutlistun->ColumnHeaderAt(k);
        numeric[size_t(k)] = lstvutlistun->ColumnHeaderTag(k) == QLatin1String("INT");
        if (!book.setText(sheet, 1, k, h.Text))
            return fail(refused);
        if (h.Width < 40)
            book.setColumnHidden(sheet, k, true);
    }
    auto put = [&](int row, int column, const ExcelCell& c) {
        switch (c.kind) {
        case ExcelCell::Kind::Text:
            return book.setText(sheet, row, column, c.text);
        case ExcelCell::Kind::Number:
        case ExcelCell::Kind::Date:
            return book.setNumber(sheet, row, column, c.number, c.format);
        }
        return false;
    };
    int shown = 0;
    // The row's step text is made only when it is named: a result has
    // thousands of rows.
    const auto rowFailed = [&](int r) {
        step = QStringLiteral("Setja inn gögn í excel lína(") + QString::number(r) + QLatin1Char(')');
        fail(refused);
    };
    for (int i = 1; i <= N; ++i) {
        const int r = i + 2;
        const grid::ListItem* item = lstvutlistun->Item(i);
        if (!put(r, 1, excelFirstColumn(item->Text())))
            return rowFailed(r);
        for (int j = 1; j < dalkar; ++j) {
            const QString s = item->SubItem(j);
            if (s.isEmpty())
                continue;
            const bool grouped = item->SubItemTag(j) == QStringLiteral("Þ");
            if (!put(r, j + 1, excelCell(s, numeric[size_t(j) + 1], grouped)))
                return rowFailed(r);
        }
        const int percent = std::max(1, int(100LL * std::min(r, N) / N));
        if (percent != shown)
            Gangurinn->setValue(shown = percent);
    }
    // Sums under the columns whose first row carries the total mark.
    if (N > 0) {
        const grid::ListItem* first = lstvutlistun->Item(1);
        for (int j = 1; j < dalkar; ++j) {
            if (first->SubItemForeColor(j) != QColor(0, 255, 0))
                continue;
            const QString r1c1 = QStringLiteral("=sum(R3C%1:R%2C%1)").arg(j + 1).arg(N + 2);
            if (!book.setFormula(sheet, N + 3, j + 1, workbook::workbookFormulaFromR1C1(r1c1)))
                return fail(refused);
        }
    }
    step = QStringLiteral(" opna excel");
    error = forms::showWorkbook(book, fyrirspurnHeiti.isEmpty() ? windowTitle() : fyrirspurnHeiti);
    if (error)
        return fail(error);
    Gangurinn->hide();
    forms::VenjulegurBendill();
}

} // namespace reports
