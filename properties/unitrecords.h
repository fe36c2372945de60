#pragma once

#include <QString>

// The requests behind the valuation-unit window FastMynd: creating and
// changing a unit from its record text, and adding and removing the
// connection units listed in the window's grid.
namespace properties {

// Creates a valuation unit from its record (request 570, sent straight
// through the connector). True when the server created it ("Fasteign
// mynduð"); a refusal has then been shown.
bool StofnaMatseiningu(const QString& faersla);

// Changes a valuation unit from its record (request 576). True when the
// server took it ("Færslu breytt"); status 1, a sub-unit that may not be
// renamed, and other refusals are shown to the user.
bool BreytaMatseiningu(const QString& faersla);

// Looks the connection unit up (request 177), writes it into the first empty
// row of FastMynd's grid, links it to the window's unit (571) and logs the
// addition (574 "+"). A refused step is shown and ends it.
void BaetaVidTengieiningu(const QString& landnr, const QString& mhlnr, const QString& haed,
                          const QString& eining);

// Links a connection unit (request 571 with the text as given); true when
// the server took it, else the error has been shown.
bool TengjaTengieiningu(const QString& texti);

// Logs a connection unit added ("+") or removed ("-") (request 574).
void SkraTengiBreytingu(const QString& landnr, const QString& mhlnr, const QString& haed,
                        const QString& eining, const QString& formerki);

// Removes a connection unit from valuation unit `matseining` (request 575),
// logs it and deletes the active row of FastMynd's grid.
void EydaTengieiningu(const QString& landnr, const QString& mhlnr, const QString& haed, const QString& eining,
                      const QString& matseining);

} // namespace properties
