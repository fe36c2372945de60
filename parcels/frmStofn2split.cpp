// The parcel editor's split command: the new-parcels window on the parcel shown.
#include "parcels/FrmStofnaLodir2.h"
#include "parcels/frmStofn2.h"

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

constexpr int Othinglyst = 0;

} // namespace

void frmStofn2::cmdStofnaLodirClick()
{
    core::gMalsnumer = txtMalsnr->text().trimmed().toInt();
    if (cboGotur->count() == 0) {
        forms::iMsgBox(
            QStringLiteral("Ekki hægt að stofna nýjar landeignir þar sem staðvísaskrá (götuskrá) fyrir "
                           "hverfi er tóm"),
            forms::vbCritical);
        return;
    }
    if (records::AthugaThinglysingu(landnr()) == Othinglyst) {
        cmdStofnaLodir->setProperty("othinglyst", true);
        cmdStofnaLodir->setEnabled(false);
        forms::iMsgBox(QStringLiteral("Ekki hægt að stofna landeignir uppúr óþinglýstri landeign"),
                      forms::vbExclamation);
        return;
    }

    const QString svfnb = txtSvfnb->text();
    const QString flatarmal = txtFFlmal->text();
    QStringList gerdir;
    for (int i = 0; i < cmbGerd->count(); ++i)
        gerdir << cmbGerd->itemText(i);
    FrmStofnaLodir2& w = forms::instance<FrmStofnaLodir2>();
    w.load({.lina = {.Lnr = intLandnr->text(),
                     .Heinum = txtIHeinum->text(),
                     .Svfn = svfnb,
                     .Heiti = txtHeita->text(),
                     .Notkun = txtINotk->text(),
                     .Gerd = cmbGerd->currentText(),
                     .Flatarmal = flatarmal,
                     .Eining = optHa->isChecked() ? QStringLiteral("ha") : QStringLiteral("m²"),
                     .Lodarnumer = txtLodnr->text(),
                     .Nyting = txtFLproc->text(),
                     .Landnr = landnr()},
            .HeitiLodar = cboGotur->currentText(),
            .Husnumer = cmbNumok->currentText() == QLatin1String("R") ? QString() : txtIHnum->text(),
            .sveitarfelagHeiti = labSveitarfelag->text(),
            .gerdir = gerdir});
    forms::execModal(w);

    records::SaekjaGoturISafn(svfnb.left(4) + u';' + svfnb.right(2) + u';');
    // The window wrote the origin's remaining area back: register it.
    if (txtFFlmal->text() != flatarmal)
        butLandnrClick(2);
}

} // namespace parcels
