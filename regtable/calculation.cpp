#include "regtable/calculation.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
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

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace regtable {

namespace {

constexpr int SidaEignir = 5;

// The main window's database panel looks busy for the guard's lifetime and
// shows the same caption after.
class UpptekinnGrunnur {
public:
    UpptekinnGrunnur()
    {
        QWidget* mat = core::mainWindowLink().mainWidget();
        m_pan = mat ? mat->findChild<QLabel*>(QStringLiteral("panBas")) : nullptr;
        if (!m_pan)
            return;
        m_texti = m_pan->text();
        m_skuggi = m_pan->frameShadow();
        m_fylla = m_pan->autoFillBackground();
        m_bakgrunnur = m_pan->backgroundRole();
        m_letur = m_pan->foregroundRole();
        m_pan->setFrameShadow(QFrame::Sunken);
        m_pan->setBackgroundRole(QPalette::Highlight);
        m_pan->setForegroundRole(QPalette::HighlightedText);
        m_pan->setAutoFillBackground(true);
        m_pan->repaint();
    }
    ~UpptekinnGrunnur()
    {
        if (!m_pan)
            return;
        m_pan->setFrameShadow(m_skuggi);
        m_pan->setBackgroundRole(m_bakgrunnur);
        m_pan->setForegroundRole(m_letur);
        m_pan->setAutoFillBackground(m_fylla);
        m_pan->setText(m_texti);
    }
    UpptekinnGrunnur(const UpptekinnGrunnur&) = delete;
    UpptekinnGrunnur& operator=(const UpptekinnGrunnur&) = delete;

private:
    QPointer<QLabel> m_pan;
    QString m_texti;
    QFrame::Shadow m_skuggi = QFrame::Plain;
    bool m_fylla = false;
    QPalette::ColorRole m_bakgrunnur = QPalette::Window;
    QPalette::ColorRole m_letur = QPalette::WindowText;
};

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
    const UpptekinnGrunnur upptekinn;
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
