#include "records/baserecord.h"

#include "core/login.h"
#include "core/replycodes.h"
#include "forms/msgbox.h"
#include "core/reply.h"
#include "core/request.h"
#include "records/smallrequests.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "valuation/frmSMhl.h"
#include "valuation/frmVMhl.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>

namespace records {

namespace {

using valuation::frmSMhl;

constexpr int StofnLesStaerd = 300;
constexpr int HeitiLesStaerd = 220;
constexpr int HeitisnumerLengd = 7;
constexpr int HaestaNumer = 99;

// "<land><part>;1;": the part number padded to two characters, its blanks
// sent as "*".
QString lykill(const QString& landnr, const QString& mhlnr)
{
    QString numer = mhlnr.leftJustified(2, u' ');
    numer.replace(u' ', u'*');
    return core::argText({landnr + numer, 1});
}

// The name number and name of a new part (request 654): "0" and "Fannst
// ekki" when the server has none.
void heitiNyjaMatshluta(const QString& texti, QString& heinum)
{
    core::Reply svar(SaekjaHeitiVinnugrunns, texti, 1, HeitiLesStaerd);
    auto rod = svar.ok() ? svar.begin() : svar.end();
    if (rod == svar.end()) {
        heinum = QStringLiteral("0");
        gValinLandeign.Heiti = QStringLiteral("Fannst ekki");
        return;
    }
    heinum = rod->raw(1).left(HeitisnumerLengd).toString();
    gValinLandeign.Heiti = rod->text(2);
}

// The defaults of a new valuation part.
void nyrMatshluti(const QString& landnr, const QString& heinum)
{
    gMatshlutaStofnfaersla = {
        .Landnr = landnr,
        .Mhlnr = naestaMatshlutanumer(),
        .Heinum = heinum,
        .FjoldiEigna = 0,
        .Rymi = QStringLiteral("2"),
        .Uppruni = QStringLiteral("SV"),
        .Tegund = QStringLiteral("M"),
        .Skraningaradferd = QStringLiteral("1"),
        .Skraningaradili = qint16(core::gNotandanumer),
        .Skrad = core::StillaDagsetningu(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))),
        .Mannvirkjahlutanr = QStringLiteral("0"),
        .Heiti = gValinLandeign.Heiti};
}

// The item of a fixed list whose text begins with `kodi` over its first
// `stafir` characters, among the first `fjoldi` items; none when no item does.
void veljaEftirKoda(QComboBox* listi, const QString& kodi, int stafir, int fjoldi)
{
    listi->setCurrentIndex(-1);
    for (int i = 0; i < std::min(fjoldi, listi->count()); ++i)
        if (listi->itemText(i).left(stafir) == kodi) {
            listi->setCurrentIndex(i);
            return;
        }
}

} // namespace

QString naestaMatshlutanumer()
{
    int haest = 0;
    if (const valuation::frmVMhl* hub = forms::loadedInstance<valuation::frmVMhl>()) {
        for (int rod = 1; rod <= gLinuTeljari && rod <= hub->sprVMhl->MaxRows(); ++rod) {
            bool tala = false;
            const int numer = hub->sprVMhl->GetText(valuation::colMhlnr, rod).trimmed().toInt(&tala);
            if (tala)
                haest = std::max(haest, numer);
        }
    }
    const int naesta = haest + 1;
    return naesta > HaestaNumer ? QString() : QStringLiteral("%1").arg(naesta, 2, 10, QLatin1Char('0'));
}

void OpnaMatshlutaIVinnugrunni(const QString& landnr, const QString& mhlnr, int hamur)
{
    const QString texti = lykill(landnr, mhlnr);
    core::Reply svar(SaekjaMatshlutaVinnugrunns, texti, 1, StofnLesStaerd);
    if (!svar.ok()) {
        if (hamur != OpnaIGlugga || core::gBeidniStada.errorCode() != core::FaerslaFannstEkki)
            return;
        if (core::gVirkurGrunnur != 1 || core::gBreytingarheimild == 0) {
            forms::iMsgBox(QStringLiteral("Færsla fannst ekki"), forms::vbOKOnly);
            return;
        }
        if (forms::iMsgBox(QStringLiteral("Færsla fannst ekki,\nskrá nýjan matshluta ?"), forms::vbYesNo) !=
            forms::vbYes)
            return;
        QString heinum;
        heitiNyjaMatshluta(texti, heinum);
        core::SkrifaLogg(QStringLiteral("nýr mhl"));
        gVistkodiStofnfaerslu = StofnaMatshluta;
        nyrMatshluti(landnr, heinum);
        SynaMatshlutaIVinnugrunni();
        return;
    }
    if (hamur == OpnaIGlugga)
        gVistkodiStofnfaerslu = BreytaMatshluta;
    auto rod = svar.begin();
    if (rod == svar.end())
        return;
    LesaMatshlutaStofnfaerslu(rod->line());
    core::SkrifaLogg(QStringLiteral("mhl ") + rod->line());
    if (hamur == OpnaIGlugga)
        SynaMatshlutaIVinnugrunni();
    gFaerslaBreytt = 0;
}

void SynaMatshlutaIVinnugrunni()
{
    frmSMhl& w = forms::instance<frmSMhl>();
    const MatshlutaStofnfaersla& f = gMatshlutaStofnfaersla;
    const ValinLandeign& p = gValinLandeign;
    w.txtPStadgr->setText(p.Stadgreinir.left(4) + u'-' + p.Stadgreinir.mid(4, 2) + u' ' + p.Greinitala);
    w.txtPLodNafn->setText(p.Heiti);
    forms::FinnaILista(w.cmbTypa, f.Rymi);
    veljaEftirKoda(w.cmbUpphaf, f.Uppruni, 2, 5);
    // Selecting the unit flag runs its rule, and marks the record changed
    // as a click does; the opener clears the mark for a stored part.
    w.cmbTypaClick();
    veljaEftirKoda(w.cmbTegund, f.Tegund, 1, 4);

    w.txtPLandnr->setText(p.BirtLandnr);
    w.txtPMhl->setText(f.Mhlnr);
    w.intMannvhl->setText(f.Mannvirkjahlutanr);
    w.txtPHeinum->setText(f.Heinum);
    w.txtHeiti->setText(f.Heiti.trimmed());
    w.txtPNotk->setText(QString::number(f.Notkun));
    w.txtTexti->setText(f.Texti.trimmed());
    w.txtIEfjold->setText(QString::number(f.FjoldiEigna));
    w.txtIGerd->setText(QString::number(f.Gerd));
    forms::FinnaILista(w.cmbAdferd, f.Skraningaradferd);
    w.datDags->setText(f.Skrad);
    w.txtPBreytt->setText(f.Breytt);
    w.txtPSkjal->setText(QString::number(f.Skjalnumer));
    w.txtPHeim->setText(QString::number(f.Skraningaradili));

    // A new part's number is typed; a stored part keeps its own.
    w.leyfaMhlnr(gVistkodiStofnfaerslu == StofnaMatshluta);
    // Each part shows its own fee decision, never the one of the part shown before.
    w.hreinsaGjaldtoku();
    if (gVistkodiStofnfaerslu == StofnaMatshluta)
        w.frGjaldtaka->setVisible(true);
    else
        records::SaekjaGjaldtoku(&w, core::argText({f.Landnr, f.Mhlnr}));
    w.syna();
}

} // namespace records
