#pragma once

#include "grid/gridcolumns.h"

#include <QList>
#include <QString>

class QDateEdit;
class QWidget;

namespace grid {
class SpreadGrid;
}

// Building blocks of the registration-table windows' pages.
namespace regtable {

// A grid of a registration table, set up from its column table.
grid::SpreadGrid* reinarTafla(QWidget* parent, const QString& name, int rows, grid::GridColumns columns,
                              const QString& toolTip = QString());
// A page that holds one widget.
QWidget* einSida(QWidget* w);
// The date format of the table dates: "dd.MM.yyyy" with the settings' separator.
QString dagsSnid();
// The tables' look when a table window loads: the shadow colour of the
// settings on every grid and black text on all but the overview, the
// separator of the settings in the space descriptions' dates, and today in
// the table date.
void upphafsstillaToflur(const QList<grid::SpreadGrid*>& toflur, const grid::SpreadGrid* yfirlit,
                         grid::SpreadGrid& rymislysingar, QDateEdit& skraningardags);
// Locks every cell of the grid, rows it gains later included.
void laesaToflu(grid::SpreadGrid& g);

// When a table window switches the connection: on its activation, whatever
// database the connection works in, or on a page's selection, only when it
// works in the other one.
enum class Skipti { Alltaf, EfAnnar };

// Switches the connection to database `grunnur` (0 the register, 1 the
// working database). A switch under way is not started again by the
// activation that its refusal's box gives back. False when the switch was
// refused or lost: the program is closing, and the window asks no more.
bool skiptaUmGrunn(int grunnur, Skipti skipti);

// The main window's building pop-up over the whole valuation part `mhlnr`
// of the parcel `lykill`, or over one space of it (floor and unit).
void synaByggingarvalmynd(const QString& lykill, const QString& mhlnr,
                          const QString& haed = QStringLiteral("  "),
                          const QString& numer = QStringLiteral("  "));

} // namespace regtable
