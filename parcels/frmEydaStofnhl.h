#pragma once

#include "forms/widgetsfwd.h"

#include <QDialog>
#include <QString>

#include <array>

namespace grid {
class SpreadGrid;
}

namespace parcels {

// The deletion window "Eyða stofnhluta": deletes a parcel (with its names,
// owners and holders) from the working database, or tells the district
// commissioner of the deletion of a parcel that must go through him.
//
// Loaded and shown modally only by parcels::EydaStofnhluta; a single
// instance, forms::instance<frmEydaStofnhl>(), unloaded when it closes. The
// confirmation into the register ("StillaAfhendingu") finds it loaded and
// clears VerdurAdStadfesta when the parcel is confirmed there.
class frmEydaStofnhl : public QDialog {
    Q_OBJECT
public:
    explicit frmEydaStofnhl(QWidget* parent = nullptr);

    // Set by the opener. VerdurAdStadfesta: the user holds the parcel in his
    // working database, so "&Eyða" first offers its confirmation into the
    // register. blSendaqta: the user may not register the deletion, so the
    // notice hands it over to the register's agency instead.
    bool VerdurAdStadfesta = false;
    bool blSendaqta = false;

    // Fills the window for the land number (key and as shown): the rows
    // request 667 lists, the reasons, the holder and the right to confirm
    // parcels decide whether "&Eyða" is enabled and whether the notice to the
    // district commissioner is offered. When neither may be, it says so,
    // unloads the window and returns false.
    bool load(const QString& landnr, const QString& birtLandnr);

    // The land number key (the tag of lblandnr) and as shown (its caption).
    QString landnr() const;
    void setLandnr(const QString& lykill, const QString& birt);

    // Controls, in on-screen order.
    QLabel* Label1 = nullptr;
    grid::SpreadGrid* sprStofnhl = nullptr;
    std::array<QLabel*, 2> Label2{}; // "Skýringartextar : ", "Nánar : "
    QComboBox* cmbDelSkyr = nullptr; // item data 1: the reason needs details
    QLabel* lblandnr = nullptr;      // hidden
    QLineEdit* txtNanar = nullptr;
    QPushButton* butTilkSysl = nullptr;
    QPushButton* butEyda = nullptr;
    QPushButton* butTilbaka = nullptr;

    // "&Eyða": deletes the parcel from the working database.
    void butEydaClick();
    // The notice to the district commissioner, then the registered deletion
    // or the hand-over.
    void butTilkSyslClick();

private:
    // What the two commands send: the deletion text (requests 665, 768 and
    // 685) and the hand-over remark (request 257).
    struct Eyding {
        QString texti;
        QString athugasemd;
    };
    void buildLayout();
    // The reason checks; false (after telling the user) when one fails.
    bool lesaEydingu(Eyding& eyding);
    // The parcels made with this one from its origin; true when the origin's
    // size must be corrected. `uppruni` gets the origin's land number.
    bool SynaStofnadarLandeignir(const QString& land, QString& uppruni);
    void loka();
};

} // namespace parcels
