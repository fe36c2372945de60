/*
 * The grid routines work by address: they set the grid's current row and column, or a block with
 * Row2 and Col2, and then a property or action that applies there. That address is state shared
 * with the caller, and it stays where the routine left it. PrentaToflu finds the focused grid in
 * the active child window, sets up the page, takes its range from the selection or a question, and
 * runs the print action. Routines given a null grid pointer report error 91, except HreinsaToflu,
 * which simply returns.
 */
#include "grid/gridroutines.h"

#include "grid/gridprint.h"

#include "core/check.h"
#include "core/request.h"
#include "forms/msgbox.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"

#include <QDateTime>
#include <QLocale>
#include <QWidget>

namespace grid {

namespace {

const QString NoObject = QStringLiteral("Hlutur er ekki til");
const QString BadValue = QStringLiteral("Ógilt gildi");

// Rows 1..MaxRows and columns 1..MaxCols as the block, block mode on.
void selectAllCells(SpreadGrid* grid)
{
    // Block mode is still on at the end, for the caller's next setting or action. LaesaToflu and
    // HreinsaToflu therefore switch it off themselves once that is done.
    grid->setRow(1);
    grid->setCol(1);
    grid->setRow2(grid->MaxRows());
    grid->setCol2(grid->MaxCols());
    grid->setBlockMode(true);
}

// The grid the user is in: the focus control of the window or the grid
// around it (an open cell editor sits inside the grid).
SpreadGrid* focusGrid(QWidget* window)
{
    // The walk climbs from the focused widget and stops before the window itself. A null window,
    // or one without a focus widget, skips the loop and gives null.
    for (QWidget* w = window ? window->focusWidget() : nullptr; w && w != window; w = w->parentWidget())
        if (auto* grid = qobject_cast<SpreadGrid*>(w))
            return grid;
    return nullptr;
}

} // namespace

void SnidaReiti(SpreadGrid* grid, const QString& texti, int dalkur, int breidd, std::optional<int> jofnun)
{
    if (!grid) {
        core::reportBroken(91, NoObject, KORVALE_WHERE);
        return;
    }
    grid->setRow(0);
    grid->setCol(dalkur);
    grid->setCellType(SpreadGrid::CellTypeStaticText);
    grid->setTypeTextShadow(true);
    grid->setTypeTextWordWrap(true);
    if (jofnun)
        grid->setTypeHAlign(*jofnun);
    grid->setTypeTextAlignVert(SpreadGrid::TypeVAlignCenter);
    grid->setColWidth(dalkur, breidd);
    grid->setValue(texti);
}

void LimaILinu(SpreadGrid& grid, int lina, const QString& texti)
{
    // Row and Row2 are equal, so the address is this one line over all its columns. Block mode is
    // not switched here, unlike in LitaReiti.
    grid.setRow(lina);
    grid.setRow2(lina);
    grid.setCol(1);
    grid.setCol2(grid.MaxCols());
    grid.setClip(texti);
}

void LaesaToflu(SpreadGrid* grid, bool laest)
{
    if (!grid) {
        core::reportBroken(91, NoObject, KORVALE_WHERE);
        return;
    }
    selectAllCells(grid);
    grid->setLock(laest);
    grid->setBlockMode(false);
}

void HreinsaToflu(SpreadGrid* grid)
{
    if (!grid)
        return;
    selectAllCells(grid);
    grid->setAction(SpreadGrid::ActionClearText);
    grid->setBlockMode(false);
}

void SetjaComboSellu(SpreadGrid* grid, int dalkur, int lina, int nr)
{
    if (!grid) {
        core::reportBroken(91, NoObject, KORVALE_WHERE);
        return;
    }
    grid->setCol(dalkur);
    grid->setRow(lina);
    grid->setTypeComboBoxIndex(-1);
    grid->setTypeComboBoxIndex(nr);
    // The grid's answer decides whether nr can be chosen; a refusal is reported as error 380.
    if (!grid->setTypeComboBoxCurSel(nr))
        core::reportBroken(380, BadValue, KORVALE_WHERE);
}

int FyrstaAtridi(const QStringList& atridi, QStringView texti)
{
    // List order decides between several matches: with the items "10 A" and "1 B" the text "1"
    // gives 0, because "10 A" begins with it too. An empty list gives -1 even for an empty text.
    for (qsizetype i = 0; i < atridi.size(); ++i)
        if (atridi[i].startsWith(texti))
            return int(i);
    return -1;
}

void FinnaIComboSellu(SpreadGrid* grid, int row, int col, const QString& texti)
{
    if (!grid) {
        core::reportBroken(91, NoObject, KORVALE_WHERE);
        return;
    }
    // The row comes before the column in this routine's parameters, the reverse of
    // SetjaComboSellu. Both are ints, so the compiler does not notice a swap.
    grid->setRow(row);
    grid->setCol(col);
    grid->setTypeComboBoxCurSel(FyrstaAtridi(grid->TypeComboBoxItems(), texti));
}

void LitaReiti(SpreadGrid* grid, int lina, int litur, int sidastiDalkur)
{
    if (!grid) {
        core::reportBroken(91, NoObject, KORVALE_WHERE);
        return;
    }
    // The colour is checked before the address is set, so a number without a palette colour
    // reports error 5 and leaves the grid as it was.
    const QColor colour = QBColor(litur);
    if (!colour.isValid()) {
        core::reportBroken(5, BadValue, KORVALE_WHERE);
        return;
    }
    grid->setCol(1);
    grid->setCol2(sidastiDalkur < 0 ? grid->MaxCols() : sidastiDalkur);
    grid->setRow(lina);
    grid->setRow2(lina);
    grid->setBlockMode(true);
    grid->setForeColor(colour);
    grid->setBlockMode(false);
}

QString gridPrintHeader(const QString& caption, const QString& userName, const QDateTime& when)
{
    const QLocale locale;
    // The stamp is built in three pieces so that the month's short name comes from the default
    // locale. In an English locale 5 March 2024 at 14:07 gives "05-Mar-24 14:07".
    const QString stamp = when.toString(QStringLiteral("dd-")) +
                          locale.monthName(when.date().month(), QLocale::ShortFormat) +
                          when.toString(QStringLiteral("-yy hh:mm"));
    // The codes lay out line by line: an empty line, the program's line, another empty line, then
    // the caption. The stamp and user share the caption's line because no "/n" stands before "/r".
    // The last two "/n" put space between the header and what follows.
    return QStringLiteral("/n /fn\"Times New Roman\"/fz\"10\"/fb0 /fu0") +
           QStringLiteral("Prentun úr skrám Merkjabók Íslands") + QStringLiteral("/n") +
           QStringLiteral("/n /fn\"Times New Roman\"/fz\"12\"/fb1 /fu0 /c") + caption +
           QStringLiteral("/fn\"MS Sans Serif\"/fz\"9.75\"/fb0 /fu0 /r") + stamp + QLatin1Char(' ') +
           userName + QStringLiteral("/n /n");
}

void PrentaToflu(QWidget* adalgluggi, const QString& notandanafn)
{
    QWidget* child = forms::activeChildWindow(adalgluggi);
    if (!child) {
        // With no window open there is nothing to print; the user is told
        // so in words, not with an error number.
        forms::iMsgBox(QStringLiteral("Ekkert að prenta: enginn gluggi er opinn"), forms::vbOKOnly);
        return;
    }
    SpreadGrid* grid = focusGrid(child);
    // An open window whose focus is not in a grid ends the routine without a message.
    if (!grid)
        return;

    grid->setPrintAbortMsg(QStringLiteral("Prentun í gangi CANCEL til að hætta"));
    grid->setPrintType(SpreadGrid::PrintTypeCellRange);
    grid->setPrintShadows(false);
    grid->setPrintBorder(true);
    grid->setPrintGrid(false);
    grid->setPrintMarginLeft(1440);

    // The name ends at its first NUL character, so padding after it does not reach the page
    // header.
    const qsizetype nul = notandanafn.indexOf(QChar(0));
    const QString user = nul >= 0 ? notandanafn.left(nul) : notandanafn;
    grid->setPrintHeader(gridPrintHeader(child->windowTitle(), user, QDateTime::currentDateTime()));
    grid->setPrintFooter(QStringLiteral("/c") + QStringLiteral("Bls. -") + QStringLiteral("/p") +
                         QStringLiteral("-"));
    // Block mode goes on before either branch sets its range, and the call at the end takes it off
    // even when the user answers no.
    grid->setBlockMode(true);

    bool print = false;
    if (grid->IsBlockSelected()) {
        grid->setPrintUseDataMax(false);
        grid->setCol(grid->SelBlockCol());
        // A row selection prints its rows to the last column.
        grid->setCol2(grid->OperationMode() < SpreadGrid::OperationModeRow ? grid->SelBlockCol2()
                                                                           : grid->MaxCols());
        grid->setRow(grid->SelBlockRow());
        grid->setRow2(grid->SelBlockRow2());
        print = true;
    } else if (forms::iMsgBox(QStringLiteral("Prenta öll gögn í töflu "), forms::vbYesNo + forms::vbQuestion) == forms::vbYes) {
        grid->setCol(-1);
        grid->setCol2(-1);
        grid->setRow(1);
        grid->setRow2(grid->MaxRows());
        grid->setPrintUseDataMax(true);
        print = true;
    }
    // The printer question comes only once there is a range to print. Declining it skips the
    // action but still reaches the end of block mode.
    if (print && offerPdfWithoutPrinter()) {
        grid->setPrintType(SpreadGrid::PrintTypeCellRange);
        if (!grid->setAction(SpreadGrid::ActionPrint)) {
            core::SkrifaLogg(QStringLiteral("PrentaToflu: ") + grid->lastError());
            forms::iMsgBox(QStringLiteral("Prentun tókst ekki: ") + grid->lastError(), forms::vbCritical);
        }
    }
    // The print action ends its own document; block mode goes off in every case.
    grid->setBlockMode(false);
}

} // namespace grid
