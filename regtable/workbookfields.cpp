#include "regtable/workbookfields.h"

#include "forms/msgbox.h"
#include "grid/spreadgrid.h"
#include "regtable/workbookcells.h"
#include "workbook/workbooklink.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace regtable::bokreitir {

namespace {

using grid::SpreadGrid;

constexpr int StystaMynd = 40;

bool talnadalkur(const grid::GridColumn& d)
{
    return d.kind == SpreadGrid::CellTypeFloat || d.kind == SpreadGrid::CellTypeInteger;
}

// The most letters a column takes when typed; 0 when it sets none.
int breidd(const grid::GridColumn& d)
{
    switch (d.kind) {
    case SpreadGrid::CellTypeComboBox: {
        // A list cell takes one of its items.
        qsizetype lengst = 0;
        for (const QString& i : d.comboItems.split(u'\t'))
            lengst = std::max(lengst, i.size());
        return int(lengst);
    }
    case SpreadGrid::CellTypePic:
        return int(d.mask.size());
    default:
        return d.maxLength;
    }
}

QString stafir(int n)
{
    return QString::number(n) +
           (n % 10 == 1 && n % 100 != 11 ? QStringLiteral(" stafur") : QStringLiteral(" stafir"));
}

// Column `c` of the table, as its header names it (the last line of a
// header of several).
QString dalksheiti(grid::GridColumns dalkar, int c)
{
    const QString heiti =
        c >= 1 && c <= int(dalkar.size()) ? dalkar[c - 1].header.section(u'\n', -1).trimmed() : QString();
    return heiti.isEmpty() ? QStringLiteral("Dálkur %1").arg(c) : heiti;
}

} // namespace

int Bladlysing::bladdalkur(int dalkur) const
{
    return bladdalkar.isEmpty() ? dalkur : bladdalkar.value(dalkur - 1);
}

QString stutt(const QString& texti)
{
    const QString t = texti.trimmed();
    return t.size() <= StystaMynd ? t : t.left(StystaMynd) + u'…';
}

void hafna(const QString& hvar, const QString& hvad)
{
    forms::iMsgBox(hvar + QStringLiteral(": ") + hvad, forms::vbExclamation);
}

QString passar(const grid::GridColumn& d, const QString& texti)
{
    if (talnadalkur(d)) {
        if (texti.trimmed().isEmpty())
            return {};
        const std::optional<double> v = tala(texti);
        if (!v || !std::isfinite(*v))
            return QStringLiteral("er ekki tala: „") + stutt(texti) + u'“';
        if (d.min < d.max && (*v < d.min || *v > d.max))
            return QStringLiteral("er utan marka %1 til %2: „").arg(workbook::workbookDecimalText(d.min), workbook::workbookDecimalText(d.max)) +
                   stutt(texti) + u'“';
        return {};
    }
    const int mest = breidd(d);
    if (mest > 0 && texti.size() > mest)
        return QStringLiteral("er lengri en ") + stafir(mest) + QStringLiteral(": „") + stutt(texti) + u'“';
    return {};
}

bool athugaLinu(const SpreadGrid& g, int r, const Bladlysing& b, const QString& hvar, int s, int fra, int til)
{
    const int sidasti = std::min({til > 0 ? til : int(b.dalkar.size()), int(b.dalkar.size()), g.MaxCols()});
    for (int c = fra; c <= sidasti; ++c) {
        const QString hvad = passar(b.dalkar[c - 1], g.GetText(c, r));
        if (hvad.isEmpty())
            continue;
        QString dalkur = dalksheiti(b.dalkar, c);
        if (const int bc = b.bladdalkur(c); s > 0 && bc > 0)
            dalkur += QStringLiteral(" (") + workbook::Workbook::cellReference(s, bc) + u')';
        hafna(hvar, dalkur + u' ' + hvad);
        return false;
    }
    return true;
}

QString talnareitur(const workbook::WorkbookLink& t, int rod, int dalkur, const QString& synt, bool hlutfall)
{
    const workbook::Workbook& bok = t.book();
    const int blad = bok.sheetIndex(t.topic());
    if (blad < 0)
        return synt;
    const workbook::WorkbookCell reitur = bok.cell(blad, rod, dalkur);
    if (hlutfall) {
        // The column holds fractions, also where a text holds one.
        std::optional<double> v;
        if (reitur.type == workbook::WorkbookCell::Type::Number)
            v = reitur.number;
        else if (!synt.trimmed().isEmpty())
            v = tala(synt);
        return v && std::isfinite(*v) ? workbook::workbookDecimalText(*v * 100) : synt;
    }
    if (reitur.type != workbook::WorkbookCell::Type::Number)
        return synt;
    switch (bok.numberShows(blad, rod, dalkur, reitur.number)) {
    case workbook::WorkbookFormat::Shows::Number:
        return workbook::workbookDecimalText(reitur.number);
    case workbook::WorkbookFormat::Shows::Percent:
        // The per cent it shows, to its last digit.
        return workbook::workbookDecimalText(reitur.number * 100);
    case workbook::WorkbookFormat::Shows::Date:
        // A date is no size: it is held to the column as the sheet shows it.
        return synt;
    }
    return synt;
}

bool takaLinu(const workbook::WorkbookLink& t, const Bladlysing& b, SpreadGrid& g, int r, int s)
{
    const int sidasti = std::min(
        {b.sidastiDalkur > 0 ? b.sidastiDalkur : int(b.dalkar.size()), int(b.dalkar.size()), g.MaxCols()});
    for (int c = 1; c <= sidasti; ++c) {
        const int bc = b.bladdalkur(c);
        if (bc > 0 && talnadalkur(b.dalkar[c - 1]))
            g.SetText(c, r, talnareitur(t, s, bc, g.GetText(c, r), c == b.hlutfallsdalkur));
    }
    return athugaLinu(g, r, b, b.blad + QStringLiteral(", lína ") + QString::number(s), s, 1, sidasti);
}

} // namespace regtable::bokreitir
