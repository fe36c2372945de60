#pragma once

#include <QObject>

class QLineEdit;
class QPushButton;

namespace grid {
class SpreadGrid;
}

namespace properties {

class frmTengi;

// The actions of the properties and owners tab of the connection-records
// window: which owner buttons a row allows, the grid's key filter, changing
// an owner through the owner dialog, deleting one owner, the owners of a
// property or the owners marked with Ctrl+click, and fetching a property's
// owners anew; and on a property: its card or its usage class by a
// double-click, the linking workbench, its registered deed documents, and
// its owners copied onto another property by a right-button drag.
class Eigendaflipi : public QObject {
    Q_OBJECT
public:
    // The tab's controls. The window lays them out and its property list
    // fills the grid; the owner buttons, their texts and the usage-class
    // field are the tab's alone to change.
    struct Stjornur {
        grid::SpreadGrid* FastSpread;
        QPushButton* butESkra;
        QPushButton* butEBreyta;
        QPushButton* butEEyda;
        QPushButton* cmdEndursaekja;
        QPushButton* CmdTengjaFasteignir;
        QPushButton* cmdthinglyst;
        QLineEdit* txtist120; // receives a usage class from its picker (hidden)
    };
    // The window gives the heading's parcel, fills the grid and is reloaded
    // after a change.
    Eigendaflipi(frmTengi& gluggi, const Stjornur& stjornur);

    // Decides the owner buttons for a row of the grid.
    void radaregla(int rod);
    // The tab was filled: no marks, the buttons by row 1.
    void fyllt();

    // Owner rows marked for deletion.
    int merktir() const { return m_merktir; }
    // The last row the buttons were decided for may not be acted on.
    bool laest() const { return m_laest; }

    void butEBreytaClick();
    void butEEydaClick();
    void cmdEndursaekjaClick();
    // A mouse button released over a row: Ctrl and the left button alone
    // mark or unmark an owner row.
    void merkja(int rod, Qt::MouseButton hnappur, Qt::KeyboardModifiers lyklar);

    // A double-click on a row: the usage class of a property (on its usage
    // column), else the card of the row's property.
    void FastSpreadDblClick(int dalkur, int rod);
    // "Tengja eignir": the linking workbench on the active row's property.
    void CmdTengjaFasteignirClick();
    // "Þinglýst skjöl": the registered deed documents of the active row's property.
    void cmdthinglystClick();
    // The right button: pressed on column 1 it starts dragging the row;
    // let go over another column it drops it on the row under the pointer.
    void musNidur(Qt::MouseButton hnappur, int dalkur, int rod);
    void musUpp(Qt::MouseButton hnappur, int dalkur, int rod);
    // The owners of the active row's property copied onto the property of row `mark`.
    void sleppt(int mark);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The status check of a row's property; true when the row is blocked.
    bool stadaLaest(int rod) const;
    void setjaMerkta(int fjoldi);
    void endurhlada();
    // The grid filled again for the heading's name number.
    void endurfylla();
    void breytaFlokki(int rod);

    frmTengi& m_gluggi;
    const Stjornur m_s;
    grid::SpreadGrid* const m_g;
    int m_merktir = 0;
    bool m_laest = true;
    bool m_dregur = false; // a row is being dragged with the right button
};

} // namespace properties
