#pragma once

#include "core/requests.h"

#include <QString>

// Numbers of the server requests of the parcel lists, parcel windows and
// group processing.
namespace parcels {

// Actions, links and groups.
constexpr int SaekjaTengdaLida = 457;
constexpr int SaekjaHopvinnslu = 720;
constexpr int SaekjaOkladarAdgerdir = 721;
constexpr int VistaAdgerdarkoda = 722;
constexpr int FjarlaegjaAdgerdarkoda = 723;
constexpr int SaekjaTengdarLandeignir = 740;
constexpr int TengjaLandnumer = 741;
constexpr int SkraIHop = 784;

// Parcel lists.
constexpr int SaekjaVinnugognLista = 193;
constexpr int SaekjaAfhentGognTimabil = 273;
constexpr int SaekjaAfhentGogn = 279;
constexpr int SaekjaAfhendingarlinu = 311;
constexpr int EruVidhengiLandeignar = 346;
constexpr int SaekjaAthugasemdatexta = 751;

// Parcel editor.
constexpr int SaekjaLandeignTilBreytingar = 285;
constexpr int SaekjaLandeign = 287;
constexpr int LesaStadfongLandeignar = 648;
constexpr int LesaStadfang = 652;
constexpr int AthugaNyttLandnumer = 712;
constexpr int SaekjaHeitiGotu = 834;
// The parcel record, outside and inside a server transaction, and the name
// record of a side address.
constexpr int SkraLandeign = 638;
constexpr int SkraLandeignIHop = 805;
constexpr int StofnaHeiti = 649;
constexpr int BreytaHeiti = 650;
// Deleting a side address, and an owner of a parcel in the working database.
constexpr int EydaHeiti = 653;
constexpr int EydaEigandaLandeignar = 554;

// Group window and chooser.
constexpr int FlytjaLandeignIVinnugrunn = 107;
constexpr int FlytjaMatshluta = 707;
constexpr int FramkvaemaTengingu = 727;
constexpr int TakaAfturFlutning = 808;

// Parcels created from an origin that are still in working databases.
constexpr int SaekjaHeitiLandeignarLista = 862;

// Land-number allocation and merging.
constexpr int UthlutaLandeignanumeri = 637;
// The longest reply rows of a land number's allocation or check (637, 860)
// and of the parcel record stored (638, 805).
constexpr int UthlutunLesStaerd = 40;
constexpr int FaerslaLesStaerd = 512;
// Whether a location key and plot number are free for a new parcel.
constexpr int KannaLandnumer = 860;
constexpr int FlytjaEigendur = 451;
constexpr int SkraEydingu = 685;
constexpr int SameinaLandeignir = 788;
constexpr int VistaSamruna = 893;
constexpr int LesaSamruna = 894;
constexpr int SkraAthugasemd = 655;

// Deleting a parcel created from an origin: the origin and its other new
// parcels, the report to the origin, the deletion from the working
// database, the notice to the district commissioner, the registered
// deletion and the hand-over to the register's agency.
constexpr int SaekjaUppruna = 785;
constexpr int FellaUpprunalandeign = 546;
constexpr int EydaStofnhlutum = 665;
constexpr int TilkynnaEydinguSyslumanni = 768;
constexpr int AfhendaGogn = 257;

// Whether the land number key (`texti`, "<landnr>;") exists only in the
// working database: request 712 answers AdeinsIVinnugrunni for a number
// the register does not have yet.
constexpr int AdeinsIVinnugrunni = 96;
bool ErAdeinsIVinnugrunni(const QString& texti);

} // namespace parcels
