#pragma once

#include "grid/actionwindow.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

namespace properties {

// "Fasteignir fyrir mhl <part>": the properties of one valuation part of a
// parcel, new properties created out of chosen ones, and the list of
// allocated property numbers. A new instance per use, shown modally through
// the opener "frmFasteignir" (registerPropertyList) with Landnr, BirtLandnr
// and cmhl set before it loads and the municipality in Label_FraSvfn.
// While it is shown it is the operation window (grid::gAdgerdargluggi) whose
// list the printout of allocated numbers reads. It hands nothing back.
class frmFasteignir : public QDialog, public grid::ActionWindow {
    Q_OBJECT
public:
    explicit frmFasteignir(QWidget* parent = nullptr);

    // The parcel's key, the land number as shown, the valuation part (two
    // characters).
    QString Landnr;
    QString BirtLandnr;
    QString cmhl;

    // --- grid::ActionWindow -----------------------------------------------
    const grid::ListView* lstvFasteignir() const override { return m_lstvFasteignir; }
    QString birtLandnr() const override { return BirtLandnr; }
    QString sveitarfelag() const override;

    // --- Controls, in on-screen order ---------------------------------------
    grid::ListView* m_lstvFasteignir; // lstvFasteignir; columns of linkinglists.h
    QCheckBox* chksjaadramhl;
    QPushButton* cmdNyFasteign;
    QPushButton* cmdvottord;
    QPushButton* CmdanUppruna; // hidden
    QPushButton* cmdtilbaka;
    QLabel* Label_FraSvfn; // hidden: the municipality, for the printout

    // --- Handlers -----------------------------------------------------------
    void chksjaadramhlClick();
    // "Stofna nýja fasteign": new properties out of the selected ones.
    void cmdNyFasteignClick();
    // "Afhending fasteignanúmera": the property numbers allocated, printed.
    void cmdvottordClick();
    // Fills the list from the server.
    void SaekjaFasteignir();

private:
    void buildLayout();
    void Load();
    // True while the list is filled: the check box's change is the fill's own.
    bool m_hledur = false;
};

// Fills the opener "frmFasteignir" (land key, land number shown, part, municipality).
void registerPropertyList();

} // namespace properties
