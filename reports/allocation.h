#pragma once

#include <QString>

// The allocated property numbers of a parcel, from the property window shown
// at the moment (grid::gAdgerdargluggi): printed on the printer (mode 1) or
// written as the letter to the applicant in the text window frmPrentun
// (mode 2), each property followed by the properties it came from.
namespace reports {

class frmPrentun;

constexpr int PrentaPrentara = 1;
constexpr int PrentaBref = 2;

// `birtLandnr` the land number as shown; `sia` a valuation part ("01") or
// empty for all; `baraNy` only the new, unconfirmed properties.
void PrentaUthlutun(const QString& birtLandnr, const QString& sia, int hamur, bool baraNy);

// A value padded with blanks to `breidd` characters; a longer value stays whole.
QString fyllaMedBilum(const QString& gildi, int breidd);

} // namespace reports
