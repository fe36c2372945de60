/*
 * Lets the user choose one line from a list and keeps its whole text in MStillaVal, which stays
 * empty when the choice is abandoned. The free function at the end wraps the full sequence: set
 * the kind, fill the list, run the window, then cut the code out of the chosen line.
 */
#include "records/frmMStilla.h"

#include "forms/modal.h"
#include "forms/msgbox.h"
#include "records/codelists.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace records {

frmMStilla::frmMStilla(QWidget* parent) : ListPicker(parent)
{
    lblfyrirsogn = forms::control<QLabel>(this, QStringLiteral("lblfyrirsogn"));
    QFont bold = lblfyrirsogn->font();
    bold.setBold(true);
    lblfyrirsogn->setFont(bold);
    lstListi = forms::control<QListWidget>(this, QStringLiteral("lstListi"));
    cmdStadfesta = forms::commandButton(this, QStringLiteral("cmdStadfesta"), QStringLiteral("&Staðfesta"),
                                       QStringLiteral("Setur allar línur á sama stig"));
    cmdStadfesta->setAutoDefault(true);
    cmdhaettavid = forms::commandButton(this, QStringLiteral("cmdhaettavid"), QStringLiteral("Hætta við"));
    setUpPicker({.name = QStringLiteral("frmMStilla"),
                 .caption = QStringLiteral("Stilla byggingarstig fyrir allar línur"),
                 .widthTwips = 4800,
                 .heightTwips = 4800,
                 .cancel = cmdhaettavid,
                 .load =
                     [this] {
                         // The heading is set on loading, not in the constructor, because the
                         // caller assigns MStillaGerd after construction. Any kind other than 1 or
                         // 2, the initial 0 included, gives "Annað".
                         lblfyrirsogn->setText(MStillaGerd == 1   ? QStringLiteral("Byggingarstig")
                                               : MStillaGerd == 2 ? QStringLiteral("Eitthvað")
                                                                  : QStringLiteral("Annað"));
                     }},
                lstListi, {}, {cmdStadfesta, cmdhaettavid}, lblfyrirsogn);
    connect(cmdStadfesta, &QPushButton::clicked, this, &frmMStilla::velja);
    // Nothing is chosen however the window closes without "Staðfesta":
    // "Hætta við", Escape or the close box.
    connect(this, &QDialog::rejected, this, [this] { MStillaVal.clear(); });
}

void frmMStilla::velja()
{
    const int at = selectedRow(lstListi);
    if (at < 0) {
        forms::iMsgBox(QStringLiteral("Ekkert valið"), forms::vbOKOnly);
        // The window stays open, so the user can select a line and confirm again.
        return;
    }
    MStillaVal = lstListi->item(at)->text();
    accept();
}

std::optional<QString> veljaByggingarstigAllraLina(QWidget* parent)
{
    frmMStilla stilla(parent);
    stilla.MStillaGerd = 1;
    // The list is filled before the window appears; if that fails, no window is shown.
    if (!SaekjaKoda(stilla.lstListi, QStringLiteral("BSTIG2"), 2, true))
        return std::nullopt;
    stilla.setWindowTitle(QStringLiteral("Stilla byggingarstig fyrir allar línur"));
    forms::execModal(stilla);
    if (stilla.MStillaVal.isEmpty())
        return std::nullopt;
    // A line "4: x" gives "4". A line ": x" gives an empty code that still counts as a choice,
    // unlike nullopt.
    return stilla.MStillaVal.section(u':', 0, 0).trimmed();
}

} // namespace records
