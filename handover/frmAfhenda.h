#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace grid {
class SpreadGrid;
}

namespace handover {

// The roads of the dialog's action buttons, by their index in Command1.
enum AfhendingHnappur {
    TilBaka = 0,
    AfhendaGogn = 1,
    AfhendaSyslumanni = 2,
    StadfestaIMerkjabok = 3,
    Fravisa = 4,
};

// "Afhending gagna": the modal dialog in which the work on one parcel is
// handed over, confirmed or rejected. StillaAfhendingu fills and shows it
// for one hand-over kind; its action buttons run their roads through the
// openers frmAfhenda.Command1 and frmAfhenda.Stadfesta, and a button whose
// road is not there stays disabled.
class frmAfhenda : public QDialog {
    Q_OBJECT
public:
    explicit frmAfhenda(QWidget* parent = nullptr);

    // Shows the action button of the index (the others hidden) and enables
    // it when `virkur` and its road is there; none visible for -1.
    void synaHnapp(int index, bool virkur);

    QLabel* labSveit;
    QLineEdit* txtPLandnr; // the land number as shown; its Tag (property "Tag") the key
    QLineEdit* txtPHeiti;
    QLineEdit* txtINotId;
    QLineEdit* txtPNafnNot;
    grid::SpreadGrid* sprVinnugr;
    QLabel* Label1;
    QPlainTextEdit* fpAth; // at most 499 characters
    QLabel* Label2;
    QLineEdit* txtvalid; // hidden: the queue status of a hand-over
    QLineEdit* fpFlokkur;
    QPushButton* Command2; // "...": the class tree
    QLabel* labSkyring;
    std::array<QPushButton*, 5> Command1{};

    void Command1Click(int index);
    void Command2Click();

    // The land number key (txtPLandnr's Tag).
    QString landnr() const;
    void setLandnr(const QString& landnr);

    // Escape goes back as "Til &baka" does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void hlada();
};

// The parcel's open notices, each offered for deletion as dealt with.
void SaekjaOpnarTilkynningar(const QString& landnr);
// Deletes one notice; tells the user when the server refused.
void EydaTilkynningu(const QString& landnr, const QString& sendandi, const QString& tegund);
// True when no fee item of the parcel waits for a decision; the items are
// shown otherwise.
bool AthugaGjaldtoku(const QString& landnr);

} // namespace handover
