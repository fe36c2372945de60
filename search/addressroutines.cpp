/*
 * Sends the requests for a parcel's address identifiers and coordinate sets, and moves coordinate
 * sets between the server and a grid. Failures are told here in message boxes, so callers need not
 * repeat them. Storing a new coordinate row leads to a full reread of the grid, and both storing
 * and reading leave a point in gSidastiPunktur. When core::gbThrounarvel is set, no coordinate set
 * is deleted or stored on the server, while the other requests still go out.
 */
#include "search/addressroutines.h"

#include "grid/gridroutines.h"
#include "forms/msgbox.h"
#include "core/reply.h"
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "search/clsHnit.h"
#include "search/requests.h"

namespace search {

namespace {

// Row read size of the one-row replies and of the coordinate rows.
constexpr int LesStaerd = 256;
// Server error codes of the coordinate read.
constexpr int EnginHnit = 1403;
constexpr int EkkiSamband = 3114;

// Field positions in the coordinate reply, which are not the grid's columns: the note is field 5
// here but column 6 in the grid, and column 5 is not written by the read.
enum HnitSvid { SvidStadnr = 1, SvidX = 2, SvidY = 3, SvidTegund = 4, SvidAthugasemd = 5 };

QString villukodaSvid()
{
    return QString::fromLatin1(core::gBeidniStada.Villukodi);
}

// The first field of a one-row reply; "0" after the failure message.
QString fyrstaSvid(int beidni, const QString& lykill, const QString& villa)
{
    core::Reply svar(beidni, core::argText({lykill}), 1, LesStaerd);
    if (!svar.ok()) {
        forms::iMsgBox(villa, forms::vbOKOnly);
        return QStringLiteral("0");
    }
    // A reply that succeeds without a row gives an empty string, not the "0" of a failure.
    return svar.next() ? svar.row().text(1) : QString();
}

bool erNull(const QString& heinum)
{
    return core::leadingNumber(heinum.trimmed()) == 0;
}

} // namespace

bool EydaHnitasetningu(const QString& audkenni)
{
    // With gbThrounarvel set the request is skipped, and the call ends in the message and false.
    if (!core::gbThrounarvel &&
        core::KallaABeidni(FjarlaegjaHnitasetningu, core::argText({audkenni}), 1) == 0)
        return true;
    forms::iMsgBox(QStringLiteral("Villa gat ekki eytt hnitasetningu "), forms::vbOKOnly);
    return false;
}

QString SaekjaHverfisnumer(const QString& lykill)
{
    return fyrstaSvid(LesaHverfisnumer, lykill, QStringLiteral("Villa fékk ekki hverfisnúmer"));
}

QString SaekjaSveitarfelagsnumer(const QString& hverfi)
{
    return fyrstaSvid(LesaSveitarfelagsnumer, hverfi, QStringLiteral("Villa fékk ekki sveitarfélagsnúmer"));
}

void SkraStadgreini(const QString& texti)
{
    if (core::KallaABeidni(VistaStadgreini, texti, core::gRadafjoldi) != 0)
        forms::iMsgBox(QStringLiteral("Ekki tókst að skrá/uppfæra staðgreini"), forms::vbOKOnly);
}

void EydaStadgreini(const QString& texti)
{
    if (core::KallaABeidni(FjarlaegjaStadgreini, texti, core::gRadafjoldi) != 0)
        forms::iMsgBox(QStringLiteral("Ekki tókst að eyða staðgreini"), forms::vbOKOnly);
}

bool SkraHnit(const QString& heinum, grid::SpreadGrid& sprHnit, int row)
{
    // A point can only be stored for a registered name number.
    if (erNull(heinum))
        return false;
    sprHnit.setRow(row);
    QString stadnr = sprHnit.GetText(HnitStadnr, row).trimmed();
    sprHnit.setCol(HnitX);
    const QString x = sprHnit.Value().trimmed();
    sprHnit.setCol(HnitY);
    const QString y = sprHnit.Value().trimmed();
    sprHnit.setCol(HnitTegund);
    const QString tegund = sprHnit.Value().trimmed();
    // A ";" in the note would shift the fields after it in the request.
    const QString athugasemd = core::SkiptaUtSemikommum(sprHnit.GetText(HnitAthugasemd, row));
    if (x.isEmpty() || y.isEmpty()) {
        forms::iMsgBox(QStringLiteral("Ekki búið að skrá hnit"), forms::vbExclamation);
        return false;
    }
    // Remembered before the request goes out, so the point stays the last known one even if the
    // server refuses it.
    gSidastiPunktur.xHnit = x;
    gSidastiPunktur.yHnit = y;
    // The "0" asks the server for a new set, and the same "0" starts the reread further down.
    if (stadnr.isEmpty())
        stadnr = QStringLiteral("0");
    int stada = 0;
    // When gbThrounarvel is set, stada stays 0 and the row counts as stored.
    if (!core::gbThrounarvel)
        stada = core::KallaABeidni(
            VistaHnit,
            core::argText({stadnr, heinum.trimmed(), x, y, tegund.isEmpty() ? QStringLiteral("0") : tegund,
                           athugasemd, core::gNotandanumer, ""}),
            1);
    if (stada != 0) {
        forms::iMsgBox(villukodaSvid(), forms::vbOKOnly);
        return false;
    }
    // A new set: read the grid back for the identifier the server gave it.
    if (stadnr == QLatin1String("0"))
        SaekjaStadfong(heinum, sprHnit);
    // True even if the reread failed, since the row itself was stored.
    return true;
}

void SaekjaStadfong(const QString& heinum, grid::SpreadGrid& sprHnit)
{
    grid::HreinsaToflu(&sprHnit);
    core::Reply svar(SaekjaHnit, core::argText({heinum.trimmed()}), 1, LesStaerd);
    if (!svar.ok()) {
        const int kodi = core::gBeidniStada.errorCode();
        if (kodi == EnginHnit)
            return;
        forms::iMsgBox(QStringLiteral("Villa ") + villukodaSvid() +
                          (kodi == EkkiSamband ? QStringLiteral(" næ ekki sambandi við oracle grunn ")
                                               : QStringLiteral(" við að sækja staðfang ")),
                      forms::vbOKOnly);
        return;
    }
    // Has to be a named object: it spans the filling until the function returns.
    const grid::SpreadGrid::Fill fylling(sprHnit);
    // The grid starts with one row and grows as needed: a third set raises MaxRows from 2 to 3.
    sprHnit.setMaxRows(1);
    sprHnit.setRow(1);
    int lina = 0;
    for (const core::ReplyRow& rod : svar) {
        ++lina;
        if (lina > sprHnit.MaxRows())
            sprHnit.setMaxRows(lina);
        sprHnit.SetText(HnitStadnr, lina, rod.text(SvidStadnr));
        sprHnit.SetText(HnitX, lina, rod.text(SvidX));
        sprHnit.SetText(HnitY, lina, rod.text(SvidY));
        grid::SetjaComboSellu(&sprHnit, HnitTegund, lina, rod.number(SvidTegund));
        sprHnit.SetText(HnitAthugasemd, lina, rod.text(SvidAthugasemd));
        // Only the first set becomes the last known point. After a new set is stored, the reread
        // thus replaces the point SkraHnit remembered with that of row 1.
        if (lina == 1) {
            gSidastiPunktur.xHnit = rod.text(SvidX);
            gSidastiPunktur.yHnit = rod.text(SvidY);
        }
    }
}

} // namespace search
