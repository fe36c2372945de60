#pragma once

#include <QString>

// Printing a list view as a plain fixed-pitch table: a title line with the
// page number, a date line, the column headers in bold under a rule, then
// one line per item; every page repeats the head. It goes where grid
// printouts go (core/gridprint.h).
namespace grid {

class ListView;
class PrinterObject;

// The text cut at its end, with "…" where it was cut, or filled up with
// blanks, to `width` twips with the printer's current font.
QString SnidaTexta(const PrinterObject& printer, QString texti, int width);

// Prints the whole list as one job under `titill`. A failure is shown as
// "Villa: <number> <description> Prenta <title>" and the job is abandoned.
void PrentaLista(const ListView& listi, const QString& titill);

// The failures of the print layer, each with its number.
enum class PrintFailure {
    NoPrinter = 1, // the job could not be started
    NewPage = 2,   // a page could not be begun
    EndJob = 3,    // the job could not be finished
};
QString printFailureText(PrintFailure failure);

} // namespace grid
