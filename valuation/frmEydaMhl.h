#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace grid {
class ListView;
}

namespace valuation {

// "Eyða matshluta": deletes a valuation part from the user's working
// database once its valuation units are gone. It lists the part's units,
// hands the chosen ones to the valuation-unit delete window (the opener
// "frmEydaFast", taking properties::EydingMatseininga) and lists them again
// when that returns; the part itself can be deleted only while the server
// says it has no units.
//
// Made per use by the base-record window (frmSMhl), which sets the members
// below and shows it with forms::execModal.
class frmEydaMhl : public QDialog {
    Q_OBJECT
public:
    explicit frmEydaMhl(QWidget* parent = nullptr);

    // Set before the dialog is shown.
    QString Landnr;     // land number key
    QString BirtLandnr; // land number as shown
    QString Mhlnr;      // valuation-part number
    QString Heiti;      // the part's name

    // The columns of lstEignir; the item's text is column 0.
    enum Dalkur { Fasteignanr, Matseining, Epilog, Fepilog, Texti, DalkaFjoldi };

    // Lists the part's valuation units (request 387) and decides the buttons.
    void SaekjaMatseiningarMhl();

    // Controls, in on-screen order.
    QLabel* Label1 = nullptr; // the instruction
    grid::ListView* lstEignir = nullptr;
    QPushButton* cmdEyda = nullptr;  // "&Eyða matseiningu"
    QPushButton* cmdAfram = nullptr; // "Eyða &mhl"
    QPushButton* Command1 = nullptr; // "Til baka"

    // Commands.
    void cmdEydaClick();
    void EydaMatshluta();

private:
    void buildLayout();
    void stillaHnappa();

    bool m_engarEiningar = false; // the server said the part has no units
};

} // namespace valuation
