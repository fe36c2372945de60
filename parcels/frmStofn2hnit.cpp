#include "parcels/frmStofn2hnit.h"

#include "core/runmodes.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/columnfit.h"
#include "grid/gridroutines.h"
#include "grid/roweditor.h"
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2grids.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2stadfang.h"
#include "search/addressroutines.h"
#include "search/clsHnit.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace parcels {

namespace {

// The page the map view shows for the coordinate grid.
constexpr int KortIHnitatoflu = 5;

} // namespace

HnitPanel::HnitPanel(frmStofn2& w, HeitiPanel& heiti, QWidget* parent)
    : QObject(parent), m_w(w), m_heiti(heiti)
{
    frhnit = forms::control<QGroupBox>(parent, QStringLiteral("frhnit"), QStringLiteral("Hnit"));
    sprHnit = forms::control<grid::SpreadGrid>(frhnit, QStringLiteral("sprHnit"), 1, 6);
    setUpHnit(*sprHnit);
    // Each point whole up to its map button; the remark scrolls.
    sprHnit->setMinimumWidth(grid::widthForColumns(*sprHnit, search::HnitKort));
    lbleyda =
        forms::control<QLabel>(frhnit, QStringLiteral("lbleyda"), QStringLiteral("Alt+d til að eyða hniti"));
    lbleyda->setVisible(false);
    auto* hnit = new QVBoxLayout(frhnit);
    hnit->setContentsMargins(4, 2, 4, 2);
    hnit->addWidget(sprHnit);
    hnit->addWidget(lbleyda);

    m_hnit = new grid::RowEditor(*sprHnit);
    // A changed point is stored as the cursor leaves any of its cells; an
    // incomplete one is refused (and told) each time, and the cursor goes on.
    m_hnit->setSaveOnCellLeave(true);
    // A point not stored (the save says why) lets the cursor go on.
    m_hnit->setRowSave([this](int row) -> grid::RowEditor::Saved {
        if (core::gSkrifheimild == 0 || skraHnit(row))
            return true;
        return grid::RowEditor::Saved::Dropped;
    });
    m_hnit->setRowDelete([this](int row) { return eydaHnit(row); });
    // Without the right to write, or while code fills the grid, a change is
    // nothing to store (the editor marked it first: it is connected first).
    connect(sprHnit, &grid::SpreadGrid::Change, this, [this](int, int) {
        if (core::gSkrifheimild == 0 || m_heiti.bFyllir)
            m_hnit->clearChanges();
    });
    connect(m_hnit, &grid::RowEditor::rowDeleted, this, [this] {
        if (sprHnit->MaxRows() == 0)
            sprHnit->setMaxRows(1);
        merkjaKortahnappa(*sprHnit);
    });
    connect(sprHnit, &grid::SpreadGrid::ButtonClicked, this, [this](int col, int row) {
        if (col == search::HnitKort)
            opnaKort(row);
    });
}

void HnitPanel::fylgjaMus(std::initializer_list<QWidget*> svaedi)
{
    sprHnit->installEventFilter(this);
    m_svaedi = QList<QWidget*>(svaedi);
    m_svaedi << frhnit;
    for (QWidget* w : std::as_const(m_svaedi)) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

bool HnitPanel::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
        // The hint under the points shows while the mouse is over them.
        if (watched == sprHnit)
            lbleyda->setVisible(event->type() == QEvent::Enter);
        break;
    case QEvent::MouseMove:
        for (QWidget* w : std::as_const(m_svaedi)) {
            if (watched != w)
                continue;
            const QPoint inni = sprHnit->mapFromGlobal(
                w->mapToGlobal(static_cast<QMouseEvent*>(event)->position().toPoint()));
            if (!sprHnit->rect().contains(inni))
                lbleyda->setVisible(false);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void HnitPanel::hlada()
{
    search::SaekjaStadfong(m_heiti.stadfang->heinum(), *sprHnit);
    merkjaKortahnappa(*sprHnit);
}

void HnitPanel::hreinsa()
{
    grid::HreinsaToflu(sprHnit);
    // The map buttons belong to the grid, not to the points cleared.
    merkjaKortahnappa(*sprHnit);
}

bool HnitPanel::breytt() const
{
    return m_hnit->hasUnsavedChanges();
}

void HnitPanel::skraVirkuRod()
{
    skraHnit(sprHnit->ActiveRow());
}

void HnitPanel::gleymaBreytingum()
{
    m_hnit->clearChanges();
}

bool HnitPanel::skraHnit(int row)
{
    const bool vistad = search::SkraHnit(m_heiti.stadfang->heinum(), *sprHnit, row);
    // A new set reads the grid back, which takes the map buttons' captions.
    merkjaKortahnappa(*sprHnit);
    return vistad;
}

// Alt+D on a point: after the question the set goes on the server (a point
// never stored has nothing there), then out of the grid.
bool HnitPanel::eydaHnit(int row)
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
    m_hnit->clearChanges();
    return true;
}

void HnitPanel::opnaKort(int row)
{
    if (core::gSkrifheimild == 0 || row <= 0)
        return;
    grid::SpreadGrid& grid = *sprHnit;
    grid.setRow(row);
    grid.setCol(search::HnitX);

    QString punktur;
    const auto hnit = [](const QString& x, const QString& y) {
        return QStringLiteral("&Xhnit=") + core::KommuIPunkt(x) + QStringLiteral("&Yhnit=") +
               core::KommuIPunkt(y);
    };
    if (!grid.GetText(search::HnitX, row).isEmpty())
        punktur = hnit(grid.GetText(search::HnitX, row), grid.GetText(search::HnitY, row));
    else if (!search::gSidastiPunktur.xHnit.isEmpty())
        punktur = hnit(search::gSidastiPunktur.xHnit, search::gSidastiPunktur.yHnit);
    const int tegund = core::leadingNumber(grid.cellValue(row, search::HnitTegund));
    const QString svf = m_heiti.txtsveitarfelag->text();
    const QString slod = core::gKortasja + QStringLiteral("sfNum=") + svf.left(4) + QStringLiteral("&bNum=") +
                         svf.right(2) + punktur + QStringLiteral("&tNum=") + QString::number(tegund) +
                         QStringLiteral("&lNum=") + m_w.landnr() + QStringLiteral("&hNum=") +
                         m_heiti.stadfang->heinum();

    // The map view hands the picked point back through this window.
    forms::setOpener(forms::keys::frmStofn2_Kortapunktur, [] {
        if (frmStofn2* w = forms::loadedInstance<frmStofn2>())
            w->names->hnit()->Kortapunktur();
    });
    forms::open(forms::keys::frmBrowser, KortIHnitatoflu, slod, m_heiti.stadfang->heiti());
}

void HnitPanel::Kortapunktur()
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
    m_hnit->markRowChanged(row);
}

std::optional<search::clsHnit> HnitPanel::fyrstaHnit() const
{
    if (sprHnit->MaxRows() < 1 || sprHnit->GetText(search::HnitX, 1).trimmed().isEmpty())
        return std::nullopt;
    search::clsHnit hnit;
    hnit.stadsetnr = QStringLiteral("0");
    hnit.xHnit = sprHnit->GetText(search::HnitX, 1);
    hnit.yHnit = sprHnit->GetText(search::HnitY, 1);
    hnit.TegundHnits = qint16(sprHnit->cellValue(1, search::HnitTegund).toInt());
    hnit.athugasemd = sprHnit->GetText(search::HnitAthugasemd, 1);
    return hnit;
}

} // namespace parcels
