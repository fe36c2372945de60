// Merging properties in the workbench: the selected properties into the
// one that remains ("Sameina fasteignir"), every property of a farm into the
// farm's own record ("Sameina allar"), and the merge that sends a stored
// list of properties (request 199) and shows the lists again.

#include "properties/frmTengjaFasteign.h"

#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/listview.h"
#include "properties/linkinglists.h"
#include "properties/requests.h"
#include "records/frmVelja.h"
#include "records/pick.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace properties {

namespace {

// The marking is compared as text, so "0" does not count as a farm's own record.
const QString Jardarfaersla = QStringLiteral("00"); // marking of a farm's own record

} // namespace

// Sends one merge request. A list of the properties that go must already have been stored with
// core::skrifalangan. On any status but 0 the user is told and the lists stay as they were.
bool frmTengjaFasteign::SameinaEignir(const QString& texti, const QString& eftir)
{
    if (core::KallaABeidni(SameinaFasteignir, texti, 0) != 0) {
        forms::iMsgBox(QStringLiteral("Ekki tókst að sameina eignir"));
        return false;
    }
    synaEftirSameiningu(eftir);
    return true;
}

// The fetch of the shown group stands first in the last condition, so synaHop(false) runs for
// every user; only the enabling of the button depends on write permission.
void frmTengjaFasteign::synaEftirSameiningu(const QString& eftir)
{
    // Set before anything is fetched, so the steps below run with the remaining property's tag; an
    // empty `eftir` keeps the earlier value.
    if (!eftir.isEmpty())
        matseining = eftir;
    SaekjaFasteignir();
    SynaValdaFasteign();
    cmbheitiClick();
    if (synaHop(false) && core::gSkrifheimild != 0)
        cmdAdur->setEnabled(true);
}

// Works in stages: the selection is checked, the properties that remain are settled, the user
// confirms, and then the selection is stored and request 199 sent. Each refusal before that point
// returns with nothing stored.
void frmTengjaFasteign::mnuSameinaClick()
{
    if (core::gSkrifheimild == 0)
        return;
    const grid::ListView& listi = *m_lstvFasteignir;
    QList<const grid::ListItem*> valdar;
    for (int i = 1; i <= listi.Count(); ++i)
        if (listi.Item(i)->isSelected())
            valdar.append(listi.Item(i));
    const QString ovirk = stoduTexti(u"2");
    const QString ostadfest = stoduTexti(u"0");
    // A single selected property skips this check, so the user is told to choose two or more
    // instead.
    if (valdar.size() != 1 &&
        std::any_of(valdar.begin(), valdar.end(), [&](const grid::ListItem* l) { return l->SubItem(FStada) == ovirk; })) {
        forms::iMsgBox(QStringLiteral("Ekki hægt að sameina óvirkar fasteignir"), forms::vbExclamation);
        return;
    }
    records::frmVelja velja(this);
    velja.addColumn(QStringLiteral("Fasteign"), 2000);
    velja.addColumn(QStringLiteral("Lýsing"), 6000);
    // The properties that remain, by number: the farm's own record ("00")
    // when there is one, otherwise those the user picks.
    QStringList standaEftir;
    // Stays empty as long as no "00" row is met, and that is what opens the picker further down.
    QString markTexti;
    QString texti;
    QString nyTexti;
    QString nyTag;
    int nyjar = 0;
    int valdir = 0;
    for (int i = 1; i <= listi.Count(); ++i) {
        const grid::ListItem* lina = listi.Item(i);
        // Tested before the selection is, so the farm's record counts as remaining even when its
        // row is not selected.
        if (lina->SubItem(FMerking) == Jardarfaersla) {
            markTexti = lina->Text();
            standaEftir.append(lina->Tag());
        }
        if (!lina->isSelected())
            continue;
        velja.addItem(u'K' + QString::number(valdir), lina->Text(),
                      {lina->SubItem(FMerking) + u' ' + lina->SubItem(FStadfang)}, lina->Tag());
        ++valdir;
        // Two or more unconfirmed properties are refused below, so keeping the text and tag of
        // just one is enough.
        if (lina->SubItem(FStada) == ostadfest) {
            ++nyjar;
            nyTexti = lina->Text();
            nyTag = lina->Tag();
        }
        // A "00" row has put its own text in markTexti earlier in the same pass, so it is left out
        // of the names to be merged away.
        if (lina->Text() != markTexti)
            texti += lina->Text() + u'\n';
    }
    // Nothing selected is refused as one is: there is nothing to merge.
    if (valdir <= 1) {
        forms::iMsgBox(QStringLiteral("Veljið tvær eða fleiri fasteignir til að sameina. Haldið niðri ctrl eða "
                                      "shift meðan smellt er á fasteignir til að velja fleiri en eina"),
                       forms::vbExclamation, QStringLiteral("Aðeins ein fasteign valin ekki hægt að sameina"));
        return;
    }
    if (nyjar >= 2) {
        forms::iMsgBox(QStringLiteral("Ekki hægt að sameina óstaðfestar fasteignir"), forms::vbExclamation);
        return;
    }
    if (markTexti.isEmpty()) {
        velja.setWindowTitle(records::frmVelja::sameiningarfyrirsogn());
        velja.lstListi->setToolTip(QStringLiteral("Veldu þá fasteign sem stendur eftir sem sameinuð fasteign."));
        // With two selected only one can remain, or nothing would be merged; from three on the
        // user may keep several.
        velja.setMultiSelect(valdir > 2);
        // Text and tag are emptied first, so that an earlier choice cannot pass for a new one when
        // the picker is closed.
        txtSameign->clear();
        forms::setWindowTag(txtSameign, QString());
        // The picker's answer comes back through txtSameign, which must be named as the target
        // before the dialog runs and is released when it ends.
        records::gValStyring = txtSameign;
        forms::execModal(velja);
        records::gValStyring = nullptr;
        // Closed without a choice: nothing remains, so nothing is merged.
        if (!txtSameign->text().contains(u';'))
            return;
        // The text only shows that a choice was made; the numbers are in the tag. A tag "11;12;"
        // gives two entries, as the empty piece at the end is dropped.
        standaEftir = forms::windowTag(txtSameign).split(u';', Qt::SkipEmptyParts);
        texti.clear();
        for (const grid::ListItem* lina : std::as_const(valdar)) {
            if (standaEftir.contains(lina->Tag()))
                continue;
            texti += lina->Text() + u'\n';
            // A property that is to go may have no valuation units left. The first one that has
            // some stops the whole merge, not just its own part.
            if (HefurTengdarMatseiningar(lina->Tag())) {
                forms::iMsgBox(QStringLiteral("Fasteign ") + lina->Text() +
                                   QStringLiteral(" er ennþá með matseiningar, ráðstafið áður en sameining er "
                                                  "framkvæmd"),
                               forms::vbExclamation);
                return;
            }
        }
        QStringList markmid;
        for (const QString& nr : std::as_const(standaEftir))
            markmid.append(u'F' + nr);
        markTexti = markmid.join(QStringLiteral(" og "));
    }
    if (forms::iMsgBox(QStringLiteral("Sameina fasteignir ") + texti + QStringLiteral(" Við ") + markTexti,
                       forms::vbOKCancel, QStringLiteral("Sameining")) != forms::vbOK)
        return;
    // One unconfirmed property may take part only if it is among those that remain.
    if (nyjar == 1 && !standaEftir.contains(nyTag)) {
        forms::iMsgBox(QStringLiteral("Ekki hægt að sameina óstaðfesta nýja fasteign (") + nyTexti +
                           QStringLiteral(") við aðra"),
                       forms::vbExclamation);
        return;
    }
    // Each selected property is written as tag, comma, flag and "#", where 1 remains and 0 is
    // merged away. With 11 and 12 selected and 12 remaining, the text is "11,0#12,1#".
    QString eignir;
    for (const grid::ListItem* lina : std::as_const(valdar))
        eignir += lina->Tag() + (standaEftir.contains(lina->Tag()) ? QStringLiteral(",1#") : QStringLiteral(",0#"));
    core::SkrifaLogg(QStringLiteral("mnusameina.skrifalangan ") + eignir);
    // The list must be stored before the request is sent, because the request's own text names
    // none of the properties.
    if (!core::skrifalangan(eignir))
        return;
    const int stada =
        core::KallaABeidni(SameinaFasteignir, QStringLiteral("99;") + QString::number(core::gNotandanumer) + u';', 0);
    if (stada != 0) {
        forms::iMsgBox(QStringLiteral("Ekki tókst að sameina eignir") +
                       (stada == 99 ? QStringLiteral(" of margir eigendur") : QString()));
        return;
    }
    // When several properties remain, the lists are shown for the first of them.
    synaEftirSameiningu(standaEftir.first());
}

