/*
 * Builds the name page and links its three parts: the address shown, that address's points and the
 * list of the parcel's addresses. A double click in the list, or a tick that makes a row the main
 * address, goes through hladaStadfangi, which first offers to store changed points and then has
 * the address panel read the row's number. The main address's number is kept in the window as
 * HeinumLodar, not here, and the ticks in the list mirror it. While the parcel has no main
 * address, the address shown stands in for it. Handlers stay quiet while bFyllir or m_merkjaVorn
 * is set.
 */
#include "parcels/frmStofn2heiti.h"

#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/msgbox.h"
#include "grid/columnfit.h"
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2controls.h"
#include "parcels/frmStofn2grids.h"
#include "parcels/frmStofn2hnit.h"
#include "parcels/frmStofn2stadfang.h"
#include "parcels/requests.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace parcels {

using namespace stofn2;

namespace {

constexpr int StadfongLesStaerd = 100;

// The text form of a check box cell: "1" is ticked and "0" is not.
QString tickText(bool ticked)
{
    return ticked ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

HeitiPanel::HeitiPanel(frmStofn2& w) : m_w(w)
{
    buildLayout();
}

void HeitiPanel::buildLayout()
{
    QWidget* page = this;
    txtsveitarfelag = field(page, QStringLiteral("txtsveitarfelag"));
    txtsveitarfelag->setEnabled(false);
    txtHverfi = field(page, QStringLiteral("txtHverfi"));
    txtHverfi->setText(QStringLiteral("0"));
    txtHverfi->setEnabled(false);
    txtkerfisheiti = field(page, QStringLiteral("txtkerfisheiti"));
    txtkerfisheiti->setVisible(false);
    labsveit = forms::control<QLabel>(page, QStringLiteral("labsveit"));
    lblMalsnr = forms::control<QLabel>(page, QStringLiteral("lblMalsnr"), QStringLiteral("Málsnúmer"));
    txtMalsnr = forms::control<QLabel>(page, QStringLiteral("txtMalsnr"));
    lblMalsnr->setVisible(false);
    txtMalsnr->setVisible(false);

    // The address panel must come first, because the points' frame is made inside its Frame1. Both
    // panels get this page while it is still being built, when sprStadfong is still null, so their
    // constructors must not use the list.
    stadfang = new StadfangPanel(m_w, *this);
    m_hnitar = new HnitPanel(m_w, *this, stadfang->Frame1);

    sprStadfong = forms::control<grid::SpreadGrid>(page, QStringLiteral("sprStadfong"), 1, 3);
    sprStadfong->setToolTip(QStringLiteral("Tvísmelltu til að velja staðfang"));
    // Must come before widthForColumns, which measures the columns set up here.
    setUpStadfong(*sprStadfong);
    // Room for the whole address; the points take the rest of the row.
    sprStadfong->setMinimumWidth(grid::widthForColumns(*sprStadfong));

    auto* top = new QHBoxLayout;
    top->addWidget(label(page, QStringLiteral("Sveitarfélag")));
    top->addWidget(txtsveitarfelag);
    top->addWidget(labsveit);
    top->addWidget(label(page, QStringLiteral("Hverfi")));
    top->addWidget(txtHverfi);
    top->addWidget(txtkerfisheiti);
    top->addStretch();
    top->addWidget(lblMalsnr);
    top->addWidget(txtMalsnr);

    auto* lists = new QHBoxLayout;
    lists->addWidget(m_hnitar->frhnit, 3);
    lists->addWidget(sprStadfong, 2);

    auto* v = new QVBoxLayout(page);
    v->addLayout(top);
    v->addWidget(stadfang);
    v->addLayout(lists, 1);

    // The hint of the points goes when the mouse moves off them.
    m_hnitar->fylgjaMus({this, stadfang->Frame1});
    connect(sprStadfong, &grid::SpreadGrid::ButtonClicked, this, &HeitiPanel::sprStadfongButtonClicked);
    // The column is ignored, so a double click anywhere in a row loads that row's address.
    connect(sprStadfong, &grid::SpreadGrid::DblClick, this, [this](int, int row) { hladaStadfangi(row); });
}

// --- Loading ----------------------------------------------------------------------------------

void HeitiPanel::hlada()
{
    txtMalsnr->setText(QString::number(core::gMalsnumer));
    stadfang->hlada();
}

void HeitiPanel::synaMalsnumer()
{
    // The text is set even when the label stays hidden, because malsnumer() reads the number back
    // from it.
    txtMalsnr->setText(QString::number(core::gMalsnumer));
    const bool malsnr = core::gMalsnumer > 0;
    txtMalsnr->setVisible(malsnr);
    lblMalsnr->setVisible(malsnr);
}

void HeitiPanel::setSveitarfelag(const QString& nafn)
{
    labsveit->setText(nafn);
}

void HeitiPanel::setSveitarfelagslykill(const QString& texti)
{
    txtsveitarfelag->setText(texti);
}

void HeitiPanel::setHverfi(const QString& hverfi)
{
    txtHverfi->setText(hverfi);
}

int HeitiPanel::malsnumer() const
{
    // Gives the number last written to the label, not the current core::gMalsnumer. Empty or
    // non-numeric text gives 0.
    return txtMalsnr->text().trimmed().toInt();
}

void HeitiPanel::SaekjaStadfongLandeignar(const QString& landnr, const QString& adal, const QString& valid)
{
    grid::SpreadGrid& grid = *sprStadfong;
    // A failed reply returns before the grid is touched, so the old rows stay. An accepted reply
    // without rows cuts the list to row 1 and writes nothing into it.
    core::Reply svar(LesaStadfongLandeignar, core::argText({landnr.trimmed(), 1}), core::gRadafjoldi,
                     StadfongLesStaerd);
    if (!svar.ok()) {
        forms::iMsgBox(QStringLiteral("Færsla fannst ekki"), forms::vbOKOnly);
        return;
    }
    // With adal "0" no tick cell is written at all, so ticks already in the grid are not cleared
    // here.
    const bool merkja = adal != QLatin1String("0");
    const bool velja = valid != QLatin1String("0");
    // Row 1 is selected unless `valid` is found. With the numbers 11, 12 and 13, a valid of "13"
    // selects row 3, while "0" or an unknown number selects row 1.
    int valinLina = 1;
    int lina = 0;
    {
        const grid::SpreadGrid::Fill fylling(grid);
        grid.setMaxRows(1);
        for (const core::ReplyRow& r : svar) {
            ++lina;
            if (lina > grid.MaxRows())
                grid.setMaxRows(lina);
            // The reply has the text in field 1 and the number in field 2; the grid has them the
            // other way round, in columns 3 and 2.
            const QString audkenni = r.text(2);
            if (merkja)
                grid.SetText(StadAdal, lina, tickText(audkenni == adal));
            grid.SetText(StadAudkenni, lina, audkenni);
            grid.SetText(StadTexti, lina, r.text(1));
            if (velja && audkenni == valid)
                valinLina = lina;
        }
    }
    // Row and column only point at the cell; the action makes it the active one. The Fill object
    // has gone out of scope by now.
    grid.setRow(valinLina);
    grid.setCol(StadAdal);
    grid.setAction(grid::SpreadGrid::ActionActiveCell);
}

void HeitiPanel::skraAdalheiti(const QString& heinum, const QString& texti)
{
    sprStadfong->SetText(StadAudkenni, 1, heinum);
    sprStadfong->SetText(StadTexti, 1, texti);
}

QString HeitiPanel::adalheiti() const
{
    const QString adal = adalheinum();
    // The list is searched only for the parcel's own main address. If no row has that number, the
    // name of the address shown is returned.
    if (adal == m_w.HeinumLodar)
        for (int r = 1; r <= sprStadfong->MaxRows(); ++r)
            if (sprStadfong->GetText(StadAudkenni, r).trimmed() == adal)
                return sprStadfong->GetText(StadTexti, r).trimmed();
    return stadfang->heiti();
}

QString HeitiPanel::adalheinum() const
{
    // A HeinumLodar whose leading number is 0 counts as no main address.
    return core::leadingNumber(m_w.HeinumLodar) > 0 ? m_w.HeinumLodar : stadfang->heinum();
}

bool HeitiPanel::hnitBreytt() const
{
    return m_hnitar->breytt();
}

void HeitiPanel::stillaSidu(bool oskrad, bool breyta)
{
    // An address not stored yet takes precedence over `breyta`: both the address and its points
    // are locked, whatever the second argument says.
    if (oskrad) {
        stadfang->virkja(false);
        m_hnitar->frhnit->setEnabled(false);
        return;
    }
    // Enables the points when there is a name number, but does not disable them when there is
    // none.
    if (stadfang->heitisnumer() > 0)
        m_hnitar->frhnit->setEnabled(true);
    // A window that held a new parcel before may show one to change now.
    if (breyta)
        stadfang->virkja(true);
}

bool HeitiPanel::athuga(int index) const
{
    // Index 0 passes without a check. Index 1 also refuses an address that already has a name
    // number, and a higher index skips just that test. The first failure ends the checks, so the
    // user gets one message.
    if (index == 1 && stadfang->heitisnumer() != 0)
        return neita("Búið að úthluta heiti!!!");
    if (index > 0) {
        if (labsveit->text().trimmed().isEmpty())
            return neita("Sveitarfélag ekki til!!!");
        if (!stadfang->gataValin())
            return neita("Vantar að velja staðvísir/götu");
    }
    return true;
}

// --- Points -----------------------------------------------------------------------------------

void HeitiPanel::hladaHnitum()
{
    m_hnitar->hlada();
}

// --- Addresses --------------------------------------------------------------------------------

void HeitiPanel::sprStadfongButtonClicked(int col, int row)
{
    // Acts just on a user's tick in a data row: other columns, row 0, a user without the right to
    // write and ticks set by code are passed over.
    if (col != StadAdal || core::gSkrifheimild == 0 || m_merkjaVorn || bFyllir || row <= 0)
        return;
    // The calls below write to the tick column themselves; the flag keeps a click signal raised by
    // them from running this handler again. It stays set during the question and the loading.
    m_merkjaVorn = true;
    grid::SpreadGrid& grid = *sprStadfong;
    const QString heinum = grid.GetText(StadAudkenni, row);
    if (!grid::isTicked(grid.GetText(StadAdal, row))) {
        // The main address cannot lose its tick this way.
        if (heinum == m_w.HeinumLodar)
            grid.SetText(StadAdal, row, tickText(true));
    } else if (heinum != m_w.HeinumLodar) {
        if (forms::iMsgBox(QStringLiteral("Gera þetta að heiti landeignar"), forms::vbYesNo) ==
            forms::vbYes) {
            // Set before the address is loaded, so that adalheinum() already gives the new number.
            // If 11 was the main address and 12 is ticked, a yes stores 12 here and unticks row
            // 11, which leaves one tick in the list; a no unticks row 12 again.
            m_w.HeinumLodar = heinum;
            for (int r = 1; r <= grid.MaxRows(); ++r)
                if (grid.GetText(StadAudkenni, r) != heinum)
                    grid.SetText(StadAdal, r, tickText(false));
            hladaStadfangi(row);
            // The parcel's name changed: the page is unsaved until the parcel is.
            m_w.BuidAdVista = false;
        } else {
            grid.SetText(StadAdal, row, tickText(false));
        }
    }
    // Each path after the flag was set must reach this line, or later ticks would be ignored. Do
    // not return early above.
    m_merkjaVorn = false;
}

void HeitiPanel::hladaStadfangi(int row)
{
    // Must come before the new address is read, because points are stored under the name number
    // shown, which the read replaces. A yes stores the active row of the points; either answer
    // goes on to load the address. Without the right to write, pending changes stop the load.
    if (m_hnitar->breytt()) {
        if (core::gSkrifheimild == 0)
            return;
        if (forms::iMsgBox(QStringLiteral("Ekki búið að vista breytingar á hniti. Viltu vista?"),
                           forms::vbYesNo) == forms::vbYes)
            m_hnitar->skraVirkuRod();
    }
    if (row <= 0 || row > sprStadfong->MaxRows())
        return;
    stadfang->lesaStadfang(sprStadfong->GetText(StadAudkenni, row));
}

} // namespace parcels
