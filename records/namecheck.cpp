/*
 * Sends nine fields about a parcel's name to the server in one request, logs them, and reduces the
 * reply to one text for the user.
 */
#include "records/namecheck.h"

#include "core/reply.h"
#include "core/replycodes.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "records/requests.h"

namespace records {

namespace {

constexpr int LesStaerd = 256;

} // namespace

QString AthugaHeitiLandeignar(const QString& landnr, const QString& heinum, const QString& svfnb,
                              const QString& heiti, const QString& husnr, const QString& aukanr,
                              const QString& lysing, const QString& gata, const QString& niunda)
{
    const auto s = [](const QString& svid) { return core::SkiptaUtSemikommum(svid); };
    const QString texti = core::argText(
        {s(landnr), s(heinum), s(svfnb), s(heiti), s(husnr), s(aukanr), s(lysing), s(gata), s(niunda)});
    core::SkrifaLogg(QStringLiteral("heitivillur = ") + texti);
    core::Reply svar(YfirfaraHeiti, texti, core::gRadafjoldi, LesStaerd);
    if (!svar.ok()) {
        // Not finding a record counts as no objection, so it is told apart from real errors before
        // the error text is built.
        if (core::gBeidniStada.errorCode() == core::FaerslaFannstEkki)
            return QString();
        return QStringLiteral("Villa kom upp við athugun á heiti (") +
               QString::fromLatin1(core::gBeidniStada.Villukodi) + u')';
    }
    QString villa;
    bool fundin = false;
    for (const core::ReplyRow& rod : svar) {
        // The first row marked V in field 1 supplies the complaint; later V rows are read but
        // ignored.
        if (!fundin && rod[1] == QLatin1String("V")) {
            villa = rod.text(2);
            fundin = true;
        }
    }
    return villa;
}

} // namespace records
