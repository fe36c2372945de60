#pragma once

#include <QFont>
#include <QList>
#include <QString>

#include <array>
#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QPainter;

// Printing a grid: one drawing routine for any paged device (the printer, a
// PDF file, the print preview), the page header and footer in the grid's
// print codes, and the choice between the printer and a PDF file.
namespace grid {

class SpreadGrid;

// The cells a printout holds: rows row..row2 and columns col..col2, from 1.
// An empty range prints the headers only.
struct GridPrintBlock {
    int row = 1;
    int col = 1;
    int row2 = 0;
    int col2 = 0;
};

// --- Where printouts go ------------------------------------------------------

// With a file set, every grid printout goes to that PDF file (tests set it).
// Without one, printouts go to the default printer, or to a new PDF file in
// the user's download folder when no printer is installed.
void setGridPrintFile(const QString& pdfPath);
QString gridPrintFile();
bool printerInstalled();
// Asked before a printout: with no printer installed the user is told so
// and offered a PDF file in the download folder. True when the printout
// goes on (a printer, a file set, or the offer taken).
bool offerPdfWithoutPrinter();
// What names a file a printout was written to: "Ath skjalið var vistað sem "
// and its path.
QString savedPrintText(const QString& file);
// A new file name for a printout without a printer: in the user's download
// folder, named after the time of printing.
QString defaultGridPrintFile();
// The file the last printout went to; empty when it went to a printer.
QString lastGridPrintFile();
// Points a printout (grid or list) at where it goes: the file set above,
// else the printer chosen in the printer setup, else a new PDF file when no
// printer is installed. Returns the file it writes; empty for a printer.
QString choosePrintDestination(QPrinter& printer);
// Records where a finished printout went, for lastGridPrintFile(); a file
// written because no printer is installed is named to the user in a box.
void notePrintDone(const QString& file);

// --- Page header and footer ------------------------------------------------------

// The print codes: "/n" new line; "/fn" and "/fz" followed by a font name
// or a point size in double quotes; "/fb1" "/fb0" bold, "/fi1" "/fi0"
// italic, "/fu1" "/fu0" underline on and off; "/l", "/c" and "/r" put what
// follows on the line at the left, the centre or the right; "/p" is the
// page number. Everything else is printed as it stands.
struct PrintRun {
    QString text;
    QFont font;
};
struct PrintLine {
    std::array<QList<PrintRun>, 3> zones; // left, centre, right
    QFont font;                           // the font in effect at the line's end
};
QList<PrintLine> parsePrintCodes(const QString& codes, int page, const QFont& startFont);

// --- Drawing -------------------------------------------------------------------------

// Called before each page with its number (from 1) and the page count;
// false stops the printout.
using PrintProgress = std::function<bool(int page, int pageCount)>;

// Draws the block of the grid page by page on a device the painter is
// active on: the grid's page header and footer, left margin, border, grid
// lines and header shading as its print properties say, the column headers
// on every page. Each column is as wide as its widest text while the page
// has room; past that a text of words loses its end and shows "…", while
// numbers, dates and keys keep their room and the grid is scaled down to
// the page for them. Hidden rows and columns are left out. Returns the
// number of pages drawn.
int paintGrid(const SpreadGrid& grid, const GridPrintBlock& block, QPagedPaintDevice& device,
              QPainter& painter, const PrintProgress& progress = {});

// The grid's print action: prints the block on the printer or into the PDF
// file, with a progress box that shows the grid's PrintAbortMsg and can
// cancel. False, with the reason, when the printout could not be made.
bool printGrid(const SpreadGrid& grid, const GridPrintBlock& block, QString* error = nullptr);

} // namespace grid
