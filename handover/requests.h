#pragma once

#include "core/requests.h"

// Numbers of the server requests of hand-over, sending and notifications.
namespace handover {

// Filters of the parcel lists, and the class names of the user's hand-over list.
constexpr int LesaFlokka = 746;

// The user's hand-overs and confirmations in a period.
constexpr int SaekjaAfhendingarNotanda = 709;

// The action log of the working database.
constexpr int VistaAdgerdarlinu = 732;
constexpr int VistaAdgerdaskra = 733;

// The hand-over set-up: the parcel's rows in the working database, its
// findings and the remark last sent with it.
constexpr int SaekjaAfhendingarstodu = 256;
constexpr int SaekjaVillurLandeignar = 463;
constexpr int LesaSendingarathugasemd = 762;

// The open notices of a parcel and their deletion; fee items without a decision.
constexpr int LesaOpnarTilkynningar = 427;
constexpr int FjarlaegjaTilkynningu = 426;
constexpr int SaekjaOafgreiddaGjaldtoku = 410;

// What a confirmation would change: the component changes and the
// properties of the working database beside the register's.
constexpr int SaekjaStofnhlutabreytingar = 640;
constexpr int SaekjaSamanburdEigna = 641;

// The building officer's check list and the storing of its ticks.
constexpr int SaekjaTekklista = 898;
constexpr int SkraTekklista = 899;

// The user's notices, the offices of the district commissioners and the
// comments on a parcel.
constexpr int SaekjaTilkynningar = 679;
constexpr int SaekjaEmbaetti = 396;
constexpr int LesaAthugasemdir = 656; // registered by parcels::SkraAthugasemd (655)

// The hand-overs and confirmations of a parcel's work.
constexpr int SaekjaAfhendingarsogu = 281;

// The hand-over to a district commissioner (the agency's is
// parcels::AfhendaGogn) and the rejection to the originating party. In a
// namespace of their own: the dialog's buttons carry the same names.
namespace beidnir {
constexpr int AfhendaSyslumanni = 642;
constexpr int FravisaLandeign = 897;
} // namespace beidnir

// The classification of working-database actions.
constexpr int SaekjaUndirflokka = 752;

// Sending work on to another user: the users who may hold a parcel, the
// change of a parcel's origin user or of everything of one origin, and the
// send itself.
constexpr int SaekjaNotendurMedRettindi = 765;
constexpr int BreytaUpprunaLandeignar = 406;
constexpr int BreytaUpprunaAllra = 875;
constexpr int SendaVinnugognNotanda = 507;

// The confirmation of a parcel's work into the register.
constexpr int StadfestaIMatsgrunni = 108;

} // namespace handover
