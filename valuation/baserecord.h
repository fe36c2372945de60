#pragma once

#include <QString>

// The base record of a valuation part in the user's working database: read
// into gMatshlutaStofnfaersla, or prepared for a new part, and shown in the
// base-record window valuation::frmSMhl.
namespace valuation {

// Mode of OpnaMatshlutaIVinnugrunni that shows the record in its window.
constexpr int OpnaIGlugga = -1;

// Reads the base record of valuation part `mhlnr` of the parcel `landnr`
// (request 160; a part number shorter than two characters is padded with
// blanks, and blanks are sent as "*"). With mode OpnaIGlugga the record is
// shown in frmSMhl with save request 559; a part that is not there is
// offered as a new one (save request 558) when the user may change the
// working database, else the user is told it was not found. Any other mode
// only reads the record and shows nothing.
void OpnaMatshlutaIVinnugrunni(const QString& landnr, const QString& mhlnr, int hamur);

// Copies gMatshlutaStofnfaersla and the parcel in gValinLandeign into
// frmSMhl, with the fee decision of the part, and shows the window with the
// focus on the name number.
void SynaMatshlutaIVinnugrunni();

// The number a new valuation part takes: one above the highest number the
// valuation-part window lists, two digits; empty above 99, where the user
// types one.
QString naestaMatshlutanumer();

} // namespace valuation
