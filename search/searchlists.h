#pragma once

#include "grid/gridcolumns.h"

#include <QString>

#include <span>

// The list fillers of the search windows: the property-name list of the
// name pickers and the register parcel list, page by page, and the check
// whether a tax class may be changed.
namespace search {

class PropertyNamePicker;

// Fills the picker's name list from request 659: a new list when
// core::gHeitaRod is 0, otherwise the page is appended after that row. The
// search text (unless it begins with "&&") is written into the picker's
// txtHeiti. A failed request, or a reply that broke off (the reply says so),
// leaves the picker as it was.
void FyllaHeitaToflu(PropertyNamePicker& form, const QString& leitartexti, const QString& upphafstexti);

// One column of the register parcel list: the register chooser's design of
// it (header, width, kind, hidden) with the reply field or compose step the
// register fill writes it from, and whether every register fill hides it,
// in whichever list grid it fills.
struct RegisterColumn {
    grid::GridColumn column;
    bool hiddenByFill = false;
};
using RegisterColumns = std::span<const RegisterColumn>;

// The register parcel list, described once: the chooser's grid is set up
// by it and FyllaLandeignatoflu fills by it.
RegisterColumns registerList();

// Sets a grid up as the register chooser's list (frmVLand2's sprLand).
void setUpRegisterList(grid::SpreadGrid& grid, RegisterColumns columns = registerList());

// Fills a register parcel list grid (the list's columns) from request 645 (a
// location key or a land number; a text beginning "&&&" asks for the page
// after the grid's last row) or 646 (any register number): a new list when
// core::gRadateljari is 0, otherwise the page is appended after that row.
// Then the first parcel listed decides the parcel list's new-parcel button
// and the main window's change-parcel command. A failed request, or a reply
// that broke off (the reply says so), leaves the grid, the button and the
// command as they were.
void FyllaLandeignatoflu(grid::SpreadGrid& grid, const QString& texti, int beidni);
// The same by a description of the list other than registerList().
void FyllaLandeignatoflu(grid::SpreadGrid& grid, const QString& texti, int beidni, RegisterColumns columns);

// True when the server lets the tax class of the valuation unit or property
// be changed (request 269 answered 88).
bool MaBreytaSkattflokki(const QString& numer);

} // namespace search
