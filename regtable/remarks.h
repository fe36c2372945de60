#pragma once

#include "regtable/rowrulesfwd.h"

#include <QString>

// The remarks of a registration table ("A&thugasemdir"): one free-text
// remark a row, kept on the server under a line number (the hidden column
// 2). A changed remark is stored as soon as its cell is left (request 617);
// Alt+D deletes the active remark on the server.
namespace regtable {

// Stores one remark, `faersla` being "<line>;<remark>;": 0 stored ("Færsla
// uppfærð"), -1 refused (the server's error shown).
int skraAth(const QString& faersla, const QString& lnr, const QString& mnr);

// The line number a remark of row `rod` is stored under: its own when it
// has one, else the row number, unless another row carries that, then one
// above the highest line in the grid.
QString athugasemdarLina(const grid::SpreadGrid& sprAth, int rod);

// Gives the remarks grid of the window its row rules.
ReinarRadir* athugasemdaReglur(frmNyRein& w, grid::SpreadGrid& sprAth);

} // namespace regtable
