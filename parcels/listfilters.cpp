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

namespace {

// A whole number of a cell, as toInt reads it but without its conversion
// to bytes: an optional sign and at most nine digits.
bool heiltala(QStringView s, int& n)
{
    const bool minus = s.startsWith(u'-');
    if (minus || s.startsWith(u'+'))
        s = s.sliced(1);
    if (s.isEmpty() || s.size() > 9)
        return false;
    n = 0;
    for (const QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
        n = n * 10 + (c.unicode() - u'0');
    }
    if (minus)
        n = -n;
    return true;
}

// The category box a notice's type falls under, or -1.
int noticeCategory(QStringView teg)
{
    using namespace Qt::StringLiterals;
    if (teg == "ESK"_L1)
        return 0;
    if (teg == "SAL"_L1 || teg == "EYL"_L1)
        return 1;
    if (teg == "FOK"_L1 || teg == "BYG"_L1)
        return 2;
    if (teg == "MAT"_L1)
        return 3;
    if (teg == "BSL"_L1)
        return 4;
    return -1;
}

} // namespace

NoticeRule::NoticeRule(NoticeFilter& f) : m_filter(f), m_officers(core::gbByggingarfulltruar)
{
    if (m_officers)
        f.categories = {true, false, false, false, false};
    const TextRange svfn = firstFour(f.fraSvfn, f.tilSvfn);
    m_fraSvfn = svfn.from;
    m_tilSvfn = svfn.to;
    // Without both ends of the office range (the office list could not be
    // read) the range would hide every notice.
    m_offices = officeNumber(f.fraEmbaetti, m_fraEmnr) && officeNumber(f.tilEmbaetti, m_tilEmnr);
}

bool NoticeRule::hides(QStringView notkun, QStringView teg, QStringView svfn, QStringView emnr) const
{
    const NoticeFilter& f = m_filter;
    bool hidden = false;
    // A cell without a number leaves out only the rule that reads it.
    int n = 0;
    if (!m_officers && (!f.ibudir || !f.idnadur) && heiltala(core::trimBlanks(notkun), n)) {
        if (f.idnadur)
            hidden = (n >= 10 && n <= 19) || (n >= 60 && n <= 69);
        else if (f.ibudir)
            hidden = (n >= 20 && n <= 59) || n < 10 || n > 69;
    }
    teg = core::trimBlanks(teg);
    if (const int flokkur = noticeCategory(teg); flokkur >= 0 && !f.categories[size_t(flokkur)])
        hidden = true;
    if (m_officers)
        return hidden || teg != QLatin1StringView("ESK");
    const QStringView v = svfn.left(4);
    if (!hidden && ((!m_fraSvfn.isEmpty() && v < QStringView(m_fraSvfn)) ||
                    (!m_tilSvfn.isEmpty() && v > QStringView(m_tilSvfn))))
        hidden = true;
    if (!hidden && m_offices) {
        if (heiltala(core::trimBlanks(emnr), n) && (n < m_fraEmnr || n > m_tilEmnr))
            hidden = true;
    }
    return hidden;
}

bool SiaTilkynningar(grid::SpreadGrid& grid, NoticeFilter& f)
{
    const NoticeRule rule(f);
    bool anyHidden = false;
    grid::SpreadGrid::Fill hold(grid);
    for (int row = 1; row <= grid.MaxRows(); ++row) {
        const bool hidden = rule.hides(grid.rawText(row, noticeNotkun), grid.rawText(row, noticeTeg),
                                       grid.rawText(row, noticeSvfn), grid.rawText(row, noticeEmnr));
        hideRow(grid, row, hidden);
        anyHidden = anyHidden || hidden;
    }
    return anyHidden;
}

} // namespace parcels
