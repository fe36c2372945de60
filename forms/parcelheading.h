#pragma once

#include <QString>

class QLabel;

namespace forms {

// Shows a parcel's heading (request 706) in two labels: its name, and its
// municipality with the municipality of the parcel's register in brackets
// when the two differ. False, the labels untouched, when the request was
// refused; core::gLesStada holds the read's status.
bool lesaLandeignarhaus(const QString& landnr, QLabel* heiti, QLabel* svfn);

} // namespace forms
