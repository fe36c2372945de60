#pragma once

class QLineEdit;

namespace forms {

// Keeps a click into a masked field from leaving the cursor past what was
// typed: a click beyond the first unfilled position puts the cursor there,
// so the characters typed next are not lost behind the mask's blanks.
// Call it once the field's mask is set; the mask may change later.
void keepCursorInMask(QLineEdit* field);

// The first unfilled position of a masked field, or its length when every
// position is filled.
int firstBlankPosition(const QLineEdit* field);

} // namespace forms
