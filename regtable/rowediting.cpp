#include "regtable/rowediting.h"

#include "core/errortexts.h"
#include "core/request.h"
#include "core/transactions.h"
#include "forms/msgbox.h"
#include "grid/roweditor.h"
#include "grid/spreadgrid.h"
#include "records/pick.h"
#include "records/recordvars.h"

#include <QEvent>

#include <QScopedValueRollback>

namespace regtable {

namespace {

const QColor Rautt(255, 0, 0);

} // namespace

ReinarRadir::ReinarRadir(grid::SpreadGrid& grid, Reglur reglur)
    : QObject(&grid), m_grid(grid), m_radir(new grid::RowEditor(grid)), m_reglur(std::move(reglur))
{
    connect(&grid, &grid::SpreadGrid::Change, this, [](int col, int) { records::gFaerslaBreytt = col; });
    connect(&grid, &grid::SpreadGrid::LeaveCell, this, &ReinarRadir::LeaveCell, Qt::DirectConnection);
    connect(&grid, &grid::SpreadGrid::Advance, this, &ReinarRadir::Advance);
    // Leaving the grid for another control leaves its row; a box or picker
    // the grid opened does not.
    grid.setLeaveCellOnFocusOut(true);
    grid.installEventFilter(this);
    // The window's one marker says which row is changed; the editor only stores.
    m_radir->setWindowMarksChanges(true);
    m_radir->setRowSave([this](int row) { return vistaLinu(row); });
    if (m_reglur.eyda)
        m_radir->setRowDelete([this](int row) {
            // Another user's working database is only looked at.
            if (core::gSkrifheimild == 0 || m_virkt)
                return false;
            const QScopedValueRollback virkt(m_virkt, true);
            return m_reglur.eyda(row);
        });
}

bool ReinarRadir::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_grid && event->type() == QEvent::FocusIn && records::gValinnKodi.Kodi != 0) {
        records::gFaerslaBreytt = m_grid.ActiveCol();
        records::hreinsaVal();
    }
    return QObject::eventFilter(watched, event);
}

void ReinarRadir::LeaveCell(int col, int row, int, int newRow, bool& cancel)
{
    if (m_virkt)
        return;
    const QScopedValueRollback virkt(m_virkt, true);
    int& breytt = records::gFaerslaBreytt;
    m_grid.setRow(row);
    m_grid.setCol(col);
    if (breytt != 0 && breytt == col)
        m_grid.setForeColor(Rautt);
    if (m_reglur.reitur && !m_reglur.reitur(col, row)) {
        cancel = true;
        if (!m_reglur.geymaBreytingu)
            breytt = 0;
        return;
    }
    // Moving within a row stores nothing, nor does a change of another page
    // (the description's and the table date's marker is -1): it waits for
    // its own save or question.
    if (breytt <= 0 || (newRow == row && !m_reglur.vistaVidReit))
        return;
    m_vistun = Vistun::Bidur;
    m_radir->storeRow(row);
    switch (m_vistun) {
    case Vistun::Bidur:
        // The row's check said no and its change waits.
        return;
    case Vistun::Heldur:
        cancel = true;
        break;
    case Vistun::Vistud:
    case Vistun::Hafnad:
        break;
    }
    breytt = 0;
}

bool ReinarRadir::vistaLinu(int row)
{
    if (m_reglur.lina && !m_reglur.lina(row)) {
        m_vistun = m_reglur.linaHeldur ? Vistun::Heldur : Vistun::Bidur;
        return false;
    }
    const int stada = m_reglur.vista ? m_reglur.vista(row) : 0;
    if (stada != 0 && stada == m_reglur.vistadMedAthugasemd) {
        m_vistun = Vistun::Vistud;
        return true;
    }
    if (stada != 0) {
        m_vistun = stada < 0 && m_reglur.hafnadHeldur ? Vistun::Heldur : Vistun::Hafnad;
        return false;
    }
    m_grid.setRow(row);
    m_grid.setCol(-1);
    m_grid.setForeColor(Qt::black);
    m_vistun = Vistun::Vistud;
    return true;
}

void ReinarRadir::Advance(bool advanceNext)
{
    if (m_virkt || !advanceNext || records::gFaerslaBreytt <= 0 || m_grid.ActiveRow() != m_grid.MaxRows())
        return;
    const int row = m_grid.ActiveRow();
    bool cancel = false;
    LeaveCell(m_grid.ActiveCol(), row, 1, row + 1, cancel);
    if (m_reglur.nyLinaDalkur == 0)
        return;
    // The new row opens whatever the save decided.
    m_grid.setMaxRows(row + 1);
    m_grid.setRow(row + 1);
    m_grid.setCol(m_reglur.nyLinaDalkur);
    m_grid.SetActiveCell(m_reglur.nyLinaDalkur, row + 1);
    if (m_reglur.fremst)
        m_grid.setLeftCol(1);
}

bool spyrjaUmEydingu(const QString& spurning)
{
    return forms::iMsgBox(spurning + QStringLiteral("\nEkki er hægt að taka eyðinguna aftur."),
                          forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2,
                          QStringLiteral("Eyða færslu")) == forms::vbYes;
}

void birtaEydingarvillu()
{
    core::BirtaSkilabod(core::gBeidniStada.errorCode());
}

} // namespace regtable
