#pragma once

#include "parcels/listfilterdialog.h"
#include "parcels/parcellist.h"

class QCheckBox;
class QPushButton;

namespace parcels {

// "Tegund landeigna": which kinds of parcels the parcel lists show. One
// instance, forms::instance<frmSiaLod>(), loaded with the saved choice
// (settings "Síur"/"Lóðir") and kept loaded; the list fill and the filter
// pass read its boxes.
class frmSiaLod : public ListFilterDialog {
    Q_OBJECT
public:
    explicit frmSiaLod(QWidget* parent = nullptr);

    // The choice the boxes hold.
    KindChoice choice() const;

    QCheckBox* ChkIbudir;
    QCheckBox* chksumar;
    QCheckBox* chkjardir;
    QCheckBox* ChkIdnadur;
    QPushButton* cmdAfram;

    void cmdAframClick();

private:
    void load();
};

} // namespace parcels
