// "Setja í Excel": the query window's result list written into a new
// workbook, with typed numbers and dates, hidden narrow columns and sums.
#include "reports/queryexport.h"

#include "forms/msgbox.h"
#include "forms/windowroutines.h"
#include "forms/workbookshow.h"
#include "grid/listview.h"
#include "reports/frmFyrirspurnir.h"
#include "workbook/workbook.h"

#include <QProgressBar>
#include <QRegularExpression>

#include <algorithm>

namespace reports {

namespace {

// A number in the user's notation: a sign, "." digit groups of three, a
// decimal comma. (A "." anywhere would take the date 17.05.2025 for a number.)
const QRegularExpression& numberPattern()
{
    static const QRegularExpression re(QStringLiteral(R"(^[+-]?(?:(?:\d{1,3}(?:\.\d{3})+|\d+)(?:,\d*)?|,\d+)$)"));
    return re;
}

// A spreadsheet number holds 15 digits; longer whole numbers go as text.
constexpr int kMostDigits = 15;

QString zeros(const QString& s)
{
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    return QString(std::min<qsizetype>(6, s.size() - comma - 1), QLatin1Char('0'));
}

ExcelCell text(const QString& s)
{
    ExcelCell c;
    c.text = s;
    return c;
}

ExcelCell number(double value, const QString& localFormat)
{
    ExcelCell c;
    c.kind = ExcelCell::Kind::Number;
    c.number = value;
    c.format = localFormat.isEmpty() ? QString() : workbook::workbookFormatFromLocal(localFormat);
    return c;
}

// The whole number of s (its "." groups dropped); text when it is too long
// for a spreadsheet number.
ExcelCell whole(const QString& s, const QString& localFormat)
{
    QString digits = s;
    digits.remove(QLatin1Char('.'));
    const qsizetype count = digits.size() - ((digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) ? 1 : 0);
    bool ok = false;
    const qint64 v = digits.toLongLong(&ok);
    if (!ok || count > kMostDigits)
        return text(s);
    return number(double(v), localFormat);
}

ExcelCell decimal(const QString& s, const QString& localFormat)
{
    QString n = s;
    n.remove(QLatin1Char('.'));
    n.replace(QLatin1Char(','), QLatin1Char('.'));
    if (n.startsWith(QLatin1Char('.')) || n.startsWith(QLatin1String("-.")) || n.startsWith(QLatin1String("+.")))
        n.insert(n.indexOf(QLatin1Char('.')), QLatin1Char('0'));
    return number(n.toDouble(), localFormat);
}

// A text with ":" or "/" that reads as a date or a time.
bool readDate(const QString& s, double* serial)
{
    const QString t = s.trimmed();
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
            if (QLatin1String(f).endsWith(QLatin1String("yy")) && dt.date().year() < 1930)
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
    const bool numeric = numberPattern().match(s).hasMatch();
    if (!numeric)
        return dateOrText(s);
    const bool dotted = s.contains(QLatin1Char('.'));
    if (s.contains(QLatin1Char(',')))
        return decimal(s, (numericColumn && grouped ? QStringLiteral("#.##0,") : QStringLiteral("0,")) + zeros(s));
    if (!numericColumn && s.size() == 2 && s.startsWith(QLatin1Char('0')))
        return text(s);
    if (numericColumn && grouped)
        return whole(s, QStringLiteral("#.##0"));
    return whole(s, dotted ? QStringLiteral("#.##0") : QStringLiteral("0"));
}

ExcelCell excelFirstColumn(const QString& s)
{
    if (s.contains(QLatin1Char(',')) || !numberPattern().match(s).hasMatch())
        return text(s);
    return whole(s, s.contains(QLatin1Char('.')) ? QStringLiteral("#.##0") : QString());
}

void frmFyrirspurnir::KeyraExcel()
{
    QString step = QStringLiteral(" opna excel");
    workbook::WorkbookError error;
    auto fail = [&](const workbook::WorkbookError& e) {
        Gangurinn->hide();
        forms::VenjulegurBendill();
        forms::iMsgBox(QStringLiteral("Kom upp við að ") + step + QStringLiteral(".  ") + e.description, 0,
                       QStringLiteral("Villa ") + QString::number(e.number));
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
    for (int i = 1; i <= N; ++i) {
        const int r = i + 2;
        step = QStringLiteral("Setja inn gögn í excel lína(") + QString::number(r) + QLatin1Char(')');
        const grid::ListItem* item = lstvutlistun->Item(i);
        if (!put(r, 1, excelFirstColumn(item->Text())))
            return fail(refused);
        for (int j = 1; j < dalkar; ++j) {
            const QString s = item->SubItem(j);
            if (s.isEmpty())
                continue;
            const bool grouped = item->SubItemTag(j) == QStringLiteral("Þ");
            if (!put(r, j + 1, excelCell(s, numeric[size_t(j) + 1], grouped)))
                return fail(refused);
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
