#pragma once

#include "parcels/listfilterdialog.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace handover {

// "Sveitarfélög sem eiga að birtast í afhentum gögnum": the range of
// municipalities the handed-over list shows, from those open to the user
// (request 686). One instance, forms::instance<frmSiaSvfn>(), kept loaded:
// the filter passes read its two lists.
class frmSiaSvfn : public parcels::ListFilterDialog {
    Q_OBJECT
public:
    explicit frmSiaSvfn(QWidget* parent = nullptr);

    QLabel* Label2;
    QComboBox* cmbFsvfn; // "Frá sveitarfélagi"
    QComboBox* cmbTsvfn; // "Til sveitarfélags"
    QPushButton* cmdAfram;

    void cmdAframClick();

    // The two ends of the chosen range, as the lists show them; the filter
    // passes hide what lies outside.
    QString svfnFra() const;
    QString svfnTil() const;

private:
    void FyllaSiuSveitarfelaga();
};

// The range as the parcel list shows it: "<from> til og með <to>" from the
// saved choice.
QString savedRangeText();

} // namespace handover
