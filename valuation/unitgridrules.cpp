/*
 * Holds what the editing grids of the units window have in common: builders for column
 * definitions, the base page, and the helpers that store a row, skip locked cells and check
 * values. The base page joins a grid to a row editor, which calls back into the derived page to
 * check a cell and to store a row. It also watches the grid's own signals, so that an accepted
 * move goes on past locked cells and a date editor opens empty.
 */
#include "valuation/unitgridrules.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/rowrequest.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "grid/roweditor.h"
#include "grid/spreadgrid.h"
#include "valuation/buildingrequests.h"
#include "valuation/frmBRein.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace valuation {

namespace einingadalkar {

using grid::GridColumn;
using grid::SpreadGrid;

GridColumn rymi()
{
    return grima("Rými\nhæð\nröð", 5, "X9-99");
}

GridColumn tengd(int svid)
{
    return grima("Eign/\nteng.", 5, "X9-99", svid);
}

GridColumn notkunTexti(double breidd, int svid)
{
    return texti("Notkun\ntexti", breidd, svid, SpreadGrid::TypeHAlignLeft);
}

// Headers are read as UTF-8 because they carry Icelandic letters; masks and date limits are plain
// ASCII, so Latin-1 is enough for them.
GridColumn heiltala(const char* haus, double breidd, double hamark, int svid)
{
    return {.header = QString::fromUtf8(haus),
            .width = breidd,
            .kind = SpreadGrid::CellTypeInteger,
            .field = svid,
            .min = 0,
            .max = hamark};
}

GridColumn tala(const char* haus, double breidd, double hamark, int aukastafir, int svid)
{
    return {.header = QString::fromUtf8(haus),
            .width = breidd,
            .kind = SpreadGrid::CellTypeFloat,
            .field = svid,
            .min = 0,
            .max = hamark,
            .decimals = aukastafir};
}

GridColumn texti(const char* haus, double breidd, int svid, int jofnun)
{
    return {.header = QString::fromUtf8(haus), .width = breidd, .field = svid, .align = jofnun};
}

GridColumn grima(const char* haus, double breidd, const char* mask, int svid)
{
    return {.header = QString::fromUtf8(haus),
            .width = breidd,
            .kind = SpreadGrid::CellTypePic,
            .field = svid,
            .mask = QString::fromLatin1(mask)};
}

GridColumn dags(const char* haus, const char* fyrst, int svid, const QString& skil)
{
    return {.header = QString::fromUtf8(haus),
            .width = 10,
            .kind = SpreadGrid::CellTypeDate,
            .field = svid,
            .dateSeparator = skil,
            .monthFirst = true,
            .dateMin = QString::fromLatin1(fyrst),
            .dateMax = QStringLiteral("12312100")};
}

GridColumn laest(GridColumn d)
{
    d.locked = true;
    return d;
}

} // namespace einingadalkar

UnitPage::UnitPage(frmBRein& w, const QString& gridName) : QObject(&w), m_w(w)
{
    m_page = new QWidget;
    m_grid = forms::control<grid::SpreadGrid>(m_page, gridName);
    (new QVBoxLayout(m_page))->addWidget(m_grid);
    m_rows = new grid::RowEditor(*m_grid);
    // These callbacks lead to pure virtual methods, so neither may run before the derived page's
    // constructor has been entered; here they are only handed over.
    m_rows->setCellCheck([this](int col, int row) { return athuga(col, row); });
    m_rows->setRowSave([this](int row) { return vista(row); });
    // Leaving the grid stores its changed row, as leaving the row does.
    m_grid->setLeaveCellOnFocusOut(true);
    w.installEventFilter(this);

    // The move on past locked cells, once the accepted move has been made.
    connect(m_grid, &grid::SpreadGrid::LeaveCell, this,
            [this](int col, int row, int newCol, int newRow, bool& cancel) {
                if (cancel || m_hledur || newRow < 1)
                    return;
                // LeaveCell comes before the move is made and can still be cancelled. The zero
                // timer lets the move finish first, so that the active cell set by
                // FaraINaestuSellu is not overwritten by it.
                QTimer::singleShot(0, this, [this, col, row, newCol, newRow] {
                    FaraINaestuSellu(*m_grid, col, row, newCol, newRow);
                });
            });
    connect(m_grid, &grid::SpreadGrid::EditModeChanged, this, [this](int col, int row, bool on, bool) {
        if (!on)
            return;
        auto* ritill = qobject_cast<QLineEdit*>(m_grid->indexWidget(m_grid->currentIndex()));
        if (!ritill)
            return;
        ritillOpnadur(col, ritill);
        // A new date is typed from scratch; a typed first digit stays.
        if (erDagsetning(col) && ritill->text() == m_grid->cellText(row, col))
            ritill->clear();
    });
}

