#include "records/buildingopener.h"

#include "core/mainlink.h"
#include "core/replycodes.h"
#include "forms/msgbox.h"
#include "core/reply.h"
#include "core/request.h"
#include "records/smallrequests.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "valuation/frmSBygg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace records {

namespace {

constexpr int LesStaerd = 350;

// The reply fields that make up the parcel's name.
enum NafnSvid { nGata = 57, nNumer = 58 };

void velja(QComboBox* listi, const QString& kodi)
{
    forms::FinnaILista(listi, kodi);
}

QString tala(qint16 n)
{
    return QString::number(n);
}

} // namespace

void OpnaMatshluta(const QString& landnr, const QString& mhlnr, int vistkodi)
{
    core::Reply reply(SaekjaByggingarmatshluta, core::argText({landnr, mhlnr}), 1, LesStaerd);
    if (!reply.ok()) {
        if (core::gBeidniStada.errorCode() == core::FaerslaFannstEkki)
            forms::iMsgBox(
                QStringLiteral(
                    "Færsla fannst ekki, aðeins hægt að stofna nýjan matshluta með skráningartöflu."),
                forms::vbOKOnly);
        else
            forms::iMsgBox(QStringLiteral("Villa: leita að færslu"), forms::vbOKOnly);
        forms::VenjulegurBendill();
        return;
    }
    gVistkodiMatshluta = vistkodi;
    if (reply.next()) {
        const core::ReplyRow& r = reply.row();
        LesaMatshlutafaerslu(r.line());
        // The model list's codes have two digits.
        QString& model = gMatshlutafaersla.Velmatsmodel;
        if (!model.isEmpty())
            model = model.rightJustified(2, u'0');
        SynaMatshluta(r.text(nGata) + u' ' + r.text(nNumer));
    }
    valuation::frmSBygg* w = forms::loadedInstance<valuation::frmSBygg>();
    if (w && core::gSkrifheimild == 0) {
        forms::LaesaGlugga(w);
        w->stillaNotaeiningu(true);
    }
    forms::VenjulegurBendill();
}

void SynaMatshluta(const QString& nafn)
{
    const Matshlutafaersla& f = gMatshlutafaersla;
    const ValinLandeign& lod = gValinLandeign;
    valuation::frmSBygg& w = forms::instance<valuation::frmSBygg>();

    w.txtPStadgr->setText(lod.Stadgreinir.left(4) + u'-' + lod.Stadgreinir.mid(4, 2) + u' ' +
                          lod.Greinitala.left(8) + u'-' + f.Mhlnr.left(2));
    w.txtPLodNafn->setText(nafn);
    w.setWindowTitle(QStringLiteral("Byggingarmatshluti ") + f.Mhlnr + QStringLiteral(", ") + nafn);
    // The record's key; the field shows the land number as the user knows it.
    w.txtPLandNr->setText(f.BirtLandnr);
    forms::setWindowTag(w.txtPLandNr, f.Landnr);
    w.txtPMhlnr->setText(f.Mhlnr);
    velja(w.cmbTskod, f.TegundSkodunar);
    w.stillaNotaeiningu(records::FaMatshlutamerki(f.Landnr, f.Mhlnr) != QLatin1String("1"));

    velja(w.cmbAfst, f.Afstada);
    velja(w.cmbEfnu, f.Utveggir);
    velja(w.cmbEfnb, f.Burdargrind);
    velja(w.cmbBstig, f.Byggingarstig);
    velja(w.cmbmBstig, f.Matsstig);
    w.chkBsaga->setChecked(f.Bsaga != QLatin1String("N"));
    velja(w.cmbflk1, f.Lodarmat);
    velja(w.cmbFlk2, f.Vidhaldseinkunn);
    w.txtIFjhaed->setText(tala(f.FjoldiHaeda));
    w.txtIFjkjal->setText(tala(f.FjoldiKjallarahaeda));
    w.txtIFjser->setText(tala(f.FjoldiSereigna));
    w.txtIFjib->setText(tala(f.FjoldiIbuda));
    w.txtPByggar->setText(f.Byggingaar);
    w.datDags->setText(f.Skodunardagur);
    w.datDags1->setText(f.Skodunardagur);
    w.txtPBreytt->setText(f.Breytt);
    w.datBdags->setText(f.Byggingardagur);
    // The record keeps the stage's date as it came; it is shown with the user's separator.
    w.datMbdags->setText(core::StillaDagsetningu(f.DagsMatsstigs));
    velja(w.cmbEinkun, f.Urelding);
    const std::pair<QLineEdit*, const QString*> svid[] = {{w.txtFBrm2, &f.Bruttom2},
                                                          {w.txtFKjalm2, &f.Kjallaram2},
                                                          {w.txtFSvalm2, &f.Svalam2},
                                                          {w.txtFSerm2, &f.Sereignam2},
                                                          {w.txtFSamm2, &f.Sameignam2},
                                                          {w.txtFSamflm, &f.SkFlmSameigna},
                                                          {w.txtFSkflm, &f.SkFlmSamtals},
                                                          {w.txtFBrm3, &f.Bruttom3},
                                                          {w.txtFSerm3, &f.Einingam3},
                                                          {w.txtFUmmal, &f.Ummal},
                                                          {w.txtFMhaed, &f.Medalhaed},
                                                          {w.txtFUtvm2, &f.Utveggjam2},
                                                          {w.txtFLeidr, &f.Leidrettingarstudull},
                                                          {w.txtFEst, &f.Est},
                                                          {w.txtFAest, &f.Aest}};
    for (const auto& [control, value] : svid)
        control->setText(*value);
    velja(w.cmbThak_g, f.ThakGaedi);
    velja(w.cmbThak_a, f.ThakAstand);
    velja(w.cmbTegmat, f.TegundMats);

    const QString tegmat = w.cmbTegmat->currentText();
    w.virkjaMatssvid(tegmat.startsWith(u'H') || tegmat.startsWith(u'U'));

    w.txtIFlokk->setText(f.Flokkur);
    const bool utihus = w.cmbTskod->currentText().startsWith(u'U');
    w.synaUtihusaramma(utihus);
    // The sign of a grade came trimmed: a grade without one is its blank.
    const QString formerki = f.UtihusGaedi.isEmpty() ? QStringLiteral(" ") : f.UtihusGaedi;
    velja(w.cmbUhus_g, utihus ? f.Flokkur + formerki : f.UtihusGaedi);

    velja(w.cmbUhus_a, f.UtihusAstand);
    velja(w.cmbUtv_f, f.FragangurUtveggja);
    velja(w.cmbUtv_a, f.UtveggirAstand);
    velja(w.cmbUtv_g, f.UtveggirGaedi);
    velja(w.cmbUpph_v, f.UpphitunVeita);
    velja(w.cmbUpph_k, f.UpphitunKerfi);
    velja(w.cmbEirett, f.Eignarettur);
    w.datMdags->setText(f.Matsdagur);
    velja(w.cmbAfskr, f.Afskriftir);
    w.txtISheimd->setText(tala(f.Skodunarmadur));
    w.txtIMMadur->setText(tala(f.Matsmadur));
    w.txtILyfta->setText(tala(f.Lyftur));
    w.txtIArinn->setText(tala(f.Arinn));
    w.txtIFjgrip->setText(tala(f.FjoldiGripa));
    w.txtIAfskar->setText(QString::number(core::leadingNumber(f.Afskriftarar)));
    velja(w.cmbModel, f.Velmatsmodel);

    core::mainWindowLink().showChild(&w);
}

} // namespace records
