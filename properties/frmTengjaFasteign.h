#pragma once

#include "grid/actionwindow.h"
#include "properties/workbenchlinks.h"
#include "properties/workbenchproperties.h"
#include "properties/workbenchunits.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;

namespace properties {

// "Tengja matseiningar og fasteignir": the workbench in which a parcel's
// valuation units are linked to its properties in the user's working
// database. On the right the properties of the parcel Landnr and the units
// linked to the chosen one; on the left the units of the parcel typed in
// tilLandnr (at first the same parcel), of all its names or of one.
//
// A new instance per use, shown modally through the opener
// "frmTengjaFasteign" (registerLinkingWorkbench) with the four public
// members set before the show. While it is shown it is the operation
// window (grid::gAdgerdargluggi) that the parcel chooser writes into and the
// group window reads. It hands nothing back.
//
// The window keeps its frame, the parcel's own labels, the commands of its
// bottom row and what it offers; its three panels keep the rest.
class frmTengjaFasteign : public QDialog, public grid::ActionWindow {
    Q_OBJECT
public:
    explicit frmTengjaFasteign(QWidget* parent = nullptr);

    // Key of the right-hand parcel (six digits) and the number as shown.
    QString Landnr;
    QString BirtLandnr;
    // The chosen property or unit ("0": none); from the first property-list
    // load on, the property selected in lstvFasteignir.
    QString matseining;
    // Name number of the chosen row, else of the parcel.
    QString heinum;

    // --- grid::ActionWindow -----------------------------------------------
    grid::ListView* listiTIL() override { return tengingar->lstvTIL; }
    grid::ListView& lstvTIL() { return *tengingar->lstvTIL; }
    void setAdurEnabled(bool enabled) override;
    const grid::ListView* lstvFasteignir() const override { return eignir->lstvFasteignir; }
    QString birtLandnr() const override { return BirtLandnr; }
    QString sveitarfelag() const override;
    // The parcel's name as the header shows it.
    QString fraHeiti() const;

    // --- The frame, in on-screen order ----------------------------------------
    QWidget* pnlFlutningur;
    QLabel* lblInfo;
    QGroupBox* Frame2; // left: the units panel
    QGroupBox* Frame1; // right: the properties and the link list
    QLabel* Label1_0;  // Label1(0): "Landeignanúmer fasteignar"
    QLabel* intLandnr;
    QLabel* Label_FraHeiti;
    QLabel* Label_FraSvfn;
    QLabel* Label2;
    QPushButton* cmdAdur;
    QPushButton* cmdvottord;
    QPushButton* cmdhaetta; // "Til &baka", or "&Hætta við" while links are pending

    // --- The panels -----------------------------------------------------------
    // The left-hand parcel, its units (lstvFRA) and the composing of links.
    WorkbenchUnitsPanel* einingar;
    // The parcel's properties (lstvFasteignir) and the operations on them.
    WorkbenchPropertiesPanel* eignir;
    // The link list (lstvTIL), its execution and linking many.
    WorkbenchLinksPanel* tengingar;

    static const QString HaettaVid;
    static const QString TilBaka;

    // --- Routines the panels share ----------------------------------------------
    // The property list again, and what the window offers after it.
    void SaekjaFasteignir();
    static bool ErLykillILista(const QString& lykill, const grid::ListView& listi);
    // The parcel's group asked for, shown or not; true when it has one.
    bool synaHop(bool syna);
    // "Áður framkvæmt" enabled when the parcel belongs to a group.
    void virkjaAdur();
    // The pending units dropped: "Framkvæma" disabled, the units listed
    // again and the cancel button back to "Til baka".
    void sleppaBid();

    // --- Commands ---------------------------------------------------------------
    void cmdhaettaClick();
    void cmdAdurClick();
    // "Fasteignanr. listi": the property numbers allotted on the parcel.
    void cmdvottordClick();

    // --- State the panels share ---------------------------------------------------
    QString valinFasteign; // the chosen property as shown
    QString gerdLandeignar; // "J": the parcel is a farm
    bool fyrstaVirkjun = false; // loaded and not yet activated
    int fjoldiFasteigna = 0; // selected properties and units at the last selection
    int fjoldiMatseininga = 0;
    int fjoldiBaettVid = 0; // units moved into the link list since the last execution

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildLayout();
    void Load();
    void Activate();
    // What the window offers after a load of the property list, by rights,
    // mode and parcel kind.
    void virkja(const Eignalisti& listi);

    QString upphaflegMatseining;
};

// Fills the opener "frmTengjaFasteign" (Landnr, BirtLandnr, matseining, heinum).
void registerLinkingWorkbench();

} // namespace properties
