#include "parcels/parcelopeners.h"

#include "core/replycodes.h"
#include "parcels/FrmStofnaLodir2.h"

#include "records/codelists.h"
#include "core/login.h"
#include "forms/msgbox.h"
#include "forms/openers.h"
#include "core/reply.h"
#include "core/request.h"
#include "records/smallrequests.h"
#include "grid/spreadgrid.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2grids.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "parcels/frmSamruni.h"
#include "parcels/requests.h"
#include "records/parcelstatus.h"
#include "records/recordvars.h"
#include "search/addressroutines.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace parcels {

namespace {

// Read sizes of the replies.
constexpr int LandeignLesStaerd = 256;
constexpr int HeitiLesStaerd = 600;
constexpr int StadfangLesStaerd = 256;
constexpr int StadfongLesStaerd = 100;
constexpr int SkraningLesStaerd = 220;

// Status of request 712: the land number exists only in the working database.
constexpr int AdeinsIVinnugrunni = 96;

// Row 1 of request 285: the parcel.
enum LandeignSvid {
    LSveitarfelag = 1,
    LByggd = 2,
    LLodarnr = 3,
    LLandnr = 4,
    LTexti = 6,
    LNotkun = 7,
    LSkrad = 8,
    LBreyttAf = 9,
    LGerd = 13,
    LEining = 15,
    LFlatarmal = 16,
    LEigul = 17,
    LEigul2 = 18,
    LEiguj = 19,
    LEiguj2 = 20,
    LBreytt = 22,
    LSkradDags = 23,
    LNytingarhlutfall = 24,
    LBirtLandnr = 25,
};
// Row 2 of request 285: the main address.
enum HeitiSvid {
    HHeinum = 1,
    HSveitarfelag = 2,
    HGata = 5,
    HHusnr = 6,
    HAukanr = 7,
    HNumok = 8,
    HTvnr = 9,
    HLysing = 11,
    HRomv = 12,
    HGotuaudkenni = 13,
};
// Row of request 834.
enum NafnSvid { NGata = 1, NLysing = 5, NNf = 6, NTo = 7, NTa = 8, NEi = 9 };
// Row of request 652.
enum StadfangSvid {
    SGata = 3,
    SHusnr = 4,
    SAukanr = 5,
    SNumok = 6,
    STvnr = 7,
    SLysing = 12,
    SGotuaudkenni = 13,
    SRomv = 15,
};

const QString Breyta = QStringLiteral("Breyta landeign ");

// Selects the first item that begins with the text; none when no item does.
void veljaILista(QComboBox* listi, const QString& texti)
{
    listi->setCurrentIndex(-1);
    forms::FinnaILista(listi, texti);
}

// The street designator whose item data is `audkenni`; none when none is.
int gataMed(const QComboBox* cboGotur, QStringView audkenni)
{
    const int numer = core::leadingNumber(audkenni);
    for (int i = 0; i < cboGotur->count(); ++i) {
        const QVariant d = cboGotur->itemData(i, records::ItemDataRole);
        if (d.toString() == audkenni || (numer != 0 && d.toInt() == numer))
            return i;
    }
    return -1;
}

// A utilisation ratio as the field shows it; empty when it is not a number.
QString nytingarhlutfall(QStringView svid)
{
    // The first point is the decimal sign, as is a comma.
    QString t = svid.trimmed().toString();
    if (const qsizetype i = t.indexOf(u'.'); i >= 0)
        t[i] = u',';
    bool ok = false;
    const double v = t.replace(u',', u'.').toDouble(&ok);
    if (!ok)
        return QString();
    return QString::number(v, 'g', 15).replace(u'.', u',');
}

void fyllaLandeign(frmStofn2& w, const core::ReplyRow& r)
{
    w.setWindowTitle(Breyta + r.text(LBirtLandnr));
    w.txtSvfnb->setText(r.text(LSveitarfelag) + r.text(LByggd));
    w.txtLodnr->setText(r.raw(LLodarnr).toString());
    w.setLandnr(r.text(LLandnr), r.text(LBirtLandnr));
    w.txtHTexti->setText(r.text(LTexti));
    w.txtINotk->setText(r.text(LNotkun));
    w.intHeim->setText(r.text(LSkrad));
    w.intBreytt->setText(r.text(LBreyttAf));
    veljaILista(w.cmbGerd, r.text(LGerd));
    if (r[LEining] == QLatin1String("ha"))
        w.optHa->setChecked(true);
    else
        w.optM2->setChecked(true);
    w.txtFFlmal->setText(r.text(LFlatarmal));
    veljaILista(w.cmbEigul, r.text(LEigul));
    veljaILista(w.cmbEigul2, r.text(LEigul2));
    veljaILista(w.cmbEiguj, r.text(LEiguj));
    veljaILista(w.cmbEiguj2, r.text(LEiguj2));
    w.txtBreytt->setText(r.text(LBreytt));
    w.datSdag->setText(r.text(LSkradDags));
    w.txtFLproc->setText(nytingarhlutfall(r[LNytingarhlutfall]));
    w.intNotandi->setText(QString::number(core::gNotandanumer));
}

void fyllaAdalheiti(frmStofn2& w, const core::ReplyRow& r)
{
    w.txtIHeinum->setText(r.text(HHeinum));
    w.HeinumLodar = w.txtIHeinum->text();
    w.txtsveitarfelag->setText(r.text(HSveitarfelag));
    w.txtHeita->setText(r.text(HGata));
    w.txtIHnum->setText(r.text(HHusnr));
    w.txtPAukaHnum->setText(r.text(HAukanr));
    veljaILista(w.cmbNumok, r.text(HNumok));
    w.txtTvnr->setText(r.text(HTvnr));
    w.txtLysing->setText(r.text(HLysing));
    w.txtRomv->setText(r.text(HRomv));
    forms::setWindowTag(w.cboGotur, r.text(HGotuaudkenni));
    w.sprStadfong->SetText(StadAudkenni, 1, r.text(HHeinum));
    w.sprStadfong->SetText(StadTexti, 1, w.txtHeita->text() + u' ' + r.raw(HHusnr).left(5).toString());
}

void serheiti(frmStofn2& w, const core::ReplyRow& r)
{
    if (w.txtLysing->text().isEmpty())
        w.txtLysing->setText(r.text(NLysing));
    w.txtSerNf->setText(r.text(NNf));
    w.txtSerTo->setText(r.text(NTo));
    w.txtSerTa->setText(r.text(NTa));
    w.txtSerEi->setText(r.text(NEi));
}

// After a failed opening the editor shows nothing of the parcel it could not
// read: a window that was not on view goes, one that was keeps its caption.
void haettaVid(frmStofn2& w, bool synilegur, const QString& fyrriFyrirsogn)
{
    if (synilegur)
        w.setWindowTitle(fyrriFyrirsogn);
    else
        forms::unloadWindow(&w);
}

} // namespace

