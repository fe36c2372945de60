#include "shell/shellwindows.h"

#include "core/mainlink.h"
#include "forms/modal.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "records/frmBrFnum.h"
#include "records/frmVidhengi.h"
#include "shell/frmPrt.h"
#include "shell/frmStillingar.h"
#include "shell/frmUm.h"

namespace shell {

void registerShellWindows()
{
    forms::setOpener(QStringLiteral("frmPrt"), [] {
        frmPrt prentari(core::mainWindowLink().mainWidget());
        forms::execModal(prentari);
    });
    forms::setOpener(QStringLiteral("frmStillingar"), [] {
        frmStillingar& stillingar = forms::instance<frmStillingar>();
        stillingar.show();
        stillingar.raise();
        stillingar.activateWindow();
    });
    forms::setOpener(QStringLiteral("frmUm"), [] {
        frmUm um(core::mainWindowLink().mainWidget());
        forms::execModal(um);
    });
    forms::setOpener(QStringLiteral("frmBrFnum"),
                    [] { forms::execModal(forms::instance<records::frmBrFnum>()); });
    forms::setOpener(QStringLiteral("frmVidhengi"), [] {
        records::frmVidhengi& vidhengi = forms::instance<records::frmVidhengi>();
        forms::MidjaGlugga(&vidhengi);
        forms::execModal(vidhengi);
    });
}

} // namespace shell
