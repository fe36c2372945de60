#include "records/ownersgrid.h"

#include "core/errortexts.h"
#include "grid/gridroutines.h"
#include "core/reply.h"
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "records/recordvars.h"

#include <array>

namespace records {

namespace {

constexpr int LesStaerd = 120;

// The reply field of each grid column: the grid keeps the shares and the
// dates in an order of its own.
constexpr std::array<int, 11> SvidDalks{1, 2, 3, 4, 6, 7, 5, 11, 8, 10, 9};
// The two share columns, read as numbers.
constexpr int DalkurEignarhluta = 4;
constexpr int DalkurSkattahluta = 7;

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
    const QString svid = rod.text(SvidDalks[size_t(dalkur - 1)]);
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
    int lina = 1;
    if (svar.ok()) {
        core::ReplyRowErrors villur;
        for (const core::ReplyRow& rod : svar) {
            if (grid.MaxRows() < lina + 1)
                grid.setMaxRows(lina + 1);
            grid.setRowText(lina, rod.line(), rod.delimiter(), SvidDalks);
            hlutur(grid, DalkurEignarhluta, lina, rod, villur);
            hlutur(grid, DalkurSkattahluta, lina, rod, villur);
            laesaFyrstaDalk(grid, lina, lina, true);
            ++lina;
        }
    }
    gBreytingarOvistadar = 0;
    grid.setMaxRows(lina);
}

} // namespace records
