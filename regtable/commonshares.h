#pragma once

#include "regtable/rowrulesfwd.h"

#include <QString>

// The shares of the spaces in parts shared by some ("Same&ign sumra"): a
// row ties an owning space to a common part, with the part's split rule and
// the space's share. A row is stored as the user leaves it (request 615); a
// stored row keeps its owning space. "&Sk&ipta" has the server split the
// common part of the active row by the rule chosen beside the grid
// (frmNyRein::skiptaSameign).
namespace regtable {

// Stores one row, `faersla` being the part number and the cells of columns
// 2 to 7 as fields: the server's status when it is 0 or 99 (both stored,
// "Færsla uppfærð"), -1 for any other.
int skraTengi(const QString& faersla, const QString& lnr, const QString& mnr);

// Gives the shares grid of the window its row rules.
ReinarRadir* sameignarReglur(frmNyRein& w, grid::SpreadGrid& sprSumir);

} // namespace regtable
