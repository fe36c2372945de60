/*
 * Builds the column table of the units grid and runs its editing. The row editor calls back into
 * athugaReit for a cell being left and vistaLinu for a row being left; the first may fill in
 * defaults that the second multiplies and sends to the server. A code picked in the list window
 * arrives through shared record variables and is taken over by takaVidVali, either on focus or
 * straight after the list returns. The unsaved-changes flag goes up on an edit or a pick and comes
 * down only once a row is stored or given up.
 */
#include "valuation/usagegrid.h"

#include "core/errortexts.h"
#include "core/request.h"
#include "core/rowrequest.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "forms/windowregistry.h"
#include "grid/roweditor.h"
#include "grid/spreadgrid.h"
#include "records/codelists.h"
#include "records/frmNotk.h"
#include "records/pick.h"
#include "records/recordvars.h"
#include "valuation/frmBRein.h"
#include "valuation/tablerow.h"
#include "valuation/unitgridrules.h"

#include <QEvent>
#include <QLineEdit>
#include <QListWidget>

#include <iterator>

namespace valuation {

namespace {

using grid::GridColumn;
using grid::SpreadGrid;
using namespace valuation::einingadalkar;

GridColumn midjad(GridColumn d)
{
    d.align = SpreadGrid::TypeHAlignCenter;
    return d;
}

// The order must follow the enum NotDalkur, since cells are addressed by those numbers everywhere
// else.
const GridColumn NotDalkar[] = {
    rymi(),
    midjad(heiltala("Eign", 2, 3, 6)),
    tengd(8),
    heiltala("Notkun", 4, 999, 9),
    notkunTexti(18, 10),
    heiltala("Ib\nflatarmál", 3, 600, 11),
    [] {
        // Hidden, yet it keeps its place: without it each later column would sit one below its
        // enum number.
        GridColumn d = texti("Botn\nfl.", 2, 12, SpreadGrid::TypeHAlignCenter);
        d.hidden = true;
        return d;
    }(),
    tala("Flatarmál\nm2", 6, 999999.9, 1, 18),
    tala("M.s.h\nm", 5, 99.9, 1, 22),
    tala("Rúmmál\nm3", 6, 99999.9, 1, 21),
    texti("Aths", 10, 13, SpreadGrid::TypeHAlignLeft),
    tala("Flatarmál\nútveggja", 6, 999999.9, 1, 20),
    tala("Svala ferm", 4, 999.9, 1, 19),
    tala("Vægi", 5, 9.99, 2, 23),
    tala("Jarðvegs\nstuð.", 5, 9.99, 2, 24),
    tala("Hæðar\nstuð.", 7, 9.9999, 4, 25),
    laest(heiltala("Efj", 3, 999, 14)),
    laest(tala("Skipti.ein", 6, 999999.9, 1, 26)),
};
// Catches a missing or extra column, but not two that have been swapped.
static_assert(std::size(NotDalkar) == FjoldiNotDalka);

constexpr int FyrstiNotkunarkodi = 200;
constexpr int SidastiNotkunarkodi = 999;
constexpr int HaestaFlokkun = 7;

// Reads with a decimal point only, so "1,5" and an empty text are both no number.
bool erTala(const QString& texti)
{
    bool ok = false;
    texti.trimmed().toDouble(&ok);
    return ok;
}

// A cell value read as a number the way the store reads it: its first "."
// made a decimal comma; an empty cell counts 0.
double lesaTolu(const QString& gildi)
{
    // Both "12.5" and "12,5" end up as 12.5. A text with two separators, such as "1.234,5",
    // becomes "1.234.5", does not parse and counts 0.
    QString t = core::KommaFyrirPunkt(gildi.trimmed());
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

} // namespace

grid::GridColumns notkunarDalkar()
{
    return NotDalkar;
}

UsageRows::UsageRows(frmBRein& window, grid::SpreadGrid& grid)
    : QObject(&window), m_w(window), m_grid(grid), m_rows(new grid::RowEditor(grid))
{
    m_rows->setCellCheck([this](int col, int row) { return athugaReit(col, row); });
    m_rows->setRowSave([this](int row) { return vistaLinu(row); });
    m_rows->setPicker(nNotkun, [this](int col, int row) { veljaNotkun(col, row); });
    connect(&m_grid, &grid::SpreadGrid::Change, this, [] { records::gBreytingarOvistadar = 1; });
    // Leaving the grid for another control, page or the window's close is a
    // leave of the row.
    m_grid.setLeaveCellOnFocusOut(true);
    // The filter only watches for the grid getting the focus; the event still goes on to the grid.
    m_grid.installEventFilter(this);
}

bool UsageRows::storeChanges()
{
    return !m_rows->hasUnsavedChanges() || m_rows->storeChanges();
}

bool UsageRows::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_grid && event->type() == QEvent::FocusIn)
        takaVidVali();
    return QObject::eventFilter(watched, event);
}

void UsageRows::takaVidVali()
{
    // Code 0 means that nothing is picked. As the pick is cleared below, a second call for the
    // same pick does nothing, so both callers may run.
    if (records::gValinnKodi.Kodi == 0)
        return;
    m_rows->markRowChanged(m_grid.ActiveRow());
    records::gBreytingarOvistadar = 1;
    records::hreinsaVal();
}

