// The parcel editor's land-number buttons: allocation of a new land number,
// and confirmation, which registers the whole parcel with its main address,
// the fee decision and the address identifier. In merge mode the merge's
// steps (LandeignaSamruni) go with them.
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/frmStofn2merge.h"

#include "core/errortexts.h"
#include "forms/msgbox.h"
#include "core/reply.h"
#include "core/request.h"
#include "records/smallrequests.h"
#include "grid/spreadgrid.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "parcels/frmVLand.h"
#include "parcels/parcelopeners.h"
#include "parcels/requests.h"
#include "search/addressroutines.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace parcels {

namespace {

constexpr int UthlutunLesStaerd = 40;
constexpr int FaerslaLesStaerd = 512;
constexpr int TilIVinnugrunni = 239;
constexpr int TilIReitabol = 268;

bool erLykill(const QString& key)
{
    return !(key.isEmpty() || key == QLatin1String("0"));
}

} // namespace

void frmStofn2::butLandnr_Click(int index)
{
    core::SkiptaUmGrunn(1);
    core::SkrifaLogg(QStringLiteral("staðfesta"));
    const QString svfnb = svfnbOsnidid();

    // Allocation.
    if (!erLykill(landnr()) && tabStofnhluti->currentIndex() == SidaLandeign && index == 0) {
        if (!AthugaLandeign(index))
            return;
        const QString svf = svfnb.left(4);
        const QString byggd = svfnb.right(2);
        core::Reply svar(
            UthlutaLandeignanumeri,
            core::argText({svf, byggd, record->lodarnumer(), record->notandi(), "0", "0", core::gMalsnumer}), 1,
            UthlutunLesStaerd);
        if (svar.status() == TilIVinnugrunni || svar.status() == TilIReitabol) {
            forms::iMsgBox(QStringLiteral("Villa: ") + QString::number(svar.status()) +
                              QStringLiteral(" úthluta landnúmeri, staðgreinir ") + svf + u'-' + byggd +
                              u'-' + record->lodarnumer() +
                              (svar.status() == TilIVinnugrunni ? QStringLiteral(" þegar til í vinnugrunni")
                                                                : QStringLiteral(" þegar til í Reitaból")),
                          forms::vbOKOnly);
            return;
        }
        if (!svar.ok()) {
            forms::iMsgBox(QStringLiteral("Villa: ") + QString::number(svar.status()) +
                              QStringLiteral(" úthluta landnúmeri"),
                          forms::vbOKOnly);
            return;
        }
        if (!svar.next())
            return;
        setLandnr(svar.row().text(1), svar.row().text(2));
        setWindowTitle(QStringLiteral("Ný lóð/jörð ") + record->birtLandnr());
        if (Samruni)
            sameining->eftirUthlutun();
        return;
    }

    // Confirmation. The record always carries the main address.
    names->synaAdalheiti();
    if (!AthugaLandeign(index))
        return;
    // The merge steps of an allocation that were rolled back run again first.
    if (Samruni && !sameining->skraOskrad())
        return;
    bool senda = !Samruni || core::HefjaFaerslu(1);
    const QString lykill = landnr();

    if (Samruni && Halda && senda)
        senda = sameining->skraHaldid(lykill);

    SidustuGildi.Heiti = names->heiti();
    SidustuGildi.Sveitarfelag = record->sveitarfelagslykill();
    if (const QString eigendur = owners->fyrstaRod(); !eigendur.isEmpty())
        SidustuGildi.Eigendur = eigendur;
    const QString faersla = landeignarfaersla();
    if (!senda) {
        if (core::gbFaerslaOpin)
            core::HaettaVidFaerslu();
        return;
    }
    const bool iFaerslu = core::gbFaerslaOpin;
    core::Reply svar(iFaerslu ? SkraLandeignIHop : SkraLandeign, faersla, 1, FaerslaLesStaerd);
    if (!svar.ok()) {
        forms::iMsgBox(QStringLiteral("Villa: ") + QString::number(svar.status()) +
                          QStringLiteral(" úthluta heitisnúmeri/uppfæra land"),
                      forms::vbOKOnly);
        if (core::gbFaerslaOpin)
            core::HaettaVidFaerslu();
        return;
    }
    if (svar.next())
        names->setHeinum(svar.row().text(1));
    bool tokst = true;
    if (const QString gjaldtaka = record->gjaldtokufaersla(lykill); !gjaldtaka.isEmpty())
        tokst = records::SkraGjaldtoku(gjaldtaka);
    if (core::gbFaerslaOpin) {
        if (tokst && core::StadfestaFaerslu(1)) {
            core::SetjaSkilabod(QStringLiteral("Færsla uppfærð"));
            if (Samruni)
                sameining->PrentaSamruna();
        } else {
            core::HaettaVidFaerslu();
            tokst = false;
        }
    } else {
        core::SetjaSkilabod(QStringLiteral("Færsla uppfærð"));
        // The record is registered: its address identifier goes with it,
        // whatever became of the fee decision.
        tokst = true;
    }
    if (tokst) {
        // The identifier without the Roman numeral the address save adds.
        QString stadgr = names->stadgreinir();
        stadgr.chop(names->romverskt().size() + 1);
        search::SkraStadgreini(stadgr);
    }
    forms::instance<frmVLand>().ListaHamur = 1;
    forms::unloadWindow(this);
}

} // namespace parcels
