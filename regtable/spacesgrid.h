#pragma once

#include "regtable/rowrulesfwd.h"

// The spaces of a registration table ("S&tærðir"): a row a space, stored as
// the user leaves it (request 614 through the window's row store); Alt+D
// deletes the space and then its descriptions on the server.
namespace regtable {

// Gives the spaces grid of the window its row rules.
ReinarRadir* rymisReglur(frmNyRein& w, grid::SpreadGrid& sprEiningar);

} // namespace regtable
