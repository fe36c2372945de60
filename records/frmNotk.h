#pragma once

#include "records/listpicker.h"

class QListWidget;
class QPushButton;

namespace records {

// The picker of usage codes, structure kinds and settlements. The caller
// fills `lstNotk` (records::SaekjaNotkunarlista, records::SaekjaByggdir or a code
// table), sets its Tag ("Byggdir" for settlements), names the receiving
// control in gValStyring and shows it with forms::execModal. A pick writes
// the code into the control and fills gValinnKodi.
class frmNotk : public ListPicker {
    Q_OBJECT
public:
    explicit frmNotk(QWidget* parent = nullptr);

    QListWidget* lstNotk;
    QPushButton* butMeira;
    QPushButton* Command1;

private:
    void velja() override;
    void meira();
};

} // namespace records
