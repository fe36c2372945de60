/*
 * Builds a one-button message box on the stack and runs it modally, and replaces standard button
 * captions from a fixed table.
 */
#include "forms/systembox.h"

#include "forms/modal.h"
#include "forms/msgbox.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace forms {

void systemMsgBox(const QString& text, const QString& name, QWidget* parent)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, parent);
    box.setObjectName(name);
    execModal(box);
}

// Only buttons already in the box change: button() gives null for the others, so none is added. An
// ampersand in a caption marks the letter that works as its shortcut.
void icelandicButtons(QMessageBox& box)
{
    struct Caption {
        QMessageBox::StandardButton button;
        const char* text;
    };
    static const Caption captions[] = {
        {QMessageBox::Ok, "Í &lagi"},      {QMessageBox::Cancel, "Hætta við"}, {QMessageBox::Yes, "&Já"},
        {QMessageBox::No, "&Nei"},         {QMessageBox::Abort, "&Hætta"},     {QMessageBox::Retry, "&Aftur"},
        {QMessageBox::Ignore, "H&unsa"},   {QMessageBox::Close, "&Loka"},      {QMessageBox::Save, "&Vista"},
        {QMessageBox::YesToAll, "Já við öllu"}, {QMessageBox::NoToAll, "Nei við öllu"},
    };
    for (const Caption& c : captions)
        if (QAbstractButton* b = box.button(c.button))
            b->setText(QString::fromUtf8(c.text));
}

} // namespace forms
