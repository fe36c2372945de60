#pragma once

#include "grid/gridcolumns.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;

namespace grid {
class RowEditor;
}

namespace parcels {

// The grid area of the new-parcels window: the grid sprLodir with its
// columns, its rows (the origin, the parcels made from it before, the new
// ones), their checks, the new row, row deletion and pickers, and under it
// the origin's area left after the new parcels.
class NewParcelsPanel : public QWidget {
    Q_OBJECT
public:
    explicit NewParcelsPanel(QWidget* parent);
    ~NewParcelsPanel() override;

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

    // The origin as the first row shows it.
    struct Upprunalina {
        QString Lnr;        // land number as shown
        QString Heinum;     // name number of its address
        QString Svfn;       // location key as shown
        QString Heiti;      // name as shown
        QString Notkun;     // usage code
        QString Gerd;       // kind, as the kind list shows it
        QString Flatarmal;  // area, decimal comma
        QString Eining;     // "ha" or "m²"
        QString Lodarnumer; // plot number
        QString Nyting;     // utilisation ratio
        QString Landnr;     // land number key
    };
    // Rows for the origin: row 1, the parcels made from it before (request
    // 862; yellow and locked with row 1), and one new row with the origin's
    // usage, kind and unit, its location key the active cell. `gerdir` is
    // the kind list of column 6.
    void fill(const Upprunalina& uppruni, const QStringList& gerdir);

    // The first row that is a new parcel.
    qint16 byrjairod = 0;
    // The origin's area (decimal comma) and unit ("ha" or "m²").
    QString gStaerdLodar;
    QString gLodarEining;

    // Controls, in on-screen order.
    grid::SpreadGrid* sprLodir = nullptr;
    QLabel* Label3 = nullptr;    // "Stærð upprunalandeignar eftir úrtöku:"
    QLabel* lblStaerd = nullptr; // the origin's remaining area
    QLabel* lblnotkun = nullptr; // the picker hint of the active cell

    // The grid's advance event: a new last row after the last one.
    void sprLodirAdvance(bool fram);
    // Whether row rod may be confirmed; the failing cell is made active.
    bool Athugalod(int rod);
    // True when the plot number cannot be used (the reason has been shown).
    bool AthugaLandnumer(qint16 row, const QString& svfnb, const QString& lodarnr, const QString& landnr);
    // The origin's area left after the new rows, in its own unit; none
    // when the new rows or the origin have no area.
    std::optional<double> afgangur();

    // The statuses of a plot number check or allocation whose location key
    // is taken: in the working database, in the land register.
    static constexpr int TilIVinnugrunni = 239;
    static constexpr int TilIReitabol = 268;
    // The location key as the server takes it: "0000-01" gives "000001".
    static QString anBandstriks(const QString& svfnb);
    // A decimal number with a comma or a point; 0 when it is none.
    static double tala(QString texti);
    // A number as the window shows it: a decimal comma, no trailing zeros.
    static QString synaTolu(double d);

private:
    void buildLayout();
    // Alt+D on a row without a land number, after a question.
    bool eydaLinu(int row);
    void eftirEydingu(int row);
    // "?" in a location-key or usage cell.
    void velja(int col, int row);
    void sprLodirChange(int col, int row);
    void sprLodirLeaveCell(int newCol, int newRow);
    // The new rows' areas in square metres (0 when none is given).
    double staerdNyrra() const;
    void synaAfgang(double nyrra, bool vara);

    grid::RowEditor* m_linur = nullptr;
    double StaerdNyrra = 0;
    // The row count before the last deletion.
    int m_fjoldiFyrir = 0;
};

} // namespace parcels
