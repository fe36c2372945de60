#pragma once

#include "properties/workbenchtypes.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace forms {
class Bidbendill;
}

namespace properties {

// lstvTIL: the row text is the unit number.
enum TengdDalkur { TStadsetn = 1, TStadfang, TNotkun, TLandnr, TRadnr, TFastnum };

void setUpTengdar(grid::ListView& listi);

// lstvTIL := the units linked to the property `matseining` (request 538):
// the main unit executed (bold), the others inactive links (grey).
void SaekjaTengdarMatseiningar(grid::ListView& listi, const QString& matseining);
// True when the property has at least one linked unit.
bool HefurTengdarMatseiningar(const QString& fasteign);

// The link list of the workbench and what sends it: the units linked to
// the chosen property (lstvTIL) with the units composed onto it, the
// execution of the composed link ("Framkvæma"), linking many units to as
// many properties at once ("++"), and the link list's pop-up that makes a
// unit the main unit. Its controls lie in the window's right frame, middle
// column and bottom row, where the window places them.
class WorkbenchLinksPanel : public QObject {
public:
    WorkbenchLinksPanel(frmTengjaFasteign& w, QWidget* rammi);

    // --- Controls, in on-screen order ----------------------------------------
    QPushButton* cmdTengjaMarga; // "++", in the middle column
    QLabel* lbmatseining;
    grid::ListView* lstvTIL;
    QLabel* lblvaldarfasteignir; // the selection counts of linking many
    QLabel* lbvaldarmatseiningar;
    QPushButton* cmdFramkvaema;
    QMenu* mnuadaleign;
    QAction* mnuBreyaIadal;

    // lstvTIL := the units of the chosen property.
    void SaekjaTengdarMatseiningar();
    // The chosen property in lbmatseining, and its units.
    void SynaValdaFasteign();

    // "Framkvæma": the pending units and the main unit linked to the chosen
    // property, the parcel taken into the working database first when
    // nobody holds it.
    void cmdFramkvaemaClick();

    // "++": into the mode of linking many, and out of it again with each
    // chosen unit linked to a chosen property.
    void cmdTengjaMargaClick();
    bool tengjaMarga() const { return bTengjaMarga; }
    // "++" green while as many units as properties are chosen in the mode.
    void litaTengjaMarga();

    void lstvTILMouseDown(Qt::MouseButton hnappur, const QPoint& stadur);
    // "Breyta í aðaleign": the selected linked unit becomes the main unit.
    void mnuBreyaIadalClick();

private:
    bool lodIVinnugrunni(std::optional<forms::Bidbendill>& bidbendill);
    void eftirTengingu();
    // The buttons the mode of linking many hides, in the order syniHnappa keeps them.
    std::array<QWidget*, 8> faldirIMorgum() const;

    frmTengjaFasteign& w;
    bool bTengjaMarga = false;
    std::array<bool, 8> syniHnappa{}; // shown before the mode of linking many
};

} // namespace properties
