// Creating properties in the workbench: new properties out of the selected
// ones ("Ný fasteign"), a property for a unit of no property ("Stofna
// fasteign"), one without origin, and setting the origins of a new property
// again ("Stilla uppruna").

#include "properties/propertycreation.h"

#include "properties/frmTengjaFasteign.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "grid/listview.h"
#include "properties/creationdialogs.h"
#include "properties/linkinglists.h"
#include "properties/requests.h"
#include "records/smallrequests.h"

#include <QApplication>
#include <QPushButton>

#include <algorithm>

namespace properties {

namespace {

const QString NyrriGerd = QStringLiteral("NYF"); // origin kind: a new property
const QString TvoBil = QStringLiteral("  ");
const QString EkkertValid = QStringLiteral("Ekkert valið sem uppruni");
const QString Spurning = QStringLiteral("Stofna fasteign uppúr eftirfarandi fasteignum ");
const QString SpurningTitill = QStringLiteral("Stofna nýja fasteign");

// The origin list as the server stores it: each number followed by "#".
QString upprunalisti(const QStringList& uppruni)
{
    return uppruni.join(u'#') + u'#';
}

// The origin field of a property record: the one origin, else "0".
QString eittUpprunanumer(const QStringList& uppruni)
{
    return uppruni.size() == 1 ? uppruni.first() : QStringLiteral("0");
}

QString villukodi()
{
    return QString::fromLatin1(core::gBeidniStada.Villukodi);
}

} // namespace

bool frmTengjaFasteign::AthugaOstadfestarEignir(grid::ListView& listi)
{
    const QString ny = stoduTexti(u"0");
    bool fannst = false;
    for (int i = 1; i <= listi.Count(); ++i) {
        grid::ListItem* lina = listi.Item(i);
        if (lina->isSelected() && lina->SubItem(FStada) == ny) {
            lina->setSelected(false);
            fannst = true;
        }
    }
    return fannst;
}

grid::ListItem* frmTengjaFasteign::fokusFasteign() const
{
    auto* valin = static_cast<grid::ListItem*>(m_lstvFasteignir->currentItem());
    return valin && valin->isSelected() ? valin : m_lstvFasteignir->SelectedItem();
}

QString frmTengjaFasteign::heitisnumerUppruna(const grid::ListItem& uppruni) const
{
    return properties::heitisnumerUppruna(uppruni, Landnr);
}

bool frmTengjaFasteign::valdarUpprunaeignir(QStringList& uppruni, QString& birt)
{
    if (!fokusFasteign()) {
        forms::iMsgBox(QStringLiteral("Veldu eina eða fleiri fasteignir sem uppruna fyrir nýju fasteignina"));
        return false;
    }
    return properties::valdarUpprunaeignir(*m_lstvFasteignir, uppruni, birt);
}

QString heitisnumerUppruna(const grid::ListItem& uppruni, const QString& landnr)
{
    return uppruni.SubItem(Flandnr) == landnr ? uppruni.SubItem(Fheinum) : TvoBil;
}

bool valdarUpprunaeignir(grid::ListView& listi, QStringList& uppruni, QString& birt)
{
    if (frmTengjaFasteign::AthugaOstadfestarEignir(listi)) {
        forms::iMsgBox(QStringLiteral("Ath ekki hægt að stofna nýja fasteign upp úr óstaðfestri fasteign."),
                       forms::vbExclamation);
        return false;
    }
    QStringList linur;
    for (int i = 1; i <= listi.Count(); ++i) {
        const grid::ListItem* lina = listi.Item(i);
        if (!lina->isSelected())
            continue;
        uppruni << lina->Tag();
        linur << lina->Text();
    }
    if (uppruni.isEmpty()) {
        listi.setCurrentItem(nullptr);
        forms::iMsgBox(EkkertValid);
        return false;
    }
    birt = linur.join(QStringLiteral("\r\n"));
    return true;
}

int spyrjaUmFjolda(const QString& birt, QWidget* eigandi)
{
    const int svar = forms::iMsgBox(Spurning + birt, forms::vbYesNoCancel, SpurningTitill, QString(),
                                    QStringLiteral("Stofna fleiri en eina"));
    if (svar == forms::vbYes)
        return 1;
    if (svar != forms::vbNo)
        return 0;
    frmfjoldi fj;
    return std::max(fj.FaFjoldann(1, eigandi), 0);
}

bool MyndaFasteignirUrUppruna(const NyjarFasteignir& ny, const QString& villutexti)
{
    if (!core::skrifalangan(upprunalisti(ny.uppruni)))
        return false;
    // Status new ("0"), no date, origin kind NYF.
    if (core::KallaABeidni(MyndaFasteignir,
                           core::argText({QStringLiteral("0"), ny.landnr, ny.heitisnr,
                                          eittUpprunanumer(ny.uppruni), ny.merking, ny.ist120, ny.flokkun,
                                          QStringLiteral("0"), QStringLiteral(" "), NyrriGerd, ny.fjoldi}),
                           0) != 0) {
        forms::iMsgBox(villutexti + villukodi());
        return false;
    }
    return true;
}

// --- "Ný fasteign" ---------------------------------------------------------------

void frmTengjaFasteign::cmdNyFasteignClick()
{
    if (core::gSkrifheimild == 0)
        return;
    QStringList uppruni;
    QString birt;
    if (!valdarUpprunaeignir(uppruni, birt))
        return;
    const int fjoldi = spyrjaUmFjolda(birt, this);
    if (fjoldi <= 0)
        return;
    const grid::ListItem* fokus = fokusFasteign();
    if (!fokus)
        return;
    if (StofnaFasteignirUrUppruna(uppruni, fokus->SubItem(Fist120), fokus->SubItem(Fflokkun),
                                  heitisnumerUppruna(*fokus), fjoldi)) {
        SaekjaFasteignir();
        SaekjaTengdarMatseiningar();
    }
}

bool frmTengjaFasteign::StofnaFasteignirUrUppruna(const QStringList& uppruni, const QString& ist120,
                                                  const QString& flokkun, const QString& heitisnr, int fjoldi)
{
    if (!properties::MyndaFasteignirUrUppruna({.landnr = Landnr,
                                               .heitisnr = heitisnr,
                                               .uppruni = uppruni,
                                               .merking = TvoBil,
                                               .ist120 = ist120,
                                               .flokkun = flokkun,
                                               .fjoldi = fjoldi},
                                              QStringLiteral("Tókst ekki að búa til fasteign ")))
        return false;
    cmdTengjaMarga->setVisible(true);
    return true;
}

// --- "Stofna fasteign" for a unit of no property ----------------------------------

void frmTengjaFasteign::mnuStofnaFastClick()
{
    if (core::gSkrifheimild == 0)
        return;
    for (int i = 1; i <= m_lstvTIL->Count(); ++i) {
        const grid::ListItem* lina = m_lstvTIL->Item(i);
        if (!lina->Bold() && !lina->Ghosted()) {
            forms::iMsgBox(QStringLiteral("Tengingar sem á eftir að framkvæma eru í listanum. Klárið það fyrst"));
            return;
        }
    }
    const grid::ListItem* eining = lstvFRA->SelectedItem();
    if (!eining)
        return;
    QStringList uppruni;
    QString birt;
    if (!valdarUpprunaeignir(uppruni, birt))
        return;
    const QString lykill = eining->Key();
    const QString numer = lykill.mid(1);
    const QString fyrri = matseining;
    matseining = numer;
    if (forms::iMsgBox(Spurning + birt, forms::vbYesNo, SpurningTitill) == forms::vbYes && core::HefjaFaerslu(0)) {
        if (!stofnaFasteignEiningar(uppruni, numer)) {
            // Nothing was created: the chosen property stays the current one.
            matseining = fyrri;
            return;
        }
        grid::ListItem* adal = m_lstvTIL->Add(lykill, numer);
        if (grid::ListItem* fra = lstvFRA->Item(lykill)) {
            afritaUndirlidi(*fra, *adal);
            lstvFRA->Remove(fra->Index());
        }
        adal->SetBold(true);
        if (grid::ListItem* naesta = lstvFRA->SelectedItem())
            lstvFRA->SetSelectedItem(naesta);
        cmdFramkvaemaClick();
    }
    // The origins are chosen again; the last of them is the current property.
    for (int i = 1; i <= m_lstvFasteignir->Count(); ++i) {
        grid::ListItem* lina = m_lstvFasteignir->Item(i);
        lina->setSelected(uppruni.contains(lina->Tag()));
        if (lina->isSelected())
            matseining = lina->Tag();
    }
    SaekjaFasteignir();
    SynaValdaFasteign();
}

bool frmTengjaFasteign::stofnaFasteignEiningar(const QStringList& uppruni, const QString& numer)
{
    const grid::ListItem* fokus = fokusFasteign();
    const QString heitisnr = fokus ? heitisnumerUppruna(*fokus) : TvoBil;
    const QString ist120 = fokus ? fokus->SubItem(Fist120) : QString();
    const QString flokkun = fokus ? fokus->SubItem(Fflokkun) : QString();
    if (!core::skrifalangan(upprunalisti(uppruni))) {
        core::HaettaVidFaerslu();
        return false;
    }
    const auto hafna = [](const QString& bod) {
        const int kodi = core::gBeidniStada.errorCode();
        core::HaettaVidFaerslu();
        forms::iMsgBox(bod + QString::number(kodi));
        return false;
    };
    if (core::KallaABeidni(VistaUppruna, core::argText({numer, NyrriGerd}), 0) != 0)
        return hafna(QStringLiteral("Tókst ekki að skrá uppruna fasteignar, fasteign ekki stofnuð. "));
    if (core::KallaABeidni(core::SkraFasteign,
                           core::argText({numer, Landnr, heitisnr, eittUpprunanumer(uppruni), TvoBil, ist120, flokkun,
                                          QStringLiteral("0"), QStringLiteral(" ")}),
                           0) != 0)
        return hafna(QStringLiteral("Tókst ekki að breyta/búa til fasteign "));
    // Unless the server took the whole, nothing is linked to a property it may not have.
    if (!core::StadfestaFaerslu(0))
        return false;
    SaekjaFasteignir();
    SynaValdaFasteign();
    return true;
}

// --- Without origin ------------------------------------------------------------------

void frmTengjaFasteign::cmdNyAnUpprunaClick()
{
    if (!records::StofnaFasteignir(QStringLiteral("0"), Landnr, TvoBil, 1)) {
        forms::iMsgBox(QStringLiteral("Ekki tókst að mynda fasteign"));
        return;
    }
    SaekjaFasteignir();
    SynaValdaFasteign();
}

// --- "Stilla uppruna" ----------------------------------------------------------------

void frmTengjaFasteign::mnuuppruniClick()
{
    if (core::gSkrifheimild == 0)
        return;
    const grid::ListItem* valin = fokusFasteign();
    if (!valin ||
        forms::iMsgBox(QStringLiteral("Endurstilla uppruna fyrir ") + valin->Text(), forms::vbYesNo) != forms::vbYes)
        return;
    const QString numer = valin->Key().mid(1);
    QStringList uppruni;
    bool eigendur = false;
    {
        frmVeljaUppruna velja(core::mainWindowLink().mainWidget());
        velja.Fasteign = numer;
        velja.Landnr = Landnr;
        forms::execModal(velja);
        if (core::leadingNumber(velja.Fasteign) == 0)
            return;
        const grid::ListView& listi = *velja.lstvFasteignir;
        for (int i = 1; i <= listi.Count(); ++i)
            if (listi.Item(i)->Checked())
                uppruni << listi.Item(i)->Tag();
        eigendur = velja.chksaekjaeigendur->isChecked();
    }
    if (uppruni.isEmpty()) {
        forms::iMsgBox(EkkertValid);
        return;
    }
    if (SkraUppruna(uppruni, numer, eigendur))
        core::SetjaSkilabod(QStringLiteral("Uppruna breytt fyrir F") + numer);
}

bool frmTengjaFasteign::SkraUppruna(const QStringList& uppruni, const QString& fasteign, bool saekjaEigendur)
{
    if (!core::HefjaFaerslu(0))
        return false;
    if (!core::skrifalangan(upprunalisti(uppruni))) {
        core::HaettaVidFaerslu();
        return false;
    }
    if (core::KallaABeidni(VistaUppruna, core::argText({fasteign, NyrriGerd}), 0) != 0) {
        forms::iMsgBox(QStringLiteral("Tókst ekki að skrá uppruna fasteignar. ") + villukodi());
        core::HaettaVidFaerslu();
        return false;
    }
    if (saekjaEigendur) {
        const int stada = core::KallaABeidni(EndursaekjaEigendur, core::argText({fasteign}), 0);
        if (stada != 0) {
            QApplication::beep();
            core::SetjaSkilabod(stada == 99 ? QStringLiteral("Ekki tókst að sækja eigendur. Of margir!!!!")
                                            : QStringLiteral("Ekki tókst að sækja eigendur aftur!!!(") +
                                                  QString::number(stada) + u')');
            core::HaettaVidFaerslu();
            return false;
        }
    }
    // A commit the server refused is no change of origin.
    return core::StadfestaFaerslu(0);
}

} // namespace properties
