#pragma once

#include "regtable/rowrulesfwd.h"

#include <QString>

// The floors of a registration table ("&Hæðir"): row 1 is the valuation part
// itself, without a floor number; each further row one floor. A row is
// stored as the user leaves it (request 613); a stored floor keeps its
// number (the cell is locked). Alt+D deletes the active row on the server.
namespace regtable {

// Stores one floor row: "<key>;<part>;" & the record & "<registrant>;".
// 0 stored ("Færsla uppfærð"), -1 refused (the server's error shown).
int skraHaed(const QString& faersla, const QString& lnr, const QString& mnr);

// Gives the floors grid of the window its row rules.
ReinarRadir* haedaReglur(frmNyRein& w, grid::SpreadGrid& sprHaed);

} // namespace regtable
