#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;

namespace shell {

// --- The program's current printer ---------------------------------------------

// The printer the program's printouts go to, by name; empty until one is
// chosen, which means the system's default printer.
extern QString gVirkurPrentari;

// The installed printers, in the order the system lists them; often none.
QStringList uppsettirPrentarar();
// The name of the current printer: the chosen one, else the system's default
// (empty when no printer is installed).
QString virkurPrentari();
// Makes the installed printer of that name the current printer; false (and
// nothing changes) when no installed printer has the name.
bool veljaPrentara(const QString& nafn);
// Points a printer object at the current printer. A chosen printer that has
// been removed since leaves the printer as it was (the system's default).
void beinaAPrentara(QPrinter& printer);

// Tests: the printers to list in place of the system's; nullopt restores them.
void setInstalledPrintersForTests(std::optional<QStringList> names);
// Back to the start-up values (tests).
void resetPrinterState();

// --- The printer setup window ------------------------------------------------------

// Printer setup: chooses the current printer and the proportional and
// fixed-pitch fonts of printouts (gPrentari, gPropfont, gFixfont), and with
// "Festa val" stores them as the user's defaults. Made per use and shown with
// core::execModal; it has no cancel button, its close box keeps the settings.
class frmPrt : public QDialog {
    Q_OBJECT
public:
    explicit frmPrt(QWidget* parent = nullptr);

    QListWidget* List1;     // installed printers
    QLineEdit* Text1;       // the chosen printer's name
    QComboBox* cmbPropFont; // "Prop. fontur"
    QComboBox* cmbFixFont;  // "Fix. fontur"
    QCheckBox* chkDefault;  // "Festa val"
    QPushButton* Command1;  // "Staðfesta"

private:
    void buildLayout();
    void fyllaLetur();
    void List1Click();
    void Command1Click();
};

} // namespace shell
