/*
 * Turns the rows of one server request into items of the caller's list, then runs the dialog
 * holding that list; the result travels back through the global gValinnKodi, not a return value.
 */
#include "records/addresschooser.h"

#include "records/codelists.h"
#include "core/errortexts.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "core/reply.h"
#include "core/request.h"
#include "parcels/requests.h"
#include "records/pick.h"

#include <QDialog>
#include <QListWidget>

namespace records {

namespace {
constexpr int LesStaerd = 100;
} // namespace

void VeljaStadfang(QListWidget* lstHeiti, const QString& landnr)
{
    if (!lstHeiti)
        return;
    // A dialog left filled by a use that failed must not offer those
    // addresses, or its pick, again.
    lstHeiti->clear();
    // Reset before the request, so the early returns below leave no earlier pick behind.
    gValinnKodi.Kodi = 0;
    gValinnKodi.Texti.clear();

    core::Reply svar(parcels::LesaStadfongLandeignar, core::argText({landnr.trimmed(), 1}), core::gRadafjoldi,
                     LesStaerd);
    svar.takeFailure();
    if (!svar.ok()) {
        forms::iMsgBox(QStringLiteral("Færsla fannst ekki"), forms::vbInformation);
        return;
    }
    for (const core::ReplyRow& r : svar) {
        auto* item = new QListWidgetItem(r.text(1), lstHeiti);
        item->setData(records::ItemDataRole, r.number(2));
    }
    // Checked after the loop: rows read before the error stay in the list, but the dialog is not
    // opened.
    if (svar.readResult() == -1) {
        core::SetjaSkilabod(QStringLiteral("Villa í lestri "));
        return;
    }
    // The dialog is found as the list's top-level window; if that is no QDialog, nothing is shown.
    if (auto* dialog = qobject_cast<QDialog*>(lstHeiti->window()))
        forms::execModal(*dialog);
}

} // namespace records
