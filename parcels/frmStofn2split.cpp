// The parcel editor's split command: the new-parcels window on the parcel shown.
#include "parcels/FrmStofnaLodir2.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2landeign.h"

#include "records/codelists.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "core/transactions.h"
#include "forms/windowregistry.h"
#include "records/parcelstatus.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace parcels {

namespace {

// The answer of AthugaThinglysingu that stops a split.
constexpr int Othinglyst = 0;

} // namespace

// Makes two checks, fills the new-parcels window from the page's panels, runs it, and then takes
// over what it may have changed. Both checks come before the window is touched.
void frmStofn2::cmdStofnaLodirClick()
{
    // Set before the checks, so the shared case number follows the page even when the split is
    // refused.
    core::gMalsnumer = names->malsnumer();
    if (names->erGotuskraTom()) {
        forms::iMsgBox(
            QStringLiteral("Ekki hægt að stofna nýjar landeignir þar sem staðvísaskrá (götuskrá) fyrir "
                           "hverfi er tóm"),
            forms::vbCritical);
        return;
    }
    // The button is disabled as well as the command stopped, and the property on it records the
    // reason.
    if (records::AthugaThinglysingu(landnr()) == Othinglyst) {
        record->cmdStofnaLodir->setProperty("othinglyst", true);
        record->cmdStofnaLodir->setEnabled(false);
        forms::iMsgBox(QStringLiteral("Ekki hægt að stofna landeignir uppúr óþinglýstri landeign"),
                      forms::vbExclamation);
        return;
    }

    // Both values are copied before the window opens. The area is the yardstick afterwards: 500
    // before and 420 after means the parcel must be registered again, while equal texts mean no
    // request.
    const QString svfnb = record->sveitarfelagslykill();
    const QString flatarmal = record->flatarmal();
    FrmStofnaLodir2& w = forms::instance<FrmStofnaLodir2>();
    w.load({.lina = {.Lnr = record->birtLandnr(),
                     .Heinum = names->heinum(),
                     .Svfn = svfnb,
                     .Heiti = names->heiti(),
                     .Notkun = record->notkun(),
                     .Gerd = record->gerd(),
                     .Flatarmal = flatarmal,
                     .Eining = record->eining(),
                     .Lodarnumer = record->lodarnumer(),
                     .Nyting = record->nytingarhlutfall(),
                     .Landnr = landnr()},
            .HeitiLodar = names->gata(),
            .Husnumer = names->husnumerSkiptingar(),
            .sveitarfelagHeiti = record->sveitarfelag(),
            .gerdir = record->gerdir()});
    forms::execModal(w);

    // Read again however the window was closed, for the settlement the parcel had when the command
    // began.
    records::SaekjaGoturISafn(core::argText({svfnb.left(4), svfnb.right(2)}));
    // The window wrote the origin's remaining area back: register it.
    if (record->flatarmal() != flatarmal)
        butLandnrClick(2);
}

} // namespace parcels
