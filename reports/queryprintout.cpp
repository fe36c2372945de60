#include "reports/queryprintout.h"

#include "forms/windowregistry.h"
#include "grid/listview.h"
#include "reports/frmFyrirspurnir.h"
#include "reports/frmskyrslur.h"
#include "reports/printpreviewcontrol.h"
#include "reports/reportsteps.h"
#include "core/runmodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace reports {

namespace {

const QColor Green(0, 255, 0);
const QColor Yellow(255, 255, 0);
const QString Thousands = QStringLiteral("Þ");

// A parameter control's value as it prints; a check box as "0" or "1".
QString parameterText(const QWidget* control)
{
    if (auto* b = qobject_cast<const QCheckBox*>(control))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* c = qobject_cast<const QComboBox*>(control))
        return c->currentText();
    if (auto* l = qobject_cast<const QListWidget*>(control))
        return l->currentItem() ? l->currentItem()->text() : QString();
    if (auto* s = qobject_cast<const QSpinBox*>(control))
        return QString::number(s->value());
    if (auto* d = qobject_cast<const QDateEdit*>(control))
        return d->text();
    if (auto* e = qobject_cast<const QLineEdit*>(control))
        return e->text();
    return QString();
}

// The band's font, Arial 10, sized in twips as the report layer measures.
const QFontMetricsF& bandMetrics()
{
    static const QFontMetricsF fm = [] {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(200);
        font.setHintingPreference(QFont::PreferNoHinting);
        return QFontMetricsF(font);
    }();
    return fm;
}

constexpr double BodySize = 10;

// The totals row: "Samtals", then each tally's value in the cell of its
// column ("K<n>": cell n), by column number; empty when nothing was tallied.
QString totalsRow(const frmFyrirspurnir& w)
{
    std::map<int, const clsTeljari*> byColumn;
    for (int i = 1; i <= w.coSundurlidun.count(); ++i) {
        const clsTeljari* t = w.coSundurlidun.Item(i);
        bool ok = false;
        const int column = t->key.mid(1).toInt(&ok);
        if (ok && column > 0)
            byColumn.emplace(column, t);
    }
    if (byColumn.empty())
        return QString();
    const grid::ListItem* first = w.lstvutlistun->Item(1);
    QString row = QStringLiteral("Samtals");
    int cell = 0;
    for (const auto& [column, t] : byColumn) {
        row += QString(column - cell, u'|');
        row += reportCell(totalText(t->Gildi, first && first->SubItemTag(column) == Thousands));
        cell = column;
    }
    return row + u'|';
}

