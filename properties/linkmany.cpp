// Linking many units at once ("++"): the first press switches the workbench
// into the mode in which several units and as many properties are chosen;
// the second pairs them in list order, links each pair at once (296) and
// leaves the mode.

#include "properties/frmTengjaFasteign.h"

#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "core/reply.h"
#include "forms/msgbox.h"
#include "grid/listview.h"
#include "properties/requests.h"

#include <QLabel>
#include <QPushButton>

namespace properties {

namespace {

QList<grid::ListItem*> valdar(const grid::ListView& listi)
{
    QList<grid::ListItem*> linur;
    for (int i = 1; i <= listi.Count(); ++i)
        if (listi.Item(i)->isSelected())
            linur.append(listi.Item(i));
    return linur;
}

} // namespace

std::array<QWidget*, 8> frmTengjaFasteign::faldirIMorgum() const
{
    return {cmdAdur, cmdFramkvaema, cmdBreyta, cmdvottord, cmdNyFasteign, cmdNyAnUppruna, cmdSameina, cmdFinnaLandnr};
}

void frmTengjaFasteign::cmdTengjaMargaClick()
{
    if (core::gSkrifheimild == 0)
        return;
    if (!bTengjaMarga) {
        forms::iMsgBox(QStringLiteral("Veldu þær fasteignir og matseiningar sem þú villt tengja saman og ýttu síðan "
                                      "aftur á þennan takka"));
        bTengjaMarga = true;
        lstvFRA->setSelectionMode(QAbstractItemView::ExtendedSelection);
        cmdBaetaVid->hide();
        cmdTakaAf->hide();
        const auto hnappar = faldirIMorgum();
        for (std::size_t i = 0; i < hnappar.size(); ++i) {
            syniHnappa[i] = !hnappar[i]->isHidden();
            hnappar[i]->hide();
        }
        lblvaldarfasteignir->show();
        lbvaldarmatseiningar->show();
        return;
    }
    if (fjoldiMatseininga != fjoldiFasteigna) {
        forms::iMsgBox(QStringLiteral("Ekki sami fjöldi"));
        return;
    }
    // A main unit of a property cannot go to another: nothing is sent, so
    // that no unit is paired with a property it was not chosen for.
    QStringList einingar;
    for (const grid::ListItem* eining : valdar(*lstvFRA)) {
        const QString eign = core::SaekjaSvid(eining->Tag(), 1);
        if (core::leadingNumber(eign) != 0 && core::SaekjaSvid(eining->Tag(), 2) == u"1") {
            forms::iMsgBox(QStringLiteral("Ekki hægt að tengja matseiningu ") + eign + QStringLiteral("   ") +
                           eining->Key());
            return;
        }
        einingar << core::HreinsaNumer(eining->Key());
    }
    qsizetype n = 0;
    for (const grid::ListItem* fasteign : valdar(*m_lstvFasteignir)) {
        if (n >= einingar.size())
            break;
        if (core::KallaABeidni(TengjaMatseiningar,
                               core::argText({core::gNotandanumer, core::HreinsaNumer(fasteign->Key()), einingar[n]}),
                               0) != 0) {
            forms::iMsgBox(QStringLiteral("Villa"));
            return;
        }
        ++n;
    }

    bTengjaMarga = false;
    lstvFRA->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdBaetaVid->show();
    cmdTakaAf->show();
    const auto hnappar = faldirIMorgum();
    for (std::size_t i = 0; i < hnappar.size(); ++i)
        hnappar[i]->setVisible(syniHnappa[i]);
    lblvaldarfasteignir->hide();
    lbvaldarmatseiningar->hide();
    lstvFRA->clearSelection();
    SaekjaTengdarMatseiningar();
    SaekjaFasteignir();
    cmbheitiClick();
    if (synaHop(false))
        cmdAdur->setEnabled(true);
}

} // namespace properties
