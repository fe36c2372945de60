#include "valuation/componentopeners.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "forms/msgbox.h"
#include "forms/openers.h"
#include "core/reply.h"
#include "core/request.h"
#include "records/smallrequests.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "valuation/fixedlists.h"
#include "valuation/frmLandRett.h"
#include "valuation/frmSHlun.h"
#include "valuation/frmSPlan.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace valuation {

namespace {

constexpr int SaekjaFlot = 662;
constexpr int SaekjaHlunnindi = 663;
constexpr int SaekjaLandrettindi = 753;
constexpr int EkkiSpurt = -1;

using valuation::snidTolu;
using valuation::Talnasnid;

// The record is missing: true when the user asks for a new one.
bool nyFaersla(int vistkodi, const QString& spurning)
{
    forms::VenjulegurBendill();
    if (vistkodi == EkkiSpurt) {
        forms::iMsgBox(QStringLiteral("Færsla fannst ekki"), forms::vbOKOnly);
        return false;
    }
    return forms::iMsgBox(QStringLiteral("Færsla fannst ekki,\n") + spurning, forms::vbYesNo) == forms::vbYes;
}

QString idag()
{
    return core::StillaDagsetningu(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

QString stadgreinir()
{
    const records::ValinLandeign& p = records::gValinLandeign;
    return p.Stadgreinir.left(4) + u'-' + p.Stadgreinir.mid(4, 2) + u' ' + p.Greinitala;
}

// The header the plan and benefit windows share.
void fyllaHaus(QLineEdit* stadgr, QLineEdit* heiti, QLineEdit* landnr, const QString& lykill)
{
    stadgr->setText(stadgreinir());
    heiti->setText(records::gValinLandeign.Heiti);
    landnr->setText(records::gValinLandeign.BirtLandnr);
    forms::setWindowTag(landnr, lykill);
}

} // namespace

void OpnaHlunnindi(const QString& landnr, const QString& mhlnr, int vistkodi)
{
    core::Reply svar(SaekjaHlunnindi, core::argText({landnr, mhlnr}), 1, 190);
    if (!svar.ok()) {
        if (!nyFaersla(vistkodi, QStringLiteral("skrá ný hlunnindi ?")))
            return;
        records::gVistkodiHlunninda = records::StofnaHlunnindi;
        records::gHlunnindafaersla = {.Landnr = records::gValinLandeign.Landnr,
                             .Mhlnr = mhlnr,
                             .Skrad = idag(),
                             .Matsadferd = QString(),
                             .Nettotekjur = QStringLiteral("0"),
                             .Avoxtunarkrafa = QStringLiteral("0,0"),
                             .Heimild = 0,
                             .Matsmadur = 0,
                             .Grunnmat = QStringLiteral("0"),
                             .Matseiningarnumer = QStringLiteral("0")};
        forms::instance<valuation::frmSHlun>().Laest = false;
        SynaHlunnindi();
        forms::VenjulegurBendill();
        return;
    }
    records::gVistkodiHlunninda = vistkodi;
    if (svar.next()) {
        records::LesaHlunnindafaerslu(svar.row().line());
        valuation::frmSHlun& w = forms::instance<valuation::frmSHlun>();
        w.Laest = core::gSkrifheimild == 0;
        SynaHlunnindi();
        records::gFaerslaBreytt = 0;
        if (w.Laest)
            forms::LaesaGlugga(&w);
    }
    forms::VenjulegurBendill();
}

void OpnaFlot(const QString& landnr, const QString& mhlnr, int vistkodi)
{
    core::Reply svar(SaekjaFlot, core::argText({landnr, mhlnr}), 1, 80);
    if (!svar.ok()) {
        if (!nyFaersla(vistkodi, QStringLiteral("skrá nýjan flöt ?")))
            return;
        records::gVistkodiFlatar = records::StofnaFlot;
        records::gFlatarfaersla = {.Landnr = records::gValinLandeign.Landnr,
                          .Mhlnr = mhlnr,
                          .Eining = QString(),
                          .Flatarmal = QStringLiteral("0,0"),
                          .Skrad = idag(),
                          .TegundMats = QString(),
                          .Afskriftir = QString(),
                          .Heimild = 0,
                          .Matsmadur = 0,
                          .Est = QStringLiteral("0"),
                          .Aest = QStringLiteral("0"),
                          .Grunnmat = QStringLiteral("0"),
                          .Matseiningarnumer = QStringLiteral("0")};
        SynaFlot();
    } else {
        records::gVistkodiFlatar = records::BreytaFleti;
        if (svar.next()) {
            records::LesaFlatarfaerslu(svar.row().line());
            SynaFlot();
            records::gFaerslaBreytt = 0;
        }
    }
    valuation::frmSPlan* w = forms::loadedInstance<valuation::frmSPlan>();
    if (w && core::gSkrifheimild == 0)
        forms::LaesaGlugga(w);
    forms::VenjulegurBendill(w);
}

void OpnaLandrettindi(const QString& landnr, const QString& mhlnr, int vistkodi)
{
    core::Reply svar(SaekjaLandrettindi, core::argText({landnr, mhlnr, 1}), 1, 180);
    if (!svar.ok()) {
        if (!nyFaersla(vistkodi, QStringLiteral("skrá ný landréttindi ?")))
            return;
        records::gVistkodiLandrettinda = records::StofnaLandrettindi;
        records::gLandrettindafaersla = {.Landnr = landnr,
                                .Mhlnr = mhlnr,
                                .Skrad = idag(),
                                .Heimild = QString(),
                                .SidastBreytt = QString(),
                                .BreyttAf = QStringLiteral("0"),
                                .Staerd = QStringLiteral("0,0"),
                                .Eining = QString(),
                                .Einingaverd = QStringLiteral("0"),
                                .Matseiningarnumer = QStringLiteral("0")};
        valuation::frmLandRett& w = forms::instance<valuation::frmLandRett>();
        w.NyLandRett = 1;
        w.lstfnum->clear();
        w.lstfnum->setEditText(QStringLiteral("0"));
        SynaLandrettindi();
    } else {
        records::gVistkodiLandrettinda = records::BreytaLandrettindum;
        if (svar.next()) {
            records::LesaLandrettindafaerslu(svar.row().line());
            valuation::frmLandRett& w = forms::instance<valuation::frmLandRett>();
            w.lstfnum->clear();
            while (svar.next())
                w.lstfnum->addItem(records::LesaMatseininguLandrettinda(svar.row().line()));
            if (w.lstfnum->count() == 0)
                w.lstfnum->setEditText(QStringLiteral("0"));
            else
                w.lstfnum->setCurrentIndex(0);
            SynaLandrettindi();
            records::gFaerslaBreytt = 0;
        }
    }
    valuation::frmLandRett* w = forms::loadedInstance<valuation::frmLandRett>();
    if (w && core::gSkrifheimild == 0)
        forms::LaesaGlugga(w);
}

void SynaHlunnindi()
{
    const records::Hlunnindafaersla& f = records::gHlunnindafaersla;
    valuation::frmSHlun& w = forms::instance<valuation::frmSHlun>();
    fyllaHaus(w.txtPStadgr, w.txtPlodnafn, w.txtPLandnr, f.Landnr);
    w.txtPMhl->setText(f.Mhlnr);
    w.datDags->setText(f.Skrad);
    // A second record must not list the methods twice.
    w.cmbTegmat->clear();
    valuation::FyllaMatsadferd(w.cmbTegmat, f.Matsadferd);
    if (f.Matsadferd.isEmpty())
        w.cmbTegmat->setCurrentIndex(-1);
    w.txtFNettot->setText(snidTolu(f.Nettotekjur, Talnasnid::Heil));
    w.txtFAkrafa->setText(snidTolu(f.Avoxtunarkrafa, Talnasnid::FjorirAukastafir));
    w.txtIHeimd->setText(QString::number(f.Heimild));
    w.txtIMmadur->setText(QString::number(f.Matsmadur));
    w.txtFGrunmat->setText(snidTolu(f.Grunnmat, Talnasnid::Heil));
    w.fplFnum->setText(f.Matseiningarnumer);
    w.leyfaMhlnr();
    core::mainWindowLink().showChild(&w);
    w.virkja();
}

void SynaFlot()
{
    const records::Flatarfaersla& f = records::gFlatarfaersla;
    valuation::frmSPlan& w = forms::instance<valuation::frmSPlan>();
    fyllaHaus(w.txtPStadgr, w.txtPlodnafn, w.txtPLandnr, f.Landnr);
    w.txtPMhl->setText(f.Mhlnr);
    w.cmbEining->setCurrentIndex(-1);
    forms::FinnaILista(w.cmbEining, f.Eining);
    w.txtFFlm->setText(snidTolu(f.Flatarmal, Talnasnid::EinnAukastafur));
    w.datSdags->setText(f.Skrad);
    forms::FinnaILista(w.cmbTegmat, f.TegundMats);
    w.txtIAfsk->setText(f.Afskriftir);
    w.txtIHeimild->setText(QString::number(f.Heimild));
    w.txtIMmadur->setText(QString::number(f.Matsmadur));
    w.txtFEst->setText(f.Est);
    w.txtFAest->setText(f.Aest);
    w.txtFGrunnmat->setText(snidTolu(f.Grunnmat, Talnasnid::Heil));
    w.fplFnum->setText(f.Matseiningarnumer);
    // Any other type shows EST and AEST again: they are sent either way.
    w.stillaEst();
    core::mainWindowLink().showChild(&w);
    w.virkja();
}

void SynaLandrettindi()
{
    const records::Landrettindafaersla& f = records::gLandrettindafaersla;
    valuation::frmLandRett& w = forms::instance<valuation::frmLandRett>();
    w.txtPlodnafn->setText(records::FaHeiti(records::gHeitisnumer));
    w.txtPLandnr->setText(records::gValinLandeign.BirtLandnr);
    forms::setWindowTag(w.txtPLandnr, f.Landnr);
    w.txtPMhl->setText(f.Mhlnr);
    w.datSdags->setText(f.Skrad);
    w.fpBreytt->setText(f.SidastBreytt);
    w.txtIHeimild->setText(f.Heimild);
    w.txtIMmadur->setText(f.BreyttAf);
    w.txtFFlm->setText(snidTolu(f.Staerd, Talnasnid::EinnAukastafur));
    if (records::gVistkodiLandrettinda == records::StofnaLandrettindi)
        w.cmbEining->setCurrentIndex(0);
    else
        forms::FinnaILista(w.cmbEining, f.Eining);
    w.txtFEiningaverd->setText(f.Einingaverd);
    bool ok = false;
    const int numer = f.Matseiningarnumer.trimmed().toInt(&ok);
    w.butEyda->setEnabled(ok && numer == 0 && w.butSam->isEnabled());
    if (ok && numer < 0) {
        forms::iMsgBox(core::InformixVilla(QString::number(-numer)), forms::vbCritical,
                      QStringLiteral("Sækja matseiningu"));
        core::SetjaSkilabod(QStringLiteral("Villa ") + f.Matseiningarnumer.trimmed() +
                            QStringLiteral(" við að sækja matseiningarnúmer"));
    }
    core::mainWindowLink().showChild(&w);
    w.virkja();
}

void registerComponentOpeners()
{
    forms::setOpenerWith<QString, QString, int>(QStringLiteral("OpnaFlot"), OpnaFlot);
    forms::setOpenerWith<QString, QString, int>(QStringLiteral("OpnaHlunnindi"), OpnaHlunnindi);
    forms::setOpenerWith<QString, QString, int>(QStringLiteral("OpnaLandrettindi"), OpnaLandrettindi);
}

} // namespace valuation
