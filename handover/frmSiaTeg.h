#pragma once

#include "parcels/listfilterdialog.h"

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace handover {

// "Tegundir tilkynninga": which kinds of notice the notices window shows,
// kept in the settings ("Síur"/"Tegund tilkynningar"). One instance, kept
// loaded and hidden: the notice filter reads its boxes.
class frmSiaTeg : public parcels::ListFilterDialog {
    Q_OBJECT
public:
    explicit frmSiaTeg(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    // "Eignaskiptayfirlýsingar", "Eyðing lóðar", "Breytt byggingarstig",
    // "Beiðni um breytt matsstig", "Breytt stærð lóðar".
    std::array<QCheckBox*, 5> Check1{};
    QPushButton* Command1 = nullptr; // "Á&fram"

    void Command1Click();

    // The categories ticked, in the order of Check1; setting them shows
    // what a filter pass applied.
    std::array<bool, 5> flokkar() const;
    void setjaFlokka(const std::array<bool, 5>& flokkar);

private:
    void load();
};

} // namespace handover
