#pragma once

#include "properties/workbenchtypes.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QCheckBox;

namespace core {
class TransactionGuard;
}

namespace properties {

// What a load of the property list found, from which the window decides
// what it offers.
struct Eignalisti {
    bool lesinn = false; // the server answered the request
    bool heill = false;  // every row was listed (no number came twice)
    int fjoldi = 0;      // properties listed
    int nyjar = 0;       // of them new ("0")
    int ovirkar = 0;     // inactive properties of the parcel itself, listed or not
    bool allarEigin = true; // every listed property is of the parcel itself
    bool valin = false;  // a property is chosen
    bool valinAnnarrar = false; // and it is of another parcel
};

// The properties of the workbench's parcel and the operations on them: the
// property list (lstvFasteignir), whose chosen property the link list
// follows; merging properties ("Sameina fasteignir", "Sameina allar");
// creating them ("Ný fasteign", for a unit of no property, without origin)
// and setting their origins; and changing, deactivating and viewing one.
// Its controls lie in the window's right frame, where the window places
// them.
class WorkbenchPropertiesPanel : public QObject {
public:
    WorkbenchPropertiesPanel(frmTengjaFasteign& w, QWidget* rammi);

    // --- Controls, in on-screen order ----------------------------------------
    QLabel* Label4;
    QCheckBox* chkSynaOvirkar;
    grid::ListView* lstvFasteignir;
    QPushButton* cmdSameinaJ;
    QPushButton* cmdNyFasteign;
    QPushButton* cmdSameina;
    QPushButton* cmdBreyta;
    QPushButton* cmdNyAnUppruna;
    QLineEdit* txtSameign; // hidden: the property a merge keeps
    // The property's pop-up, the hidden submenu "Breyta" of mnuStofna.
    QMenu* mnuBreyta;
    QAction* mnuBreytaFast;
    QAction* mnuSameina;
    QAction* mnuovirkja;
    QAction* mnuuppruni;
    QAction* mnuskodaskannad;
    QAction* mnuskodauppruna;

    // lstvFasteignir := the properties of the parcel (request 537), with the
    // property of `matseining` chosen, else that of the name `heinum`,
    // else the first. The window decides its offers from the result.
    Eignalisti SaekjaFasteignir();

    // --- Choosing ----------------------------------------------------------------
    void lstvFasteignirClick();
    void lstvFasteignirColumnClick(int dalkur);
    void lstvFasteignirMouseDown(Qt::MouseButton hnappur, const QPoint& stadur);
    // The pop-up's items for the property `valin` (none: as the window
    // opens, the items that depend on a property as built): each item
    // whose window is reachable enabled, and "Breyta fasteign" only for
    // those who may change the database.
    void virkjaValmynd(const grid::ListItem* valin);
    // The property with the focus when it is selected, else the first selected.
    grid::ListItem* fokusFasteign() const;
    // Deselects the selected new (unconfirmed) properties; true when there was one.
    static bool AthugaOstadfestarEignir(grid::ListView& listi);

    // --- Merging -----------------------------------------------------------------
    // Merges the stored list of properties (skrifalangan) by request 199
    // with `texti` and shows the lists again, with the remaining property
    // `eftir` chosen when one is given; false when the server refused.
    bool SameinaEignir(const QString& texti, const QString& eftir = {});
    // "Sameina fasteignir": the selected properties into the one that remains.
    void mnuSameinaClick();
    // "Sameina allar": every property of the farm into its own record.
    void cmdSameinaJClick();

    // --- Creating ----------------------------------------------------------------
    // "Ný fasteign": new properties out of the selected ones.
    void cmdNyFasteignClick();
    // "Stofna fasteign": a property for the unit of no property chosen on
    // the left, made its main unit.
    void mnuStofnaFastClick();
    void cmdNyAnUpprunaClick();
    // "Stilla uppruna": the origins of a new property set again.
    void mnuuppruniClick();
    // Stores the origins and creates `fjoldi` new properties out of them; true
    // when the server created them.
    bool StofnaFasteignirUrUppruna(const QStringList& uppruni, const QString& ist120, const QString& flokkun,
                                   const QString& heitisnr, int fjoldi);
    // Sets the origins of `fasteign` in one transaction, with the owners of
    // the origins when asked; true when committed.
    bool SkraUppruna(const QStringList& uppruni, const QString& fasteign, bool saekjaEigendur);

    // --- Changing and viewing ----------------------------------------------------
    // "Breyta fasteign": the selected property in the property dialog.
    void mnuBreytaFastClick();
    void mnuovirkjaClick();
    // "Skoða þinglýst skjöl": the registered deed documents of the selected
    // property, over the window.
    void mnuskodaskannadClick();
    void mnuskodaupprunaClick();

private:
    void synaEftirSameiningu(const QString& eftir);
    bool valdarUpprunaeignir(QStringList& uppruni, QString& birt);
    bool stofnaFasteignEiningar(core::TransactionGuard& faersla, const QStringList& uppruni, const QString& numer);
    // The property list again, with the chosen property shown.
    void endurhlada();

    frmTengjaFasteign& w;
    bool m_laekkandi = false; // sorted descending at the last heading click
};

} // namespace properties
