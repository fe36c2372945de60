#include "records/ownersgrid.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "core/textroutines.h"
#include "grid/gridcolumns.h"
#include "grid/gridroutines.h"
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "parcels/frmStofn2grids.h"
#include "records/recordvars.h"

namespace records {

namespace {

constexpr int LesStaerd = 120;

void laesaFyrstaDalk(grid::SpreadGrid& grid, int fra, int til, bool laest)
{
    grid.setRow(fra);
    grid.setRow2(til);
    grid.setCol(1);
    grid.setCol2(1);
    grid.setBlockMode(true);
    grid.setLock(laest);
    grid.setBlockMode(false);
}

// A share as the server sends it, with a point or a comma, into its number
// cell. An empty share leaves the cell empty; one that is no number too,
// after the reply's one error box.
void hlutur(grid::SpreadGrid& grid, int dalkur, int lina, const core::ReplyRow& rod,
            core::ReplyRowErrors& villur)
{
    const QString svid = rod.text(parcels::eigendurDalkar()[size_t(dalkur - 1)].field);
    double tala = 0;
    if (!svid.isEmpty() && grid::parseNumber(core::PunktIKommu(svid), tala)) {
        grid.SetText(dalkur, lina, QString::number(tala, 'g', 15));
        return;
    }
    grid.SetText(dalkur, lina, QString());
    if (!svid.isEmpty())
        villur.report(13, QStringLiteral("Ógilt talnagildi: ") + svid);
}

} // namespace

void SaekjaEigendur(const QString& landnr, int beidni, grid::SpreadGrid& sprEigendur)
{
    grid::SpreadGrid& grid = sprEigendur;
    const grid::SpreadGrid::Fill fylling(grid);
    grid::HreinsaToflu(&grid);
    // The row for a new owner may be one that held an owner of a longer list.
    if (grid.MaxRows() > 0)
        laesaFyrstaDalk(grid, 1, grid.MaxRows(), false);

    core::Reply svar(beidni, core::argText({landnr.trimmed()}), core::gRadafjoldi, LesStaerd);
    if (svar.ok()) {
        // Each column from its field of the column table; the two shares read
        // as numbers, and each owner's number locked.
        core::ReplyRowErrors villur;
        const auto hlutir = [&grid, &villur](int lina, const core::ReplyRow& rod) {
            hlutur(grid, parcels::EigEignahlf, lina, rod, villur);
            hlutur(grid, parcels::EigSkattahlf, lina, rod, villur);
            laesaFyrstaDalk(grid, lina, lina, true);
        };
        grid::fillGrid(grid, parcels::eigendurDalkar(), svar, {.perRow = hlutir, .emptyRowAfter = true});
    } else {
        grid.setMaxRows(1);
    }
    gBreytingarOvistadar = 0;
}

} // namespace records
