#include "shell/shellwindows.h"

#include "core/mainlink.h"
#include "core/modal.h"
#include "core/openers.h"
#include "core/windowregistry.h"
#include "core/windowroutines.h"
#include "records/frmBrFnum.h"
#include "records/frmVidhengi.h"
#include "shell/frmPrt.h"
#include "shell/frmStillingar.h"
#include "shell/frmUm.h"

namespace shell {

void registerShellWindows()
{
    core::setOpener(QStringLiteral("frmPrt"), [] {
        frmPrt prentari(core::mainWindowLink().mainWidget());
        core::execModal(prentari);
    });
    core::setOpener(QStringLiteral("frmStillingar"), [] {
        frmStillingar& stillingar = core::instance<frmStillingar>();
        stillingar.show();
        stillingar.raise();
        stillingar.activateWindow();
    });
    core::setOpener(QStringLiteral("frmUm"), [] {
        frmUm um(core::mainWindowLink().mainWidget());
        core::execModal(um);
    });
    core::setOpener(QStringLiteral("frmBrFnum"),
                    [] { core::execModal(core::instance<records::frmBrFnum>()); });
    core::setOpener(QStringLiteral("frmVidhengi"), [] {
        records::frmVidhengi& vidhengi = core::instance<records::frmVidhengi>();
        core::MidjaGlugga(&vidhengi);
        core::execModal(vidhengi);
    });
}

} // namespace shell