// Merges every listed property into the one marked "00", whatever is selected. The whole list is
// scanned before the user is asked, so a second "00" row is found wherever it stands.
void frmTengjaFasteign::cmdSameinaJClick()
{
    const grid::ListView& listi = *m_lstvFasteignir;
    const grid::ListItem* jord = nullptr;
    QString texti;
    for (int i = 1; i <= listi.Count(); ++i) {
        const grid::ListItem* lina = listi.Item(i);
        if (lina->SubItem(FMerking) == Jardarfaersla) {
            if (jord) {
                forms::iMsgBox(QStringLiteral("Athugið að ekki er hægt að nota þessa aðferð ef fleiri en ein "
                                              "fasteign er merkt með 00.  Breytið merkingu á þeirri sem er ekki "
                                              "jarðarfærsla þessarar jarðar."),
                               forms::vbInformation);
                return;
            }
            jord = lina;
        }
        if (!jord || lina->Text() != jord->Text())
            texti += lina->Text() + u'\n';
    }
    // Without the farm's own record there is nothing to merge into.
    if (!jord) {
        forms::iMsgBox(QStringLiteral("Athugið að ekki er hægt að nota þessa aðferð nema ein fasteign sé merkt "
                                      "með 00."),
                       forms::vbInformation);
        return;
    }
    if (forms::iMsgBox(QStringLiteral("Sameina fasteign ") + texti + QStringLiteral(" Við ") + jord->Text(),
                       forms::vbOKCancel, QStringLiteral("Sameining")) != forms::vbOK)
        return;
    // No flags here, unlike the merge of a selection: the list holds only the properties that go,
    // and the farm's tag travels in the request text. Tags 5, 6 and 7 with 6 as the farm give
    // "5#7#" and a text that starts with "6;".
    QString eignir;
    for (int i = 1; i <= listi.Count(); ++i)
        if (listi.Item(i)->Tag() != jord->Tag())
            eignir += listi.Item(i)->Tag() + u'#';
    if (!core::skrifalangan(eignir))
        return;
    const QString eftir = jord->Tag();
    SameinaEignir(eftir + u';' + QString::number(core::gNotandanumer) + u';', eftir);
}

} // namespace properties
