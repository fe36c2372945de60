#pragma once

// The printer choice of the printouts drawn straight on the printer; they
// draw with grid::PrinterObject.
namespace reports {

// The printer choice of a printout: with no printer set up ("unknown" when
// the settings lack one) the user is asked "Stilla á prentara" and may open
// the printer setup; then the set-up printer becomes the current printer
// when it is installed. False, with "Listi ekki prentaður" in the status
// panel, when no printer is set up. With no printer installed at all, a
// printout that may go to a file offers a PDF file in place of the setup.
bool veljaPrentaraTilPrentunar(bool skjalLeyft = true);

} // namespace reports
