#pragma once

// The texts of Qt's own dialogs that the client shows (the colour dialog,
// the printer dialog, the standard buttons) in Icelandic, from a small
// table of our own.
namespace core {

// Installs the table on the application once; later calls do nothing.
void installIcelandicTexts();

} // namespace core
