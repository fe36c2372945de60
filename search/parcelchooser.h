#pragma once

#include <functional>

namespace grid {
class SpreadGrid;
}

namespace search {

// The parcel chooser of the search twin (frmVLand2), as the twin and its
// name picker use it: they fill its list and show it modally; the chooser
// itself hands the chosen parcel to the window that opened the twin. The
// chooser's own module fills the seam in with setParcelChooser().
class ParcelChooser {
public:
    virtual ~ParcelChooser() = default;
    // The list, sprLand.
    virtual grid::SpreadGrid& parcelGrid() = 0;
    // butMeira: the next page of a register list.
    virtual void setMoreEnabled(bool on) = 0;
    // labAfhent and labSvfn: hidden for the working data.
    virtual void hidePeriodLabels() = 0;
    // Shows the chooser modally; returns when it has closed.
    virtual void showModal() = 0;
};

// Gives the chooser to be used, loading it when needed; nullptr when there
// is none.
using ParcelChooserSource = std::function<ParcelChooser*()>;
void setParcelChooser(ParcelChooserSource source);
// The chooser, or nullptr while the seam is empty.
ParcelChooser* parcelChooser();

} // namespace search
