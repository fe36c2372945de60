#include "valuation/sheetreaders.h"

#include "core/errortexts.h"
#include "core/textroutines.h"
#include "grid/spreadgrid.h"
#include "workbook/workbooklink.h"

namespace valuation {

namespace {

const QString LesturHafinn = QStringLiteral("Sæki gögn ");
const QString LesturLokid = QStringLiteral("Lestri lokið");

// Item of sheet row `rod`, columns `fra` to `til`.
QString svid(int rod, int fra, int til)
{
    return QStringLiteral("R%1C%2:R%1C%3").arg(rod).arg(fra).arg(til);
}

// One reading of a sheet: the conversation on it, its fetches, and the error
// box of the first fetch that fails (the rest would say the same again).
class Lestur {
public:
    Lestur(workbook::WorkbookLink& tengill, const QString& blad) : m_tengill(tengill), m_blad(blad) {}
    ~Lestur() { m_tengill.end(); }
    Lestur(const Lestur&) = delete;
    Lestur& operator=(const Lestur&) = delete;

    // Opens the conversation and brings the sheet forward; a sheet that
    // cannot be had shows the error box.
    bool opna()
    {
        core::SetjaSkilabod(LesturHafinn + m_blad);
        if (m_tengill.open(m_blad) &&
            m_tengill.execute(QStringLiteral("[Workbook.Activate(\"") + m_blad + QStringLiteral("\")]")))
            return true;
        core::BirtaVillu(m_tengill.error().number, m_tengill.error().description);
        return false;
    }

    // The text of the item; a failed fetch gives none.
    QString saekja(const QString& item)
    {
        if (m_tengill.request(item))
            return m_tengill.text();
        if (!m_villaSynd) {
            m_villaSynd = true;
            core::BirtaVillu(m_tengill.error().number, m_tengill.error().description);
        }
        return QString();
    }

    // A fetch failed (its box shown): the sheet is not read on as if the
    // cell were empty.
    bool brast() const { return m_villaSynd; }

    // The sheet's last row that holds anything (0 when none).
    int sidastaLina() const
    {
        const workbook::Workbook& bok = m_tengill.book();
        const int blad = bok.sheetIndex(m_blad);
        return blad < 0 ? 0 : bok.usedRange(blad).lastRow;
    }

private:
    workbook::WorkbookLink& m_tengill;
    QString m_blad;
    bool m_villaSynd = false;
};

// Column 2's unit number "B" and one digit gets its leading zero: the
// first character of the cell as it is, the length trimmed.
void nullIBlokk(grid::SpreadGrid& g, int rod)
{
    const QString t = g.GetText(2, rod);
    if (t.startsWith(u'B') && t.trimmed().size() == 2)
        g.SetText(2, rod, t.left(1) + u'0' + t.mid(1));
}

void baetaVidLinu(grid::SpreadGrid& g, int rod)
{
    if (g.MaxRows() < rod)
        g.setMaxRows(rod);
}

} // namespace

bool SaekjaUrToflureikni(workbook::WorkbookLink& tengill, grid::SpreadGrid& grid, const QString& blad,
                         int fyrstaLinaBlads, int fyrstaLinaGrids, const QString& lokaTexti,
                         bool tomLinaEndar, int dalkafjoldi, const LinaLesin& lesin)
{
    Lestur lestur(tengill, blad);
    if (!lestur.opna())
        return false;
    const int c = dalkafjoldi != 0 ? dalkafjoldi : grid.MaxCols();
    const int breidd = grid.MaxCols();
    const QString lok = lokaTexti.trimmed();
    // Without an end and without the empty-row rule nothing else ends the sheet.
    const int sidasta = !tomLinaEndar && lok.isEmpty() ? lestur.sidastaLina() : -1;

    const grid::SpreadGrid::Fill fill(grid);
    for (int r = 1; r <= grid.MaxRows(); ++r)
        for (int k = 1; k <= c; ++k)
            grid.SetText(k, r, QString());

    int g = fyrstaLinaGrids;
    bool tomLinaSed = false;
    for (int s = fyrstaLinaBlads; sidasta < 0 || s <= sidasta; ++s) {
        const QString texti = lestur.saekja(svid(s, 1, breidd));
        if (lestur.brast())
            return false;
        if (!lok.isEmpty() && texti.contains(lok))
            break;
        if (core::ErTextiIGildi(texti)) {
            baetaVidLinu(grid, g);
            grid.setRow(g);
            grid.setCol(1);
            grid.setRow2(g);
            grid.setCol2(c);
            grid.setClip(texti);
            nullIBlokk(grid, g);
            if (lesin && !lesin(g, s))
                return false;
            ++g;
        } else if (tomLinaEndar) {
            if (tomLinaSed)
                break;
            tomLinaSed = true;
        }
    }
    grid.setMaxRows(g);
    core::SetjaSkilabod(LesturLokid);
    return true;
}

bool SaekjaSameignSumra(workbook::WorkbookLink& tengill, grid::SpreadGrid& grid, const LinaLesin& lesin)
{
    Lestur lestur(tengill, QStringLiteral("Sameign sumra"));
    if (!lestur.opna())
        return false;
    // Grid column and the sheet column it takes, in the order they are filled.
    struct Reitur {
        int dalkur;
        int bladDalkur;
    };
    static constexpr Reitur reitir[] = {{2, 4}, {5, 3}, {4, 2}};
    static constexpr Reitur seinni[] = {{6, 6}, {7, 7}};

    const grid::SpreadGrid::Fill fill(grid);
    const int breidd = grid.MaxCols();
    int g = 1;
    bool tomLinaSed = false;
    for (int s = 7;; ++s) {
        const QString rod = lestur.saekja(svid(s, 1, breidd));
        if (lestur.brast())
            return false;
        if (!core::ErTextiIGildi(rod)) {
            if (tomLinaSed)
                break;
            tomLinaSed = true;
            continue;
        }
        baetaVidLinu(grid, g);
        // What the row held before is no part of the sheet's share.
        for (int k = 1; k <= breidd; ++k)
            grid.SetText(k, g, QString());
        for (const Reitur& r : reitir)
            grid.SetText(r.dalkur, g, core::FyrstaLina(lestur.saekja(svid(s, r.bladDalkur, r.bladDalkur))));
        nullIBlokk(grid, g);
        for (const Reitur& r : seinni)
            grid.SetText(r.dalkur, g, core::FyrstaLina(lestur.saekja(svid(s, r.bladDalkur, r.bladDalkur))));
        // The register copy's grid has no column for the horses.
        if (breidd >= 8)
            grid.SetText(8, g, QStringLiteral("0"));
        if (lestur.brast() || (lesin && !lesin(g, s)))
            return false;
        ++g;
    }
    grid.setMaxRows(g);
    core::SetjaSkilabod(LesturLokid);
    return true;
}

} // namespace valuation