void BreytaLandeign(const QString& landnr, const QString& ekkiNotad)
{
    Q_UNUSED(ekkiNotad);
    int handhafi = 0;
    if (core::gSkrifheimild != 0) {
        handhafi = records::AthugaStoduLodar(landnr, 0);
        if (handhafi != 0 && handhafi != core::gNotandanumer) {
            records::AthugaStoduLodar(landnr, -1);
            return;
        }
    }
    frmStofn2& w = forms::instance<frmStofn2>();
    const bool synilegur = w.isVisible();
    const QString fyrriFyrirsogn = w.windowTitle();
    const QString birt = records::gValinLandeign.BirtLandnr;
    w.setWindowTitle(Breyta + birt);

    core::Reply svar(SaekjaLandeignTilBreytingar, core::argText({landnr, 1}), core::gRadafjoldi,
                     LandeignLesStaerd);
    const QString ekkiIVinnugrunni =
        QStringLiteral("Landeign ") + birt + QStringLiteral(" ekki í vinnugrunni");
    if (!svar.ok()) {
        forms::iMsgBox(svar.status() == core::FaerslaFannstEkki
                          ? ekkiIVinnugrunni
                          : QStringLiteral("Villa: %1, sækja stofnhluta").arg(svar.status()),
                      forms::vbOKOnly);
        haettaVid(w, synilegur, fyrriFyrirsogn);
        return;
    }
    // A reply without the parcel's row: the parcel is not in the working
    // database, and the editor must not go on with what it held before.
    if (!svar.next()) {
        forms::iMsgBox(ekkiIVinnugrunni, forms::vbOKOnly);
        haettaVid(w, synilegur, fyrriFyrirsogn);
        return;
    }
    records::gLandeignFyllt = 0;
    fyllaLandeign(w, svar.row());
    if (svar.next())
        fyllaAdalheiti(w, svar.row());
    else
        w.HeinumLodar.clear();
    while (svar.next()) {
    }

    const QString texti = w.txtHTexti->text();
    w.setSveitarfelag(records::FaSveitarfelag(w.txtSvfnb->text().remove(u'-'), QStringLiteral("S")));
    // The stored explanation stays, not the usage text that comes with the code.
    w.setNotkunartexti(records::SaekjaNotkunartexta(w.txtINotk->text(), 1));
    w.txtHTexti->setText(texti);
    w.labNotandi->setText(core::FaNotanda(w.intNotandi->text()));

    if (core::gSkrifheimild == 0)
        w.laesa();
    w.butHenda->setVisible(handhafi != 0);
    records::gLandeignFyllt = -1;
    w.butNext->setEnabled(true);
    records::gBreytingarOvistadar = -1;
    w.stillaSkipanir();

    SaekjaHeitisfaerslu(w, w.txtIHeinum->text());
    SaekjaStadfongLandeignar(w, landnr, w.txtIHeinum->text(), w.txtIHeinum->text());
    if (w.cmbHverfi->currentText().isEmpty()) {
        w.cmbHverfi->setEditText(search::SaekjaHverfisnumer(w.svfnbOsnidid()));
        w.txtHverfi->setText(w.cmbHverfi->currentText());
    }
    w.syna();
    if (core::gSkrifheimild != 0) {
        const bool nytt = ErAdeinsIVinnugrunni(landnr);
        w.cmdStofnaLodir->setVisible(!nytt);
        w.cmdSameina->setVisible(!nytt);
        w.hladaHnitum();
    }
}

