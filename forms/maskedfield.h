#pragma once

class QLineEdit;
class QString;
class QWidget;

namespace forms {

// A text field of a form with an input mask (blanks where nothing is
// typed): the cursor kept within what was typed, a refused key beeped.
QLineEdit* maskedField(QWidget* parent, const QString& name, const QString& mask);

// Keeps a click into a masked field from leaving the cursor past what was
// typed: a click beyond the first unfilled position puts the cursor there,
// so the characters typed next are not lost behind the mask's blanks.
// Call it once the field's mask is set; the mask may change later.
void keepCursorInMask(QLineEdit* field);

// A date field of text (masked or plain): a click that leaves the cursor
// in it and then a typed character begin a new date, typed in the field's
// form from its first place; nothing of the date it showed stays under the
// typed one. The arrow keys, Home, End and a selection keep the field's own
// editing.
void newDateAfterClick(QLineEdit* field);

// The first unfilled position of a masked field, or its length when every
// position is filled.
int firstBlankPosition(const QLineEdit* field);

} // namespace forms
