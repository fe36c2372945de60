/*
 * Stores, deletes and splits the shares that tie an owning space to a common part. sameignarReglur
 * hands the grid's row editor a set of callbacks: one checks a row, one stores it through
 * skraTengi and one deletes it after a question. Status 99 travels from the server through
 * skraTengi to the row editor as "stored with a remark" and turns the row red. skiptaSameign works
 * apart from these, letting the server compute the split and then calling FaSamSum for the same
 * table.
 */
#include "regtable/commonshares.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/rowrequest.h"
#include "core/user.h"
#include "grid/roweditor.h"
#include "grid/spreadgrid.h"
#include "regtable/frmNyRein.h"
#include "regtable/regtablecolumns.h"
#include "regtable/requests.h"
#include "regtable/rowediting.h"
#include "valuation/tablerow.h"

#include <QRadioButton>

namespace regtable {

namespace {

// Stored, and shown red: the server's word that the row wants a look.
constexpr int VistadAthuga = 99;

const QColor Rautt(255, 0, 0);

void laesaRymi(grid::SpreadGrid& g, int rod, bool laest)
{
    // The lock applies to the cell chosen by setRow and setCol, so both must be set first.
    g.setRow(rod);
    g.setCol(sRymi);
    g.setLock(laest);
}

void lita(grid::SpreadGrid& g, int rod, const QColor& litur)
{
    g.setRow(rod);
    g.setRow2(rod);
    g.setCol(sRymi);
    g.setCol2(sSumirDalkar);
    // The corners of the block are given before block mode goes on. It is switched off again so
    // that later settings reach a single cell and not the whole row.
    g.setBlockMode(true);
    g.setForeColor(litur);
    g.setBlockMode(false);
}

bool tomur(const grid::SpreadGrid& g, int dalkur, int rod)
{
    return g.GetText(dalkur, rod).trimmed().isEmpty();
}

// The space part of an owning space's number, by its length.
QString rymiHluti(const QString& rymi)
{
    // The caller sends the first two characters separately, and this gives the rest: "011" yields
    // "1", "0101" yields "01" and "01101" yields "101".
    if (rymi.size() == 3)
        return rymi.right(1);
    return rymi.size() > 4 ? rymi.right(3) : rymi.right(2);
}

} // namespace

int skraTengi(const QString& faersla, const QString& lnr, const QString& mnr)
{
    const QString texti = core::keyRowUserText({lnr, mnr}, faersla, {}, {1});
    const int stada = core::KallaABeidni(SkraSameignartengingu, texti, 0);
    // Every other status becomes -1, so callers can test for below 0 and still see 99.
    if (stada != 0 && stada != VistadAthuga)
        return -1;
    core::BirtaSkilabod(core::SkilabodUppfaerd);
    return stada;
}

ReinarRadir* sameignarReglur(frmNyRein& w, grid::SpreadGrid& g)
{
    // The rule is one capital letter.
    QObject::connect(&g, &grid::SpreadGrid::Change, &g, [&g](int col, int row) {
        if (col != sSkiptiregla)
            return;
        const QString texti = g.GetText(sSkiptiregla, row);
        // Written back only when the text differs, so a Change raised by this very write would
        // stop here.
        if (const QString storir = texti.toUpper(); storir != texti)
            g.SetText(sSkiptiregla, row, storir);
    });
    // The callbacks hold the grid and the window by reference, so both must outlive the rules.
    auto* reglur = new ReinarRadir(
        g,
        {.lina =
             [&g](int row) {
                 // The first missing value is told and ends the check, so a row lacking both asks
                 // for the space first.
                 if (tomur(g, sRymi, row)) {
                     core::SetjaSkilabod(QStringLiteral("Vantar hæð og einingu"));
                     return false;
                 }
                 if (tomur(g, sSameign, row)) {
                     core::SetjaSkilabod(QStringLiteral("Eignarhald vantar"));
                     return false;
                 }
                 return true;
             },
         .linaHeldur = true,
         .vista =
             [&w, &g](int row) {
                 // The hidden part number is never sent back: the window's goes in its place.
                 QString reitir = grid::rowText(g, row, SumirDalkar, grid::RowForm::Shown);
                 // Cuts everything up to the first semicolon and adds a blank last field:
                 // "4;0101;A;" becomes "0101;A; ;", and the window's part number is put in front
                 // on the next line.
                 reitir = reitir.mid(reitir.indexOf(u';') + 1) + QStringLiteral(" ;");
                 const int stada = skraTengi(core::argText({w.mhlnr()}) + reitir, w.lykill(), w.mhlnr());
                 if (stada < 0) {
                     core::BirtaSkilabod(core::SkilabodVilla);
                     return stada;
                 }
                 // Locked only once the row is stored; after a refusal the space can still be
                 // corrected.
                 laesaRymi(g, row, true);
                 if (stada == 0)
                     return 0;
                 // Stored, and red for the server's word; not painted black after.
                 lita(g, row, Rautt);
                 return stada;
             },
         .eyda =
             [&w, &g](int row) {
                 const QString rymi = g.GetText(sRymi, row).trimmed();
                 if (rymi.isEmpty())
                     return false;
                 QString merking = g.GetText(sSameign, row);
                 // Only blanks at the end are removed, since leading ones belong to the mark that
                 // the delete request sends. The question to the user shows it fully trimmed.
                 while (!merking.isEmpty() && merking.back().isSpace())
                     merking.chop(1);
                 if (!spyrjaUmEydingu(
                         QStringLiteral("Eyða hlut rýmis %1 í sameign %2?").arg(rymi, merking.trimmed())))
                     return false;
                 if (valuation::EydaUrSkraningartoflu(QStringLiteral("tmat:sstengi"), w.lykill(), w.mhlnr(),
                                                      rymi.left(2), rymiHluti(rymi), merking) != 0) {
                     birtaEydingarvillu();
                     return false;
                 }
                 core::BirtaSkilabod(core::SkilabodEytt);
                 return true;
             },
         .nyLinaDalkur = sRymi,
         .hafnadHeldur = true,
         .vistadMedAthugasemd = VistadAthuga});
    // The row that is now last may take a new owning space.
    QObject::connect(&reglur->radir(), &grid::RowEditor::rowDeleted, reglur,
                     [&g](int) { laesaRymi(g, g.MaxRows(), false); });
    return reglur;
}

void frmNyRein::skiptaSameign()
{
    // Stays empty when no rule is chosen, and is then sent that way.
    QString regla;
    for (const QRadioButton* o : optRegla)
        if (o->isChecked())
            regla = o->text().left(1);
    grid::SpreadGrid& g = *sprSumir;
    // The mark is sent as it stands in the grid; trimming serves only the test for an empty one.
    const QString merking = g.GetText(sSameign, g.ActiveRow());
    if (merking.trimmed().isEmpty()) {
        core::SetjaSkilabod(QStringLiteral("Vantar sameignar merkingu"));
        return;
    }
    const int stada =
        core::KallaABeidni(SkiptaSameign, core::argText({lykill(), mhlnr(), merking, regla}), 0);
    if (stada != 0) {
        core::SetjaSkilabod(QStringLiteral("Villa: (%1) reikna skiptingu").arg(stada));
        return;
    }
    FaSamSum(lykill(), mhlnr());
}

} // namespace regtable
