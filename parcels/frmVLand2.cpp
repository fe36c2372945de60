/*
 * Runs a modal parcel list that other code fills through parcelGrid(), and turns the chosen rows
 * into parcels for whoever opened it. Velja works out the row range, veljaRod handles a single
 * row, and loka ends the dialog. The global grid::gAdgerdargluggi picks the route: when set, one
 * land number is written into that window, otherwise each row goes to BaetaISamruna, which can
 * stop the run. registerParcelChooser has to run before the search code can reach this list.
 */
#include "parcels/frmVLand2.h"

#include "grid/actionwindow.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/popups.h"
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "parcels/parcellist.h"
#include "parcels/takeover.h"
#include "search/requests.h"
#include "search/searchlists.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace parcels {

namespace {

QString reitur(const grid::SpreadGrid& g, int rod, int dalkur)
{
    // Trimming makes a cell holding only blanks compare as empty, which the row checks below rely
    // on.
    return core::trimBlanks(g.cellText(rod, dalkur)).toString();
}

namespace p = forms::popups;

// The pop-up items that concern only the parcel list window.
const forms::PopupKey* const FalinAtridi[] = {
    &p::mnuRaunbreyting, &p::mnusamthykkt, &p::mnuAfhendingarlisti, &p::mnuNyLod,
    &p::mnuBreytaLod,    &p::mnuBstig,     &p::mnuMstig,            &p::mnuLoftmynd,
    &p::mnuVidhengi,     &p::mnuFravisa,   &p::mnuSkraTeiknESK,     &p::mnuSaekjaTeikn,
};

} // namespace

frmVLand2::frmVLand2(QWidget* parent) : QDialog(parent)
{
    // The controls must exist first, because setUpForm is given Command4 as the cancel button and
    // the pointer has no value until buildLayout sets it.
    buildLayout();
    core::SkrifaLogg(QStringLiteral("opna frmVLand2"));
    forms::setUpForm(this, {.name = QStringLiteral("frmVLand2"),
                           .caption = QStringLiteral("Landeignir"),
                           .tag = QStringLiteral("g"),
                           .widthTwips = 12765,
                           .heightTwips = 6645,
                           .fixedSize = true,
                           .cancel = Command4,
                           .unloadOnClose = true,
                           .centreOnLoad = true,
                           .restoreOnActivate = true,
                           .activate = [this] {
                               sprLand->setReDraw(true);
                               forms::LokaUndirgluggum(this);
                           }});
}

void frmVLand2::buildLayout()
{
    sprLand = forms::control<grid::SpreadGrid>(this, QStringLiteral("sprLand"));
    sprLand->setToolTip(QStringLiteral("Lóðir og jarðir"));
    search::setUpRegisterList(*sprLand);
    sprLand->setMaxRows(200);
    sprLand->verticalHeader()->setVisible(false);
    sprLand->setOperationMode(grid::SpreadGrid::OperationModeExtended);
    connect(sprLand, &QAbstractItemView::doubleClicked, this, &frmVLand2::Velja);
    // Qt delivers mouse presses in an item view to its viewport, so a filter on sprLand itself
    // would miss the right clicks.
    sprLand->viewport()->installEventFilter(this);

    Command1 = forms::commandButton(this, QStringLiteral("Command1"), QStringLiteral("&Velja"),
                                   QStringLiteral("Velur þá landeign sem valin í listanum"));
    butMeira = forms::commandButton(this, QStringLiteral("butMeira"), QStringLiteral("M&eira"),
                                   QStringLiteral("Sækja fleiri fæslur"));
    Command4 = forms::commandButton(this, QStringLiteral("Command4"), QStringLiteral("Til &baka"),
                                   QStringLiteral("Loka glugga"));
    labSvfn = forms::control<QLabel>(this, QStringLiteral("labSvfn"), QStringLiteral("Label2"));
    // Both labels start hidden and are left out of the layouts below.
    labSvfn->hide();
    labAfhent =
        forms::control<QLabel>(this, QStringLiteral("labAfhent"), QStringLiteral("Afhent gögn úr sveitarfélögum "));
    labAfhent->hide();
    connect(Command1, &QPushButton::clicked, this, &frmVLand2::Velja);
    connect(butMeira, &QPushButton::clicked, this, &frmVLand2::Meira);

    auto* hnappar = new QHBoxLayout;
    hnappar->addWidget(Command1);
    hnappar->addWidget(butMeira);
    hnappar->addStretch(1);
    hnappar->addWidget(Command4);
    auto* allt = new QVBoxLayout(this);
    allt->addWidget(sprLand, 1);
    allt->addLayout(hnappar);
}

void frmVLand2::setMoreEnabled(bool on)
{
    butMeira->setEnabled(on);
}

void frmVLand2::hidePeriodLabels()
{
    labAfhent->hide();
    labSvfn->hide();
}

void frmVLand2::showModal()
{
    forms::execModal(*this);
}

