#pragma once

#include "properties/workbenchtypes.h"

#include <QObject>
#include <QString>

class QColor;
class QComboBox;

namespace properties {

// lstvFRA: the row text is the property the unit belongs to ("F0": none).
enum EiningDalkur { EStadsetn = 1, EStadfang, ENotkun, ELandnr, Eheinum };

void setUpEiningar(grid::ListView& listi);

// lstvFRA := the units of the name `heinum` of the parcel `landnr` (request
// 726); the main unit of `matseining` is selected. False when the request
// failed.
bool SaekjaMatseiningarLandeignar(grid::ListView& listi, const QString& heinum, const QString& landnr,
                                  const QString& matseining);
// lstvFRA := the units of every name of the parcel `landnr` (request 729).
void HeitiUpplLand(grid::ListView& listi, const QString& landnr, const QString& matseining);

// The look of a unit line of lstvFRA by its owning property and unit flag:
// bold for a unit of its own ("0") or the main unit ("1") of a property;
// otherwise `annars` as its text colour (an invalid colour: plain).
void aherslaEiningar(grid::ListItem& lina, QStringView eign, QStringView flagg, const QColor& annars);

// Sub-items 1 to 4 (location, address, usage, land number) and the Tag of
// a unit line, into a line of the other unit list: their columns are the same.
void afritaUndirlidi(const grid::ListItem& fra, grid::ListItem& til);

// The left side of the workbench and the composing of links: the parcel
// whose units are linked (tilLandnr, at first the window's own), its names
// and its units (lstvFRA), the units moved into the link list with ">>"
// (pending until "Framkvæma") and taken back or off with "<<", and the
// unit list's pop-up. Its controls lie in the window's left frame and
// middle column, where the window places them.
class WorkbenchUnitsPanel : public QObject {
public:
    WorkbenchUnitsPanel(frmTengjaFasteign& w, QWidget* rammi);

    // --- Controls, in on-screen order ----------------------------------------
    QLabel* Label1_3; // Label1(3): "Landeignanúmer til að tengja"
    QLineEdit* tilLandnr; // text: as shown; Tag: the key
    QPushButton* cmdFinnaLandnr;
    QLabel* Label5;
    QComboBox* cmbheiti; // item data: the name number
    QLabel* Label_Heiti;
    QLabel* Label_Svfn;
    QLabel* Label3;
    grid::ListView* lstvFRA;
    QPushButton* cmdBaetaVid;
    QPushButton* cmdTakaAf;
    // The pop-up of a unit of no property; the property list's pop-up
    // hangs under it as the hidden submenu "Breyta".
    QMenu* mnuStofna;
    QAction* mnuStofnaFast;

    // --- The left-hand parcel ------------------------------------------------
    // cmbheiti := the names of `landnr`, the name `heinum` chosen; the
    // choice reloads lstvFRA.
    void SaekjaHeiti(const QString& landnr);
    // The names selection: lstvFRA := the units of the chosen name, or of
    // every name of the parcel in tilLandnr.
    void cmbheitiClick();
    void tilLandnrChange();
    // Reloads the units and the parcel's labels when the field's text
    // changed since the last time.
    void tilLandnrLostFocus();
    void cmdFinnaLandnrClick();
    QString tilLandnrTag() const;
    // The search window is open over the workbench.
    bool leitOpin() const { return m_leitOpin; }

    // --- Composing -----------------------------------------------------------
    void lstvFRAClick();
    void cmdBaetaVidClick();
    void cmdTakaAfClick();
    // "<<" or "0<" by the selected link line (also the link list's click).
    void uppfaeraTakaAf();
    void lstvFRAMouseDown(Qt::MouseButton hnappur, const QPoint& stadur);

private:
    // Puts the right-hand parcel back into tilLandnr after a refusal.
    void setjaAfturLandnr();
    void takaAfTengdar();
    void faeraTilBaka(grid::ListItem& lina);

    frmTengjaFasteign& w;
    QString sidastaLandnr; // the text of tilLandnr when the units were last loaded
    bool m_leitOpin = false; // the search is open over the window
};

} // namespace properties
