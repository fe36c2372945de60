#pragma once

#include "core/requests.h"

// Numbers of the server requests of the record windows, lists and pickers.
namespace records {

// Parcel state.
constexpr int AthugaSkraningLandeignar = 118;
constexpr int SaekjaLandeignarupplysingar = 462;
constexpr int SaekjaStoduLandeignar = 520;

// Owners of a parcel, from the register and from the working database, and
// the name check of a parcel's address.
constexpr int SaekjaEigendurLandeignar = 163;
constexpr int SaekjaEigendurVinnugrunns = 286;
constexpr int YfirfaraHeiti = 293;

// Region lists and start-up data.
constexpr int SaekjaUpphafsgogn = 204;
constexpr int SaekjaSveitarfelagalista = 664;

// Property number change.
constexpr int BreytaFastanumeri = 391;
constexpr int SaekjaAstaeduFastanumers = 392;

// Attachments.
constexpr int SaekjaEignarhlutaMhl = 249;
constexpr int SaekjaMatseiningarSkrar = 328;
constexpr int SaekjaMatshlutalista = 660;

// Component records.
constexpr int SaekjaByggingarmatshluta = 290;

// The base record of a valuation part in the working database, and the
// parcel's name for a new one.
constexpr int SaekjaMatshlutaVinnugrunns = 160;
constexpr int SaekjaHeitiVinnugrunns = 654;

// Save requests of the component windows. Each create number is the change
// number less one; a building valuation part is only ever changed.
constexpr int BreytaByggingarmatshluta = 422;
constexpr int StofnaMatshluta = 558;
constexpr int BreytaMatshluta = 559;
constexpr int StofnaHlunnindi = 567;
constexpr int BreytaHlunnindum = 568;
constexpr int StofnaFlot = 582;
constexpr int BreytaFleti = 583;
constexpr int StofnaLandrettindi = 755;
constexpr int BreytaLandrettindum = 756;

// What deleting a parcel component would touch.
constexpr int SaekjaStofnhlutaTilEydingar = 667;

// The spaces grid of a registration table.
constexpr int SaekjaEiningarReinar = 622;

} // namespace records
