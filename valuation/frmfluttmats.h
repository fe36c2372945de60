#pragma once

#include "grid/actionwindow.h"
#include "valuation/movelists.h"
#include "valuation/moveplanpanel.h"

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpacerItem;

namespace grid {
class ListItem;
class ListView;
} // namespace grid

namespace valuation {

// "Flutningur/Sameining á matshlutum": moves valuation parts of a parcel to
// another parcel or renumbers them within it, or merges one valuation part
// into another of the same parcel, in the user's working database. Nothing
// changes on the server until "&Framkvæma" (but the fee decision of a
// planned move); the moves and merges are then sent one by one, without a
// transaction.
//
// A new instance per use, shown modally through the opener "frmfluttmats"
// (registerMoveWindow): set Landnr before the show. While it is shown it is
// the operation window (grid::gAdgerdargluggi) that the parcel chooser
// writes the target into and the group window reads. It hands nothing
// back: what it did is on the server, and the caller reads its list again.
class frmfluttmats : public QDialog, public grid::ActionWindow {
    Q_OBJECT
public:
    explicit frmfluttmats(QWidget* parent = nullptr);

    // The land number (key) of the parcel the window starts from.
    QString Landnr;

    // --- grid::ActionWindow -----------------------------------------------
    grid::ListView* listiTIL() override { return &lstvTIL(); }
    grid::ListView& lstvTIL();
    void setAdurEnabled(bool enabled) override;

    // The columns of the two lists; the row text is 0.
    using enum MoveFromList::FraDalkur;
    using enum MoveToList::TilDalkur;

    // --- Main panel, in on-screen order -----------------------------------
    QFrame* pnlFlutningur;
    QLabel* lblInfo;
    std::array<QLabel*, 2> Label1{}; // "Frá landeign" (0), "Til landeign" (3)
    QCheckBox* chkSameina;
    QCheckBox* chkHeiti;
    QCheckBox* chkfasteign;
    QPushButton* cmdBaetaVid; // ">>" or "="
    QPushButton* cmdTakaAf;   // "<<" or "<>"
    QLabel* Label2;
    QPushButton* cmdAdur;
    QPushButton* cmdFramkvaema;
    QPushButton* Command4;
    // The document choice is not offered: hidden and disabled.
    QComboBox* cobSkjol;
    QPlainTextEdit* txtAthugasemd;
    QLabel* Label4;
    QLabel* lblskjal;

    // --- Panels -------------------------------------------------------------
    // The start side (intLandnr, lstvFRA) and the target side (tilLandnr,
    // lstvTIL), both in the main panel.
    MoveFromList* fraListi;
    MoveToList* tilListi;
    // The planning panel and the overview, over the main panel.
    MovePlanPanel* skipulag;
    // The room below the lists that the planning panel takes while it shows.
    QSpacerItem* skipulagsrymi = nullptr;
    // The window's height in twips while only the main panel shows.
    static constexpr int HaedVidHledslu = 5895;

    // True while the window merges within one parcel.
    bool sameining() const { return m_sameining; }

    // --- Routines of the window ---------------------------------------------
    // True when the list holds a row under `lykill`.
    static bool ErLinaTil(const QString& lykill, const grid::ListView& listi);
    // True when the two parcels are in one municipality and locality.
    static bool ErSamaSveitarfelag(const QString& landnr, const QString& tilLandnr);
    // The properties check of "Flytja fasteignir" for the first planned move.
    void AthugaFluttarFasteignir();
    // True (after telling the user) when properties of the part also stand
    // on parts still in the source list; "&Framkvæma" follows the result.
    bool AthugaFasteignirMhl(const QString& landnr, const QString& mhlnr);

    // --- Handlers -----------------------------------------------------------
    void tilLandnrChange();
    void tilLandnrLostFocus();
    void cmdFinnaLandnrClick();
    void chkSameinaClick();
    void chkfasteignClick();
    void lstvFRAClick();
    void lstvTILClick();
    void cmdBaetaVidClick();
    void cmdStadfestaClick(int index);
    void Command2Click();
    void cmdFramkvaemaClick();
    void cmdTakaAfClick();
    void cmdAdurClick();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildLayout();
    void stadsetjaSpjold();
    void Load();
    void fyllaListana();
    // Loads both lists for the target (LostFocus and the ends of load,
    // target entry and search).
    void hladaListum();
    // Captions, buttons and the third target column of a mode; the lists
    // are not reloaded.
    void setjaHam(bool sameina);
    void setjaAfturAStart();
    void opnaSkipulag();
    void lokaSkipulag();
    QString skjalnumer() const;
    QString athugasemd();
    // The steps of a run: the target's state, the take into the working
    // database, each planned row.
    bool framkvaemaRod(grid::ListItem& rod);
    void endurhladaEftirHop();

    bool m_sameining = false;
    bool m_upptekinn = false; // the lists are loading
    bool m_leitOpin = false;  // the search is open over the window
    QString m_gerdLandeignar; // kind of the start parcel
    QString m_sidastiTexti;   // the target's text when the lists last loaded
};

// Fills the opener "frmfluttmats" (a QString: the land number key).
void registerMoveWindow();

} // namespace valuation
