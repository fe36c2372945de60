#include "forms/modal.h"

#include "forms/msgbox.h"
#include "forms/systembox.h"
#include "forms/textguard.h"

#include "core/messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace forms {

namespace {
std::function<void(QDialog&)>& interceptor()
{
    static std::function<void(QDialog&)> i;
    return i;
}
// The request layer's messages are shown in the program's boxes from the
// start, and every text field refuses what the code page cannot carry:
// every program that can show a modal dialog links this file.
[[maybe_unused]] const bool g_boxesInstalled = [] {
    qAddPreRoutine(installTextGuard);
    core::setMessageHandlers({
        .box = [](const QString& text, int style, const QString& title) { return iMsgBox(text, style, title); },
        .systemBox =
            [](const QString& text, const QString& name) {
                systemMsgBox(breakableText(text), name, QApplication::activeWindow());
            },
    });
    return true;
}();

} // namespace

namespace {

int runModal(QDialog& dialog)
{
    if (!interceptor())
        return dialog.exec();
    dialog.setResult(0);
    dialog.show();
    QCoreApplication::processEvents();
    interceptor()(dialog);
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

} // namespace

int execModal(QDialog& dialog)
{
    // Qt's own boxes speak the user's language too.
    if (auto* box = qobject_cast<QMessageBox*>(&dialog))
        icelandicButtons(*box);
    // The window the dialog was opened over comes back in front when it closes.
    const QPointer<QWidget> owner =
        dialog.parentWidget() ? dialog.parentWidget()->window() : QApplication::activeWindow();
    const int result = runModal(dialog);
    if (owner && owner != &dialog && owner->isVisible() && !dialog.isVisible()) {
        owner->raise();
        owner->activateWindow();
    }
    return result;
}

void setModalInterceptor(std::function<void(QDialog&)> i)
{
    interceptor() = std::move(i);
}

} // namespace forms
