#pragma once

// The openers of the shell's small windows and of the record windows the
// main window's menus show, filled in at start-up:
//   "frmPrt"        printer setup, modal
//   "frmStillingar" the settings, modeless with the main window as owner
//   "frmUm"         the about box, modal
//   "frmBrowser"    the map view, modal; its point goes back through the
//                   opener's "…Kortapunktur" key
//   "frmBrFnum"     change of property number, modal; the caller loads
//                   forms::instance<records::frmBrFnum>() first
//   "frmVidhengi"   document attachment, placed and shown modal; the caller
//                   fills forms::instance<records::frmVidhengi>() first
// and the parcel pop-up's own commands (shell/menucommands.h).
namespace shell {

void registerShellWindows();
// The map view's opener alone ("frmBrowser").
void registerMapView();

} // namespace shell
