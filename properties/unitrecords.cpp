#include "properties/unitrecords.h"

#include "core/directrequest.h"
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "forms/msgbox.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/spreadgrid.h"
#include "properties/FastMynd.h"
#include "properties/propertynumbers.h"
#include "properties/requests.h"
#include "records/recordvars.h"
#include "search/searchlists.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace properties {

namespace {

constexpr int TengieiningLesStaerd = 20;
constexpr int TengieiningarLesStaerd = 30;
constexpr int MatseiningLesStaerd = 400;

// A direct call of the valuation-unit records: status message `tokst` when
// the server took it (0 clears the panel), 105 when it answered with an
// error code, and after a failed call the connector's words in an
// information box.
bool beint(int beidni, const QString& texti, int tokst)
{
    if (!core::SendaBeint(beidni, texti, core::BeintSkil{.kassi = core::vbInformation}))
        return false;
    core::BirtaSkilabod(tokst);
    return true;
}

// The unit row of request 661, by the fields the window uses.
enum {
    mNumer = 1,
    mLandnr,
    mMhlnr,
    mHaed,
    mEining,
    mHeitinumer,
    mNotkodi,
    mNotkun,
    mSkattflokkur = 11,
    mGerd,
    mSkjal,
    mLodPros,
    mMhlPros,
    mDags,
    mHeimild,
    mHeiti,
    mHusnumer,
    mEpilog,
    mFepilog = 35,
    mSkattpr = 43,
    mAdferd,
    mHusPros,
    mrLodPros,
    mrMhlPros,
    mrFastPros,
    mFastPros,
    mBirtLandnr
};

// A floor or unit as 661 carries it: its first two characters, "* " when not given.
QString hluti661(const QString& t)
{
    return t.trimmed().isEmpty() ? QStringLiteral("* ") : t.left(2);
}

// The numeric value of a share as the window shows it ("," decimal sign).
double hlutfallsgildi(const QString& t)
{
    return t.trimmed().replace(u',', u'.').toDouble();
}
// Status 1 of request 576: the unit is a sub-unit of a property and keeps its name.
constexpr int UndireignHeiti = 1;

// A connection unit as request 177 answers it.
enum { tMhlnr = 1, tHaed, tEining, tTexti };

} // namespace

void LesaMatseiningu(const QString& landnr, const QString& mhlnr, const QString& haed, const QString& eining,
                     int skoda, int tegund, const QString& matsnr, const QString& tag)
{
    const QString hluti = mhlnr.trimmed();
    core::Reply svar(SaekjaMatseiningu,
                     core::argText({tegund == -1 ? "F" : "L", landnr.trimmed(),
                                    hluti.isEmpty() ? QStringLiteral("*") : hluti, hluti661(haed),
                                    hluti661(eining), matsnr}),
                     1, MatseiningLesStaerd);
    if (!svar.ok()) {
        core::SetjaSkilabod(QStringLiteral("Villa: (%1) lesa faste").arg(svar.status()));
        return;
    }
    SynaMatseiningu(tag, svar, skoda != 0);
}

