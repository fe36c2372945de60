#pragma once

#include <QString>
#include <QStringList>

namespace grid {
class PrinterObject;
}

// The user's hand-over list on paper and in a workbook: the lines of the
// window as they stand, sorted or not, then the number of hand-overs per
// class and kind with the total, and the names of the classes that occur.
namespace handover {

class frmAfhendingar;

// Prints the list on the current printer in landscape: a header on every
// page, one entry per line with its description wrapped, the counts and
// the legend. An empty list prints nothing. The first printer failure
// stops the printout with one error box.
void PrentaAfhendingarlista(frmAfhendingar& gluggi);

// The page header at the top of a fresh page, its column titles underlined.
// False when the printer failed.
bool PrentaSiduhaus(grid::PrinterObject& prentari, const frmAfhendingar& gluggi);

// The legend: the explanation of "*" and one line per class of the list
// ("STA" left out). False when the printer failed.
bool PrentaSkyringar(grid::PrinterObject& prentari, frmAfhendingar& gluggi);

// Splits a text into lines of at most `breidd` characters that end at a
// word; a line break counts as a blank, and a word longer than a line is
// cut at the width.
QStringList SkiptaILinur(QString texti, int breidd);

// Writes the list into a new workbook, sheets "Listi" and "Samtölur
// notanda", saved in the download folder as "<caption>.xlsx" and opened.
// An empty list makes no workbook. The first failure stops the export with
// one error box.
void AfhendingarExcel(frmAfhendingar& gluggi);

} // namespace handover
