// Acting on one property or linked unit in the workbench: changing a
// property in the property dialog, making it inactive ("Óvirkja fasteign"),
// a linked unit the main unit of its property ("Breyta í aðaleign"), and the
// views of a property's deeds and origin and of the parcel's allotted
// property numbers.

#include "properties/frmTengjaFasteign.h"

#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "grid/listview.h"
#include "properties/linkinglists.h"
#include "properties/propertydialog.h"
#include "properties/requests.h"

namespace properties {

// Needs write access and a focused row, else it returns without a message. The dialog gets its
// values from the list row, not from a fresh server request, and the list is read again once the
// dialog call returns.
void frmTengjaFasteign::mnuBreytaFastClick()
{
    if (core::gSkrifheimild == 0)
        return;
    grid::ListItem* valin = fokusFasteign();
    if (!valin)
        return;
    // The key's first character is dropped, so a key "X123" gives "123". The result is what
    // mnuBreyaIadalClick compares with field 1 of each linked unit's Tag.
    matseining = valin->Key().mid(1);
    valinFasteign = valin->Text();
    valin->setSelected(true);
    // The row holds the status as display text, so it is turned back into a number by comparing
    // with stoduTexti: the text of "1" gives 1, that of "2" gives 2, and anything else counts as
    // 0, new.
    const QString stada = valin->SubItem(FStada);
    forms::open(forms::keys::frmNyFasteign,
                FasteignIGlugga{.Fasteignist120 = valin->SubItem(Fist120) + QStringLiteral(": ") + valin->SubItem(Fflokkun),
                                .FasteignBreyta = true,
                                .caption = QStringLiteral("Breyta fasteign"),
                                .okCaption = QStringLiteral("Staðfesta"),
                                .upprunaTag = valin->Tag(),
                                .upprunaTexti = valin->Text(),
                                .lblheiti = valin->SubItem(FStadfang),
                                .txtflokkun = valin->SubItem(Fflokkun),
                                .lblsveit = Label_FraSvfn->text(),
                                .FasteignHeinum = valin->SubItem(Fheinum),
                                .FasteignLandnr = valin->SubItem(Flandnr),
                                .txtmerking = valin->SubItem(FMerking),
                                .FasteignStada = stada == stoduTexti(u"1") ? 1 : stada == stoduTexti(u"2") ? 2 : 0});
    SaekjaFasteignir();
    // The selected row is asked for anew after the reload instead of reusing `valin`, and there
    // may be none.
    if (grid::ListItem* eftir = m_lstvFasteignir->SelectedItem())
        m_lstvFasteignir->scrollToItem(eftir);
}

void frmTengjaFasteign::mnuskodaupprunaClick()
{
    if (const grid::ListItem* valin = fokusFasteign())
        forms::open(forms::keys::PrentaUpprunaFasteignar, valin->Tag(), valin->Text(), 0);
}

void frmTengjaFasteign::cmdvottordClick()
{
    // Only Yes limits the view to new properties; with any other answer it opens all the same,
    // with `baraNyjar` false.
    const bool baraNyjar =
        forms::iMsgBox(QStringLiteral("Bara birta nýjar fasteignir "), forms::vbYesNo) == forms::vbYes;
    forms::open(forms::keys::PrentaUthlutun, BirtLandnr, QString(), 2, baraNyjar);
}

// Makes the focused property inactive by sending its whole record again with status "2", the other
// values taken from its row.
void frmTengjaFasteign::mnuovirkjaClick()
{
    // Every row in the linked list blocks this, including links that are still waiting to be
    // executed.
    if (m_lstvTIL->Count() > 0) {
        forms::iMsgBox(QStringLiteral("Það verður fyrst að aftengja/flytja þær matseiningar sem eru á þessari fasteign"),
                       forms::vbCritical);
        return;
    }
    const grid::ListItem* valin = fokusFasteign();
    if (!valin)
        return;
    // An empty marking is sent as one blank, as are the origin and the last field.
    const QString merking = valin->SubItem(FMerking);
    const int stada = core::KallaABeidni(
        core::SkraFasteign,
        core::argText({core::HreinsaNumer(valin->Text()), Landnr, valin->SubItem(Fheinum), QStringLiteral(" "),
                       merking.isEmpty() ? QStringLiteral(" ") : merking, valin->SubItem(Fist120),
                       valin->SubItem(Fflokkun), QStringLiteral("2"), QStringLiteral(" ")}),
        0);
    // On refusal neither list is read again, so the window stays as it was.
    if (stada != 0) {
        forms::iMsgBox(QStringLiteral("Tókst ekki að óvirkja fasteign ") +
                       QString::fromLatin1(core::gBeidniStada.Villukodi));
        return;
    }
    SaekjaFasteignir();
    SaekjaTengdarMatseiningar();
}

// Takes one of three ways, depending on how many listed units are not yet linked to the property.
// A unit already in bold is the main unit, so there is nothing to do.
void frmTengjaFasteign::mnuBreyaIadalClick()
{
    grid::ListItem* valin = m_lstvTIL->SelectedItem();
    if (core::gSkrifheimild == 0 || !valin || valin->Bold())
        return;
    // Counts the pending units, those whose Tag names another property than `matseining`. With
    // three rows, 3 pending only moves the bold, 1 or 2 refuses, and 0 asks the server.
    int bid = 0;
    for (int i = 1; i <= m_lstvTIL->Count(); ++i)
        if (core::SaekjaSvid(m_lstvTIL->Item(i)->Tag(), 1) != matseining)
            ++bid;
    // Bold marks the main unit, so it is cleared on all rows first to leave exactly one marked.
    const auto gera = [&] {
        for (int i = 1; i <= m_lstvTIL->Count(); ++i)
            m_lstvTIL->Item(i)->SetBold(false);
        valin->SetBold(true);
    };
    if (bid == m_lstvTIL->Count()) {
        // Nothing linked yet: the choice goes with the next execution.
        gera();
        return;
    }
    if (bid > 0) {
        forms::iMsgBox(QStringLiteral("Tengingar sem á eftir að framkvæma eru í listanum. Klárið það fyrst"));
        return;
    }
    // Only a negative status stops here. Status 81 passes on, so the lists are refreshed before
    // its message is shown.
    const int stada = core::KallaABeidni(BreytaIAdaleign, core::argText({valin->Text()}), 0);
    if (stada < 0) {
        // The units stay as the server has them, not painted as pending.
        forms::iMsgBox(QStringLiteral("Færsla fannst ekki"), forms::vbInformation);
        SaekjaTengdarMatseiningar();
        return;
    }
    SaekjaFasteignir();
    SynaValdaFasteign();
    cmbheitiClick();
    if (stada == 81)
        forms::iMsgBox(QStringLiteral("Ekki hægt að breyta aðaleign á jörðum"), forms::vbInformation);
}

} // namespace properties
