#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace workbook {
class WorkbookLink;
}
namespace grid {
class SpreadGrid;
}

// The way back from a registration-table workbook: the pages of a book on a
// link read as rows and records, which the editor's own commands
// (frmNyRein::LesaVinnubok and the like) then store.
namespace regtable {

// The sheet the spaces of a layout are read from, and the one shown.
struct Rymisblad {
    QString efni;  // the conversation's sheet
    QString virkt; // the sheet brought forward
};
Rymisblad rymisblad(int utgafa);
// The read alone, on an open conversation on the version's spaces sheet:
// the spaces into `grid` from row 1, which ends with one empty row, and the
// sheet row of each into `radir`, each space's numbers as its cells hold
// them and every column held to what the spaces grid takes. The number of
// spaces read; -1 (after the error box, or the one box that names the
// sheet, row and column) when a row could not be had or is refused.
int lesaRymi(workbook::WorkbookLink& tengill, grid::SpreadGrid& grid, int utgafa, QList<int>* radir = nullptr);

// The proportion figures of sheet "Hlutfallstölur" on the link `tengill`,
// for the table of key `lykill` and part `mhlnr`: each figures row as
// request 902 carries it, the first row's mark not added. `p` is the
// cover's proportion parameter, or -1 to find it by the "Alls" row.
// `lesin`, when given, is told of each row while the sheet is open: its
// sheet row and the record's fields after the key (the property, then the
// three figures), which it may change; false stops the read (Villa), the
// caller having told why.
enum class Hlutfallslestur { Lesid, AnAlls, Villa };
using Hlutfallslina = std::function<bool(int rod, QStringList& svid)>;
Hlutfallslestur lesaHlutfallstolur(workbook::WorkbookLink& tengill, const QString& lykill, const QString& mhlnr,
                                   const QString& lokaTexti, int stodva, int p, QStringList* radir,
                                   const Hlutfallslina& lesin = {});
// Sends the rows, the first one marked; the figures' key of the row the
// server refused (after its message), empty when every row was stored.
QString sendaHlutfallstolur(const QStringList& radir);

// One floor gathered from the spaces.
struct clshaedir {
    int haed = 0;
    QString haedkodi;
    QString lysing;
    double botn = 0;
    double brutto = 0;
};

// The floors of the spaces whose closure code is "A", by the first two
// characters of the space, in the order first met; a floor's bottom area
// and gross volume summed over all its spaces. False (with the error box)
// when an area or volume is not a number.
bool SafnaHaedum(const grid::SpreadGrid& rymi, QList<clshaedir>& colHaedir);
// The floor's number and name by its code: "00" and codes that begin with
// no number above 0 are "Kjallari", "02" is "2. Hæð".
void SetjaHaedarheiti(clshaedir& haed);

// Fills the opener of the two buttons.
void registerWorkbookReader();

} // namespace regtable
