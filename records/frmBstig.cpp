/*
 * Turns a picked line of a coded list into its code and gives that code back to the caller through
 * handBack. The list arrives empty from the constructor, so it must be filled before the window is
 * shown.
 */
#include "records/frmBstig.h"

#include "core/request.h"
#include "records/pick.h"

#include <QListWidget>
#include <QPushButton>

namespace records {

frmBstig::frmBstig(QWidget* parent) : ListPicker(parent)
{
    lstBstig = forms::control<QListWidget>(this, QStringLiteral("lstBstig"));
    cmdTilBaka = forms::commandButton(this, QStringLiteral("cmdTilBaka"), QStringLiteral("Til &baka"),
                                     QStringLiteral("Loka mynd"));
    setUpPicker({.name = QStringLiteral("frmBstig"),
                 .caption = QStringLiteral("Listi yfir byggingarstig"),
                 .widthTwips = 4800,
                 .heightTwips = 4600,
                 .cancel = cmdTilBaka,
                 .centreOnLoad = true,
                 .restoreOnActivate = true},
                lstBstig, {}, {cmdTilBaka});
    pickFromList(lstBstig);
}

void frmBstig::velja()
{
    const int at = selectedRow(lstBstig);
    // Enter with no line selected must not erase the receiving field.
    if (at < 0)
        return;
    // Here 1 just signals that a pick was made; the code itself travels as text through handBack.
    gValinnKodi.Kodi = 1;
    // Field 1, before the colon, is the code.
    handBack(core::SaekjaSvid(lstBstig->item(at)->text(), 1, QStringLiteral(":")));
}

} // namespace records
