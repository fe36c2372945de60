#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace forms {

// The system's message box, which a few places show instead of iMsgBox: the
// text, the program's title and one button "Í &lagi". Shown through
// execModal; `name` is its object name, for tests.
void systemMsgBox(const QString& text, const QString& name, QWidget* parent = nullptr);

// Gives a message box's standard buttons their Icelandic captions ("Í &lagi",
// "Hætta við", "&Já", "&Nei" and the rest). execModal does it for every box.
void icelandicButtons(QMessageBox& box);

} // namespace forms
