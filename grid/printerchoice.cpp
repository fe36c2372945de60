/*
 * Keeps the chosen printer as a name in one global, checked against the installed list both when
 * it is chosen and when a printer object is pointed at it, since the list can change in between.
 */
#include "grid/printerchoice.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace grid {

QString gVirkurPrentari;

namespace {

std::optional<QStringList>& testPrinters()
{
    static std::optional<QStringList> names;
    return names;
}

} // namespace


QStringList uppsettirPrentarar()
{
    if (testPrinters())
        return *testPrinters();
    return QPrinterInfo::availablePrinterNames();
}

QString virkurPrentari()
{
    if (!gVirkurPrentari.isEmpty())
        return gVirkurPrentari;
    // With a test list in place the system's default is not asked for, so the answer does not
    // depend on the machine.
    if (testPrinters())
        return QString();
    return QPrinterInfo::defaultPrinterName();
}

bool veljaPrentara(const QString& nafn)
{
    if (nafn.isEmpty() || !uppsettirPrentarar().contains(nafn))
        return false;
    gVirkurPrentari = nafn;
    return true;
}

void beinaAPrentara(QPrinter& printer)
{
    if (!gVirkurPrentari.isEmpty() && uppsettirPrentarar().contains(gVirkurPrentari))
        printer.setPrinterName(gVirkurPrentari);
}

void setInstalledPrintersForTests(std::optional<QStringList> names)
{
    testPrinters() = std::move(names);
}

void resetPrinterState()
{
    gVirkurPrentari.clear();
}

} // namespace grid
