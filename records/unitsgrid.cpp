/*
 * Clears a grid, asks the server for the spaces of one valuation part and writes each reply row in
 * two blocks, texts first and values after.
 */
#include "records/unitsgrid.h"

#include "core/reply.h"
#include "grid/gridroutines.h"
#include "grid/spreadgrid.h"
#include "records/requests.h"

namespace records {

namespace {

constexpr int EiningarLesStaerd = 500;
// The texts of the row's first columns; the values start after them.
constexpr int TextaDalkar = 5;

} // namespace

int SaekjaEiningar(grid::SpreadGrid& g, const QString& landnr, const QString& mhlnr)
{
    grid::HreinsaToflu(&g);
    g.setRow(1);
    g.setCol(1);
    g.setForeColor(Qt::black);
    core::Reply svar(SaekjaEiningarReinar, core::argText({landnr, mhlnr}), core::gRadafjoldi,
                     EiningarLesStaerd);
    if (!svar.ok())
        return 0;
    const grid::SpreadGrid::Fill fill(g);
    int rod = 0;
    for (const core::ReplyRow& lina : svar) {
        ++rod;
        // The loop only adds rows; a surplus is cut off after it.
        if (g.MaxRows() < rod)
            g.setMaxRows(rod);
        g.setBlockMode(true);
        g.setRow(rod);
        g.setRow2(rod);
        g.setCol(1);
        g.setCol2(TextaDalkar);
        g.setClip(lina.raw(1).toString());
        g.setCol(TextaDalkar + 1);
        g.setCol2(g.MaxCols());
        g.setClipValue(lina.text(2));
        g.setBlockMode(false);
    }
    // Three reply rows give four grid rows, and a reply without rows gives one, since the counter
    // then stays at 0.
    g.setMaxRows(rod + 1);
    return 0;
}

} // namespace records
