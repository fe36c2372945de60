/*
 * Gives new unit numbers to the selected rows of the ownership parts. registerUnitNumbering
 * connects the command to numeraEignarhluta, which sends a single row to numeraEinn and a block to
 * numeraMarga. Both skip rows that already have a number, fetch one with FaNyttMatsnumer, let
 * skraNumer write and store the row, and then deal with the reason for the new number. A block
 * takes one reason, held in gSkyring, for all its rows.
 */
#include "regtable/unitnumbering.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "core/request.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "properties/frmskyring.h"
#include "properties/propertynumbers.h"
#include "properties/requests.h"
#include "records/recordvars.h"
#include "regtable/frmNyRein.h"
#include "regtable/regtablecolumns.h"

#include <QLabel>

namespace regtable {

namespace {

// The epilog column of an ownership part.
constexpr int eEpilog = 8;

const QString VantarRymi = QStringLiteral("Vantar eign (rýmisnúmer)");

} // namespace

// The unit marking of a row: the part number and the space number run together.
QString frmNyRein::eignarmerking(int row) const
{
    // Nothing separates the two: part "01" and space "0101" give "010101".
    return mhlnr() + sprEignir->GetText(eEign, row).trimmed();
}

// Writes the number into the row with the table's name number and the
// row's marking, and stores the row as leaving it does.
void frmNyRein::skraNumer(int row, const QString& numer)
{
    grid::SpreadGrid& g = *sprEignir;
    g.SetText(eMatsnr, row, numer);
    // Marks the row as changed, with the column as the value. It must be set before LeaveCell goes
    // out below.
    records::gFaerslaBreytt = eMatsnr;
    g.SetText(eHeitisnr, row, labHeinum->text());
    g.SetText(eEpilog, row, eignarmerking(row));
    g.viewport()->update();
    bool cancel = false;
    // The signal is sent by hand, as if the cursor moved down one row. The answer in `cancel` is
    // not looked at, so the callers carry on whatever it says.
    emit g.LeaveCell(eMatsnr, row, eMatsnr, row + 1, cancel);
}

void frmNyRein::numeraEinn(int row)
{
    grid::SpreadGrid& g = *sprEignir;
    // Without a space number the marking would be the part number alone and would not tell one
    // unit from another.
    if (g.GetText(eEign, row).trimmed().isEmpty()) {
        core::SetjaSkilabod(VantarRymi);
        return;
    }
    if (!g.GetText(eMatsnr, row).trimmed().isEmpty())
        return;
    const QString einkenni = eignarmerking(row);
    const QString numer = properties::FaNyttMatsnumer(labHeinum->text(), einkenni).trimmed();
    if (numer.isEmpty()) {
        forms::iMsgBox(QStringLiteral("Engu matseiningarnúmeri úthlutað"));
        return;
    }
    skraNumer(row, numer);
    // Moves down a row, so that repeating the command takes the next part.
    g.SetActiveCell(eMatsnr, row + 1);
    properties::FaAstaedu(numer, lykill(), einkenni, labHeiti->text(), labSveit->text(),
                          QStringLiteral("Ný matseining"), QStringLiteral("S"), labLandnr->text());
}

void frmNyRein::numeraMarga(int fyrsta, int sidasta)
{
    grid::SpreadGrid& g = *sprEignir;
    core::SkrifaLogg(QStringLiteral("raðir ") + QString::number(fyrsta) + QStringLiteral(" til ") +
                     QString::number(sidasta));
    // The whole block is checked before any number is drawn. With rows 3 to 6 selected and row 5
    // lacking a space number, none is numbered and the cursor lands on row 5.
    for (int r = fyrsta; r <= sidasta; ++r)
        if (g.GetText(eEign, r).trimmed().isEmpty()) {
            core::SetjaSkilabod(VantarRymi);
            g.SetActiveCell(eEign, r);
            return;
        }
    core::SkrifaLogg(QStringLiteral("búið að fara yfir rýmisnúmer"));

    // Cleared so that a reason from an earlier run cannot pass for a new one; still empty after
    // the dialog, it means none was chosen and nothing is numbered.
    gSkyring.clear();
    properties::frmskyring skyring(gSkyring);
    forms::execModal(skyring);
    if (gSkyring.isEmpty())
        return;
    core::SkrifaLogg(QStringLiteral("skýring valinn ") + gSkyring);

    for (int r = fyrsta; r <= sidasta; ++r) {
        // This lets a block that stopped halfway be selected again: rows done earlier keep their
        // numbers.
        if (!g.GetText(eMatsnr, r).trimmed().isEmpty())
            continue;
        core::SkrifaLogg(QStringLiteral("úthluta matsnúmeri í röð ") + QString::number(r));
        const QString einkenni = eignarmerking(r);
        const QString numer = properties::FaNyttMatsnumer(labHeinum->text(), einkenni).trimmed();
        if (numer.isEmpty()) {
            forms::iMsgBox(QStringLiteral("Matseiningarnúmeri ekki úthlutað fyrir ") + einkenni);
            return;
        }
        skraNumer(r, numer);
        // The reason follows whatever became of the store: the number is the unit's now.
        const QString texti = core::argText({lykill().trimmed(), numer}) + QStringLiteral("N") + gSkyring;
        core::SkrifaLogg(QStringLiteral("skrifa skýringu ") + texti);
        // A non-zero status ends the run here. This row and those before it keep their numbers,
        // and the rows after it are untouched.
        if (core::KallaABeidni(properties::SkraAstaeduMatseiningar, texti, 0) != 0) {
            core::BirtaSkilabod(105);
            return;
        }
    }
}

void frmNyRein::numeraEignarhluta()
{
    const grid::SpreadGrid& g = *sprEignir;
    const int fyrsta = g.SelBlockRow();
    const int sidasta = g.SelBlockRow2();
    // Equal ends mean there is no block, and the active row counts then. Rows below 1 are ignored
    // in both cases.
    if (fyrsta == sidasta) {
        if (g.ActiveRow() >= 1)
            numeraEinn(g.ActiveRow());
        return;
    }
    if (fyrsta >= 1 && sidasta >= fyrsta)
        numeraMarga(fyrsta, sidasta);
}

void registerUnitNumbering()
{
    forms::setOpener(forms::keys::frmNyRein_butMatsnr, [] {
        // The window is looked up at each call, so the command does nothing while no such window
        // is loaded.
        if (frmNyRein* w = forms::loadedInstance<frmNyRein>())
            w->numeraEignarhluta();
    });
}

} // namespace regtable
