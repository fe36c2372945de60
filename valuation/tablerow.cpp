/*
 * Turns a grid row into the tab-separated fields of a save request, and builds and sends the
 * delete statement for rows of a registration table. Both put free text into a format with
 * separators of its own, but they treat it differently: a cell is altered until it fits its field,
 * while a delete value that does not fit stops the call before anything is sent. Nothing is kept
 * between calls.
 */
#include "valuation/tablerow.h"

#include "core/request.h"
#include "core/rowrequest.h"
#include "core/textroutines.h"
#include "grid/spreadgrid.h"
#include "valuation/requests.h"

#include <algorithm>

namespace valuation {

QString rowStoreText(const grid::SpreadGrid& grid, int row, int fjoldi, RowCells form)
{
    // With column 1 as the start, fjoldi serves both as the last column and as the number of
    // fields.
    return rowStoreText(grid, row, 1, fjoldi, form);
}

QString rowStoreText(const grid::SpreadGrid& grid, int row, int fyrsti, int sidasti, RowCells form)
{
    QString lina;
    for (int col = fyrsti; col <= sidasti; ++col) {
        if (col > fyrsti)
            lina += u'\t';
        // A ";" typed into a cell would otherwise end its field early and
        // shift every field after it; a tab or line break in a text from the
        // server would add a field or cut the row.
        const qsizetype start = lina.size();
        lina += core::SkiptaUtSemikommum(form == RowCells::Values ? grid.cellValue(row, col)
                                                                  : grid.cellText(row, col));
        // The scan begins at this cell's own text, so the tabs already placed between cells
        // survive. A CR LF inside a cell becomes two spaces.
        for (qsizetype i = start; i < lina.size(); ++i)
            if (lina[i] == u'\t' || lina[i] == u'\r' || lina[i] == u'\n')
                lina[i] = u' ';
    }
    lina += u'\r';
    // Columns 2 to 4 give three cells, two tabs and the closing CR, with a count of 4 - 2 + 1 = 3.
    // An empty cell still keeps its tab, so later fields hold their places.
    return core::TaflaILinu(lina, sidasti - fyrsti + 1);
}

int EydaUrSkraningartoflu(const QString& tafla, const QString& landnr, const QString& mhlnr,
                          const std::optional<QString>& haed, const std::optional<QString>& ein,
                          const std::optional<QString>& thridja)
{
    // The number goes into the statement unquoted, so only digits pass. all_of is true for an
    // empty text, hence the separate test.
    const bool tolur = !landnr.isEmpty() && std::all_of(landnr.begin(), landnr.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    // A quote would end the value early; a ";" or line break would end the
    // request's text.
    const auto breytir = [](const QString& v) {
        return std::any_of(v.begin(), v.end(),
                           [](QChar c) { return c == u'\'' || c == u';' || c == u'\n' || c == u'\r'; });
    };
    const auto medSkilum = [&](const std::optional<QString>& v) { return v && breytir(*v); };
    if (!tolur || breytir(mhlnr) || medSkilum(haed) || medSkilum(ein) || medSkilum(thridja))
        return -1;
    const auto gildi = [](const QString& v) { return u'\'' + v + u'\''; };
    QString skipun = QStringLiteral("Delete from ") + tafla + QStringLiteral(" Where landnr = ") + landnr +
                     QStringLiteral(" and mhlnr = ") + gildi(mhlnr);
    // A value left out drops its clause and so widens the delete, whereas an empty text that is
    // given still narrows it, to haed = ''.
    if (haed)
        skipun += QStringLiteral(" and haed = ") + gildi(*haed);
    if (ein)
        skipun += QStringLiteral(" and ein = ") + gildi(*ein);
    if (thridja)
        skipun += (tafla.endsWith(QLatin1String("brein")) ? QStringLiteral(" and flokkun = ")
                                                          : QStringLiteral(" and eign = ")) +
                  gildi(*thridja);
    return core::KallaABeidniAnVillu(FramkvaemaSql, skipun);
}

QString FjarlaegjaTexta(const QString& texti, const QString& stafur)
{
    if (stafur.isEmpty())
        return texti;
    QString t = texti;
    t.remove(stafur, Qt::CaseSensitive);
    return t;
}

} // namespace valuation
