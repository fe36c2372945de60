#include "forms/modal.h"

#include "forms/msgbox.h"
#include "forms/systembox.h"
#include "forms/textguard.h"
#include "forms/windowregistry.h"

#include "core/messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace forms {

namespace {
std::function<void(QDialog&)>& interceptor()
{
    static std::function<void(QDialog&)> i;
    return i;
}
// The windows the modal dialogs now up were shown over, the innermost last.
std::vector<QPointer<QWidget>>& owners()
{
    static std::vector<QPointer<QWidget>> o;
    return o;
}
// The window a dialog just closed gave the front back to. Until the event
// loop has made it the active window again, a dialog shown next (the
// server's box after a confirmed request) is shown over it as well.
QPointer<QWidget>& frontGivenBack()
{
    static QPointer<QWidget> w;
    return w;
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
    QPointer<QWidget> owner =
        dialog.parentWidget() ? dialog.parentWidget()->window() : QApplication::activeWindow();
    if ((!owner || !owner->isVisible()) && frontGivenBack())
        owner = frontGivenBack();
    owners().push_back(owner);
    int result = 0;
    {
        // The window the dialog was opened from may be closed under it; the
        // code that opened the dialog still returns into it.
        const DeletionHold hold;
        result = runModal(dialog);
    }
    owners().pop_back();
    if (owner && owner != &dialog && owner->isVisible() && !dialog.isVisible()) {
        owner->raise();
        owner->activateWindow();
        frontGivenBack() = owner;
        QTimer::singleShot(0, owner, [] { frontGivenBack() = nullptr; });
    }
    return result;
}

bool ownModalUp(const QWidget* window)
{
    const auto& o = owners();
    return window &&
           std::any_of(o.begin(), o.end(), [window](const QPointer<QWidget>& p) { return p == window; });
}

void setModalInterceptor(std::function<void(QDialog&)> i)
{
    interceptor() = std::move(i);
}

} // namespace forms
