#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace properties {

// "Bæta við tengi-einingu": names a connection unit (valuation part, floor
// and unit of the same parcel) to add to the unit shown in FastMynd. The
// caller sets LandNr (caption and Tag) and fpMmhlnr and shows it modally;
// it closes whatever the outcome of the addition.
class AddTengi : public QDialog {
    Q_OBJECT
public:
    explicit AddTengi(QWidget* parent = nullptr);

    // The unit of the floor-and-unit text "ff-eee": the three characters
    // after the dash, or the last two of them when the first is "0".
    static QString eining(const QString& mhlTxt);

    // "&Staðfesta": adds the unit and closes.
    void okCMDClick();

    QLabel* Label1;        // "Númer einingar"
    QLabel* LandNr;        // the land number shown; its Tag the key
    QLineEdit* fpMmhlnr;   // "Mhlnr"
    QLineEdit* MhlTxt;     // "Hæð-ein"
    QPushButton* okCMD;    // "&Staðfesta"
    QPushButton* Command2; // "Til &baka"
};

} // namespace properties