void UsageRows::veljaNotkun(int col, int row)
{
    if (core::gSkrifheimild == 0)
        return;
    const QString kodi = m_grid.cellValue(row, col).trimmed();
    // A cell with 315 lists 315 to 999, an empty one 200 to 999.
    const int fra = kodi.isEmpty() ? FyrstiNotkunarkodi : core::digitsValue(kodi, SidastiNotkunarkodi);
    m_grid.SetActiveCell(nNotkun, row);
    records::gValStyring = &m_grid;
    records::frmNotk& val = forms::instance<records::frmNotk>();
    val.hreinsa();
    records::SaekjaNotkunarlista(val, fra, SidastiNotkunarkodi, 0);
    // The row is made active again because takaVidVali marks whichever row is active as changed.
    m_grid.SetActiveCell(nNotkun, row);
    // The focus may not come back to the grid through a focus change (a
    // picker closed from code): the pick is taken over here as well.
    takaVidVali();
}

bool UsageRows::athugaReit(int col, int row)
{
    core::SetjaSkilabod(QString());
    const QString gildi = m_grid.cellValue(row, col).trimmed();
    switch (col) {
    case nRymi: {
        // One character of any kind followed by three digits: "A012" passes, "A12" does not.
        const bool heill = gildi.size() == 4 && std::all_of(gildi.begin() + 1, gildi.end(), [](QChar c) {
                               return c >= u'0' && c <= u'9';
                           });
        if (heill) {
            // The search for a duplicate ends at the first row without a key, so rows below a gap
            // are not compared.
            for (int r = 1; r <= m_grid.MaxRows(); ++r) {
                const QString annar = m_grid.cellValue(r, nRymi).trimmed();
                if (annar.isEmpty())
                    break;
                if (r != row && annar == gildi) {
                    core::BirtaSkilabod(126);
                    return false;
                }
            }
            return true;
        }
        // A new row left with no key for another row is given up.
        if (gildi.isEmpty() && m_rows->targetRow() != row) {
            // The flag tells vistaLinu to skip the row; returning true lets the cursor leave.
            m_yfirgefin = true;
            return true;
        }
        core::BirtaSkilabod(125);
        return false;
    }
    case nEign:
        return gildi.size() == 1 && gildi[0] >= u'0' && gildi[0] <= u'9';
    case nNotkun:
        // No code has no text: the server is not asked for one.
        m_grid.SetText(nNotkunTexti, row, gildi.isEmpty() ? QString() : records::SaekjaNotkunartexta(gildi, 1));
        return true;
    case nFlokkun:
        // An empty cell is refused too, as it is no number; 7 passes and 8 does not.
        if (!erTala(gildi) || gildi.toDouble() > HaestaFlokkun) {
            core::SetjaSkilabod(QStringLiteral("Ógild flokkun flatarmáls"));
            return false;
        }
        return true;
    case nVaegi: {
        const QString adferd = m_w.txtPTegmat->text();
        if (!adferd.startsWith(u'E') && !adferd.startsWith(u'F'))
            return true;
        // Under methods starting with E or F, ownership "0" overwrites whatever weight was typed,
        // which makes the row's product 0; otherwise only an empty weight is filled.
        if (m_grid.cellValue(row, nEign).trimmed() == QLatin1String("0"))
            m_grid.SetText(nVaegi, row, QStringLiteral("0,0"));
        else if (gildi.isEmpty())
            m_grid.SetText(nVaegi, row, QStringLiteral("1,0"));
        return true;
    }
    case nJardvegur:
    case nHaedarstudull:
        if (gildi.isEmpty())
            m_grid.SetText(col, row, QStringLiteral("1,0"));
        return true;
    default:
        return true;
    }
}

bool UsageRows::vistaLinu(int row)
{
    // Must come before the key check, which would refuse this row for its empty key and hold the
    // cursor there.
    if (m_yfirgefin) {
        m_yfirgefin = false;
        records::gBreytingarOvistadar = 0;
        return true;
    }
    if (m_grid.cellValue(row, nRymi).trimmed().isEmpty()) {
        core::BirtaSkilabod(125);
        return false;
    }
    // An area of 100,5 with factors 1,0, 1,0 and 1,2 gives 120.600000; a single empty factor makes
    // the product 0.
    const double skiptiein = lesaTolu(m_grid.cellValue(row, nFlatarmal)) * lesaTolu(m_grid.cellValue(row, nVaegi)) *
                             lesaTolu(m_grid.cellValue(row, nJardvegur)) *
                             lesaTolu(m_grid.cellValue(row, nHaedarstudull));
    if (m_grid.cellValue(row, nEfj).trimmed().isEmpty())
        m_grid.setCellValue(row, nEfj, QStringLiteral("0"));
    m_grid.setCellValue(row, nSkiptiein, QString::number(skiptiein, 'f', 6));
    // The record text is read from the grid, so the two cells above have to be filled first.
    const QString lina = core::recordText({}, rowStoreText(m_grid, row, FjoldiNotDalka), {m_w.txtPByggar->text()});
    // Any result but 0 is a refusal: the unsaved flag stays up and the totals are left alone.
    if (SkraReinLinuMerki(lina, QStringLiteral("0"), m_w.landnr(), m_w.mhlnr()) != 0)
        return false;
    m_w.laesaLykli(row);
    m_w.ReiknaSamtolur();
    records::gBreytingarOvistadar = 0;
    return true;
}

} // namespace valuation
