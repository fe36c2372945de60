#pragma once

#include "grid/gridcolumns.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <utility>

class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace core {
class Reply;
class ReplyRow;
} // namespace core

namespace grid {
class RowEditor;
class SpreadGrid;
}

namespace records {
struct ValinLandeign;
}

namespace valuation {

// The columns of the valuation-part grid.
enum MatshlutaDalkur {
    colMhlnr = 1,  // valuation-part number; "00" the land itself
    colNotkun,     // usage text, or the part's own name and house number
    colEfj,        // number of properties
    colUh,         // usage code (hidden)
    colTegund,     // kind letter: M building, P plan, O benefit, R land right
    colDags,       // date
    colLandnr,     // land number key; on the land's row its valuation unit (hidden)
    colHeinum,     // name number (hidden)
    colBrm3,       // gross volume
    colSkiptitala, // division figure, the one column the user may change
    colProsenta,   // share of the parcel in per cent
    colAdferd,     // registration-table flag: "0" no table
    MatshlutaDalkar = colAdferd
};
grid::GridColumns matshlutaDalkar();

// The valuation-part window "Matshlutar": the hub through which the user
// works on one parcel. It lists the parcel's valuation parts and other
// components, opens each in its editor, and carries the parcel's commands
// (working database, settlement, hand-over, move and merge).
//
// A single instance, forms::instance<frmVMhl>(), filled only through load(),
// which valuation::SynaMatshlutalista calls. Commands whose handlers other parts of the
// client build run through openers:
//   "frmVMhl.butVinnug", "frmVMhl.butHenda", "frmVMhl.butEtengi",
//   "frmVMhl.butMUppgj", "frmVMhl.Command1"        (no arguments; "&Uppgjör"
//                           also needs "GeraUppgjor")
//   "frmVMhl.butVelja"      (QString mhlnr: the active row's, empty when none)
//   "OpnaMatshlutaIVinnugrunni" (QString landnr, QString mhlnr, int hamur)
//   "SynaTengifaerslur"     (QString heiti, QString landnr, QString birtLandnr)
//   "UndirbuaSendingu"      (QString sveitarfelag, QString byggd, QString landnr,
//                            QString heiti, int visir, QString birtLandnr)
//   "StillaAfhendingu"      (QString landnr, QString heiti, QString sveitarfelag,
//                            int tegund, QString birtLandnr)
//   "frmfluttmats"          (QString landnr)
//   "LesaMatseiningu"       (QString landnr, QString mhlnr, QString matseiningarnr,
//                            QString tag)
//   "FastMynd"              (valuation::NyMatseining)
// and a command is enabled only when its state allows it and its opener is
// there.
class frmVMhl : public QWidget {
    Q_OBJECT
public:
    explicit frmVMhl(QWidget* parent = nullptr);

    // Lists the parcel's valuation parts from the rows of request 660 (none
    // when `matshlutar` is null) with an empty row after them, in the state
    // the list mode and lock give (stillaStodu), under the parcel's header.
    // The division figure is open in the user's own working database only.
    // Returns the number of rows listed.
    int load(const records::ValinLandeign& landeign, int listaHamur, int laesing, core::Reply* matshlutar);

    // The states the list routine puts the window in.
    enum class Stada {
        Skraning,     // the register copy
        Vinnugrunnur, // the user's own working database
        Skodun,       // another user's working database, viewed
    };
    // Sets the state from the list mode (1 the working database) and
    // gSkrifheimild; in the register copy the last rights check
    // (gBreytingarheimild) and the lock flag decide "&Vinnugrunnur".
    void stillaStodu(int listaHamur, int laesing);
    Stada stada() const { return m_stada; }
    // Enables and shows the commands by the state and their openers; run
    // again after an opener or the Tag of "Senda á&fram" changed. A user
    // number in that Tag offers the command in any state, for that user's
    // work; the register's list clears it.
    void stillaSkipanir();

    // The division figures' row saving and its "changed" marks.
    grid::RowEditor& skiptitolur() { return *m_skiptitolur; }

    // Set by the hand-over window after a confirmation or hand-over.
    bool Stadfest = false;

