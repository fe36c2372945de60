#include "parcels/listfilters.h"

#include "core/request.h"
#include "grid/spreadgrid.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "handover/frmSiaSvfn.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"

#include <QComboBox>

namespace parcels {

namespace {

// A range by the first four characters of its two ends. An end that is
// empty (its list could not be filled) limits nothing.
struct TextRange {
    QString from;
    QString to;
    bool outside(QStringView value) const
    {
        const QStringView v = value.left(4);
        return (!from.isEmpty() && v < QStringView(from)) || (!to.isEmpty() && v > QStringView(to));
    }
};

TextRange firstFour(const QString& from, const QString& to)
{
    return {from.left(4), to.left(4)};
}

// The office number before the first ":"; false when there is none.
bool officeNumber(const QString& entry, int& n)
{
    bool ok = false;
    n = core::trimBlanks(QStringView(entry).left(entry.indexOf(QLatin1Char(':')))).toInt(&ok);
    return ok;
}

void hideRow(grid::SpreadGrid& grid, int row, bool hidden)
{
    grid.setRow(row);
    grid.setRowHidden(hidden);
}

} // namespace

void SiaLandeignir()
{
    frmVLand* w = forms::loadedInstance<frmVLand>();
    if (!w)
        return;
    grid::SpreadGrid& grid = *w->sprLand;
    const std::vector<ClassBox> classes = currentClassBoxes();
    const KindChoice kinds = currentKinds();
    const StatusBoxes status = currentStatusBoxes();
    const handover::frmSiaSvfn& svfn = forms::instance<handover::frmSiaSvfn>();
    const TextRange range = firstFour(svfn.cmbFsvfn->currentText(), svfn.cmbTsvfn->currentText());

    grid::SpreadGrid::Fill hold(grid);
    for (int row = 1; row <= grid.MaxRows(); ++row) {
        hideRow(grid, row, false);
        applyClassAndKindRules(grid, row, classes, kinds);
        if (range.outside(grid.rawText(row, colSvfnb)))
            hideRow(grid, row, true);
        applyStatusRule(grid, row, status);
    }
}

bool SiaTilkynningar(grid::SpreadGrid& grid, NoticeFilter& f)
{
    static const QStringList codes[5] = {{QStringLiteral("ESK")},
                                         {QStringLiteral("SAL"), QStringLiteral("EYL")},
                                         {QStringLiteral("FOK"), QStringLiteral("BYG")},
                                         {QStringLiteral("MAT")},
                                         {QStringLiteral("BSL")}};
    const bool officers = core::gbByggingarfulltruar;
    if (officers)
        f.categories = {true, false, false, false, false};
    const TextRange svfn = firstFour(f.fraSvfn, f.tilSvfn);
    int fraEmnr = 0, tilEmnr = 0;
    // Without both ends of the office range (the office list could not be
    // read) the range would hide every notice.
    const bool offices = officeNumber(f.fraEmbaetti, fraEmnr) && officeNumber(f.tilEmbaetti, tilEmnr);

    bool anyHidden = false;
    grid::SpreadGrid::Fill hold(grid);
    for (int row = 1; row <= grid.MaxRows(); ++row) {
        bool hidden = false;
        // A cell without a number leaves out only the rule that reads it.
        bool ok = false;
        const int n = core::trimBlanks(grid.rawText(row, noticeNotkun)).toInt(&ok);
        if (!officers && ok && (!f.ibudir || !f.idnadur)) {
            if (f.idnadur)
                hidden = (n >= 10 && n <= 19) || (n >= 60 && n <= 69);
            else if (f.ibudir)
                hidden = (n >= 20 && n <= 59) || n < 10 || n > 69;
        }
        const QString teg = core::trimBlanks(grid.rawText(row, noticeTeg)).toString();
        for (size_t i = 0; i < 5; ++i)
            if (!f.categories[i] && codes[i].contains(teg))
                hidden = true;
        if (officers && teg != QLatin1String("ESK"))
            hidden = true;
        if (!hidden && !officers && svfn.outside(grid.rawText(row, noticeSvfn)))
            hidden = true;
        if (!hidden && !officers && offices) {
            const int emnr = core::trimBlanks(grid.rawText(row, noticeEmnr)).toInt(&ok);
            if (ok && (emnr < fraEmnr || emnr > tilEmnr))
                hidden = true;
        }
        hideRow(grid, row, hidden);
        anyHidden = anyHidden || hidden;
    }
    return anyHidden;
}

} // namespace parcels
