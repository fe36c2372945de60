#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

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

// What the hand-over dialog shows of one parcel for one hand-over kind.
struct Afhending {
    QString landnr;       // the key
    QString birtLandnr;   // the land number as shown
    QString heiti;        // the parcel's name
    QString notandanumer; // the signed-in user as the main window shows them
    QString nafn;
    QString sveitarfelag;
    QStringList stada;        // the working-database rows, their fields separated by tabs
    QString skyring;          // what the kind does
    bool skyringIFyrirsogn = false; // ... also as the caption
    int hnappur = -1;         // the action button shown, -1 none
    bool virkur = true;       // ... enabled when its road is there
    bool afhendingLokud = false; // "Afhenda gögn" stays disabled: the parcel or its group has errors
    // The remark and the class; a field that was not fetched keeps its text.
    std::optional<QString> athugasemd;
    std::optional<QString> flokkur;
};

// "Afhending gagna": the modal dialog in which the work on one parcel is
// handed over, confirmed or rejected. StillaAfhendingu fetches what it shows
// for one hand-over kind, hands it to load() and shows it; its action buttons run their roads through the
// openers frmAfhenda.Command1 and frmAfhenda.Stadfesta, and a button whose
// road is not there stays disabled.
class frmAfhenda : public QDialog {
    Q_OBJECT
public:
    explicit frmAfhenda(QWidget* parent = nullptr);

    void load(const Afhending& afhending);

    // Shows the action button of the index (the others hidden) and enables
    // it when `virkur` and its road is there; none visible for -1.
    void synaHnapp(int index, bool virkur);

    // What the reception list prints of the dialog: the header as shown,
    // the remark (athugasemd), and the work grid's rows. vinnulina puts the cursor on
    // row `rod`'s part number and hands out the row's cells (column 1
    // first); nullopt past the rows or at a row without a part number.
    struct Mottokuhaus {
        QString birtLandnr;
        QString heiti;
        QString sveit;
    };
    Mottokuhaus mottokuhaus() const;
    std::optional<QStringList> vinnulina(int rod);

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
    // The land number as the dialog shows it, and the receiving user's id.
    QString birtLandnr() const;
    QString notId() const;
    // The class as chosen through "...", and the remark as typed.
    QString flokkun() const;
    QString athugasemd() const;
    // The remark made safe for a request field, where the user sees it;
    // returned trimmed.
    QString oruggAthugasemd();
    // While a road runs the action buttons are disabled; this hands back
    // what they were, to set them again when it ends.
    std::array<bool, 5> lasaHnoppum();
    void skilaHnoppum(const std::array<bool, 5>& virkir);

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
