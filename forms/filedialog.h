#pragma once

class QFileDialog;

namespace forms {

// Shows a file dialog the program has set up (title, mode, filters) with
// Icelandic labels and buttons ("Leita í", "Skráarheiti", "Vista" or
// "Opna", "Hætta við"), modal through execModal. Returns its result.
int execFileDialog(QFileDialog& dialog);

} // namespace forms
