#pragma once

#include "records/listpicker.h"

class QListWidget;
class QPushButton;

namespace search {

// "Leita að heiti": picks one of a list of names or addresses. The caller
// names the receiving control in records::gValStyring (or none), fills
// `lstHeiti` (records::VeljaStadfang does) and shows it modally. A double
// click on a line puts its text into gValinnKodi.Texti, its number (the item
// data) into gValinnKodi.Kodi and into the receiving control, and closes the
// dialog; the receiving control stays named. Loading it clears the pick.
class frmLHeiti : public records::ListPicker {
    Q_OBJECT
public:
    explicit frmLHeiti(QWidget* parent = nullptr);

    QListWidget* lstHeiti;
    QPushButton* Command1; // "Til &baka"

    // Lists the parcel's addresses and shows the dialog for one of them.
    void synaStadfong(const QString& landnr);

private:
    void velja() override;
};

// One of the parcel's addresses picked in this dialog (records::VeljaStadfang
// fills its list and shows it).
void veljaStadfang(const QString& landnr);

} // namespace search
