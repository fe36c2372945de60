#include "forms/filedialog.h"

#include "core/translator.h"
#include "forms/modal.h"

#include <QFileDialog>

namespace forms {

int execFileDialog(QFileDialog& dialog)
{
    // The rest of the dialog's texts (tool tips, column headings, its own
    // questions) come from the program's Icelandic texts.
    core::installIcelandicTexts();
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Leita í:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Skráar&heiti:"));
    // The type label has no field of its own to take a letter to: an "&"
    // in it would show.
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Skráargerð:"));
    dialog.setLabelText(QFileDialog::Accept, dialog.acceptMode() == QFileDialog::AcceptSave
                                                 ? QStringLiteral("&Vista")
                                                 : QStringLiteral("&Opna"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Hætta við"));
    return execModal(dialog);
}

} // namespace forms
