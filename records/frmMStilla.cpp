#include "records/frmMStilla.h"

#include "core/msgbox.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace records {

frmMStilla::frmMStilla(QWidget* parent) : ListPicker(parent)
{
    lblfyrirsogn = core::control<QLabel>(this, QStringLiteral("lblfyrirsogn"));
    QFont bold = lblfyrirsogn->font();
    bold.setBold(true);
    lblfyrirsogn->setFont(bold);
    lstListi = core::control<QListWidget>(this, QStringLiteral("lstListi"));
    cmdStadfesta = core::commandButton(this, QStringLiteral("cmdStadfesta"), QStringLiteral("&Staðfesta"),
                                       QStringLiteral("Setur allar línur á sama stig"));
    cmdStadfesta->setAutoDefault(true);
    cmdhaettavid = core::commandButton(this, QStringLiteral("cmdhaettavid"), QStringLiteral("Hætta við"));
    setUpPicker({.name = QStringLiteral("frmMStilla"),
                 .caption = QStringLiteral("Stilla byggingarstig fyrir allar línur"),
                 .widthTwips = 4800,
                 .heightTwips = 4800,
                 .cancel = cmdhaettavid,
                 .load =
                     [this] {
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
        core::iMsgBox(QStringLiteral("Ekkert valið"), core::vbOKOnly);
        return;
    }
    MStillaVal = lstListi->item(at)->text();
    accept();
}

} // namespace records
