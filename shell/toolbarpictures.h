#pragma once

#include <QPixmap>
#include <QSize>

namespace shell {

// The main window's toolbar pictures, the program's own: painted in code
// the first time a size is asked for and kept, so the start-up reads no
// icon theme and loads no image plugin.
enum class ToolbarPicture {
    Help,       // "Hjálpartakki."
    PrintTable, // "Prenta töflu."
    CloseWindow,
    SearchWindow,
    Attachment, // a parcel with attachments
    Tasks,      // the user's task list
};

QPixmap toolbarPicture(ToolbarPicture which, QSize size);

} // namespace shell
