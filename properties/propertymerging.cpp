// Merging properties in the workbench: every property of a farm into the
// farm's own record ("Sameina allar"), and the merge that sends a stored
// list of properties (request 199) and shows the lists again.

#include "properties/frmTengjaFasteign.h"

#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/msgbox.h"
#include "grid/listview.h"
#include "properties/linkinglists.h"
#include "properties/requests.h"

#include <QPushButton>

namespace properties {

namespace {

const QString Jardarfaersla = QStringLiteral("00"); // marking of a farm's own record

} // namespace

bool frmTengjaFasteign::SameinaEignir(const QString& texti, const QString& eftirTag, const QString& eftirTexti)
{
    if (core::KallaABeidni(SameinaFasteignir, texti, 0) != 0) {
        forms::iMsgBox(QStringLiteral("Ekki tókst að sameina eignir"));
        return false;
    }
    if (!eftirTag.isEmpty()) {
        matseining = eftirTag;
        valinFasteign = eftirTexti;
    }
    SaekjaFasteignir();
    SynaValdaFasteign();
    cmbheitiClick();
    if (synaHop(false) && core::gSkrifheimild != 0)
        cmdAdur->setEnabled(true);
    return true;
}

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
    QString eignir;
    for (int i = 1; i <= listi.Count(); ++i)
        if (listi.Item(i)->Tag() != jord->Tag())
            eignir += listi.Item(i)->Tag() + u'#';
    if (!core::skrifalangan(eignir))
        return;
    const QString eftirTag = jord->Tag();
    SameinaEignir(eftirTag + u';' + QString::number(core::gNotandanumer) + u';', eftirTag, jord->Text());
}

} // namespace properties
