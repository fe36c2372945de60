#include "parcels/listfilters.h"

#include "core/request.h"
#include "grid/spreadgrid.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "handover/frmSiaSvfn.h"
#include "parcels/frmVLand.h"
#include "parcels/listrows.h"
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
    // Every type is three letters, compared where they are: a list of
    // notices asks this of each of its rows.
    static constexpr struct {
        char16_t tegund[4];
        int flokkur;
    } Tegundir[] = {{u"ESK", 0}, {u"SAL", 1}, {u"EYL", 1}, {u"FOK", 2}, {u"BYG", 2}, {u"MAT", 3}, {u"BSL", 4}};
    if (teg.size() != 3)
        return -1;
    const char16_t* t = teg.utf16();
    for (const auto& f : Tegundir)
        if (t[0] == f.tegund[0] && t[1] == f.tegund[1] && t[2] == f.tegund[2])
            return f.flokkur;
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

bool NoticeRule::hides(QAnyStringView notkunSvid, QAnyStringView tegSvid, QAnyStringView svfnSvid,
                       QAnyStringView emnrSvid) const
{
    const NoticeFilter& f = m_filter;
    bool hidden = false;
    WideRoom rum, tegRum;
    // A cell without a number leaves out only the rule that reads it.
    int n = 0;
    if (!m_officers && (!f.ibudir || !f.idnadur) && heiltala(core::trimBlanks(asText(notkunSvid, rum)), n)) {
        if (f.idnadur)
            hidden = (n >= 10 && n <= 19) || (n >= 60 && n <= 69);
        else if (f.ibudir)
            hidden = (n >= 20 && n <= 59) || n < 10 || n > 69;
    }
    const QStringView teg = core::trimBlanks(asText(tegSvid, tegRum));
    if (const int flokkur = noticeCategory(teg); flokkur >= 0 && !f.categories[size_t(flokkur)])
        hidden = true;
    if (m_officers)
        return hidden || teg != QLatin1StringView("ESK");
    if (!hidden && (!m_fraSvfn.isEmpty() || !m_tilSvfn.isEmpty())) {
        const QStringView v = asText(svfnSvid, rum).left(4);
        if ((!m_fraSvfn.isEmpty() && v < QStringView(m_fraSvfn)) || (!m_tilSvfn.isEmpty() && v > QStringView(m_tilSvfn)))
            hidden = true;
    }
    if (!hidden && m_offices) {
        if (heiltala(core::trimBlanks(asText(emnrSvid, rum)), n) && (n < m_fraEmnr || n > m_tilEmnr))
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