void frmVLand2::loka()
{
    // Undoes the Stundaglas call that Velja makes at its start; the path that leaves the window
    // open makes this call itself.
    forms::VenjulegurBendill(this);
    forms::closeForm(this, QDialog::Accepted);
}

bool frmVLand2::veljaRod(int rod)
{
    const QString lykill = reitur(*sprLand, rod, colLandnr);
    // A row without a land number counts as handled, so a blank row inside a range does not stop
    // the rows after it.
    if (lykill.isEmpty())
        return true;
    // The key is the land number passed through HreinsaNumer, while birt keeps the number as the
    // list shows it. The last three fields are taken untrimmed.
    ValinLandeign lod{.key = core::HreinsaNumer(lykill),
                      .birt = reitur(*sprLand, rod, colLnr),
                      .heiti = sprLand->cellText(rod, colHeiti),
                      .flatarmal = sprLand->cellText(rod, colFlatarmal),
                      .eining = sprLand->cellText(rod, colEining)};
    if (grid::ActionWindow* gluggi = grid::gAdgerdargluggi) {
        gluggi->setTilLandnr(lod.key, lod.birt);
        return true;
    }
    return BaetaISamruna(lod);
}

void frmVLand2::Velja()
{
    forms::Stundaglas(this);
    // An active row below 1 falls back to row 1. If that row is blank, nothing is chosen and the
    // window still closes.
    const int virk = std::max(sprLand->ActiveRow(), 1);
    int fyrsta = virk;
    int sidasta = virk;
    // A block counts only when it spans several rows; a block of one row gives way to the active
    // row.
    if (sprLand->IsBlockSelected() && sprLand->SelBlockRow() != sprLand->SelBlockRow2()) {
        fyrsta = sprLand->SelBlockRow();
        sidasta = sprLand->SelBlockRow2();
    }
    if (grid::gAdgerdargluggi) {
        // The calling window checks each number written into it: only the
        // last non-blank row of the choice is written.
        for (int r = sidasta; r >= fyrsta; --r)
            if (!reitur(*sprLand, r, colLandnr).isEmpty()) {
                // With rows 3 to 6 chosen and row 6 blank, row 5 is written and rows 3 and 4 are
                // not looked at. If all are blank, nothing is written and the window closes all
                // the same.
                veljaRod(r);
                break;
            }
        loka();
        return;
    }
    for (int r = fyrsta; r <= sidasta; ++r) {
        if (fyrsta != sidasta) {
            core::SkrifaLogg(QStringLiteral("ath röð ") + QString::number(r));
            core::SkrifaLogg(QStringLiteral("landnúmer ") + sprLand->cellText(r, colLandnr));
        }
        // A refusal ends the run and keeps the window open for another choice. Rows already
        // accepted are not taken back here, and later ones are not tried.
        if (!veljaRod(r)) {
            forms::VenjulegurBendill(this);
            return;
        }
    }
    loka();
}

bool frmVLand2::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == sprLand->viewport() && e->type() == QEvent::MouseButtonPress) {
        const auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::RightButton) {
            gridRightButton(me->position().toPoint());
            // Returning true keeps the right press from the grid's own handling; other events go
            // on to QDialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void frmVLand2::gridRightButton(const QPoint& viewportPos)
{
    const QModelIndex reitur = sprLand->indexAt(viewportPos);
    if (!reitur.isValid())
        return;
    // Model indexes count from 0 and grid cells from 1, so a click on model row 4, column 0
    // activates row 5, column 1.
    sprLand->SetActiveCell(reitur.column() + 1, reitur.row() + 1);
    if (!forms::popupMenu(p::mnuAfhendingar))
        return;
    for (const forms::PopupKey* atridi : FalinAtridi)
        forms::setPopupVisible(*atridi, false);
    // The filters are the parcel list's own while this list offers the menu.
    forms::setPopupEnabled(p::mnuSiur, false);
    // popUp gets a global position, hence the mapping from viewport coordinates. The callback
    // enables mnuSiur again, which would otherwise stay disabled after this menu.
    forms::popUp(p::mnuAfhendingar, sprLand->viewport()->mapToGlobal(viewportPos),
                 [] { forms::setPopupEnabled(p::mnuSiur, true); });
}

void frmVLand2::Meira()
{
    // Row 1 stands for the whole list: when its colSvfnb cell is blank, as in an empty list, no
    // further rows are asked for.
    if (reitur(*sprLand, 1, colSvfnb).isEmpty())
        return;
    search::FyllaLandeignatoflu(*sprLand, QStringLiteral("&&&&&&"), search::LeitaAdHeitiLandeignar);
}

void registerParcelChooser()
{
    // Registers a function, not a pointer, so the instance is looked up at each request. Closing
    // unloads the window, and a stored pointer could outlive it.
    search::setParcelChooser([]() -> search::ParcelChooser* { return &forms::instance<frmVLand2>(); });
}

} // namespace parcels