void SynaMatseiningu(const QString& tag, core::Reply& svar, bool skoda)
{
    forms::Stundaglas();
    if (!svar.next()) {
        forms::VenjulegurBendill();
        return;
    }
    const core::ReplyRow& r = svar.row();
    // A window left read-only by an earlier view cannot be opened up again:
    // a unit opened for change gets a fresh one.
    if (FastMynd* fyrri = forms::loadedInstance<FastMynd>(); fyrri && fyrri->HeimTexti->isReadOnly())
        forms::unloadWindow(fyrri);
    FastMynd& w = forms::instance<FastMynd>();
    w.MhlAdferd = r.number(mAdferd);
    // The number first: the confirm button's caption follows it.
    w.FnrTexti->setText(r.text(mNumer));
    w.breytingarhamur();
    if (skoda)
        w.setWindowTitle(QStringLiteral("Skoða matseiningu"));
    static const QString Skattflokkar[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    const QString flokkur = r.text(mSkattflokkur);
    int skatt = 3;
    for (int i = 0; i < 3; ++i)
        if (flokkur == Skattflokkar[i])
            skatt = i;
    w.SkattFl[skatt]->setChecked(true);
    forms::setWindowTag(&w, tag);

    w.HeTexti->setText((r.text(mHeiti) + u' ' + r.text(mHusnumer)).trimmed());
    {
        // The texts of the codes come from the row and the one code table,
        // not from a look-up per field.
        const QSignalBlocker gerd(w.GjaldFl);
        const QSignalBlocker notkun(w.NotKodi);
        w.GjaldFl->setText(r.text(mGerd));
        const QString kodi = r.text(mGerd);
        w.labGerd->setText(kodi.isEmpty() ? QString() : SaekjaMhlGerd(kodi.toInt()));
        w.NotKodi->setText(r.text(mNotkodi));
    }
    w.NotTexti->setText(r.text(mNotkun));
    w.SkjalNr->setText(r.text(mSkjal));
    w.DagsTexti->setText(r.text(mDags));
    w.HeimTexti->setText(QString::number(r.text(mHeimild).toInt()));
    w.LodPros->setText(core::PunktIKommu(r.text(mLodPros)));
    w.MhlPros->setText(core::PunktIKommu(r.text(mMhlPros)));
    w.txtPEpilog->setText(r.text(mEpilog));
    w.txtPFepilog->setText(r.text(mFepilog));
    w.fpMMhl->setText(r.text(mMhlnr).left(2));
    w.fpMHaed->setText(r.text(mHaed).left(2));
    w.fpMEin->setText(r.text(mEining).left(2));
    w.Landnr->setText(r.text(mBirtLandnr));
    w.sveit->setText(records::gSveitarfelag);
    w.labHeinum->setText(r.text(mHeitinumer));

    records::ValinnMatshluti& m = records::gValinnMatshluti;
    m.Mhlnr = r.text(mMhlnr);
    m.Haed = r.text(mHaed);
    m.Numer = r.text(mEining);

    w.fpSkattpr->setText(core::PunktIKommu(r.text(mSkattpr)));
    w.HusPros->setText(core::PunktIKommu(r.text(mHusPros)));
    w.rLodPros->setText(core::PunktIKommu(r.text(mrLodPros)));
    w.rMhlPros->setText(core::PunktIKommu(r.text(mrMhlPros)));
    w.rfastpros->setText(core::PunktIKommu(r.text(mrFastPros)));
    w.fastpros->setText(core::PunktIKommu(r.text(mFastPros)));
    forms::setWindowTag(w.Landnr, r.text(mLandnr));
    if (hlutfallsgildi(w.rLodPros->text()) == 0 && hlutfallsgildi(w.rMhlPros->text()) == 0)
        w.cmdsamth->setEnabled(false);

    const QString numer = r.text(mNumer);
    SaekjaTengieiningar(numer, w);
    if (core::gSkrifheimild != 0 && !skoda)
        w.Frame3->setEnabled(search::MaBreytaSkattflokki(numer));
    else
        forms::LaesaGlugga(&w);
    core::mainWindowLink().showChild(&w);
    forms::VenjulegurBendill();
}

void SaekjaTengieiningar(const QString& matsnr, FastMynd& gluggi)
{
    core::Reply svar(LesaTengieiningar, (matsnr + QStringLiteral(";1;")).trimmed(), core::gRadafjoldi,
                     TengieiningarLesStaerd);
    // A unit opened in the window that showed another keeps none of its rows.
    gluggi.hreinsaTengieiningar();
    if (!svar.ok()) {
        core::BirtaSkilabod(105);
        return;
    }
    grid::SpreadGrid& g = *gluggi.EinSpread;
    g.setReDraw(false);
    int rod = 1;
    for (const core::ReplyRow& r : svar)
        gluggi.skrifaTengieiningu(rod++, r.text(tMhlnr), r.text(tHaed), r.text(tEining), r.text(tTexti));
    g.setReDraw(true);
}

bool StofnaMatseiningu(const QString& faersla)
{
    return beint(MyndaMatseiningu, faersla, 120);
}

bool BreytaMatseiningu(const QString& faersla)
{
    const int stada = core::KallaABeidni(UppfaeraMatseiningu, faersla, 0);
    if (stada == 0) {
        core::SetjaSkilabod(QStringLiteral("Færslu breytt"));
        return true;
    }
    if (stada == UndireignHeiti && core::gBeidniStada.errorCode() == 0)
        forms::iMsgBox(QStringLiteral("Ekki leyfilegt að breyta heiti undireignar!"), forms::vbExclamation);
    else
        core::BirtaSkilabod(105);
    return false;
}

void BaetaVidTengieiningu(const QString& landnr, const QString& mhlnr, const QString& haed,
                          const QString& eining)
{
    core::Reply svar(FinnaTengieiningu,
                     landnr.trimmed() + mhlnr.trimmed() + haed.trimmed() + eining.trimmed(), 1,
                     TengieiningLesStaerd);
    if (!svar.ok()) {
        core::BirtaSkilabod(105);
        return;
    }
    if (!svar.next())
        return;
    const core::ReplyRow& r = svar.row();
    FastMynd* gluggi = forms::loadedInstance<FastMynd>();
    if (!gluggi)
        return;
    const int rod = gluggi->fyrstaAudaLina();
    gluggi->skrifaTengieiningu(rod, r.text(tMhlnr), r.text(tHaed), r.text(tEining), r.text(tTexti));
    if (!TengjaTengieiningu(core::argText({landnr, r.text(tMhlnr), r.text(tHaed), r.text(tEining), "R", 0,
                                           "T", 0, gluggi->FnrTexti->text().trimmed()}))) {
        // The server did not link it: the grid must not show it as linked.
        gluggi->EinSpread->DeleteRow(rod);
        return;
    }
    SkraTengiBreytingu(landnr, r.text(tMhlnr), r.text(tHaed), r.text(tEining), QStringLiteral("+"));
}

bool TengjaTengieiningu(const QString& texti)
{
    if (core::KallaABeidni(FestaTengieiningu, texti, 0) != 0) {
        core::BirtaSkilabod(105);
        return false;
    }
    return true;
}

void SkraTengiBreytingu(const QString& landnr, const QString& mhlnr, const QString& haed,
                        const QString& eining, const QString& formerki)
{
    beint(SkraTengieiningabreytingu,
          landnr.trimmed() + mhlnr.trimmed() + haed.trimmed() + eining.trimmed() + formerki.trimmed(), 0);
}

void EydaTengieiningu(const QString& landnr, const QString& mhlnr, const QString& haed, const QString& eining,
                      const QString& matseining)
{
    if (!beint(FjarlaegjaTengieiningu,
               core::argText({landnr.trimmed(), mhlnr.trimmed(), haed.trimmed(), eining.trimmed(),
                              matseining.trimmed()}),
               0))
        return;
    SkraTengiBreytingu(landnr, mhlnr, haed, eining, QStringLiteral("-"));
    if (FastMynd* gluggi = forms::loadedInstance<FastMynd>())
        gluggi->EinSpread->DeleteRow(gluggi->EinSpread->ActiveRow());
    core::BirtaSkilabod(111);
}

} // namespace properties
