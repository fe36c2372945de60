#include "parcels/listfilters.h"

#include "core/numberreader.h"
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "handover/frmSiaSvfn.h"
#include "parcels/frmVLand.h"
#include "parcels/listrows.h"
#include "parcels/parcellist.h"

#include <algorithm>

namespace parcels {

namespace {

// Whether a field's first four characters fall before `from` or after
// `to` (an empty end bounds nothing), read where the field lies.
template <class View> bool outsideRange(QStringView from, QStringView to, View value)
{
    const View v = value.left(4);
    return (!from.isEmpty() && from.compare(v) > 0) || (!to.isEmpty() && to.compare(v) < 0);
}

// A range by the first four characters of its two ends. An end that is
// empty (its list could not be filled) limits nothing.
struct TextRange {
    QString from;
    QString to;
    bool outside(QStringView value) const { return outsideRange(from, to, value); }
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
    // In this order: a dialog not loaded yet loads to read its saved
    // choice, and the range dialog asks the server for its lists.
    ParcelFilter filter{
        .classes = currentClassBoxes(), .kinds = currentKinds(), .status = currentStatusBoxes()};
    const handover::frmSiaSvfn& svfn = forms::instance<handover::frmSiaSvfn>();
    filter.fraSvfn = svfn.svfnFra();
    filter.tilSvfn = svfn.svfnTil();
    w->filterRows(filter);
}

// The list window's own pass; it lives beside the other filter passes.
void frmVLand::filterRows(const ParcelFilter& filter)
{
    grid::SpreadGrid& grid = *sprLand;
    const TextRange range = firstFour(filter.fraSvfn, filter.tilSvfn);
    grid::SpreadGrid::Fill hold(grid);
    for (int row = 1; row <= grid.MaxRows(); ++row) {
        hideRow(grid, row, false);
        applyClassAndKindRules(grid, row, filter.classes, filter.kinds);
        if (range.outside(grid.rawText(row, colSvfnb)))
            hideRow(grid, row, true);
        applyStatusRule(grid, row, filter.status);
    }
}

namespace {

// A notice's type without its blanks, its three letters as one number; 0
// for a type of another length.
quint64 noticeType(QAnyStringView teg)
{
    return withView(teg, [](auto t) -> quint64 {
        t = withoutBlanks(t);
        if (t.size() != 3)
            return 0;
        return quint64(unitAt(t, 0)) << 32 | quint64(unitAt(t, 1)) << 16 | quint64(unitAt(t, 2));
    });
}

constexpr quint64 typeCode(const char16_t (&t)[4])
{
    return quint64(t[0]) << 32 | quint64(t[1]) << 16 | quint64(t[2]);
}

// The category box a notice's type falls under, or -1.
int noticeCategory(quint64 type)
{
    static constexpr struct {
        quint64 tegund;
        int flokkur;
    } Tegundir[] = {{typeCode(u"ESK"), 0}, {typeCode(u"SAL"), 1}, {typeCode(u"EYL"), 1}, {typeCode(u"FOK"), 2},
                    {typeCode(u"BYG"), 2}, {typeCode(u"MAT"), 3}, {typeCode(u"BSL"), 4}};
    for (const auto& f : Tegundir)
        if (type == f.tegund)
            return f.flokkur;
    return -1;
}

} // namespace

NoticeRule::NoticeRule(NoticeFilter& f) : m_filter(f), m_officers(core::gbByggingarfulltruar)
{
    if (m_officers)
        f.categories = {true, false, false, false, false};
    // The type is read when it can hide a notice: some category is left
    // out, or building-officers mode keeps only one type.
    m_readsType =
        m_officers || std::find(f.categories.begin(), f.categories.end(), false) != f.categories.end();
    const TextRange svfn = firstFour(f.fraSvfn, f.tilSvfn);
    m_fraSvfn = svfn.from;
    m_tilSvfn = svfn.to;
    // Without both ends of the office range (the office list could not be
    // read) the range would hide every notice.
    m_offices = officeNumber(f.fraEmbaetti, m_fraEmnr) && officeNumber(f.tilEmbaetti, m_tilEmnr);
}

bool NoticeRule::hides(QAnyStringView notkunSvid, QAnyStringView tegSvid, QAnyStringView svfnSvid,
                       QAnyStringView emnrSvid) const
{
    const NoticeFilter& f = m_filter;
    bool hidden = false;
    // A cell without a number leaves out only the rule that reads it.
    int n = 0;
    if (!m_officers && (!f.ibudir || !f.idnadur) && core::readWhole(notkunSvid, n)) {
        if (f.idnadur)
            hidden = (n >= 10 && n <= 19) || (n >= 60 && n <= 69);
        else if (f.ibudir)
            hidden = (n >= 20 && n <= 59) || n < 10 || n > 69;
    }
    // The type is read only where it can hide a notice: with every category
    // chosen, outside building-officers mode, it hides nothing.
    const quint64 teg = m_readsType ? noticeType(tegSvid) : 0;
    if (const int flokkur = noticeCategory(teg); flokkur >= 0 && !f.categories[size_t(flokkur)])
        hidden = true;
    if (m_officers)
        return hidden || teg != typeCode(u"ESK");
    if (!hidden && (!m_fraSvfn.isEmpty() || !m_tilSvfn.isEmpty())) {
        hidden = withView(svfnSvid, [this](auto v) { return outsideRange(m_fraSvfn, m_tilSvfn, v); });
    }
    if (!hidden && m_offices) {
        if (core::readWhole(emnrSvid, n) && (n < m_fraEmnr || n > m_tilEmnr))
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
