#include "core/errortexts.h"
#include "core/mainpanels.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "grid/spreadgrid.h"
#include "records/unitsgrid.h"
#include "regtable/frmNyRein.h"
#include "regtable/ownershipparts.h"
#include "regtable/pageloaders.h"
#include "regtable/regtablecolumns.h"
#include "regtable/regtablelayout.h"
#include "regtable/requests.h"

#include <QPushButton>
#include <QTabWidget>

namespace regtable {

void frmNyRein::Command3Click()
{
    // The calculation stores ownership parts: in the user's working database
    // only, never in the register copy the connection may still be in.
    if (core::gSkrifheimild == 0)
        return;
    if (!skipta(1, Skipti::EfAnnar))
        return;
    tabLysing->setCurrentIndex(SidaEignir);
    Reikna();
    if (sprEignir->MaxRows() >= 1)
        sprEignir->SetActiveCell(eMatsnr, 1);
    eignarhlutar->butMatsnrRegla(1);
    // A command whose window is not there yet stays disabled.
    butSkoda->setEnabled(core::gbUthlMatsnr && forms::hasOpener(forms::keys::frmNyRein_butSkoda));
    butUppgj->setEnabled(core::gbUthlMatsnr && forms::hasOpener(forms::keys::frmNyRein_butUppgj));
}

void frmNyRein::Reikna()
{
    core::SetjaSkilabod(QStringLiteral("Er að reikna"));
    const core::BusyDatabasePanel upptekinn;
    core::SetjaSkilabod(QStringLiteral("Reikna einingar."));
    if (Einingar() != 0) {
        core::SetjaSkilabod(QStringLiteral("Tókst ekki að reikna einingar"));
        return;
    }
    if (Samantekt() != 0) {
        core::SetjaSkilabod(QStringLiteral("Vantar byggingar- eða hæðarfærslur"));
        return;
    }
    if (Eignir() != 0) {
        core::SetjaSkilabod(QStringLiteral("Tókst ekki að mynda eignir"));
        return;
    }
    // A refused reload has been told by the request sender; the run is over all the same.
    records::SaekjaEiningar(*sprEiningar[0], lykill(), mhlnr());
    core::SetjaSkilabod(QStringLiteral("Reikningi lokið"));
}

int frmNyRein::Einingar()
{
    return core::KallaABeidni(ReiknaEiningar, core::argText({lykill(), mhlnr()}), 0);
}

int frmNyRein::Samantekt()
{
    return faSamantekt(*sprEiningar[1], lykill(), mhlnr(), QString()) < 0 ? -1 : 0;
}

int frmNyRein::Eignir()
{
    core::SetjaSkilabod(QStringLiteral("Mynda eignir."));
    Eignarhlutar& e = *eignarhlutar;
    const int stada = e.myndaEignir(lykill(), mhlnr());
    // Parts without a number wait for one. A stored part the merge put into
    // the last row is stored again as well.
    grid::SpreadGrid& g = *sprEignir;
    for (int row = 1; row <= g.MaxRows(); ++row)
        if (!g.GetText(eMatsnr, row).trimmed().isEmpty())
            skraEiningar(SkraEignarhluta, e.faersla(row), lykill(), mhlnr());
    return stada;
}

} // namespace regtable
