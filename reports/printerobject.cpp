#include "reports/printerobject.h"

#include "core/errortexts.h"
#include "core/runmodes.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/openers.h"
#include "grid/gridprint.h"
#include "grid/printerobject.h"

namespace reports {

bool veljaPrentaraTilPrentunar(bool skjalLeyft)
{
    // Without a printer there is none to set up: the printout may go to a
    // PDF file, which the user is offered.
    if (skjalLeyft && grid::PrinterObject::port() == QLatin1String("FILE:") &&
        grid::gridPrintFile().isEmpty()) {
        if (grid::offerPdfWithoutPrinter())
            return true;
        core::SetjaSkilabod(QStringLiteral("Listi ekki prentaður"));
        return false;
    }
    const QString prentari = core::gPrentari.trimmed();
    if (prentari.isEmpty() || prentari.startsWith(QStringLiteral("un"))) {
        if (forms::iMsgBox(QStringLiteral("Stilla á prentara"), forms::vbYesNo + forms::vbQuestion) ==
            forms::vbYes)
            forms::open(forms::keys::frmPrt);
    }
    if (core::gPrentari.trimmed().isEmpty()) {
        core::SetjaSkilabod(QStringLiteral("Listi ekki prentaður"));
        return false;
    }
    grid::PrinterObject::setCurrent(core::gPrentari);
    return true;
}

} // namespace reports