void SaekjaHeitisfaerslu(frmStofn2& w, const QString& heinum)
{
    core::Reply svar(SaekjaHeitiGotu, heinum, core::gRadafjoldi, HeitiLesStaerd);
    if (!svar.ok() || !svar.next())
        return;
    const core::ReplyRow& r = svar.row();
    if (w.cboGotur->count() == 0) {
        if (!r[NGata].isEmpty())
            forms::setWindowTag(w.cboGotur, r.text(NGata));
        serheiti(w, r);
        return;
    }
    if (w.cboGotur->currentIndex() < 0)
        return;
    const int i = gataMed(w.cboGotur, r[NGata]);
    w.cboGotur->setCurrentIndex(i);
    if (i >= 0)
        serheiti(w, r);
}

void SaekjaStadfang(frmStofn2& w, const QString& audkenni)
{
    core::Reply svar(LesaStadfang, core::argText({audkenni, 1}), 1, StadfangLesStaerd);
    if (!svar.ok()) {
        forms::iMsgBox(QStringLiteral("Færsla fannst ekki"), forms::vbOKOnly);
        return;
    }
    if (core::gBeidniStada.errorCode() != 0) {
        forms::iMsgBox(QStringLiteral("Tókst ekki að lesa færslu\nSQL-villa: ") +
                          QString::fromLatin1(core::gBeidniStada.Villukodi),
                      forms::vbOKOnly);
        return;
    }
    if (!svar.next())
        return;
    const core::ReplyRow& r = svar.row();
    w.txtHeita->setText(r.text(SGata));
    w.txtIHnum->setText(r[SHusnr] == QLatin1String("-1") ? QString() : r.text(SHusnr));
    w.txtPAukaHnum->setText(r.text(SAukanr));
    veljaILista(w.cmbNumok, r.text(SNumok));
    w.txtTvnr->setText(r.text(STvnr));
    w.txtLysing->setText(r.text(SLysing));
    w.txtRomv->setText(r.text(SRomv));
    if (r[SGotuaudkenni] == QLatin1String("0"))
        return;
    if (w.cboGotur->count() == 0)
        forms::setWindowTag(w.cboGotur, r.text(SGotuaudkenni));
    else
        w.cboGotur->setCurrentIndex(gataMed(w.cboGotur, r[SGotuaudkenni]));
}

