#pragma once

#include <QString>

namespace core {
class Reply;
}

// The requests behind the valuation-unit window FastMynd: creating and
// changing a unit from its record text, and adding and removing the
// connection units listed in the window's grid.
namespace properties {

class FastMynd;

// The fields of a connection unit's row (requests 176 and 177).
enum TengieiningSvid { TengiMhlnr = 1, TengiHaed, TengiEining, TengiTexti };

// Reads valuation unit `matsnr` of the parcel (request 661) into FastMynd
// and shows it: `tegund` -1 asks for the unit itself ("F"), any other value
// for the land's ("L"); an empty part is sent as "*", the floor and unit as
// their first two characters or "* ". A non-zero `skoda` shows the unit
// read-only ("Skoða matseiningu"). `tag` names the calling window, read
// again when a change was saved. A refusal is reported in the status panel
// and nothing is shown.
void LesaMatseiningu(const QString& landnr, const QString& mhlnr, const QString& haed, const QString& eining,
                     int skoda, int tegund, const QString& matsnr, const QString& tag);

// Shows the unit row of `svar` (read here) in FastMynd, its connection
// units too; nothing when the reply holds no row.
void SynaMatseiningu(const QString& tag, core::Reply& svar, bool skoda);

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
