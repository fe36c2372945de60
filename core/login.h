#pragma once

#include "core/requests.h"
#include <QLatin1StringView>
#include <QString>

// The login request, the user's rights, group and name, and the check of
// which database the connection reached. The results go into the shared
// user state of core/user.h.
namespace core {

// The group of building officers, as the server names it.
inline constexpr const char* Byggingarfulltruahopur = "Byggfulltr";
// The answer of the group and name lookups when the request fails.
inline constexpr const char* FannstEkki = "Fannst ekki";

// Right codes, as the rights list and the rights check name them.
inline constexpr QLatin1StringView RetturStadfestaStofnhluta{"STADFESTA_STOFNHLUTA"};
inline constexpr QLatin1StringView RetturTengingEigna{"TENGING_EIGNA"};
inline constexpr QLatin1StringView RetturStadfestaMannvirki{"STADFESTA_MANNVIRKI"};
inline constexpr QLatin1StringView RetturBreytaMannvirki{"BREYTA_MANNVIRKI"};
inline constexpr QLatin1StringView RetturBreytaStofnhluta{"BREYTA_STOFNHLUTA"};
inline constexpr QLatin1StringView RetturAfhendaQta{"AFHENDA_QTA"};
inline constexpr QLatin1StringView RetturAfhendaSyslara{"AFHENDA_SYSLARA"};
inline constexpr QLatin1StringView RetturSkraGjaldendur{"SKRA_GJALDENDUR"};
inline constexpr QLatin1StringView RetturUthlMatsnr{"UTHL_MATSNR"};
inline constexpr QLatin1StringView RetturBreytaGjaldendum{"BREYTA_GJALDENDUM"};
inline constexpr QLatin1StringView RetturBreytaLod{"BREYTA_LOD"};
inline constexpr QLatin1StringView RetturSkodaVinnugrunn{"SKODA_VINNUGRUNN"};
inline constexpr QLatin1StringView RetturSkrSkraningartoflu{"SKR_SKRANINGARTOFLU"};
inline constexpr QLatin1StringView RetturFlytjaMilliLoda{"FLYTJA_MILLI_LODA"};
inline constexpr QLatin1StringView RetturGjaldtaka{"GJALDTAKA"};
inline constexpr QLatin1StringView RetturLandupplysingar{"LANDUPPLYSINGAR"};
inline constexpr QLatin1StringView RetturTeikn{"TEIKN"};
inline constexpr QLatin1StringView RetturFellaUrHop{"FELLAURHOP"};
inline constexpr QLatin1StringView RetturSendaNotenda{"SENDA_NOTENDA"};
inline constexpr QLatin1StringView RetturSkjol{"SKJOL"};
inline constexpr QLatin1StringView RetturNyLodTakki{"NYLODTAKKI"};

// Sends the login; true when the server answered "tengdur". Then
// gInnskradNumer holds the registrant number of the reply (0 when it is not a
// number) and gInnskraningTexti its fifth field. Any other answer shows its
// message (when it has one) and returns false.
bool SkraInn(const QString& notandi, const QString& lykilord);

// Clears the rights flags and sets them from the user's rights list.
void LesaRettindi();

// Clears the rights flags and sets them right by right with the rights
// check, then turns building-officers mode on when the user's group says so.
void SaekjaRettindi();

// Sets every rights flag false.
void HreinsaRettindi();

// Asks the server whether `notandanumer` holds the right `rettur`. Returns the
// status of the check: non-zero only when the server answered without an
// error code and with a non-zero status, so an error (already reported by
// the request sender) never counts as the right held.
int AthugaRettindi(int notandanumer, const QString& rettur, int beidni, const QString& vidfang);
// The same question for the signed-in user, through the rights request.
bool heldurRetti(const QString& rettur, const QString& vidfang = QStringLiteral("0"));

// The user group of a registrant number; "Fannst ekki" when the request fails.
QString Fanothop(const QString& notandanumer);

// The user's name for a number text; "Fannst ekki" when the request fails.
QString FaNotanda(const QString& numer);

// Checks which database the connection reached: sets `bThrounarvel` (and
// gbThrounarvel) when it is the development server. An empty answer ends the
// program.
void AthugaGrunn(bool& bThrounarvel);

} // namespace core
