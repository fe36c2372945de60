/*
 * Runs the grid of space descriptions: checks, stores and deletes its rows and handles the
 * building stage column. ReinarRadir decides when a row is left and calls back the rules given in
 * the constructor, which end in skraRlys or a delete on the server. The marker
 * records::gFaerslaBreytt is shared state: nothing is stored unless it holds a column number.
 * Pasted blocks and the stage set for all rows raise the marker themselves and go through
 * LeaveCell row by row, so they meet the same checks as typing. The event filter turns keys and
 * right clicks into stage input, the bulk setting and the history menu.
 */
#include "regtable/spacedescriptions.h"

#include "core/endprogram.h"
#include "core/errortexts.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/rowrequest.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "grid/spreadgrid.h"
#include "records/codelists.h"
#include "records/frmBstig.h"
#include "records/frmMStilla.h"
#include "records/pick.h"
#include "records/recordvars.h"
#include "regtable/descriptionpage.h"
#include "regtable/frmNyRein.h"
#include "regtable/regtablecolumns.h"
#include "regtable/regtablelayout.h"
#include "regtable/requests.h"
#include "regtable/rowediting.h"
#include "valuation/tablerow.h"
#include "valuation/unitgridrules.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <optional>

namespace regtable {

namespace {

// The class codes of a space's area.
constexpr int HaestaFlokkun = 7;

const QString Byggingarstig = QStringLiteral("BSTIG2");

// Floor and space of a space number: its first two characters and the rest.
QString haedHluti(const QString& rymi)
{
    // "0203" gives floor "02" here and space "03" below.
    return rymi.trimmed().left(2);
}
QString rymisHluti(const QString& rymi)
{
    // A number of two characters or fewer leaves this empty, which skraRlys refuses.
    return rymi.trimmed().mid(2);
}

} // namespace

int skraRlys(const QString& faersla, const QString& lnr, const QString& mnr)
{
    // The space number must be the first field of the row text; both key parts are cut from it.
    const QString rymi = faersla.section(u';', 0, 0);
    const QString haed = haedHluti(rymi);
    const QString ein = rymisHluti(rymi);
    // "01" has a floor but no space, so it is refused before any request is sent.
    if (haed.trimmed().isEmpty() || ein.trimmed().isEmpty()) {
        core::SetjaSkilabod(QStringLiteral("Vantar rými ekki rétt"));
        return -1;
    }
    const QString texti = core::keyRowUserText({lnr, mnr, haed, ein}, faersla);
    if (core::KallaABeidni(SkraRymislysingu, texti, 0) != 0)
        return -1;
    core::BirtaSkilabod(core::SkilabodUppfaerd);
    return 0;
}

RymislysingTafla::RymislysingTafla(frmNyRein& w, grid::SpreadGrid& g) : QObject(&g), m_w(w), m_grid(g)
{
    // The rules object becomes a child of the grid, which deletes it. It connects to Change first,
    // so the marker is already set when breyttBlokk runs.
    m_radir = new ReinarRadir(
        g, {.reitur = [this](int col, int row) { return athugaReit(col, row); },
            .lina =
                [&g](int row) {
                    // Answering no to the question stores nothing, keeps the cursor in the row and
                    // clears the change marker, because linaHeldur is set.
                    return !g.GetText(rBstig, row).trimmed().isEmpty() ||
                           forms::iMsgBox(QStringLiteral("Er ætlunin að hafa ekkert byggingarstig?"),
                                          core::vbYesNo, QStringLiteral("Byggingarstig")) != core::vbNo;
                },
            .linaHeldur = true,
            .vista =
                [&w, &g](int row) {
                    return skraRlys(grid::rowText(g, row, RlysDalkar, grid::RowForm::Shown), w.lykill(),
                                    w.mhlnr());
                },
            .eyda =
                [&w, &g](int row) {
                    const QString rymi = g.GetText(rRymi, row).trimmed();
                    // A row without a space number has no key to delete by, so it ends here
                    // without a question.
                    if (rymi.isEmpty())
                        return false;
                    if (!spyrjaUmEydingu(QStringLiteral("Eyða lýsingu rýmis %1?").arg(rymi)))
                        return false;
                    // The space from its third character on, as the row was stored.
                    if (valuation::EydaUrSkraningartoflu(QStringLiteral("tmat:rlys"), w.lykill(), w.mhlnr(),
                                                         haedHluti(rymi), rymisHluti(rymi)) != 0) {
                        birtaEydingarvillu();
                        return false;
                    }
                    core::BirtaSkilabod(core::SkilabodEytt);
                    return true;
                },
            .fremst = true,
            .geymaBreytingu = true,
            .hafnadHeldur = true});

    connect(&g, &grid::SpreadGrid::Change, this, [this](int col, int) { breyttBlokk(col); });
    connect(&g, &grid::SpreadGrid::EditModeChanged, this, [this](int col, int row, bool on, bool) {
        if (!on)
            return;
        // The editor exists only while a cell is being edited, so it is looked up each time
        // editing starts.
        auto* ritill = qobject_cast<QLineEdit*>(m_grid.indexWidget(m_grid.currentIndex()));
        if (!ritill)
            return;
        // While a cell is open its keys go to the editor and not to the grid, so the editor needs
        // the filter too for stigLykill to see them.
        if (col == rBstig)
            ritill->installEventFilter(this);
        // A new stage date is typed from scratch; a typed first digit stays.
        if (col == rBstigDags && ritill->text() == m_grid.cellText(row, col))
            ritill->clear();
    });
    connect(&g, &grid::SpreadGrid::DblClick, this, [this](int col, int row) {
        if (core::gSkrifheimild != 0 && col == rBstig && row >= 1)
            veljaByggingarstig();
    });
    g.installEventFilter(this);
    // Mouse events of a Qt item view and its header arrive at their viewports; key presses arrive
    // at the grid itself. Hence three filters.
    m_svaedi = g.viewport();
    m_svaedi->installEventFilter(this);
    m_hausar = g.horizontalHeader()->viewport();
    m_hausar->installEventFilter(this);
}

void RymislysingTafla::LeaveCell(int col, int row, int newCol, int newRow, bool& cancel)
{
    m_radir->LeaveCell(col, row, newCol, newRow, cancel);
}

bool RymislysingTafla::athugaReit(int col, int row)
{
    // With no change pending the cursor may pass through any cell, even one whose content would be
    // refused.
    if (records::gFaerslaBreytt == 0)
        return true;
    if (col == rBstigDags)
        return valuation::SlaDagsetninguAftur(m_grid, col, row);
    if (col != rNotkun)
        return true;
    // An empty or non-numeric class leaves tala false and is refused like a number out of range:
    // "0" and "7" pass, "8" and "" do not.
    bool tala = false;
    const int flokkun = m_grid.GetText(col, row).trimmed().toInt(&tala);
    if (tala && flokkun >= 0 && flokkun <= HaestaFlokkun)
        return true;
    core::SetjaSkilabod(QStringLiteral("Ógild flokkun flatarmáls"));
    return false;
}

// A change made over a block of rows (a paste) stores every row of it.
void RymislysingTafla::breyttBlokk(int col)
{
    const int fyrsta = m_grid.SelBlockRow();
    const int sidasta = m_grid.SelBlockRow2();
    // A block of one row is an ordinary edit and waits until the user leaves the row.
    if (fyrsta < 1 || fyrsta == sidasta)
        return;
    for (int r = fyrsta; r <= sidasta; ++r) {
        // LeaveCell clears the marker after a stored row, so it is set again for each one. Naming
        // r + 1 as the new row makes it count as leaving the row: rows 3 to 5 give the moves 3 to
        // 4, 4 to 5 and 5 to 6.
        records::gFaerslaBreytt = col;
        bool cancel = false;
        LeaveCell(col, r, 1, r + 1, cancel);
    }
}

void RymislysingTafla::veljaByggingarstig()
{
    const int row = m_grid.ActiveRow();
    if (row < 1)
        return;
    m_grid.setEditMode(false);
    records::frmBstig val(m_w.window());
    records::gValStyring = &m_grid;
    // A server error is told by the one message below, then the end it promises.
    if (!records::SaekjaKoda(val.lstBstig, Byggingarstig, 2, true, records::Midlaravilla::Kallandi)) {
        forms::iMsgBox(QStringLiteral("Tókst ekki að sækja byggingarstig, hætti í kerfi"),
                       core::vbExclamation);
        records::hreinsaVal();
        core::endProgram();
        return;
    }
    // The stage before and after the dialog is compared, so closing the picker without a new
    // choice does not mark the row as changed.
    const QString adur = m_grid.GetText(rBstig, row);
    forms::execModal(val);
    if (m_grid.GetText(rBstig, row) != adur)
        records::gFaerslaBreytt = rBstig;
    records::hreinsaVal();
}

void RymislysingTafla::stillaAllarLinur()
{
    m_grid.setEditMode(false);
    const std::optional<QString> stig = records::veljaByggingarstigAllraLina(m_w.window());
    // No value means nothing was chosen, and no row is touched.
    if (!stig)
        return;
    for (int r = 1; r <= m_grid.MaxRows(); ++r) {
        // skraRlys would refuse a row without a space number, so such rows keep their stage.
        if (m_grid.GetText(rRymi, r).trimmed().isEmpty())
            continue;
        m_grid.SetText(rBstig, r, *stig);
        // The marker must be set before each LeaveCell, which otherwise takes the row as unchanged
        // and stores nothing.
        records::gFaerslaBreytt = rBstig;
        bool cancel = false;
        LeaveCell(rBstig, r, rBstig, r + 1, cancel);
    }
}

bool RymislysingTafla::stigLykill(QObject* watched, const QString& texti)
{
    const int row = m_grid.ActiveRow();
    // Keys for another column, or for a cell that may not be edited, go on to their usual
    // handling.
    if (m_grid.ActiveCol() != rBstig || row < 1 || !m_grid.cellEditable(row, rBstig))
        return false;
    if (texti == QLatin1String("?")) {
        // Another user's working database offers no picker.
        if (core::gSkrifheimild != 0)
            veljaByggingarstig();
        return true;
    }
    auto* ritill = qobject_cast<QLineEdit*>(watched);
    // The text is tried as it would be with the key added: "4" in the cell and the key "5" test
    // "45". A text that begins no known stage drops the key.
    const QString reynt = (ritill ? ritill->text() : m_grid.GetText(rBstig, row)) + texti;
    if (!m_w.lysing->stigByrjar(reynt))
        return true;
    // An open editor inserts the accepted key itself; setting the text here as well would double
    // it.
    if (ritill)
        return false;
    // The cell is opened with the stage as typed so far, not emptied for the key.
    m_grid.setEditMode(true);
    if (auto* opinn = qobject_cast<QLineEdit*>(m_grid.indexWidget(m_grid.currentIndex()))) {
        opinn->setText(reynt);
        // Without a selection the next key is added to the text instead of replacing it.
        opinn->deselect();
        return true;
    }
    return false;
}

bool RymislysingTafla::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == &m_grid || qobject_cast<QLineEdit*>(watched))) {
        const auto* lykill = static_cast<QKeyEvent*>(event);
        const QString texti = lykill->text();
        // Backspace and the keys that type nothing pass.
        if (texti.size() != 1 || !texti.at(0).isPrint() || (lykill->modifiers() & Qt::AltModifier))
            return false;
        return stigLykill(watched, texti);
    }
    // Compared by address: the grid's parts send events while it is taken down.
    if (watched == m_hausar && event->type() == QEvent::MouseButtonPress) {
        const auto* mus = static_cast<QMouseEvent*>(event);
        // Qt counts header sections from 0 and the grid its columns from 1, hence the + 1.
        if (mus->button() == Qt::RightButton &&
            m_grid.horizontalHeader()->logicalIndexAt(mus->position().toPoint()) + 1 == rBstig) {
            stillaAllarLinur();
            return true;
        }
        return false;
    }
    if (watched == m_svaedi && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        const int row = m_grid.ActiveRow();
        const QString rymi = row >= 1 ? m_grid.GetText(rRymi, row).trimmed() : QString();
        if (!rymi.isEmpty())
            synaByggingarvalmynd(m_w.lykill(), m_w.mhlnr(), rymi.left(2), rymi.right(2));
        // The release is consumed even when the row has no space and no menu is shown.
        return true;
    }
    return false;
}

} // namespace regtable
