#pragma once

#include "properties/propertycard.h"

#include <QDialog>
#include <QString>

#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace grid {
class SpreadGrid;
}

namespace properties {

class frmNotkunareining;

// The record of one unit of use, as the units-of-use window and its dialog
// hand it to each other.
class clsNotkunareining {
public:
    QString notnum; // "0" for a unit that does not exist yet
    QString Notkun;
    QString Flokkur;
    QString lysing;
    QString Heiti;
    QString heinum;
    QString Merking;
};

// The status of units of use in a grid's tick-box column, as the windows
// that list units of use show it and send it: a box ticked with
// "staðfest" is confirmed, one cleared with "óstaðfest" is not. Unit "0"
// (the valuation units under no unit of use) has no status of its own.
struct StoduReitir {
    grid::SpreadGrid& g;
    int stada; // the tick-box column
    int numer; // the column of the unit-of-use number

    // Ticks or clears the box of a row, with its caption.
    void setja(int rod, bool stadfest) const;
    // The row's box can be changed: an unlocked tick box of a unit other than "0".
    bool breytanleg(int rod) const;
    // The user changed the box: the server is told; a refusal is told and
    // the box goes back to what the server holds.
    void breytt(int rod) const;
    // "Staðfesta allar": confirms every box that can be changed and is not
    // ticked yet, telling each refusal.
    void stadfestaAllar() const;
};

// "&Breyta heiti" of the property windows: one of the parcel's addresses
// chosen; its number goes into `lblheinum`, its text into `lblheiti`, and
// the record counts as changed. Nothing changes when none is chosen.
void veljaHeiti(QLabel* lblheinum, QLabel* lblheiti, const QString& landnr);

// The units of use of one property, each with the valuation units that
// belong to it; those under no unit of use are listed under "N0". Every
// change goes to the server at once.
class FrmFasteignNotaein : public QDialog {
    Q_OBJECT
public:
    explicit FrmFasteignNotaein(QWidget* parent = nullptr);

    // Set by the opener; the load replaces it by the record's number.
    QString fasteignnr;
    // The unit the dialog creates or changes.
    clsNotkunareining cNotkunarEining;

    // The caption with the number the opener set.
    void Form_Load();
    // Fills the window from the server; false when the request failed or
    // the server reported a failure (told to the user).
    bool saekjaGognin();
    // Puts a valuation unit under a unit of use ("0": under none); true when
    // the server accepted it. The grid is the caller's to change.
    bool TengjaFnumVidNotkunareiningu(const QString& fnum, const QString& notnum);
    // Stores the record of a unit of use of property `fastnr` (request 542;
    // its number "0" makes a new one): the number the server gives back
    // (empty when it gives none), or nothing when it refused, which the user
    // is told as the failure to `verk` ("búa til", "breyta") the unit.
    std::optional<QString> vistaNotkunareiningu(const QString& fastnr, const clsNotkunareining& faersla,
                                                const QString& verk);

    FasteignarHaus haus;
    grid::SpreadGrid* vaSpread2 = nullptr;
    QCheckBox* chkVelja = nullptr;
    QPushButton* cmdStofna = nullptr;
    QPushButton* cmdTilBaka = nullptr;
    QToolButton* Image1 = nullptr;
    QMenu* mnunotaval = nullptr;
    QAction* mnueydanot = nullptr;
    QAction* mnubreytanotkunareiningu = nullptr;
    QAction* mnusamthykkja = nullptr;
    QMenu* mnuMatseiningar = nullptr;
    QAction* mnuAftengja = nullptr;

    // Grid columns.
    enum {
        dMatseining = 1,
        dNotnum,
        dStadfang,
        dMerking,
        dNotkun,
        dLysing,
        dByggar,
        dBstig,
        dFlatarmal,
        dEin,
        dMstig,
        dStada,
        dNoteinnr,
        dHeinum,
        dNotk
    };

private:
    void buildLayout();
    bool erNotkunareining(int rod) const;
    void setjaStodu(int rod, bool stadfest);
    void stadaBreytt(int dalkur, int rod);
    void samthykkjaAllar();
    void eydaNotkunareiningu();
    void breytaNotkunareiningu();
    void stofna();
    void stofnaUrMorgum();
    bool StofnaNotkunareiningu(const QString& fnum, int rod);
    QString SaekjaKodaTexta(const QString& tafla, const QString& kodi);
    // The code lists of the unit-of-use dialog could not be filled: the
    // user is told and the program ends.
    void listarBrugdust(const QString& villa);
    void aftengja();
    // The right button: menus, dragging and dropping.
    void musNidur(Qt::MouseButton hnappur, int dalkur, int rod);
    void musHreyfd(Qt::MouseButtons hnappar, int rod);
    void musUpp(Qt::MouseButton hnappur, int rod, const QPoint& stadur);
    void dregidYfir(int rod);
    void sleppt(int rod, const QPoint& stadur);
    void SameinaNotkunareiningar(const QString& fra, const QString& til);
    void flytja(int upphaf, int mark);
    void fella(int dalkur, int rod);
    void synaValmynd(QMenu* valmynd, int rod, const QPoint& stadur);

    QString m_heinum;       // the property's name number
    int m_dragUpphaf = 0;   // the row a drag started on; 0 none
    int m_bendilRod = 0;    // the pointer-row counter of a drag
    bool m_dregur = false;  // a right-button press on the number cell is being dragged
    int m_valmyndRod = 0;   // the row a pop-up menu was opened on
};

// Fills the opener "FrmFasteignNotaein".
void registerUnitsOfUse();

} // namespace properties
