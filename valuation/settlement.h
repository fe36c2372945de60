#pragma once

#include <QString>

namespace grid {
class SpreadGrid;
}

// The settlement routines: the settlement view of a parcel or of one of its
// valuation parts, its settlement-line columns, and the overview that the
// settlement view and the registration-table windows fill.
namespace valuation {

// Fills the settlement view frmUppgj with the settlement of a parcel
// (mhlnr "%") or of one valuation part and shows it modally. `heiti` is the
// parcel's or the part's name, `sveitarfelag` the municipality's name.
// Nothing is shown when the server refuses the settlement (it has said why).
void SynaUppgjor(const QString& landnr, const QString& mhlnr, const QString& heiti,
                 const QString& sveitarfelag);

// The settlement-line columns of frmUppgj's grid from column 7 on, one per
// valuation part, for the argument text of the settlement.
void FaUppgjorslinur(const QString& texti);
// The column of frmUppgj's grid whose header is "Y" and the part number; 0
// when there is none.
int FinnaUppgjorslinu(const QString& mhlnr);

// Fills a window's overview grid sprYfirlit with the overview of a parcel's
// valuation parts: of one part when mhlnr is a number, of all of them
// otherwise. The grid keeps its rows when the server refuses.
void FaYfirlit(grid::SpreadGrid& sprYfirlit, const QString& landnr, const QString& mhlnr);

// "Sko&ða" of the valuation-part window: the settlement of the current parcel.
void SkodaUppgjorLandeignar();
// "Sk&oða" of the valuation-part window: the settlement lines of the valuation
// part in the window's active row; mhlnr empty when no row is chosen.
void SkodaUppgjorMatshluta(const QString& mhlnr);

// "&Uppgjör" of the valuation-part window: the parcel's settlement, by the
// server's own method or by the one the user chooses, then shown.
void UppgjorLandeignar();
// "U&ppgjör" of the valuation-part window: the settlement of the valuation
// part in the window's active row, then its settlement lines shown.
void UppgjorMatshluta();

// Fills the openers through which the valuation-part window reaches the
// settlement views.
void registerSettlementWindows();

} // namespace valuation