// The width of the widest word of a text: the layout breaks a cell's text
// at its blanks and line breaks, and inside a word only when the word alone
// is wider than its column.
double widestWord(QStringView text, const QFontMetricsF& fm)
{
    double widest = 0;
    for (QStringView line : text.tokenize(QLatin1Char('\n')))
        for (QStringView word : line.tokenize(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = std::max(widest, fm.horizontalAdvance(word.toString()));
    return widest;
}

// Notes in `widest` the widest word of each cell of a row ("|" between its cells).
void noteWidths(std::vector<double>& widest, QStringView row, const QFontMetricsF& fm)
{
    size_t c = 0;
    for (QStringView cell : row.tokenize(QLatin1Char('|'))) {
        if (c >= widest.size())
            break;
        if (!cell.isEmpty())
            widest[c] = std::max(widest[c], widestWord(cell, fm));
        ++c;
    }
}

void printRows(frmFyrirspurnir& w, PrintPreviewControl& vs, const QueryColumns& cols,
               const QueryRows& printed)
{
    const qsizetype n = printed.rows.size();
    vs.method159();
    for (qsizetype r = 0; r < n; ++r) {
        w.Gangurinn->setValue(int(qint64(r + 1) * 100 / n));
        vs.addTable(cols.format, cols.header, printed.rows.at(r), Yellow, QColor(), true);
    }
    if (!printed.totals.isEmpty()) {
        vs.setFontBold(true);
        vs.addTable(cols.format, cols.header, printed.totals, Yellow, QColor(), true);
        vs.setFontBold(false);
    }
    vs.method160();
}

} // namespace

QueryRows queryRows(frmFyrirspurnir& w)
{
    w.coSundurlidun.clear();
    const grid::ListView& list = *w.lstvutlistun;
    const int n = list.Count();
    const int subItems = list.ColumnHeaderCount() - 1;
    QueryRows printed;
    printed.rows.reserve(n);
    for (int r = 1; r <= n; ++r) {
        const grid::ListItem* item = list.Item(r);
        // A "|" or ";" of a value would split its row.
        QString row = reportCell(item->Text());
        for (int i = 1; i <= subItems; ++i) {
            row += u'|';
            row += reportCell(item->SubItem(i));
            if (item->SubItemForeColor(i) == Green) {
                auto tally = std::make_unique<clsTeljari>();
                tally->Gildi = item->SubItem(i);
                tally->key = QStringLiteral("K") + QString::number(i);
                w.Samtolur(std::move(tally));
            }
        }
        printed.rows.append(row);
    }
    printed.totals = totalsRow(w);
    return printed;
}

QueryColumns queryColumns(const grid::ListView& list, const QueryRows& printed, const QString& fontName,
                          double widest)
{
    const int count = std::max(list.ColumnHeaderCount(), 0);
    // The widest word of each column's title, values and total in the print
    // font, the totals in its bold.
    std::vector<double> words(size_t(count), 0.0);
    const QFontMetricsF plain = ReportDocument::twipsMetrics(fontName, BodySize);
    for (int c = 1; c <= count; ++c)
        words[size_t(c - 1)] = widestWord(reportCell(list.ColumnHeaderAt(c).Text), plain);
    for (const QString& row : printed.rows)
        noteWidths(words, row, plain);
    if (!printed.totals.isEmpty())
        noteWidths(words, printed.totals, ReportDocument::twipsMetrics(fontName, BodySize, true));

    // Each column as wide as the list's, or, where a word of it would be
    // broken inside its characters there, as the word and a blank's room so
    // that it does not run into its neighbour; a column the list hides stays
    // hidden.
    const double blank = plain.horizontalAdvance(QLatin1Char(' '));
    std::vector<qint32> given(static_cast<size_t>(count));
    std::vector<qint32> needed(static_cast<size_t>(count));
    qint64 givenSum = 0;
    qint64 neededSum = 0;
    for (int c = 1; c <= count; ++c) {
        const auto i = size_t(c - 1);
        given[i] = std::max(list.ColumnHeaderAt(c).Width, 0);
        const double word = words[i] + 2 * ReportDocument::CellPadX;
        needed[i] = given[i] == 0 || word <= given[i] ? given[i] : qint32(std::ceil(word + blank));
        givenSum += given[i];
        neededSum += needed[i];
    }
    // Wider than the widest page: the room beyond the list's widths is
    // shared by the columns that need more, as each needs it, so that the
    // table stays on the paper.
    if (neededSum > widest && neededSum > givenSum) {
        const double room = std::max(0.0, widest - double(givenSum));
        const double more = double(neededSum - givenSum);
        for (size_t i = 0; i < needed.size(); ++i)
            needed[i] = given[i] + qint32(std::floor(double(needed[i] - given[i]) * room / more));
    }

    QueryColumns cols;
    for (int c = 1; c <= count; ++c) {
        const qint32 width = needed[size_t(c - 1)];
        if (list.ColumnHeaderAlignment(c) & Qt::AlignRight)
            cols.format += u'>';
        cols.format += QString::number(width) + u'|';
        cols.width += width;
        cols.header += reportCell(list.ColumnHeaderAt(c).Text) + u'|';
    }
    cols.format.chop(1);
    return cols;
}

QString totalText(const QString& value, bool grouped)
{
    if (!grouped)
        return value;
    const QLocale is(QLocale::Icelandic, QLocale::Iceland);
    bool ok = false;
    const double v = is.toDouble(value.trimmed(), &ok);
    if (!ok)
        return value;
    if (!value.contains(u','))
        return is.toString(v, 'f', 0);
    // "#,##0.00#": two decimals at least, three at most.
    QString text = is.toString(v, 'f', 3);
    if (text.endsWith(u'0'))
        text.chop(1);
    return text;
}

QStringList parameterLines(const frmFyrirspurnir& w, int limit)
{
    const QFontMetricsF& fm = bandMetrics();
    QStringList lines;
    QString line;
    for (const QObject* child : w.children()) {
        const auto* control = qobject_cast<const QWidget*>(child);
        if (!control || !control->objectName().startsWith(QLatin1String("Gil")))
            continue;
        const QString value = parameterText(control);
        if (value.trimmed().isEmpty() || control->property("Tag").toString() == QLatin1String("USERID"))
            continue;
        const int i = control->objectName().mid(5).toInt();
        const QString caption =
            i >= 1 && i < w.lblfyrirsogn.size() ? w.lblfyrirsogn.at(i)->text() : QString();
        // A typed "|" or ";" would break the band's table string.
        const QString piece = reportCell(caption + u' ' + value + QStringLiteral("   "));
        if (!line.isEmpty() && fm.horizontalAdvance(piece) + fm.horizontalAdvance(line) > limit) {
            lines << line;
            line.clear();
        }
        line += piece;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

ReportPlan queryPrintoutPlan(frmFyrirspurnir& w)
{
    // The rows come first: the columns are as wide as their texts need.
    auto printed = std::make_shared<const QueryRows>(queryRows(w));
    PrintPreviewControl& vs = *forms::instance<frmskyrslur>().VSskyrsla;
    vs.setOrientation(0);
    // The widest the table may be: across the paper laid sideways.
    const QueryColumns cols = queryColumns(*w.lstvutlistun, *printed, core::gFixfont, vs.pageHeight() - 800);
    const bool landscape = vs.pageWidth() - 800 < cols.width;

    ReportPlan plan;
    plan.caption = w.heiti();
    plan.orientation = landscape ? 1 : 0;
    plan.fontName = core::gFixfont;
    plan.fontSize = BodySize;
    plan.documentName = w.heiti();
    plan.body = [&w, cols, printed](frmskyrslur& s) { printRows(w, *s.VSskyrsla, cols, *printed); };
    plan.title = w.heiti();
    plan.agency = QStringLiteral("Tindavé");
    plan.agencyRow = 2;
    plan.frame = landscape ? FrameLandscape : FramePortrait;
    const QString lineFormat = landscape ? QStringLiteral("16400|;") : QStringLiteral("11200|;");
    const QStringList lines = parameterLines(w, landscape ? 19200 : 13000);
    plan.underFrame = [lineFormat, lines](PrintPreviewControl& control) {
        for (const QString& line : lines)
            control.setTableText(lineFormat + line + u';');
    };
    plan.modal = false;
    return plan;
}

void PrentaSkyrslu(frmFyrirspurnir& w)
{
    w.Gangurinn->setRange(0, 100);
    w.Gangurinn->show();
    runReport(queryPrintoutPlan(w));
    w.Gangurinn->hide();
}

} // namespace reports
