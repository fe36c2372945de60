#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace grid {
class SpreadGrid;
}

namespace owners {

// The record of one owner or holder of a property: owner number, kennitala,
// name and share in one row, the rest of the record in hidden fields. The
// opener fills the fields from the owner row of the grid and sets the
// caption, gEigandaHamur, records::gFastanumer and gbHlutfallFokus; on OK
// the record goes to the server and into the grid's active row. Modal, a
// new dialog each time.
class InsEig : public QDialog {
    Q_OBJECT
public:
    explicit InsEig(QWidget* parent = nullptr);

    // The grid whose active row is the owner row being changed.
    grid::SpreadGrid* grind = nullptr;

    // One owner as the dialog shows it: owner number, kennitala without its
    // dash, name, reference, share and fee share with four decimals, their
    // authorities, and the purchase and transfer dates.
    struct Eigandi {
        QString eignr;
        QString kt;
        QString nafn;
        QString tilv;
        QString epros;
        QString eheim;
        QString gpros;
        QString gheim;
        QString kaupd;
        QString fluttd;
    };
    // The owner into the dialog for a change: the caption says so, and the
    // owner number and kennitala, which identify the owner, stay as they are.
    void breytaEiganda(const Eigandi& e);

    QGroupBox* Frame1;
    QLabel* Label1;
    QLineEdit* PICeignr; // owner number, "999"
    QLabel* Label2;
    QLineEdit* PICkt; // kennitala, "999999-9999"
    QLabel* Label3;
    QLineEdit* PICnafn; // name, 44 characters
    QLabel* Label4;
    QLineEdit* PICepros; // share, four decimals
    // Hidden: the rest of the record.
    QLineEdit* PICeheim;  // authority, "99"
    QLineEdit* PICgpros;  // fee share
    QLineEdit* PICgheim;  // fee authority, "99"
    QLineEdit* PICtilv;   // reference
    QLineEdit* PICkaupd;  // purchase date
    QLineEdit* PICfluttd; // transfer date
    QPushButton* Command1; // "&Staðfesta"
    QPushButton* HaettaCMD; // "Til &baka"

    // The owner number checked as it is left; false refuses leaving.
    bool PICeignrAthuga();
    // Enter or Tab in the kennitala: the name looked up.
    void PICktLeit();
    // The kennitala left: the name looked up; false (no name) refuses leaving.
    bool PICktFara();
    void Command1Click();
    void HaettaCMDClick();

    // A share as the record carries it: four decimals, a decimal comma.
    static QString hlutfall(const QString& texti);
    // Today as day, month and year joined by the user's date separator.
    static QString idag();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildLayout();
    void Form_Load();
    void Form_Activate();
    void ologlegt();

    QString m_flett; // the kennitala whose name was looked up last
};

} // namespace owners
