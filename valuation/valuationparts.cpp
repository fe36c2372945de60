#include "valuation/valuationparts.h"

#include "core/errortexts.h"
#include "grid/gridcolumns.h"
#include "grid/gridroutines.h"
#include "core/login.h"
#include "core/mainlink.h"
#include "forms/msgbox.h"
#include "forms/openers.h"
#include "core/reply.h"
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "properties/propertynumbers.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "valuation/frmVMhl.h"

#include <QLabel>
#include <QRadioButton>

namespace valuation {

namespace {

using valuation::frmVMhl;

// Error code of a parcel without valuation parts in the chosen database.
constexpr int EkkiTil = 100;
constexpr int LesStaerd = 512;
// The palette colours of the land's row: light red while the land has no
// valuation unit of its own.
constexpr int LjosRaudur = 12;
constexpr int Svartur = 0;

// Fields of a row of request 660.
enum Svid {
    SMhlnr = 1,
    SNotkun = 5,
    SHeinum = 7,
    SHeinumSamanburdur = 8,
    SHeiti = 9,
    SHusnr = 10,
    SBrm3 = 11,
    SSkiptitala = 12,
    SProsenta = 13,
    SAdferd = 14,
    SSkipting = 15,
    SFjoleign = 17,
};

const QString Land = QStringLiteral("00");

// A number field of the list as the grid keeps it (a decimal point); empty
// when the field does not read as a number with a decimal comma.
QString tolureitur(const core::ReplyRow& r, int n)
{
    QString t = properties::PunktIKommu(r.text(n));
    bool ok = false;
    t.replace(u',', u'.').toDouble(&ok);
    return ok ? t : QString();
}

// One row of the list: the name, the numbers and what the row says of the
// parcel.
void fyllaLinu(frmVMhl& w, int lina, const core::ReplyRow& r)
{
    grid::SpreadGrid& grid = *w.sprVMhl;
    if (r[SMhlnr] == Land)
        w.imFjoleign->setVisible(r[SFjoleign] != QLatin1String("0"));
    grid.SetText(valuation::colNotkun, lina,
                 r[SHeinum] == r[SHeinumSamanburdur] ? r.text(SNotkun)
                                                     : r.text(SHeiti) + u' ' + r.text(SHusnr));
    grid.SetText(valuation::colBrm3, lina, tolureitur(r, SBrm3));
    grid.SetText(valuation::colSkiptitala, lina, tolureitur(r, SSkiptitala));
    grid.SetText(valuation::colProsenta, lina, tolureitur(r, SProsenta));
    if (r[SAdferd] == QLatin1String("0"))
        records::gbGamaltUppgjor = -1;
    // The last row read decides the parcel's split rule.
    w.optTeg[r[SSkipting] == QLatin1String("S") ? 1 : 0]->setChecked(true);
}

// Locks every cell; the division figure stays open in the user's own
// working database only.
void laesaToflu(frmVMhl& w)
{
    grid::SpreadGrid& grid = *w.sprVMhl;
    grid::LaesaToflu(&grid, true);
    grid.setRow(1);
    grid.setRow2(grid.MaxRows());
    grid.setCol(valuation::colSkiptitala);
    grid.setCol2(valuation::colSkiptitala);
    grid.setBlockMode(true);
    grid.setLock(w.stada() != frmVMhl::Stada::Vinnugrunnur);
    grid.setBlockMode(false);
}

void fyllaHaus(frmVMhl& w)
{
    const records::ValinLandeign& p = records::gValinLandeign;
    w.txtPStadgr->setText(p.Stadgreinir.mid(0, 4) + u'-' + p.Stadgreinir.mid(4, 2) + u' ' + p.Greinitala);
    w.txtPLodNafn->setText(p.Heiti);
    w.txtPLandnr->setText(p.BirtLandnr);
    forms::setWindowTag(w.txtPLandnr, p.Landnr);
    w.setWindowTitle(QStringLiteral("Matshlutar - ") + p.Heiti);
}

} // namespace

void SynaMatshlutalista(const QString& landnr, int listaHamur, int laesing)
{
    records::gbGamaltUppgjor = 0;
    frmVMhl& w = forms::instance<frmVMhl>();
    if (listaHamur != 1)
        core::gBreytingarheimild = core::AthugaRettindi(
            core::gNotandanumer, QStringLiteral("BREYTA_MANNVIRKI"), core::AthugaRettindiNotanda, landnr);
    w.stillaStodu(listaHamur, laesing);
    grid::SpreadGrid& grid = *w.sprVMhl;
    grid::HreinsaToflu(&grid);
    records::gLinuTeljari = 0;

    core::Reply svar(records::SaekjaMatshlutalista, core::argText({listaHamur, landnr}), core::gRadafjoldi, LesStaerd);
    const QString villa = QString::fromLatin1(core::gBeidniStada.Villukodi);
    if (!svar.ok() && svar.status() != EkkiTil) {
        forms::iMsgBox(core::InformixVilla(villa), forms::vbCritical);
        core::beep();
        forms::unloadWindow(&w);
        return;
    }
    {
        const grid::SpreadGrid::Fill fylling(grid);
        if (svar.ok()) {
            records::gBreytingarOvistadar = -1;
            records::gLinuTeljari =
                grid::fillGrid(grid, valuation::matshlutaDalkar(), svar,
                               {.perRow = [&w](int lina, const core::ReplyRow& r) { fyllaLinu(w, lina, r); },
                                .emptyRowAfter = true});
        } else {
            core::SetjaSkilabod(core::InformixVilla(villa));
        }
        grid.setMaxRows(records::gLinuTeljari + 1);
        laesaToflu(w);
    }
    fyllaHaus(w);
    const QString landeign = grid.GetText(valuation::colLandnr, 1).trimmed();
    const bool anMatseiningar = grid.GetText(valuation::colMhlnr, 1) == Land &&
                                (landeign.isEmpty() || landeign == QLatin1String("0"));
    grid::LitaReiti(&grid, 1, anMatseiningar ? LjosRaudur : Svartur);
    core::mainWindowLink().showChild(&w);
    records::gBreytingarOvistadar = 0;
}

void OpnaStofnhluta(const QString& tegund, const QString& landnr, const QString& numer, int vistkodi,
                    const QString& toflumerki)
{
    const auto kodi = [vistkodi](int sjalfgefinn) { return vistkodi == 0 ? sjalfgefinn : vistkodi; };
    using Opnari = std::pair<const char*, int>;
    if (tegund == QLatin1String("M")) {
        if (toflumerki == QLatin1String("0")) {
            forms::openWindowWith<QString, QString, int>(QStringLiteral("OpnaMatshluta"), landnr, numer,
                                                        kodi(records::BreytaByggingarmatshluta));
            return;
        }
        if (forms::openWindowWith<QString, QString>(QStringLiteral("OpnaSkraningartoflu"), landnr, numer) &&
            core::gSkrifheimild == 0)
            forms::lockLoadedWindow(QStringLiteral("frmNyRein"));
        return;
    }
    static const std::pair<const char*, Opnari> adrir[] = {
        {"P", {"OpnaFlot", records::BreytaFleti}},
        {"O", {"OpnaHlunnindi", records::BreytaHlunnindum}},
        {"R", {"OpnaLandrettindi", records::BreytaLandrettindum}},
    };
    for (const auto& [stafur, opnari] : adrir)
        if (tegund == QLatin1String(stafur))
            forms::openWindowWith<QString, QString, int>(QLatin1String(opnari.first), landnr, numer,
                                                        kodi(opnari.second));
}

void BirtaGagnagrunn(const QString& texti)
{
    if (QWidget* mat = core::mainWindowLink().mainWidget())
        if (auto* panBas = mat->findChild<QLabel*>(QStringLiteral("panBas")))
            panBas->setText(texti);
}

} // namespace valuation
