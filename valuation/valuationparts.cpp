#include "valuation/valuationparts.h"

#include "core/errortexts.h"
#include "core/login.h"
#include "core/mainlink.h"
#include "core/mainpanels.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "valuation/frmVMhl.h"


namespace valuation {

namespace {

// Error code of a parcel without valuation parts in the chosen database.
constexpr int EkkiTil = 100;
constexpr int LesStaerd = 512;

} // namespace

void SynaMatshlutalista(const QString& landnr, int listaHamur, int laesing)
{
    records::gbGamaltUppgjor = 0;
    frmVMhl& w = forms::instance<frmVMhl>();
    if (listaHamur != 1)
        core::gBreytingarheimild = core::AthugaRettindi(
            core::gNotandanumer, QStringLiteral("BREYTA_MANNVIRKI"), core::AthugaRettindiNotanda, landnr);
    records::gLinuTeljari = 0;

    core::Reply svar(records::SaekjaMatshlutalista, core::argText({listaHamur, landnr}), core::gRadafjoldi,
                     LesStaerd);
    const QString villa = QString::fromLatin1(core::gBeidniStada.Villukodi);
    if (!svar.ok() && svar.status() != EkkiTil) {
        forms::iMsgBox(core::InformixVilla(villa), forms::vbCritical);
        core::beep();
        forms::unloadWindow(&w);
        return;
    }
    if (!svar.ok())
        core::SetjaSkilabod(core::InformixVilla(villa));
    records::gLinuTeljari = w.load(records::gValinLandeign, listaHamur, laesing, svar.ok() ? &svar : nullptr);
    // A list whose reply broke off (the reply said so) is not the parcel's
    // whole list: the window does not show it as one.
    if (svar.brokenOff()) {
        forms::unloadWindow(&w);
        return;
    }
    core::mainWindowLink().showChild(&w);
    records::gBreytingarOvistadar = 0;
}

void OpnaStofnhluta(const QString& tegund, const QString& landnr, const QString& numer, int vistkodi,
                    const QString& toflumerki)
{
    const auto kodi = [vistkodi](int sjalfgefinn) { return vistkodi == 0 ? sjalfgefinn : vistkodi; };
    using Opnari = std::pair<const forms::Opener<void(QString, QString, int)>*, int>;
    if (tegund == QLatin1String("M")) {
        if (toflumerki == QLatin1String("0")) {
            forms::open(forms::keys::OpnaMatshluta, landnr, numer, kodi(records::BreytaByggingarmatshluta));
            return;
        }
        // The table's activation switches to the working database, which
        // allows writing again: whether this database may be changed is
        // known only before it opens.
        const bool skodun = core::gSkrifheimild == 0;
        if (forms::open(forms::keys::OpnaSkraningartoflu, landnr, numer) && skodun)
            forms::lockLoadedWindow(QStringLiteral("frmNyRein"));
        return;
    }
    static const std::pair<const char*, Opnari> adrir[] = {
        {"P", {&forms::keys::OpnaFlot, records::BreytaFleti}},
        {"O", {&forms::keys::OpnaHlunnindi, records::BreytaHlunnindum}},
        {"R", {&forms::keys::OpnaLandrettindi, records::BreytaLandrettindum}},
    };
    for (const auto& [stafur, opnari] : adrir)
        if (tegund == QLatin1String(stafur))
            forms::open(*opnari.first, landnr, numer, kodi(opnari.second));
}

void BirtaGagnagrunn(const QString& texti)
{
    core::nameDatabase(texti);
}

} // namespace valuation