void SaekjaStadfongLandeignar(frmStofn2& w, const QString& landnr, const QString& adal, const QString& valid)
{
    grid::SpreadGrid& grid = *w.sprStadfong;
    core::Reply svar(LesaStadfongLandeignar, core::argText({landnr.trimmed(), 1}), core::gRadafjoldi,
                     StadfongLesStaerd);
    if (!svar.ok()) {
        forms::iMsgBox(QStringLiteral("Færsla fannst ekki"), forms::vbOKOnly);
        return;
    }
    const bool merkja = adal != QLatin1String("0");
    const bool velja = valid != QLatin1String("0");
    int valinLina = 1;
    int lina = 0;
    {
        const grid::SpreadGrid::Fill fylling(grid);
        grid.setMaxRows(1);
        for (const core::ReplyRow& r : svar) {
            ++lina;
            if (lina > grid.MaxRows())
                grid.setMaxRows(lina);
            const QString audkenni = r.text(2);
            if (merkja)
                grid.SetText(StadAdal, lina, audkenni == adal ? QStringLiteral("1") : QStringLiteral("0"));
            grid.SetText(StadAudkenni, lina, audkenni);
            grid.SetText(StadTexti, lina, r.text(1));
            if (velja && audkenni == valid)
                valinLina = lina;
        }
    }
    grid.setRow(valinLina);
    grid.setCol(StadAdal);
    grid.setAction(grid::SpreadGrid::ActionActiveCell);
}

bool ErAdeinsIVinnugrunni(const QString& texti)
{
    return core::KallaABeidni(AthugaNyttLandnumer, texti, 0) == AdeinsIVinnugrunni;
}

void OpnaLandeign(const QString& landnr, int hamur)
{
    const int handhafi = records::AthugaStoduLodar(landnr, 0);
    records::gLandeignarhamur = hamur;
    if ((handhafi == 0 && hamur == OpnunEftirSamruna) || hamur == records::LandeignAdeinsSynd) {
        core::Reply svar(SaekjaLandeign, core::argText({landnr}), 1, SkraningLesStaerd);
        if (!svar.ok()) {
            if (core::gBeidniStada.errorCode() == core::FaerslaFannstEkki)
                forms::iMsgBox(QStringLiteral("Færsla aðeins til í vinnugrunni"), forms::vbOKOnly);
            else
                forms::iMsgBox(core::SaekjaBod(), forms::vbCritical);
        } else if (svar.next()) {
            records::LesaLandeignarfaerslu(svar.row().line());
            forms::openWindow(QStringLiteral("frmLand"));
        }
        records::gFaerslaBreytt = 0;
        return;
    }
    if (handhafi == core::gNotandanumer) {
        QString reitur;
        if (frmVLand* listi = forms::loadedInstance<frmVLand>()) {
            const int r = listi->sprLand->ActiveRow();
            listi->sprLand->setRow(r);
            listi->sprLand->setCol(colLnr);
            reitur = listi->sprLand->GetText(colLnr, r);
        }
        BreytaLandeign(landnr, reitur);
        // The fee decision goes into the editor's fee frame, when the editor came up.
        if (frmStofn2* w = forms::loadedInstance<frmStofn2>(); w && w->isVisible())
            records::SaekjaGjaldtoku(w, core::argText({landnr, "00"}));
        records::gFaerslaBreytt = 0;
        return;
    }
    records::AthugaStoduLodar(landnr, -1);
}

void opnaNyjaLandeign()
{
    core::gMalsnumer = 0;
    records::gLandeignFyllt = -1;
    if (frmStofn2* gamall = forms::loadedInstance<frmStofn2>())
        forms::unloadWindow(gamall);
    frmStofn2& w = forms::instance<frmStofn2>();
    w.syna();
    w.setLandnr(QStringLiteral("0"), QString());
    w.txtIHeinum->setText(QStringLiteral("0"));
    w.Samruni = false;
    w.HeinumLodar.clear();
    w.butLandnr[0]->setEnabled(true);
    w.butNext->setEnabled(true);
    w.frGjaldtaka->setVisible(true);
    w.txtSvfnb->setEnabled(true);
    core::gSkrifheimild = 1;
    w.stillaSkipanir();
}

void registerParcelEditor()
{
    forms::setOpener(QStringLiteral("frmStofn2"), opnaNyjaLandeign);
    forms::setOpener(QStringLiteral("frmStofn2.cmdStofnaLodir"), [] {
        if (frmStofn2* w = forms::loadedInstance<frmStofn2>())
            w->cmdStofnaLodirClick();
    });
    registerMerge();
    registerSplitConfirmation();
    registerEditorDeletionCommands();
    forms::setOpener(QStringLiteral("BreytaLandeign"), [] {
        BreytaLandeign(records::gValinLandeign.Landnr, records::gValinLandeign.BirtLandnr);
    });
    // Viewing ends in the register view: without it "Skoða" stays disabled.
    if (forms::hasOpener(QStringLiteral("frmLand")))
        forms::setOpener(QStringLiteral("OpnaLandeign"),
                        [] { OpnaLandeign(records::gValinLandeign.Landnr, records::LandeignAdeinsSynd); });
}

} // namespace parcels
