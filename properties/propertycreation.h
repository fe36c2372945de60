#pragma once

#include "properties/workbenchtypes.h"

#include <QString>
#include <QStringList>

namespace core {
class TransactionGuard;
}

// Creating new properties out of origin properties chosen in a property
// list (the columns of linkinglists.h), and setting a property's origins:
// the workbench and the property list of one valuation part share these
// steps.
namespace properties {

// Deselects the selected new (unconfirmed) properties of `listi`; true when
// there was one.
bool AthugaOstadfestarEignir(grid::ListView& listi);

// The selected properties of `listi` as origins: their keys in list order
// and their texts, one a line. A selected new (unconfirmed) property
// refuses the lot and is deselected; none selected is refused too. False,
// after the message, when there is nothing to create from.
bool valdarUpprunaeignir(grid::ListView& listi, QStringList& uppruni, QString& birt);

// Asks whether to create one property out of the origins shown in `birt`
// or several; the count to create, 0 when the user stopped.
int spyrjaUmFjolda(const QString& birt, QWidget* eigandi);

// The name number the new properties take from `uppruni`: its own when it
// lies on the parcel `landnr`, otherwise two blanks.
QString heitisnumerUppruna(const grid::ListItem& uppruni, const QString& landnr);

// What the new properties are made of.
struct NyjarFasteignir {
    QString landnr;
    QString heitisnr;
    QStringList uppruni;
    QString merking; // the marking of the new properties; two blanks for none
    QString ist120;
    QString flokkun;
    int fjoldi = 1;
};

// Stores the origin list and has the server create the properties (request
// 886). On refusal shows `villutexti` with the server's error code; true
// when the server created them.
bool MyndaFasteignirUrUppruna(const NyjarFasteignir& ny, const QString& villutexti);

// Inside the transaction the caller began with `faersla`: stores the origins
// of the new property `numer` (a unit's number) and its record; commits. True
// when committed; on a refusal false, the user told where the server gave a
// reason (after the rollback), and what is left open rolled back by the
// caller's guard as it goes.
bool StofnaFasteignUrEiningu(core::TransactionGuard& faersla, const NyjarFasteignir& ny, const QString& numer);

// Sets the origins of `fasteign` in one transaction, with the owners of
// the origins when asked; true when committed.
bool SkraUppruna(const QStringList& uppruni, const QString& fasteign, bool saekjaEigendur);

} // namespace properties
