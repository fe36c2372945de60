#pragma once

#include <QString>

class QColor;

namespace grid {
class ListItem;
class ListView;
} // namespace grid

// The lists of the property-linking workbench frmTengjaFasteign: their
// columns and the fills of the linked units (lstvTIL) and of the left-hand
// parcel's units (lstvFRA). The property list's fill decides the window's
// buttons and stays with the window.
namespace properties {

// lstvFasteignir: the row text is the property as shown.
enum FasteignDalkur { FMerking = 1, FStadfang, FLandnr, Fist120, Fflokkun, Fheinum, FStada, Flandnr };
// lstvTIL: the row text is the unit number.
enum TengdDalkur { TStadsetn = 1, TStadfang, TNotkun, TLandnr, TRadnr, TFastnum };
// lstvFRA: the row text is the property the unit belongs to ("F0": none).
enum EiningDalkur { EStadsetn = 1, EStadfang, ENotkun, ELandnr, Eheinum };

void setUpFasteignir(grid::ListView& listi);
void setUpTengdar(grid::ListView& listi);
void setUpEiningar(grid::ListView& listi);

// The status text of a property by its state: "0" new, "1" confirmed, "2" inactive.
QString stoduTexti(QStringView stada);

// The look of a unit line of lstvFRA by its owning property and unit flag:
// bold for a unit of its own ("0") or the main unit ("1") of a property;
// otherwise `annars` as its text colour (an invalid colour: plain).
void aherslaEiningar(grid::ListItem& lina, QStringView eign, QStringView flagg, const QColor& annars);

// Sub-items 1 to 4 (location, address, usage, land number) and the Tag of
// a unit line, into a line of the other unit list: their columns are the same.
void afritaUndirlidi(const grid::ListItem& fra, grid::ListItem& til);

// lstvTIL := the units linked to the property `matseining`: the main unit
// executed (bold), the others inactive links (grey).
void SaekjaTengdarMatseiningar(grid::ListView& listi, const QString& matseining);
// True when the property has at least one linked unit.
bool HefurTengdarMatseiningar(const QString& fasteign);

// lstvFRA := the units of the name `heinum` of the parcel `landnr`; the main
// unit of `matseining` is selected. False when the request failed.
bool SaekjaMatseiningarLandeignar(grid::ListView& listi, const QString& heinum, const QString& landnr,
                                  const QString& matseining);
// lstvFRA := the units of every name of the parcel `landnr`.
void HeitiUpplLand(grid::ListView& listi, const QString& landnr, const QString& matseining);

} // namespace properties
