#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace properties {

class FrmFasteignNotaein;
class clsNotkunareining;

// Creates or changes one unit of use of a property: the window fills it
// and shows it modally; "&Staðfesta" stores the record and hands the
// result back into the window's cNotkunarEining.
class frmNotkunareining : public QDialog {
    Q_OBJECT
public:
    explicit frmNotkunareining(FrmFasteignNotaein& gluggi);

    bool NyNotkunarEining = false;
    QString NotkunareiningarNumer = QStringLiteral("0");
    QString NotFnum; // the valuation unit to put under a new unit

    QLabel* lblfasteign = nullptr;
    QLabel* lblheiti = nullptr;
    QLabel* lblheinum = nullptr;
    QPushButton* cmdheiti = nullptr;
    QComboBox* cobflokkur = nullptr;
    QComboBox* cobnotk = nullptr;
    QLineEdit* txtflokkun = nullptr;
    QLineEdit* txtmerking = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The text of the class chosen in the class list.
    QString flokksTexti() const;

    // Fills the dialog with the record `c` of property `fasteignnr`, under
    // the name `heiti`, and fills the usage and class lists from the code
    // tables. A new unit (NyNotkunarEining) fills the usage list first and
    // chooses only the codes the record gives, its description then the
    // chosen class's text when the record has none; a unit being changed
    // fills the class list first and chooses both codes as they are. False
    // when a list could not be filled.
    bool load(const clsNotkunareining& c, const QString& heiti, const QString& fasteignnr);

protected:
    bool eventFilter(QObject* hlutur, QEvent* atburdur) override;

private:
    void buildLayout();
    void cobnotkLostFocus();
    void cobflokkurLostFocus();
    void cmdheitiClick();
    void OKButtonClick();

    FrmFasteignNotaein& m_gluggi;
    // The codes last seen in the two lists; none until the usage list is first left.
    bool m_notkunSed = false;
    QString m_notkun;
    QString m_flokkur;
};

} // namespace properties
