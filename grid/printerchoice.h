#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;

// The printer the program's printouts go to, chosen in the printer setup.
namespace grid {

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

} // namespace grid
