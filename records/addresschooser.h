#pragma once

#include <QString>

class QListWidget;

namespace records {

// Lets the user pick one of the parcel's addresses (request 648): fills
// `lstHeiti`, the list of the name dialog (search::frmLHeiti), with the
// addresses and their identifiers and shows the dialog modally. The pick is
// in gValinnKodi (Kodi 0: nothing picked) and, when the caller named one,
// in the control in gValStyring. A failed request says "Færsla fannst ekki"
// and shows nothing.
void VeljaStadfang(QListWidget* lstHeiti, const QString& landnr);

} // namespace records
