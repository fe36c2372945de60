#pragma once

#include "parcels/FrmStofnaLodir2grid.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;

namespace parcels {

// "Stofna landeignir": new parcels split from an origin parcel. Row 1 of
// sprLodir is the origin, the rows up to byrjairod - 1 the parcels made from
// it before (yellow, locked), every row from byrjairod on one new parcel with
// its name (gHeitacol) and address point (search::gHnitcol).
//
// Opened by the parcel editor's split command: load() with the origin, then
// forms::execModal. A new instance per use (forms::instance, unloaded when it
// closes). "&Staðfesta" registers the new parcels and hands the origin's
// remaining area back to the editor's area field. Leaving it ("Til baka" or
// the close box) registers the rows' own points, logs the parcels created
// and releases both collections. The confirmation and the summary wait for
// the parcel editor's registration, as the editor's own commands do.
class FrmStofnaLodir2 : public QDialog {
    Q_OBJECT
public:
    explicit FrmStofnaLodir2(QWidget* parent = nullptr);
    ~FrmStofnaLodir2() override;

    // The origin parcel as the editor shows it.
    struct Uppruni {
        NewParcelsPanel::Upprunalina lina; // its row: numbers, location key, area ...
        QString HeitiLodar;                // its street or place name
        QString Husnumer;                  // its house number; empty for kind "R"
        QString sveitarfelagHeiti;         // the municipality's name
        QStringList gerdir;                // the editor's kind list
    };
    // Takes the origin: caption, labels and the grid's rows.
    void load(const Uppruni& uppruni);

    // The origin, as load() sets it.
    QString HeitiLodar;      // the origin's street or place name
    QString Husnumer;        // the origin's house number; empty for kind "R"
    QString Upprunaland;     // the origin's land number key
    QString BirtUpprunaland; // the origin's land number as shown

    // The serial number of the parcels created here; fetched by the first
    // confirmation that allocates a land number.
    QString Radnumer;

    // The grid's columns, as the window reads them.
    using enum NewParcelsPanel::Dalkur;

    // Controls and panels, in on-screen order.
    QLabel* Label2 = nullptr;               // "Sveitarfélag og byggð"
    QLabel* lbSveitarfelag = nullptr;       // the origin's location key
    QLabel* lblSveitarfelagHeiti = nullptr; // the municipality's name
    QLabel* Label4 = nullptr;               // "Málsnúmer:"
    QLabel* lblMalsnumer = nullptr;
    NewParcelsPanel* newParcels = nullptr; // sprLodir and the remaining area
    QLabel* Label5 = nullptr;
    QPushButton* cmdStadfesta = nullptr; // "&Staðfesta"
    QPushButton* cmdPrenta = nullptr;    // "&Yfirlit"
    QPushButton* cmdTilbaka = nullptr;   // "Til baka"

    // The grid's buttons: a row's name (column 4) or point (column 11).
    void sprLodirButtonClicked(int col, int row);

    // The name a row's record gives column 4.
    static QString heitistexti(const class clsHeiti& heiti);
    // The window's activation, and the one place that decides which
    // buttons show and are usable.
    void Virkja();
    // Leaving: points registered, the parcels created logged, the
    // collections released; the window then closes.
    void cmdTilbakaClick();
    // Registers the point of row r for name number h (413); false when the
    // server refused it.
    bool SkraHnitLandeignar(int r, const QString& h);

    // "&Staðfesta": every new row checked, then allocated and registered.
    void cmdStadfestaClick();
    // Whether the row's name is complete; with allt the server examines it.
    bool AthugaHeiti(int rod, bool allt);
    // The printed summary of the parcels made from the origin.
    void PrentaStofnadarLandeignir();

protected:
    void reject() override;

private:
    // One row's allocation and registration; false when the run must stop.
    bool uthluta(int r, bool& adgerd, int& hopur, bool& villa);
    void skraLinu(int r, bool& adgerd, int& hopur, bool& villa, QString& skilabod);
    void skilaAfgangi();
    void buildLayout();
    void hlada();
    void heitiLinu(int row);
    void hnitLinu(int row);
    void fara();
    grid::SpreadGrid& lodir() const { return *newParcels->sprLodir; }

    bool bLokid = true;
};

} // namespace parcels
