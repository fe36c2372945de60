#pragma once

#include "search/parcelchooser.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace grid {
class SpreadGrid;
}

namespace parcels {

// The parcel chooser: a modal list of parcels from which the user picks one
// for the window that asked. With an operation window (gAdgerdargluggi) the
// chosen land number goes into its target field; without one the parcel is
// checked, taken into the working database when the user agrees, and added
// to the merge list. Every way of closing it unloads it.
class frmVLand2 : public QDialog, public search::ParcelChooser {
    Q_OBJECT
public:
    explicit frmVLand2(QWidget* parent = nullptr);

    grid::SpreadGrid& parcelGrid() override { return *sprLand; }
    void setMoreEnabled(bool on) override;
    void hidePeriodLabels() override;
    void showModal() override;

    // "&Velja" and a double click on the list.
    void Velja();
    // "M&eira": the next page of a register list.
    void Meira();

    grid::SpreadGrid* sprLand;
    QPushButton* Command1; // Velja
    QPushButton* butMeira;
    QPushButton* Command4; // Til baka
    QLabel* labSvfn;
    QLabel* labAfhent;

    // The main window's parcel pop-up over the cell at the pointer, with the
    // items that concern only the parcel list hidden and "Síur" disabled.
    void gridRightButton(const QPoint& viewportPos);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildLayout();
    // One row of the choice; false when the choice stops there.
    bool veljaRod(int rod);
    void loka();
};

// Fills the seam of the search windows with this chooser.
void registerParcelChooser();

} // namespace parcels
