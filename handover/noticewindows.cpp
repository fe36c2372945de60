/*
 * Fills the openers of four windows, of which the notice window becomes a child of the main window
 * and the others are shown modal.
 */
#include "handover/noticewindows.h"

#include "core/mainlink.h"
#include "forms/modal.h"
#include "forms/openerkeys.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "handover/frmAthugasemd.h"
#include "handover/frmSiaEmnr.h"
#include "handover/frmSiaTeg.h"
#include "handover/frmTilkynning.h"

#include <QMdiSubWindow>

namespace handover {

void registerNoticeWindows()
{
    forms::setOpener(forms::keys::frmTilkynning, [] {
        // Asked before instance() can make the window; one that was already loaded keeps its size
        // and place.
        const bool nyr = !forms::loadedInstance<frmTilkynning>();
        frmTilkynning& w = forms::instance<frmTilkynning>();
        core::mainWindowLink().showChild(&w);
        // A new window opens at its design size inside the main window.
        if (QMdiSubWindow* sub = forms::subWindowOf(&w); sub && nyr) {
            // Outer size less inner size leaves the frame, and the design size is added to it: at
            // 15 twips a pixel, 13140 by 6765 becomes 876 by 451.
            sub->resize(sub->size() - w.size() +
                        QSize(forms::twipsToPixelsX(13140, &w), forms::twipsToPixelsY(6765, &w)));
            forms::MidjaGlugga(&w);
        }
    });
    forms::setOpener(forms::keys::frmSiaTeg, [] { forms::execModal(forms::instance<frmSiaTeg>()); });
    forms::setOpener(forms::keys::frmSiaEmnr, [] { forms::execModal(forms::instance<frmSiaEmnr>()); });
    forms::setOpener(forms::keys::SaekjaAthugasemdir, [](QString lykill, QString synt) {
        frmAthugasemd& w = forms::instance<frmAthugasemd>();
        w.SaekjaAthugasemdir(lykill);
        w.setWindowTitle(w.windowTitle() + QLatin1Char(' ') + synt);
        forms::execModal(w);
    });
}

} // namespace handover
