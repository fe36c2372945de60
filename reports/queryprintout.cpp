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
        row += totalText(t->Gildi, first && first->SubItemTag(column) == Thousands);
        cell = column;
    }
    return row + u'|';
}

void printRows(frmFyrirspurnir& w, PrintPreviewControl& vs, const QueryColumns& cols)
{
    const grid::ListView& list = *w.lstvutlistun;
    const int n = list.Count();
    const int subItems = list.ColumnHeaderCount() - 1;
    vs.method159();
    for (int r = 1; r <= n; ++r) {
        const grid::ListItem* item = list.Item(r);
        QString row = item->Text();
        for (int i = 1; i <= subItems; ++i) {
            row += u'|';
            row += item->SubItem(i);
            if (item->SubItemForeColor(i) == Green) {
                auto tally = std::make_unique<clsTeljari>();
                tally->Gildi = item->SubItem(i);
                tally->key = QStringLiteral("K") + QString::number(i);
                w.Samtolur(std::move(tally));
            }
        }
        w.Gangurinn->setValue(int(qint64(r) * 100 / n));
        vs.addTable(cols.format, cols.header, row, Yellow, QColor(), true);
    }
    const QString totals = totalsRow(w);
    if (!totals.isEmpty()) {
        vs.setFontBold(true);
        vs.addTable(cols.format, cols.header, totals, Yellow, QColor(), true);
        vs.setFontBold(false);
    }
    vs.method160();
}

} // namespace

QueryColumns queryColumns(const grid::ListView& list)
{
    QueryColumns cols;
    for (int c = 1; c <= list.ColumnHeaderCount(); ++c) {
        const grid::ColumnHeader h = list.ColumnHeaderAt(c);
        if (list.ColumnHeaderAlignment(c) & Qt::AlignRight)
            cols.format += u'>';
        cols.format += QString::number(h.Width) + u'|';
        cols.width += h.Width;
        cols.header += h.Text + u'|';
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
    w.coSundurlidun.clear();
    const QueryColumns cols = queryColumns(*w.lstvutlistun);
    PrintPreviewControl& vs = *forms::instance<frmskyrslur>().VSskyrsla;
    vs.setOrientation(0);
    const bool landscape = vs.pageWidth() - 800 < cols.width;

    ReportPlan plan;
    plan.caption = w.heiti();
    plan.orientation = landscape ? 1 : 0;
    plan.fontName = core::gFixfont;
    plan.fontSize = 10;
    plan.documentName = w.heiti();
    plan.body = [&w, cols](frmskyrslur& s) { printRows(w, *s.VSskyrsla, cols); };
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
