#pragma once

#include "grid/actionwindow.h"

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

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
// writes the target into and the group window reads.
class frmfluttmats : public QDialog, public grid::ActionWindow {
    Q_OBJECT
public:
    explicit frmfluttmats(QWidget* parent = nullptr);

    // The land number (key) of the parcel the window starts from.
    QString Landnr;
    // Set by the group window when it took back a change of the group.
    bool Breytt = false;

    // --- grid::ActionWindow -----------------------------------------------
    void setTilLandnr(const QString& tag, const QString& text) override;
    QString tilLandnrTag() const override;
    QString tilLandnrText() const override;
    void setBreytt(bool breytt) override { Breytt = breytt; }
    bool breytt() const override { return Breytt; }
    grid::ListView& lstvTIL() override { return *m_lstvTIL; }
    void setAdurEnabled(bool enabled) override;

    // The columns of the two lists and of the overview; the row text is 0.
    enum FraDalkur { FraMhl, FraNotkun, FraAuka, FraAuka2, FraAdferd };
    enum TilDalkur { TilMhl, TilNotkun, TilVarMhl, TilSkjalnr, TilAdferd };

    // --- Main panel, in on-screen order -----------------------------------
    QFrame* pnlFlutningur;
    QLabel* lblInfo;
    std::array<QLabel*, 2> Label1{}; // "Frá landeign" (0), "Til landeign" (3)
    QLineEdit* intLandnr;            // text: as shown; Tag: the key
    QLabel* Label_FraHeiti;
    QLabel* Label_FraSvfn;
    QLineEdit* tilLandnr;
    QPushButton* cmdFinnaLandnr;
    QLabel* Label_Heiti;
    QLabel* Label_Svfn;
    QCheckBox* chkSameina;
    QCheckBox* chkHeiti;
    QCheckBox* chkfasteign;
    grid::ListView* lstvFRA;
    QPushButton* cmdBaetaVid; // ">>" or "="
    QPushButton* cmdTakaAf;   // "<<" or "<>"
    grid::ListView* m_lstvTIL;
    QLabel* Label2;
    QPushButton* cmdAdur;
    QPushButton* cmdFramkvaema;
    QPushButton* Command4;
    // The document choice is not offered: hidden and disabled.
    QComboBox* cobSkjol;
    QPlainTextEdit* txtAthugasemd;
    QLabel* Label4;
    QLabel* lblskjal;

    // --- Planning panel ---------------------------------------------------
    QFrame* pnlFlytja;
    QLabel* lblMhlfra;
    QLabel* lblmhltil;
    QLineEdit* txtMhl;
    QGroupBox* frGjaldtaka;
    QLabel* Label19;
    std::array<QRadioButton*, 2> opGjald{}; // "Já", "Nei"
    QLabel* lblgjald;
    QCheckBox* chkRod;
    QLabel* lbinfo;
    QLabel* lblAth;
    std::array<QPushButton*, 2> cmdStadfesta{};
    QPushButton* Command2;

    // --- Overview panel ---------------------------------------------------
    QFrame* pnlListi;
    QLabel* Label6;
    QLabel* lblSameinad;
    QLabel* Label3;
    QLabel* Label5;
    grid::ListView* lstvEiningar;

    // True while the window merges within one parcel.
    bool sameining() const { return m_sameining; }

    // --- Routines of the window ---------------------------------------------
    // Fills one list with the valuation parts of `landnr` from the working
    // database (mode 1) or the register copy (0); lstvFRA is the start side.
    void FyllaMhlLista(grid::ListView& listi, int hamur, const QString& landnr);
    // True when the list holds a row under `lykill`.
    static bool ErLinaTil(const QString& lykill, const grid::ListView& listi);
    // True when the two parcels are in one municipality and locality.
    static bool ErSamaSveitarfelag(const QString& landnr, const QString& tilLandnr);
    // The properties check of "Flytja fasteignir" for the first planned move.
    void AthugaFluttarFasteignir();
    // True (after telling the user) when properties of the part also stand
    // on parts still in the source list; "&Framkvæma" follows the result.
    bool AthugaFasteignirMhl(const QString& landnr, const QString& mhlnr);
    // The stored fee decision of a part into the fee frame.
    void LesaGjaldtoku(const QString& texti);
    // The before/after overview of a merge.
    void SaekjaYfirlitBreytinga(const QString& landnr, const QString& mhlFra, const QString& mhlTil, int rod);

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
    friend class TilEditDelegate;

    void buildLayout();
    void buildPlanningPanel();
    void buildOverviewPanel();
    void stadsetjaSpjold();
    void Load();
    // Loads both lists for the target (LostFocus and the ends of load,
    // target entry and search).
    void hladaListum();
    // The name and municipality labels of one side from request 706; false
    // when the request failed.
    bool lesaHaus(const QString& landnr, QLabel* heiti, QLabel* svfn);
    // Captions, buttons and the third target column of a mode; the lists
    // are not reloaded.
    void setjaHam(bool sameina);
    void setjaAfturAStart();
    // Writes a land-number field's text as the window's own fill: the
    // target's change handling does not act on it.
    void skrifaLandnr(QLineEdit* field, const QString& texti);
    // "Mhl númer ... er til fyrir": false (after telling) when a target row
    // already has the number.
    bool numerLaust(const QString& numer);
    // Whether a target row may have its number edited in place, and the
    // edit itself (false: cancelled).
    bool maBreytaNumeri(const grid::ListItem& rod) const;
    bool breytaNumeri(grid::ListItem& rod, const QString& numer);
    void opnaSkipulag();
    void lokaSkipulag();
    QString skjalnumer() const;
    QString athugasemd();
    // The steps of a run: the target's state, the take into the working
    // database, each planned row.
    bool athugaMarkIVinnugrunni();
    bool takaMarkIVinnugrunn();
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
