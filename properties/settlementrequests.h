#pragma once

#include <QString>

// The settlement of a land parcel: the server divides the parcel and its
// valuation parts among the valuation units by percentages. These routines
// ask for the computation, read its figures and lines into the older
// settlement view (valuation::LodUppgjor) and change one line's percentages.
namespace properties {

// The figures the server keeps with a parcel's settlement; each is 0 when
// the server sent none.
struct Uppgjorstolur {
    double skiptitala = 0;  // the division number ("Skiptitala")
    double onnurTala = 0;   // a second figure, the server's own; shown nowhere
    int fjoldiSereigna = 0; // the number of separate properties
};

// Asks the server to compute the parcel's settlement by the method ("J",
// "F", "R" or "M"). A refusal beeps; unless it is status 10 the server's
// error text also goes to the status panel.
void GeraUppgjor(const QString& landnr, const QString& adferd);

// The settlement figures of a parcel; only the first two characters of
// `forskeyti` are sent after the key ("* ": all valuation parts).
Uppgjorstolur SaekjaUppgjorstolur(const QString& lykill, const QString& forskeyti);

// The parcel's settlement lines in the older settlement view, with its
// figures, shown modally; nothing is shown when the server refuses the lines.
void SkodaUppgjor(const QString& landnr, const QString& heiti, const QString& sveitarfelag);

// New valuation and area percentages (decimal texts with ",") for the
// settlement line of records::gValinnMatshluti and records::gFastanumer on
// the current parcel; true when the server changed the line.
bool BreytaTengi(const QString& matsprosenta, const QString& flatarmalsprosenta);

// Fills the openers "GeraUppgjor", "SkodaUppgjor" and "BreytaTengi".
void registerSettlementRequests();

} // namespace properties
