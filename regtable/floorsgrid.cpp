#include "regtable/floorsgrid.h"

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
#include "records/recordvars.h"
#include "valuation/tablerow.h"

namespace regtable {

namespace {

// The row of the valuation part itself.
constexpr int MatshlutaLina = 1;

void laesaHaed(grid::SpreadGrid& g, int rod, bool laest)
{
    g.setRow(rod);
    g.setCol(hHaed);
    g.setLock(laest);
}

// The floor number of the row: none in the valuation part's row, one in
// every other; a wrong one is told in the status panel.
bool athugaHaed(const grid::SpreadGrid& g, int rod)
{
    const bool tom = g.GetText(hHaed, rod).trimmed().isEmpty();
    if (rod == MatshlutaLina && !tom) {
        core::SetjaSkilabod(QStringLiteral("Matshluti í fyrstu línu"));
        return false;
    }
    if (rod != MatshlutaLina && tom) {
        core::SetjaSkilabod(QStringLiteral("Vantar hæðarnúmer"));
        return false;
    }
    return true;
}

} // namespace

int skraHaed(const QString& faersla, const QString& lnr, const QString& mnr)
{
    const QString texti = core::keyRowUserText({lnr, mnr}, faersla);
    if (core::KallaABeidni(SkraHaed, texti, 0) != 0)
        return -1;
    core::BirtaSkilabod(core::SkilabodUppfaerd);
    return 0;
}

ReinarRadir* haedaReglur(frmNyRein& w, grid::SpreadGrid& g)
{
    auto* reglur = new ReinarRadir(
        g, {.reitur =
                [&g](int col, int row) {
                    // Only a pending change is checked, and only as its floor cell is left.
                    return records::gFaerslaBreytt == 0 || col != hHaed || athugaHaed(g, row);
                },
            .lina = [&g](int row) { return athugaHaed(g, row); },
            .vista =
                [&w, &g](int row) {
                    const int stada =
                        skraHaed(grid::rowText(g, row, HaedDalkar, grid::RowForm::Shown), w.lykill(), w.mhlnr());
                    if (stada != 0) {
                        // The typed number stays open to be put right.
                        core::SetjaSkilabod(QStringLiteral("Villa: (") + QString::number(stada) +
                                            QStringLiteral(") skrá færslu"));
                        return stada;
                    }
                    laesaHaed(g, row, true);
                    return 0;
                },
            .eyda =
                [&w, &g](int row) {
                    const QString haed = g.GetText(hHaed, row).trimmed();
                    if (haed.isEmpty() && g.GetText(hHeiti, row).trimmed().isEmpty())
                        return false;
                    if (!spyrjaUmEydingu(haed.isEmpty() ? QStringLiteral("Eyða línu matshlutans (%1)?")
                                                              .arg(g.GetText(hHeiti, row).trimmed())
                                                        : QStringLiteral("Eyða hæð %1?").arg(haed)))
                        return false;
                    // The valuation part's row goes by its empty floor number.
                    if (valuation::EydaUrSkraningartoflu(QStringLiteral("tmat:haedir"), w.lykill(), w.mhlnr(),
                                                         haed) != 0) {
                        birtaEydingarvillu();
                        return false;
                    }
                    core::BirtaSkilabod(core::SkilabodEytt);
                    return true;
                }});
    // The row that is now last may take a new floor number.
    QObject::connect(&reglur->radir(), &grid::RowEditor::rowDeleted, reglur,
                     [&g](int) { laesaHaed(g, g.MaxRows(), false); });
    return reglur;
}

} // namespace regtable
