/*
 * Requests one parcel's heading by its trimmed number, then splits the single reply row into the
 * texts of two labels.
 */
#include "forms/parcelheading.h"

#include "core/reply.h"
#include "core/request.h"
#include "core/requests.h"
#include "core/textroutines.h"

#include <QLabel>

namespace forms {

namespace {

constexpr int HausLesStaerd = 256;

} // namespace

bool lesaLandeignarhaus(const QString& landnr, QLabel* heiti, QLabel* svfn)
{
    if (core::KallaABeidni(core::SaekjaLandeignarhaus, core::argText({core::trimBlanks(landnr).toString()}),
                           core::gRadafjoldi) != 0)
        return false;
    QString lina;
    // A true result means only that the request was accepted; how the read went shows in
    // core::gLesStada.
    core::gLesStada = core::LesaSvar(lina, HausLesStaerd);
    const core::ReplyRow r(lina);
    heiti->setText(r.text(1) + u' ' + r.text(2));
    svfn->setText(r[3] != r[4] ? r.text(3) + QStringLiteral(" (") + r.text(4) + u')' : r.text(3));
    return true;
}

} // namespace forms
