/*
 * Gives the grid of spaces its rules for checking, storing and deleting rows. ReinarRadir calls
 * them: the cell check as a cell is left, then the row check and the store when a changed row is
 * left. The marker records::gFaerslaBreytt tells the cell check whether there is a change to look
 * at. Deleting a space takes its descriptions along.
 */
#include "regtable/spacesgrid.h"

#include "core/errortexts.h"
#include "grid/spreadgrid.h"
#include "records/recordvars.h"
#include "regtable/frmNyRein.h"
#include "regtable/regtablecolumns.h"
#include "regtable/requests.h"
#include "regtable/rowediting.h"
#include "valuation/tablerow.h"

namespace regtable {

namespace {

// A space without a number is keyed by these.
const QString AnRymis = QStringLiteral("99");

// Blanks alone count as empty.
bool tomur(const grid::SpreadGrid& g, int dalkur, int rod)
{
    return g.GetText(dalkur, rod).trimmed().isEmpty();
}

// A closure class and a main class, each as its own cell is left (the
// blank list item counts as none).
bool athugaReit(const grid::SpreadGrid& g, int col, int row)
{
    // Unchanged cells are not checked, so the cursor can cross an unfinished row.
    if (records::gFaerslaBreytt == 0)
        return true;
    if (col == eiLokun && tomur(g, eiLokun, row)) {
        core::SetjaSkilabod(QStringLiteral("Vantar lokun"));
        return false;
    }
    if (col == eiFlokkun && tomur(g, eiFlokkun, row)) {
        core::SetjaSkilabod(QStringLiteral("Vantar höfuðflokk"));
        return false;
    }
    return true;
}

// Deletes the space of the row, and, when that went, its descriptions.
bool eydaRymi(const frmNyRein& w, const grid::SpreadGrid& g, int row)
{
    const QString rymi = g.GetText(eiRymi, row).trimmed();
    // "0102" gives floor "01" and space "02"; an empty number gives "99" for both.
    const QString haed = rymi.isEmpty() ? AnRymis : rymi.left(2);
    const QString ein = rymi.isEmpty() ? AnRymis : rymi.mid(2);
    // The main class goes to the server with the key, and in the question it tells unnumbered
    // spaces apart.
    const QString flokkur = g.GetText(eiFlokkun, row).trimmed();
    const QString hvad = !rymi.isEmpty() ? QStringLiteral("rými %1").arg(rymi)
                         : flokkur.isEmpty()
                             ? QStringLiteral("rými án númers")
                             : QStringLiteral("rými án númers (höfuðflokkur %1)").arg(flokkur);
    if (!spyrjaUmEydingu(QStringLiteral("Eyða %1 og lýsingu þess?").arg(hvad)))
        return false;
    // The space goes first: if the server refuses, the function ends here and the descriptions
    // stay.
    if (valuation::EydaUrSkraningartoflu(QStringLiteral("tmat:brein"), w.lykill(), w.mhlnr(), haed, ein,
                                         flokkur) != 0) {
        birtaEydingarvillu();
        return false;
    }
    // The descriptions of a space without a number have no number either.
    valuation::EydaUrSkraningartoflu(QStringLiteral("tmat:rlys"), w.lykill(), w.mhlnr(), rymi.left(2),
                                     rymi.mid(2));
    core::BirtaSkilabod(core::SkilabodEytt);
    return true;
}

} // namespace

// The returned rules object is a child of the grid, which deletes it. Since hafnadHeldur is not
// set, a row the server refuses does not hold the cursor.
ReinarRadir* rymisReglur(frmNyRein& w, grid::SpreadGrid& g)
{
    // The ownership part is written in capitals.
    QObject::connect(&g, &grid::SpreadGrid::Change, &g, [&g](int col, int row) {
        if (col != eiEign)
            return;
        const QString texti = g.GetText(eiEign, row);
        // Written back only when capitals change something, so a Change raised by this SetText
        // would find nothing more to do.
        if (const QString storir = texti.toUpper(); storir != texti)
            g.SetText(eiEign, row, storir);
    });
    return new ReinarRadir(
        g, {.reitur = [&g](int col, int row) { return athugaReit(g, col, row); },
            .lina =
                [&g](int row) {
                    // Storing needs a space number, although eydaRymi can delete a row without
                    // one.
                    if (!tomur(g, eiRymi, row))
                        return true;
                    core::SetjaSkilabod(QStringLiteral("Vantar hæðarnúmer"));
                    return false;
                },
            .linaHeldur = true,
            .vista =
                [&w, &g](int row) {
                    // The cell is rewritten before rowText reads the row, so the server gets the
                    // same text as the grid shows.
                    g.SetText(eiEign, row, valuation::FjarlaegjaTexta(g.GetText(eiEign, row), QStringLiteral(" ")));
                    return w.skraEiningar(SkraEiningu, grid::rowText(g, row, EiningaDalkar, grid::RowForm::Shown),
                                          w.lykill(), w.mhlnr());
                },
            .eyda = [&w, &g](int row) { return eydaRymi(w, g, row); },
            .fremst = true});
}

} // namespace regtable
