#pragma once

#include <QString>

#include <optional>

namespace grid {
class SpreadGrid;
}

// The row record of the editable grids: one row copied out of a grid as the
// fields of its save request; the delete statement of a registration table's
// rows; removing a character from a text.
namespace valuation {

// Which form of a cell a row record takes.
enum class RowCells { Values, ShownTexts };

// The row record of columns 1 to `fjoldi` of a grid row: each cell made safe
// for a ";"-ended field (core::SkiptaUtSemikommum), the cells joined by tabs
// and ended as a block copy ends them, through core::TaflaILinu.
QString rowStoreText(const grid::SpreadGrid& grid, int row, int fjoldi, RowCells form = RowCells::Values);
// The same of columns `fyrsti` to `sidasti` (their count of fields).
QString rowStoreText(const grid::SpreadGrid& grid, int row, int fyrsti, int sidasti, RowCells form);

// Deletes the rows of one valuation part in a registration table (request
// 611 with the statement as its text): "Delete from <tafla> Where landnr =
// <landnr> and mhlnr = '<mhlnr>'", then for each value given its clause:
// haed, ein, and the third on "flokkun" for a table ending in "brein", on
// "eign" for any other. Returns the sender's result (0 done). Sends nothing
// and returns -1 for a land number that is not all digits or a value holding
// a quote, a ";" or a line break, which would change the statement.
int EydaUrSkraningartoflu(const QString& tafla, const QString& landnr, const QString& mhlnr,
                          const std::optional<QString>& haed = std::nullopt,
                          const std::optional<QString>& ein = std::nullopt,
                          const std::optional<QString>& thridja = std::nullopt);

// The text without any occurrence of the character `stafur` (compared with
// case); an empty `stafur` leaves the text as it is.
QString FjarlaegjaTexta(const QString& texti, const QString& stafur);

} // namespace valuation
