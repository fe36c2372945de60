#pragma once

#include <QColor>
#include <QString>

#include <functional>

namespace grid {
class SpreadGrid;
}

// Changing and deleting the owners and holders of a property, the share
// total registered for it, and the owner rows of the property and owner grid
// of the connection-records window kept in step with what was sent. The
// property number worked on is records::gFastanumer.
namespace owners {

// What the owner routines are doing: 4 while the owner dialog changes an
// owner record, 6 while owners are deleted. Kept until set again.
extern int gEigandaHamur;
constexpr int BreytaEiganda = 4;
constexpr int EydaEigendumHamur = 6;
// The owner dialog has put the focus in its share field once.
extern bool gbHlutfallFokus;

// Row text colours of the owner grid: owner rows dark blue, a row being
// changed or deleted light blue; yellow background marks a row for deletion.
QColor eigandalitur();
QColor vinnulitur();
QColor merkilitur();
void litaTexta(grid::SpreadGrid& g, int rod, const QColor& litur);
void litaBakgrunn(grid::SpreadGrid& g, int rod, const QColor& litur);

// Sends an owner record (fields 1-12, each ended by ";") with the user's
// number; on success writes it into the grid's active row and says so.
void SkraBreytingarEiganda(grid::SpreadGrid& g, const QString& faersla);
// Writes an owner record into the grid's active row.
void SetjaEigandaIGrind(grid::SpreadGrid& g, const QString& faersla);
// Deletes one owner (kennitala and owner number) or, with "*" for both, every
// owner of the property; the number of owner records deleted, 0 on failure.
int EydaEiganda(const QString& lykill, const QString& kennitala, const QString& eignr);
// Deletes the owners of the grid's active row: an owner row that owner, a
// main-unit row every owner of its property; asks first when `spyrja`.
// Removes the deleted owner rows, or calls `endurhlada` when the server
// deleted another number of owners than the grid shows. Returns the answer
// (6 when it went ahead).
int EydaEigendum(grid::SpreadGrid& g, bool spyrja, const std::function<void()>& endurhlada);
// The last row of the block of valuation units that starts at `rod`.
int FinnaEndaEigendablokkar(const grid::SpreadGrid& g, int rod);
// The share total registered for a property (seven characters) or a parcel;
// "0,0000" when there is none.
QString SaekjaProsentur(const QString& lykill);
// The owner dialog was cancelled: the row being changed turns dark blue again.
void LitaVidHaettu(grid::SpreadGrid& g);

// Back to the start-up values (tests).
void resetOwnerState();

} // namespace owners