// The result is false for Close as well, so the window goes on closing after the changes have been
// handed to the row store.
bool UnitPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_w && event->type() == QEvent::Close)
        m_rows->storeChanges();
    return false;
}

int SkraReinLinuMerki(const QString& linugogn, const QString& merki, const QString& landnr,
                      const QString& mhlnr)
{
    const QString texti = core::keyRowUserText({merki, landnr, mhlnr}, linugogn);
    if (core::KallaABeidni(SkraNotaeiningarlinu, texti, 0) != 0) {
        core::BirtaSkilabod(105);
        return -1;
    }
    core::BirtaSkilabod(106);
    return 0;
}

void FaraINaestuSellu(grid::SpreadGrid& grid, int col, int row, int newCol, int newRow)
{
    if (newCol < 1 || newRow < 1 || newCol > grid.MaxCols() || newRow > grid.MaxRows())
        return;
    // Within a row only a step of one column to the right goes on: from column 21 to a locked 22
    // it does, but a click on a locked cell further off, or a step to the left, stays where it
    // landed.
    if (!grid.cellLocked(newRow, newCol) || (newRow == row && newCol != col + 1))
        return;
    const grid::SpreadGrid::Fill fill(grid);
    int c = newCol;
    int r = newRow;
    bool wrapped = false;
    for (;;) {
        if (!grid.cellLocked(r, c)) {
            grid.SetActiveCell(c, r);
            return;
        }
        // With 25 columns, of which 22 and 23 are locked, a move to 22 ends in 24. If the rest of
        // the row is locked, the search goes on once from column 2 of the next row; running off
        // the end a second time gives up, so the loop always ends.
        if (++c > grid.MaxCols()) {
            if (wrapped)
                return;
            wrapped = true;
            c = 2;
            r = r >= grid.MaxRows() ? 1 : r + 1;
            if (c > grid.MaxCols())
                return;
        }
    }
}

bool OgiltNullEinn(const QString& texti)
{
    return !(texti.isEmpty() || texti == QLatin1String("0") || texti == QLatin1String("1") ||
             texti == QLatin1String(" "));
}

bool SlaDagsetninguAftur(grid::SpreadGrid& grid, int col, int row)
{
    const QString synt = grid.GetText(col, row).trimmed();
    if (synt.isEmpty())
        return true;
    // The shown text is cut as day, month and year at fixed places: "05.03.2024" gives "05", "03"
    // and "2024". The joined value has the month first, which is why its first two digits are
    // tested as the month.
    const QString dags = core::SetjaSamanDagsetningu(synt.mid(0, 2), synt.mid(3, 2), synt.mid(6, 4));
    const int manudur = core::digitsValue(dags.left(2), 99);
    // An impossible month would be stored as it is.
    if (manudur < 1 || manudur > 12) {
        core::beep();
        return false;
    }
    // setCellValue takes the row before the column, the reverse of GetText above.
    grid.setCellValue(row, col, dags);
    return true;
}

} // namespace valuation
