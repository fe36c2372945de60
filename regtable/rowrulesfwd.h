#pragma once

// The classes every page of the registration-table editor names when it
// gives a grid its row rules: the grid, the editor window and the rules.
namespace grid {
class SpreadGrid;
}

namespace regtable {
class frmNyRein;
class ReinarRadir;
} // namespace regtable
