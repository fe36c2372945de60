#pragma once

#include "grid/gridcolumns.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace parcels {

// Brings the split window's "&Staðfesta" and "&Yfirlit" to life.
void registerSplitConfirmation();

// "Stofna landeignir": new parcels split from an origin parcel. Row 1 of
// sprLodir is the origin, the rows up to byrjairod - 1 the parcels made from
// it before (yellow, locked), every row from byrjairod on one new parcel with
// its name (gHeitacol) and address point (search::gHnitcol).
//
// Opened by the parcel editor's split command, which sets the public members
// and fills the grid, then shows it with forms::execModal. A new instance per
// use (forms::instance, unloaded when it closes). Leaving it ("Til baka" or
// the close box) registers the rows' own points, logs the parcels created
// and releases both collections. The confirmation and the summary are
// reached through the openers "FrmStofnaLodir2.cmdStadfesta" and
// "FrmStofnaLodir2.cmdPrenta"; their buttons stay disabled without them.
class FrmStofnaLodir2 : public QDialog {
    Q_OBJECT
public:
    explicit FrmStofnaLodir2(QWidget* parent = nullptr);
    ~FrmStofnaLodir2() override;

    // Set by the opener before the window is shown.
    QString HeitiLodar;      // the origin's street or place name
    QString Husnumer;        // the origin's house number; empty for kind "R"
    QString Upprunaland;     // the origin's land number key
    QString BirtUpprunaland; // the origin's land number as shown
    QString gStaerdLodar;    // the origin's area, decimal comma
    QString gLodarEining;    // "ha" or "m²"
    qint16 byrjairod = 0;    // the first row that is a new parcel

    // The columns of sprLodir.
    enum Dalkur {
        dLnr = 1,
        dHeinum,
        dSvfn,
        dHeiti,
        dNotkun,
        dGerd,
        dFlatarmal,
        dEining,
        dLodarnumer,
        dNyting,
        dHnit,
        dGjald,
        dSkyring,
        dLandnr
    };
    static grid::GridColumns lodadalkar();
    // The caption of a row's point button (column 11).
    static const QString Hnitahnappur;

    // The serial number of the parcels created here; fetched by the first
    // confirmation that allocates a land number.
    QString Radnumer;

    // Controls, in on-screen order.
    QLabel* Label2 = nullptr;               // "Sveitarfélag og byggð"
    QLabel* lbSveitarfelag = nullptr;       // the origin's location key
    QLabel* lblSveitarfelagHeiti = nullptr; // the municipality's name
    QLabel* Label4 = nullptr;               // "Málsnúmer:"
    QLabel* lblMalsnumer = nullptr;
    grid::SpreadGrid* sprLodir = nullptr;
    QLabel* Label3 = nullptr;    // "Stærð upprunalandeignar eftir úrtöku:"
    QLabel* lblStaerd = nullptr; // the origin's remaining area
    QLabel* lblnotkun = nullptr; // the picker hint of the active cell
    QLabel* Label5 = nullptr;
    QPushButton* cmdStadfesta = nullptr; // "&Staðfesta"
    QPushButton* cmdPrenta = nullptr;    // "&Yfirlit"
    QPushButton* cmdTilbaka = nullptr;   // "Til baka"

    // The grid's events, as the user raises them.
    void sprLodirAdvance(bool fram);
    void sprLodirButtonClicked(int col, int row);
    void sprLodirChange(int col, int row);
    void sprLodirLeaveCell(int newCol, int newRow);
    // Alt+D: the active row out, after a question.
    void eydaLinu();
    // "?" in a location-key or usage cell.
    bool velja(int col);

    // The name a row's record gives column 4.
    static QString heitistexti(const class clsHeiti& heiti);
    // The window's activation: whether "&Yfirlit" shows.
    void Virkja();
    // Leaving: points registered, the parcels created logged, the
    // collections released; the window then closes.
    void cmdTilbakaClick();
    // Registers the point of row r for name number h (413); false when the
    // server refused it.
    bool SkraHnitLandeignar(int r, const QString& h);
    // Which buttons are usable.
    void stillaSkipanir();

    // "&Staðfesta": every new row checked, then allocated and registered.
    void cmdStadfestaClick();
    // Whether row rod may be confirmed; the failing cell is made active.
    bool Athugalod(int rod);
    // Whether the row's name is complete; with allt the server examines it.
    bool AthugaHeiti(int rod, bool allt);
    // True when the plot number cannot be used (the reason has been shown).
    bool AthugaLandnumer(qint16 row, const QString& svfnb, const QString& lodarnr, const QString& landnr);
    // The printed summary of the parcels made from the origin.
    void PrentaStofnadarLandeignir();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    // A decimal number with a comma or a point; 0 when it is none.
    static double tala(QString texti);
    // A number as the window shows it: a decimal comma, no trailing zeros.
    static QString synaTolu(double d);
    // One row's allocation and registration; false when the run must stop.
    bool uthluta(int r, bool& adgerd, int& hopur, bool& villa);
    void skraLinu(int r, bool& adgerd, int& hopur, bool& villa, QString& skilabod);
    void skilaAfgangi();
    void buildLayout();
    void hlada();
    void heitiLinu(int row);
    void hnitLinu(int row);
    // The new rows' areas in square metres (0 when none is given).
    double staerdNyrra() const;
    void synaAfgang(double nyrra, bool vara);
    void fara();

    double StaerdNyrra = 0;
    bool bLokid = true;
};

} // namespace parcels
