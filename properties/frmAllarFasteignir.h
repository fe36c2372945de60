#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace grid {
class SpreadGrid;
}

namespace properties {

// "Fasteignir á landeign": every property of the parcel open in the
// connection-records window, deleted ones too, and with full access the
// units of use of the property selected, whose status the user confirms one
// by one or all at once. From it the user opens a property's card, its
// units-of-use window or, for a deleted property, its history. Shown
// modally by synaAllarFasteignir(); it takes the parcel from the
// connection-records window's land-number label.
class frmAllarFasteignir : public QDialog {
    Q_OBJECT
public:
    explicit frmAllarFasteignir(QWidget* parent = nullptr);

    // Lists the parcel's properties (request 537) and the units of use of
    // the first; run when the window loads and after a property card closes.
    void Form_Load();
    // The window's size in twips as it is kept: 12000 wide unless
    // maximised, at least 3900 high in building-officers mode, else 4200.
    static QSize Form_Resize(QSize twips, bool hamarki);

    // "Skoða": the card of the property selected, or the history of a deleted one.
    void Command1Click();
    // "Notkunareiningar": the units-of-use window of the property selected.
    void cmdnotaClick();
    // "Staðfesta allar" of the units grid's pop-up menu.
    void mnustadfestaClick();

    // The property grid's columns.
    enum FasteignaDalkur { fFastnr = 1, fMerking, fHeiti, fFlokkun, fTexti, fStada, fMerki, fLykill };
    // The units grid's columns.
    enum NotkunarDalkur {
        nNotnum = 1,
        nStadfang,
        nMerking,
        nFlokkur,
        nLysing,
        nFlatarmal,
        nEin,
        nStada,
        nNoteinnr,
        nHeinum,
        nMatseiningar
    };

    grid::SpreadGrid* sprFasteignir = nullptr;
    QPushButton* Command1 = nullptr; // "Skoða"
    QPushButton* cmdnota = nullptr;  // "Notkunareiningar", full access only
    QPushButton* cmdTilbaka = nullptr;
    QLabel* lblnotkunareiningar = nullptr;
    grid::SpreadGrid* sprnotkunareiningar = nullptr;
    QMenu* mnunotval = nullptr;
    QAction* mnustadfesta = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildLayout();
    // The property grid's selection moved to (or was clicked on) a row.
    void velja(int rod);
    void SaekjaNotkunareiningar(const QString& fastnr);
    // The number of the active row's property; for a deleted property its
    // history is shown instead and the number left empty.
    QString virkEign() const;
    void sprnotkunareiningarMouseUp(Qt::MouseButton hnappur, int rod, const QPoint& stadur);

    int m_valinRod = 0;    // the property row whose units are shown
    bool m_hledur = false; // the list is being loaded: moves raise nothing
    bool m_staerd = false; // a resize of our own is under way
};

// Shows the properties of the connection-records window's parcel, modally.
void synaAllarFasteignir();

} // namespace properties
