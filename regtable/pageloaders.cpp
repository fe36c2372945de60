/*
 * Fills the grids of a registration table from the server's replies. A loader clears its grid and,
 * in most cases, describes its request in a Liming and hands it to lima, which sends it, drops
 * unwanted rows, pastes the others through limaLinu and calls back after each one; the remarks set
 * their cells themselves. Afterwards the loader fits the grid's row count to the number of rows
 * pasted, except for the summary. The helpers all work through the grid's current Row, Col and
 * block, so each step must set these before it acts, and what one step leaves there is what the
 * next one starts from.
 */
#include "regtable/pageloaders.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "core/textroutines.h"
#include "grid/gridroutines.h"
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "regtable/regtablecolumns.h"
#include "regtable/requests.h"

#include <algorithm>
#include <functional>

namespace regtable {

namespace {

using grid::SpreadGrid;

// The longest reply row of each request.
constexpr int MannvirkiLesStaerd = 300;
constexpr int AthugasemdirLesStaerd = 300;
constexpr int SamantektLesStaerd = 255;
constexpr int HaedirLesStaerd = 80;
// Used for the working database's request only; the register's descriptions are read with
// LesStaerd.
constexpr int RlysLesStaerd = 220;
constexpr int SumirLesStaerd = 180;
constexpr int LesStaerd = 256;

// Where a space description says whether it is shown.
constexpr int RlysMerki = 2;
// The first row of the summary; row 1 stays empty.
constexpr int SamantektFyrstaLina = 2;

const QColor Rautt(255, 0, 0);
const QColor Graent(0, 128, 0);
// The ninth cell of a shared-part row: "0" shows the row red.
constexpr int SumirLitur = 9;

// Puts a row's TAB-separated cells into grid row `rod` from column 1 on,
// growing the grid when the row is past its last one.
void limaLinu(SpreadGrid& g, int rod, const QString& texti)
{
    if (g.MaxRows() < rod)
        g.setMaxRows(rod);
    // The block is one row high and as wide as the grid, so the TABs of the text spread it over
    // the columns.
    g.setRow(rod);
    g.setRow2(rod);
    g.setCol(1);
    g.setCol2(g.MaxCols());
    g.setBlockMode(true);
    g.setClip(texti);
    // Off again, so that the lock or colour a callback sets next goes by Row and Col and not by
    // this block.
    g.setBlockMode(false);
}

// Clears every text of the grid and paints the whole block black.
void hreinsaOgSverta(SpreadGrid& g)
{
    // The block reaches the last row the grid has now; rows that limaLinu adds later lie outside
    // it.
    g.setRow(1);
    g.setCol(1);
    g.setRow2(g.MaxRows());
    g.setCol2(g.MaxCols());
    g.setBlockMode(true);
    g.setAction(SpreadGrid::ActionClearText);
    // Clearing the texts alone would leave the red and green of an earlier load under the new
    // rows.
    g.setForeColor(Qt::black);
    g.setBlockMode(false);
}

// Leaves the grid's Row at `rod`; faSameignSumra relies on this when it sets only the column
// before colouring the row.
void laesaSellu(SpreadGrid& g, int dalkur, int rod)
{
    g.setRow(rod);
    g.setCol(dalkur);
    g.setLock(true);
}

// How a loader pastes its rows.
struct Liming {
    int beidni = 0;
    int lesStaerd = LesStaerd;
    // Wins over the next two: with it set, lima pastes the whole trimmed line and looks at neither
    // of them.
    bool snyrta = false;       // the row without leading and trailing blanks
    bool dagsetningar = false; // "/" in the row becomes the date separator
    bool fyrstaSvid = false;   // only the row's first ";"-field holds its cells
    int fyrstaLina = 1;
    // Called for each row read, before it is pasted: false leaves it out.
    std::function<bool(const core::ReplyRow& lina)> taka;
    // Called after a row is pasted into grid row `rod`.
    std::function<void(int rod, const core::ReplyRow& lina)> eftir;
};

// Sends the request and pastes its rows; the number of rows pasted, or -1
// when the request was refused.
int lima(SpreadGrid& g, const QString& lnr, const QString& mnr, const Liming& h, const QString& aukasvid = {})
{
    // Only a null `aukasvid` leaves the third field out; an empty one that is not null is still
    // sent, as an empty field.
    const QString texti = aukasvid.isNull() ? core::argText({lnr, mnr}) : core::argText({lnr, mnr, aukasvid});
    core::Reply svar(h.beidni, texti, core::gRadafjoldi, h.lesStaerd);
    if (!svar.ok())
        return -1;
    const SpreadGrid::Fill fill(g);
    int k = 0;
    for (const core::ReplyRow& lina : svar) {
        if (h.taka && !h.taka(lina))
            continue;
        // `k` counts pasted rows only, so a row left out makes no gap: of three reply rows with
        // the second refused by `taka`, the first and third land in grid rows 1 and 2 when
        // fyrstaLina is 1, and the result is 2.
        const int rod = h.fyrstaLina + k;
        ++k;
        if (h.snyrta)
            limaLinu(g, rod, core::trimBlanks(lina.line()).toString());
        else {
            // With `fyrstaSvid` the fields after the first, such as the mark of a space
            // description, stay out of the cells but can still be read by `taka` and `eftir`.
            const QString texti = h.fyrstaSvid ? lina.raw(1).toString() : lina.line();
            limaLinu(g, rod, h.dagsetningar ? core::StillaDagsetningu(texti) : texti);
        }
        if (h.eftir)
            h.eftir(rod, lina);
    }
    return k;
}

} // namespace

int faMannvirki(SpreadGrid& g, const QString& lnr, const QString& mnr)
{
    hreinsaOgSverta(g);
    const int k = lima(g, lnr, mnr, {.beidni = SaekjaMannvirki, .lesStaerd = MannvirkiLesStaerd});
    // Three rows give a grid of four and an empty reply a grid of one; after a refusal the row
    // count stays as it was.
    if (k >= 0)
        g.setMaxRows(k + 1);
    return k;
}

int faHaedir(SpreadGrid& g, const QString& lnr, const QString& mnr)
{
    grid::HreinsaToflu(&g);
    const int k =
        lima(g, lnr, mnr,
             {.beidni = SaekjaHaedirReinar,
              .lesStaerd = HaedirLesStaerd,
              .snyrta = true,
              .eftir = [&g](int rod, const core::ReplyRow&) {
                  // Runs for pasted rows only, so the empty row added below is not locked here.
                  laesaSellu(g, hHaed, rod);
              }});
    if (k >= 0)
        g.setMaxRows(k + 1);
    return k;
}

int faAthugasemdir(SpreadGrid& g, const QString& lnr, const QString& mnr)
{
    hreinsaOgSverta(g);
    // The fields are split at ";" and not at TABs, so they are set cell by cell instead of being
    // pasted by lima.
    core::Reply svar(SaekjaAthugasemdirReinar, core::argText({lnr, mnr}), core::gRadafjoldi,
                     AthugasemdirLesStaerd);
    if (!svar.ok())
        return -1;
    const SpreadGrid::Fill fill(g);
    int k = 0;
    for (const core::ReplyRow& lina : svar) {
        ++k;
        if (g.MaxRows() < k)
            g.setMaxRows(k);
        g.SetText(aTexti, k, lina.text(1));
        // The hidden line number is what a later change or deletion of the remark uses to find it
        // on the server.
        g.SetText(aLina, k, lina.text(2));
    }
    g.setMaxRows(k + 1);
    return k;
}

int faRymislysingar(SpreadGrid& g, const QString& lnr, const QString& mnr, bool vinnugrunnur)
{
    hreinsaOgSverta(g);
    const int k = lima(g, lnr, mnr,
                       {.beidni = vinnugrunnur ? SaekjaRymislysingar : SaekjaRymislysingarRB,
                        .lesStaerd = vinnugrunnur ? RlysLesStaerd : LesStaerd,
                        .dagsetningar = true,
                        .fyrstaSvid = true,
                        .taka =
                            [vinnugrunnur](const core::ReplyRow& lina) {
                                // A row refused here never reaches `eftir`, so the green below
                                // appears only with the working database.
                                return vinnugrunnur || lina[RlysMerki] != QLatin1String("n");
                            },
                        .eftir =
                            [&g](int rod, const core::ReplyRow& lina) {
                                const QStringView merki = lina[RlysMerki];
                                if (merki != QLatin1String("v") && merki != QLatin1String("n"))
                                    return;
                                g.setRow(rod);
                                // Column -1 stands for the whole row.
                                g.setCol(-1);
                                g.setForeColor(merki == QLatin1String("v") ? Rautt : Graent);
                            }});
    // A refusal gives k = -1, so k + 1 would be 0 rows; the maximum raises that to one.
    g.setMaxRows(std::max(k + 1, 1));
    return k;
}

int faSameignSumra(SpreadGrid& g, const QString& lnr, const QString& mnr, QString* skiptiregla)
{
    hreinsaOgSverta(g);
    // Emptied before the request, so neither a refusal nor an empty reply leaves the rule of an
    // earlier part behind. A null pointer means the caller does not want it.
    if (skiptiregla)
        skiptiregla->clear();
    const int k = lima(g, lnr, mnr,
                       {.beidni = LesaSameignSumra,
                        .lesStaerd = SumirLesStaerd,
                        .snyrta = true,
                        .eftir = [&g, skiptiregla](int rod, const core::ReplyRow& lina) {
                            laesaSellu(g, sRymi, rod);
                            // The line is split again at its TABs to reach single cells. The ninth
                            // lies beyond the seven columns of SumirDalkar, so it is taken from
                            // the reply and not from the grid.
                            const core::ReplyRow reitir(lina.line(), u'\t');
                            g.setCol(-1);
                            g.setForeColor(reitir.text(SumirLitur) == QLatin1String("0") ? Rautt : Qt::black);
                            if (rod == 1 && skiptiregla)
                                *skiptiregla = reitir.text(sSkiptiregla);
                        }});
    if (k >= 0)
        g.setMaxRows(k + 1);
    return k;
}

int faEignarhluta(SpreadGrid& g, const QString& lnr, const QString& mnr,
                  const std::function<void(int rod, const core::ReplyRow& lina)>& eftir)
{
    hreinsaOgSverta(g);
    const int k =
        lima(g, lnr, mnr, {.beidni = SaekjaEignarhlutaMhl, .lesStaerd = EignirLesStaerd, .eftir = eftir});
    // No empty row is added here, so an empty reply leaves a grid without rows.
    if (k >= 0)
        g.setMaxRows(k);
    return k;
}

int faSamantekt(SpreadGrid& g, const QString& lnr, const QString& mnr, const QString& tegund)
{
    core::SetjaSkilabod(QStringLiteral("Hreinsa til."));
    grid::HreinsaToflu(&g);
    // Five reply rows fill grid rows 2 to 6 and the result is 5: the empty row 1 is not counted.
    return lima(
        g, lnr, mnr,
        {.beidni = SaekjaSamantekt, .lesStaerd = SamantektLesStaerd, .fyrstaLina = SamantektFyrstaLina},
        tegund);
}

QString athugasemdEyding(const QString& lnr, const QString& mnr, const QString& lina)
{
    // The key and the line number go into the statement without quotes, hence the digit tests; the
    // part number goes between quotes, so it may not hold one. "1234", "01" and " 3 " end in
    // "landnr = 1234 and mhlnr = '01' and lina = 3". A remark never stored has an empty line
    // number and gives an empty text, which the caller takes as nothing to delete.
    const QString nr = lina.trimmed();
    if (lnr.isEmpty() || !grid::allDigits(lnr) || nr.isEmpty() || !grid::allDigits(nr) || mnr.contains(u'\''))
        return {};
    return QStringLiteral("Delete from einath ") + QStringLiteral(" Where landnr = ") + lnr +
           QStringLiteral(" and mhlnr = ") + u'\'' + mnr + u'\'' + QStringLiteral(" and lina = ") + nr;
}

} // namespace regtable
