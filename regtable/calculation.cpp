#include "regtable/calculation.h"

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

namespace {

constexpr int SidaEignir = 5;

} // namespace

void Command3Click(frmNyRein& w)
{
    // The calculation stores ownership parts: in the user's working database
    // only, never in the register copy the connection may still be in.
    if (core::gSkrifheimild == 0)
        return;
    if (!w.skipta(1, Skipti::EfAnnar))
        return;
    w.tabLysing->setCurrentIndex(SidaEignir);
    Reikna(w);
    if (w.sprEignir->MaxRows() >= 1)
        w.sprEignir->SetActiveCell(eMatsnr, 1);
    w.eignarhlutar->butMatsnrRegla(1);
    // A command whose window is not there yet stays disabled.
    w.butSkoda->setEnabled(core::gbUthlMatsnr && forms::hasOpener(forms::keys::frmNyRein_butSkoda));
    w.butUppgj->setEnabled(core::gbUthlMatsnr && forms::hasOpener(forms::keys::frmNyRein_butUppgj));
}

void Reikna(frmNyRein& w)
{
    core::SetjaSkilabod(QStringLiteral("Er að reikna"));
    const core::BusyDatabasePanel upptekinn;
    core::SetjaSkilabod(QStringLiteral("Reikna einingar."));
    if (Einingar(w) != 0) {
        core::SetjaSkilabod(QStringLiteral("Tókst ekki að reikna einingar"));
        return;
    }
    if (Samantekt(w) != 0) {
        core::SetjaSkilabod(QStringLiteral("Vantar byggingar- eða hæðarfærslur"));
        return;
    }
    if (Eignir(w) != 0) {
        core::SetjaSkilabod(QStringLiteral("Tókst ekki að mynda eignir"));
        return;
    }
    // A refused reload has been told by the request sender; the run is over all the same.
    records::SaekjaEiningar(*w.sprEiningar[0], w.lykill(), w.mhlnr());
    core::SetjaSkilabod(QStringLiteral("Reikningi lokið"));
}

int Einingar(frmNyRein& w)
{
    return core::KallaABeidni(ReiknaEiningar, core::argText({w.lykill(), w.mhlnr()}), 0);
}

int Samantekt(frmNyRein& w)
{
    return faSamantekt(*w.sprEiningar[1], w.lykill(), w.mhlnr(), QString()) < 0 ? -1 : 0;
}

int Eignir(frmNyRein& w)
{
    core::SetjaSkilabod(QStringLiteral("Mynda eignir."));
    Eignarhlutar& e = *w.eignarhlutar;
    const int stada = e.myndaEignir(w.lykill(), w.mhlnr());
    // Parts without a number wait for one. A stored part the merge put into
    // the last row is stored again as well.
    grid::SpreadGrid& g = *w.sprEignir;
    for (int row = 1; row <= g.MaxRows(); ++row)
        if (!g.GetText(eMatsnr, row).trimmed().isEmpty())
            w.skraEiningar(SkraEignarhluta, e.faersla(row), w.lykill(), w.mhlnr());
    return stada;
}

} // namespace regtable
