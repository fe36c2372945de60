#pragma once

#include "grid/gridcolumns.h"

#include <QStringList>

// The grids of a valuation part's registration table, described once for
// the editable table and its register copy.
namespace regtable {

// Ownership parts ("&Eignarhlutar").
enum { eMatsnr = 1, eMhl, eEign, eHeitisnr, eHeiti, eNotkun, eEignirDalkar = 15 };
extern const grid::GridColumn EignirDalkar[eEignirDalkar];

// Spaces ("S&tærðir") and the summary ("S&amantekt"): the same 18 columns.
enum { eiLokun = 1, eiRymi, eiNotkun, eiFlokkun, eiEign };
constexpr int EiningarDalkar = 18;
extern const grid::GridColumn EiningaDalkar[EiningarDalkar];

// Shares in parts shared by some ("Same&ign sumra").
enum { sMhlnr = 1, sRymi, sSameign = 4, sSkiptiregla = 6, sSumirDalkar = 7 };
extern const grid::GridColumn SumirDalkar[sSumirDalkar];

// Floors ("&Hæðir").
enum { hHaed = 1, hHeiti, hHaedDalkar = 4 };
extern const grid::GridColumn HaedDalkar[hHaedDalkar];

// Space descriptions ("L&ýsing" of the spaces).
enum { rRymi = 1, rNotkun, rMstig = 4, rMstigDags, rBstig, rBstigDags, rRlysDalkar = 18 };
extern const grid::GridColumn RlysDalkar[rRlysDalkar];

// Remarks ("A&thugasemdir"): the text and its line number on the server.
enum { aTexti = 1, aLina = 2, aAthDalkar = 2 };
extern const grid::GridColumn AthDalkar[aAthDalkar];

// The overview beside the structure sizes.
constexpr int YfirlitDalkar = 6;
extern const grid::GridColumn YfirlitsDalkar[YfirlitDalkar];

// Structure sizes ("Mann&virki"), with two-level headers.
constexpr int MannvirkiDalkar = 18;
extern const grid::GridColumn MannvirkisDalkar[MannvirkiDalkar];

// The designed row counts.
constexpr int HannadarRadir = 500;
constexpr int HannadarRlysRadir = 200;
constexpr int MannvirkiRadir = 2;

} // namespace regtable
