/*
 * Runs a dialog with exec, or shows it and hands it to the interceptor when one is installed.
 */
#include "core/modal.h"

#include "core/systembox.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>

namespace core {

namespace {
std::function<void(QDialog&)>& interceptor()
{
    static std::function<void(QDialog&)> i;
    return i;
}
} // namespace

int execModal(QDialog& dialog)
{
    // Qt's own boxes speak the user's language too.
    if (auto* box = qobject_cast<QMessageBox*>(&dialog))
        icelandicButtons(*box);
    if (!interceptor())
        return dialog.exec();
    // Clears a result left from an earlier run, since show does not.
    dialog.setResult(0);
    dialog.show();
    QCoreApplication::processEvents();
    interceptor()(dialog);
    // A dialog the interceptor leaves open counts as rejected.
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

void setModalInterceptor(std::function<void(QDialog&)> i)
{
    interceptor() = std::move(i);
}

} // namespace core
