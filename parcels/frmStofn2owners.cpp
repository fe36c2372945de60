// The owners page of the parcel editor: its grid's checks and row saves,
// the page's set-up as it is entered, and the paste of the last owner row.
#include "parcels/frmStofn2.h"

#include "core/errortexts.h"
#include "grid/gridroutines.h"
#include "core/login.h"
#include "core/mainlink.h"
#include "forms/msgbox.h"
#include "core/request.h"
#include "core/requests.h"
#include "grid/roweditor.h"
#include "records/smallrequests.h"
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "parcels/frmStofn2grids.h"
#include "parcels/groups.h"
#include "records/ownersgrid.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "valuation/tablerow.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <array>

namespace parcels {

namespace {

// Fields of an owner line, as request 647 carries the grid's columns.
constexpr int FjoldiEigandasvida = 11;
// The authority code the grid gives the shares of a looked-up owner.
const QString Heimild = QStringLiteral("21");
const QString EkkiUppfaert = QStringLiteral("Tókst ekki að uppfæra færslu");

// A date as the owners grid shows it.
QString dagur(const QDate& d, const QString& skil)
{
    return d.toString(QStringLiteral("dd")) + skil + d.toString(QStringLiteral("MM")) + skil +
           d.toString(QStringLiteral("yyyy"));
}

bool stoppa(const QString& skilabod)
{
    core::beep();
    core::SetjaSkilabod(skilabod);
    return false;
}

} // namespace

void frmStofn2::connectOwnersGrid()
{
    m_eigendur = new grid::RowEditor(*sprEigendur);
    m_eigendur->setCellCheck([this](int col, int row) { return athugaEiganda(col, row); });
    m_eigendur->setRowSave([this](int row) { return vistaEiganda(row); });
    // Alt+D is the owner delete button's own command, while the button is there.
    m_eigendur->setRowDelete([this](int) {
        if (!butHenda->isHidden())
            butHendaClick();
        return false;
    });
    // The owners grid keeps the column of its last change in the shared mark.
    connect(sprEigendur, &grid::SpreadGrid::Change, this,
            [](int col, int) { records::gFaerslaBreytt = col; });
    connect(m_eigendur, &grid::RowEditor::advanced, this, &frmStofn2::eftirEigendur);
}

// The cell (col, row) of a changed owner row is being left. False keeps the
// cursor in it (after the user was told why).
bool frmStofn2::athugaEiganda(int col, int row)
{
    grid::SpreadGrid& grid = *sprEigendur;
    grid.setRow(row);
    grid.setCol(col);
    if (col == records::gFaerslaBreytt)
        grid.setForeColor(QColor(255, 0, 0));
    const QString texti = grid.GetText(col, row).trimmed();
    switch (col) {
    case EigEignr:
        if (texti.isEmpty() || core::leadingNumber(texti) == 0)
            return stoppa(QStringLiteral("Ólöglegt eigandanúmer"));
        if (texti.size() < 3)
            grid.SetText(col, row, texti.rightJustified(3, u'0'));
        return true;
    case EigKennitala: {
        const QString kennitala = grid.cellValue(row, col).trimmed();
        if (kennitala.size() < 10) {
            stoppa(QStringLiteral("Ólögleg kennitala"));
            forms::iMsgBox(QStringLiteral("Ólögleg kennitala (") + kennitala + u')', forms::vbOKOnly);
            return false;
        }
        const QString nafn = records::FinnaAdila(kennitala).trimmed();
        if (!nafn.isEmpty())
            grid.SetText(EigNafn, row, nafn);
        grid.SetText(EigHeim, row, Heimild);
        grid.SetText(EigHeimSkatts, row, Heimild);
        const QString idag = dagur(QDate::currentDate(), QStringLiteral("/"));
        for (int c : {EigKaupdags, EigFlutningsdags, EigSkraningardags})
            grid.SetText(c, row, idag);
        return true;
    }
    case EigEignahlf:
    case EigSkattahlf: {
        double tala = 0;
        if (!grid::parseNumber(texti, tala))
            grid.setCellValue(row, col, QStringLiteral("0.0"));
        return true;
    }
    case EigKaupdags:
    case EigFlutningsdags:
    case EigSkraningardags: {
        QDate dags;
        if (!texti.isEmpty()) {
            // Day, month and year as typed; a day past the month's end is its last day.
            const QString mdy =
                core::SetjaSamanDagsetningu(texti.mid(0, 2), texti.mid(3, 2), texti.mid(6, 4));
            dags = QDate(mdy.mid(4, 4).toInt(), mdy.left(2).toInt(), mdy.mid(2, 2).toInt());
            grid.SetText(col, row, dagur(dags, QStringLiteral("/")));
        }
        if (col != EigKaupdags)
            return true;
        if (texti.isEmpty())
            return stoppa(QStringLiteral("Vantar kaupdagsetningu"));
        if (dags > QDate::currentDate())
            return stoppa(QStringLiteral("Kaupdagsetning röng"));
        return true;
    }
    default:
        return true;
    }
}

// Stores the owner line of the row with request 647 and reads the owners
// again. A row without an owner number stays unsaved (and keeps the cursor);
// a refused line stays on screen unsaved, and the cursor may go on.
bool frmStofn2::vistaEiganda(int row)
{
    grid::SpreadGrid& grid = *sprEigendur;
    grid.setRow(row);
    grid.setCol(EigEignr);
    if (grid.GetText(EigEignr, row).trimmed().isEmpty()) {
        core::SetjaSkilabod(QStringLiteral("Vantar eigandanúmer"));
        return false;
    }
    grid.setRow2(row);
    grid.setCol2(grid.MaxCols());
    grid.setBlockMode(true);
    QString afrit = grid.Clip();
    grid.setForeColor(QColor(0, 0, 0));
    grid.setBlockMode(false);
    const QString lina = valuation::TaflaILinu(afrit, FjoldiEigandasvida);

    const QString key = landnr();
    // A parcel without a land number has no owners on the server to add to.
    if (key.isEmpty() || key == QLatin1String("0")) {
        core::SetjaSkilabod(EkkiUppfaert);
    } else if (!records::SkraBeidni(key, lina, core::SkraLandeigandaLinu) &&
               QString::compare(key, QStringLiteral("0")) > 0) {
        records::SaekjaEigendur(key, records::SaekjaEigendurVinnugrunns, grid);
        core::SetjaSkilabod(QStringLiteral("Færslu breytt"));
        grid.setFocus();
    } else {
        core::SetjaSkilabod(EkkiUppfaert);
    }
    records::gFaerslaBreytt = 0;
    return true;
}

// The changed last row was stored as the cursor moved past its last cell:
// the cursor goes on to the row for the next owner.
void frmStofn2::eftirEigendur(int)
{
    sprEigendur->SetActiveCell(EigEignr, sprEigendur->MaxRows());
    sprEigendur->horizontalScrollBar()->setValue(0);
}

void frmStofn2::stillaEigendasidu()
{
    const QString key = landnr();
    records::SaekjaEigendur(key, records::SaekjaEigendurVinnugrunns, *sprEigendur);
    m_eigendur->clearChanges();
    records::gFaerslaBreytt = 0;
    butLandnr[0]->setVisible(false);
    butLandnr[1]->setVisible(false);
    if (core::gSkrifheimild != 0)
        virkjaLandnr(2, true);

    // Owners may be changed by a user with the right, on a parcel that no
    // new parcel of its group comes from, while the parcel is the user's.
    const bool breyta = core::AthugaRettindi(core::gNotandanumer, QStringLiteral("NYLODTAKKI"),
                                             core::AthugaRettindiNotanda, QStringLiteral("0")) != 0 &&
                        !ErNyLandeignIHop(key + QStringLiteral(";1;")) &&
                        records::AthugaStoduEignar(key, core::gNotandanumer) == 0;
    butHenda->setVisible(breyta);
    grid::LaesaToflu(sprEigendur, !breyta);

    // A farm's owner kinds in the places of a plot's; the holder or user of
    // the land is asked of building officers only.
    const bool jord = cmbGerd->currentText().startsWith(u'J');
    const bool fulltrui = core::gbByggingarfulltruar;
    labEigul->setVisible(!jord);
    cmbEigul->setVisible(!jord);
    labEiguj->setVisible(jord);
    cmbEiguj->setVisible(jord);
    labEigul2->setVisible(!jord && fulltrui);
    cmbEigul2->setVisible(!jord && fulltrui);
    labEiguj2->setVisible(jord && fulltrui);
    cmbEiguj2->setVisible(jord && fulltrui);
    const std::array<QComboBox*, 2> ekkiNotud = jord ? std::array<QComboBox*, 2>{cmbEigul, cmbEigul2}
                                                     : std::array<QComboBox*, 2>{cmbEiguj, cmbEiguj2};
    for (QComboBox* listi : ekkiNotud)
        listi->setCurrentIndex(-1);

    butNext->setEnabled(false);
    butFyrri->setEnabled(true);
    sprEigendur->setFocus();
}

void frmStofn2::limaEigendur()
{
    // A grid the user may not change takes no paste either.
    if (!sprEigendur->cellEditable(1, EigKennitala))
        return;
    for (int c = 1; c <= FjoldiEigandasvida; ++c)
        sprEigendur->SetText(c, 1, core::SaekjaSvid(SidustuGildi.Eigendur, c));
    records::gFaerslaBreytt = -1;
    m_eigendur->markRowChanged(1);
    // Registered as if the cursor went from the kennitala of row 1 to row 2.
    m_eigendur->leaveCell(EigKennitala, 1, 2);
}

} // namespace parcels
