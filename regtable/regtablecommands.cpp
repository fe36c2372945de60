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

void synaUppgjor(const frmNyRein& w)
{
    valuation::SynaUppgjor(w.lykill(), w.mhlnr(), w.labHeiti->text(), w.labSveit->text());
}

// "&Uppgjör": the server computes the part's settlement, which is then shown.
void butUppgjClick(frmNyRein& w)
{
    const int stada = core::KallaABeidni(valuation::ReiknaUppgjor,
                                         core::argText({w.lykill(), w.mhlnr(), VerkhlutaUppgjor}), 0);
    if (stada != 0) {
        forms::iMsgBox(QStringLiteral("Villa í uppgjöri, ") + QString::number(stada),
                       forms::vbQuestion + forms::vbYesNo, QString());
        return;
    }
    synaUppgjor(w);
    core::SetjaSkilabod(QStringLiteral("Uppgjöri lokið"));
}

} // namespace

void buttVottClick(frmNyRein& w)
{
    forms::open(forms::keys::frmFasteignir, w.lykill(), w.labLandnr->text(), w.mhlnr(), w.labSveit->text());
}

void cmdAnddyriClick(frmNyRein& w)
{
    const QString texti = core::argText({w.lykill(), w.mhlnr()});
    // A structure sent before does not stop a new sending; the user sees it
    // listed before the question.
    parcels::AthugaAdgerd(texti, parcels::AdgerdSentIMannvirkjaskra, true);
    if (forms::iMsgBox(QStringLiteral("Senda nýtt mannvirki í mannvirkjaskrá"),
                       forms::vbExclamation + forms::vbYesNo,
                       QStringLiteral("Skráning mannvirkis")) != forms::vbYes)
        return;
    parcels::SkraAdgerd(texti, parcels::AdgerdSentIMannvirkjaskra);
}

void registerRegtableCommands()
{
    forms::setOpener(forms::keys::frmNyRein_butUppgj, [] {
        if (frmNyRein* w = forms::loadedInstance<frmNyRein>())
            butUppgjClick(*w);
    });
    forms::setOpener(forms::keys::frmNyRein_butSkoda, [] {
        if (frmNyRein* w = forms::loadedInstance<frmNyRein>())
            synaUppgjor(*w);
    });
}

} // namespace regtable
