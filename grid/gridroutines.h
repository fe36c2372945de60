#pragma once

#include <QString>

#include <optional>

class QDateTime;
class QWidget;

// The grid routines several windows share: header format, lock, clear, combo
// choice, row colour and the printing of the grid that has the focus.
namespace grid {

class SpreadGrid;

// Formats and fills the header cell of one column: static text, shaded,
// wrapped, centred vertically, the column's width (character units) and,
// when given, the horizontal alignment (SpreadGrid::TypeHAlign...).
void SnidaReiti(SpreadGrid* grid, const QString& texti, int dalkur, int breidd,
                std::optional<int> jofnun = std::nullopt);
// Locks or unlocks every cell (rows 1..MaxRows, columns 1..MaxCols).
void LaesaToflu(SpreadGrid* grid, bool laest);
// Clears the contents of every cell; MaxRows, MaxCols and formats stay.
void HreinsaToflu(SpreadGrid* grid);
// Chooses item `nr` (from 0) of the combo cell at (dalkur, lina).
void SetjaComboSellu(SpreadGrid* grid, int dalkur, int lina, int nr);
// The first of the items that begins with the text (exactly, with case);
// -1 when none does. An empty text finds the first item.
int FyrstaAtridi(const QStringList& atridi, QStringView texti);
// Makes (col, row) the current cell and chooses the first item of its list
// that begins with the text (exactly, with case); an empty text chooses the
// first item, and a text no item begins with leaves the cell with no choice.
void FinnaIComboSellu(SpreadGrid* grid, int row, int col, const QString& texti);
// Pastes a TAB-separated row of values into row `lina`, from column 1 on.
void LimaILinu(SpreadGrid& grid, int lina, const QString& texti);
// Sets the text colour (palette 0-15) of a whole row: its columns 1 to
// `sidastiDalkur`, every column when it is -1.
void LitaReiti(SpreadGrid* grid, int lina, int litur, int sidastiDalkur = -1);
// Prints the grid that has the focus in the main window's active child
// window, with the program's page header (window caption, date, user) and
// page numbers: the selected block, or after a question all rows with data.
void PrentaToflu(QWidget* adalgluggi, const QString& notandanafn);

// The page header of PrentaToflu in the grid's print codes: the program's
// line, then the caption centred in bold with the time and user at the right.
QString gridPrintHeader(const QString& caption, const QString& userName, const QDateTime& when);

} // namespace grid