    // The land number key of the parcel (the Tag of txtPLandnr).
    QString landnr() const;
    // The active row, 0 when the cursor is on no row.
    int virkLina() const;
    // The land number and valuation-part number of row `rod`, trimmed;
    // empty when there is no such row.
    std::pair<QString, QString> matshlutiLinu(int rod) const;
    // Row `rod` becomes the active one, the cursor on its part number.
    void veljaLinu(int rod);
    // The active row's valuation-part number; empty when there is no row.
    QString virkurMhlnr() const;
    // The municipality (4) and settlement (2) of the location key.
    QString sveitarfelagslykill() const;
    // The highest valuation-part number among the first `linur` rows; 0
    // when none is a number.
    int haestaMatshlutanumer(int linur) const;
    // The land number and the parcel's name as shown in the header; the
    // parcel editor shows a name it stored here too.
    QString birtLandnr() const;
    QString lodarnafn() const;
    void setjaLodarnafn(const QString& heiti);
    // The user the work is sent on to by "S&enda áfram" (the button's tag);
    // empty when there is none.
    QString sendaAframTil() const;
    // The number of rows of the list, the empty row after the parts with them.
    int fjoldiLina() const;
    // Row `rod` as the list shows it, untrimmed: what the windows that step
    // through the parts, or settle one, read of it; nullopt when there is no
    // such row.
    struct Lina {
        QString mhlnr;
        QString tegund;
        QString landnr;
        QString heinum;
        QString adferd;
    };
    std::optional<Lina> lina(int rod) const;
    // Row `rod` becomes the active one, the cursor staying in its column
    // (the first when it is on none).
    void faraALinu(int rod);
    // The division chosen for the land's settlement: by gross volume, or by
    // division figure.
    bool skiptEftirRummali() const;
    bool skiptEftirSkiptitolu() const;

    // Controls, in on-screen order.
    QGroupBox* Frame2 = nullptr; // "Landeign"
    QLineEdit* txtPStadgr = nullptr;
    QLineEdit* txtPLandnr = nullptr; // Text the land number shown, Tag its key
    QLabel* txtPLodNafn = nullptr;
    QLabel* imFjoleign = nullptr;
    QPushButton* cmdFravisa = nullptr; // "Frávísa"
    QPushButton* butSaman = nullptr;   // "Sa&meina/flytja"
    QPushButton* butHenda = nullptr;   // "&Hætta við skráningu"
    QLabel* lblthinglyst = nullptr;
    QGroupBox* Frame1 = nullptr; // "Matshlutar"
    grid::SpreadGrid* sprVMhl = nullptr;
    QWidget* Frame3D2 = nullptr;
    QPushButton* butBreyta = nullptr; // "S&tofn"
    QPushButton* butSkra = nullptr;   // "&Skráning"
    QPushButton* butMUppgj = nullptr; // "U&ppgjör"
    QPushButton* butVelja = nullptr;  // "Sk&oða"
    QGroupBox* framLod = nullptr;
    std::array<QRadioButton*, 2> optTeg{}; // "Brúttórúm.", "Skiptitala"
    QPushButton* butEtengi = nullptr;      // "&Uppgjör"
    QPushButton* Command1 = nullptr;       // "Sko&ða"
    QPushButton* butSMat = nullptr;        // "S&kráning"
    QPushButton* butStofnhl = nullptr;     // "Stof&nuppl.": "&Uppgjör" keeps U
    QWidget* Frame3D4 = nullptr;
    std::array<QPushButton*, 2> butSenda{}; // 0 "Senda á&fram", 1 "&Afhenda"
    QPushButton* butVinnug = nullptr;       // "&Vinnugrunnur"
    QPushButton* butTilbaka = nullptr;      // "Til &baka"

    // Commands, as the buttons and the grid run them.
    void butBreytaClick();
    void butSkraClick();
    void butSMatClick();
    void butStofnhlClick();
    void butSamanClick();
    void butSendaClick(int index);
    void cmdFravisaClick();
    // Closes the window and shows the parcel list at its parcel; the
    // window that deletes the parcel's base record calls it too.
    void butTilbaka_Click();
    // The grid's events.
    void sprVMhlDblClick(int col, int row);
    // A mouse button pressed over the grid (row -1 past the last row): the
    // attachments menu for a right press, with the row under the pointer
    // made the active one.
    void sprVMhlMouseDown(Qt::MouseButton button, int col, int row, const QPoint& globalPos);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildLayout();
    void load();
    QString texti(int col, int row) const;
    void opnaMatseininguLands(int row);
    void fyllaLinu(int lina, const core::ReplyRow& r);
    void laesaToflu();
    void fyllaHaus(const records::ValinLandeign& landeign);
    bool vistaSkiptitolu(int row);

    Stada m_stada = Stada::Skraning;
    bool m_vinnugrunnurLeyfdur = false;
    grid::RowEditor* m_skiptitolur = nullptr;
};

} // namespace valuation
