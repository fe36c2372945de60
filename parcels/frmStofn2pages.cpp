// The parcel editor's work order: what the page change checks and sets up,
// and the buttons that go from page to page.
#include "parcels/frmStofn2.h"

#include "core/transactions.h"
#include "core/user.h"
#include "forms/msgbox.h"
#include "records/recordvars.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2landeign.h"

#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>

#include <utility>

namespace parcels {

namespace {

const QString EngarFleiri = QStringLiteral("Engar fleiri myndir í þessa átt!");

} // namespace

void frmStofn2::virkjaLandnr(int index, bool virkur)
{
    butLandnr[size_t(index)]->setEnabled(virkur);
}

void frmStofn2::faraAftur(int sida)
{
    const QScopedValueRollback<bool> aftur(m_sidaAftur, true);
    tabStofnhluti->setCurrentIndex(sida);
}

// The work order of a parcel: a land number before any other page, a stored
// address before leaving the address page, and no unsaved address change
// left behind there.
void frmStofn2::tabStofnhlutiClick(int sida)
{
    const int fyrri = std::exchange(m_sida, sida);
    if (sida < 0)
        return;
    // Going back from code only sets the page up: its checks passed on the
    // way in, and checking again could send the user back and forth.
    if (m_sidaAftur) {
        stillaSidu(sida);
        return;
    }
    const auto segja = [](const char* texti) { forms::iMsgBox(QString::fromUtf8(texti), forms::vbOKOnly); };
    const bool landnumer = record->erLandnr();
    const bool nyttHeiti = names->heitisnumer() == 0;
    if (!landnumer && fyrri == SidaLandeign) {
        segja("Vantar að úthluta landnúmeri");
        faraAftur(SidaLandeign);
        butLandnr[1]->setVisible(false);
        butLandnr[0]->setVisible(true);
        return;
    }
    if (fyrri != SidaHeiti) {
        stillaSidu(sida);
        return;
    }
    if (landnumer && nyttHeiti && HeinumLodar.isEmpty()) {
        segja("Vantar að úthluta heitisnúmeri");
        faraAftur(SidaHeiti);
        if (core::gSkrifheimild == 0)
            return;
        butLandnr[1]->setVisible(true);
        butLandnr[0]->setVisible(false);
        return;
    }
    const char* obreytt = nullptr;
    if (landnumer && nyttHeiti)
        obreytt = "Nýtt staðfang hefur ekki verið vistað";
    else if (!BuidAdVista && names->heinum().trimmed() != HeinumLodar)
        obreytt = "Ekki búið að vista breytingar á staðfangi";
    if (obreytt) {
        segja(obreytt);
        faraAftur(SidaHeiti);
        names->beinaAdVistun();
        return;
    }
    stillaSidu(sida);
}

void frmStofn2::stillaSidu(int sida)
{
    const bool skrif = core::gSkrifheimild != 0;
    switch (sida) {
    case SidaLandeign:
        butLandnr[0]->setVisible(!record->erLandnr() && skrif);
        if (skrif) {
            butLandnr[1]->setVisible(false);
            virkjaLandnr(2, false);
        }
        butFyrri->setEnabled(false);
        break;
    case SidaHeiti: {
        // A new parcel whose address is not stored yet: "Úthluta(1)" stores it.
        const bool oskrad = names->heitisnumer() == 0 && HeinumLodar.isEmpty() && skrif;
        butLandnr[1]->setVisible(oskrad);
        names->stillaSidu(oskrad, skrif && !m_laest);
        butLandnr[0]->setVisible(false);
        if (skrif)
            virkjaLandnr(2, false);
        butFyrri->setEnabled(true);
        butNext->setEnabled(true);
        break;
    }
    default:
        stillaEigendasidu();
        break;
    }
}

void frmStofn2::stillaEigendasidu()
{
    const QString key = landnr();
    owners->lesa(key);
    records::gFaerslaBreytt = 0;
    butLandnr[0]->setVisible(false);
    butLandnr[1]->setVisible(false);
    if (core::gSkrifheimild != 0)
        virkjaLandnr(2, true);
    owners->stilla(key, record->erJord());
    butNext->setEnabled(false);
    butFyrri->setEnabled(true);
}

void frmStofn2::butNextClick()
{
    switch (tabStofnhluti->currentIndex()) {
    case SidaLandeign:
        if (core::gSkrifheimild != 0)
            butLandnr[1]->setVisible(true);
        butLandnr[0]->setVisible(false);
        tabStofnhluti->setCurrentIndex(SidaHeiti);
        break;
    case SidaHeiti:
        tabStofnhluti->setCurrentIndex(SidaEigendur);
        break;
    default:
        forms::iMsgBox(EngarFleiri, forms::vbOKOnly);
        butNext->setEnabled(false);
        butFyrri->setEnabled(true);
        break;
    }
    butFyrri->setEnabled(tabStofnhluti->currentIndex() != SidaLandeign);
}

void frmStofn2::butFyrriClick()
{
    switch (tabStofnhluti->currentIndex()) {
    case SidaLandeign:
        forms::iMsgBox(EngarFleiri, forms::vbOKOnly);
        butFyrri->setEnabled(false);
        break;
    case SidaHeiti:
        tabStofnhluti->setCurrentIndex(SidaLandeign);
        break;
    default:
        tabStofnhluti->setCurrentIndex(SidaHeiti);
        if (HeinumLodar.isEmpty() && core::gSkrifheimild != 0)
            butLandnr[1]->setVisible(true);
        butLandnr[0]->setVisible(false);
        butNext->setEnabled(true);
        break;
    }
}

} // namespace parcels
