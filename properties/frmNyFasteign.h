#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace properties {

struct FasteignIGlugga;

// The property dialog: changes the record of one existing property, its
// name (address) number, marking and usage classification, and stores it
// with request 541 inside a server transaction. Its status is shown but
// not changed. Opened through the opener "frmNyFasteign", which hands it a
// FasteignIGlugga and shows it modally.
class frmNyFasteign : public QDialog {
    Q_OBJECT
public:
    explicit frmNyFasteign(QWidget* parent = nullptr);

    // Fills the dialog in the order its callers set it: the class and the
    // change mode, then the load step, then the captions and fields.
    void fylla(const FasteignIGlugga& f);

    QString FasteignLandnr; // land number (key) of the property's parcel
    QString Fasteignist120; // the current class: its code, ": " and the classification text
    bool FasteignBreyta = false;
    int FasteignStada = 0; // 2 inactive, 1 confirmed, 0 otherwise
    // The name number; setting it also shows it in lblheinum.
    QString FasteignHeinum() const { return m_heinum; }
    void setFasteignHeinum(const QString& heinum);

    // The load step: the class field from Fasteignist120, the class fields
    // hidden in building-officers mode.
    void Form_Load();
    // Each activation: the classification note (request 802) and the status.
    void Form_Activate();

    void cmdheitiClick();
    // The class tree, on a double click in the class field or its "?".
    void veljaFlokk();
    // Leaving the class field after typing in it; false when refused.
    bool txtist120LostFocus();
    void OKButtonClick();

    QLabel* txtuppruni = nullptr;
    QLabel* lbluppruni = nullptr; // Tag: the property number
    QLabel* Label4 = nullptr;
    QLabel* lblheiti = nullptr;
    QLabel* lblsveit = nullptr;
    QLabel* lblheinum = nullptr; // hidden
    QPushButton* cmdheiti = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* txtist120 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtflokkun = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtmerking = nullptr;
    QLabel* lblstada = nullptr;
    QComboBox* cobstada = nullptr;
    QLabel* lblskilabod = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    bool eventFilter(QObject* hlutur, QEvent* atburdur) override;

private:
    void buildLayout();
    // The class field from Fasteignist120.
    void SynaFlokkun();
    // True when the property's classification follows the valuation
    // premises for dwellings (request 802 answers 9999).
    bool AthugaFlokkun(const QString& fastnr);

    QString m_heinum;
    bool m_slegid = false; // the class field was typed in and not yet accepted
    bool m_vistar = false; // the record is being stored
};

// Fills the opener "frmNyFasteign".
void registerPropertyDialog();

} // namespace properties
