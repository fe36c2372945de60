#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace valuation {

// "Breyta hæð/einingu": one space of a building part's units given a new
// floor code and order number (request 190). Opened by the units-of-use
// window through the opener "frmBRein.butNyhaed" (land number, part, the
// space's key "FF-NN"), modal, a new dialog each time. When the server takes
// the change it closes and the part's floors and units are read again.
class frmNyhaed : public QDialog {
    Q_OBJECT
public:
    explicit frmNyhaed(QWidget* parent = nullptr);

    void load(const QString& landnr, const QString& mhlnr, const QString& lykill);

    // The text of request 190: land, part, present floor and order, new floor and order.
    static QString breytaBeidni(const QString& landnr, const QString& mhlnr, const QString& lykill,
                                const QString& nyrLykill);

    // Controls, in on-screen order.
    QGroupBox* Frame1;
    QLabel* Label3;
    QLineEdit* txtPMhl;
    QLabel* Label1;
    QLineEdit* txtPHaedein;
    QLabel* Label2;
    QLineEdit* txtPNyhaedein;
    QPushButton* butBreyta;
    QPushButton* butTilbaka;

    void butBreytaClick();

private:
    void buildLayout();
    QString m_landnr;
};

// Fills the opener "frmBRein.butNyhaed".
void registerRenumberWindow();

} // namespace valuation
