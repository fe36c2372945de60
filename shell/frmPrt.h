#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>

#include "grid/printerchoice.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;

namespace shell {

// --- The printer setup window ------------------------------------------------------

// Printer setup: chooses the current printer and the proportional and
// fixed-pitch fonts of printouts (gPrentari, gPropfont, gFixfont), and with
// "Festa val" stores them as the user's defaults. Made per use and shown with
// forms::execModal; it has no cancel button, its close box keeps the settings.
// Esc is its cancel: it closes the window and ends the printer choice.
class frmPrt : public QDialog {
    Q_OBJECT
public:
    explicit frmPrt(QWidget* parent = nullptr);

    QListWidget* List1;     // installed printers
    QLabel* lblEnginnPrentari; // shown when none is installed
    QLineEdit* Text1;       // the chosen printer's name
    QComboBox* cmbPropFont; // "Prop. fontur"
    QComboBox* cmbFixFont;  // "Fix. fontur"
    QCheckBox* chkDefault;  // "Festa val"
    QPushButton* Command1;  // "Staðfesta"

    // Whether the window last shown was left with Esc.
    static bool haettMedEsc() { return s_haettMedEsc; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    static inline bool s_haettMedEsc = false;
    void buildLayout();
    void fyllaLetur();
    void List1Click();
    void Command1Click();
};

} // namespace shell
