/*
 * Reads and sets the rights flags through one table pairing each code with its flag's address, so
 * both functions cover the same flags.
 */
#include "support/userrights.h"

#include "core/user.h"

#include <utility>

namespace {

// Each rights flag with the code of its right.
const std::pair<const char*, bool*> rightsFlags[] = {
    {"STADFESTA_STOFNHLUTA", &core::gbStadfestaStofnhluta},
    {"TENGING_EIGNA", &core::gbTengingEigna},
    {"STADFESTA_MANNVIRKI", &core::gbStadfestaMannvirki},
    {"BREYTA_STOFNHLUTA", &core::gbBreytaStofnhluta},
    {"AFHENDA_QTA", &core::gbAfhendaStofnun},
    {"AFHENDA_SYSLARA", &core::gbAfhendaSyslara},
    {"SKRA_GJALDENDUR", &core::gbSkraGjaldendur},
    {"UTHL_MATSNR", &core::gbUthlMatsnr},
    {"SKR_SKRANINGARTOFLU", &core::gbSkrSkraningartoflu},
    {"FLYTJA_MILLI_LODA", &core::gbFlytjaMilliLoda},
    {"LANDUPPLYSINGAR", &core::gbLandupplysingar},
    {"GJALDTAKA", &core::gbGjaldtaka},
    {"TEIKN", &core::gbTeikn},
};

} // namespace

// The order is the table's, whatever order the flags were set in; with none set the list is empty.
QStringList heldRights()
{
    QStringList out;
    for (const auto& [code, flag] : rightsFlags)
        if (*flag)
            out << QLatin1StringView(code);
    return out;
}

void setAllRights()
{
    for (const auto& [code, flag] : rightsFlags)
        *flag = true;
}

// Not derivable from the table: BREYTA_MANNVIRKI, BREYTA_GJALDENDUM, BREYTA_LOD and
// SKODA_VINNUGRUNN have no flag there, and GJALDTAKA and LANDUPPLYSINGAR stand the other way
// round.
const QStringList rightsCheckedInOrder = {
    "STADFESTA_STOFNHLUTA",
    "TENGING_EIGNA",
    "STADFESTA_MANNVIRKI",
    "BREYTA_MANNVIRKI",
    "BREYTA_STOFNHLUTA",
    "AFHENDA_QTA",
    "AFHENDA_SYSLARA",
    "SKRA_GJALDENDUR",
    "UTHL_MATSNR",
    "BREYTA_GJALDENDUM",
    "BREYTA_LOD",
    "SKODA_VINNUGRUNN",
    "SKR_SKRANINGARTOFLU",
    "FLYTJA_MILLI_LODA",
    "GJALDTAKA",
    "LANDUPPLYSINGAR",
    "TEIKN",
};
