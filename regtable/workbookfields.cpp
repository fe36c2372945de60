#include "regtable/workbookfields.h"

#include "forms/msgbox.h"
#include "grid/spreadcells.h"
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

// The most letters a column takes when typed; 0 when it sets none. A list
// takes its longest item.
int breidd(const grid::GridColumn& d, const QStringList& atridi)
{
    switch (d.kind) {
    case SpreadGrid::CellTypeComboBox: {
        qsizetype lengst = 0;
        for (const QString& i : atridi)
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

QString tilvitnun(const QString& texti)
{
    return QStringLiteral(": „") + stutt(texti) + u'“';
}

// Why a list's cell cannot hold `texti`: none of its items; blank only
// where an item is blank.
QString utanLista(const QStringList& atridi, const QString& texti)
{
    const bool autt = texti.trimmed().isEmpty();
    for (const QString& i : atridi)
        if (autt ? i.trimmed().isEmpty() : i == texti)
            return {};
    QStringList gild;
    bool auttLeyft = false;
    for (const QString& i : atridi) {
        if (i.trimmed().isEmpty())
            auttLeyft = true;
        else
            gild << i;
    }
    return QStringLiteral("er ekki á listanum ") + gild.join(QStringLiteral(", ")) +
           (auttLeyft ? QStringLiteral(" eða autt") : QString()) + tilvitnun(texti);
}

// Why the number `v` cannot stand in number column `d`: outside its
// limits, `synt` quoted; empty when it can.
QString utanMarka(const grid::GridColumn& d, double v, const QString& synt)
{
    if (d.min < d.max && (v < d.min || v > d.max))
        return QStringLiteral("er utan marka %1 til %2")
                   .arg(workbook::workbookDecimalText(d.min), workbook::workbookDecimalText(d.max)) +
               tilvitnun(synt);
    return {};
}

// Why `texti` is no number (see lesaTolu); empty when it is one, the
// number in `v`. A text that reads two ways is refused as any other text
// that is no number.
QString ekkiTala(const QString& texti, double* v)
{
    if (lesaTolu(texti, v) == Textalestur::Tala)
        return {};
    return QStringLiteral("er ekki tala") + tilvitnun(texti);
}

// Why `texti` cannot stand in column `d` (see passar), the items of its
// list already split.
QString passarDalki(const grid::GridColumn& d, const QString& texti, const QStringList& atridi)
{
    if (talnadalkur(d)) {
        if (texti.trimmed().isEmpty())
            return {};
        double v = 0;
        if (const QString hvad = ekkiTala(texti, &v); !hvad.isEmpty())
            return hvad;
        return utanMarka(d, v, texti);
    }
    const int mest = breidd(d, atridi);
    if (mest > 0 && texti.size() > mest)
        return QStringLiteral("er lengri en ") + stafir(mest) + tilvitnun(texti);
    if (d.kind == SpreadGrid::CellTypeComboBox)
        return utanLista(atridi, texti);
    if (d.kind == SpreadGrid::CellTypePic && !grid::maskFits(texti, d.mask))
        return QStringLiteral("fellur ekki að sniðinu ") + d.mask + tilvitnun(texti);
    return {};
}

QStringList listatridi(const grid::GridColumn& d)
{
    return d.kind == SpreadGrid::CellTypeComboBox ? d.comboItems.split(u'\t') : QStringList();
}

// Column `c` of the table, as its header names it (the last line of a
// header of several).
QString dalksheiti(grid::GridColumns dalkar, int c)
{
    const QString heiti =
        c >= 1 && c <= int(dalkar.size()) ? dalkar[c - 1].header.section(u'\n', -1).trimmed() : QString();
    return heiti.isEmpty() ? QStringLiteral("Dálkur %1").arg(c) : heiti;
}

// The box for column `c` of `hvar`, sheet row `s` (0: none named).
void hafnaDalki(const Bladlysing& b, int c, const QString& hvar, int s, const QString& hvad)
{
    QString dalkur = dalksheiti(b.dalkar, c);
    if (const int bc = b.bladdalkur(c); s > 0 && bc > 0)
        dalkur += QStringLiteral(" (") + workbook::Workbook::cellReference(s, bc) + u')';
    hafna(hvar, dalkur + u' ' + hvad);
}

// The number the cell holds as number column `d` takes it, or of a cell
// that holds a text the number the text reads as (lesaTolu), written into
// `texti` as the grid reads it back, so that what is stored is what was
// held to the column; an empty text stays empty. Why the column cannot
// take it, or empty.
QString takaTolu(const grid::GridColumn& d, const workbook::WorkbookNumberCell& reitur, bool hlutfall,
                 QString* texti)
{
    using Shows = workbook::WorkbookFormat::Shows;
    if (erDagsetning(reitur))
        return QStringLiteral("er dagsetning, ekki tala") + tilvitnun(*texti);
    const bool erTala = reitur.type == workbook::WorkbookCell::Type::Number;
    double v = 0;
    if (erTala) {
        v = reitur.shows == Shows::Percent || hlutfall ? reitur.number * 100 : reitur.number;
    } else {
        if (texti->trimmed().isEmpty())
            return {};
        if (const QString hvad = ekkiTala(*texti, &v); !hvad.isEmpty())
            return hvad;
        // The column holds fractions, also where a text holds one.
        if (hlutfall)
            v *= 100;
    }
    if (!std::isfinite(v))
        return QStringLiteral("er ekki tala") + tilvitnun(*texti);
    // A text is quoted as the cell holds it; a number, and a fraction made
    // a percentage, as it is stored.
    const QString haldid = *texti;
    *texti = workbook::workbookDecimalText(v);
    if (!(d.min < d.max))
        return {};
    // The limits hold the number the cell is stored as, its fifteen digits:
    // that differs from the number read only right beside a limit, so
    // only there is the stored text read back.
    const double bil = std::abs(v) * 1e-13;
    const bool vidMork = !(v > d.min + bil && v < d.max - bil);
    return utanMarka(d, vidMork ? tala(*texti).value_or(v) : v, erTala || hlutfall ? *texti : haldid);
}

} // namespace

bool erDagsetning(const workbook::WorkbookNumberCell& reitur)
{
    return reitur.type == workbook::WorkbookCell::Type::Number &&
           reitur.shows == workbook::WorkbookFormat::Shows::Date;
}

int Bladlysing::bladdalkur(int dalkur) const
{
    return bladdalkar.isEmpty() ? dalkur : bladdalkar.value(dalkur - 1);
}

const QStringList& Bladlysing::atridi(int dalkur) const
{
    if (listar.isEmpty())
        for (const grid::GridColumn& d : dalkar)
            listar << listatridi(d);
    static const QStringList engin;
    return dalkur >= 1 && dalkur <= listar.size() ? listar[dalkur - 1] : engin;
}

QString stutt(const QString& texti)
{
    // Its blanks too: a blank may be what the column refuses.
    return texti.size() <= StystaMynd ? texti : texti.left(StystaMynd) + u'…';
}

void hafna(const QString& hvar, const QString& hvad)
{
    forms::iMsgBox(hvar + QStringLiteral(": ") + hvad, forms::vbExclamation);
}

QString passar(const grid::GridColumn& d, const QString& texti)
{
    return passarDalki(d, texti, listatridi(d));
}

bool athugaLinu(const SpreadGrid& g, int r, const Bladlysing& b, const QString& hvar, int s, int fra, int til)
{
    const int sidasti = std::min({til > 0 ? til : int(b.dalkar.size()), int(b.dalkar.size()), g.MaxCols()});
    for (int c = fra; c <= sidasti; ++c)
        if (const QString hvad = passarDalki(b.dalkar[c - 1], g.GetText(c, r), b.atridi(c));
            !hvad.isEmpty()) {
            hafnaDalki(b, c, hvar, s, hvad);
            return false;
        }
    return true;
}

QString talnagildi(const workbook::WorkbookNumberCell& reitur, const QString& synt, double* v)
{
    static const grid::GridColumn anMarka{.kind = SpreadGrid::CellTypeFloat};
    QString texti = synt;
    if (const QString hvad = takaTolu(anMarka, reitur, false, &texti); !hvad.isEmpty())
        return hvad;
    *v = tala(texti).value_or(0);
    return {};
}

bool takaLinu(const workbook::WorkbookLink& t, const Bladlysing& b, SpreadGrid& g, int r, int s)
{
    const int sidasti = std::min(
        {b.sidastiDalkur > 0 ? b.sidastiDalkur : int(b.dalkar.size()), int(b.dalkar.size()), g.MaxCols()});
    for (int c = 1; c <= sidasti; ++c) {
        const grid::GridColumn& d = b.dalkar[c - 1];
        const int bc = b.bladdalkur(c);
        QString texti = g.GetText(c, r);
        QString hvad;
        if (bc > 0 && talnadalkur(d)) {
            const QString synt = texti;
            hvad = takaTolu(d, t.numberCell(s, bc), c == b.hlutfallsdalkur, &texti);
            if (texti != synt)
                g.SetText(c, r, texti);
        } else {
            hvad = passarDalki(d, texti, b.atridi(c));
        }
        if (!hvad.isEmpty()) {
            hafnaDalki(b, c, b.blad + QStringLiteral(", lína ") + QString::number(s), s, hvad);
            return false;
        }
    }
    return true;
}

} // namespace regtable::bokreitir
