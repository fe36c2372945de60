// The address page's grids of the parcel editor: the points of the address
// shown (stored as the cursor leaves a changed cell, deleted with Alt+D,
// shown on the map) and the parcel's address list (a double click loads an
// address, a tick makes it the parcel's name).
#include "parcels/frmStofn2.h"

#include "grid/gridroutines.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "core/request.h"
#include "grid/roweditor.h"
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "core/transactions.h"
#include "forms/windowregistry.h"
#include "parcels/frmStofn2grids.h"
#include "parcels/parcelopeners.h"
#include "properties/propertynumbers.h"
#include "search/addressroutines.h"
#include "search/clsHnit.h"
#include "shell/frmBrowser.h"
#include "shell/shellstate.h"

#include <QComboBox>
#include <QLineEdit>

namespace parcels {

namespace {

// The page the map view shows for the coordinate grid.
constexpr int KortIHnitatoflu = 5;

QString tickText(bool ticked)
{
    return ticked ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

void frmStofn2::connectAddressGrids()
{
    connect(sprHnit, &grid::SpreadGrid::Change, this, [this](int, int) {
        if (core::gSkrifheimild != 0 && !bFyllir)
            breytthnit = true;
    });
    connect(
        sprHnit, &grid::SpreadGrid::LeaveCell, this,
        [this](int, int row, int, int, bool&) { sprHnitLeaveCell(row); }, Qt::DirectConnection);
    connect(sprHnit, &grid::SpreadGrid::ButtonClicked, this, [this](int col, int row) {
        if (col == search::HnitKort)
            opnaKort(row);
    });
    m_hnit = new grid::RowEditor(*sprHnit);
    m_hnit->setRowDelete([this](int row) { return eydaHnit(row); });
    connect(m_hnit, &grid::RowEditor::rowDeleted, this, [this] {
        if (sprHnit->MaxRows() == 0)
            sprHnit->setMaxRows(1);
        merkjaKortahnappa(*sprHnit);
    });

    connect(sprStadfong, &grid::SpreadGrid::ButtonClicked, this, &frmStofn2::sprStadfongButtonClicked);
    connect(sprStadfong, &grid::SpreadGrid::DblClick, this, [this](int, int row) { hladaStadfangi(row); });
}

// --- Points ---------------------------------------------------------------------------------

// A changed point is stored as the cursor leaves any of its cells; an
// incomplete one is refused (and told) each time.
void frmStofn2::sprHnitLeaveCell(int row)
{
    if (core::gSkrifheimild == 0)
        return;
    if (breytthnit)
        skraHnit(row);
    breytthnit = false;
}

void frmStofn2::skraHnit(int row)
{
    search::SkraHnit(txtIHeinum->text(), *sprHnit, row);
    // A new set reads the grid back, which takes the map buttons' captions.
    merkjaKortahnappa(*sprHnit);
}

// Alt+D on a point: after the question the set goes on the server (a point
// never stored has nothing there), then out of the grid.
bool frmStofn2::eydaHnit(int row)
{
    if (core::gSkrifheimild == 0)
        return false;
    const QString x = sprHnit->GetText(search::HnitX, row);
    const QString y = sprHnit->GetText(search::HnitY, row);
    if (forms::iMsgBox(QStringLiteral("Eyða viðkomandi hniti ") + x + u':' + y,
                      forms::vbYesNo + forms::vbDefaultButton2, QStringLiteral("Eyða hniti")) != forms::vbYes)
        return false;
    const QString audkenni = sprHnit->GetText(search::HnitStadnr, row).trimmed();
    const bool vistad = !audkenni.isEmpty() && audkenni != QLatin1String("0");
    if (vistad && !search::EydaHnitasetningu(audkenni))
        return false;
    // The row's unsaved change goes with it.
    breytthnit = false;
    return true;
}

void frmStofn2::opnaKort(int row)
{
    if (core::gSkrifheimild == 0 || row <= 0)
        return;
    grid::SpreadGrid& grid = *sprHnit;
    grid.setRow(row);
    grid.setCol(search::HnitX);

    QString punktur;
    const auto hnit = [](const QString& x, const QString& y) {
        return QStringLiteral("&Xhnit=") + properties::KommuIPunkt(x) + QStringLiteral("&Yhnit=") +
               properties::KommuIPunkt(y);
    };
    if (!grid.GetText(search::HnitX, row).isEmpty())
        punktur = hnit(grid.GetText(search::HnitX, row), grid.GetText(search::HnitY, row));
    else if (!search::gSidastiPunktur.xHnit.isEmpty())
        punktur = hnit(search::gSidastiPunktur.xHnit, search::gSidastiPunktur.yHnit);
    const int tegund = core::leadingNumber(grid.cellValue(row, search::HnitTegund));
    const QString svf = txtsveitarfelag->text();
    const QString slod = shell::gKortasja + QStringLiteral("sfNum=") + svf.left(4) +
                         QStringLiteral("&bNum=") + svf.right(2) + punktur + QStringLiteral("&tNum=") +
                         QString::number(tegund) + QStringLiteral("&lNum=") + landnr() +
                         QStringLiteral("&hNum=") + txtIHeinum->text();

    // The map view hands the picked point back through this window.
    forms::setOpener(*shell::frmBrowser::mottakandi(KortIHnitatoflu), [] {
        if (frmStofn2* w = forms::loadedInstance<frmStofn2>())
            w->Kortapunktur();
    });
    shell::frmBrowser& kort = forms::instance<shell::frmBrowser>();
    kort.gerd = KortIHnitatoflu;
    kort.SetStartAddr(slod, txtHeita->text());
    kort.Navigate(kort.StartingAddress);
    forms::execModal(kort);
}

void frmStofn2::Kortapunktur()
{
    grid::SpreadGrid& grid = *sprHnit;
    const int row = grid.ActiveRow();
    if (row < 1 || row > grid.MaxRows())
        return;
    const search::Hnitapunktur& punktur = search::gKortapunktur;
    grid.SetText(search::HnitX, row, punktur.xHnit);
    grid.SetText(search::HnitY, row, punktur.yHnit);
    int tegund = core::leadingNumber(punktur.TegundHnits);
    if (tegund < 0 || tegund >= search::hnitategundir().size())
        tegund = 0;
    grid::SetjaComboSellu(&grid, search::HnitTegund, row, tegund);
    // Stored as the cursor next leaves a cell.
    breytthnit = true;
}

// --- Addresses ------------------------------------------------------------------------------

void frmStofn2::sprStadfongButtonClicked(int col, int row)
{
    if (col != StadAdal || core::gSkrifheimild == 0 || m_merkjaVorn || bFyllir || row <= 0)
        return;
    m_merkjaVorn = true;
    grid::SpreadGrid& grid = *sprStadfong;
    const QString heinum = grid.GetText(StadAudkenni, row);
    if (!grid::isTicked(grid.GetText(StadAdal, row))) {
        // The main address cannot lose its tick this way.
        if (heinum == HeinumLodar)
            grid.SetText(StadAdal, row, tickText(true));
    } else if (heinum != HeinumLodar) {
        if (forms::iMsgBox(QStringLiteral("Gera þetta að heiti landeignar"), forms::vbYesNo) == forms::vbYes) {
            HeinumLodar = heinum;
            for (int r = 1; r <= grid.MaxRows(); ++r)
                if (grid.GetText(StadAudkenni, r) != HeinumLodar)
                    grid.SetText(StadAdal, r, tickText(false));
            hladaStadfangi(row);
            // The parcel's name changed: the page is unsaved until the parcel is.
            BuidAdVista = false;
        } else {
            grid.SetText(StadAdal, row, tickText(false));
        }
    }
    m_merkjaVorn = false;
}

void frmStofn2::hladaStadfangi(int row)
{
    if (breytthnit) {
        if (core::gSkrifheimild == 0)
            return;
        if (forms::iMsgBox(QStringLiteral("Ekki búið að vista breytingar á hniti. Viltu vista?"),
                          forms::vbYesNo) == forms::vbYes)
            skraHnit(sprHnit->ActiveRow());
    }
    if (row <= 0 || row > sprStadfong->MaxRows())
        return;
    lesaStadfang(sprStadfong->GetText(StadAudkenni, row));
}

void frmStofn2::lesaStadfang(const QString& heinum)
{
    txtIHeinum->setText(heinum);
    cboGotur->setCurrentIndex(-1);
    SaekjaStadfang(*this, heinum);
    bFyllir = true;
    SaekjaHeitisfaerslu(*this, heinum);
    hladaHnitum();
    // The grid now holds the new address's points as stored: nothing of the
    // points left behind is pending any more.
    breytthnit = false;
    BuidAdVista = true;
    bFyllir = false;
}

} // namespace parcels
