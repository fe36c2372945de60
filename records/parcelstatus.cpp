/*
 * Asks the server about one parcel and turns the answer into a small number, a text or both. The
 * two state checks send the same request and share lesaStodu(), which maps the status row to a
 * result and a sentence. They differ in how they deliver the text and in how far the origin option
 * reaches.
 */
#include "records/parcelstatus.h"

#include "core/errortexts.h"
#include "core/login.h"
#include "forms/msgbox.h"
#include "core/reply.h"
#include "core/request.h"

#include <limits>

namespace records {

namespace {

constexpr int StatusReadSize = 80;
constexpr int CountReadSize = 10;
constexpr int Thinglyst = 9999;

// How far the origin option reaches in lesaStodu(): nowhere, to a positive holder number, or to
// the letter states as well.
enum class Uppruni { Enginn, AdeinsHandhafi, Allstadar };

struct Stada {
    int nidurstada = 0;
    QString texti;
};

// Stores a user number or code as the 16-bit result; a value that does not
// fit is reported and the result keeps what it had.
void setja(int& nidurstada, int gildi)
{
    // The result starts at 0 in lesaStodu(), so a number such as 40000 shows the error and comes
    // out as 0.
    if (gildi < std::numeric_limits<qint16>::min() || gildi > std::numeric_limits<qint16>::max()) {
        core::BirtaVillu(6, QStringLiteral("Tala utan marka í stöðu lóðar: ") + QString::number(gildi));
        return;
    }
    nidurstada = gildi;
}

// Walks the state table for a status row; the first matching test wins.
Stada lesaStodu(const QString& rod, Uppruni uppruni)
{
    // Field 1 is a user number when positive and a state code from 0 downwards; field 3 is the
    // state letter, field 4 the origin user and field 5 the registrar of a lock.
    const int f1 = core::leadingNumber(core::SaekjaSvid(rod, 1));
    const QString stafur = core::SaekjaSvid(rod, 3);
    const int f4 = core::leadingNumber(core::SaekjaSvid(rod, 4));
    const int f5 = core::leadingNumber(core::SaekjaSvid(rod, 5));
    const auto nafn = [&rod](int n) { return core::FaNotanda(core::SaekjaSvid(rod, n)); };
    const auto er = [&stafur](const char* s) { return stafur == QLatin1StringView(s); };
    const bool uppruniAlls = uppruni == Uppruni::Allstadar;

    Stada s;
    // A holder outranks the letter: field 1 = 12 with letter B is a working copy, while 0 with B
    // is a handover. With field 4 = 30 the result is 12, or 30 with the option.
    if (f1 > 0) {
        s.texti = QStringLiteral("Notandi ") + nafn(1) + QStringLiteral(" er með lóðina í vinngrunn");
        setja(s.nidurstada, uppruni != Uppruni::Enginn ? f4 : f1);
    } else if (f1 == 0 && er("B")) {
        s.texti = QStringLiteral("Lóð afhent VKR, uppruni ") + nafn(4);
        s.nidurstada = -1;
    } else if (f1 == -1) {
        s.texti = QStringLiteral("Lóð afhent VKR (landupplýsingadeild), uppruni ") + nafn(4);
        s.nidurstada = -1;
    } else if (f1 == -2) {
        s.texti = QStringLiteral("Lóð afhent VKR (Brunabótamat), uppruni ") + nafn(4);
        s.nidurstada = -1;
    } else if (f1 == -3) {
        s.texti = QStringLiteral("Lóð afhent VKR (Fasteignamat), uppruni ") + nafn(4);
        s.nidurstada = -1;
    } else if (f1 == -4) {
        s.texti = QStringLiteral("Lóð afhent VKR (í geymslu), uppruni ") + nafn(4);
        s.nidurstada = -1;
    } else if (er("B")) {
        // Reached only when field 1 is below -4, as the tests above took the other values that
        // come with B.
        s.texti = QStringLiteral("Notandi ") + nafn(1) + QStringLiteral(" er með lóðina í vinngrunn");
        setja(s.nidurstada, uppruniAlls ? f4 : f1);
    } else {
        int an = -1; // the result without the option
        if (er("A")) {
            s.texti = QStringLiteral("Lóð afhent VKR, uppruni ") + nafn(4);
        } else if (er("F")) {
            s.texti = QStringLiteral("Lóð afhent til þinglýsingar, uppruni ") + nafn(4);
        } else if (er("L") && f5 > 0) {
            s.texti = QStringLiteral("Lóð læst til þinglýsingar") + QStringLiteral(", þinglýsingarstjóri ") +
                      nafn(5);
            // A lock with a named registrar answers with that user, so field 5 = 7 gives 7 instead
            // of -1.
            an = f5;
        } else if (er("L")) {
            s.texti = QStringLiteral("Lóð læst til þinglýsingar") + QStringLiteral(", uppruni ") + nafn(4);
        } else if (er("X")) {
            s.texti = QStringLiteral("Breytingum frávísað af þinglýsingarstjóra, uppruni ") + nafn(4);
        } else if (er("D")) {
            s.texti = QStringLiteral("Lóð afhent til eyðingar, uppruni ") + nafn(4);
        } else if (er("H")) {
            s.texti = QStringLiteral("Breytingum frávísað af VKR, uppruni ") + nafn(4);
        } else {
            s.texti =
                QStringLiteral("Lóð í vinngrunni, staða ") + stafur + QStringLiteral(" upppruni ") + nafn(4);
        }
        setja(s.nidurstada, uppruniAlls ? f4 : an);
    }
    return s;
}

} // namespace

// With -1 for tilkynna every bit is set, so any result but 0 shows the box; 0 keeps it silent, and
// 1 against a result of 12 shares no bit and is silent too.
int AthugaStoduLodar(const QString& landnr, int tilkynna, bool uppruni)
{
    if (landnr.trimmed().isEmpty())
        return 0;
    if (core::KallaABeidni(SaekjaStoduLandeignar, core::argText({landnr}), 1) != 0)
        return 0;
    QString rod;
    core::LesaSvar(rod, StatusReadSize);
    const Stada s = lesaStodu(rod, uppruni ? Uppruni::Allstadar : Uppruni::Enginn);
    // The flag and the result are combined bit by bit, as callers pass -1 for "tell".
    if ((tilkynna & s.nidurstada) != 0)
        forms::iMsgBox(s.texti, forms::vbOKOnly);
    return s.nidurstada;
}

int AthugaStoduLodar2(const QString& landnr, QString& texti, bool uppruni)
{
    if (landnr.trimmed().isEmpty())
        return 0;
    if (core::KallaABeidni(SaekjaStoduLandeignar, core::argText({landnr}), 1) != 0) {
        texti = QStringLiteral(";");
        return 0;
    }
    QString rod;
    core::LesaSvar(rod, StatusReadSize);
    // Only a positive holder number gives way to the origin user here; with field 1 = 0 and letter
    // A the result stays -1, where AthugaStoduLodar with the option returns field 4.
    const Stada s = lesaStodu(rod, uppruni ? Uppruni::AdeinsHandhafi : Uppruni::Enginn);
    texti = s.texti + QLatin1Char(';') + core::SaekjaSvid(rod, 3);
    return s.nidurstada;
}

QString FaFjoldaEigna(const QString& landnr)
{
    QString rod;
    if (core::KallaABeidni(SaekjaLandeignarupplysingar, core::argText({landnr}), 0) != 0 ||
        core::LesaSvar(rod, CountReadSize) != 0)
        return QStringLiteral("0|0");
    return core::SaekjaSvid(rod, 1) + QLatin1Char('|') + core::SaekjaSvid(rod, 2);
}

int AthugaThinglysingu(const QString& landnr)
{
    // The answer is the request's return code itself, so no reply is read.
    const int result = core::KallaABeidni(AthugaSkraningLandeignar, core::argText({landnr}), 1);
    if (result == Thinglyst)
        return 1;
    return result == 0 ? 0 : -1;
}

} // namespace records
