// The parcel editor's land-number buttons: allocation of a new land number,
// and confirmation, which registers the whole parcel with its main address,
// the fee decision and the address identifier. In merge mode they also
// write the merge: links, action codes, owner moves and deletion notes.
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2landeign.h"

#include "core/errortexts.h"
#include "forms/msgbox.h"
#include "core/reply.h"
#include "core/request.h"
#include "records/smallrequests.h"
#include "grid/spreadgrid.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "handover/actionlog.h"
#include "parcels/actioncodes.h"
#include "parcels/frmSamruni.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellinks.h"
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

// The read sizes handed to the replies of the allocation request and of the parcel registration.
constexpr int UthlutunLesStaerd = 40;
constexpr int FaerslaLesStaerd = 512;
// Two statuses of the allocation request that get their own message: the parcel designator already
// exists in the vinnugrunnur or in Reitaból.
constexpr int TilIVinnugrunni = 239;
constexpr int TilIReitabol = 268;
// The longest merged list the action log takes, and the longest in one request.
constexpr int LengstiListi = 490;
// A merged list longer than this goes through skrifalangan first, and the log entry then carries
// the word LANGUR in its place.
constexpr int LengstiTexti = 255;
const QString EkkiSkrad = QStringLiteral("Sameining landeigna var ekki skráð");

// A land number of "0" counts as none, just like an empty one; butLandnr_Click decides by this
// whether a number still has to be allocated.
bool erLykill(const QString& key)
{
    return !(key.isEmpty() || key == QLatin1String("0"));
}

// The land number keys of the merge, in the merge window's row order; rows
// without a key take no part.
QStringList sameinadar()
{
    // Stays empty when the merge window is not loaded, so the merge loops then have nothing to go
    // through.
    QStringList lyklar;
    if (frmSamruni* s = forms::loadedInstance<frmSamruni>())
        for (int r = 1; r <= s->sprSamruni->MaxRows(); ++r) {
            const QString k = s->sprSamruni->GetText(frmSamruni::colLykill, r).trimmed();
            if (!k.isEmpty())
                lyklar << k;
        }
    return lyklar;
}

// Status 0 means the owners were moved. A failure is told here, and neither merge loop takes the
// result into its own success flag.
bool flytjaEigendur(const QString& nytt, const QString& lykill, const QString& radnumer)
{
    if (core::KallaABeidni(FlytjaEigendur, core::argText({nytt, lykill, radnumer}), 1) == 0)
        return true;
    forms::iMsgBox(QStringLiteral("Vandmál við fluttning eigenda á ") + lykill, forms::vbCritical);
    return false;
}

// Fills the caller's variable. On false the user has already been told, and the caller must give
// up its merge steps.
bool saekjaRadnumer(QString& radnumer)
{
    if (records::SaekjaRadnumer(radnumer))
        return true;
    forms::iMsgBox(QStringLiteral("tókst ekki að fá raðnúmer"), forms::vbOKOnly);
    return false;
}

} // namespace

// Notes one merged parcel as deleted, with the parcel it went into as the reason. Either outcome
// shows a status message, and only status 0 returns true, which both merge loops need in order to
// go on.
bool SkraSamrunaEydingu(const QString& lykill, const QString& nytt)
{
    const int svar =
        core::KallaABeidni(SkraEydingu,
                           core::argText({lykill, core::gNotandanumer, "99",
                                          QStringLiteral("Landeign sameinuð við ") + nytt, "-1", "1"}),
                           0);
    core::BirtaSkilabod(svar == 0 ? 111 : 105);
    return svar == 0;
}

// Writes the merge into a newly allocated number as one transaction of its own: either every
// tracked step is committed or all of it is rolled back. The land number must already be set,
// since it is read through landnr().
bool frmStofn2::skraSamrunaNyttNumer()
{
    if (!core::HefjaFaerslu(1))
        return false;
    if (!saekjaRadnumer(Radnumer)) {
        core::HaettaVidFaerslu();
        return false;
    }
    RadnumerLodar = Radnumer;
    const QString nytt = landnr();
    bool tokst = true;
    // Starts at 0 and is handed back into each SkraIHopvinnslu call, so every link continues from
    // the group the previous call returned. A returned 0 means the link failed.
    int hopur = 0;
    for (const QString& lykill : sameinadar()) {
        // Once a step failed only the group links are still sent.
        hopur =
            SkraIHopvinnslu(lykill, nytt, QString::number(core::gNotandanumer), QStringLiteral(" "), hopur);
        if (hopur == 0)
            tokst = false;
        // With keys 10, 11 and 12 and a failure at 11, key 12 still gets its group link but no
        // action code, owner move or deletion note, and the rollback below then undoes the whole
        // set.
        if (!tokst)
            continue;
        tokst = SkraAdgerd(core::argText({lykill, "*"}), AdgerdIVinnslu);
        if (!tokst)
            continue;
        flytjaEigendur(nytt, lykill, Radnumer);
        // A merged parcel whose number is the resulting one lives on, so it gets no deletion note.
        if (lykill != nytt)
            tokst = SkraSamrunaEydingu(lykill, nytt);
    }
    // The commit is only tried when no step failed; a commit that fails itself also falls through
    // to the rollback.
    if (tokst && core::StadfestaFaerslu(1))
        return true;
    core::HaettaVidFaerslu();
    return false;
}

