#pragma once

#include <QString>

#include "core/requests.h"
#include <optional>

// Small record requests that windows of several subsystems share: lookups
// of names and codes, allocation of numbers, status checks and updates, the
// fee decision, and properties created without origin. Each sends one
// request (StofnaFasteignir two per property) and gives a plain result, with
// a fixed fallback where the server does not answer.
namespace records {

// A fee decision stored for a parcel or a valuation part, as request 390
// gives it back.
struct FeeDecision {
    QString akvordun; // "J" or "N"; anything else chooses neither option
    QString skyring;  // the explanation
    QString notandi;  // the user who decided; a number above 0 goes into the caption
};

// The name or address text of a name number, as the server sent it
// (untrimmed); "Fannst ekki" when there is none.
QString FaHeiti(const QString& heitisnumer);

// The one-letter mark of a valuation part; " " when there is none.
QString FaMatshlutamerki(const QString& landnr, const QString& mhlnr);

// The division method letter and its flag letter for a ready key
// ("<land>;L;" or "<land>;M;<part>;"); " " when there are none.
QString FaSkiptiadferd(const QString& lykill);

// The name of a municipality. Without a kind (or with "S") the key is a
// location key whose first four characters are the municipality and last
// two the settlement; with another kind it is sent as it is with the kind.
// Empty when the request fails.
QString FaSveitarfelag(const QString& lykill, const QString& tegund = QString());

// A new reference number for a property or parcel; "000000" when none was given.
QString SaekjaTilvisun(const QString& numer, const QString& notandanumer);

// The name of the person with a national identity number; empty (after
// telling the user) when the server does not know it.
QString FinnaAdila(const QString& kennitala);

// A new serial number into `radnumer` ("0" until the server gives one).
// False (after telling the user) when the request fails.
bool SaekjaRadnumer(QString& radnumer);

// The kind of a parcel; empty (after telling the user) when the request fails.
QString SaekjaGerdLandeignar(const QString& landnr);

// True when confirmations are closed (also when the server says nothing);
// false when they are open or the request fails.
bool ErLokadFyrirStadfestingar();

// True when the server answers the parcel mark check with 1.
bool AthugaLandeignarstodu(const QString& landnr, const QString& maski);

// The status of a property for a user, as the server answers it; -1 without
// asking when the current database may not be changed.
int AthugaStoduEignar(const QString& fastnr, int notandanumer);

// Sets the status letter of a unit ("S" confirmed, "I" unconfirmed) for the
// current user; true when the server accepted it.
bool SkraStoduEiningar(const QString& lykill, const QString& stafur);

// Takes a valuation unit off its property; true when the server accepted it.
bool TakaAfFasteign(const QString& matsnr);

// Sends a re-valuation request; the key field is sent whenever a key is
// given, also an empty one. Reports the outcome in the status panel.
bool SkraMatsstig(const QString& landnr, const QString& texti, const QString& tegund,
                  const std::optional<QString>& lykill = std::nullopt);

// Records the fee decision of a ready argument text; false (after telling
// the user) when the server refused.
bool SkraGjaldtoku(const QString& texti);

// The stored fee decision of a ready argument text, for the window's fee
// frame to load. Nothing when the request fails or the decision may no
// longer be changed (its second field is not "N").
std::optional<FeeDecision> SaekjaGjaldtoku(const QString& texti);

// A generic save: sends "<texti1>;<texti2><user number>;" with request
// `beidni` (texti2 ends with its own semicolon). True when it was stored
// (status message "Færsla uppfærð"); false when the server refused it (its
// error in the status panel).
bool SkraBeidni(const QString& texti1, const QString& texti2, int beidni);

// Creates `fjoldi` properties without origin on a parcel, each with a new
// number and in its own transaction. `mhlnr` is the valuation part or two
// blanks. Stops at the first property the server refuses. True when at
// least one property number was allocated.
bool StofnaFasteignir(const QString& texti, const QString& landnr, const QString& mhlnr, int fjoldi);

} // namespace records
