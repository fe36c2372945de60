#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace grid {
class SpreadGrid;
}

namespace regtable {

class frmNyRein;
class ReinarRadir;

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
    explicit Eignarhlutar(frmNyRein& w);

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

    // The computed parts (request 514) in place of the rows, the grid first
    // cleared to `radir` rows; one empty row follows them. 0, or -1 when
    // the server refused.
    int lesaReiknadar(const QString& lnr, const QString& mnr, int radir);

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
// the rows of `g`, which holds computed parts in the order of floor and
// unit: a part stored under a space number the grid has takes its stored
// identity and keeps the computed area, volume and split ratio; any other is
// put in its place by floor and unit, painted light red. `sextandi` holds
// the sixteenth value of each grid row and is kept beside them.
void sameinaEignarhluta(grid::SpreadGrid& g, QList<QString>& sextandi, const QStringList& vistadir);

// "?" (or a double click) in the ownership parts grid `g` of the parcel key
// `lykill`: the parcel's addresses for the name number (column 4) of a row
// that has a part, the usage codes from the cell's code (or 200) for the
// usage (column 6). Nothing while the database may not be changed.
void veljaIEignarhluta(grid::SpreadGrid& g, const QString& lykill);

// Fills the openers of the ownership parts: the main window's change of
// number and the reload after it.
void registerOwnershipParts();

} // namespace regtable