// One handler for two stages. Without a land number, on the parcel page and with index 0, it
// allocates a number and returns with the window still open; in any other case it confirms,
// registering the parcel and closing the window.
void frmStofn2::butLandnr_Click(int index)
{
    core::SkiptaUmGrunn(1);
    core::SkrifaLogg(QStringLiteral("staðfesta"));
    const QString svfnb = svfnbOsnidid();

    // Allocation.
    if (!erLykill(landnr()) && tabStofnhluti->currentIndex() == SidaLandeign && index == 0) {
        if (!AthugaLandeign(index))
            return;
        // The first four characters and the last two: 123456 gives 1234 and 56.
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
        // Must come before the merge steps, which take the new number from landnr(). With a number
        // set, the next press goes on to confirmation.
        setLandnr(svar.row().text(1), svar.row().text(2));
        setWindowTitle(QStringLiteral("Ný lóð/jörð ") + record->birtLandnr());
        if (Samruni) {
            // A failed merge does not take back the allocated number; the flag makes the
            // confirmation run the merge steps again.
            m_samrunaOskrad = !skraSamrunaNyttNumer();
            if (m_samrunaOskrad)
                forms::iMsgBox(EkkiSkrad, forms::vbOKOnly);
        }
        return;
    }

    // Confirmation. The record always carries the main address.
    names->synaAdalheiti();
    if (!AthugaLandeign(index))
        return;
    // The merge steps of an allocation that were rolled back run again first.
    if (Samruni && m_samrunaOskrad) {
        if (!skraSamrunaNyttNumer()) {
            forms::iMsgBox(EkkiSkrad, forms::vbOKOnly);
            return;
        }
        m_samrunaOskrad = false;
    }
    // From here on senda tells whether the registration may still be sent. Outside a merge it
    // starts true with no transaction opened here; in a merge it needs the transaction to have
    // started.
    bool senda = !Samruni || core::HefjaFaerslu(1);
    const QString lykill = landnr();

    // With Halda the merge steps are written here, in the same transaction as the parcel's
    // registration, so both stand or fall together.
    if (Samruni && Halda && senda) {
        if (!saekjaRadnumer(Radnumer)) {
            senda = false;
        } else {
            RadnumerLodar = Radnumer;
            core::SkrifaLogg(QStringLiteral("setjum þetta í hópvinnslu og fl."));
            int hopur = 0;
            QStringList listi;
            for (const QString& sameinud : sameinadar()) {
                if (senda) {
                    hopur = SkraIHopvinnslu(sameinud, lykill, QString::number(core::gNotandanumer),
                                            QStringLiteral(" "), hopur);
                    senda = hopur != 0;
                    if (senda)
                        senda = SkraAdgerd(core::argText({sameinud, "*"}), AdgerdIVinnslu);
                }
                // The key is listed before the check, so the logged list ends with the parcel at
                // which a link or action code failed. Unlike skraSamrunaNyttNumer, this loop stops
                // at the first failure.
                listi << sameinud;
                if (!senda)
                    break;
                // In this mode only the links and action codes are written; owners stay where they
                // are and no deletion notes are made.
                if (!core::gbByggingarfulltruar) {
                    flytjaEigendur(lykill, sameinud, Radnumer);
                    if (sameinud != lykill)
                        senda = SkraSamrunaEydingu(sameinud, lykill);
                    if (!senda)
                        break;
                }
            }
            QString hreyfing = listi.join(u',');
            core::SkrifaLogg(QStringLiteral("Hreyfing ") + hreyfing);
            // A list of 600 characters is cut to 490 plus two dots, 492 in all. That is still over
            // 255, so it is stored by skrifalangan; a list of 200 goes into the log entry as it
            // is.
            if (hreyfing.size() > LengstiListi) {
                hreyfing = hreyfing.left(LengstiListi) + QStringLiteral("..");
                core::SkrifaLogg(QStringLiteral("stytti strenginn"));
            }
            if (hreyfing.size() > LengstiTexti && senda) {
                senda = core::skrifalangan(hreyfing);
                hreyfing = QStringLiteral("LANGUR");
            }
            if (senda)
                handover::SkraAdgerdaskra(
                    core::argText({lykill, core::gNotandanumer, "", core::gNotandanumer, SkraLandeign, "BSL",
                                   QStringLiteral("Sameining lóða ") + hreyfing, "RAU", core::gMalsnumer}));
        }
    }

    SidustuGildi.Heiti = names->heiti();
    SidustuGildi.Sveitarfelag = record->sveitarfelagslykill();
    // An empty first owner row leaves the previously remembered owners in place.
    if (const QString eigendur = owners->fyrstaRod(); !eigendur.isEmpty())
        SidustuGildi.Eigendur = eigendur;
    const QString faersla = landeignarfaersla();
    if (!senda) {
        // The transaction may never have started, so the rollback depends on one being open.
        if (core::gbFaerslaOpin)
            core::HaettaVidFaerslu();
        return;
    }
    // The choice of request follows the open transaction, not Samruni itself.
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
    // An empty record means there is no fee decision to store. Within a transaction a failed fee
    // decision rolls back the parcel too; without one the parcel is already registered.
    if (const QString gjaldtaka = record->gjaldtokufaersla(lykill); !gjaldtaka.isEmpty())
        tokst = records::SkraGjaldtoku(gjaldtaka);
    if (core::gbFaerslaOpin) {
        if (tokst && core::StadfestaFaerslu(1)) {
            core::SetjaSkilabod(QStringLiteral("Færsla uppfærð"));
            if (Samruni)
                PrentaSamruna();
        } else {
            core::HaettaVidFaerslu();
            // Keeps the address identifier from being sent for a parcel that was rolled back.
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
        // The numeral and one more character come off the end: II removes three characters, and an
        // empty numeral still removes one.
        stadgr.chop(names->romverskt().size() + 1);
        search::SkraStadgreini(stadgr);
    }
    forms::instance<frmVLand>().ListaHamur = 1;
    // Kept last, as the window's own members are not to be used once it is unloaded.
    forms::unloadWindow(this);
}

} // namespace parcels
