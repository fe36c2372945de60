#pragma once

#include "records/listpicker.h"

class QListWidget;
class QPushButton;

namespace records {

// The picker of building (or valuation) stages. The caller fills `lstBstig`
// with a code table, names the receiving control in gValStyring and shows it
// with forms::execModal; a pick writes the stage code into the control and
// sets gValinnKodi.Kodi to 1.
class frmBstig : public ListPicker {
    Q_OBJECT
public:
    explicit frmBstig(QWidget* parent = nullptr);

    QListWidget* lstBstig;
    QPushButton* cmdTilBaka;

private:
    void velja() override;
};

} // namespace records
