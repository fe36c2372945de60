/*
 * Carries out the registration window's commands on a whole valuation part: computing and showing
 * its settlement, opening the property list and sending a structure to the register. The commands
 * take the parcel key and part number from the window at the moment they run. The two settlement
 * commands can also be reached through openers, which registerRegtableCommands has to set first.
 */
#include "regtable/regtablecommands.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "core/request.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "parcels/actioncodes.h"
#include "regtable/frmNyRein.h"
#include "valuation/requests.h"
#include "valuation/settlement.h"

#include <QLabel>

namespace regtable {

namespace {

const QString VerkhlutaUppgjor = QStringLiteral("M"); // the settlement of one valuation part

} // namespace

void frmNyRein::synaUppgjor()
{
    valuation::SynaUppgjor(lykill(), mhlnr(), labHeiti->text(), labSveit->text());
}

void frmNyRein::butUppgjClick()
{
    // Status 0 means the settlement was computed; any other is shown to the user, and the method
    // ends without opening the settlement.
    const int stada = core::KallaABeidni(valuation::ReiknaUppgjor,
                                         core::argText({lykill(), mhlnr(), VerkhlutaUppgjor}), 0);
    if (stada != 0) {
        forms::iMsgBox(QStringLiteral("Villa í uppgjöri, ") + QString::number(stada),
                       forms::vbQuestion + forms::vbYesNo, QString());
        return;
    }
    synaUppgjor();
    core::SetjaSkilabod(QStringLiteral("Uppgjöri lokið"));
}

void frmNyRein::buttVottClick()
{
    forms::open(forms::keys::frmFasteignir, lykill(), labLandnr->text(), mhlnr(), labSveit->text());
}

void frmNyRein::cmdAnddyriClick()
{
    const QString texti = core::argText({lykill(), mhlnr()});
    // A structure sent before does not stop a new sending; the user sees it
    // listed before the question.
    parcels::AthugaAdgerd(texti, parcels::AdgerdSentIMannvirkjaskra, true);
    if (forms::iMsgBox(QStringLiteral("Senda nýtt mannvirki í mannvirkjaskrá"),
                       forms::vbExclamation + forms::vbYesNo,
                       QStringLiteral("Skráning mannvirkis")) != forms::vbYes)
        return;
    // Reached only after a Yes; with any other answer nothing is recorded.
    parcels::SkraAdgerd(texti, parcels::AdgerdSentIMannvirkjaskra);
}

void registerRegtableCommands()
{
    // The window is looked up on each call and not kept, so the opener does nothing while no
    // registration window is loaded.
    forms::setOpener(forms::keys::frmNyRein_butUppgj, [] {
        if (frmNyRein* w = forms::loadedInstance<frmNyRein>())
            w->butUppgjClick();
    });
    forms::setOpener(forms::keys::frmNyRein_butSkoda, [] {
        if (frmNyRein* w = forms::loadedInstance<frmNyRein>())
            w->synaUppgjor();
    });
}

} // namespace regtable
