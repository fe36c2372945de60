#include "regtable/structuregrid.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/user.h"
#include "forms/datefield.h"
#include "forms/focusleave.h"
#include "forms/msgbox.h"
#include "grid/spreadgrid.h"
#include "records/recordvars.h"
#include "regtable/pageloaders.h"
#include "regtable/regtablecolumns.h"
#include "regtable/regtablelayout.h"
#include "regtable/requests.h"
#include "regtable/rowediting.h"
#include "valuation/tablerow.h"

#include <QDate>
#include <QFocusEvent>
#include <QScopedValueRollback>

namespace regtable {

namespace {

// Row 1 stands for the whole valuation part.
constexpr int Matshlutalina = 1;
const QString Matshluti = QStringLiteral("Matshluti");

bool tomurTexti(const grid::SpreadGrid& g, int row)
{
    return g.GetText(1, row).trimmed().isEmpty();
}

} // namespace

MannvirkjaTafla::MannvirkjaTafla(grid::SpreadGrid& sprMannv, forms::DateField& datSkranDags, Tengsl tengsl)
    : QObject(&sprMannv), m_grid(sprMannv), m_dags(datSkranDags), m_tengsl(std::move(tengsl))
{
    m_radir = new ReinarRadir(m_grid, {.reitur =
                                           [this](int col, int row) {
                                               // A later row may not lose its text.
                                               return records::gFaerslaBreytt == 0 || col != 1 ||
                                                      row == Matshlutalina || !tomurTexti(m_grid, row);
                                           },
                                       .lina =
                                           [this](int row) {
                                               // A description change is no change of the row;
                                               // only the table date stores the row for it.
                                               if (records::gFaerslaBreytt < 0 && !m_dagsetning)
                                                   return false;
                                               return row == Matshlutalina || !tomurTexti(m_grid, row);
                                           },
                                       .vista = [this](int row) { return vistaLinu(row); },
                                       .eyda = [this](int row) { return eyda(row); },
                                       .nyLinaDalkur = 0});
    laesaSidariLinur();
    // Enter goes on to the next cell: past the last one it stores the row.
    m_grid.setEditEnterAction(grid::SpreadGrid::EditEnterActionNext);
    connect(&m_dags, &QDateEdit::dateChanged, this, [] { records::gFaerslaBreytt = -1; });
    m_dags.installEventFilter(this);
}

int MannvirkjaTafla::FaMannvirki(const QString& lnr, const QString& mnr, int)
{
    const int k = faMannvirki(m_grid, lnr, mnr);
    laesaSidariLinur();
    m_lesid = k >= 0 ? lnr + u';' + mnr : QString();
    return k;
}

void MannvirkjaTafla::laesaSidariLinur()
{
    for (int r = Matshlutalina + 1; r <= std::max(m_grid.MaxRows(), MannvirkiRadir); ++r) {
        m_grid.setRow(r);
        m_grid.setCol(-1);
        m_grid.setLock(true);
    }
}

void MannvirkjaTafla::LeaveCell(int col, int row, int newCol, int newRow, bool& cancel)
{
    m_radir->LeaveCell(col, row, newCol, newRow, cancel);
}

int MannvirkjaTafla::vistaLinu(int row)
{
    if (row == Matshlutalina && tomurTexti(m_grid, row))
        m_grid.SetText(1, row, Matshluti);
    // The cells as shown: decimal comma and the column's places.
    const QString faersla =
        grid::rowText(m_grid, row, MannvirkisDalkar, grid::RowForm::Shown) + core::argText({m_dags.text()});
    return m_tengsl.vista(SkraMannvirki, faersla);
}

bool MannvirkjaTafla::eyda(int row)
{
    if (row < 1 || tomurTexti(m_grid, row))
        return false;
    if (!spyrjaUmEydingu(
            QStringLiteral("Eyða stærðum mannvirkis, og með þeim lýsingu og byggingarsögu matshlutans?")))
        return false;
    const QString lnr = m_tengsl.lykill();
    const QString mnr = m_tengsl.mhlnr();
    if (valuation::EydaUrSkraningartoflu(QStringLiteral("tmat:bbygg"), lnr, mnr) != 0) {
        core::BirtaSkilabod(QString::fromLatin1(core::gBeidniStada.Villukodi).trimmed().toInt());
        return false;
    }
    // The description and the stage history go with the sizes.
    valuation::EydaUrSkraningartoflu(QStringLiteral("tmat:blys"), lnr, mnr);
    valuation::EydaUrSkraningartoflu(QStringLiteral("tmat:bsaga"), lnr, mnr);
    core::BirtaSkilabod(core::SkilabodEytt);
    return true;
}

void MannvirkjaTafla::dagsetningYfirgefin()
{
    if (!core::gbSkrSkraningartoflu || records::gFaerslaBreytt == 0)
        return;
    // Rows shown for another table, or none read yet, would overwrite this
    // table's sizes: row 1 is read first.
    const QString lnr = m_tengsl.lykill();
    const QString mnr = m_tengsl.mhlnr();
    if (m_lesid != lnr + u';' + mnr) {
        const int adur = records::gFaerslaBreytt;
        if (FaMannvirki(lnr, mnr, 0) < 0)
            return;
        records::gFaerslaBreytt = adur;
    }
    const bool lysingBidur = records::gFaerslaBreytt == -1;
    bool cancel = false;
    {
        const QScopedValueRollback dagsetning(m_dagsetning, true);
        // The rows store only a change of their own: the date's counts as one.
        if (records::gFaerslaBreytt < 0)
            records::gFaerslaBreytt = Matshlutalina;
        LeaveCell(1, Matshlutalina, 2, Matshlutalina + 1, cancel);
    }
    // A description not yet confirmed is still to be confirmed or dropped.
    if (lysingBidur)
        records::gFaerslaBreytt = -1;
}

bool MannvirkjaTafla::dagsetningGild() const
{
    const QDate d = QDate::fromString(m_dags.text().trimmed(), dagsSnid());
    return d.isValid() && d <= QDate::currentDate();
}

bool MannvirkjaTafla::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_dags || event->type() != QEvent::FocusOut || m_dags.isReadOnly())
        return QObject::eventFilter(watched, event);
    // A box or another window taking the focus is no leaving of the field.
    if (!forms::fieldLeft(event))
        return QObject::eventFilter(watched, event);
    if (!dagsetningGild()) {
        forms::iMsgBox(QStringLiteral("Villa í dagsetningu"), forms::vbOKOnly);
        m_dags.setFocus();
        return true;
    }
    dagsetningYfirgefin();
    return QObject::eventFilter(watched, event);
}

} // namespace regtable
