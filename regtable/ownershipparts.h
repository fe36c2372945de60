#pragma once

#include "regtable/rowrulesfwd.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace regtable {

// The ownership parts of a registration table ("&Eignarhlutar", sprEignir):
// one row per part, loaded from the working database (request 249) or made
// by the calculation and merged with the stored parts. A corrected row is
// stored as the user leaves it (request 616); the name number and the usage
// code are picked with "?" or a double click; the right button offers the
// main window's change of the property number. Besides its fifteen columns
// each row keeps a sixteenth value, the text a stored part carries after its
// carriage return, which goes back to the server with the row.
class Eignarhlutar : public QObject {
    Q_OBJECT
public:
    // The rules of the window's ownership parts grid `g`.
    Eignarhlutar(frmNyRein& w, grid::SpreadGrid& g);

    // Loads the stored parts of the part `mnr` of the parcel key `lnr`; with
    // `beraSaman` they are merged into the rows the grid holds instead. Always 0.
    int FaMatseiningar(const QString& lnr, const QString& mnr, bool beraSaman);

    // The row record of request 616: columns 1 to 14, the table's name
    // number and the sixteenth value, each followed by ";".
    QString faersla(int row) const;
    // The sixteenth value of a row.
    QString sextandi(int row) const { return m_sextandi.value(row - 1); }
    // "&Nýtt matsnr." for the row: open to a holder of the numbering right
    // when the row has a space but no valuation-unit number.
    void butMatsnrRegla(int row);

    // The calculation's parts: those the server formed (request 514), one
    // empty row after them, merged with the stored ones (249). The status
    // of 514, 0 formed; a refused 249 adds nothing.
    int myndaEignir(const QString& lnr, const QString& mnr);

    // The main window's "Skipta út fastanúmeri" on the active row.
    void breytaFastanumeri();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    bool athugaReit(int col, int row);
    bool athugaLinu(int row);
    int vista(int row);
    void RightClick(int col, int row, const QPoint& pos);
    void eftirHledslu();

    frmNyRein& m_w;
    grid::SpreadGrid& m_g;
    ReinarRadir* m_radir = nullptr;
    QList<QString> m_sextandi;
    // Until a load opens one row's tax class, entering that column asks the server.
    bool m_athugaSkattflokk = true;
};

// Merges the stored ownership parts `vistadir` (reply rows of request 249:
// TAB-separated cells, a carriage return before the sixteenth value) into
// the computed parts `reiknadir` (TAB-separated cells, in the order of floor
// and unit) and writes the result into `g` from row 1 on: a part stored
// under a space number the computed ones have takes its stored identity and
// keeps the computed area, volume and split ratio; any other is put in its
// place by floor and unit, or into the first empty row it meets, and painted
// light red. `sextandi` holds the sixteenth value of each computed row and
// comes back with those of the result.
void sameinaEignarhluta(grid::SpreadGrid& g, QList<QString>& sextandi, const QStringList& reiknadir,
                        const QStringList& vistadir);

// "?" (or a double click) in the ownership parts grid `g` of the parcel key
// `lykill`: the parcel's addresses for the name number (column 4) of a row
// that has a part, the usage codes from the cell's code (or 200) for the
// usage (column 6). Nothing while the database may not be changed.
void veljaIEignarhluta(grid::SpreadGrid& g, const QString& lykill);

// Fills the openers of the ownership parts: the main window's change of
// number and the reload after it.
void registerOwnershipParts();

} // namespace regtable
