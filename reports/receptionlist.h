#pragma once

#include <QString>

namespace grid {
class PrinterObject;
}
namespace handover {
class frmAfhenda;
}

// The reception list of a hand-over, printed straight on the printer from
// the hand-over dialog: the parcel, the handed-over valuation parts and the
// remarks. A hand-over to a district commissioner (request 642) prints the
// commissioner's form with the agency's signature block.
namespace reports {

// The printable width and height of the page being printed, in twips; set
// by PrentaHaus at every page.
extern int gSidubreidd;
extern int gSiduhaed;

// Prints the reception list of the dialog for the request (642 the
// commissioner's form, any other the agency's). Always 0.
int PrentaMottokulista(handover::frmAfhenda& gluggi, int beidni);

// The page header (and the commissioner's footer) of the current page.
void PrentaHaus(grid::PrinterObject& prentari, const handover::frmAfhenda& gluggi, int beidni);

// Prints the text in the size with its top left corner at (x, y); x 1000
// centres it on the page, x 2000 ends it 800 twips left of the right edge.
// x receives the position used.
void PrentaTexta(grid::PrinterObject& prentari, const QString& texti, int staerd, int& x, int y);

// Prints a long text from (x, y) in lines 227 twips apart: a line ends at a
// line break or after the word that first reaches past the printable width
// less 2048 twips. A line that would fall past the rows' bottom limit
// begins a new page with its header and goes on at y 4082.
void PrentaTextaSkipt(grid::PrinterObject& prentari, const handover::frmAfhenda& gluggi, int beidni,
                      const QString& texti, int staerd, int x, int y);

// Back to the start-up values (tests): the page measures, and the printer
// object's test destination and last log.
void resetPrintoutState();

} // namespace reports
