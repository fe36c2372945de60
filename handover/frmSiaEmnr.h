#pragma once

#include "parcels/listfilterdialog.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace handover {

// "Sýslumannsembætti": the range of district commissioners' offices whose
// notices the notices window shows, from the server's list of offices
// (request 396), kept in the settings ("Síur"/"Embætti"). One instance,
// kept loaded and hidden: the notice filter reads its boxes.
class frmSiaEmnr : public parcels::ListFilterDialog {
    Q_OBJECT
public:
    explicit frmSiaEmnr(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QComboBox* cbfra = nullptr; // "Frá"
    QComboBox* cbtil = nullptr; // "Til"
    QPushButton* Command1 = nullptr; // "Á&fram"

    void Command1Click();

private:
    void load();
};

} // namespace handover
