#pragma once

#include <QString>
#include <QWidget>

#include <array>

class QCloseEvent;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace grid {
class SpreadGrid;
}
namespace valuation {
struct NyMatseining;
}

namespace properties {

// A stored valuation unit as the unit reply gives it, each field as it came.
struct Matseining {
    int adferd = 0; // the valuation part's method (MhlAdferd)
    QString numer;
    QString landnr, birtLandnr;
    QString mhlnr, haed, eining;
    QString heitinumer;
    QString notkodi, notkun;
    QString skattflokkur; // "A", "B" or "C"; anything else is none
    QString gerd;
    QString skjal, dags, heimild;
    QString heiti, husnumer;
    QString epilog, fepilog;
    QString lodPros, mhlPros, skattpr, husPros, fastPros;
    QString rLodPros, rMhlPros, rFastPros; // the computed shares
};

// "Mynda matseiningu": the record of one valuation unit of a parcel. It
// forms a new unit (numbered, created and given its reason), changes an
// existing one, hands it to the delete dialog, and adds and removes the
// unit's connection units.
//
// A single instance (forms::instance<FastMynd>()), a child window of the
// main window. A new unit comes through load(), which the opener
// "FastMynd" runs; a stored unit through its own load(), which the reader of
// a stored unit runs. The window's Tag names its opener ("Matshlutar",
// "LandRett", "Plan", "Hlun", "Yfirlit"), whose window is read again when a
// change was saved and this window closes.
class FastMynd : public QWidget {
    Q_OBJECT
public:
    explicit FastMynd(QWidget* parent = nullptr);

    // A new unit as its opener prepared it; shows the window.
    void load(const valuation::NyMatseining& ny);
    // A stored unit, read-only when `skoda`; `tag` names the calling window.
    // Lists the unit's connection units, and asks whether its tax class may
    // change when it is open for change.
    void load(const Matseining& m, bool skoda, const QString& tag);
    // A stored unit: caption "Breyta matseiningu", the connection units,
    // the delete button and the address button shown.
    void breytingarhamur();
    // Writes a connection unit into row `rod` of the grid (the grid grows
    // to it); the unit's own place (records::gValinnMatshluti) in red.
    void skrifaTengieiningu(int rod, const QString& mhlnr, const QString& haed, const QString& eining,
                            const QString& texti);
    // Empties the connection-unit grid before a unit's list is written.
    void hreinsaTengieiningar();
    // Lists the connection units of valuation unit `matsnr` in the grid,
    // which is emptied first; the unit's own place in red, the others
    // dark magenta.
    void saekjaTengieiningar(const QString& matsnr);
    // Takes row `rod` out of the connection-unit grid.
    void eydaTengilinu(int rod);
    // The grid's active row.
    int virkTengilina() const;
    // The unit's number as shown, trimmed.
    QString matsnr() const;
    // Left read-only by a view ("Skoða matseiningu").
    bool erLaestur() const;
    // The first row of the grid whose first column is empty.
    int fyrstaAudaLina() const;

    // The unit record of requests 570 and 576: eighteen ";"-ended fields.
    QString SetjaSamanMatseiningu() const;

    // Commands, as the buttons run them.
    void OkCMDClick();
    void DelFasteCMDClick();
    void Command1Click();
    void cmdTengjaClick();
    void EheitiCMDClick();

    // The share method of the unit's valuation part; the connect button
    // shows only for 0.
    int MhlAdferd = 0;

    // Header.
    QLabel* FnrTexti = nullptr;
    QLabel* HeTexti = nullptr;
    QLabel* labHeinum = nullptr;
    QLabel* Landnr = nullptr; // the land number shown; its Tag the key
    QLabel* sveit = nullptr;
    QPushButton* EheitiCMD = nullptr; // "Breyta heiti matseiningar"
    // Fields, in the order Enter walks them.
    QLineEdit* HeimTexti = nullptr;
    QLineEdit* DagsTexti = nullptr;
    QLineEdit* NotKodi = nullptr;
    QLineEdit* NotTexti = nullptr;
    QLineEdit* fpMMhl = nullptr;
    QLineEdit* fpMHaed = nullptr;
    QLineEdit* fpMEin = nullptr;
    QLineEdit* txtPEpilog = nullptr;
    QLineEdit* txtPFepilog = nullptr;
    QLineEdit* LodPros = nullptr;
    QLineEdit* MhlPros = nullptr;
    QLineEdit* HusPros = nullptr;
    QLineEdit* GjaldFl = nullptr;
    QLabel* labGerd = nullptr;
    QPushButton* OkCMD = nullptr;     // "&Staðfesta", "Nýtt matsnr" for a new unit
    QPushButton* HaettaCMD = nullptr; // "Til &baka"
    // Further controls.
    QLineEdit* SkjalNr = nullptr;
    QLineEdit* fastpros = nullptr;
    QLineEdit* rLodPros = nullptr;
    QLineEdit* rMhlPros = nullptr;
    QLineEdit* rfastpros = nullptr;
    QPushButton* cmdsamth = nullptr;        // "Samþykkja reiknaðar"
    QGroupBox* Frame3 = nullptr;            // "Skattflokkur"
    std::array<QRadioButton*, 4> SkattFl{}; // "A", "B", "C", "0"
    QLineEdit* fpSkattpr = nullptr;
    grid::SpreadGrid* EinSpread = nullptr;
    QGroupBox* BrTengi = nullptr;       // "Tengieiningar"
    QPushButton* Command1 = nullptr;    // "&Eyða"
    QPushButton* cmdTengja = nullptr;   // "&Tengja"
    QPushButton* DelFasteCMD = nullptr; // "Eyða &matseiningu"

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildLayout();
    void hefja();
    void virkja();
    bool previewKey(QKeyEvent* e);
    void enterAfram();
    void notkunVal();
    void notkunTekin();
    // Saving a new unit; false leaves the window open with its input.
    bool mynda();
    void endurlesaOpnara();

    QString m_adaleining;  // column 1 of the unit's own connection unit
    bool m_breytt = false; // saved, deleted or re-addressed: the opener is read again
};

// Fills the opener "FastMynd" (valuation::NyMatseining).
void registerValuationUnitWindow();

} // namespace properties
