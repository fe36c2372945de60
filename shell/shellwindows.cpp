/*
 * Ties window keys to lambdas through forms::setOpener, so a window can be opened by key without
 * its class being known. Each lambda builds or fetches its window only when it runs, not at
 * registration.
 */
#include "shell/shellwindows.h"

#include "core/mainlink.h"
#include "forms/modal.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "records/frmBrFnum.h"
#include "records/frmVidhengi.h"
#include "shell/frmBrowser.h"
#include "shell/frmPrt.h"
#include "shell/frmStillingar.h"
#include "shell/frmUm.h"
#include "shell/menucommands.h"

namespace shell {

void registerMapView()
{
    // StartingAddress is read after SetStartAddr has been given the address and title, so keep
    // that order.
    forms::setOpener(forms::keys::frmBrowser, [](int gerd, QString slod, QString heiti) {
        frmBrowser& kort = forms::instance<frmBrowser>();
        kort.gerd = gerd;
        kort.SetStartAddr(slod, heiti);
        kort.Navigate(kort.StartingAddress);
        forms::execModal(kort);
    });
}

void registerShellWindows()
{
    registerMenuCommands();
    registerMapView();
    // A local window, made anew for each opening and destroyed afterwards; the parent is looked up
    // at that moment.
    forms::setOpener(forms::keys::frmPrt, [] {
        frmPrt prentari(core::mainWindowLink().mainWidget());
        forms::execModal(prentari);
    });
    forms::setOpener(forms::keys::frmStillingar, [] {
        frmStillingar& stillingar = forms::instance<frmStillingar>();
        // For a window already visible, show() changes nothing; the next two calls bring it
        // forward.
        stillingar.show();
        stillingar.raise();
        stillingar.activateWindow();
    });
    forms::setOpener(forms::keys::frmUm, [] {
        frmUm um(core::mainWindowLink().mainWidget());
        forms::execModal(um);
    });
    // Uses the shared instance because the caller has loaded its data there; a new window would
    // lack it.
    forms::setOpener(forms::keys::frmBrFnum, [] { forms::execModal(forms::instance<records::frmBrFnum>()); });
    forms::setOpener(forms::keys::frmVidhengi, [] {
        records::frmVidhengi& vidhengi = forms::instance<records::frmVidhengi>();
        forms::MidjaGlugga(&vidhengi);
        forms::execModal(vidhengi);
    });
}

} // namespace shell
